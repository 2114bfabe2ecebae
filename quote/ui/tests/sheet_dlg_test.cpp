/*
 * Tests of the quote sheet dialog and the history viewer, driven through their real widgets. The
 * fixture opens a quote sheet session for a sample quote, with a quoter info file in a temporary
 * folder, wraps it in a CQuoteSheetDlg, shows it and processes events. The tests then work the
 * view through its scroll bar, layout buttons, TypeInto and key or mouse clicks, and check box
 * geometry, visibility and the session's data. The print, export and preview tests read the PDFs
 * back with the pdftotext and pdfinfo tools and check that no print frame outlives its job. The
 * MessageRecorder answers the file dialogs and questions from queues and keeps every message
 * shown.
 */
#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "quote/print/print_frame.h"
#include "quote/sheet_layout.h"
#include "quote/sheet_painter.h"
#include "quote/tests/sample_quotes.h"
#include "quote/ui/quoter_info.h"
#include "quote/ui/sheet_dlg.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace varokin::quote {
namespace {

namespace fs = std::filesystem;

// Creates the screenshot folder if needed on each call and returns name.png inside it; the
// screenshots are only saved, never compared.
QString ScreenshotPath(const char* name) {
    QDir().mkpath(QStringLiteral(VAROKIN_SCREENSHOT_DIR));
    return QStringLiteral(VAROKIN_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(name));
}

// Runs pdftotext with -layout, writing to standard output ("-"), and waits at most 20 seconds; if
// the tool is missing or too slow the result is empty, so the contains() checks fail instead of
// hanging.
QString PdfText(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the page count from pdfinfo's "Pages:" line: mid(6) skips those six characters and
// trimmed() drops the padding; -1 when no such line is found, so any page check fails.
int PdfPages(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(20000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A fresh temporary folder and recorder for each test, so files and messages never carry over
// between tests.
class SheetDlgTest : public ::testing::Test {
protected:
    // Builds the input from the sample's job choices, numbers and values, names the quoter info
    // file "shop" in the temporary folder, and uses the simplified script; showing the dialog and
    // processing events lets resize and placement run before any geometry is checked.
    std::unique_ptr<CQuoteSheetDlg> OpenSheet(const testing::SampleQuote& sample) {
        JobChoices choices(sample.job);
        QuoteSheetInput input{&choices, JobNumbersOf(sample.job), sample.values,
                              QuoterInfoFile(fs::path(dir.path().toStdString()), "shop"),
                              UiScript::Simplified};
        auto session = OpenQuoteSheet(input);
        EXPECT_TRUE(session);
        auto dlg = std::make_unique<CQuoteSheetDlg>(std::move(*session));
        dlg->show();
        QApplication::processEvents();
        return dlg;
    }
    fs::path Path(const char* name) const { return fs::path(dir.path().toStdString()) / name; }

    // Removed with the fixture, together with every PDF and .his file the test wrote into it.
    QTemporaryDir dir;
    MessageRecorder recorder;
};

// At scroll 0 the bar's maximum is the sheet's range less one 700-pixel page, and the bar fills
// the right 20 pixels from top to bottom.
TEST_F(SheetDlgTest, OpensAtTheTopWithTheBoxesOfLayoutOne) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    CSheetView& view = dlg->View();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("报价单"));
    EXPECT_EQ(view.size(), QSize(kSheetClientWidth, kSheetClientHeight));
    EXPECT_TRUE(view.LayoutButton(1)->isChecked());
    EXPECT_EQ(view.ScrollBar()->value(), 0);
    EXPECT_EQ(view.ScrollBar()->maximum(), kScrollRange - kSheetClientHeight);
    EXPECT_EQ(view.ScrollBar()->geometry(),
              QRect(kSheetClientWidth - kScrollBarWidth, 0, kScrollBarWidth, kSheetClientHeight));
    EXPECT_TRUE(view.Box(SheetBox::BusinessName)->isVisible());
    // The business name box sits at x 153, y 83, 397 wide and 17 high, with no scroll offset at
    // position 0.
    EXPECT_EQ(view.Box(SheetBox::BusinessName)->geometry(), QRect(153, 83, 397, 17));
    EXPECT_TRUE(view.Box(SheetBox::DesignCover)->isVisible());
    EXPECT_EQ(view.BoxTextShown(SheetBox::DesignCover), QStringLiteral("1500"));
    EXPECT_FALSE(view.Box(SheetBox::Tax)->isVisible()); // below the button strip
    EXPECT_FALSE(view.Box(SheetBox::PostPress8)->isVisible());
    // The postcode limit is held by the QLineEdit itself, so typing stops at five characters.
    EXPECT_EQ(static_cast<QLineEdit*>(view.Box(SheetBox::Postcode))->maxLength(), 5);
    // Each of the five command buttons lies in the bottom strip, at or below 700 minus the strip
    // height.
    for (auto command : {SheetCommand::Preview, SheetCommand::Print, SheetCommand::ExportPdf,
                         SheetCommand::Save, SheetCommand::Close})
        EXPECT_GE(view.CommandButton(command)->y(), kSheetClientHeight - kButtonStripHeight);
    dlg->grab().save(ScreenshotPath("quote_sheet_layout1"));
}

// Each scroll step moves the boxes: the tax box shows once its top is above the strip and hides
// again when scrolled back; the mouse wheel pages.
TEST_F(SheetDlgTest, ScrollingPlacesTheBoxes) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    CSheetView& view = dlg->View();
    // setValue feeds the session's scroll position at once, so the tax box's top is its sheet row
    // minus 100.
    view.ScrollBar()->setValue(100);
    EXPECT_EQ(dlg->Session().Scroll().Position(), 100);
    const int taxTop = CostTextBase(dlg->Session().Data()) + 20 + 380 - 100;
    EXPECT_EQ(view.Box(SheetBox::Tax)->y(), taxTop);
    EXPECT_TRUE(view.Box(SheetBox::Tax)->isVisible());
    // A page step from 100 lands on 120, so the bar's page step here is 20 pixels.
    view.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dlg->Session().Scroll().Position(), 120);
    view.ScrollBar()->setValue(0);
    EXPECT_FALSE(view.Box(SheetBox::Tax)->isVisible());
    // A taller window is a longer page: the tax box fits above the strip without scrolling.
    dlg->resize(kSheetClientWidth, 800);
    QApplication::processEvents();
    // The view follows the dialog's height; the maximum drops by 100, and the strip moves down far
    // enough for the tax box to show at scroll 0.
    EXPECT_EQ(view.height(), 800);
    EXPECT_EQ(view.ScrollBar()->maximum(), kScrollRange - 800);
    EXPECT_TRUE(view.Box(SheetBox::Tax)->isVisible());
    dlg->resize(kSheetClientWidth, kSheetClientHeight);
    QApplication::processEvents();
    // An angle delta of -120 is one notch of the wheel toward the bottom; from position 0 it
    // scrolls by one kScrollPage.
    QWheelEvent wheel(QPointF(300, 300), QPointF(300, 300), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_EQ(dlg->Session().Scroll().Position(), kScrollPage);
    EXPECT_EQ(view.ScrollBar()->value(), kScrollPage);
}

TEST_F(SheetDlgTest, LayoutsHideAndShowTheAmountBoxes) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    CSheetView& view = dlg->View();
    // Scrolled away from the top first, so the reset to 0 on a layout change can be seen.
    view.ScrollBar()->setValue(200);
    const char* shots[] = {nullptr, "quote_sheet_layout2", "quote_sheet_layout3"};
    for (int layout : {2, 3}) {
        QTest::mouseClick(view.LayoutButton(layout), Qt::LeftButton);
        EXPECT_EQ(dlg->Session().Data().layout, layout);
        EXPECT_EQ(view.ScrollBar()->value(), 0);
        for (SheetBox box : AllSheetBoxes())
            if (IsAmountBox(box) || box == SheetBox::OtherDescription)
                EXPECT_FALSE(view.Box(box)->isVisible()) << static_cast<int>(box);
        const int F = FooterBase(layout, false);
        EXPECT_EQ(view.Box(SheetBox::Quoter)->y(), F);
        // At scroll 0 the quoter box's top equals its footer row F, so its visibility is whatever
        // BoxVisibleAt gives for F.
        EXPECT_EQ(view.Box(SheetBox::Quoter)->isVisible(), BoxVisibleAt(F, kSheetClientHeight));
        dlg->grab().save(ScreenshotPath(shots[layout - 1]));
    }
    // Going back to layout 1 brings the amount boxes back, the design cover box 20 pixels below
    // the cost text base.
    QTest::mouseClick(view.LayoutButton(1), Qt::LeftButton);
    EXPECT_TRUE(view.Box(SheetBox::DesignCover)->isVisible());
    EXPECT_EQ(view.Box(SheetBox::DesignCover)->y(), CostTextBase(dlg->Session().Data()) + 20);
}

