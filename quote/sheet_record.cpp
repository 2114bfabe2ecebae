/*
 * Converts quote sheet data to a history record and back. QuoteRecordOf fills every slot with a
 * typed, header or job text or a formatted amount, and HistoryPresenceOf copies the flags the
 * writer uses to decide which slots to write. QuoteSheetOf reverses this: it reads the texts,
 * parses numbers from them with HistoryNumber and rebuilds presence from which texts are empty.
 * The slot-to-member tables below are shared by both directions, so a field added to a table is
 * both saved and loaded.
 */
#include "quote/sheet_record.h"

#include "platform/numbers.h"
#include "quote/sheet_format.h"

namespace varokin::quote {
namespace {

using S = HistorySlot;

// One text of the sheet and the history key that stores it; both directions read these rows,
// so a field can never be saved under one key and read back from another.
template <class Texts> struct TextField {
    HistorySlot slot;
    // A pointer to a string member; texts.*member picks that string in a given Texts object.
    std::string Texts::*member;
};

constexpr TextField<SheetTypedTexts> kTypedFields[] = {
    {S::OperationName, &SheetTypedTexts::businessName},
    {S::LinkMan, &SheetTypedTexts::contact},
    {S::LinkTel, &SheetTypedTexts::contactTel},
    {S::Explain, &SheetTypedTexts::notes},
    {S::QuoteMan, &SheetTypedTexts::quoter},
    {S::QuoteTel, &SheetTypedTexts::quoterTel},
    {S::Fax, &SheetTypedTexts::fax},
    {S::Post, &SheetTypedTexts::postcode},
    {S::Time, &SheetTypedTexts::date},
    {S::Company, &SheetTypedTexts::company},
    {S::Adress, &SheetTypedTexts::address},
    {S::Email, &SheetTypedTexts::email},
    {S::Other, &SheetTypedTexts::otherDescription},
};

constexpr TextField<SheetHeaderTexts> kHeaderFields[] = {
    {S::ProductForm, &SheetHeaderTexts::productForm},
    {S::KaiDu, &SheetHeaderTexts::size},
    {S::PrintNum, &SheetHeaderTexts::printRun},
    {S::DoContent, &SheetHeaderTexts::content},
};

constexpr TextField<SheetJobTexts> kJobFields[] = {
    {S::CoverColor, &SheetJobTexts::coverColor},   {S::CoverPaper, &SheetJobTexts::coverPaper},
    {S::CoverArts, &SheetJobTexts::coverProcess},  {S::Inside4Color, &SheetJobTexts::multiLabel},
    {S::Inside1Color, &SheetJobTexts::monoLabel},  {S::Inside4Add4, &SheetJobTexts::multiPages},
    {S::Inside1Add1, &SheetJobTexts::monoPages},   {S::InsidePaper, &SheetJobTexts::innerPaper},
    {S::InsideArts, &SheetJobTexts::innerProcess},
};

// Amounts stored as they are on both sides (the cover amounts and subtotals follow own rules).
struct AmountField {
    HistorySlot slot;
    // A pointer to a double member of QuoteResult, read or written the same way.
    double pricing::QuoteResult::*member;
};

// The cover and subtotal amounts are left out: for a single sheet the cover keys hold the totals,
// so they are handled one by one below.
constexpr AmountField kAmountFields[] = {
    {S::DesignInsider, &pricing::QuoteResult::DesignInner},
    {S::PlateInsider, &pricing::QuoteResult::PlateInner},
    {S::PrintInsider, &pricing::QuoteResult::PrintInner},
    {S::MaterialCoverPaper, &pricing::QuoteResult::CoverPaperCost},
    {S::InsiderPaper, &pricing::QuoteResult::InnerPaperCost},
};

template <class Texts, std::size_t N>
void PutTexts(QuoteRecord& record, const Texts& texts, const TextField<Texts> (&fields)[N]) {
    for (const auto& field : fields)
        record.SetText(field.slot, texts.*field.member);
}

template <class Texts, std::size_t N>
void GetTexts(const QuoteRecord& record, Texts& texts, const TextField<Texts> (&fields)[N]) {
    for (const auto& field : fields)
        texts.*field.member = record.Text(field.slot);
}

// Gives the stored text when it is non-empty, else the formatted one. The result is a reference
// into fresh, so the caller must use it before the next Pick overwrites fresh.
const std::string& Pick(const std::string& stored, std::string& fresh,
                        const std::string& formatted) {
    fresh = stored.empty() ? formatted : stored;
    return fresh;
}

} // namespace

QuoteRecord QuoteRecordOf(const QuoteSheetData& data) {
    QuoteRecord r;
    PutTexts(r, data.typed, kTypedFields);
    PutTexts(r, data.header, kHeaderFields);
    PutTexts(r, data.job, kJobFields);

    const pricing::QuoteResult& v = data.values;
    for (const AmountField& field : kAmountFields)
        r.SetText(field.slot, AmountText(v.*field.member));
    const WholeYuan& w = data.whole;
    const bool single = data.IsSingleSheet();
    // A single sheet keeps its whole amount in the cover key.
    r.SetText(S::DesignCover, AmountText(single ? v.DesignTotal : v.DesignCover));
    r.SetText(S::DesignSubTotal, WholeAmountText(w.design));
    r.SetText(S::PlateCover, AmountText(single ? v.PlateTotal : v.PlateCover));
    r.SetText(S::PlateSubTotal, WholeAmountText(w.plate));
    r.SetText(S::PrintCover, AmountText(single ? v.PrintTotal : v.PrintCover));
    r.SetText(S::PrintSubTotal, WholeAmountText(w.print));

    // Each item's slot depends on the gold-foil flag. QuoteSheetOf reads that flag from Gol first,
    // so both sides pick the same slot.
    for (PostPressItem item : kPostPressOrder)
        r.SetText(PostPressSlot(item, data.postPress.goldFoil), AmountText(PostPressCost(v, item)));
    r.SetText(S::PostSubTotal, WholeAmountText(w.postPress));

    // Only one of the two plate keys is written. The reader takes PS as the plate type when
    // PSPlate is non-empty.
    r.SetText(data.plateType == PlateType::PS ? S::PSPlate : S::CTPPlate, AmountText(v.PlateCost));
    // One buffer shared by the three Pick calls; each result is copied by SetText before the next
    // call.
    std::string fresh;
    r.SetText(S::PlateNum, Pick(data.storedQuantities.plates, fresh,
                                PlateCountText(v.CoverPlateCount + v.InnerPlateCount)));
    r.SetText(S::CoverLin, Pick(data.storedQuantities.coverReams, fresh, ReamsText(v.CoverReams)));
    r.SetText(S::InsiderLin,
              Pick(data.storedQuantities.innerReams, fresh, ReamsText(v.InnerReams)));
    r.SetText(S::MaterialSubTotal, WholeAmountText(w.material));

    r.SetText(S::Tax, WholeAmountText(w.tax));
    r.SetText(S::OtherPrice, OtherAmountText(w.other));
    r.SetText(S::PriceTotal, WholeAmountText(w.total));
    r.SetText(S::SinglePirce, UnitPriceText(data));

    r.productFormIndex = data.productForm;
    r.designPresent = data.content.design;
    r.platesPresent = data.content.plates;
    r.printingPresent = data.content.printing;
    return r;
}

HistoryPresence HistoryPresenceOf(const QuoteSheetData& data) {
    HistoryPresence p;
    p.productFormIndex = data.productForm;
    p.design = data.content.design;
    p.plates = data.content.plates;
    p.printing = data.content.printing;
    p.psPlates = data.plateType == PlateType::PS;
    p.postPress = data.postPress;
    return p;
}

QuoteSheetData QuoteSheetOf(const QuoteRecord& r, int layout) {
    QuoteSheetData data;
    const auto text = [&](HistorySlot slot) -> const std::string& { return r.Text(slot); };
    const auto number = [&](HistorySlot slot) { return HistoryNumber(r.Text(slot)); };

    data.productForm = r.productFormIndex;
    data.content = {r.designPresent, r.platesPresent, r.printingPresent};
    data.plateType = text(S::PSPlate).empty() ? PlateType::CTP : PlateType::PS;
    // A record with no product form leaves the header and job texts empty and their complete flags
    // unset.
    if (data.productForm != kNoProductForm) {
        GetTexts(r, data.header, kHeaderFields);
        data.header.complete = true;
        GetTexts(r, data.job, kJobFields);
        data.job.complete = true;
    }

    pricing::QuoteResult& v = data.values;
    for (const AmountField& field : kAmountFields)
        v.*field.member = number(field.slot);
    // The subtotal keys hold whole-yuan texts, and they become the totals for both books and
    // single sheets.
    v.DesignCover = number(S::DesignCover);
    v.DesignTotal = number(S::DesignSubTotal);
    v.PlateCover = number(S::PlateCover);
    v.PlateTotal = number(S::PlateSubTotal);
    v.PrintCover = number(S::PrintCover);
    v.PrintTotal = number(S::PrintSubTotal);

    PostPressPresence& p = data.postPress;
    p.goldFoil = !text(S::Gol).empty();
    for (PostPressItem item : kPostPressOrder) {
        const HistorySlot slot = PostPressSlot(item, p.goldFoil);
        p.Set(item, !text(slot).empty());
        PostPressCost(v, item) = number(slot);
    }
    v.PostPressTotal = number(S::PostSubTotal);

    // Same choice as the plate type above: PSPlate when it has text, else CTPPlate.
    v.PlateCost = text(S::PSPlate).empty() ? number(S::CTPPlate) : number(S::PSPlate);
    v.MaterialTotal = number(S::MaterialSubTotal);
    // PlateNum counts every plate; the sheet shows cover plus inner plates of a book and the
    // cover plates of a sheet, so all of them go to the cover count.
    v.CoverPlateCount = number(S::PlateNum);
    v.CoverReams = number(S::CoverLin);
    v.InnerReams = number(S::InsiderLin);
    v.Tax = number(S::Tax);
    v.OtherAmount = number(S::OtherPrice);
    v.GrandTotal = number(S::PriceTotal);
    // The whole-yuan amounts are worked out again from the parsed values rather than read from the
    // subtotal texts.
    data.whole = WholeYuanOf(v);

    data.printRun = ParseInt(text(S::PrintNum));
    // Keeping the stored quantity texts lets a sheet saved again write them unchanged through Pick
    // instead of reformatting them from the counts.
    data.storedQuantities = {text(S::PlateNum), text(S::CoverLin), text(S::InsiderLin)};

    GetTexts(r, data.typed, kTypedFields);
    // The record does not hold the layout; the caller chooses it.
    data.layout = layout;
    return data;
}

} // namespace varokin::quote
