#include "cards/print/card_face.h"

#include "cards/print/print_text.h"
#include "platform/utf8.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace varokin::cards {
namespace {

// Room kept between a text and the box edge, and between the two columns of a row.
constexpr double kEdgeMargin = 4;
constexpr double kColumnGap = 4;

struct Faces {
    QFont name;    // 楷体_GB2312 22 points
    QFont company; // 宋体, height 18 · sx, weight 900
    QFont small;   // 宋体 9 points (department, job)
    QFont mobile;  // 黑体 11.5 points
    QFont line;    // 宋体 9.3 points (the labelled lines)
};

Faces MakeFaces(double sx) {
    Faces f{PrintFont("楷体_GB2312", 22), PrintFont("宋体", 0), PrintFont("宋体", 9),
            PrintFont("黑体", 11.5), PrintFont("宋体", 9.3)};
    f.company.setPixelSize(std::max(1, static_cast<int>(std::lround(18 * sx))));
    f.company.setWeight(QFont::Black);
    // Names come in any script; let them be shaped.
    f.name.setStyleStrategy(QFont::PreferDefault);
    return f;
}

} // namespace

double CardFaceScaleY(double sx, CardSurface surface) {
    return surface == CardSurface::Paper ? 0.9 * sx : 1.0;
}

int CardTextWidth(std::string_view utf8) {
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const bool valid = utf8::Decode(utf8, i, cp);
        width += (valid && cp < 0x80) ? 1 : 2;
    }
    return width;
}

void PaintCardFace(QPainter& painter, const CardRecord& card, const CardBox& box, double sx,
                   CardSurface surface, UiScript script) {
    const double sy = CardFaceScaleY(sx, surface);
    const bool screen = surface == CardSurface::Screen;
    const double L = box.left, R = box.right, T = box.top;
    const double midX = (box.left + box.right) / 2;
    const double midY = (box.top + box.bottom) / 2;
    const double half = (R - L) / 2;
    // The labelled lines sit 20 units lower on screen.
    const double lower = screen ? 20 : 0;

    painter.save();
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    const Faces faces = MakeFaces(sx);
    PrintTextPlacer place(painter, sx, sy);
    const double inLeft = L + kEdgeMargin;
    const double inRight = R - kEdgeMargin;
    const auto label = [script](const char* text, const std::string& value) {
        return ToUiScript(text, script) + value;
    };

    // The name ends near midX + 20: twelve half-width units are taken as half the box.
    const double nameX = L + half + 20 - CardTextWidth(card.Name) * half / 12;
    place.Text(card.Name, faces.name, QColor(128, 0, 0), std::max(nameX, inLeft), midY - 50,
               inRight);
    // The company is centred: twenty full-width characters are taken as the whole box.
    const double companyX = L + half - CardTextWidth(card.Company) * (R - L) / 80;
    place.Text(card.Company, faces.company, QColor(0, 0, 128), std::max(companyX, inLeft),
               T + (screen ? 20 : 10), inRight);
    place.Text(card.Dept, faces.small, Qt::black, midX + 25, midY - 45, inRight);
    place.Text(card.Job, faces.small, Qt::black, midX + 25, midY - 32, inRight);
    place.Text(card.Mobile, faces.mobile, Qt::black, midX - 45, midY - 12, inRight);

    const double leftColumnEnd = midX + 5 - kColumnGap;
    place.Text(label("地址:", card.Adress), faces.line, Qt::black, L + 15, midY + 15 + lower,
               inRight);
    place.Text(label("电话:", card.Tel), faces.line, Qt::black, L + 15, midY + 30 + lower,
               leftColumnEnd);
    place.Text(label("邮编:", card.Post), faces.line, Qt::black, L + 15, midY + 45 + lower,
               leftColumnEnd);
    place.Text(label("传真:", card.Fax), faces.line, Qt::black, midX + 5, midY + 30 + lower,
               inRight);
    place.Text(label("网址:", card.Net), faces.line, Qt::black, midX + 5, midY + 45 + lower,
               inRight);
    place.Text(label("电邮:", card.Email), faces.line, Qt::black, L + 15, midY + 60 + lower,
               leftColumnEnd);
    place.Text(label("QQ:", card.QQ), faces.line, Qt::black, midX + 5, midY + 60 + lower, inRight);
    place.Text(label("MSN:", card.MSN), faces.line, Qt::black, L + 15, midY + 75 + lower, inRight);
    painter.restore();
}

} // namespace varokin::cards
