#include "quote/sheet_record.h"

#include "platform/numbers.h"
#include "quote/sheet_format.h"

namespace varokin::quote {
namespace {

using S = HistorySlot;

const std::string& Pick(const std::string& stored, std::string& fresh,
                        const std::string& formatted) {
    fresh = stored.empty() ? formatted : stored;
    return fresh;
}

} // namespace

QuoteRecord QuoteRecordOf(const QuoteSheetData& data) {
    QuoteRecord r;
    const SheetTypedTexts& t = data.typed;
    r.SetText(S::OperationName, t.businessName);
    r.SetText(S::LinkMan, t.contact);
    r.SetText(S::LinkTel, t.contactTel);
    r.SetText(S::Explain, t.notes);
    r.SetText(S::QuoteMan, t.quoter);
    r.SetText(S::QuoteTel, t.quoterTel);
    r.SetText(S::Fax, t.fax);
    r.SetText(S::Post, t.postcode);
    r.SetText(S::Time, t.date);
    r.SetText(S::Company, t.company);
    r.SetText(S::Adress, t.address);
    r.SetText(S::Email, t.email);
    r.SetText(S::Other, t.otherDescription);

    r.SetText(S::ProductForm, data.header.productForm);
    r.SetText(S::KaiDu, data.header.size);
    r.SetText(S::PrintNum, data.header.printRun);
    r.SetText(S::DoContent, data.header.content);

    const SheetJobTexts& j = data.job;
    r.SetText(S::CoverColor, j.coverColor);
    r.SetText(S::CoverPaper, j.coverPaper);
    r.SetText(S::CoverArts, j.coverProcess);
    r.SetText(S::Inside4Color, j.multiLabel);
    r.SetText(S::Inside1Color, j.monoLabel);
    r.SetText(S::Inside4Add4, j.multiPages);
    r.SetText(S::Inside1Add1, j.monoPages);
    r.SetText(S::InsidePaper, j.innerPaper);
    r.SetText(S::InsideArts, j.innerProcess);

    const pricing::QuoteResult& v = data.values;
    const WholeYuan& w = data.whole;
    const bool single = data.IsSingleSheet();
    // A single sheet keeps its whole amount in the cover key.
    r.SetText(S::DesignCover, AmountText(single ? v.DesignTotal : v.DesignCover));
    r.SetText(S::DesignInsider, AmountText(v.DesignInner));
    r.SetText(S::DesignSubTotal, WholeAmountText(w.design));
    r.SetText(S::PlateCover, AmountText(single ? v.PlateTotal : v.PlateCover));
    r.SetText(S::PlateInsider, AmountText(v.PlateInner));
    r.SetText(S::PlateSubTotal, WholeAmountText(w.plate));
    r.SetText(S::PrintCover, AmountText(single ? v.PrintTotal : v.PrintCover));
    r.SetText(S::PrintInsider, AmountText(v.PrintInner));
    r.SetText(S::PrintSubTotal, WholeAmountText(w.print));

    for (PostPressItem item : kPostPressOrder)
        r.SetText(PostPressSlot(item, data.postPress.goldFoil), AmountText(PostPressCost(v, item)));
    r.SetText(S::PostSubTotal, WholeAmountText(w.postPress));

    r.SetText(data.plateType == PlateType::PS ? S::PSPlate : S::CTPPlate, AmountText(v.PlateCost));
    std::string fresh;
    r.SetText(S::PlateNum, Pick(data.storedQuantities.plates, fresh,
                                PlateCountText(v.CoverPlateCount + v.InnerPlateCount)));
    r.SetText(S::MaterialCoverPaper, AmountText(v.CoverPaperCost));
    r.SetText(S::CoverLin, Pick(data.storedQuantities.coverReams, fresh, ReamsText(v.CoverReams)));
    r.SetText(S::InsiderPaper, AmountText(v.InnerPaperCost));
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
    if (data.productForm != kNoProductForm) {
        data.header = {text(S::ProductForm), text(S::KaiDu), text(S::PrintNum), text(S::DoContent),
                       true};
        SheetJobTexts& j = data.job;
        j.coverColor = text(S::CoverColor);
        j.coverPaper = text(S::CoverPaper);
        j.coverProcess = text(S::CoverArts);
        j.multiLabel = text(S::Inside4Color);
        j.multiPages = text(S::Inside4Add4);
        j.monoLabel = text(S::Inside1Color);
        j.monoPages = text(S::Inside1Add1);
        j.innerPaper = text(S::InsidePaper);
        j.innerProcess = text(S::InsideArts);
        j.complete = true;
    }

    pricing::QuoteResult& v = data.values;
    v.DesignCover = number(S::DesignCover);
    v.DesignInner = number(S::DesignInsider);
    v.DesignTotal = number(S::DesignSubTotal);
    v.PlateCover = number(S::PlateCover);
    v.PlateInner = number(S::PlateInsider);
    v.PlateTotal = number(S::PlateSubTotal);
    v.PrintCover = number(S::PrintCover);
    v.PrintInner = number(S::PrintInsider);
    v.PrintTotal = number(S::PrintSubTotal);

    PostPressPresence& p = data.postPress;
    p.goldFoil = !text(S::Gol).empty();
    for (PostPressItem item : kPostPressOrder) {
        const HistorySlot slot = PostPressSlot(item, p.goldFoil);
        p.Set(item, !text(slot).empty());
        PostPressCost(v, item) = number(slot);
    }
    v.PostPressTotal = number(S::PostSubTotal);

    v.PlateCost = text(S::PSPlate).empty() ? number(S::CTPPlate) : number(S::PSPlate);
    v.CoverPaperCost = number(S::MaterialCoverPaper);
    v.InnerPaperCost = number(S::InsiderPaper);
    v.MaterialTotal = number(S::MaterialSubTotal);
    // PlateNum counts every plate; the sheet shows cover plus inner plates of a book and the
    // cover plates of a sheet, so all of them go to the cover count.
    v.CoverPlateCount = number(S::PlateNum);
    v.CoverReams = number(S::CoverLin);
    v.InnerReams = number(S::InsiderLin);
    v.Tax = number(S::Tax);
    v.OtherAmount = number(S::OtherPrice);
    v.GrandTotal = number(S::PriceTotal);
    data.whole = WholeYuanOf(v);

    data.printRun = ParseInt(text(S::PrintNum));
    data.storedQuantities = {text(S::PlateNum), text(S::CoverLin), text(S::InsiderLin)};

    SheetTypedTexts& t = data.typed;
    t.businessName = text(S::OperationName);
    t.contact = text(S::LinkMan);
    t.contactTel = text(S::LinkTel);
    t.notes = text(S::Explain);
    t.quoter = text(S::QuoteMan);
    t.quoterTel = text(S::QuoteTel);
    t.fax = text(S::Fax);
    t.postcode = text(S::Post);
    t.date = text(S::Time);
    t.company = text(S::Company);
    t.address = text(S::Adress);
    t.email = text(S::Email);
    t.otherDescription = text(S::Other);
    data.layout = layout;
    return data;
}

} // namespace varokin::quote
