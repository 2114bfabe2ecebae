// The worked jobs that the tests price: the paperback and the single sheet of the shop's
// reference quotes.
#pragma once

#include "pricing/jobspec.h"

namespace varokin::pricing::testjobs {

// 平装本, 大度 16开, design + plates + printing, cover 4+0 光胶, 有线胶装, inner 4+4 × 64 pages,
// imported 157 g 铜版 cover, domestic 90 g 胶版 inner, PS plates.
inline JobSpec Paperback(int run = 3000) {
    JobSpec job;
    job.form = ProductForm::Paperback;
    job.sizeStandard = SizeStandard::Big;
    job.folio = Folio::K16;
    job.doDesign = job.doPlates = job.doPrinting = true;
    job.coverColors = ColorScheme::C4_0;
    job.lamination = Lamination::Gloss;
    job.binding = Binding::SewnGlued;
    job.innerMulti = InnerMultiColors::C4_4;
    job.pagesMulti = 64;
    job.coverPaper = {0, 7, 0}; // 进口 157 铜版
    job.innerPaper = {1, 3, 2}; // 国产 90 胶版
    job.plateKind = PlateKind::PS;
    job.run = run;
    return job;
}

// 单张, 正度 12开, all three services, 5+4, CTP, 光胶 on both sides, gold 300 cm², 折页,
// domestic 250 g 哑粉, run 20000.
inline JobSpec SingleSheet(int run = 20000) {
    JobSpec job;
    job.form = ProductForm::SingleSheet;
    job.sizeStandard = SizeStandard::Just;
    job.folio = Folio::K12;
    job.doDesign = job.doPlates = job.doPrinting = true;
    job.coverColors = ColorScheme::C5_4;
    job.lamination = Lamination::Gloss;
    job.goldStamping = true;
    job.goldArea = 300;
    job.sheetFolding = true;
    job.coverPaper = {1, 10, 1}; // 国产 250 哑粉
    job.plateKind = PlateKind::CTP;
    job.run = run;
    return job;
}

} // namespace varokin::pricing::testjobs
