// The flat drawing: one-pixel frames in the palette's mid colour, the highlight colour when the
// control is under the mouse or has the focus.
#include "uikit/flat_look.h"

#include <QPainter>
#include <QStyleOption>

namespace {

// Draws a tick inside box, inset by 3 pixels on each side: it starts at the middle of the left
// edge, goes down to the bottom at 40% of the width, then up to the top-right corner. The painter
// is saved and restored so the antialiasing and the 1.6-wide pen do not carry over to later
// drawing.
void CheckMark(QPainter* painter, const QRect& box, const QColor& color) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(color, 1.6));
    const QRectF r = QRectF(box).adjusted(3, 3, -3, -3);
    painter->drawPolyline(QPolygonF{QPointF(r.left(), r.center().y()),
                                    QPointF(r.left() + r.width() * 0.4, r.bottom()),
                                    QPointF(r.right(), r.top())});
    painter->restore();
}

} // namespace

// The manager is kept so that Lit can ask it for a control's part. The manager must outlive this
// style, which it does when the style is the manager's own m_core.
CFlatLookManager::CFlatCore::CFlatCore(const CFlatLookManager* manager) : m_manager(manager) {}

// Focus wins first. A control the manager knows uses its part's hot flag instead of the style
// state. Only unmanaged widgets fall back to Qt's mouse-over state.
bool CFlatLookManager::CFlatCore::Lit(const QStyleOption* option, const QWidget* widget) const {
    if (option->state & State_HasFocus)
        return true;
    // A managed control follows its part's highlight, which the timer drops when the mouse
    // has gone without a leave event.
    if (const CFlatControl* flat = m_manager->FindControl(widget))
        return flat->IsHot();
    return option->state & State_MouseOver;
}

QColor CFlatLookManager::CFlatCore::BorderColor(const QStyleOption* option,
                                                const QWidget* widget) const {
    // A disabled control always gets the disabled Mid colour, whether or not it has the focus or
    // the mouse.
    if (!(option->state & State_Enabled))
        return option->palette.color(QPalette::Disabled, QPalette::Mid);
    return Lit(option, widget) ? option->palette.color(QPalette::Highlight)
                               : option->palette.color(QPalette::Mid);
}

