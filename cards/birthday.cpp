/*
 * Joins and splits a card's birthday text around the markers 年, 月 and 日. ComposeBirthday only
 * concatenates. SplitBirthday looks for each marker only after the previous one, so a missing
 * marker leaves that part and every later part empty.
 */
#include "cards/birthday.h"

namespace varokin::cards {
namespace {

constexpr std::string_view kYear = "年";
constexpr std::string_view kMonth = "月";
constexpr std::string_view kDay = "日";

} // namespace

std::string ComposeBirthday(std::string_view year, std::string_view month, std::string_view day) {
    std::string text;
    // Each marker is three bytes in UTF-8, so 9 bytes cover all three.
    text.reserve(year.size() + month.size() + day.size() + 9);
    text.append(year).append(kYear).append(month).append(kMonth).append(day).append(kDay);
    return text;
}

BirthdayParts SplitBirthday(std::string_view birthday) {
    // UTF-8 never matches a marker inside another character, so byte searches are safe here.
    BirthdayParts parts;
    const auto yearAt = birthday.find(kYear);
    if (yearAt == std::string_view::npos)
        return parts;
    parts.year = std::string(birthday.substr(0, yearAt));
    const auto monthFrom = yearAt + kYear.size();
    // Because the search starts at monthFrom, a 月 before the 年 stays in the year: "1月2年3月4日"
    // splits into 1月2, 3 and 4.
    const auto monthAt = birthday.find(kMonth, monthFrom);
    if (monthAt == std::string_view::npos)
        return parts;
    parts.month = std::string(birthday.substr(monthFrom, monthAt - monthFrom));
    const auto dayFrom = monthAt + kMonth.size();
    const auto dayAt = birthday.find(kDay, dayFrom);
    if (dayAt != std::string_view::npos)
        parts.day = std::string(birthday.substr(dayFrom, dayAt - dayFrom));
    return parts;
}

} // namespace varokin::cards
