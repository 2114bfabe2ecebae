/*
 * Turns a priced job into what the tool prints: a Chinese text breakdown, a JSON object for one
 * job, a text or JSON quantity-break table, and text or JSON dumps of a price table.
 * AppendQuoteJsonMembers builds the job's JSON object without its closing brace. QuoteJsonMembers,
 * AppendQuoteJson and RunsJson then close that object or extend it. The breakdown and the JSON
 * both walk the quote's fields in a fixed order whose length is tied to kQuoteFieldCount.
 */
#include "cli/quote/quote_output.h"

#include "cli/quote/json.h"
#include "platform/numbers.h"
#include "pricing/money.h"
#include "pricing/price_file.h"
#include "pricing/quote_result.h"
#include "pricing/summary_line.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace varokin::quotecli {

using namespace varokin::pricing;

namespace {

enum class Unit { Yuan, Reams, Plates };

struct Line {
    double value;
    std::string_view name;
    Unit unit;
    bool total; // a group total is not indented
};

// Yuan and reams go through FormatAmount and plate counts through FormatG14, each with its Chinese
// unit appended; the return after the switch is reached only for a value outside the three
// enumerators.
std::string FormatValue(double value, Unit unit) {
    switch (unit) {
    case Unit::Yuan:
        return FormatAmount(value) + "元";
    case Unit::Reams:
        return FormatAmount(value) + "令";
    case Unit::Plates:
        return FormatG14(value) + "块";
    }
    return {};
}

// Gold takes precedence: with both stamping flags set, the stamping line is labelled 烫金.
bool IsSilverStamping(const JobSpec& job) {
    return job.silverStamping && !job.goldStamping;
}

std::string_view UnitPriceUnit(const JobSpec& job) {
    return IsSingleSheet(job) ? "元/张" : "元/册";
}

bool Priced(const Calculation& priced) {
    return !priced.Stopped();
}

} // namespace

std::string BreakdownText(const JobSpec& job, const Calculation& priced) {
    if (priced.Stopped())
        return std::string(MessageText(priced.stop)) + "\n";
    const QuoteResult& r = priced.result;
    const bool single = IsSingleSheet(job);
    // Single sheets label their first group 单张 and books label it 封面, giving for example "单张设计" or
    // "封面设计".
    const std::string_view cover = single ? "单张" : "封面";
    const std::string designCover = std::string(cover) + "设计";
    const std::string plateCover = std::string(cover) + "制版";
    const std::string printCover = std::string(cover) + "印刷";
    const std::string coverPaper = std::string(cover) + "纸张";
    const std::string coverReams = std::string(cover) + "用纸";
    const std::string coverPlates = std::string(cover) + "印版";
    const std::string_view plates = job.plateKind == PlateKind::CTP ? "CTP版" : "PS版";

    // The order of this table is the printed order: each group total comes first, followed by its
    // parts.
    const Line lines[] = {
        {r.DesignTotal, "版式设计费", Unit::Yuan, true},
        {r.DesignCover, designCover, Unit::Yuan, false},
        {r.DesignInner, "内页设计", Unit::Yuan, false},
        {r.PlateTotal, "制版费", Unit::Yuan, true},
        {r.PlateCover, plateCover, Unit::Yuan, false},
        {r.PlateInner, "内页制版", Unit::Yuan, false},
        {r.PrintTotal, "印工费", Unit::Yuan, true},
        {r.PrintCover, printCover, Unit::Yuan, false},
        {r.PrintInner, "内页印刷", Unit::Yuan, false},
        {r.PostPressTotal, "后工序费", Unit::Yuan, true},
        {r.LaminationCost, "过胶", Unit::Yuan, false},
        {r.FoldingCost, "折页", Unit::Yuan, false},
        {r.SaddleStitchCost, "骑马订", Unit::Yuan, false},
        {r.SewingCost, "锁线", Unit::Yuan, false},
        {r.GlueBindingCost, "胶装", Unit::Yuan, false},
        {r.StampingCost, IsSilverStamping(job) ? "烫银" : "烫金", Unit::Yuan, false},
        {r.UvCost, "UV", Unit::Yuan, false},
        {r.EmbossingCost, "凹凸", Unit::Yuan, false},
        {r.CaseCost, "精装壳", Unit::Yuan, false},
        {r.CuttingCost, "裁切", Unit::Yuan, false},
        {r.MaterialTotal, "材料费", Unit::Yuan, true},
        {r.PlateCost, plates, Unit::Yuan, false},
        {r.CoverPlateCount, coverPlates, Unit::Plates, false},
        {r.InnerPlateCount, "内页印版", Unit::Plates, false},
        {r.CoverPaperCost, coverPaper, Unit::Yuan, false},
        {r.CoverReams, coverReams, Unit::Reams, false},
        {r.InnerPaperCost, "内页纸张", Unit::Yuan, false},
        {r.InnerReams, "内页用纸", Unit::Reams, false},
        {r.OtherAmount, "其他项目费", Unit::Yuan, true},
        {r.Tax, "税费", Unit::Yuan, true},
        {r.GrandTotal, "合计", Unit::Yuan, true},
    };
    // A change in the number of quote fields stops the build until this table has a line for each
    // of them.
    static_assert(std::size(lines) == kQuoteFieldCount, "every field has its line");

    // The summary line is told whether an extra amount was entered and whether tax applies.
    std::string text = SummaryLine(r, job.otherAmount != 0, job.withTax) + "\n";
    text += TotalLine(r, job) + "\n";
    for (const Line& line : lines) {
        // Zero values are dropped, group totals included, so a job without printing shows no 印工费
        // heading at all.
        if (line.value == 0)
            continue;
        text += line.total ? "" : "  ";
        text += line.name;
        text += ": ";
        text += FormatValue(line.value, line.unit);
        text += "\n";
    }
    return text;
}