// Fills rect, then outlines it with the border colour. Antialiasing is turned off so the one-pixel
// line stays sharp.
void CFlatLookManager::CFlatCore::FlatFrame(QPainter* painter, const QRect& rect,
                                            const QStyleOption* option, const QWidget* widget,
                                            const QBrush& fill) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(rect, fill);
    painter->setPen(BorderColor(option, widget));
    // With a one-pixel pen, drawRect covers width + 1 by height + 1 pixels. Shrinking by one keeps
    // the right and bottom edges inside rect; for a 100×20 rect the lines land on x 0 and 99 and y
    // 0 and 19.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void CFlatLookManager::CFlatCore::drawPrimitive(PrimitiveElement element,
                                                const QStyleOption* option, QPainter* painter,
                                                const QWidget* widget) const {
    const QPalette& pal = option->palette;
    switch (element) {
    case PE_PanelLineEdit:
    case PE_FrameLineEdit:
        // The panel fills the Base colour under the outline, while the frame element draws only
        // the outline over what is already there.
        FlatFrame(painter, option->rect, option, widget,
                  element == PE_PanelLineEdit ? pal.brush(QPalette::Base) : QBrush(Qt::NoBrush));
        return;
    case PE_PanelButtonCommand: {
        QColor face = pal.color(QPalette::Button);
        // A pressed or checked face is 12% darker, and a hovered one slightly lighter. The hover
        // test reads Qt's state directly and not Lit, while the border colour still goes through
        // Lit.
        if (option->state & (State_Sunken | State_On))
            face = face.darker(112);
        else if (option->state & State_MouseOver)
            face = face.lighter(104);
        FlatFrame(painter, option->rect, option, widget, face);
        return;
    }
    case PE_PanelButtonTool:
        // An idle tool button draws nothing at all, so it stays flat until it is hovered, pressed
        // or checked.
        if (option->state & (State_MouseOver | State_Sunken | State_On))
            FlatFrame(painter, option->rect, option, widget,
                      option->state & (State_Sunken | State_On)
                          ? pal.color(QPalette::Button).darker(110)
                          : pal.color(QPalette::Button));
        return;
    case PE_FrameDefaultButton:
    case PE_FrameButtonBevel:
        // Returning without drawing suppresses the base style's default-button ring and bevel,
        // which would add a second frame around the flat one.
        return;
    case PE_IndicatorCheckBox:
        FlatFrame(painter, option->rect, option, widget, pal.brush(QPalette::Base));
        if (option->state & State_On)
            CheckMark(painter, option->rect, pal.color(QPalette::Text));
        else if (option->state & State_NoChange)
            painter->fillRect(option->rect.adjusted(3, 3, -3, -3), pal.color(QPalette::Mid));
        return;
    case PE_IndicatorRadioButton: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The half-pixel inset puts the antialiased one-pixel pen on pixel centres, so the circle
        // is not clipped at the rect's edges.
        const QRectF circle = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->setPen(BorderColor(option, widget));
        painter->setBrush(pal.brush(QPalette::Base));
        painter->drawEllipse(circle);
        if (option->state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(pal.color(QPalette::Text));
            // The checked dot is a further 3.5 pixels in from the ring on each side, filled in the
            // Text colour with no outline.
            painter->drawEllipse(circle.adjusted(3.5, 3.5, -3.5, -3.5));
        }
        painter->restore();
        return;
    }
    case PE_FrameTabWidget:
    case PE_FrameGroupBox:
        FlatFrame(painter, option->rect, option, widget, Qt::NoBrush);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void CFlatLookManager::CFlatCore::drawComplexControl(ComplexControl control,
                                                     const QStyleOptionComplex* option,
                                                     QPainter* painter,
                                                     const QWidget* widget) const {
    const QPalette& pal = option->palette;
    // An editable combo box gets an edit-like Base fill and a drop-down list gets the Button fill.
    // Both get the same frame and a vertical separator line at the left edge of the arrow area.
    if (control == CC_ComboBox) {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        const bool editable = combo && combo->editable;
        FlatFrame(painter, option->rect, option, widget,
                  editable ? pal.brush(QPalette::Base) : pal.brush(QPalette::Button));
        // The option is copied so the arrow keeps the control's state and palette, with only its
        // rect replaced.
        QStyleOption arrow(*option);
        arrow.rect = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        painter->save();
        painter->setPen(BorderColor(option, widget));
        painter->drawLine(arrow.rect.topLeft(), arrow.rect.bottomLeft());
        painter->restore();
        arrow.rect.adjust(3, 3, -3, -3);
        // Calling QProxyStyle::drawPrimitive directly hands the arrow to the base style's drawing,
        // not to this class's override.
        QProxyStyle::drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
        return;
    }
    if (control == CC_SpinBox) {
        FlatFrame(painter, option->rect, option, widget, pal.brush(QPalette::Base));
        for (SubControl part : {SC_SpinBoxUp, SC_SpinBoxDown}) {
            QStyleOption arrow(*option);
            arrow.rect = subControlRect(CC_SpinBox, option, part, widget);
            // A part with an empty rect in the base style is skipped, so no stray separator line
            // is drawn.
            if (arrow.rect.isEmpty())
                continue;
            painter->save();
            painter->setPen(BorderColor(option, widget));
            painter->drawLine(arrow.rect.topLeft(), arrow.rect.bottomLeft());
            painter->restore();
            arrow.rect.adjust(2, 1, -2, -1);
            QProxyStyle::drawPrimitive(part == SC_SpinBoxUp ? PE_IndicatorArrowUp
                                                            : PE_IndicatorArrowDown,
                                       &arrow, painter, widget);
        }
        return;
    }
    // Every other complex control, such as sliders and scroll bars, is drawn unchanged by the base
    // style.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
