/*
 * Tests PaintCardFace by painting onto a RecordingDevice, which records each drawn text with its
 * baseline, font and colour. Positions are checked against layout numbers traced by hand. The
 * cases cover the right-aligned name and centred company at two scales, the vertical offsets that
 * differ between Paper and Screen, script-mapped labels on an empty card, that texts of extreme
 * cards stay inside the box and their column, and that control characters become spaces. The last
 * test saves screen and paper renderings as PNG images for inspection.
 */
#include "cards/print/card_face.h"
#include "platform/testing/recording_device.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace varokin::cards {
namespace {

using testing_support::RecordingDevice;

// Every field is filled, so each labelled line is drawn; the count of 13 texts in the offsets test
// depends on this.
CardRecord FullCard() {
    CardRecord c;
    c.Company = "北京华彩印刷有限公司";
    c.Dept = "销售部";
    c.Name = "张小明";
    c.Job = "经理";
    c.Adress = "北京市朝阳区建国路88号";
    c.Post = "100022";
    c.Tel = "010-65881234";
    c.Fax = "010-65881235";
    c.Email = "zhang@huacai.cn";
    c.Mobile = "13901234567";
    c.QQ = "12345678";
    c.MSN = "zhang@hotmail.com";
    c.Net = "www.huacai.cn";
    return c;
}

// Uses the same top-left corner (17, 30) as the first box on a card page.
const CardBox kBox{17, 30, 17 + kCardBoxWidth, 30 + kCardBoxHeight};
// The card view's box on screen.
const CardBox kScreenBox{90, 40, 450, 283};

// On paper sx is the page width in device units over the window's 748 pixels; an A4 page is
// 8.27 inches wide, so a device of dpi dots per inch has this sx.
double PaperScale(int dpi) {
    // For example, 300 dpi gives 300·8.27/748 ≈ 3.317.
    return dpi * 8.27 / 748;
}

TEST(CardFace, NameIsRightAlignedAndCompanyCentredByTextWidth) {
    struct Case {
        const char* name;
        double x; // layout units from the box's left edge, before scaling
    };
    // Three Chinese characters (width 6) start at L + 104.5, two at L + 132.7, one Latin name of
    // four letters (width 4) like two Chinese characters.
    const Case cases[] = {{"张小明", 104.5}, {"张三", 132.0 + 2.0 / 3}, {"Anna", 132.0 + 2.0 / 3}};
    // A fractional scale checks that the product is truncated after scaling, not before.
    for (double sx : {1.0, 2.5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " sx " + std::to_string(sx));
            CardRecord card = FullCard();
            card.Name = c.name;
            RecordingDevice device;
            QPainter painter(&device);
            PaintCardFace(painter, card, kBox, sx, CardSurface::Paper, UiScript::Simplified);
            painter.end();
            const auto names = device.TextsEqual(QString::fromUtf8(c.name));
            ASSERT_EQ(names.size(), 1u);
            // Expected as trunc((L + x)·sx): at sx 2.5 and x 104.5 that is trunc(121.5·2.5) = 303.
            EXPECT_EQ(names[0].baseline.x(), std::trunc((kBox.left + c.x) * sx));
            EXPECT_EQ(names[0].color, QColor(128, 0, 0));
            // 北京华彩印刷有限公司: width 20, so x = L + 169 - 20 · 338 / 80 = L + 84.5.
            const auto company = device.TextsEqual(QString::fromUtf8(card.Company));
            ASSERT_EQ(company.size(), 1u);
            EXPECT_EQ(company[0].baseline.x(), std::trunc((kBox.left + 84.5) * sx));
            // The company font is 18 units scaled: 18 px at sx 1 and lround(45) = 45 px at sx 2.5.
            EXPECT_EQ(company[0].font.pixelSize(), std::lround(18 * sx));
            EXPECT_EQ(company[0].color, QColor(0, 0, 128));
        }
    }
}

