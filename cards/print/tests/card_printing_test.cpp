/*
 * Checks card printing from the generated cards to the printed output. Jobs are written to PDF and
 * read back as text with poppler's pdftotext and pdfinfo. CardPrinting is driven through its
 * hooks: the print-dialog callback sends output to a PDF file, and the dialog observer presses
 * buttons. Those presses are posted with zero-delay timers, so they run in the event loop that is
 * active while the confirmation dialog is up, after ListPrint or CardPrint has shown it. After
 * each run, pending deferred deletions are flushed before CPrintFrame::LiveFrames is expected to
 * be 0. The last test paints page 1 of each layout into images.
 */
#include "cards/print/card_print_job.h"
#include "cards/print/card_printing.h"
#include "cards/print/tests/card_pointers.h"
#include "quote/print/pdf_export.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

using varokin::cards::testing::Pointers;

// Each name takes its surname from i % 5 and its given name from i % 6, then appends i + 1. Card
// 33 gives 33 % 5 = 3 and 33 % 6 = 3, so 赵敏34. Card 50 gives 张娜51 and card 52 gives 李静53. Tel is
// 010-6588 followed by 1000 + i, so card 52 has 010-65881052. Address numbers run from 1, so the
// last of 53 cards is at 建国路53号.
std::vector<CardRecord> MakeCards(int count) {
    const char* surnames[] = {"张", "王", "李", "赵", "刘"};
    const char* given[] = {"伟", "芳", "娜", "敏", "静", "强"};
    std::vector<CardRecord> cards(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CardRecord& c = cards[static_cast<std::size_t>(i)];
        c.Name = std::string(surnames[i % 5]) + given[i % 6] + std::to_string(i + 1);
        c.Company = "华彩印刷有限公司";
        c.Dept = "销售部";
        c.Job = "经理";
        c.Adress = "北京市朝阳区建国路" + std::to_string(i + 1) + "号";
        c.Tel = "010-6588" + std::to_string(1000 + i);
        c.Mobile = "139" + std::to_string(10000000 + i);
        c.Email = "user" + std::to_string(i) + "@huacai.cn";
    }
    return cards;
}

// The PDF's text and page count, by poppler's tools.
struct PdfText {
    QString text;
    int pages = 0;
};
// Both tools are run and waited for one after the other. Pages stays 0 if pdfinfo prints no
// "Pages:" line. That prefix is six characters long, so mid(6) keeps only the number.
PdfText ReadPdf(const QString& path) {
    PdfText result;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    text.waitForFinished();
    result.text = QString::fromUtf8(text.readAllStandardOutput());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished();
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            result.pages = line.mid(6).trimmed().toInt();
    return result;
}

// Both tools must be on the PATH, since ReadPdf needs both; otherwise the PDF test is skipped
// rather than failed.
bool HavePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

