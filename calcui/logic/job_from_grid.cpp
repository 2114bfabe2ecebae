/*
 * Turns the pressed grid buttons plus the typed numbers into one pricing JobSpec. Choice finds the
 * pressed button of a range as an offset from that range's first button, and ChoiceAs casts the
 * offset to an enum. The product form is read first because IsSingleSheet decides whether the
 * cover or the sheet buttons fill the shared colour, lamination and stamping fields. The numbers
 * are copied last, and some of them only while their owning choice is pressed.
 */
#include "calcui/logic/job_from_grid.h"

#include <optional>

namespace varokin::calcui {
namespace {

using namespace varokin::pricing;

// Index of the pressed button of the range relative to its first, if any.
std::optional<int> Choice(const GridState& grid, ButtonRange buttons) {
    // A negative result from FindSelected means no button of the range is pressed, and that
    // becomes nullopt.
    const int pressed = grid.FindSelected(buttons.first, buttons.last);
    if (pressed < 0)
        return std::nullopt;
    return pressed - buttons.first;
}

template <typename Enum> std::optional<Enum> ChoiceAs(const GridState& grid, ButtonRange buttons) {
    if (const auto index = Choice(grid, buttons))
        return static_cast<Enum>(*index);
    return std::nullopt;
}

} // namespace

JobSpec JobFromGrid(const GridState& grid, const JobNumbers& numbers) {
    JobSpec job;
    job.form = ChoiceAs<ProductForm>(grid, kForms);
    job.sizeStandard = ChoiceAs<SizeStandard>(grid, kSizeStandards);
    // The folio is mapped through kGridFolioOrder because the grid position is not the enum order.
    if (const auto position = Choice(grid, kFolios))
        job.folio = kGridFolioOrder[*position];
    job.doDesign = grid.IsSelected(kDesign);
    job.doPlates = grid.IsSelected(kPlates);
    job.doPrinting = grid.IsSelected(kPrinting);

    // IsSingleSheet reads job.form, so it must come after the form is set.
    const bool single = IsSingleSheet(job);
    if (single) {
        job.coverColors = ChoiceAs<ColorScheme>(grid, kSheetColours);
        // The +1 shifts past the enum's first value: the first lamination button becomes value 1,
        // and no pressed button leaves the default.
        if (const auto lamination = Choice(grid, kSheetLamination))
            job.lamination = static_cast<Lamination>(*lamination + 1);
        job.goldStamping = grid.IsSelected(kSheetGold);
        job.silverStamping = grid.IsSelected(kSheetSilver);
        job.singleSided = grid.IsSelected(kSingleSided);
        job.sheetFolding = grid.IsSelected(kSheetFolding);
    } else {
        job.coverColors = ChoiceAs<ColorScheme>(grid, kCoverColours);
        if (const auto lamination = Choice(grid, kCoverLamination))
            job.lamination = static_cast<Lamination>(*lamination + 1);
        job.goldStamping = grid.IsSelected(kCoverGold);
        job.silverStamping = grid.IsSelected(kCoverSilver);
        job.embossing = grid.IsSelected(kCoverEmboss);
        // Partial UV is checked before full UV, so if both were pressed, partial wins.
        if (grid.IsSelected(kCoverPartialUv))
            job.uv = UvKind::Partial;
        else if (grid.IsSelected(kCoverFullUv))
            job.uv = UvKind::Full;
        if (const auto multi = Choice(grid, kInnerMultiColours))
            job.innerMulti = static_cast<InnerMultiColors>(*multi + 1);
        if (const auto mono = Choice(grid, kInnerMonoColours))
            job.innerMono = static_cast<InnerMonoColors>(*mono + 1);
        job.monoPlateKind = ChoiceAs<MonoPlateKind>(grid, kPlateMakings);
        if (const auto binding = Choice(grid, kBindings))
            job.binding = static_cast<Binding>(*binding + 1);
    }
    job.plateKind = ChoiceAs<PlateKind>(grid, kPlateKinds);

    // A page count is dropped to 0 when its colour group has no choice, so a stale count from an
    // earlier choice is not priced.
    job.pagesMulti = job.innerMulti != InnerMultiColors::None ? numbers.pagesMulti : 0;
    job.pagesMono = job.innerMono != InnerMonoColors::None ? numbers.pagesMono : 0;
    job.run = numbers.run;
    job.goldArea = numbers.goldArea;
    job.silverArea = numbers.silverArea;
    job.uvArea = numbers.uvArea;
    job.otherAmount = numbers.otherAmount;
    // For a single sheet the sheet paper key gates the same coverPaper field that the cover key
    // gates for a book.
    if (grid.IsSelected(single ? kSheetPaperKey : kCoverPaperKey))
        job.coverPaper = numbers.coverPaper;
    if (!single && grid.IsSelected(kInnerPaperKey))
        job.innerPaper = numbers.innerPaper;
    job.withTax = grid.IsSelected(kTax);
    return job;
}

} // namespace varokin::calcui
