// The throw-away print frame every window prints through. A caller makes a CPrintFrame, sets
// its owner and calls Print() or Preview(); the frame lives for one print job or one preview and
// deletes itself at its end, giving the activation back to the window that was active before it.
// CPrintView runs the job itself: the owner's BeginPrinting, PrintPage for each page the printer
// asks for (never beyond the owner's page count) and EndPrinting.
#pragma once

#include "quote/print/print_owner.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewDialog;

namespace varokin::print {

inline constexpr const char* kPrintTitle = "Curve Print";
inline constexpr const char* kPreviewTitle = "Curve Print Preview";

enum class JobStatus {
    Printed,     // the owner was asked for its pages
    Cancelled,   // the print dialog was cancelled: the owner got no call
    NoOwner,     // there is no owner (or its window is gone): nothing was drawn
    CannotPrint, // the printer could not be opened
};

struct JobResult {
    JobStatus status = JobStatus::Printed;
    int pagesPrinted = 0; // pages drawn, counting every copy
};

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
    JobResult RunJob(QPrinter& printer);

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

    // Print dialog, then the job; the frame is gone when this returns (deleted later). A
    // cancelled dialog ends it at once without any owner call.
    JobResult Print();
    // Opens the maximised, application-modal preview window and returns it; the frame ends when
    // the operator closes it. The owner draws each time the preview needs the pages.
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

private:
    void End();

    std::unique_ptr<CPrintView> m_view;
    PrintOwner* m_owner = nullptr;
    QPointer<QWidget> m_ownerWindow;
    bool m_ownerWindowGiven = false;
    QPointer<QWidget> m_previous;
    PrintDialogRunner m_runDialog = RunSystemPrintDialog;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QPrintPreviewDialog> m_preview;
    bool m_ended = false;
};

} // namespace varokin::print
