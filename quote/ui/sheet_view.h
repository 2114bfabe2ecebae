// The client area shared by the quote sheet and the history viewer: the sheet drawn at the
// scroll position from an off-screen buffer, the scroll bar along the right 20 pixels, the edit
// boxes laid over the sheet, and the strip at the bottom with the layout radio buttons 格式1-3 and
// the buttons 打印预览, 打印, 导出PDF, 保存, 关闭. What an edit, a scroll or a layout does is the
// session's; the view shows the outcome.
#pragma once

#include "quote/ui/sheet_session.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>

class QAbstractButton;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace varokin::quote {

// The client area the windows open with: the sheet's width plus the scroll bar, and a page of
// the sheet above the button strip.
inline constexpr int kSheetClientWidth = 600;
inline constexpr int kSheetClientHeight = 700;
inline constexpr int kScrollBarWidth = 20;

// The window's own colour while it is open (the button strip), and the edit boxes' background.
inline const QColor kSheetDialogColor{236, 233, 216};
inline const QColor kSheetBoxColor{235, 235, 235};

enum class SheetCommand { Preview, Print, ExportPdf, Save, Close };

class CSheetView : public QWidget {
    Q_OBJECT
public:
    CSheetView(SheetSession& session, QWidget* parent = nullptr);

    // The edit box of a sheet box (a QLineEdit, the notes a QPlainTextEdit).
    QWidget* Box(SheetBox box) const { return m_boxes[static_cast<std::size_t>(box)]; }
    // The text a box shows now.
    QString BoxTextShown(SheetBox box) const;
    // Types into a box as the operator would (the box's limit applies), then handles the edit.
    void TypeInto(SheetBox box, const QString& text);
    QScrollBar* ScrollBar() const { return m_scrollBar; }
    QRadioButton* LayoutButton(int layout) const;
    QPushButton* CommandButton(SheetCommand command) const;

    // Fills every box from the session (on opening).
    void LoadBoxes();
    // Places the boxes at the session's scroll position (PlaceEdit) and repaints the sheet.
    void Refresh();
    // The last off-screen buffer painted.
    const QImage& Buffer() const { return m_buffer; }

signals:
    void Command(SheetCommand command);
    // A box was edited and the sheet repainted.
    void Edited(SheetBox box);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void CreateBoxes();
    void CreateStrip();
    void PlaceStrip();
    void OnBoxEdited(SheetBox box, const QString& text);
    void OnLayout(int layout);
    void SyncScrollBar();
    void RepaintSheet();

    SheetSession& m_session;
    QScrollBar* m_scrollBar = nullptr;
    std::array<QWidget*, kSheetBoxCount> m_boxes{};
    std::array<QRadioButton*, 3> m_layoutButtons{};
    std::array<QPushButton*, 5> m_commandButtons{};
    QImage m_buffer;
    bool m_loading = false;
};

} // namespace varokin::quote
