/*
 * Maps each SheetBox to the sheet field it edits and to its place on screen. PlaceBoxes turns
 * sheet coordinates into client rectangles at a scroll position. EditedValue and TypedTextOf
 * resolve a box to the double or string it edits. BoxText reads that field for display, and
 * ApplyBoxEdit writes an edit back and recomputes the totals. Post-press boxes have no fixed item:
 * the n-th item present in kPostPressOrder takes the n-th box, so the binding changes with the
 * sheet's post-press selection.
 */
#include "quote/ui/sheet_boxes.h"

#include "pricing/money.h"
#include "quote/history_file.h"
#include "quote/sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace varokin::quote {
namespace {

// Limits count code points, as cut by CutToCharacters. A limit of 0 (OtherDescription), or a box
// missing from the table such as any amount box, means the text is not cut.
struct TextBoxLimit {
    SheetBox box;
    int limit;
};

constexpr std::array<TextBoxLimit, 13> kTextLimits{{
    {SheetBox::BusinessName, 56},
    {SheetBox::Contact, 20},
    {SheetBox::ContactTel, 22},
    {SheetBox::Notes, 200},
    {SheetBox::Quoter, 8},
    {SheetBox::QuoterTel, 12},
    {SheetBox::Fax, 12},
    {SheetBox::Postcode, 5},
    {SheetBox::Date, 36},
    {SheetBox::Company, 36},
    {SheetBox::Address, 36},
    {SheetBox::Email, 32},
    {SheetBox::OtherDescription, 0},
}};

// This is the offset from PostPress1: PostPress3 gives 2. Any box outside the eight post-press
// boxes, such as Tax, gives -1.
int PostPressBoxIndex(SheetBox box) {
    const int i = static_cast<int>(box) - static_cast<int>(SheetBox::PostPress1);
    return i >= 0 && i < kPostPressBoxCount ? i : -1;
}

// The value an amount box edits (the cover value for a single sheet's work boxes).
double* EditedValue(QuoteSheetData& data, SheetBox box) {
    pricing::QuoteResult& v = data.values;
    switch (box) {
    case SheetBox::DesignCover:
        return &v.DesignCover;
    case SheetBox::DesignInner:
        return &v.DesignInner;
    case SheetBox::PlateCover:
        return &v.PlateCover;
    case SheetBox::PlateInner:
        return &v.PlateInner;
    case SheetBox::PrintCover:
        return &v.PrintCover;
    case SheetBox::PrintInner:
        return &v.PrintInner;
    case SheetBox::PlateCost:
        return &v.PlateCost;
    case SheetBox::CoverPaperCost:
        return &v.CoverPaperCost;
    case SheetBox::InnerPaperCost:
        return &v.InnerPaperCost;
    case SheetBox::OtherAmount:
        return &v.OtherAmount;
    case SheetBox::Tax:
        return &v.Tax;
    default:
        break;
    }
    // Post-press boxes fall through to here. A box beyond the present items gives null, and
    // ApplyBoxEdit then ignores its edit.
    if (const auto item = PostPressItemOfBox(data, box))
        return &PostPressCost(v, *item);
    return nullptr;
}

// The value a box shows.
double ShownValue(const QuoteSheetData& data, SheetBox box) {
    const pricing::QuoteResult& v = data.values;
    // A single sheet's design, plate and printing boxes show the totals. An edit still goes to the
    // cover value through EditedValue, and the totals are recomputed from it.
    if (data.IsSingleSheet()) {
        if (box == SheetBox::DesignCover)
            return v.DesignTotal;
        if (box == SheetBox::PlateCover)
            return v.PlateTotal;
        if (box == SheetBox::PrintCover)
            return v.PrintTotal;
    }
    // The const_cast only lets EditedValue be reused; the pointer it returns is only read here.
    auto& mutableData = const_cast<QuoteSheetData&>(data);
    const double* value = EditedValue(mutableData, box);
    return value ? *value : 0.0;
}

} // namespace

