/*
 * Builds the texts of the display's input line from a button number, the grid, the job and the
 * current quote. ChoiceText turns a choice button into its text by testing button ranges and
 * single buttons in turn. SlotPrefix, SlotPrompt and SlotDoneText all name a slot through the same
 * helpers, Side and InnerColors, so the typing, rejection and confirmation lines use the same
 * wording. TypingLine ends with one blank, and ToggleCursor flips that last character between
 * blank and underscore to make the cursor blink.
 */
#include "calcui/logic/input_texts.h"

#include "platform/numbers.h"
#include "pricing/money.h"
#include "pricing/summary_line.h"

namespace varokin::calcui {
namespace {

using namespace varokin::pricing;

// The button's offset from the first button of its colour range is cast to ColorScheme. This lets
// the cover and sheet colour ranges share one helper, provided both list the schemes in enum
// order.
std::string Scheme(int first, int button) {
    return std::string(Caption(static_cast<ColorScheme>(button - first)));
}

// This is only reached from ChoiceText for kServices buttons. Any service button other than design
// and plates gets the printing-and-binding name through the default branch.
std::string ServiceName(int button) {
    switch (button) {
    case kDesign:
        return "版式设计";
    case kPlates:
        return "制版";
    default:
        return "印刷装订";
    }
}

// The gloss name is returned only while the given gloss button is pressed; otherwise the matte
// name is returned. The text therefore follows the grid at the moment it is built.
std::string LaminationName(const GridState& grid, int gloss) {
    return grid.IsSelected(gloss) ? "光胶" : "哑胶";
}

// "单张:" on a single sheet, "封面:" on a book.
std::string_view Side(const JobSpec& job) {
    // Single-sheet and book jobs share the gold, silver and area slots, so only this prefix tells
    // them apart on the line.
    return IsSingleSheet(job) ? "单张:" : "封面:";
}

// Only PagesMulti shows the multi-colour caption. Every other slot passed in shows the mono
// caption.
std::string InnerColors(InputSlot slot, const JobSpec& job) {
    return std::string(slot == InputSlot::PagesMulti ? Caption(job.innerMulti)
                                                     : Caption(job.innerMono));
}

} // namespace

// Ranges with several buttons are tested first, then single buttons in the switch, then the
// remaining ranges. The first match wins, and a button matching none of them gives "".
std::string ChoiceText(int button, const GridState& grid, const JobSpec& job) {
    const int i = button;
    // The product form index is the offset from kPaperback.
    if (kForms.Contains(i))
        return std::string(ProductFormName(static_cast<ProductForm>(i - kPaperback)));
    if (kSizeStandards.Contains(i))
        return std::string(Caption(static_cast<SizeStandard>(i - kFirstSizeStandard)));
    // The grid position goes through kGridFolioOrder, the same mapping JobFromGrid uses, so the
    // shown folio matches the priced one.
    if (kFolios.Contains(i))
        return std::string(FolioName(kGridFolioOrder[i - kFirstFolio]));
    if (kServices.Contains(i))
        return ServiceName(i);
    if (kCoverColours.Contains(i))
        return "封面:" + Scheme(kFirstCoverColors, i) + "色";
    if (kCoverLamination.Contains(i))
        return std::string("封面:") + (i == kCoverGloss ? "光胶" : "哑胶");
    switch (i) {
    case kCoverGold:
        return "封面:烫金,面积(C㎡)= ";
    case kCoverSilver:
        return "封面:烫银,面积(C㎡)= ";
    case kCoverEmboss:
        return "封面:凹凸";
    case kCoverPartialUv:
        return "封面:UV,面积(C㎡)= ";
    case kCoverFullUv:
        return "封面:满版UV";
    case kCoverPaperKey:
        return "封面用纸:";
    case kInnerPaperKey:
        return "内页用纸:";
    case kSheetPaperKey:
        return "印刷用纸:";
    case kImageTextPlates:
        return "内页:1+1色图文制版";
    // The last plate-making button is the text-only variant; kImageTextPlates is the
    // image-and-text one.
    case kPlateMakings.last:
        return "内页:1+1色纯文字制版";
    case kSingleSided:
        // Single-sided sheets name their lamination by whether kSheetGloss is pressed right now.
        return "单张:单面" + LaminationName(grid, kSheetGloss);
    case kSheetGold:
        return "单张:烫金,面积(C㎡)= ";
    case kSheetSilver:
        return "单张:烫银,面积(C㎡)= ";
    case kSheetFolding:
        return "单张:折页";
    case kRunKey:
        return "印数= ";
    default:
        break;
    }
    if (kInnerColours.Contains(i)) {
        // One range covers both the multi and the mono colour buttons. The array is indexed from
        // kFirstInnerMulti, so the fourth button (offset 3) reads "1+1".
        const std::string_view colors[] = {"4+4", "5+5", "6+6", "1+1", "2+2"};
        return "内页:" + std::string(colors[i - kFirstInnerMulti]) + "色P数= ";
    }
    if (kBindings.Contains(i))
        return std::string(Caption(static_cast<Binding>(i - kSewnGlued + 1)));
    if (kSheetColours.Contains(i))
        return "单张:" + Scheme(kFirstSheetColors, i) + "色";
    if (kSheetLamination.Contains(i))
        return std::string("单张:双面") + (i == kSheetGloss ? "光胶" : "哑胶");
    if (kPlateKinds.Contains(i))
        return std::string(Caption(static_cast<PlateKind>(i - kFirstPlateKind)));
    return {};
}

std::string PaperWords(const PaperChoice& paper) {
    std::string words;
    words += PaperOriginCaption(paper.origin);
    words += PaperWeightName(paper.weight);
    words += PaperTypeCaption(paper.type);
    return words;
}

std::string PaperLine(const GridState& grid, const JobNumbers& numbers) {
    // The single-sheet check comes first, so a sheet always shows its paper, which is stored in
    // coverPaper, under the sheet label. After that the inner-paper key decides between inner and
    // cover paper.
    if (grid.IsSelected(kSingleSheet))
        return "印刷用纸:" + PaperWords(numbers.coverPaper);
    if (grid.IsSelected(kInnerPaperKey))
        return "内页用纸:" + PaperWords(numbers.innerPaper);
    return "封面用纸:" + PaperWords(numbers.coverPaper);
}

// There is no trailing blank here, unlike SlotPrompt; TypingLine adds the digits and the cursor
// blank. The extra-amount prefix embeds the current grand total, so it changes whenever m_result
// does.
std::string SlotPrefix(InputSlot slot, const JobSpec& job, const QuoteResult& result) {
    switch (slot) {
    case InputSlot::PagesMulti:
    case InputSlot::PagesMono:
        return "内页:" + InnerColors(slot, job) + "色P数=";
    case InputSlot::Run:
        return "印数=";
    case InputSlot::GoldArea:
        return std::string(Side(job)) + "烫金,面积(C㎡)=";
    case InputSlot::SilverArea:
        return std::string(Side(job)) + "烫银,面积(C㎡)=";
    case InputSlot::UvArea:
        return "封面:UV,面积(C㎡)=";
    case InputSlot::OtherAmount:
        return "合计:" + FormatWholeYuan(result.GrandTotal) + "元  其他项目:+";
    case InputSlot::None:
        break;
    }
    return {};
}

std::string TypingLine(InputSlot slot, std::string_view digits, const JobSpec& job,
                       const QuoteResult& result) {
    if (slot == InputSlot::None)
        return {};
    // For example, the Run slot with digits "30" gives "印数=30 ", and the final blank is the cursor
    // position.
    return SlotPrefix(slot, job, result) + std::string(digits) + " ";
}

// Every non-empty prompt ends in a blank, so ToggleCursor can blink it right after a rejection.
std::string SlotPrompt(InputSlot slot, const JobSpec& job) {
    switch (slot) {
    case InputSlot::PagesMulti:
    case InputSlot::PagesMono:
        return "内页:" + InnerColors(slot, job) + "色P数= ";
    case InputSlot::Run:
        return "印数= ";
    case InputSlot::GoldArea:
        return std::string(Side(job)) + "烫金,面积(C㎡)= ";
    case InputSlot::SilverArea:
        return std::string(Side(job)) + "烫银,面积(C㎡)= ";
    case InputSlot::UvArea:
        return "封面:UV面积(C㎡)= ";
    case InputSlot::OtherAmount:
    case InputSlot::None:
        break;
    }
    return {};
}

std::string SlotDoneText(InputSlot slot, std::int32_t value, const GridState& grid,
                         const JobSpec& job, const QuoteResult& result) {
    const std::string number = FormatInt(value);
    switch (slot) {
    case InputSlot::PagesMono:
        // Mono 1+1 pages with 制版 pressed show the plate-making question instead of the page count.
        // This matches SlotFollowUp, which then offers the plate-making buttons; any other mono
        // case falls through to the page-count text.
        if (grid.IsSelected(kPlates) && grid.IsSelected(kInnerMono11))
            return "1+1色制版:图文？纯文字？";
        [[fallthrough]];
    case InputSlot::PagesMulti:
        return "内页:" + InnerColors(slot, job) + "色P数=" + number + "P";
    case InputSlot::Run:
        // The run's unit is 份 for a single sheet and 册 for a book.
        return "印数=" + number + (IsSingleSheet(job) ? "份" : "册");
    case InputSlot::GoldArea:
    case InputSlot::SilverArea:
    case InputSlot::UvArea:
        // Area texts reuse the typing prefix. For example, gold 300 on a book gives
        // "封面:烫金,面积(C㎡)=300 C㎡".
        return SlotPrefix(slot, job, result) + number + " C㎡";
    case InputSlot::OtherAmount:
        // The extra amount shows the total line built from result.
        return TotalLine(result, job);
    case InputSlot::None:
        break;
    }
    return {};
}

// Only a trailing blank or underscore is treated as the cursor. Confirmation texts end in other
// characters, so they stay unchanged and the caller gets false.
bool ToggleCursor(std::string& line) {
    if (line.empty())
        return false;
    char& last = line.back();
    if (last == ' ')
        last = '_';
    else if (last == '_')
        last = ' ';
    else
        return false;
    return true;
}

} // namespace varokin::calcui
