// One business card. Texts are held as UTF-8 in std::string throughout the card code: the
// platform layer (script mapping, messages, code pages) works in UTF-8, and the windows convert
// to QString only where they show a text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varokin::cards {

// The eighteen fields in card order; the order is the order of the card XML and of the form.
enum class CardField {
    Company,
    Dept,
    Name,
    Job,
    Adress,
    Sex,
    Post,
    Tel,
    Fax,
    Email,
    Mobile,
    QQ,
    MSN,
    Net,
    Birthday,
    Native,
    Famtel,
    Describe,
};

inline constexpr int kCardFieldCount = 18;

// Every field in card order.
inline constexpr std::array<CardField, kCardFieldCount> kAllCardFields = {
    CardField::Company, CardField::Dept,   CardField::Name,    CardField::Job, CardField::Adress,
    CardField::Sex,     CardField::Post,   CardField::Tel,     CardField::Fax, CardField::Email,
    CardField::Mobile,  CardField::QQ,     CardField::MSN,     CardField::Net, CardField::Birthday,
    CardField::Native,  CardField::Famtel, CardField::Describe};

// The seventeen text fields in card order (every field but Sex).
inline constexpr std::array<CardField, kCardFieldCount - 1> kTextCardFields = {
    CardField::Company, CardField::Dept,    CardField::Name, CardField::Job,      CardField::Adress,
    CardField::Post,    CardField::Tel,     CardField::Fax,  CardField::Email,    CardField::Mobile,
    CardField::QQ,      CardField::MSN,     CardField::Net,  CardField::Birthday, CardField::Native,
    CardField::Famtel,  CardField::Describe};

// A card. Sex: 0 = male, any other value = female (cards made here hold 0 or 1).
// Cards have no identifier: everything that refers to a card holds its address.
struct CardRecord {
    std::string Company;
    std::string Dept;
    std::string Name;
    std::string Job;
    std::string Adress;
    std::int32_t Sex = 0;
    std::string Post;
    std::string Tel;
    std::string Fax;
    std::string Email;
    std::string Mobile;
    std::string QQ;
    std::string MSN;
    std::string Net;
    std::string Birthday;
    std::string Native;
    std::string Famtel;
    std::string Describe;

    friend bool operator==(const CardRecord&, const CardRecord&) = default;
};

// The card XML tag of a field ("Company" ... "Describe").
std::string_view FieldTag(CardField field);
// The card list's column caption of a field in simplified script ("单位", "性别", "Email" ...).
std::string_view FieldCaption(CardField field);

// The text of a field; nullptr for Sex, which is a number.
std::string* TextField(CardRecord& card, CardField field);
const std::string* TextField(const CardRecord& card, CardField field);

// "男" for Sex 0 and "女" for any other value, in simplified script.
std::string_view SexWord(std::int32_t sex);

} // namespace varokin::cards
