// Arbitrary bytes as a card file. Besides not crashing, whatever was read must survive the
// writer: writing the book and reading it into a fresh book gives the same groups and cards
// (values lose nothing but line breaks, which the format cannot keep).
#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using varokin::cards::CardBook;
using varokin::cards::CardRecord;
using varokin::cards::kTextCardFields;

bool HasLineBreak(const CardRecord& card) {
    for (auto field : kTextCardFields) {
        const std::string& text = *varokin::cards::TextField(card, field);
        if (text.find_first_of("\r\n") != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CardBook book;
    if (varokin::cards::ReadCardBytes(book, bytes) != varokin::cards::CardFileStatus::Ok)
        return 0;
    CardBook again;
    if (varokin::cards::ReadCardBytes(again, varokin::cards::EncodeCardFile(book)) !=
        varokin::cards::CardFileStatus::Ok)
        std::abort();
    if (again.GroupCount() != book.GroupCount() || again.TotalCards() != book.TotalCards())
        std::abort();
    for (std::size_t g = 0; g < book.GroupCount(); ++g) {
        const auto& before = book.Group(g);
        const auto& after = again.Group(g);
        if (before.Name != after.Name && before.Name.find_first_of("\r\n") == std::string::npos)
            std::abort();
        for (std::size_t c = 0; c < before.Cards.size(); ++c) {
            if (!HasLineBreak(*before.Cards[c]) && !(*before.Cards[c] == *after.Cards[c]))
                std::abort();
        }
    }
    return 0;
}