const std::array<SheetBox, kSheetBoxCount>& AllSheetBoxes() {
    // Built once on first call. It relies on the enumerators running 0 to kSheetBoxCount - 1
    // without gaps.
    static const auto boxes = [] {
        std::array<SheetBox, kSheetBoxCount> all{};
        for (int i = 0; i < kSheetBoxCount; ++i)
            all[static_cast<std::size_t>(i)] = static_cast<SheetBox>(i);
        return all;
    }();
    return boxes;
}

bool IsAmountBox(SheetBox box) {
    // This relies on enum order: every enumerator from DesignCover to Tax is an amount box.
    return box >= SheetBox::DesignCover;
}

int BoxLimit(SheetBox box) {
    for (const TextBoxLimit& row : kTextLimits)
        if (row.box == box)
            return row.limit;
    return 0;
}

bool IsMultiLine(SheetBox box) {
    return box == SheetBox::Notes;
}

bool BoxVisibleAt(int clientTop, int clientHeight) {
    // For example, with a client height of 700 a box is shown only while its top is above -20 and
    // below 630.
    return clientTop > kBoxTopMargin && clientTop < clientHeight - kBoxButtonStrip;
}

std::vector<BoxPlacement> PlaceBoxes(const QuoteSheetData& data, int scroll, int clientHeight) {
    std::vector<BoxPlacement> boxes;
    // y is a sheet coordinate and is shifted by the scroll. Hidden boxes are still listed, with
    // their full height. A shown box is cut to end at the button strip: a 157-high notes box at
    // top 600 in a 700-high client gets min(157, 700 - 50 - 600) = 50.
    auto place = [&](SheetBox box, int x, int y, int width, int height = kBoxHeight) {
        const int top = y - scroll;
        const bool visible = BoxVisibleAt(top, clientHeight);
        if (visible)
            height = std::min(height, clientHeight - kBoxStripHeight - top);
        boxes.push_back({box, x, top, width, height, visible});
    };
    place(SheetBox::BusinessName, 153, 83, 397);
    place(SheetBox::Contact, 153, 103, 147);
    place(SheetBox::ContactTel, 383, 103, 167);
    const bool single = data.IsSingleSheet();
    const int F = FooterBase(data.layout, single);
    // A negative footer base stops here, so only the three header boxes are placed.
    if (F < 0)
        return boxes;
    // Indexed by layout - 1, so the layout must be 1 to 3 from here on.
    static constexpr std::array<int, 3> kNotesHeight{57, 137, 157};
    place(SheetBox::Notes, static_cast<int>(kNotesLeft), NotesTop(data.layout, single),
          static_cast<int>(kNotesWidth), kNotesHeight[static_cast<std::size_t>(data.layout - 1)]);
    place(SheetBox::Quoter, 108, F, 67);
    place(SheetBox::QuoterTel, 213, F, 92);
    place(SheetBox::Fax, 343, F, 92);
    place(SheetBox::Postcode, 473, F, 52);
    place(SheetBox::Date, 93, F + 20, 257);
    place(SheetBox::Company, 93, F + 40, 257);
    place(SheetBox::Address, 93, F + 60, 257);
    place(SheetBox::Email, 123, F + 80, 227);
    // Amount boxes and the other-description box exist only on the first layout.
    if (data.layout != kFirstLayout)
        return boxes;

    // Amount rows are 20 units apart, starting one row below the cost texts' base.
    const int T = CostTextBase(data);
    const int R = T + 20;
    place(SheetBox::OtherDescription, 174, T + 380, 110);
    constexpr int kAmountX = 254, kAmountWidth = 110;
    const SheetContent& work = data.content;
    if (work.design) {
        place(SheetBox::DesignCover, kAmountX, R, kAmountWidth);
        if (!single)
            place(SheetBox::DesignInner, kAmountX, R + 20, kAmountWidth);
    }
    if (work.plates) {
        place(SheetBox::PlateCover, kAmountX, R + 40, kAmountWidth);
        if (!single)
            place(SheetBox::PlateInner, kAmountX, R + 60, kAmountWidth);
    }
    if (work.printing) {
        place(SheetBox::PrintCover, kAmountX, R + 80, kAmountWidth);
        if (!single)
            place(SheetBox::PrintInner, kAmountX, R + 100, kAmountWidth);
        // At most eight post-press boxes are placed, at R+120, R+140 and so on. Three present
        // items take PostPress1 to PostPress3.
        const int items = std::min(data.postPress.Count(), kPostPressBoxCount);
        for (int n = 0; n < items; ++n)
            place(static_cast<SheetBox>(static_cast<int>(SheetBox::PostPress1) + n), kAmountX,
                  R + 120 + 20 * n, kAmountWidth);
        place(SheetBox::PlateCost, 284, R + 300, 80);
        place(SheetBox::CoverPaperCost, 284, R + 320, 80);
        if (!single)
            place(SheetBox::InnerPaperCost, 284, R + 340, 80);
    }
    place(SheetBox::OtherAmount, 304, R + 360, 60);
    place(SheetBox::Tax, kAmountX, R + 380, kAmountWidth);
    return boxes;
}

