// Arbitrary bytes as a card file. Besides not crashing, whatever was read must survive the
// writer: writing the book and reading it into a fresh book gives the same groups and cards,
// every value as the code page can hold it (a character GB18030 cannot map comes back as "#")
// and without line breaks, which an exchange file cannot keep. Written as the store writes it,
// every value keeps its line breaks too.
#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "platform/codepage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace varokin::cards;

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool HasLineBreak(const CardRecord& card) {
    for (auto field : kTextCardFields) {
        if (HasLineBreak(*TextField(card, field)))
            return true;
    }
    return false;
}

// What a value becomes on its way through the code page.
std::string AsStored(std::string_view value) {
    return varokin::codepage::LegacyToUtf8(varokin::codepage::Utf8ToLegacy(value, '#'));
}

bool SameAfterWriting(const CardRecord& before, const CardRecord& after) {
    for (auto field : kTextCardFields) {
        if (AsStored(*TextField(before, field)) != *TextField(after, field))
            return false;
    }
    return (before.Sex == 0) == (after.Sex == 0);
}

// The store keeps everything the code page can hold, line breaks included.
bool SameAfterStoring(const CardBook& before, const CardBook& after) {
    if (after.GroupCount() != before.GroupCount())
        return false;
    for (std::size_t g = 0; g < before.GroupCount(); ++g) {
        const auto& from = before.Group(g);
        const auto& to = after.Group(g);
        if (AsStored(from.Name) != to.Name || from.Cards.size() != to.Cards.size())
            return false;
        for (std::size_t c = 0; c < from.Cards.size(); ++c) {
            if (!SameAfterWriting(*from.Cards[c], *to.Cards[c]))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CardBook book;
    if (ReadCardBytes(book, bytes) != CardFileStatus::Ok)
        return 0;
    CardBook again;
    if (ReadCardBytes(again, EncodeCardFile(book)) != CardFileStatus::Ok)
        std::abort();
    if (again.GroupCount() != book.GroupCount() || again.TotalCards() != book.TotalCards())
        std::abort();
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        const auto& before = book.Group(g);
        const auto& after = again.Group(g);
        if (!HasLineBreak(before.Name) && AsStored(before.Name) != after.Name)
            std::abort();
        if (before.Cards.size() != after.Cards.size())
            std::abort();
        for (std::size_t c = 0; c < before.Cards.size(); ++c) {
            if (!HasLineBreak(*before.Cards[c]) &&
                !SameAfterWriting(*before.Cards[c], *after.Cards[c]))
                std::abort();
        }
    }
    CardBook stored;
    if (ReadCardBytes(stored, EncodeCardFile(book, CardXmlUse::Store)) != CardFileStatus::Ok ||
        !SameAfterStoring(book, stored))
        std::abort();
    return 0;
}
