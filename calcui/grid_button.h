// One of the 124 skinned buttons of the calculator window. It shows its face bitmap cut to the
// face's outline, the caption in the colour of its state, and the hand cursor while its mouse
// flag is on; mouse actions go to the grid input, which applies the click rules. State and mouse
// flag are read from the calculator's grid; the button only remembers what it last showed.
#pragma once

#include "calcui/button_layout.h"
#include "calcui/caption_colors.h"
#include "calcui/grid_input.h"
#include "calcui/logic/grid_state.h"
#include "platform/script.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <filesystem>
#include <vector>

namespace varokin {

// The pictures of one face style, loaded once and shared by every button of the style.
struct ButtonFaces {
    QImage face;     // "res/<style>.bmp"
    QImage openFace; // "res/<style>o.bmp" for the lock; null otherwise
    QRegion outline; // cut from face by the button outline rule
    QRegion openOutline;
};

// Loads the faces of style from programFolder; false (with missing set to the path that
// failed) when a face is missing or unreadable.
bool LoadButtonFaces(const std::filesystem::path& programFolder, const FaceStyle& style,
                     ButtonFaces& faces, std::filesystem::path* missing);

// One stretch of a caption drawn in one colour: 单/双 has two, every other caption one.
struct CaptionRun {
    QString text;
    QPoint origin; // left end of the baseline
    QRect box;     // the text's box
    Rgb colour;
    bool onChip = false; // drawn on the light chip of the current choice
};

class CGridButton : public QWidget {
    Q_OBJECT
public:
    // A button for index at its place of the layout; grid and input must outlive it.
    CGridButton(int index, const calcui::GridState& grid, GridInput& input, QWidget* parent);

    // Loads "res/<style>.bmp" (and the lock's open face) from programFolder, sizes the button
    // to the face and cuts its outline. False when a face is missing or unreadable; the button
    // then stays 0 x 0. missing receives the path that failed.
    bool LoadFaces(const std::filesystem::path& programFolder, std::filesystem::path* missing);
    // Takes faces already loaded for this button's style.
    void SetFaces(const ButtonFaces& faces);

    // Re-reads state and mouse flag from the grid: cursor, outline and repaint.
    void SyncWithGrid();
    // True when the grid's state or mouse flag differs from what the button shows.
    bool OutOfDate() const;
    // Shows the caption in script (through ToUiScript).
    void SetScript(UiScript script);

    int Index() const { return m_index; }
    ButtonState State() const { return m_grid.State(m_index); }
    bool MouseFlag() const { return m_grid.MouseEnabled(m_index); }
    // The caption as shown, in the current script; empty for picture buttons.
    QString Caption() const { return m_caption; }
    // The face currently shown (the lock shows its open face while available).
    const QImage& CurrentFace() const;
    // The box the caption's text is drawn in; empty for picture buttons.
    QRect CaptionArea() const;
    // The caption as it is drawn, in drawing order (later runs on top); none for pictures.
    std::vector<CaptionRun> CaptionRuns() const;
    // Everything under the caption: the face, its state tint and the chip of 单/双.
    QImage Background() const;
    // Face kind of the button's style (how its state shows).
    FaceKind Kind() const { return m_style.kind; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool ShowsOpenFace() const;
    void PaintChips(class QPainter& painter, const std::vector<CaptionRun>& runs) const;
    QPoint CaptionOrigin() const; // left end of the caption's baseline

    int m_index;
    const calcui::GridState& m_grid;
    GridInput& m_input;
    const ButtonPlace& m_place;
    const FaceStyle& m_style;
    QString m_caption;
    QFont m_font; // 黑体 at the layout's pixel size
    ButtonFaces m_faces;
    ButtonState m_shownState = ButtonState::Unavailable;
    bool m_shownMouseFlag = false;
};

} // namespace varokin
