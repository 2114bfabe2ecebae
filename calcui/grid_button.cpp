/*
 * Implements the skinned grid button: it loads face bitmaps, cuts each face's outline into the
 * widget mask, paints face, state tint, the 单/双 chip and the caption, and passes left-button mouse
 * actions to GridInput. State and mouse flag are always read from the grid; SyncWithGrid records
 * what was shown so that OutOfDate can compare it against the grid. The caption's layout is worked
 * out in one place: CaptionOrigin centres it, CaptionRuns splits it into coloured runs, and
 * paintEvent and Background both draw chips from those runs. The button stays 0 x 0 until SetFaces
 * sizes it to its face.
 */
#include "calcui/grid_button.h"

#include "calcui/face_tint.h"
#include "calcui/skin_region.h"
#include "platform/qt/fonts.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace varokin {

namespace {

QColor ToQColor(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// A failed load returns the null image untouched so that the caller can test isNull; a loaded one
// is brought to RGB32, the format FaceInState also works in.
QImage LoadBitmap(const std::filesystem::path& path) {
    QImage image(QString::fromStdString(path.string()));
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

// Where a caption's baseline goes so that it sits visually centred: ideographs fill about
// 0.88 em above the baseline and digits about 0.73 em, so half of ~0.76 em below the centre.
int CentredBaseline(int height, int pixelSize) {
    // For example, height 40 and 20 pixels give 20 + 7.4 = 27.4, rounded to baseline 27; with
    // fontPixels 0 the second term drops out and the baseline sits at mid-height.
    return static_cast<int>(std::lround(height / 2.0 + 0.37 * pixelSize));
}

} // namespace

CGridButton::CGridButton(int index, const calcui::GridState& grid, GridInput& input,
                         QWidget* parent)
    : QWidget(parent), m_index(index), m_grid(grid), m_input(input), m_place(ButtonLayout(index)),
      m_style(FaceStyleByNumber(m_place.style)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the position is set here; the size comes from the face in SetFaces.
    setGeometry(m_place.x, m_place.y, 0, 0);
    m_font = FaceFont(QStringLiteral("黑体"), 10);
    // A pixel size is applied only when the layout gives a positive one; otherwise the font keeps
    // the size FaceFont gave it.
    if (m_place.fontPixels > 0)
        m_font.setPixelSize(m_place.fontPixels);
    // Fills m_caption at once, so a button has its caption before any script change.
    SetScript(UiScript::Simplified);
}

bool LoadButtonFaces(const std::filesystem::path& programFolder, const FaceStyle& style,
                     ButtonFaces& faces, std::filesystem::path* missing) {
    // Loads one face and cuts its outline; on failure it records the failing path and leaves the
    // outline unset.
    const auto load = [&](bool open, QImage& face, QRegion& outline) {
        const std::filesystem::path path = programFolder / FaceFileName(style.number, open);
        face = LoadBitmap(path);
        if (face.isNull()) {
            if (missing)
                *missing = path;
            return false;
        }
        outline = RegionFromColumns(ButtonOutlineColumns(face));
        return true;
    };
    // Cleared first so that nothing from an earlier load survives a failure. The open face is
    // tried only after the plain face loaded, so missing names the first path that failed.
    faces = {};
    return load(false, faces.face, faces.outline) &&
           (!style.hasOpenFace || load(true, faces.openFace, faces.openOutline));
}

bool CGridButton::LoadFaces(const std::filesystem::path& programFolder,
                            std::filesystem::path* missing) {
    ButtonFaces faces;
    // On failure m_faces and the size stay as they were.
    if (!LoadButtonFaces(programFolder, m_style, faces, missing))
        return false;
    SetFaces(faces);
    return true;
}

void CGridButton::SetFaces(const ButtonFaces& faces) {
    m_faces = faces;
    // Resized before SyncWithGrid so that the mask and repaint apply to the face's full size.
    resize(m_faces.face.size());
    SyncWithGrid();
}

bool CGridButton::OutOfDate() const {
    return m_shownState != State() || m_shownMouseFlag != MouseFlag();
}

void CGridButton::SyncWithGrid() {
    m_shownState = State();
    m_shownMouseFlag = MouseFlag();
    // The hand shows only when the mouse flag is on and the button has a class with a task.
    if (MouseFlag() && calcui::ClassOfButton(m_index) != calcui::ButtonClass::Unassigned)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor(); // the window's arrow shows through
    const QRegion& outline = ShowsOpenFace() ? m_faces.openOutline : m_faces.outline;
    // An empty outline leaves the current mask in place; comparing first skips re-setting an
    // identical mask. For the lock this switches between open and closed outlines as its state
    // changes.
    if (!outline.isEmpty() && mask() != outline)
        setMask(outline);
    update();
}

void CGridButton::SetScript(UiScript script) {
    m_caption = QString::fromStdString(ToUiScript(m_place.caption, script)).trimmed();
    update();
}

const QImage& CGridButton::CurrentFace() const {
    return ShowsOpenFace() ? m_faces.openFace : m_faces.face;
}

bool CGridButton::ShowsOpenFace() const {
    // The lock is unavailable exactly while the prices are locked.
    return m_style.hasOpenFace && State() != ButtonState::Unavailable;
}

void CGridButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Layers in order: face, tint, chips, then text, so the chips lie beneath the caption's
    // letters.
    painter.drawImage(0, 0, CurrentFace());
    PaintStateTint(painter, rect(), m_style.kind, State());
    const std::vector<CaptionRun> runs = CaptionRuns();
    PaintChips(painter, runs);
    painter.setFont(m_font);
    for (const CaptionRun& run : runs) {
        painter.setPen(ToQColor(run.colour));
        painter.drawText(run.origin, run.text);
    }
}

QImage CGridButton::Background() const {
    // The same first three layers as paintEvent, without the text.
    QImage image = FaceInState(CurrentFace(), m_style.kind, State());
    QPainter painter(&image);
    PaintChips(painter, CaptionRuns());
    return image;
}

void CGridButton::PaintChips(QPainter& painter, const std::vector<CaptionRun>& runs) const {
    for (const CaptionRun& run : runs) {
        if (!run.onChip)
            continue;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ToQColor(kChoiceChipRim), 1));
        painter.setBrush(ToQColor(kChoiceChip));
        // The chip reaches 2 pixels past the text on each side, and the half-pixel inset puts the
        // 1-pixel rim on pixel centres so it draws sharp.
        painter.drawRoundedRect(
            QRectF(run.box.adjusted(-2, 0, 2, 0)).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.restore();
    }
}