// Scrolled so that the notes box's top is just above the button strip, the box stops at the
// strip: its last lines never draw over the buttons.
TEST_F(SheetDlgTest, ScrolledNotesBoxStopsAtTheButtonStrip) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    CSheetView& view = dlg->View();
    // 200 characters is the notes limit, so the box holds its longest text in every scrolled
    // position checked.
    view.TypeInto(SheetBox::Notes, QString(200, QChar(u'注')));
    const int notesTop = NotesTop(1, false);
    const int stripTop = kSheetClientHeight - kButtonStripHeight;
    // Every scroll position at which the box shows, down to the one the review saw (100).
    for (int scroll = 0; scroll <= notesTop; scroll += 5) {
        view.ScrollBar()->setValue(scroll);
        QApplication::processEvents();
        QWidget* notes = view.Box(SheetBox::Notes);
        if (!notes->isVisible())
            continue;
        // QRect::bottom() is inclusive, so bottom()+1 is the first row below the box and must not
        // pass the strip's top.
        EXPECT_LE(notes->geometry().bottom() + 1, stripTop) << "scroll " << scroll;
        for (SheetCommand command : {SheetCommand::Preview, SheetCommand::Print})
            EXPECT_FALSE(notes->geometry().intersects(view.CommandButton(command)->geometry()))
                << "scroll " << scroll;
    }
    view.ScrollBar()->setValue(100);
    QApplication::processEvents();
    dlg->grab().save(ScreenshotPath("quote_sheet_notes_scrolled"));
}