TEST(CardPrinting, ListAndCardPrintToPdf) {
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const auto cards = MakeCards(53);
    struct Case {
        const char* label;
        CardPrintJob job;
        int pages;
    };
    const Case cases[] = {
        {"list", MakeListPrintJob(Pointers(cards), UiScript::Simplified), 2},
        {"cards", MakeCardPrintJob(Pointers(cards), UiScript::Simplified), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The owner wraps the job so that WritePdf can lay out and draw its pages.
        CardPrintOwner owner(c.job);
        // Kept beside the screenshots: what the printer gets.
        QDir().mkpath(VAROKIN_SCREENSHOT_DIR);
        const QString path =
            QString(VAROKIN_SCREENSHOT_DIR) + "/card_print_" + QString::fromUtf8(c.label) + ".pdf";
        const auto written = print::WritePdf(owner, path.toStdString(), QStringLiteral("cards"));
        ASSERT_EQ(written.status, print::PdfStatus::Ok);
        const PdfText pdf = ReadPdf(path);
        EXPECT_EQ(pdf.pages, c.pages);
        // The header text is expected once per page, so its count must equal the page count.
        EXPECT_EQ(pdf.text.count(QString::fromUtf8("Varokin名片管理软件")), c.pages);
        // These names are the first, second, 34th, 51st and last cards from MakeCards, so the
        // check covers both ends and the middle of the run.
        for (const char* name : {"张伟1", "王芳2", "赵敏34", "张娜51", "李静53"})
            EXPECT_TRUE(pdf.text.contains(QString::fromUtf8(name))) << name;
        if (c.job.mode == PrintMode::List) {
            EXPECT_TRUE(pdf.text.contains(QString::fromUtf8("姓名")));
            EXPECT_TRUE(pdf.text.contains(QString::fromUtf8("北京市朝阳区建国路53号")));
        } else {
            // The card layout labels the phone number, and this one belongs to card 52.
            EXPECT_TRUE(pdf.text.contains(QString::fromUtf8("电话:010-65881052")));
        }
    }
}

// Answers the print dialog with "print to this PDF file".
void PrintToPdf(CardPrinting& printing, const QString& file) {
    // The callback stands in for the system print dialog. Returning true accepts the printer
    // exactly as the callback has set it up.
    printing.SetPrintDialog([file](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
}

// Presses a button of the confirmation dialog once it is shown.
void Later(std::function<void()> action) {
    // A zero-delay timer does not run the action now. It runs at the next pass of whatever event
    // loop is active, which here is the loop of the dialog being shown.
    QTimer::singleShot(0, qApp, std::move(action));
}

// The preview button returns while the preview is still open, so OpenPreview is non-null right
// after the click. Closing the preview hands control back to the dialog, which must still be
// visible. The print click is then posted in turn, and it ends ListPrint with two pages written to
// the temporary PDF.
TEST(CardPrinting, ListPrintDialogPreviewThenPrint) {
    const auto cards = MakeCards(53);
    QWidget window;
    window.resize(748, 535);
    CardPrinting printing(&window);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    PrintToPdf(printing, pdf);
    bool previewSeen = false;
    bool dialogOpenDuringPreview = false;
    printing.SetDialogObserver([&](CardPrintDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("列表打印"));
        EXPECT_EQ(dialog.SummaryLabel()->text(),
                  QString::fromUtf8("有 53 张名片等待打印，共 2 页"));
        EXPECT_EQ(dialog.StockBox(), nullptr);
        QDir().mkpath(VAROKIN_SCREENSHOT_DIR);
        Later([&] {
            dialog.grab().save(QString(VAROKIN_SCREENSHOT_DIR) + "/card_list_print_dialog.png");
            dialog.PreviewButton()->click();
            // The preview is open over the dialog, which stays.
            previewSeen = printing.OpenPreview() != nullptr;
            dialogOpenDuringPreview = dialog.isVisible();
            if (printing.OpenPreview()) {
                EXPECT_EQ(printing.OpenPreview()->windowTitle(),
                          QStringLiteral("Curve Print Preview"));
                printing.OpenPreview()->resize(1000, 760);
                QApplication::processEvents();
                printing.OpenPreview()->grab().save(QString(VAROKIN_SCREENSHOT_DIR) +
                                                    "/card_list_preview.png");
                printing.OpenPreview()->close();
            }
            // Print is pressed on a later turn of the loop, after the preview's close has been
            // handled.
            Later([&] { dialog.PrintButton()->click(); });
        });
    });
    printing.ListPrint(Pointers(cards));
    EXPECT_TRUE(previewSeen);
    EXPECT_TRUE(dialogOpenDuringPreview);
    EXPECT_EQ(printing.Job().mode, PrintMode::List);
    EXPECT_EQ(printing.LastPrint().status, print::JobStatus::Printed);
    EXPECT_EQ(printing.LastPrint().pagesPrinted, 2);
    EXPECT_TRUE(QFile::exists(pdf));
    // Frames go away through deferred deletion, so these events must be flushed before the live
    // count can reach 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(print::CPrintFrame::LiveFrames(), 0);
}

TEST(CardPrinting, CancelLeavesNothingBehind) {
    const auto cards = MakeCards(3);
    QWidget window;
    CardPrinting printing(&window);
    // 取消 in the card print dialog: no print, no frame.
    printing.SetDialogObserver([&](CardPrintDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("卡片打印"));
        EXPECT_EQ(dialog.SummaryLabel()->text(), QString::fromUtf8("有 3 张名片等待打印，共 1 页"));
        EXPECT_NE(dialog.StockBox(), nullptr);
        Later([&] {
            dialog.grab().save(QString(VAROKIN_SCREENSHOT_DIR) + "/card_card_print_dialog.png");
            dialog.CancelButton()->click();
        });
    });
    printing.CardPrint(Pointers(cards));
    EXPECT_EQ(printing.Job().mode, PrintMode::Card);
    EXPECT_EQ(printing.LastPrint().status, print::JobStatus::Cancelled);
    EXPECT_EQ(print::CPrintFrame::LiveFrames(), 0);

    // 打印该名片 with the system print dialog cancelled: the frame ends at once.
    int dialogs = 0;
    // Returning false acts as a user cancelling the system dialog. The counter proves the dialog
    // was asked exactly once.
    printing.SetPrintDialog([&](QPrinter&, QWidget*) {
        ++dialogs;
        return false;
    });
    // PrintCard makes a one-card job from the given card, which is why Job().cards holds only
    // &cards[1] afterwards.
    EXPECT_EQ(printing.PrintCard(&cards[1]).status, print::JobStatus::Cancelled);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(printing.Job().cards, std::vector<const CardRecord*>{&cards[1]});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(print::CPrintFrame::LiveFrames(), 0);
    // Without a shown card nothing happens.
    EXPECT_EQ(printing.PrintCard(nullptr).status, print::JobStatus::NoOwner);
    EXPECT_EQ(dialogs, 1);
}

// A long preview shows its progress; 取消 there stops the drawing and closes the preview, and
// the confirmation dialog is still there.
TEST(CardPrinting, CancellingThePreviewProgressClosesThePreview) {
    // The 2080 cards make the preview long enough to draw that the progress window shows. A
    // threshold of 0 lets it appear at once.
    const auto cards = MakeCards(52 * 40);
    QWidget window;
    window.resize(748, 535);
    CardPrinting printing(&window);
    printing.SetPreviewProgressAfter(0);
    bool progressSeen = false;
    bool previewClosed = false;
    bool dialogStayed = false;
    printing.SetDialogObserver([&](CardPrintDialog& dialog) {
        Later([&] {
            // Cancels the progress window as soon as it is up (timers run while pages draw).
            QTimer cancel;
            QObject::connect(&cancel, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* progress = qobject_cast<QProgressDialog*>(w);
                        progress && progress->isVisible()) {
                        progressSeen = true;
                        progress->cancel();
                    }
                }
            });
            cancel.start(0);
            dialog.PreviewButton()->click();
            // The timer is stopped once the preview click returns, so it cannot cancel anything
            // later.
            cancel.stop();
            QCoreApplication::processEvents();
            // The closed preview is deleted with deleteLater, so it is only gone, and OpenPreview
            // null, after this flush.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            previewClosed = printing.OpenPreview() == nullptr;
            dialogStayed = dialog.isVisible();
            // Cancel closes the dialog, which lets ListPrint return.
            dialog.CancelButton()->click();
        });
    });
    printing.ListPrint(Pointers(cards));
    EXPECT_TRUE(progressSeen);
    EXPECT_TRUE(previewClosed);
    EXPECT_TRUE(dialogStayed);
    EXPECT_EQ(print::CPrintFrame::LiveFrames(), 0);
}