// The top of each line of the face, in layout units from the box top (midY = top + 110).
TEST(CardFace, ScreenMovesCompanyAndLabelledLinesDown) {
    struct Case {
        const char* text;
        double paperY;
        double screenY;
        double x; // from the box's left edge
    };
    // Screen moves the company down by 10 and every labelled line down by 20; the department, job
    // and mobile lines keep their paper offsets.
    const Case cases[] = {
        {"北京华彩印刷有限公司", 10, 20, 84.5},
        {"销售部", 110 - 45, 110 - 45, 169 + 25},
        {"经理", 110 - 32, 110 - 32, 169 + 25},
        {"13901234567", 110 - 12, 110 - 12, 169 - 45},
        {"地址:北京市朝阳区建国路88号", 110 + 15, 110 + 35, 15},
        {"电话:010-65881234", 110 + 30, 110 + 50, 15},
        {"邮编:100022", 110 + 45, 110 + 65, 15},
        {"传真:010-65881235", 110 + 30, 110 + 50, 169 + 5},
        {"网址:www.huacai.cn", 110 + 45, 110 + 65, 169 + 5},
        {"电邮:zhang@huacai.cn", 110 + 60, 110 + 80, 15},
        {"QQ:12345678", 110 + 60, 110 + 80, 169 + 5},
        {"MSN:zhang@hotmail.com", 110 + 75, 110 + 95, 15},
    };
    const double sx = 3;
    for (CardSurface surface : {CardSurface::Paper, CardSurface::Screen}) {
        const double scale = surface == CardSurface::Paper ? sx : 1;
        // The expected paper sy is 0.9·sx, that is 2.7 here; on Screen both scales are 1.
        const double sy = surface == CardSurface::Paper ? 0.9 * sx : 1;
        RecordingDevice device;
        QPainter painter(&device);
        PaintCardFace(painter, FullCard(), kBox, scale, surface, UiScript::Simplified);
        painter.end();
        // Twelve listed texts plus the name, so no line is drawn twice and none is left out.
        EXPECT_EQ(device.engine.texts_.size(), 13u); // the name and the twelve above
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            const auto found = device.TextsEqual(QString::fromUtf8(c.text));
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].baseline.x(), std::trunc((kBox.left + c.x) * scale));
            const double top = surface == CardSurface::Paper ? c.paperY : c.screenY;
            // The baseline lies 0.86 em below the top of the text.
            const double ascent = found[0].baseline.y() - std::trunc((kBox.top + top) * sy);
            EXPECT_GT(ascent, 0);
            EXPECT_LT(ascent, 0.9 * QFontMetricsF(found[0].font, &device).height());
        }
    }
}

TEST(CardFace, LabelsAreMappedToTheScriptAndPrintedForEmptyFields) {
    RecordingDevice device;
    QPainter painter(&device);
    // On an empty card only the labels are drawn: no name, company or other value text appears.
    PaintCardFace(painter, CardRecord{}, kBox, 1, CardSurface::Paper, UiScript::Traditional);
    painter.end();
    QStringList texts;
    for (const auto& t : device.engine.texts_)
        texts << t.text;
    // The comparison is ordered, so it also fixes the order in which the labels are drawn.
    EXPECT_EQ(texts,
              QStringList({"地址:", "電話:", "郵編:", "傳真:", "網址:", "電郵:", "QQ:", "MSN:"}));
}

