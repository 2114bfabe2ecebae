// Bitmap buttons, described fonts and off-screen drawing: missing pictures and unknown faces fall
// back to the documented defaults; state pictures follow the mouse; off-screen drawing reaches the
// target only when flushed.
#include "uikit/described_font.h"
#include "uikit/font_faces.h"
#include "uikit/offscreen_dc.h"
#include "uikit/tavi_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a pixmap of one flat colour, 40 x 20 unless told otherwise, so a grabbed pixel shows
// which state picture was drawn and the size hint can be checked against the picture's size.
QPixmap Solid(const QColor& color, QSize size = QSize(40, 20)) {
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// Renders the widget and reads one pixel at the horizontal middle, two rows down from the top; for
// a 40 x 20 button that is pixel (20, 2).
QColor CentreOf(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, 2);
}

// The size hint is taken before any load, so an unchanged hint afterwards shows that no failed
// load changed the button's size.
TEST(TaviButtonTest, MissingBitmapsKeepThePlainButton) {
    CTaviButton button("确定");
    const QSize plain = button.sizeHint();
    EXPECT_FALSE(button.LoadBitmaps("/no/such/normal.bmp", "/no/such/hot.bmp"));
    // AutoLoadBitmaps takes a stem, not a file name; the next test shows it adds the state letter
    // and an extension to it.
    EXPECT_FALSE(button.AutoLoadBitmaps("/no/such/stem"));
    EXPECT_FALSE(button.HasBitmaps());
    EXPECT_EQ(button.sizeHint(), plain);
    button.resize(80, 30);
    EXPECT_FALSE(button.grab().isNull()); // draws without pictures
    // A damaged picture file is no picture either.
    QTemporaryDir folder;
    // Named with the U suffix so the stem "broken" finds it as the normal picture; the content
    // starts like a bitmap header but cannot be decoded, so the load must still report false.
    QFile broken(folder.filePath("brokenU.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM not really");
    broken.close();
    EXPECT_FALSE(button.AutoLoadBitmaps(folder.filePath("broken")));
}

TEST(TaviButtonTest, AutoLoadFindsTheStatePicturesAndFollowsTheMouse) {
    QTemporaryDir folder;
    // The hot picture is stored as PNG while the others are BMP, so the stem lookup has to try
    // more than one extension for each state.
    ASSERT_TRUE(Solid(Qt::blue).save(folder.filePath("okU.bmp")));
    ASSERT_TRUE(Solid(Qt::green).save(folder.filePath("okH.png")));
    ASSERT_TRUE(Solid(Qt::red).save(folder.filePath("okD.bmp")));
    CTaviButton button;
    ASSERT_TRUE(button.AutoLoadBitmaps(folder.filePath("ok")));
    // With pictures loaded, the size hint is the normal picture's 40 x 20 rather than the
    // text-based size.
    EXPECT_EQ(button.sizeHint(), QSize(40, 20));
    button.resize(button.sizeHint());
    EXPECT_EQ(CentreOf(button), QColor(Qt::blue));

    // Local, scene and global positions are all (5, 5); sending the event directly sets the hover
    // state without a real mouse.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.MouseOver());
    EXPECT_EQ(CentreOf(button), QColor(Qt::green));
    // Mouse-over is still true here, so red shows that the pressed picture wins over the hot one.
    button.setDown(true);
    EXPECT_EQ(CentreOf(button), QColor(Qt::red));
    button.setDown(false);
    // Hover is cleared through the public handler rather than a leave event.
    button.OnMouseOut();
    EXPECT_FALSE(button.MouseOver());
    EXPECT_EQ(CentreOf(button), QColor(Qt::blue));
}

TEST(TaviButtonTest, MissingStatePicturesFallBackToTheNormalOne) {
    CTaviButton button;
    // Only the normal picture is given; the hot and pressed states have none of their own.
    ASSERT_TRUE(button.SetBitmaps(Solid(Qt::blue)));
    button.resize(40, 20);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(CentreOf(button), QColor(Qt::blue));
    button.setDown(true);
    EXPECT_EQ(CentreOf(button), QColor(Qt::blue));
}

TEST(TaviButtonTest, FontFallsBackToTheDefaultFace) {
    CTaviButton button;
    const QString defaultFamily = button.font().family();
    EXPECT_EQ(defaultFamily, QString::fromUtf8("宋体"));
    struct Case {
        QString face;
        int points;
        bool exact;
    };
    // None of these counts as exact: an unknown face, and the default face with sizes 0, one
    // billion and -4; each must return false and leave the default face with a usable size.
    const Case cases[] = {
        {"No Such Face 12345", 12, false},
        {defaultFamily, 0, false},
        {defaultFamily, 1000000000, false},
        {defaultFamily, -4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(button.SetTextFont(c.face, c.points), c.exact);
        EXPECT_EQ(button.font().family(), defaultFamily);
        // Together with the next check, this shows the out-of-range sizes are never applied as
        // given: the size stays between 1 and 200.
        EXPECT_GT(button.font().pointSize(), 0);
        EXPECT_LE(button.font().pointSize(), 200);
    }
    button.SetFontColor(Qt::darkRed);
    // The font colour is written into the ButtonText palette role.
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::darkRed));
    button.SetButtonDef(true);
    EXPECT_TRUE(button.isDefault());
}

