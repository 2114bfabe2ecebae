// The numeric input panel's own state: which job number is being typed and the digits so far.
// The checks and what follows a confirmed number belong to the calculator model.
#pragma once

#include "calcui/logic/job_from_grid.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace varokin::calcui {

// The job numbers the keypad can fill; the values are the slot numbers 0..6.
enum class InputSlot : int {
    None = -1,
    PagesMulti = 0,
    PagesMono = 1,
    Run = 2,
    GoldArea = 3,
    SilverArea = 4,
    UvArea = 5,
    OtherAmount = 6,
};

// At most this many digits: 9999999 is the largest number that can be typed.
inline constexpr std::size_t kMaxDigits = 7;

// The field of numbers that a slot fills; nullptr for InputSlot::None.
std::int32_t* SlotField(JobNumbers& numbers, InputSlot slot);

class Keypad {
public:
    InputSlot ActiveSlot() const { return m_slot; }
    bool IsOpen() const { return m_slot != InputSlot::None; }
    // The digits typed so far ("" when none).
    const std::string& Digits() const { return m_digits; }
    // The decimal value of the digits; 0 for none.
    std::int32_t Value() const;

    // Makes slot active with an empty buffer (the caller zeroes its field).
    void Open(InputSlot slot);
    // No slot active, buffer emptied.
    void Close();
    // Appends a digit 0..9 unless it would be a leading zero or the eighth digit; true when
    // appended.
    bool TypeDigit(int digit);
    // Removes the last digit; false on an empty buffer.
    bool Backspace();
    void ClearDigits() { m_digits.clear(); }

private:
    InputSlot m_slot = InputSlot::None;
    std::string m_digits;
};

} // namespace varokin::calcui