// Whatever the card holds, every text ends inside the box, and the left column of a two-column
// row ends before the right column starts.
TEST(CardFace, TextsStayInsideTheBox) {
    // Fifty wide Chinese characters are put in every text field to force elision.
    std::string fifty;
    for (int i = 0; i < 50; ++i)
        fifty += "國";
    // 'W' is among the widest Latin letters, so this tests width measurement on Latin text rather
    // than a count of characters.
    std::string latin(100, 'W');
    CardRecord atLimit;
    for (CardField field : kTextCardFields)
        *TextField(atLimit, field) = fifty;
    atLimit.Email = latin;
    atLimit.Mobile = latin;
    CardRecord emoji = FullCard();
    // Each emoji is a surrogate pair in UTF-16, so an ellipsis cut must not land between the two
    // halves.
    emoji.Name = "😀😀😀😀😀😀";
    CardRecord mixed = FullCard();
    mixed.Name = "Ивано́в محمد 李 Ωmega";
    mixed.Company = "ACME International Printing & Packaging Holdings (HK) Ltd.";
    CardRecord wideLatin = FullCard();
    wideLatin.Name = "WWWWWWWWWWWW";
    const std::pair<const char*, CardRecord> cards[] = {{"empty", CardRecord{}},
                                                        {"at limit", atLimit},
                                                        {"emoji", emoji},
                                                        {"mixed", mixed},
                                                        {"wide latin", wideLatin}};
    struct Surface {
        CardSurface surface;
        int dpi;
        CardBox box;
    };
    // Two paper resolutions and the screen, so the truncation and eliding are checked at different
    // device scales.
    const Surface surfaces[] = {{CardSurface::Paper, 300, kBox},
                                {CardSurface::Paper, 1200, kBox},
                                {CardSurface::Screen, 96, kScreenBox}};
    for (const auto& [surface, dpi, box] : surfaces) {
        for (const auto& [label, card] : cards) {
            SCOPED_TRACE(std::string(label) + " at " + std::to_string(dpi));
            // For example, 1200 dpi gives 1200·8.27/748 ≈ 13.27.
            const double sx = surface == CardSurface::Paper ? PaperScale(dpi) : 1;
            // sy comes from CardFaceScaleY itself here rather than from the 0.9 rule assumed
            // above.
            const double sy = CardFaceScaleY(sx, surface);
            // The device is far larger than any box, so no text is clipped by the device edge.
            RecordingDevice device(20000, 30000, dpi);
            QPainter painter(&device);
            PaintCardFace(painter, card, box, sx, surface, UiScript::Simplified);
            painter.end();
            const double boxLeft = box.left * sx, boxRight = box.right * sx;
            const double boxBottom = box.bottom * sy;
            const double midX = (box.left + box.right) / 2 * sx;
            for (const auto& t : device.engine.texts_) {
                SCOPED_TRACE(t.text.toStdString());
                EXPECT_GE(t.baseline.x(), boxLeft);
                EXPECT_LE(device.Right(t), boxRight);
                // The descent below the baseline must end above the box's bottom edge.
                EXPECT_LE(t.baseline.y() + QFontMetricsF(t.font, &device).descent(), boxBottom);
                // Left column texts of the two-column rows (电话, 邮编, 电邮) stop before midX + 5.
                if (t.text.startsWith(u"电话") || t.text.startsWith(u"邮编") ||
                    t.text.startsWith(u"电邮")) {
                    // The right column starts at midX + 5·sx, so a left-column text must end by
                    // then.
                    EXPECT_LE(device.Right(t), midX + 5 * sx);
                }
            }
        }
    }
}

TEST(CardFace, LineBreaksInAFieldAreDrawnAsSpaces) {
    CardRecord card = FullCard();
    // CR and LF each become a space, so two spaces appear where the line break was.
    card.Company = "华彩印刷\r\n有限公司";
    card.Adress = "朝阳区\t建国路";
    RecordingDevice device;
    QPainter painter(&device);
    PaintCardFace(painter, card, kBox, 1, CardSurface::Paper, UiScript::Simplified);
    painter.end();
    EXPECT_EQ(device.TextsEqual(QString::fromUtf8("华彩印刷  有限公司")).size(), 1u);
    EXPECT_EQ(device.TextsEqual(QString::fromUtf8("地址:朝阳区 建国路")).size(), 1u);
}

TEST(CardFace, Screenshot) {
    // Creates the directory before saving, since QImage::save fails on a missing directory.
    QDir().mkpath(VAROKIN_SCREENSHOT_DIR);
    for (CardSurface surface : {CardSurface::Screen, CardSurface::Paper}) {
        const int dpi = surface == CardSurface::Paper ? 200 : 96;
        const double sx = surface == CardSurface::Paper ? PaperScale(dpi) : 1;
        const double sy = CardFaceScaleY(sx, surface);
        const CardBox box = surface == CardSurface::Paper
                                ? CardBox{10, 10, 10 + kCardBoxWidth, 10 + kCardBoxHeight}
                                : CardBox{10, 10, 370, 253};
        // The image is the box plus a margin of 10 layout units to the right and below, scaled by
        // sx and sy.
        QImage image(static_cast<int>((box.right + 10) * sx),
                     static_cast<int>((box.bottom + 10) * sy), QImage::Format_RGB32);
        // The image's resolution is set to match dpi, so point-sized fonts render at their paper
        // size; one inch is 0.0254 m.
        image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
        image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
        image.fill(Qt::lightGray);
        QPainter painter(&image);
        // Only the card box is filled white, so its extent shows against the grey background.
        painter.fillRect(QRectF(box.left * sx, box.top * sy, (box.right - box.left) * sx,
                                (box.bottom - box.top) * sy),
                         Qt::white);
        PaintCardFace(painter, FullCard(), box, sx, surface, UiScript::Simplified);
        painter.end();
        const QString name =
            surface == CardSurface::Screen ? "card_face_screen.png" : "card_face_paper.png";
        EXPECT_TRUE(image.save(QString(VAROKIN_SCREENSHOT_DIR) + "/" + name));
    }
}

} // namespace
} // namespace varokin::cards