// Typing into an amount box repaints the totals at once; the tax stays.
TEST_F(SheetDlgTest, AnAmountEditRepaintsTheTotals) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    CSheetView& view = dlg->View();
    // A copy of the buffer before the edit, compared afterwards to see that a repaint happened.
    const QImage before = view.Buffer();
    const WholeYuan wholeBefore = dlg->Session().Data().whole;
    QSignalSpy edited(&view, &CSheetView::Edited);
    // The expected rise of 100 in the print and grand totals means the sample's inner printing is
    // 6400 in whole yuan; the Edited signal fires exactly once for the one edit.
    view.TypeInto(SheetBox::PrintInner, QStringLiteral("6500"));
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(dlg->Session().Data().whole.print, wholeBefore.print + 100);
    EXPECT_EQ(dlg->Session().Data().whole.total, wholeBefore.total + 100);
    EXPECT_EQ(dlg->Session().Data().whole.tax, wholeBefore.tax);
    EXPECT_NE(view.Buffer(), before);
    // Text that is no number counts as 0 and draws no "inf".
    view.TypeInto(SheetBox::PrintInner, QStringLiteral("1e400"));
    // 1e400 overflows a double, and the box's amount reading turns it into 0.
    EXPECT_EQ(dlg->Session().Data().values.PrintInner, 0);
}

