// The card store at shop size and well beyond: writing and reading 10,000 and 100,000 cards,
// and a search over 10,000 cards.
#include "bench/support/shop_cards.h"
#include "cards/card_order.h"
#include "cards/card_search.h"
#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "cards/han_chars.h"
#include "cards/vcard.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <string>

namespace {

using namespace varokin::cards;

// Every field filled, names from ten surnames and ten given-name characters.
CardBook MakeBook(int cards) {
    return varokin::benchsupport::ShopCardBook(cards, {.namePool = 10, .everyField = true});
}

const CardBook& BookOf(int cards) {
    static std::map<int, CardBook> books;
    auto it = books.find(cards);
    if (it == books.end())
        it = books.emplace(cards, MakeBook(cards)).first;
    return it->second;
}

std::filesystem::path StoreFile(int cards) {
    return std::filesystem::temp_directory_path() /
           ("varokin-bench-" + std::to_string(cards) + ".nc");
}

// The whole store write as the card manager does it on closing: compose, encode, write to a
// temporary file, flush to disk and rename.
void BM_WriteStore(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    const CardBook& book = BookOf(cards);
    const auto path = StoreFile(cards);
    for (auto _ : state) {
        if (WriteCardFile(book, path) != CardFileStatus::Ok)
            state.SkipWithError("write failed");
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_WriteStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The writer's own work without the disk: compose and encode in GB18030.
void BM_EncodeStore(benchmark::State& state) {
    const CardBook& book = BookOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeCardFile(book));
}
BENCHMARK(BM_EncodeStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Reading the store into a fresh book, as the card manager does when it is first opened.
void BM_ReadStore(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    const auto path = StoreFile(cards);
    if (WriteCardFile(BookOf(cards), path) != CardFileStatus::Ok) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        CardBook book;
        if (ReadCardFile(book, path) != CardFileStatus::Ok || book.TotalCards() != size_t(cards))
            state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadStore)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Searches the book for text once per iteration, as the search box does on each keystroke, and
// reports the cards found.
void TimeSearches(benchmark::State& state, const CardBook& book, const char* text) {
    size_t hits = 0;
    for (auto _ : state) {
        const auto results = SearchCards(book, text, true);
        hits = 0;
        for (const auto& result : results)
            hits += result.Cards.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}

// A search typed into the search box: a few hits (a telephone fragment), and the sex word that
// matches about half the book.
void BM_SearchCards(benchmark::State& state) {
    const CardBook& book = BookOf(10000);
    const char* text = state.range(0) == 0 ? "6000" : "男";
    TimeSearches(state, book, text);
    state.SetLabel(state.range(0) == 0 ? "\"6000\"" : "\"男\"");
}
BENCHMARK(BM_SearchCards)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Loading the transliterators and the traditional → simplified dictionaries, once per run.
void BM_LoadHanTables(benchmark::State& state) {
    for (auto _ : state)
        LoadHanTables();
}
BENCHMARK(BM_LoadHanTables)->Iterations(1)->Unit(benchmark::kMillisecond);

// One live-search keystroke over 10,000 cards with the pinyin and script rules at work: initials,
// a partial syllable, a full name, a traditional name, and a Chinese text that matches nothing.
// The names' keys are in the book's cache, as they are from the second keystroke on.
void BM_SearchCardsPinyin(benchmark::State& state) {
    static const char* texts[] = {"zw", "zhang", "wangweifang", "張偉", "不存在"};
    const char* text = texts[state.range(0)];
    const CardBook& book = BookOf(10000);
    PrepareNameSearch(book);
    TimeSearches(state, book, text);
    state.SetLabel(text);
}
BENCHMARK(BM_SearchCardsPinyin)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The first pinyin keystroke after the book was loaded: every name's keys computed (the
// character tables already loaded, as LoadHanTables does at start-up).
void BM_PrepareNameSearch(benchmark::State& state) {
    LoadHanTables();
    const int cards = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CardBook book = MakeBook(cards);
        state.ResumeTiming();
        PrepareNameSearch(book);
        benchmark::DoNotOptimize(book.NameKeys().Size());
    }
}
BENCHMARK(BM_PrepareNameSearch)->Arg(10000)->Unit(benchmark::kMillisecond);

// Sorting the 10,000 names of a book in pinyin order, pair by pair and by sort keys.
void BM_SortNames(benchmark::State& state) {
    const CardBook& book = BookOf(10000);
    std::vector<std::string> names;
    for (size_t g = 0; g < book.GroupCount(); ++g)
        for (const auto& card : book.Group(g).Cards)
            names.push_back(card->Name);
    const bool byKey = state.range(0) == 1;
    for (auto _ : state) {
        std::vector<std::string> sorted = names;
        if (byKey) {
            std::vector<std::pair<std::string, size_t>> keys;
            keys.reserve(sorted.size());
            for (size_t i = 0; i < sorted.size(); ++i)
                keys.emplace_back(NameSortKey(sorted[i]), i);
            std::sort(keys.begin(), keys.end());
            benchmark::DoNotOptimize(keys.data());
        } else {
            std::sort(sorted.begin(), sorted.end(),
                      [](const std::string& a, const std::string& b) { return NameLess(a, b); });
            benchmark::DoNotOptimize(sorted.data());
        }
    }
    state.SetLabel(byKey ? "NameSortKey" : "NameLess");
}
BENCHMARK(BM_SortNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// One vCard whose NOTE is folded over n continuation lines (CRLF and a blank), the lines ending
// in "=" (/1) or not (/0): the reader must read the property once however many folds it has.
// Doubling n must not more than double (x 2.5) the time.
void BM_VCardFoldedLines(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    const bool softBreakLike = state.range(1) != 0;
    std::string text = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:a\r\nNOTE;X=\"a:b";
    for (int i = 0; i < lines; ++i)
        text += softBreakLike ? "\r\n x=" : "\r\n x";
    text += "\r\nEND:VCARD\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseVCards(text));
    state.SetComplexityN(lines);
}
BENCHMARK(BM_VCardFoldedLines)
    ->ArgsProduct({{20000, 40000, 80000, 160000, 320000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