void AppendQuoteJsonMembers(std::string& s, const JobSpec& job, const Calculation& priced) {
    s += "{\"message\":";
    // A stopped job still writes the full result object; "message" holds the check's text then,
    // and null otherwise.
    s += priced.Stopped() ? json::Quote(MessageText(priced.stop)) : "null";
    s += ",\"result\":{";
    const auto names = QuoteFieldNames();
    for (std::size_t i = 0; i < kQuoteFieldCount; ++i) {
        if (i)
            s += ',';
        s += '"';
        s += names[i];
        s += "\":";
        json::AppendNumber(s, priced.result.Value(i));
    }
    s += "},\"unitPrice\":";
    // unitPrice is null both without printing and for a stopped job; otherwise it is UnitPrice of
    // the result over job.run.
    if (!job.doPrinting || !Priced(priced))
        s += "null";
    else
        json::AppendNumber(s, UnitPrice(priced.result, job.run));
    s += ",\"grandTotalYuan\":";
    // FormatWholeYuan's text goes in unquoted, as a JSON number.
    s += FormatWholeYuan(priced.result.GrandTotal);
}

std::string QuoteJsonMembers(const JobSpec& job, const Calculation& priced) {
    std::string s;
    s.reserve(1024);
    AppendQuoteJsonMembers(s, job, priced);
    return s;
}

void AppendQuoteJson(std::string& out, const JobSpec& job, const Calculation& priced) {
    AppendQuoteJsonMembers(out, job, priced);
    // This brace closes the object that AppendQuoteJsonMembers leaves open.
    out += '}';
}

std::string RunsText(const JobSpec& job, std::span<const RunRow> rows) {
    const std::string unit(UnitPriceUnit(job));
    std::string text = "印数\t合计(元)\t单价(" + unit + ")\n";
    for (const RunRow& row : rows) {
        text += std::to_string(row.run) + "\t";
        if (row.priced.Stopped()) {
            text += std::string(MessageText(row.priced.stop)) + "\n";
            continue;
        }
        text += FormatWholeYuan(row.priced.result.GrandTotal) + "\t";
        // Without printing, the unit-price column shows "-" instead of a number.
        text += job.doPrinting ? FormatG(UnitPrice(row.priced.result, row.run)) : "-";
        text += "\n";
    }
    return text;
}

std::string RunsJson(const JobSpec& job, std::span<const RunRow> rows) {
    std::string s = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The copy gets the row's run, so each object's unitPrice is computed for that run.
        JobSpec withRun = job;
        withRun.run = rows[i].run;
        const std::string members = QuoteJsonMembers(withRun, rows[i].priced);
        s += i ? "," : "";
        // members begins with "{"; substr(1) drops that brace so "run" leads the object, e.g.
        // {"run":1000,"message":null,...}.
        s += "{\"run\":" + std::to_string(rows[i].run) + "," + members.substr(1) + "}";
    }
    s += "]";
    return s;
}

std::string PricesText(const PriceTable& table) {
    std::array<std::string, kPriceValueCount> keys;
    // Keys are placed by canonicalIndex rather than by list order; an index that no key maps to
    // stays an empty string.
    for (const PriceFileKey& k : PriceFileKeys())
        keys[static_cast<std::size_t>(k.canonicalIndex)] =
            std::string(k.section) + "." + std::string(k.key);
    std::string text;
    for (std::size_t i = 0; i < kPriceValueCount; ++i) {
        char index[8];
        // "%3zu" right-aligns the index in three columns, e.g. "  7".
        std::snprintf(index, sizeof index, "%3zu", i);
        text += index;
        text += "  ";
        text += keys[i];
        text += " = ";
        text += FormatG14(table.Value(static_cast<int>(i)));
        text += "\n";
    }
    return text;
}

std::string PricesJson(const PriceTable& table) {
    std::string s = "[";
    for (std::size_t i = 0; i < kPriceValueCount; ++i) {
        s += i ? "," : "";
        // The values follow the same canonical order as PricesText, but without key names.
        s += json::Number(table.Value(static_cast<int>(i)));
    }
    s += "]";
    return s;
}

} // namespace varokin::quotecli
