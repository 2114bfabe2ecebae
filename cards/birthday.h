// The birthday text of a card: year, "年", month, "月", day, "日".
#pragma once

#include <string>
#include <string_view>

namespace varokin::cards {

struct BirthdayParts {
    std::string year;
    std::string month;
    std::string day;

    friend bool operator==(const BirthdayParts&, const BirthdayParts&) = default;
};

// year + "年" + month + "月" + day + "日", inputs as typed; three empty inputs give "年月日".
std::string ComposeBirthday(std::string_view year, std::string_view month, std::string_view day);

// The inverse as far as the text follows the pattern: without "年" all parts are empty; without
// a "月" after it month and day are empty; without a "日" after that the day is empty. Text after
// the "日" is ignored.
BirthdayParts SplitBirthday(std::string_view birthday);

} // namespace varokin::cards
