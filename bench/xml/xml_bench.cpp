// (a) Building an L_CXmlRec over a whole card file, (b) the card reader's walk over every card
// (a record per group, per member list and per card, as the card reader reads them), and
// (c) pugixml parsing the same bytes.
#include "bench/xml/card_file.h"
#include "common/xml_rec.h"
#include "common/zdc_string.h"

#include <benchmark/benchmark.h>
#include <map>
#include <pugixml.hpp>
#include <string>

namespace {

// Every generated file has ten groups, so 1000 cards means 100 per group.
constexpr int kGroups = 10;
constexpr const char* kCardFields[] = {
    "CardInfo/Company", "CardInfo/Dept",   "CardInfo/Name",    "CardInfo/Job", "CardInfo/Adress",
    "CardInfo/Sex",     "CardInfo/Post",   "CardInfo/Tel",     "CardInfo/Fax", "CardInfo/Email",
    "CardInfo/Mobile",  "CardInfo/QQ",     "CardInfo/MSN",     "CardInfo/Net", "CardInfo/Birthday",
    "CardInfo/Native",  "CardInfo/Famtel", "CardInfo/Describe"};

// Generates each card count's text once and keeps it in a function-local map, so generation stays
// out of the timed loops; references stay valid because std::map never moves its elements when
// more are added.
const std::string& CardText(int cards) {
    static std::map<int, std::string> texts;
    auto it = texts.find(cards);
    if (it == texts.end())
        it = texts.emplace(cards, bench::MakeCardFile(cards, kGroups)).first;
    return it->second;
}

// The same per-count cache for the ZdcString form, built from the cached bytes with an explicit
// length.
const ZdcString& CardString(int cards) {
    static std::map<int, ZdcString> strings;
    auto it = strings.find(cards);
    if (it == strings.end()) {
        const std::string& text = CardText(cards);
        it = strings.emplace(cards, ZdcString(text.data(), static_cast<int>(text.size()))).first;
    }
    return it->second;
}

// Called after the loop, when iterations() is final: bytes and items are per iteration times the
// file's size and card count, and "MB" shows the size of one file.
void SetCounters(benchmark::State& state, int cards) {
    const auto bytes = static_cast<int64_t>(CardText(cards).size());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * cards);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// Times building one L_CXmlRec over the whole file; NodeCount is kept so the build is not
// optimised away.
void BM_RecordBuild(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    const ZdcString& text = CardString(cards);
    for (auto _ : state) {
        L_CXmlRec rec(text);
        benchmark::DoNotOptimize(rec.NodeCount());
    }
    SetCounters(state, cards);
}

// The same bytes through pugixml; a failed parse marks the run with pugixml's own description.
void BM_PugixmlParse(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    const std::string& text = CardText(cards);
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
        if (!result)
            state.SkipWithError(result.description());
        benchmark::DoNotOptimize(doc.first_child());
    }
    SetCounters(state, cards);
}

// The card reader: each found element's whole text goes into a record of its own.
int ReadAllCards(const ZdcString& text) {
    // Walks the file as nested records: one over the whole text, then one over each group's text,
    // one over each member list and one over each card, each built from GetWholeNode of the
    // element just found.
    int cards = 0;
    L_CXmlRec book(text);
    ZdcString value;
    ZdcString attributes;
    // FindFirst starts the walk over groups and FindNext continues it; a negative result ends the
    // loop.
    for (int g = book.FindFirst("CardGroups/CardGroup", value, attributes); g >= 0;
         g = book.FindNext(value, attributes)) {
        ZdcString groupText;
        book.GetWholeNode(groupText);
        L_CXmlRec group(groupText);
        ZdcString field;
        // Single fields count as found only on a positive result, unlike the group and card loops,
        // which accept zero.
        if (group.FindFirst("CardGroup/GroupName", field) > 0)
            benchmark::DoNotOptimize(field.OutTCHAR());
        // A group without a member list adds no cards.
        if (group.FindFirst("CardGroup/GroupMember", field) <= 0)
            continue;
        ZdcString memberText;
        group.GetWholeNode(memberText);
        L_CXmlRec members(memberText);
        for (int c = members.FindFirst("GroupMember/CardInfo", value, attributes); c >= 0;
             c = members.FindNext(value, attributes)) {
            ZdcString cardText;
            members.GetWholeNode(cardText);
            L_CXmlRec card(cardText);
            // All eighteen paths are looked up in the card's own record; a card counts whether or
            // not its fields were found.
            for (const char* path : kCardFields)
                if (card.FindFirst(path, field) > 0)
                    benchmark::DoNotOptimize(field.OutTCHAR());
            ++cards;
        }
    }
    return cards;
}

// Besides the timing, checks that the walk read as many cards as the file was generated with.
void BM_CardReaderWalk(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    const ZdcString& text = CardString(cards);
    for (auto _ : state) {
        const int read = ReadAllCards(text);
        if (read != cards)
            state.SkipWithError("the walk did not read every card");
    }
    SetCounters(state, cards);
}

} // namespace

// File sizes of 1000, 10,000 and 100,000 cards, each over the ten groups.
BENCHMARK(BM_RecordBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardReaderWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ZdcString::Get(out, tag) on n levels of one element name, "<p><p>...x...</p></p>": the
// balancing end tag must be found in one pass (100,000 levels used to take 18 s).
void BM_ZdcGetNested(benchmark::State& state) {
    // Builds levels nested "<p>" tags around one "x": 100,000 levels make 300,000 + 1 + 400,000 =
    // 700,001 characters.
    const auto levels = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<p>";
    text += "x";
    for (int i = 0; i < levels; ++i)
        text += "</p>";
    const ZdcString source(text.c_str());
    // Each iteration works on its own copy of source, so every Get starts from the same text.
    for (auto _ : state) {
        ZdcString s(source);
        ZdcString out;
        benchmark::DoNotOptimize(s.Get(out, "p"));
    }
    // Lets the library fit time against the level count.
    state.SetComplexityN(levels);
}
// With an O(n) fit, doubling the levels from 25,000 to 50,000 to 100,000 should roughly double the
// time.
BENCHMARK(BM_ZdcGetNested)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Supplies main(), which runs every registered benchmark above.
BENCHMARK_MAIN();
