/*
 * Tests the print frame and the PDF export end to end. PageOwner records its calls and writes page
 * numbers, and dialog runners send each job to a PDF file in a temporary folder. Results are
 * checked through the owner's call list, the live-frame count, pdfinfo and pdftotext run as
 * external tools, the messages a MessageRecorder captures and the entries left in the folder.
 * Frames delete themselves later, so each test flushes deferred deletions before it checks
 * LiveFrames.
 */
#include "platform/messages.h"
#include "quote/print/pdf_export.h"
#include "quote/print/print_frame.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace varokin::print {
namespace {

// An owner with a given number of pages that writes "第n页" on each and records its calls.
class PageOwner : public PrintOwner {
public:
    explicit PageOwner(int pages) : m_pages(pages) {}
    // Keeps the page rect so a test can check the printable area the job reported.
    void BeginPrinting(QPainter&, PrintJobInfo& info) override {
        calls.push_back("begin");
        info.pageCount = m_pages;
        pageRect = info.pageRect;
    }
    void PrintPage(QPainter& painter, const PrintJobInfo& info) override {
        calls.push_back("page " + std::to_string(info.currentPage));
        QFont font = painter.font();
        font.setPointSize(24);
        painter.setFont(font);
        // Since resolution is device units per inch, the text sits one inch in from the page
        // rect's corner on each axis.
        painter.drawText(QPoint(info.resolution, info.resolution),
                         QStringLiteral("第%1页").arg(info.currentPage));
    }
    void EndPrinting(QPainter&, const PrintJobInfo&) override { calls.push_back("end"); }

