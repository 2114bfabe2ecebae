#include "cards/card_exchange.h"

#include "platform/atomic_file.h"
#include "platform/codepage.h"

#include <system_error>

namespace varokin::cards {
namespace {

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        units += static_cast<char16_t>(lo | (hi << 8));
    }
    return units;
}

} // namespace

std::string DecodeForeignText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        const std::string_view rest = bytes.substr(3);
        if (codepage::IsValidUtf8(rest))
            return std::string(rest);
        return codepage::Utf16ToUtf8(codepage::Utf8ToUtf16(rest));
    }
    if (bytes.starts_with("\xFF\xFE"))
        return codepage::Utf16ToUtf8(Utf16Units(bytes.substr(2), false));
    if (bytes.starts_with("\xFE\xFF"))
        return codepage::Utf16ToUtf8(Utf16Units(bytes.substr(2), true));
    if (codepage::IsValidUtf8(bytes))
        return std::string(bytes);
    return codepage::LegacyToUtf8(bytes);
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt; // a folder opens on Linux but reads as nothing
    return ReadWholeFile(path, kCardFileLimit);
}

std::vector<const CardRecord*> AllCards(const CardBook& book) {
    std::vector<const CardRecord*> cards;
    cards.reserve(book.TotalCards());
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        for (const auto& card : book.Group(g).Cards)
            cards.push_back(card.get());
    }
    return cards;
}

std::size_t ImportCards(CardBook& book, std::vector<CardRecord> cards, std::string_view groupName) {
    if (cards.empty())
        return book.GroupCount();
    std::size_t target = book.GroupCount();
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        if (book.Group(g).Name == groupName) {
            target = g;
            break;
        }
    }
    if (target == book.GroupCount())
        book.AddGroup(std::string(groupName));
    for (auto& card : cards)
        book.AddCard(target, std::make_unique<CardRecord>(std::move(card)));
    return target;
}

} // namespace varokin::cards
