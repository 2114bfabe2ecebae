/*
 * Keeps the keypad's active slot and its digit buffer, and maps each slot to its field in
 * JobNumbers. The model opens a slot, feeds digits and backspaces, reads Value and closes it.
 * SlotField is how the model writes the confirmed value into the job numbers.
 */
#include "calcui/logic/keypad.h"

namespace varokin::calcui {

std::int32_t* SlotField(JobNumbers& numbers, InputSlot slot) {
    switch (slot) {
    case InputSlot::PagesMulti:
        return &numbers.pagesMulti;
    case InputSlot::PagesMono:
        return &numbers.pagesMono;
    case InputSlot::Run:
        return &numbers.run;
    case InputSlot::GoldArea:
        return &numbers.goldArea;
    case InputSlot::SilverArea:
        return &numbers.silverArea;
    case InputSlot::UvArea:
        return &numbers.uvArea;
    case InputSlot::OtherAmount:
        return &numbers.otherAmount;
    case InputSlot::None:
        break;
    }
    // Callers that dereference the result need a slot other than None.
    return nullptr;
}

std::int32_t Keypad::Value() const {
    // Seven digits always fit in 32 bits.
    std::int32_t value = 0;
    // TypeDigit refuses a leading zero, so the value is 0 only for an empty buffer. For example,
    // "3000" builds up as 3, 30, 300, 3000.
    for (const char digit : m_digits)
        value = value * 10 + (digit - '0');
    return value;
}

void Keypad::Open(InputSlot slot) {
    m_slot = slot;
    m_digits.clear();
}

void Keypad::Close() {
    m_slot = InputSlot::None;
    m_digits.clear();
}

bool Keypad::TypeDigit(int digit) {
    if (digit < 0 || digit > 9)
        return false;
    // A zero as the first digit is refused, and a zero after other digits is allowed.
    if (m_digits.empty() && digit == 0)
        return false;
    if (m_digits.size() >= kMaxDigits)
        return false;
    m_digits.push_back(static_cast<char>('0' + digit));
    return true;
}

bool Keypad::Backspace() {
    if (m_digits.empty())
        return false;
    m_digits.pop_back();
    return true;
}

} // namespace varokin::calcui