std::optional<PostPressItem> PostPressItemOfBox(const QuoteSheetData& data, SheetBox box) {
    const int index = PostPressBoxIndex(box);
    if (index < 0)
        return std::nullopt;
    int n = 0;
    // Only present items are counted. If the first item in the order is absent and the next two
    // are present, PostPress1 takes the second item, PostPress2 the third, and PostPress3 gets
    // nullopt.
    for (PostPressItem item : kPostPressOrder) {
        if (!data.postPress.Has(item))
            continue;
        if (n++ == index)
            return item;
    }
    return std::nullopt;
}

std::string BoxText(const QuoteSheetData& data, SheetBox box) {
    if (IsAmountBox(box))
        return pricing::FormatAmount(ShownValue(data, box));
    auto& typed = const_cast<SheetTypedTexts&>(data.typed);
    const std::string* text = TypedTextOf(typed, box);
    return text ? *text : std::string();
}

double AmountOfBoxText(std::string_view text) {
    // A non-finite value or one beyond 1e15 in size counts as 0, so no total on the sheet becomes
    // inf or nan.
    const double value = HistoryNumber(text);
    if (!std::isfinite(value) || std::fabs(value) > kLargestBoxAmount)
        return 0.0;
    return value;
}

std::string* TypedTextOf(SheetTypedTexts& t, SheetBox box) {
    switch (box) {
    case SheetBox::BusinessName:
        return &t.businessName;
    case SheetBox::Contact:
        return &t.contact;
    case SheetBox::ContactTel:
        return &t.contactTel;
    case SheetBox::Notes:
        return &t.notes;
    case SheetBox::Quoter:
        return &t.quoter;
    case SheetBox::QuoterTel:
        return &t.quoterTel;
    case SheetBox::Fax:
        return &t.fax;
    case SheetBox::Postcode:
        return &t.postcode;
    case SheetBox::Date:
        return &t.date;
    case SheetBox::Company:
        return &t.company;
    case SheetBox::Address:
        return &t.address;
    case SheetBox::Email:
        return &t.email;
    case SheetBox::OtherDescription:
        return &t.otherDescription;
    default:
        return nullptr;
    }
}

std::string CutToCharacters(std::string_view utf8, std::size_t characters) {
    std::size_t count = 0;
    // Continuation bytes (10xxxxxx) are skipped, so the count advances only at lead bytes and the
    // cut falls just before the (characters + 1)-th code point. "报价单" cut to 2 ends at byte 6,
    // giving "报价". A shorter text is returned whole.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
            continue;
        if (count++ == characters)
            return std::string(utf8.substr(0, i));
    }
    return std::string(utf8);
}

void ApplyBoxEdit(QuoteSheetData& data, SheetBox box, std::string_view text) {
    // Typed boxes are handled first; any other box is an amount box, or none.
    if (std::string* typed = TypedTextOf(data.typed, box)) {
        const int limit = BoxLimit(box);
        *typed =
            limit > 0 ? CutToCharacters(text, static_cast<std::size_t>(limit)) : std::string(text);
        return;
    }
    double* value = EditedValue(data, box);
    if (!value)
        return;
    *value = AmountOfBoxText(text);
    RecomputeSheetTotals(data);
}

} // namespace varokin::quote