TEST(CardPrinting, StockOptionReachesThePrint) {
    const auto cards = MakeCards(12);
    QWidget window;
    window.resize(748, 535);
    CardPrinting printing(&window);
    QTemporaryDir dir;
    PrintToPdf(printing, dir.filePath(QStringLiteral("stock.pdf")));
    printing.SetDialogObserver([&](CardPrintDialog& dialog) {
        Later([&] {
            dialog.StockBox()->setChecked(true);
            dialog.PrintButton()->click();
        });
    });
    printing.CardPrint(Pointers(cards));
    // The checked stock box ends up in the job; with this stock, the 12 cards print on 2 pages.
    EXPECT_EQ(printing.Job().stock, CardStock::BusinessCard90x54);
    EXPECT_EQ(printing.LastPrint().pagesPrinted, 2);
}

// Page 1 of each layout on an A4 page at 100 dpi, for a look.
TEST(CardPrinting, Screenshots) {
    const auto cards = MakeCards(60);
    QDir().mkpath(VAROKIN_SCREENSHOT_DIR);
    auto listJob = MakeListPrintJob(Pointers(cards), UiScript::Simplified);
    auto cardJob = MakeCardPrintJob(Pointers(cards), UiScript::Simplified);
    auto stockJob = cardJob;
    stockJob.stock = CardStock::BusinessCard90x54;
    auto singleJob = MakeCardPrintJob({&cards[0]}, UiScript::Traditional);
    const std::pair<const char*, const CardPrintJob*> jobs[] = {
        {"card_print_list_page1.png", &listJob},
        {"card_print_cards_page1.png", &cardJob},
        {"card_print_stock_page1.png", &stockJob},
        {"card_print_single_traditional.png", &singleJob}};
    // The printable area of an A4 page as the printer gives it (inside its margins); the stock
    // layout is drawn on the whole paper.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QRectF printableMm = printer.pageRect(QPrinter::Millimeter);
    // dots turns millimetres into whole pixels, truncating. At 120 dpi, 210 mm gives 992 and 297
    // mm gives 1403.
    const int dpi = 120;
    const auto dots = [dpi](double mm) { return static_cast<int>(mm / 25.4 * dpi); };
    for (const auto& [file, job] : jobs) {
        const bool wholePaper = job->stock == CardStock::BusinessCard90x54;
        QImage page(dots(210), dots(297), QImage::Format_RGB32);
        // Dots per metre is dpi / 0.0254, so 120 dpi gives 4724 after truncation.
        page.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
        page.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        PageGeometry geometry;
        // The stock layout gets the whole image. Other layouts get the printable rectangle, with
        // the painter shifted by its left and top margins.
        geometry.pageWidth = wholePaper ? page.width() : dots(printableMm.width());
        geometry.pageHeight = wholePaper ? page.height() : dots(printableMm.height());
        if (!wholePaper)
            painter.translate(dots(printableMm.left()), dots(printableMm.top()));
        PaintJobPage(painter, *job, 1, geometry);
        painter.end();
        EXPECT_TRUE(page.save(QString(VAROKIN_SCREENSHOT_DIR) + "/" + file));
    }
}

} // namespace
} // namespace varokin::cards
