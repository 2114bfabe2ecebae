#include "calcui/grid_button.h"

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

QImage LoadBitmap(const std::filesystem::path& path) {
    QImage image(QString::fromStdString(path.string()));
    if (image.isNull())
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

// Where a caption's baseline goes so that it sits visually centred: ideographs fill about
// 0.88 em above the baseline and digits about 0.73 em, so half of ~0.76 em below the centre.
int CentredBaseline(int height, int pixelSize) {
    return static_cast<int>(std::lround(height / 2.0 + 0.37 * pixelSize));
}

} // namespace

CGridButton::CGridButton(int index, const calcui::GridState& grid, GridInput& input,
                         QWidget* parent)
    : QWidget(parent), m_index(index), m_grid(grid), m_input(input), m_place(ButtonLayout(index)),
      m_style(FaceStyleByNumber(m_place.style)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(m_place.x, m_place.y, 0, 0);
    m_font = FaceFont(QStringLiteral("黑体"), 10);
    if (m_place.fontPixels > 0)
        m_font.setPixelSize(m_place.fontPixels);
    SetScript(UiScript::Simplified);
}

bool LoadButtonFaces(const std::filesystem::path& programFolder, const FaceStyle& style,
                     ButtonFaces& faces, std::filesystem::path* missing) {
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
    faces = {};
    return load(false, faces.face, faces.outline) &&
           (!style.hasOpenFace || load(true, faces.openFace, faces.openOutline));
}

bool CGridButton::LoadFaces(const std::filesystem::path& programFolder,
                            std::filesystem::path* missing) {
    ButtonFaces faces;
    if (!LoadButtonFaces(programFolder, m_style, faces, missing))
        return false;
    SetFaces(faces);
    return true;
}

void CGridButton::SetFaces(const ButtonFaces& faces) {
    m_faces = faces;
    resize(m_faces.face.size());
    SyncWithGrid();
}

bool CGridButton::OutOfDate() const {
    return m_shownState != State() || m_shownMouseFlag != MouseFlag();
}

void CGridButton::SyncWithGrid() {
    m_shownState = State();
    m_shownMouseFlag = MouseFlag();
    if (MouseFlag() && calcui::ClassOfButton(m_index) != calcui::ButtonClass::Unassigned)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor(); // the window's arrow shows through
    const QRegion& outline = ShowsOpenFace() ? m_faces.openOutline : m_faces.outline;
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
    painter.drawImage(0, 0, CurrentFace());
    PaintStateTint(painter);
    PaintCaption(painter);
}

void CGridButton::PaintStateTint(QPainter& painter) const {
    // Keys also show their state on the face: a pressed key lights up warm so that its black
    // caption stands out, an unavailable key sinks back so that its grey caption reads as off.
    if (m_style.kind != FaceKind::Key)
        return;
    const QRect area = rect();
    switch (State()) {
    case ButtonState::Pressed: {
        QLinearGradient light(0, 0, 0, area.height());
        light.setColorAt(0.0, QColor(255, 236, 170, 215));
        light.setColorAt(1.0, QColor(236, 176, 64, 215));
        painter.fillRect(area, light);
        painter.fillRect(QRect(0, 0, area.width(), 2), QColor(120, 70, 0, 70));
        break;
    }
    case ButtonState::Unavailable:
        painter.fillRect(area, QColor(22, 28, 40, 165));
        break;
    case ButtonState::Available:
        break;
    }
}

void CGridButton::PaintCaption(QPainter& painter) const {
    if (m_caption.isEmpty())
        return;
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int baseline = CentredBaseline(height(), m_place.fontPixels) + m_place.dy;
    const int left = (width() - metrics.horizontalAdvance(m_caption)) / 2 + m_place.dx;

    if (m_index == calcui::kSingleSided && m_caption.size() == 3) {
        // "单/" and "/双" share the slash; the half of the current choice is drawn last so the
        // slash takes its colour.
        const SplitCaptionColors colors = SingleDoubleCaptionColors(State());
        const QString first = m_caption.left(2);
        const QString second = m_caption.mid(1);
        const int secondLeft = left + metrics.horizontalAdvance(m_caption.left(1));
        const bool firstOnTop = State() == ButtonState::Pressed;
        // On the lit face of a pressed key the grey half gets a dark shadow to stay legible.
        const bool shadowGrey = State() == ButtonState::Pressed;
        const auto draw = [&](Rgb colour, int x, const QString& text) {
            if (shadowGrey && colour != Rgb{0, 0, 0}) {
                painter.setPen(QColor(70, 44, 0, 150));
                painter.drawText(x + 1, baseline + 1, text);
            }
            painter.setPen(ToQColor(colour));
            painter.drawText(x, baseline, text);
        };
        const auto drawFirst = [&] { draw(colors.first, left, first); };
        const auto drawSecond = [&] { draw(colors.second, secondLeft, second); };
        if (firstOnTop) {
            drawSecond();
            drawFirst();
        } else {
            drawFirst();
            drawSecond();
        }
        return;
    }
    painter.setPen(ToQColor(CaptionColor(State())));
    painter.drawText(left, baseline, m_caption);
}

void CGridButton::mousePressEvent(QMouseEvent* event) {
    // Accepted whatever the button does with it: a press on a button never moves the window.
    event->accept();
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
    if (event->button() == Qt::LeftButton && rect().contains(at) &&
        (mask().isEmpty() || mask().contains(at)))
        m_input.Mouse(m_index, MouseAction::Release);
}

} // namespace varokin