QPoint CGridButton::CaptionOrigin() const {
    const QFontMetrics metrics(m_font);
    // For example, width 60 and a caption 30 pixels wide give x = 15 + dx.
    return {(width() - metrics.horizontalAdvance(m_caption)) / 2 + m_place.dx,
            CentredBaseline(height(), m_place.fontPixels) + m_place.dy};
}

QRect CGridButton::CaptionArea() const {
    if (m_caption.isEmpty())
        return {};
    const QFontMetrics metrics(m_font);
    const QPoint origin = CaptionOrigin();
    // Clipped to the widget, so a caption shifted past the edge yields only its visible part.
    return QRect(origin.x(), origin.y() - metrics.ascent(), metrics.horizontalAdvance(m_caption),
                 metrics.ascent() + metrics.descent())
        .intersected(rect());
}

std::vector<CaptionRun> CGridButton::CaptionRuns() const {
    if (m_caption.isEmpty())
        return {};
    const QFontMetrics metrics(m_font);
    const QPoint origin = CaptionOrigin();
    const auto run = [&](const QString& text, int x, Rgb colour, bool onChip) {
        const QRect box(x, origin.y() - metrics.ascent(), metrics.horizontalAdvance(text),
                        metrics.ascent() + metrics.descent());
        return CaptionRun{text, QPoint(x, origin.y()), box.intersected(rect()), colour, onChip};
    };
    // Only button kSingleSided with a three-character caption is split; any other caption is one
    // run in the state's colour.
    if (m_index != calcui::kSingleSided || m_caption.size() != 3)
        return {run(m_caption, origin.x(), CaptionColor(State()), false)};

    // The slash goes with the half of the current choice, onto its chip.
    const SplitCaptionColors colors = SingleDoubleCaptionColors(State());
    // chosen 0 (unavailable) draws the whole caption as one run in the first colour.
    if (colors.chosen == 0)
        return {run(m_caption, origin.x(), colors.first, false)};
    // The cut keeps the slash with the chosen half: chosen 1 gives "单/" | "双", chosen 2 gives "单"
    // | "/双". The second run starts at the first part's advance, so the two runs sit where the
    // whole caption would.
    const int cut = colors.chosen == 1 ? 2 : 1;
    const int secondLeft = origin.x() + metrics.horizontalAdvance(m_caption.left(cut));
    return {run(m_caption.left(cut), origin.x(), colors.first, colors.chosen == 1),
            run(m_caption.mid(cut), secondLeft, colors.second, colors.chosen == 2)};
}

void CGridButton::mousePressEvent(QMouseEvent* event) {
    // Accepted whatever the button does with it: a press on a button never moves the window.
    event->accept();
    // Only the left button acts; other buttons are accepted and dropped.
    if (event->button() == Qt::LeftButton)
        m_input.Mouse(m_index, MouseAction::Press);
}

void CGridButton::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_input.Mouse(m_index, MouseAction::DoubleClick);
}

void CGridButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A release counts only over the button, as a release outside it belongs to another window.
    const QPoint at = event->position().toPoint();
    // With no mask the whole rectangle counts; with one, a release over a cut-away corner does
    // not.
    if (event->button() == Qt::LeftButton && rect().contains(at) &&
        (mask().isEmpty() || mask().contains(at)))
        m_input.Mouse(m_index, MouseAction::Release);
}

} // namespace varokin