    std::vector<std::string> calls;
    QRect pageRect;

private:
    int m_pages;
};

// Frames end through deleteLater; with no event loop running, this performs those deletions so
// LiveFrames can drop to 0.
void DeleteEndedFrames() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waits up to 20 seconds. A tool that does not finish gives an empty string, which the callers
// read as no pages or no text.
QString Tool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the number after "Pages:" in pdfinfo's output; mid(6) skips those six characters. Returns
// -1 when no such line exists.
int PdfPages(const QString& file) {
    const QString info = Tool(QStringLiteral("pdfinfo"), {file});
    for (const QString& line : info.split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A print dialog that sends the job to a PDF file with the given range (0, 0: all pages).
PrintDialogRunner PdfDialog(const QString& file, int from, int to, int copies = 1) {
    // Captures by value because the frame keeps the runner after this call returns. It always
    // confirms.
    return [=](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setCopyCount(copies);
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        return true;
    };
}

// calls is the owner's expected call list, and pdfPages the page count pdfinfo should report.
struct RangeCase {
    const char* name;
    int ownerPages;
    int from, to; // asked in the dialog; 0, 0 = all
    int copies;
    std::vector<std::string> calls;
    int pdfPages;
};

// Gives gtest the case name instead of a byte dump of the struct.
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintRange : public ::testing::TestWithParam<RangeCase> {};

// Each case runs one full Print with its range and copies, then compares the owner's calls and the
// PDF's page count.
TEST_P(PrintRange, DrawsOnlyTheOwnersPagesInTheRange) {
    const RangeCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    PageOwner owner(c.ownerPages);
    auto* frame = new CPrintFrame;
    frame->SetOwner(&owner);
    frame->SetPrintDialog(PdfDialog(file, c.from, c.to, c.copies));
    const JobResult result = frame->Print();
    DeleteEndedFrames();

    EXPECT_EQ(result.status, JobStatus::Printed);
    EXPECT_EQ(owner.calls, c.calls);
    EXPECT_EQ(CPrintFrame::LiveFrames(), 0);
    EXPECT_EQ(PdfPages(file), c.pdfPages);
    // A4 is about 8.27 inches wide, or about 9921 units at 1200 dpi before the margins.
    EXPECT_GT(owner.pageRect.width(), 9000); // A4 at 1200 dpi, less the margins
}

// OnePageAskedOneToNine cuts 1..9 to 1..1. RangeBeyondTheDocument gives 5..1, so no page is asked
// for, yet one PDF page is expected. TwoCopiesOfOnePage draws page 1 twice because a PDF printer
// makes no copies itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintRange,
    ::testing::Values(
        RangeCase{"OnePageAskedOneToNine", 1, 1, 9, 1, {"begin", "page 1", "end"}, 1},
        RangeCase{"AllOfThree", 3, 0, 0, 1, {"begin", "page 1", "page 2", "page 3", "end"}, 3},
        RangeCase{"TwoToThreeOfThree", 3, 2, 3, 1, {"begin", "page 2", "page 3", "end"}, 2},
        RangeCase{"RangeBeyondTheDocument", 1, 5, 9, 1, {"begin", "end"}, 1},
        RangeCase{"TwoCopiesOfOnePage", 1, 0, 0, 2, {"begin", "page 1", "page 1", "end"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The runner refuses, so Print must end the frame without calling BeginPrinting and must leave no
// new top-level window.
TEST(PrintFrame, CancelledDialogLeavesNothingBehindAndCallsNoOwner) {
    const int windowsBefore = QApplication::topLevelWidgets().size();
    PageOwner owner(1);
    auto* frame = new CPrintFrame;
    frame->SetOwner(&owner);
    frame->SetPrintDialog([](QPrinter&, QWidget*) { return false; });
    EXPECT_EQ(frame->Print().status, JobStatus::Cancelled);
    DeleteEndedFrames();
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(CPrintFrame::LiveFrames(), 0);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

// The window is destroyed before Print, so the owner check fails first and the dialog runner is
// never reached.
TEST(PrintFrame, OwnerWhoseWindowIsGoneIsNotAskedForPages) {
    PageOwner owner(1);
    auto window = std::make_unique<QWidget>();
    auto* frame = new CPrintFrame;
    frame->SetOwner(&owner, window.get());
    window.reset();
    bool dialogShown = false;
    // The assignment sets the flag and returns true in one step.
    frame->SetPrintDialog([&](QPrinter&, QWidget*) { return dialogShown = true; });
    EXPECT_EQ(frame->Print().status, JobStatus::NoOwner);
    DeleteEndedFrames();
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(CPrintFrame::LiveFrames(), 0);
}

// Two rounds show that a new frame can preview again after the first has ended, and that each
// close gives activation back to the previous window.
TEST(PrintPreview, IsMaximisedClosesBackToThePreviousWindowAndOpensAgain) {
    QWidget previous;
    previous.setWindowTitle(QStringLiteral("报价单"));
    previous.resize(600, 700);
    previous.show();
    QApplication::setActiveWindow(&previous);
    ASSERT_EQ(QApplication::activeWindow(), &previous);

    PageOwner owner(1);
    for (int round = 0; round < 2; ++round) {
        owner.calls.clear();
        auto* frame = new CPrintFrame;
        EXPECT_EQ(frame->PreviousWindow(), &previous);
        frame->SetOwner(&owner, &previous);
        int painted = -1;
        QObject::connect(frame, &CPrintFrame::PreviewPainted, [&](int pages) { painted = pages; });
        QPrintPreviewDialog* preview = frame->Preview();
        ASSERT_NE(preview, nullptr);
        // Processing events lets the preview show and ask for its pages, which emits
        // PreviewPainted.
        QApplication::processEvents();
        EXPECT_TRUE(preview->isVisible());
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview->windowTitle(), QString::fromLatin1(kPreviewTitle));
        EXPECT_EQ(painted, 1) << "round " << round;
        ASSERT_GE(owner.calls.size(), 3u);
        EXPECT_EQ(owner.calls[0], "begin");
        EXPECT_EQ(owner.calls[1], "page 1");
        EXPECT_EQ(owner.calls[2], "end");
        if (round == 0) {
            // The screenshot goes to a folder the build defines, in the first round only.
            QDir().mkpath(QStringLiteral(VAROKIN_SCREENSHOT_DIR));
            preview->grab().save(QStringLiteral(VAROKIN_SCREENSHOT_DIR "/print_frame_preview.png"));
        }
        // Closing emits finished, which ends the frame; the flushed deletion then restores
        // activation in the destructor.
        preview->close();
        QApplication::processEvents();
        DeleteEndedFrames();
        EXPECT_EQ(CPrintFrame::LiveFrames(), 0);
        EXPECT_EQ(QApplication::activeWindow(), &previous);
    }
}

// A two-page export under a Chinese file name. pdftotext reads the text layer, not the drawing, so
// finding each page's text shows the layer carries it.
TEST(PdfExport, WritesThePagesWithSearchableChineseText) {
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("第一份.pdf")).toStdString();
    PageOwner owner(2);
    const PdfResult result = WritePdf(owner, file, QStringLiteral("报价单"));
    DeleteEndedFrames();
    ASSERT_EQ(result.status, PdfStatus::Ok);
    EXPECT_EQ(result.pages, 2);
    const QString path = QString::fromStdString(file.string());
    EXPECT_EQ(PdfPages(path), 2);
    const QString text = Tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("第1页"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("第2页"))) << text.toStdString();
    EXPECT_EQ(CPrintFrame::LiveFrames(), 0);
}

// blocker is a file, so blocker/sub cannot become a folder; the export must fail with a write
// reason rather than CannotDraw.
TEST(PdfExport, UnwritableTargetIsReportedAndLeavesNoFile) {
    QTemporaryDir dir;
    const std::filesystem::path blocker = dir.filePath(QStringLiteral("file")).toStdString();
    ASSERT_EQ(WriteFileAtomically(blocker, "x"), WriteStatus::Ok);
    PageOwner owner(1);
    // A folder that cannot be created: its parent is a file.
    const PdfResult result = WritePdf(owner, blocker / "sub" / "q.pdf", QStringLiteral("报价单"));
    DeleteEndedFrames();
    EXPECT_EQ(result.status, PdfStatus::CannotWrite);
    EXPECT_NE(result.write, WriteStatus::Ok);
}

// Files written while it lives may hold at most `bytes` bytes: a disk that fills up mid-print.
class FileSizeLimit {
public:
    // Only the soft limit changes, and the old values are kept. SIGXFSZ is ignored so that an
    // oversized write fails with an error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a short write instead of a dead process
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limit first, then the previous handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

struct FailedPrintCase {
    const char* name;
    bool fullDisk;      // the disk fills up while the PDF is written
    bool folderIsAFile; // the target's folder cannot exist
};

// The case's name in test listings instead of its bytes.
void PrintTo(const FailedPrintCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedPrint : public ::testing::TestWithParam<FailedPrintCase> {};

// A print to file that does not reach its file says so, names the file and leaves no broken PDF.
TEST_P(FailedPrint, IsReportedWithTheFileAndLeavesNoBrokenFile) {
    const FailedPrintCase& c = GetParam();
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("报价单.pdf"));
    if (c.folderIsAFile) {
        ASSERT_EQ(WriteFileAtomically(dir.filePath(QStringLiteral("f")).toStdString(), "x"),
                  WriteStatus::Ok);
        file = dir.filePath(QStringLiteral("f/报价单.pdf"));
    }
    MessageRecorder recorder;
    PageOwner owner(1);
    auto* frame = new CPrintFrame;
    frame->SetOwner(&owner);
    frame->SetPrintDialog(PdfDialog(file, 0, 0));
    JobResult result;
    {
        // The limit lives only around Print, so the checks and deletions below run without it. The
        // test relies on 1500 bytes being too small for the finished one-page PDF, so the draft
        // lacks its trailer.
        std::unique_ptr<FileSizeLimit> limit;
        if (c.fullDisk)
            limit = std::make_unique<FileSizeLimit>(1500);
        result = frame->Print();
    }
    DeleteEndedFrames();

    EXPECT_TRUE(JobFailed(result)) << static_cast<int>(result.status);
    EXPECT_EQ(result.outputFile, std::filesystem::path(file.toStdString()));
    ASSERT_EQ(recorder.Messages().size(), 1u);
    const std::string& text = recorder.Messages()[0].text;
    // rfind at position 0 tests for a prefix; a write reason may follow on a later line.
    EXPECT_EQ(text.rfind(std::string(kCannotPrintToFileMessage) + "\n" + file.toStdString(), 0), 0u)
        << text;
    EXPECT_EQ(recorder.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(file));
    // Nor a draft: the folder holds what it held before.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              c.folderIsAFile ? QStringList{"f"} : QStringList{});
    EXPECT_EQ(CPrintFrame::LiveFrames(), 0);
}

// A print to file that succeeds leaves the PDF and nothing beside it.
TEST(PrintFrame, PrintToFileLeavesOnlyThePdf) {
    // Two pages in the default range; the folder must hold only the target, so no draft file
    // remains beside it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("报价单.pdf"));
    PageOwner owner(2);
    auto* frame = new CPrintFrame;
    frame->SetOwner(&owner);
    frame->SetPrintDialog(PdfDialog(file, 0, 0));
    EXPECT_EQ(frame->Print().status, JobStatus::Printed);
    DeleteEndedFrames();
    EXPECT_EQ(PdfPages(file), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"报价单.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedPrint,
                         ::testing::Values(FailedPrintCase{"DiskFillsUp", true, false},
                                           FailedPrintCase{"FolderCannotExist", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Printed, Cancelled and NoOwner give no message. Failed and CannotPrint, with no output file,
// give the generic message in the script each asks for.
TEST(PrintFrame, FailureMessageFollowsTheScriptAndSaysNothingForGoodJobs) {
    MessageRecorder recorder;
    ReportPrintFailure({JobStatus::Printed, 1}, UiScript::Simplified);
    ReportPrintFailure({JobStatus::Cancelled, 0}, UiScript::Simplified);
    ReportPrintFailure({JobStatus::NoOwner, 0}, UiScript::Simplified);
    EXPECT_TRUE(recorder.Messages().empty());
    ReportPrintFailure({JobStatus::Failed, 1}, UiScript::Simplified);
    ReportPrintFailure({JobStatus::CannotPrint, 0}, UiScript::Traditional);
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"打印失败!", "打印失敗!"}));
}

// The print dialog proposes a file named after the document in the documents or home folder.
TEST(PrintFrame, PrinterCarriesTheDocumentNameAndProposesAFileNamedAfterIt) {
    // The runner captures the printer's document name and proposed file, then refuses, so no page
    // is drawn. The third case turns the slash and the colon into '_'. The proposed folder must
    // lie under home, whether it is the documents folder or home itself.
    QWidget window;
    window.setWindowTitle(QStringLiteral("名片管理"));
    struct Case {
        QString documentName; // given to the frame; empty: the owner window's title
        QString expected;
    };
    for (const Case& c :
         {Case{QStringLiteral("美好画册-2026年1月2日"), QStringLiteral("美好画册-2026年1月2日")},
          Case{QString(), QStringLiteral("名片管理")},
          Case{QStringLiteral("a/b:c"), QStringLiteral("a_b_c")}}) {
        PageOwner owner(1);
        auto* frame = new CPrintFrame;
        frame->SetOwner(&owner, &window);
        if (!c.documentName.isEmpty())
            frame->SetDocumentName(c.documentName);
        QString docName, outputFile;
        frame->SetPrintDialog([&](QPrinter& printer, QWidget*) {
            docName = printer.docName();
            outputFile = printer.outputFileName();
            return false;
        });
        frame->Print();
        DeleteEndedFrames();
        EXPECT_EQ(docName, c.documentName.isEmpty() ? c.expected : c.documentName);
        const QFileInfo proposed(outputFile);
        EXPECT_EQ(proposed.fileName(), c.expected + QStringLiteral(".pdf"));
        EXPECT_TRUE(proposed.absolutePath().startsWith(QDir::homePath()))
            << outputFile.toStdString();
    }
}

// The preview's own print button prints the same pages as 打印, with a text layer that reads
// as drawn (no radicals) and a failure that is told.
TEST(PrintPreview, PrintButtonWritesARepairedPdfAndReportsFailure) {
    // The good round writes p.pdf. The bad round first makes "no" a file, so no/p.pdf cannot be
    // created. A .pdf name on the preview's printer makes Qt write a PDF, and print() paints on
    // that printer rather than a Picture engine, so the frame takes its PrintJob path.
    QTemporaryDir dir;
    for (const bool good : {true, false}) {
        MessageRecorder recorder;
        PageOwner owner(1);
        auto* frame = new CPrintFrame;
        frame->SetOwner(&owner);
        std::vector<JobResult> printed;
        QObject::connect(frame, &CPrintFrame::PreviewPrinted,
                         [&](const JobResult& result) { printed.push_back(result); });
        QPrintPreviewDialog* preview = frame->Preview();
        QApplication::processEvents();
        const QString file =
            good ? dir.filePath(QStringLiteral("p.pdf")) : dir.filePath(QStringLiteral("no/p.pdf"));
        if (!good) {
            ASSERT_EQ(WriteFileAtomically(dir.filePath(QStringLiteral("no")).toStdString(), "x"),
                      WriteStatus::Ok);
        }
        preview->printer()->setOutputFileName(file);
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(widget);
        widget->print(); // what the print button does once the file is chosen
        // print() emits paintRequested before it returns, so exactly one result is already
        // recorded.
        ASSERT_EQ(printed.size(), 1u);
        if (good) {
            EXPECT_EQ(printed[0].status, JobStatus::Printed);
            EXPECT_TRUE(recorder.Messages().empty());
            const QString text = Tool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
            EXPECT_TRUE(text.contains(QStringLiteral("第1页"))) << text.toStdString();
        } else {
            EXPECT_TRUE(JobFailed(printed[0]));
            ASSERT_EQ(recorder.Messages().size(), 1u);
            // The message names the target, not the draft.
            EXPECT_NE(recorder.Messages()[0].text.find(file.toStdString()), std::string::npos);
        }
        preview->close();
        QApplication::processEvents();
        DeleteEndedFrames();
        EXPECT_EQ(CPrintFrame::LiveFrames(), 0);
    }
}

} // namespace
} // namespace varokin::print
