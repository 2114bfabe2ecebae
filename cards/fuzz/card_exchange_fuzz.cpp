// Arbitrary bytes as a vCard file and as a CSV file. What either reader finds must come back
// unchanged through the matching writer (CSV exactly; vCard up to what the mapping normalises,
// checked by the number of cards and their names).
#include "cards/card_csv.h"
#include "cards/vcard.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace varokin::cards;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        DecodeForeignText(std::string_view(reinterpret_cast<const char*>(data), size));

    const auto vcards = ParseVCards(text);
    std::vector<const CardRecord*> pointers;
    for (const auto& card : vcards)
        pointers.push_back(&card);
    const auto vcardsAgain = ParseVCards(ComposeVCards(pointers));
    if (vcardsAgain.size() != vcards.size())
        std::abort();
    for (std::size_t i = 0; i < vcards.size() && i < vcardsAgain.size(); ++i) {
        if (vcardsAgain[i].Name != vcards[i].Name &&
            vcards[i].Name.find_first_of("\r\n") == std::string::npos)
            std::abort();
    }

    const auto rows = ParseCardCsv(text);
    if (rows) {
        pointers.clear();
        for (const auto& card : *rows)
            pointers.push_back(&card);
        const auto again = ParseCardCsv(ComposeCardCsv(pointers, varokin::UiScript::Simplified));
        if (!again || *again != *rows)
            std::abort();
    }
    return 0;
}