// Return in a line edit and Enter on the dialog neither close it nor emit Closed; 关闭 closes and
// emits Closed once, and a further close() emits nothing more.
TEST_F(SheetDlgTest, EnterIsIgnoredAndClosingTellsOnce) {
    auto dlg = OpenSheet(testing::Single());
    QSignalSpy closed(dlg.get(), &CSheetDlg::Closed);
    dlg->View().Box(SheetBox::BusinessName)->setFocus();
    QTest::keyClick(dlg->View().Box(SheetBox::BusinessName), Qt::Key_Return);
    QTest::keyClick(dlg.get(), Qt::Key_Enter);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(closed.count(), 0);
    QTest::mouseClick(dlg->View().CommandButton(SheetCommand::Close), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(closed.count(), 1);
    dlg->close();
    EXPECT_EQ(closed.count(), 1);
}

// The notes box takes 200 characters: typing or pasting into a full (or nearly full) box
// keeps every character already there and drops what does not fit, at the caret.
TEST_F(SheetDlgTest, AFullNotesBoxKeepsItsTextAndTheCaret) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    auto* notes = qobject_cast<QPlainTextEdit*>(dlg->View().Box(SheetBox::Notes));
    ASSERT_NE(notes, nullptr);
    // click() also resets the scroll position to 0.
    dlg->View().LayoutButton(2)->click(); // a layout whose notes box shows
    struct Case {
        const char* name;
        int length; // characters in the box before
        int caret;
        QString typed;
        bool paste;
        QString inserted; // what the box takes
    };
    const Case cases[] = {
        {"full, typed at the start", 200, 0, "QRS", false, ""},
        {"two left, typed at the start", 198, 0, "QRS", false, "QR"},
        {"one left, pasted in the middle", 199, 50, "XYZ", true, "X"},
        {"one left, a character outside the basic plane", 199, 10, "\U0001F600", true, ""},
        {"room, pasted at the end", 100, 100, "尾注", true, "尾注"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString before;
        // Builds the starting text from ten characters in turn, each one UTF-16 unit, so length
        // and caret positions count characters.
        for (int i = 0; i < c.length; ++i)
            before += QChar(u'甲' + i % 10);
        // TypeInto replaces the whole text, so each case starts from exactly its own length.
        dlg->View().TypeInto(SheetBox::Notes, before);
        ASSERT_EQ(notes->toPlainText(), before);
        QTextCursor caret = notes->textCursor();
        caret.setPosition(c.caret);
        notes->setTextCursor(caret);
        notes->setFocus();
        // insertPlainText inserts the whole text at once, as a paste does; keyClicks sends one key
        // press per character.
        if (c.paste)
            notes->insertPlainText(c.typed);
        else
            QTest::keyClicks(notes, c.typed);
        QString expected = before;
        expected.insert(c.caret, c.inserted);
        EXPECT_EQ(notes->toPlainText(), expected);
        // The caret stands just after what was taken, and the session's notes hold the same text
        // as the box; the emoji case takes nothing because the character needs two UTF-16 units
        // and only one is left.
        EXPECT_EQ(notes->textCursor().position(), c.caret + c.inserted.size());
        EXPECT_EQ(QString::fromStdString(dlg->Session().Data().typed.notes), expected);
    }
}

// 打印 to a PDF printer with pages 1-9 asked: one page with the sheet and what was typed.
TEST_F(SheetDlgTest, PrintGivesOnePageWithTheTypedTexts) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    dlg->View().TypeInto(SheetBox::BusinessName, QStringLiteral("年度画册"));
    const QString file = QString::fromStdString(Path("printed.pdf").string());
    // Replaces the printer dialog: the lambda points the printer at a PDF file, asks for pages 1
    // to 9 and returns true as if OK were pressed; the sheet still prints as one page.
    dlg->SetPrintDialog([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(1, 9);
        return true;
    });
    const print::JobResult result = dlg->Print();
    // Runs pending deleteLater calls so print frames scheduled for deletion are gone before
    // LiveFrames() is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(result.status, print::JobStatus::Printed);
    EXPECT_EQ(result.pagesPrinted, 1);
    EXPECT_EQ(PdfPages(file), 1);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("报价单"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("年度画册")));
    EXPECT_TRUE(text.contains(QStringLiteral("费用明细")));
    EXPECT_EQ(print::CPrintFrame::LiveFrames(), 0);
}

