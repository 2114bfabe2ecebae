// The throw-away print frame every window prints through. A caller makes a CPrintFrame, sets
// its owner and calls Print() or Preview(); the frame lives for one print job or one preview and
// deletes itself at its end, giving the activation back to the window that was active before it.
// CPrintView runs the job itself: the owner's BeginPrinting, PrintPage for each page the printer
// asks for (never beyond the owner's page count) and EndPrinting.
#pragma once

#include "platform/atomic_file.h"
#include "platform/script.h"
#include "quote/print/print_owner.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

class QPrinter;
class QPrintPreviewDialog;

namespace varokin::print {

inline constexpr const char* kPrintTitle = "Curve Print";
inline constexpr const char* kPreviewTitle = "Curve Print Preview";

// What the operator is told when a job did not reach the printer or its file.
inline constexpr std::string_view kPrintFailedMessage = "打印失败!";
inline constexpr std::string_view kCannotPrintToFileMessage = "无法打印到文件:";

enum class JobStatus {
    Printed,     // the owner was asked for its pages
    Cancelled,   // the print dialog was cancelled: the owner got no call
    NoOwner,     // there is no owner (or its window is gone): nothing was drawn
    CannotPrint, // the printer (or the file it prints to) could not be opened
    Failed,      // the pages were drawn but the printer or the file did not take them
};

struct JobResult {
    JobResult(JobStatus status = JobStatus::Printed, int pages = 0)
        : status(status), pagesPrinted(pages) {}

    JobStatus status = JobStatus::Printed;
    int pagesPrinted = 0;                // pages drawn, counting every copy
    std::filesystem::path outputFile;    // the file a print to file went to ("" for a printer)
    WriteStatus write = WriteStatus::Ok; // why that file could not be written
};

// True when the job reached neither the printer nor its file (CannotPrint, Failed).
bool JobFailed(const JobResult& result);
// Says why a failed job printed nothing: kPrintFailedMessage for a printer, or
// kCannotPrintToFileMessage with the file and the reason; nothing for any other result.
void ReportPrintFailure(const JobResult& result, UiScript script);
// Tells the operator about a job that failed (ReportPrintFailure by default).
using PrintFailureReporter = std::function<void(const JobResult& result)>;

// The file a print to file proposes: the documents folder (else the home folder) and the
// document name with ".pdf"; characters a file name cannot hold become "_".
std::filesystem::path DefaultPrintFile(const QString& documentName);

// Shows the print dialog for a printer; true when the operator confirmed. Tests and tools give
// their own (a PDF printer, a page range) instead of the system dialog.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
// The system print dialog (QPrintDialog), with page ranges offered.
bool RunSystemPrintDialog(QPrinter& printer, QWidget* parent);

class CPrintFrame;

// The job runner inside a frame.
class CPrintView {
public:
    explicit CPrintView(CPrintFrame& frame) : m_frame(frame) {}

    // True while printing directly, false during a preview (true after construction).
    bool DirectPrint() const { return m_directPrint; }
    void SetDirectPrint(bool direct) { m_directPrint = direct; }

    // One job on the printer: BeginPrinting, the pages of the printer's range that exist (all of
    // them in a preview), then EndPrinting. Copies the printer cannot make itself are drawn here.
    // Failed when the printer reports an error at the end.
    JobResult RunJob(QPrinter& printer);
    // RunJob for a real print. A print to a PDF file is drawn into a scratch file first; its
    // text layer is repaired and it replaces the target atomically, so a failed print leaves no
    // broken file and is reported as Failed with the reason.
    JobResult PrintJob(QPrinter& printer);

private:
    CPrintFrame& m_frame;
    bool m_directPrint = true;
};

class CPrintFrame : public QObject {
    Q_OBJECT
public:
    // Remembers the window that is active now (the one restored at the end).
    CPrintFrame();
    ~CPrintFrame() override;

    // The window that draws the pages; not owned. ownerWindow, when given, guards the owner
    // (no page is asked for once it is gone) and parents the dialogs.
    void SetOwner(PrintOwner* owner, QWidget* ownerWindow = nullptr);
    // Replaces the system print dialog (tests, tools).
    void SetPrintDialog(PrintDialogRunner runner) { m_runDialog = std::move(runner); }
    // The printer's document name (the print queue, the proposed output file); without one the
    // owner window's title, else the frame's title.
    void SetDocumentName(const QString& name) { m_docName = name; }
    QString DocumentName() const;
    // Replaces how a failed print or preview print is told (default: ReportPrintFailure in the
    // message script).
    void SetFailureReporter(PrintFailureReporter reporter) {
        m_reportFailure = std::move(reporter);
    }

    // Print dialog, then the job; the frame is gone when this returns (deleted later). A
    // cancelled dialog ends it at once without any owner call.
    JobResult Print();
    // Opens the maximised, application-modal preview window and returns it; the frame ends when
    // the operator closes it. The owner draws each time the preview needs the pages; the
    // preview's own print button prints them as Print() does (PreviewPrinted tells the result).
    QPrintPreviewDialog* Preview();
    // The job on a printer the caller prepared (the PDF export), without dialog; ends the frame.
    JobResult PrintTo(QPrinter& printer);

    PrintOwner* Owner() const;
    QWidget* OwnerWindow() const { return m_ownerWindow; }
    QWidget* PreviousWindow() const { return m_previous; }
    CPrintView& View() { return *m_view; }
    // The window title the frame would carry: kPrintTitle or kPreviewTitle.
    QString Title() const;

    // Frames alive now (a frame is deleted when its job or preview ends).
    static int LiveFrames();

signals:
    // The preview window asked for its pages and got them.
    void PreviewPainted(int pages);
    // The preview's print button printed (or failed to print) the pages.
    void PreviewPrinted(const varokin::print::JobResult& result);

private:
    void End();
    // Names the printer's document and proposes the output file of a print to file.
    void PreparePrinter(QPrinter& printer) const;
    void Report(const JobResult& result) const;

    std::unique_ptr<CPrintView> m_view;
    PrintOwner* m_owner = nullptr;
    QPointer<QWidget> m_ownerWindow;
    bool m_ownerWindowGiven = false;
    QPointer<QWidget> m_previous;
    PrintDialogRunner m_runDialog = RunSystemPrintDialog;
    QString m_docName;
    PrintFailureReporter m_reportFailure;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QPrintPreviewDialog> m_preview;
    bool m_ended = false;
};

} // namespace varokin::print
