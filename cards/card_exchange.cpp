/*
 * Implements the helpers the vCard and CSV exchange share: collecting decoded text, bounded file
 * reads, listing every card of the book, and filing imported cards into a named group. Both
 * ImportCards overloads end in the CardList one, which picks or appends the target group and hands
 * each card to CardBook::AddCard.
 */
#include "cards/card_exchange.h"

#include "cards/card_text_decoder.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/text.h"

#include <fstream>
#include <system_error>

namespace varokin::cards {

std::string DecodeForeignText(std::string_view bytes) {
    std::string text;
    // The decoder hands the text over in pieces; they are joined here in the order they arrive.
    DecodeForeignTextInPieces(bytes, [&text](std::string_view piece) { text += piece; });
    return text;
}

void NameAfterCompany(CardRecord& card) {
    const std::string_view company = text::Trim(card.Company);
    if (text::Trim(card.Name).empty() && !company.empty())
        card.Name = company;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt; // a folder opens on Linux but reads as nothing
    return ReadWholeFile(path, kCardFileLimit);
}

std::optional<std::string> ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The buffer starts at maxBytes and is cut to what was read: for a 100-byte file and maxBytes
    // 4096 the result holds 100 bytes.
    std::string head(maxBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(maxBytes));
    // A short file sets only eof and fail, not bad, so it still returns its bytes.
    if (in.bad())
        return std::nullopt;
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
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
    CardList owned;
    owned.reserve(cards.size());
    for (auto& card : cards)
        owned.push_back(std::make_unique<CardRecord>(std::move(card)));
    return ImportCards(book, std::move(owned), groupName);
}

std::size_t ImportCards(CardBook& book, CardList cards, std::string_view groupName) {
    // An empty list creates no group and returns GroupCount(), which is no valid index.
    if (cards.empty())
        return book.GroupCount();
    std::size_t target = book.GroupCount();
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        // Names compare byte for byte without trimming, and the first match wins.
        if (book.Group(g).Name == groupName) {
            target = g;
            break;
        }
    }
    if (target == book.GroupCount())
        book.AddGroup(std::string(groupName));
    std::vector<std::unique_ptr<CardRecord>>& into = book.Group(target).Cards;
    into.reserve(into.size() + cards.size());
    for (auto& card : cards)
        book.AddCard(target, std::move(card));
    return target;
}

} // namespace varokin::cards