// 打印 names the job after the quote and tells the operator when the file could not be written.
TEST_F(SheetDlgTest, FailedPrintToFileIsReportedWithTheFile) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    dlg->View().TypeInto(SheetBox::BusinessName, QStringLiteral("年度画册"));
    // An ordinary file named "folder" makes folder/printed.pdf impossible to create, so the print
    // to file must fail.
    ASSERT_EQ(WriteFileAtomically(Path("folder"), "x"), WriteStatus::Ok);
    const QString file = QString::fromStdString((Path("folder") / "printed.pdf").string());
    QString docName, proposedFile;
    dlg->SetPrintDialog([&](QPrinter& printer, QWidget*) {
        // Records what the dialog was offered before overriding the output: a job name starting
        // with the business name and a dash, and a file of that name with .pdf.
        docName = printer.docName();
        proposedFile = printer.outputFileName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    const print::JobResult result = dlg->Print();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(print::JobFailed(result));
    EXPECT_TRUE(docName.startsWith(QStringLiteral("年度画册-"))) << docName.toStdString();
    EXPECT_EQ(QFileInfo(proposedFile).fileName(), docName + QStringLiteral(".pdf"));
    ASSERT_EQ(recorder.Messages().size(), 1u);
    // rfind with position 0 checks that the message starts with the text and the failing path.
    EXPECT_EQ(recorder.Messages()[0].text.rfind("无法打印到文件:\n" + file.toStdString(), 0), 0u)
        << recorder.Messages()[0].text;
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(print::CPrintFrame::LiveFrames(), 0);
}

TEST_F(SheetDlgTest, ExportPdfWritesTheSheetInOneStep) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    dlg->View().TypeInto(SheetBox::BusinessName, QStringLiteral("年度画册"));
    // The queued name answers the next save dialog; exactly one dialog is expected, with extension
    // pdf and a name starting with the business name.
    recorder.QueueFileName(Path("sheet.pdf"));
    EXPECT_EQ(dlg->ExportPdf(), print::PdfStatus::Ok);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(recorder.FileDialogs().size(), 1u);
    EXPECT_EQ(recorder.FileDialogs()[0].defaultExtension, "pdf");
    EXPECT_EQ(recorder.FileDialogs()[0].initialName.rfind("年度画册-", 0), 0u);
    const QString file = QString::fromStdString(Path("sheet.pdf").string());
    EXPECT_EQ(PdfPages(file), 1);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("年度画册")));
    EXPECT_TRUE(text.contains(QStringLiteral("费用明细"))) << text.toStdString();
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(SheetDlgTest, PreviewShowsTheSheetAndComesBack) {
    auto dlg = OpenSheet(testing::PaperbackFull());
    // Makes the dialog the active window, so the check after each preview shows activation coming
    // back to it; the second round shows a preview can open again after the first one closes.
    QApplication::setActiveWindow(dlg.get());
    for (int round = 0; round < 2; ++round) {
        QPrintPreviewDialog* preview = dlg->Preview();
        ASSERT_TRUE(preview);
        QApplication::processEvents();
        EXPECT_TRUE(preview->isVisible());
        // The preview opens maximized, and closing it followed by a deferred-delete flush leaves
        // no print frame alive.
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        if (round == 0)
            preview->grab().save(ScreenshotPath("quote_sheet_preview"));
        preview->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(print::CPrintFrame::LiveFrames(), 0);
        EXPECT_EQ(QApplication::activeWindow(), dlg.get());
    }
}

// Opens with no quoter info file and the traditional script: title and buttons use traditional
// characters, while the layout label is the same in both scripts.
TEST_F(SheetDlgTest, CaptionsFollowTheInterfaceScript) {
    const testing::SampleQuote sample = testing::Single();
    JobChoices choices(sample.job);
    QuoteSheetInput input{
        &choices, JobNumbersOf(sample.job), sample.values, {}, UiScript::Traditional};
    CQuoteSheetDlg dlg(std::move(*OpenQuoteSheet(input)));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("報價單"));
    EXPECT_EQ(dlg.View().CommandButton(SheetCommand::Preview)->text(), QStringLiteral("打印預覽"));
    EXPECT_EQ(dlg.View().CommandButton(SheetCommand::Close)->text(), QStringLiteral("關閉"));
    EXPECT_EQ(dlg.View().LayoutButton(2)->text(), QStringLiteral("格式2"));
}