TEST(DescribedFontTest, DescriptionsAndTheirFallbacks) {
    struct Case {
        QString text;
        bool exact;
        // Descriptions are comma lists in the same order as the brace constructor below: face,
        // points, weight, then three flags.
        QString described; // what DescriptionText gives back
    };
    const QString song = QString::fromUtf8("宋体");
    // Whether an exact match is expected depends on the face being installed, so the cases hold on
    // machines with and without it.
    const bool songInstalled = tavi::FaceAvailable(song);
    // Missing trailing fields take defaults (weight 400, flags 0). A bad weight alone is reset
    // while a good size is kept (10,5000 gives 10,400). A size of 0, a non-number size, an empty
    // face, an empty text or too many fields reset the whole description, with size 9.
    const Case cases[] = {
        {song + ",12,700,1,0,1", songInstalled, song + ",12,700,1,0,1"},
        {song + ",10", songInstalled, song + ",10,400,0,0,0"},
        {"No Such Face 12345,10", false, song + ",10,400,0,0,0"},
        {song + ",0,400", false, song + ",9,400,0,0,0"},
        {song + ",10,5000", false, song + ",10,400,0,0,0"},
        {song + ",abc", false, song + ",9,400,0,0,0"},
        {",12", false, song + ",9,400,0,0,0"},
        {"", false, song + ",9,400,0,0,0"},
        {song + ",1,2,3,4,5,6,7", false, song + ",9,400,0,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A fresh font for each case, so no field from an earlier case can carry over.
        CDescribedFont font;
        EXPECT_EQ(font.CreateFromText(c.text), c.exact);
        EXPECT_EQ(font.DescriptionText(), c.described);
    }
    CDescribedFont bold({song, 11, 700, true, true, false});
    EXPECT_TRUE(bold.italic());
    EXPECT_TRUE(bold.underline());
    // Weight 700 is QFont::Bold.
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(bold.pointSize(), 11);
}

TEST(OffscreenDcTest, DrawingReachesTheTargetWhenFlushed) {
    QImage target(50, 40, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        {
            // The off-screen image covers (10, 10, 20, 20) on the target and starts yellow;
            // drawing uses target coordinates, so the square at (15, 15) lands at image pixel (5,
            // 5), because 15 - 10 = 5.
            COffscreenDC offscreen(painter, QRect(10, 10, 20, 20), Qt::yellow);
            offscreen->fillRect(QRect(15, 15, 5, 5), Qt::black); // target coordinates
            EXPECT_EQ(offscreen.Image().pixelColor(5, 5), QColor(Qt::black));
            EXPECT_EQ(offscreen.Image().pixelColor(0, 0), QColor(Qt::yellow));
        }
        {
            // A zero-sized area still gives a usable painter; its line crosses (5, 5) on the
            // target, which must stay white.
            COffscreenDC empty(painter, QRect(5, 5, 0, 0)); // nothing to cover: no crash
            empty->drawLine(0, 0, 10, 10);
        }
    }
    // These reads come after both off-screen objects are gone and the painter has ended, so only
    // what they flushed on destruction can be there.
    EXPECT_EQ(target.pixelColor(12, 12), QColor(Qt::yellow));
    EXPECT_EQ(target.pixelColor(16, 16), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(35, 35), QColor(Qt::white));

    QImage whole(20, 20, QImage::Format_ARGB32);
    whole.fill(Qt::white);
    {
        // The buffer covers the whole image with a green background and writes to it only when
        // destroyed.
        CBufferDC buffer(&whole, Qt::green);
        buffer->fillRect(QRect(0, 0, 5, 5), Qt::blue);
        EXPECT_EQ(whole.pixelColor(10, 10), QColor(Qt::white)); // not yet
    }
    EXPECT_EQ(whole.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(whole.pixelColor(2, 2), QColor(Qt::blue));
}

} // namespace
