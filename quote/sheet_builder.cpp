/*
 * Turns selections on a button grid, plus the job's counts, areas and paper indices, into the data
 * of a printed quote sheet. BuildQuoteSheet first runs BuildSheetPresence, which sets the product
 * form, the work flags (design, plates, printing), the plate type and the post-press flags. It
 * then runs BuildSheetTexts, whose header and job texts read those fields, and finally
 * SetSheetValues with the priced result. JobChoices turns a JobSpec into the same button numbers,
 * so a quote built from a spec follows the same path as one built from the grid. Problems are
 * added to the message list, and text building stops at the first cover or inner section that
 * fails.
 */
#include "quote/sheet_builder.h"

#include "platform/messages.h"
#include "platform/numbers.h"
#include "quote/quote_record.h"
#include "quote/sheet_format.h"

#include <ctime>
#include <string_view>

namespace varokin::quote {
namespace {

using pricing::JobSpec;

// Button numbers of the selection grid that the sheet reads.
namespace id {
// The four form buttons 12..15 map to form index 0..3 by subtracting kFirstForm, the order of
// kProductFormWords. The buttons read as ranges: size standard 16..17, folio 18..24, cover colours
// from 28, sheet colours from 57, multi-colour inner 47..49 and mono inner 50..51.
constexpr int kFirstForm = 12;
constexpr int kHardcover = 13;
constexpr int kSaddleStitched = 14;
constexpr int kSingleSheet = 15;
constexpr int kFirstStandard = 16;
constexpr int kFirstFolio = 18;
constexpr int kDesign = 25;
constexpr int kPlates = 26;
constexpr int kPrinting = 27;
constexpr int kFirstCoverColor = 28;
constexpr int kCoverGloss = 39;
constexpr int kCoverMatt = 40;
constexpr int kCoverGold = 41;
constexpr int kCoverSilver = 42;
constexpr int kEmbossing = 43;
constexpr int kPartialUv = 44;
constexpr int kFullUv = 45;
constexpr int kFirstInnerMulti = 47;
constexpr int kFirstInnerMono = 50;
constexpr int kMonoImageText = 52;
constexpr int kMonoTextOnly = 53;
constexpr int kSewnGlued = 54;
constexpr int kGlueOnly = 55;
constexpr int kFirstSheetColor = 57;
constexpr int kSingleSided = 68;
constexpr int kSheetGloss = 69;
constexpr int kSheetMatt = 70;
constexpr int kSheetGold = 71;
constexpr int kSheetSilver = 72;
constexpr int kSheetFolding = 73;
constexpr int kPs = 93;
constexpr int kCtp = 94;
} // namespace id

// Indexed by a button's offset from kFirstInnerMulti or kFirstInnerMono, so button 47 reads "4+4"
// and button 51 reads "2+2".
constexpr std::string_view kMultiInnerWords[] = {"4+4", "5+5", "6+6"};
constexpr std::string_view kMonoInnerWords[] = {"1+1", "2+2"};

// Words joined by "+", skipping empty ones, so that a missing first word leaves no stray "+".
class PlusJoin {
public:
    // Example: Add(""), Add("光胶"), Add("凹凸") yields "光胶+凹凸"; the empty word adds neither text nor
    // separator.
    void Add(std::string_view part) {
        if (part.empty())
            return;
        if (!m_text.empty())
            m_text += '+';
        m_text += part;
    }
    // Moves the text out, so call it once, after the last Add.
    std::string Take() { return std::move(m_text); }

private:
    std::string m_text;
};

// Callers run CheckPaper first, so only in-range indices reach the caption lookups. The result is
// origin, weight and type separated by spaces, ending in 纸.
std::string PaperText(const SheetPaper& paper) {
    return std::string(pricing::PaperOriginCaption(paper.origin)) + " " +
           std::string(pricing::PaperWeightName(paper.weight)) + " " +
           std::string(pricing::PaperTypeCaption(paper.type)) + "纸";
}

// Validates a printed job's paper indices; the message names the paper (cover or inner).
bool CheckPaper(const SheetPaper& paper, std::string_view which, SheetMessages& messages) {
    // Only the first out-of-range index is reported, one message per paper, prefixed by which,
    // e.g. "封面未选择纸张类型!".
    const char* problem = nullptr;
    if (paper.origin < 0 || paper.origin >= pricing::kPaperOriginCount)
        problem = "未选择进口国产!";
    else if (paper.weight < 0 || paper.weight >= pricing::kPaperWeightCount)
        problem = "未选择纸张开度!";
    else if (paper.type < 0 || paper.type >= pricing::kPaperTypeCount)
        problem = "未选择纸张类型!";
    if (!problem)
        return true;
    messages.push_back(std::string(which) + problem);
    return false;
}

// Empty without printing, so PlusJoin drops it. Any plate type other than PS reads as CTP.
std::string PlateTypeText(const QuoteSheetData& data) {
    if (!data.content.printing)
        return {};
    return data.plateType == PlateType::PS ? "PS版印刷" : "CTP版印刷";
}

// Gold wins when both buttons are set; the matching area goes in parentheses.
std::string FoilText(const ChoiceSource& choices, int goldId, int silverId,
                     const SheetJobNumbers& numbers) {
    if (choices.IsSelected(goldId))
        return "烫金(" + FormatInt(numbers.goldArea) + ")";
    if (choices.IsSelected(silverId))
        return "烫银(" + FormatInt(numbers.silverArea) + ")";
    return {};
}

// Word order: plate, lamination, foil, folding, cutting. Example: PS plates, gloss on one side,
// folding and printing give "PS版印刷+光胶(单面)+折页+裁切". The side is only read inside the lamination
// branch.
std::string SheetProcessText(const ChoiceSource& choices, const SheetJobNumbers& numbers,
                             const QuoteSheetData& data) {
    PlusJoin text;
    text.Add(PlateTypeText(data));
    if (choices.IsSelected(id::kSheetGloss) || choices.IsSelected(id::kSheetMatt)) {
        const bool gloss = choices.IsSelected(id::kSheetGloss);
        const bool oneSide = choices.IsSelected(id::kSingleSided);
        text.Add(std::string(gloss ? "光胶" : "哑胶") + (oneSide ? "(单面)" : "(双面)"));
    }
    text.Add(FoilText(choices, id::kSheetGold, id::kSheetSilver, numbers));
    if (choices.IsSelected(id::kSheetFolding))
        text.Add("折页");
    if (data.content.printing)
        text.Add("裁切");
    return text.Take();
}

// Gloss wins over matt, and partial UV (with its area) wins over full UV.
std::string CoverProcessText(const ChoiceSource& choices, const SheetJobNumbers& numbers,
                             const QuoteSheetData& data) {
    PlusJoin text;
    text.Add(PlateTypeText(data));
    if (choices.IsSelected(id::kCoverGloss))
        text.Add("光胶");
    else if (choices.IsSelected(id::kCoverMatt))
        text.Add("哑胶");
    text.Add(FoilText(choices, id::kCoverGold, id::kCoverSilver, numbers));
    if (choices.IsSelected(id::kEmbossing))
        text.Add("凹凸");
    if (choices.IsSelected(id::kPartialUv))
        text.Add("UV(" + FormatInt(numbers.uvArea) + ")");
    else if (choices.IsSelected(id::kFullUv))
        text.Add("UV(满版)");
    return text.Take();
}

std::string InnerProcessText(const ChoiceSource& choices, const QuoteSheetData& data) {
    PlusJoin text;
    // The plate-making word belongs to 1+1 pages only. Without a choice the pages are priced as
    // image-and-text plates, so the sheet says so too.
    if (choices.IsSelected(id::kFirstInnerMono))
        text.Add(choices.IsSelected(id::kMonoTextOnly) ? "纯文字制版" : "图文制版");
    // Folding is always listed for printed inner pages. Sewn binding wins over glue-only.
    if (data.content.printing) {
        text.Add(PlateTypeText(data));
        text.Add("折页");
        if (choices.IsSelected(id::kSewnGlued))
            text.Add("有线胶装");
        else if (choices.IsSelected(id::kGlueOnly))
            text.Add("无线胶装");
    }
    return text.Take();
}

// Callers guarantee productForm is 0..3 before it indexes kProductFormWords. The size text is only
// set when both a standard and a folio are chosen; otherwise a single message names the first
// missing one.
void BuildHeaderTexts(const ChoiceSource& choices, const SheetJobNumbers& numbers,
                      QuoteSheetData& data, SheetMessages& messages) {
    SheetHeaderTexts& header = data.header;
    header = {};
    header.productForm = std::string(kProductFormWords[data.productForm]);

    // FindSelected ranges are inclusive: two standard buttons, seven folio buttons.
    const int standard = choices.FindSelected(id::kFirstStandard, id::kFirstStandard + 1);
    const int folio = choices.FindSelected(id::kFirstFolio, id::kFirstFolio + 6);
    if (standard < 0)
        messages.push_back("未选择度!");
    else if (folio < 0)
        messages.push_back("未选择纸张开!");
    else
        header.size = std::string(standard == id::kFirstStandard ? "大度" : "正度") +
                      std::string(pricing::FolioName(
                          pricing::kGridFolioOrder[static_cast<size_t>(folio - id::kFirstFolio)]));
    header.complete = standard >= 0 && folio >= 0;

    // The run counts sheets (张) for single-sheet jobs and volumes (册) otherwise.
    if (data.content.printing)
        header.printRun =
            FormatInt(numbers.run) + (choices.IsSelected(id::kSingleSheet) ? "张" : "册");

    PlusJoin content;
    if (data.content.design)
        content.Add(kContentWords[0]);
    if (data.content.plates)
        content.Add(kContentWords[1]);
    if (data.content.printing)
        content.Add(kContentWords[2]);
    header.content = content.Take();
}

// Single sheets use the colour block starting at 57 and books the one starting at 28. The offset
// from the block start is the ColorScheme value. Returning false leaves the remaining job texts
// empty and job.complete false.
bool BuildCoverTexts(const ChoiceSource& choices, const SheetJobNumbers& numbers,
                     QuoteSheetData& data, SheetMessages& messages) {
    SheetJobTexts& job = data.job;
    const bool single = data.IsSingleSheet();
    const int first = single ? id::kFirstSheetColor : id::kFirstCoverColor;
    const int color = choices.FindSelected(first, first + pricing::kColorSchemeCount - 1);
    if (color < 0) {
        messages.push_back(single ? "未选择单张颜色!" : "未选择封面颜色!");
        return false;
    }
    job.coverColor =
        std::string(pricing::Caption(static_cast<pricing::ColorScheme>(color - first))) + "色";
    // Paper is only required and shown when printing is done. A bad cover paper stops the build
    // before the process text is set.
    if (data.content.printing) {
        if (!CheckPaper(numbers.coverPaper, "封面", messages))
            return false;
        job.coverPaper = PaperText(numbers.coverPaper);
    }
    job.coverProcess = single ? SheetProcessText(choices, numbers, data)
                              : CoverProcessText(choices, numbers, data);
    return true;
}

bool BuildInnerTexts(const ChoiceSource& choices, const SheetJobNumbers& numbers,
                     QuoteSheetData& data, SheetMessages& messages) {
    SheetJobTexts& job = data.job;
    // The range 47..51 covers both multi-colour and mono buttons, so either kind is enough to
    // pass.
    if (choices.FindSelected(id::kFirstInnerMulti, id::kFirstInnerMono + 1) < 0) {
        messages.push_back("未选择内页颜色!");
        return false;
    }
    if (data.content.printing) {
        if (!CheckPaper(numbers.innerPaper, "内页", messages))
            return false;
        job.innerPaper = PaperText(numbers.innerPaper);
    }
    // Example: button 48 gives the label "5+5色P数". Both the multi and mono labels can be filled
    // for the same job.
    const int multi = choices.FindSelected(id::kFirstInnerMulti, id::kFirstInnerMulti + 2);
    if (multi >= 0) {
        job.multiLabel = std::string(kMultiInnerWords[multi - id::kFirstInnerMulti]) + "色P数";
        job.multiPages = PagesText(numbers.pagesMulti);
    }
    const int mono = choices.FindSelected(id::kFirstInnerMono, id::kFirstInnerMono + 1);
    if (mono >= 0) {
        job.monoLabel = std::string(kMonoInnerWords[mono - id::kFirstInnerMono]) + "色P数";
        job.monoPages = PagesText(numbers.pagesMono);
    }
    job.innerProcess = InnerProcessText(choices, data);
    return true;
}

} // namespace

// Returns the lowest selected number in first..last inclusive, or -1 when none is set or first >
// last.
int ChoiceSource::FindSelected(int first, int last) const {
    for (int i = first; i <= last; ++i)
        if (IsSelected(i))
            return i;
    return -1;
}

// The reverse of the grid reading: each JobSpec choice selects the button the builders look for,
// in the block that matches the job (sheet or cover). Finishing buttons are only set when printing
// is done. Gold wins over silver, matching FoilText.
JobChoices::JobChoices(const JobSpec& job) {
    const auto select = [&](int i) { m_selected.set(static_cast<size_t>(i)); };
    const bool single = pricing::IsSingleSheet(job);
    if (job.form)
        select(id::kFirstForm + static_cast<int>(*job.form));
    if (job.sizeStandard)
        select(id::kFirstStandard + static_cast<int>(*job.sizeStandard));
    // Selects the grid position whose kGridFolioOrder entry equals the folio, the same offset
    // BuildHeaderTexts reads back.
    if (job.folio)
        for (size_t i = 0; i < pricing::kGridFolioOrder.size(); ++i)
            if (pricing::kGridFolioOrder[i] == *job.folio)
                select(id::kFirstFolio + static_cast<int>(i));
    if (job.doDesign)
        select(id::kDesign);
    if (job.doPlates)
        select(id::kPlates);
    if (job.doPrinting)
        select(id::kPrinting);
    if (job.coverColors)
        select((single ? id::kFirstSheetColor : id::kFirstCoverColor) +
               static_cast<int>(*job.coverColors));

    if (job.doPrinting) {
        const bool gloss = job.lamination == pricing::Lamination::Gloss;
        const bool matt = job.lamination == pricing::Lamination::Matt;
        if (single) {
            if (gloss)
                select(id::kSheetGloss);
            if (matt)
                select(id::kSheetMatt);
            // Single-sided is only selected together with a lamination, since SheetProcessText
            // only reads it there.
            if (job.singleSided && (gloss || matt))
                select(id::kSingleSided);
            if (job.goldStamping)
                select(id::kSheetGold);
            else if (job.silverStamping)
                select(id::kSheetSilver);
            if (job.sheetFolding)
                select(id::kSheetFolding);
        } else {
            if (gloss)
                select(id::kCoverGloss);
            if (matt)
                select(id::kCoverMatt);
            if (job.goldStamping)
                select(id::kCoverGold);
            else if (job.silverStamping)
                select(id::kCoverSilver);
            if (job.embossing)
                select(id::kEmbossing);
            if (job.uv == pricing::UvKind::Partial)
                select(id::kPartialUv);
            if (job.uv == pricing::UvKind::Full)
                select(id::kFullUv);
            if (job.binding == pricing::Binding::SewnGlued)
                select(id::kSewnGlued);
            if (job.binding == pricing::Binding::GlueOnly)
                select(id::kGlueOnly);
        }
        if (job.plateKind == pricing::PlateKind::PS)
            select(id::kPs);
        if (job.plateKind == pricing::PlateKind::CTP)
            select(id::kCtp);
    }
    if (!single) {
        // The enum value minus one is the button offset: value 1 selects 47 ("4+4") and, for mono,
        // 50 ("1+1").
        if (job.innerMulti != pricing::InnerMultiColors::None)
            select(id::kFirstInnerMulti + static_cast<int>(job.innerMulti) - 1);
        if (job.innerMono != pricing::InnerMonoColors::None)
            select(id::kFirstInnerMono + static_cast<int>(job.innerMono) - 1);
        if (job.monoPlateKind == pricing::MonoPlateKind::ImageText)
            select(id::kMonoImageText);
        if (job.monoPlateKind == pricing::MonoPlateKind::TextOnly)
            select(id::kMonoTextOnly);
    }
}

// The range check turns a negative or oversized number into false, since std::bitset::test would
// throw std::out_of_range.
bool JobChoices::IsSelected(int id) const {
    return id >= 0 && static_cast<size_t>(id) < m_selected.size() &&
           m_selected.test(static_cast<size_t>(id));
}

// Copies the counts and areas, and reduces each paper to its three indices for CheckPaper and
// PaperText.
SheetJobNumbers JobNumbersOf(const JobSpec& job) {
    SheetJobNumbers n;
    n.pagesMulti = job.pagesMulti;
    n.pagesMono = job.pagesMono;
    n.run = job.run;
    n.goldArea = job.goldArea;
    n.silverArea = job.silverArea;
    n.uvArea = job.uvArea;
    n.coverPaper = {job.coverPaper.origin, job.coverPaper.weight, job.coverPaper.type};
    n.innerPaper = {job.innerPaper.origin, job.innerPaper.weight, job.innerPaper.type};
    return n;
}

void BuildSheetPresence(const ChoiceSource& choices, QuoteSheetData& data,
                        SheetMessages& messages) {
    // The range 12..15 covers all four forms, giving index 0..3, or kNoProductForm plus a message
    // when none is chosen.
    const int form = choices.FindSelected(id::kFirstForm, id::kSingleSheet);
    data.productForm = form < 0 ? kNoProductForm : form - id::kFirstForm;
    if (form < 0)
        messages.push_back("未选择书的类型!");

    data.content.design = choices.IsSelected(id::kDesign);
    data.content.plates = choices.IsSelected(id::kPlates);
    data.content.printing = choices.IsSelected(id::kPrinting);
    // Plate type falls back to CTP unless the PS button is set.
    data.plateType = choices.IsSelected(id::kPs) ? PlateType::PS : PlateType::CTP;

    PostPressPresence& p = data.postPress;
    // Reset first, so a job without printing leaves every post-press flag false.
    p = {};
    if (!data.content.printing)
        return;
    if (data.IsSingleSheet()) {
        p.lamination = choices.IsSelected(id::kSheetGloss) || choices.IsSelected(id::kSheetMatt);
        p.folding = choices.IsSelected(id::kSheetFolding);
        p.goldFoil = choices.IsSelected(id::kSheetGold);
        p.foil = p.goldFoil || choices.IsSelected(id::kSheetSilver);
    } else {
        p.lamination = choices.IsSelected(id::kCoverGloss) || choices.IsSelected(id::kCoverMatt);
        // Bound books are always folded; single sheets only when their folding button is set.
        p.folding = true;
        p.saddleStitching = choices.IsSelected(id::kSaddleStitched);
        p.sewing = choices.IsSelected(id::kSewnGlued);
        p.glueBinding = choices.IsSelected(id::kSewnGlued) || choices.IsSelected(id::kGlueOnly);
        p.goldFoil = choices.IsSelected(id::kCoverGold);
        p.foil = p.goldFoil || choices.IsSelected(id::kCoverSilver);
        p.uv = choices.IsSelected(id::kPartialUv) || choices.IsSelected(id::kFullUv);
        p.embossing = choices.IsSelected(id::kEmbossing);
    }
    // Hardcover wins over the single-sheet check, so cutting is only added for single-sheet jobs.
    if (choices.IsSelected(id::kHardcover))
        p.hardcoverCase = true;
    else if (choices.IsSelected(id::kSingleSheet))
        p.cutting = true;
}

void BuildSheetTexts(const ChoiceSource& choices, const SheetJobNumbers& numbers,
                     QuoteSheetData& data, SheetMessages& messages) {
    // Texts are cleared even when the form is invalid, so a sheet without a form shows no stale
    // texts; printRun is still copied. This needs productForm from BuildSheetPresence.
    data.header = {};
    data.job = {};
    data.printRun = numbers.run;
    if (data.productForm < 0 || data.productForm > kSingleSheetForm)
        return;
    BuildHeaderTexts(choices, numbers, data, messages);
    if (!BuildCoverTexts(choices, numbers, data, messages))
        return;
    if (!data.IsSingleSheet() && !BuildInnerTexts(choices, numbers, data, messages))
        return;
    // Set only when the cover and, for bound forms, the inner texts succeeded. header.complete is
    // tracked separately.
    data.job.complete = true;
}

// The order matters: the text builders read the productForm and content flags that
// BuildSheetPresence sets.
QuoteSheetData BuildQuoteSheet(const ChoiceSource& choices, const SheetJobNumbers& numbers,
                               const pricing::QuoteResult& values, const SheetTypedTexts& typed,
                               int layout, SheetMessages& messages) {
    QuoteSheetData data;
    BuildSheetPresence(choices, data, messages);
    BuildSheetTexts(choices, numbers, data, messages);
    SetSheetValues(data, values);
    data.typed = typed;
    data.layout = layout;
    return data;
}

QuoteSheetData BuildQuoteSheet(const JobSpec& job, const pricing::QuoteResult& values,
                               const SheetTypedTexts& typed, int layout, SheetMessages& messages) {
    return BuildQuoteSheet(JobChoices(job), JobNumbersOf(job), values, typed, layout, messages);
}

// Each message becomes its own information box, converted to the given script.
void ShowSheetMessages(const SheetMessages& messages, UiScript script) {
    for (const std::string& message : messages)
        ShowMessage(ToUiScript(message, script), MessageIcon::Information);
}

std::string TodayText() {
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1. localtime_r is the POSIX
    // reentrant form.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatInt(local.tm_year + 1900) + "年" + FormatInt(local.tm_mon + 1) + "月" +
           FormatInt(local.tm_mday) + "日";
}

} // namespace varokin::quote