TEST_F(SheetDlgTest, ViewerShowsTheSavedQuote) {
    auto dlg = OpenSheet(testing::Hardcover());
    dlg->View().TypeInto(SheetBox::BusinessName, QStringLiteral("精装纪念册"));
    dlg->View().TypeInto(SheetBox::Notes, QStringLiteral("含税价，交货期十五天"));
    recorder.QueueFileName(Path("hard.his"));
    // Save writes hard.his through the queued name; the viewer then reads that file.
    ASSERT_EQ(dlg->Save(), SaveStatus::Saved);

    auto session = OpenHistoryViewer(Path("hard.his"), UiScript::Simplified);
    ASSERT_TRUE(session);
    CHistoryViewerDlg viewer(std::move(*session));
    viewer.show();
    QApplication::processEvents();
    EXPECT_EQ(viewer.windowTitle(),
              QStringLiteral("历史记录 - ") + QString::fromStdString(Path("hard.his").string()));
    // The file keeps tax and other items as whole 元; every other box reads back as shown.
    for (SheetBox box : AllSheetBoxes()) {
        if (box == SheetBox::Tax || box == SheetBox::OtherAmount)
            continue;
        EXPECT_EQ(viewer.View().BoxTextShown(box), dlg->View().BoxTextShown(box))
            << static_cast<int>(box);
    }
    // toLongLong succeeds only on integer text, so this also checks that the viewer shows the tax
    // and other items without a fraction.
    EXPECT_EQ(viewer.View().BoxTextShown(SheetBox::Tax).toLongLong(),
              dlg->Session().Data().whole.tax);
    EXPECT_EQ(viewer.View().BoxTextShown(SheetBox::OtherAmount).toLongLong(),
              dlg->Session().Data().whole.other);
    viewer.grab().save(ScreenshotPath("history_viewer"));

    // Saved under another name, the viewer's title names the file it now shows.
    recorder.QueueFileName(Path("copy.his"));
    // Saving the viewer under copy.his changes its title to the new file.
    ASSERT_EQ(viewer.Save(), SaveStatus::Saved);
    EXPECT_EQ(viewer.windowTitle(),
              QStringLiteral("历史记录 - ") + QString::fromStdString(Path("copy.his").string()));

    // Edited and closed: "保存报价单?"; No closes it.
    QSignalSpy closed(&viewer, &CSheetDlg::Closed);
    // An edit makes the viewer unsaved, so closing asks "保存报价单?"; the queued No closes without
    // saving and emits Closed once.
    viewer.View().TypeInto(SheetBox::Tax, QStringLiteral("200"));
    recorder.QueueAnswer(MessageAnswer::No);
    viewer.close();
    EXPECT_EQ(closed.count(), 1);
    ASSERT_FALSE(recorder.Messages().empty());
    EXPECT_EQ(recorder.Messages().back().text, "保存报价单?");
}

TEST_F(SheetDlgTest, ViewerStaysOpenWhenTheSaveIsCancelled) {
    auto session =
        OpenHistoryViewer(fs::path(VAROKIN_QUOTE_FIXTURES) / "single.his", UiScript::Simplified);
    ASSERT_TRUE(session);
    CHistoryViewerDlg viewer(std::move(*session));
    viewer.show();
    QSignalSpy closed(&viewer, &CSheetDlg::Closed);
    viewer.View().TypeInto(SheetBox::OtherAmount, QStringLiteral("30"));
    // Yes followed by no file name is a cancelled save dialog: the close is abandoned, the viewer
    // stays open and unsaved.
    recorder.QueueAnswer(MessageAnswer::Yes);
    recorder.QueueFileName(std::nullopt);
    QTest::mouseClick(viewer.View().CommandButton(SheetCommand::Close), Qt::LeftButton);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(viewer.Session().Saved());
    // Escape takes the same way as 关闭.
    recorder.QueueAnswer(MessageAnswer::Yes);
    recorder.QueueFileName(std::nullopt);
    // The first Escape asks, then the save is cancelled and the viewer stays; the second is
    // answered No and closes it, giving three questions in all.
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_TRUE(viewer.isVisible());
    recorder.QueueAnswer(MessageAnswer::No);
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(recorder.Texts(),
              (std::vector<std::string>{"保存报价单?", "保存报价单?", "保存报价单?"}));
}

} // namespace
} // namespace varokin::quote
