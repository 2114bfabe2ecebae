// Resizable bars: the six sizes saved and read back per bar, damaged or absurd stored values,
// all bars of a window at once, and the row sharing of one dock area.
#include "uikit/caption_bar.h"
#include "uikit/resizable_bar.h"
#include "uikit/resizable_dock.h"

#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// First part of every settings section name the bars write.
const QString kPrefix = QStringLiteral("Shop");

class ResizableBarTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    // A new QSettings on the same INI file each time; values reach the file when a QSettings is
    // destroyed, which is why writes are in their own scope before reading back.
    QSettings Store() const {
        return QSettings(m_folder.filePath("profile.ini"), QSettings::IniFormat);
    }

    // Shows frame (800 x 600, a centre label) with one bar docked left; null when the window
    // never appears.
    static CResizableBar* ShowWithBar(QMainWindow& frame) {
        frame.setCentralWidget(new QLabel("centre"));
        auto* bar = new CResizableBar("bar", &frame);
        bar->setWidget(new QLabel("content"));
        frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
        frame.resize(800, 600);
        frame.show();
        // Returns null when the window is never exposed, so the tests stop at their ASSERT instead
        // of measuring an unshown window.
        return QTest::qWaitForWindowExposed(&frame) ? bar : nullptr;
    }

    QTemporaryDir m_folder;
};

// Pairs in the order horizontal, vertical, floating, each as width and height, e.g. horizontal 640
// x 90.
const tavi::BarSizes kSaved{{640, 90}, {180, 420}, {300, 250}};

TEST_F(ResizableBarTest, SizesSurviveASaveAndLoad) {
    CResizableBar bar("bar");
    bar.SetSizes(kSaved);
    {
        QSettings store = Store();
        ASSERT_TRUE(bar.SaveState(store, kPrefix));
        // The section is the prefix, "-ResBar-" and the bar's number; the six keys in alphabetical
        // order match the order of the list built next.
        const QString section = QStringLiteral("Shop-ResBar-%1/").arg(bar.BarNumber());
        QStringList expected;
        for (const char* key :
             {"FloatHeight", "FloatWidth", "HorzHeight", "HorzWidth", "VertHeight", "VertWidth"})
            expected.append(section + key);
        // Exactly these keys: the save writes nothing else to the store.
        QStringList keys = store.allKeys();
        keys.sort();
        EXPECT_EQ(keys, expected);
    }
    CResizableBar other("other");
    // The number, not the name, picks the section, so a bar given the same number reads what the
    // first one saved.
    other.SetBarNumber(bar.BarNumber());
    QSettings store = Store();
    EXPECT_TRUE(other.LoadState(store, kPrefix));
    EXPECT_EQ(other.Sizes(), kSaved);
}

TEST_F(ResizableBarTest, UnusableStoredValuesKeepTheBarsOwnSizes) {
    struct Case {
        const char* key;
        QVariant value; // invalid: the key is missing
    };
    // Each case damages one key: negative, zero, too large, not a number, a fraction, missing, and
    // too large for 64 bits.
    const Case cases[] = {
        {"HorzWidth", -640},
        {"HorzHeight", 0},
        {"VertWidth", QStringLiteral("1000000000")},
        {"VertHeight", QStringLiteral("wide")},
        {"FloatWidth", QStringLiteral("12.5")},
        {"FloatHeight", QVariant()},
        {"HorzWidth", QStringLiteral("99999999999999999999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CResizableBar bar("bar");
        const tavi::BarSizes own = bar.Sizes();
        // The file is removed so each case starts from a store holding only its own section.
        QFile::remove(m_folder.filePath("profile.ini"));
        {
            CResizableBar writer("writer");
            writer.SetBarNumber(bar.BarNumber());
            writer.SetSizes(kSaved);
            QSettings store = Store();
            writer.SaveState(store, kPrefix);
            // StateSection gives the section name without the trailing slash, so one is added
            // before the key.
            const QString key = writer.StateSection(kPrefix) + '/' + c.key;
            if (c.value.isValid())
                store.setValue(key, c.value);
            else
                store.remove(key);
        }
        QSettings store = Store();
        // Any unusable value makes the load return false, yet the usable pairs are still applied.
        EXPECT_FALSE(bar.LoadState(store, kPrefix));
        // The damaged pair keeps the bar's own size, the other pairs are read.
        const QString key = QString::fromLatin1(c.key);
        const tavi::BarSizes got = bar.Sizes();
        // The damaged pair is found by the key's prefix: with VertHeight damaged, vert keeps the
        // bar's own size while horz and floating take kSaved.
        EXPECT_EQ(got.horz, key.startsWith("Horz") ? own.horz : kSaved.horz);
        EXPECT_EQ(got.vert, key.startsWith("Vert") ? own.vert : kSaved.vert);
        EXPECT_EQ(got.floating, key.startsWith("Float") ? own.floating : kSaved.floating);
    }
}

TEST_F(ResizableBarTest, SetSizesIgnoresAbsurdPairs) {
    CResizableBar bar("bar");
    const tavi::BarSizes own = bar.Sizes();
    // Each pair is judged on its own: a negative width and a width of one billion are rejected,
    // and 20 x 30 is taken.
    bar.SetSizes({{-1, 50}, {1000000000, 5}, {20, 30}});
    EXPECT_EQ(bar.Sizes().horz, own.horz);
    EXPECT_EQ(bar.Sizes().vert, own.vert);
    EXPECT_EQ(bar.Sizes().floating, QSize(20, 30));
}

TEST_F(ResizableBarTest, AllBarsOfAWindowAtOnce) {
    QMainWindow frame;
    auto* left = new CResizableBar("left", &frame);
    // The caption bar is saved and loaded by the window-wide calls together with the plain bar.
    auto* right = new CCaptionBar(QString::fromUtf8("属性"), &frame);
    frame.addDockWidget(Qt::LeftDockWidgetArea, left);
    frame.addDockWidget(Qt::RightDockWidgetArea, right);
    left->SetSizes({{500, 80}, {150, 300}, {200, 200}});
    ASSERT_TRUE(right->SetDefaultWidth(222));
    // A negative default width is rejected and 222 stays.
    EXPECT_FALSE(right->SetDefaultWidth(-3));
    EXPECT_EQ(right->DefaultWidth(), 222);
    // Read only after SetDefaultWidth, so these are the sizes that were saved, whatever that call
    // changed.
    const tavi::BarSizes leftSizes = left->Sizes();
    const tavi::BarSizes rightSizes = right->Sizes();
    {
        QSettings store = Store();
        ASSERT_TRUE(CResizableBar::SaveAllStates(&frame, store, kPrefix));
    }
    // Overwritten with sizes that differ from the saved ones, so a successful load shows up as a
    // change.
    left->SetSizes({{100, 100}, {100, 100}, {100, 100}});
    right->SetSizes({{100, 100}, {100, 100}, {100, 100}});
    QSettings store = Store();
    EXPECT_TRUE(CResizableBar::LoadAllStates(&frame, store, kPrefix));
    EXPECT_EQ(left->Sizes(), leftSizes);
    EXPECT_EQ(right->Sizes(), rightSizes);
}

TEST_F(ResizableBarTest, BarsOfOneAreaShareItsLength) {
    QMainWindow frame;
    frame.setCentralWidget(new QLabel("centre"));
    auto* first = new CResizableBar("first", &frame);
    auto* second = new CResizableBar("second", &frame);
    first->setWidget(new QLabel("1"));
    second->setWidget(new QLabel("2"));
    frame.addDockWidget(Qt::LeftDockWidgetArea, first);
    frame.addDockWidget(Qt::LeftDockWidgetArea, second);
    frame.resize(800, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Makes the two bars clearly unequal first, so that evening them out later can be seen.
    frame.resizeDocks({first, second}, {100, 400}, Qt::Vertical);
    QCoreApplication::processEvents();
    ASSERT_GT(std::abs(first->height() - second->height()), 100);

    EXPECT_EQ(CResizableDockBar(&frame, Qt::LeftDockWidgetArea).Bars(),
              (QList<CResizableBar*>{first, second}));
    EXPECT_TRUE(first->ShareRowSpace());
    QCoreApplication::processEvents();
    // After sharing, the heights differ by at most 2 pixels.
    EXPECT_LE(std::abs(first->height() - second->height()), 2);
    EXPECT_TRUE(first->IsVertDocked());
    EXPECT_FALSE(first->IsHorzDocked());
    // The top area holds no bars, so there is nothing to share and the call returns false.
    EXPECT_FALSE(CResizableDockBar(&frame, Qt::TopDockWidgetArea).ShareRowSpace());
}

TEST_F(ResizableBarTest, DockedBarTakesItsRememberedThickness) {
    QMainWindow frame;
    CResizableBar* bar = ShowWithBar(frame);
    ASSERT_NE(bar, nullptr);
    bar->SetSizes({{300, 120}, {260, 300}, {200, 200}});
    QCoreApplication::processEvents();
    // Docked left, the bar takes the width of its vertical pair, 260, within 2 pixels.
    EXPECT_NEAR(bar->width(), 260, 2);
    // Moving the bar to the bottom area makes it take the height of its horizontal pair, 120.
    frame.addDockWidget(Qt::BottomDockWidgetArea, bar); // docked elsewhere: signal applies size
    QCoreApplication::processEvents();
    EXPECT_NEAR(bar->height(), 120, 2);
}

TEST_F(ResizableBarTest, FloatingBarTakesItsFloatingSize) {
    QMainWindow frame;
    CResizableBar* bar = ShowWithBar(frame);
    ASSERT_NE(bar, nullptr);
    bar->SetSizes({{300, 120}, {260, 300}, {333, 222}});
    bar->setFloating(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(CResizableFloatFrame(bar).IsFloating());
    // A floating bar takes its floating pair exactly and reports no dock area.
    EXPECT_EQ(bar->size(), QSize(333, 222));
    EXPECT_EQ(bar->DockedArea(), Qt::NoDockWidgetArea);
    // A floating size larger than the screen is cut down to it.
    const QSize huge(tavi::kMaxBarExtent, tavi::kMaxBarExtent);
    // A floating size of kMaxBarExtent in both directions is reduced to fit the screen's available
    // width.
    EXPECT_LE(CResizableFloatFrame(bar).FitOnScreen(huge).width(),
              bar->screen()->availableGeometry().width());
}

TEST_F(ResizableBarTest, CaptionBarClosesFromItsGripper) {
    QMainWindow frame;
    auto* bar = new CCaptionBar(QString::fromUtf8("属性"), &frame);
    frame.addDockWidget(Qt::RightDockWidgetArea, bar);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(bar->CaptionLabel()->text(), QString::fromUtf8("属性"));
    // The close button is a child of the custom title bar widget.
    auto* close = bar->titleBarWidget()->findChild<CResizableCloseButton*>();
    ASSERT_NE(close, nullptr);
    close->click();
    // Clicking it hides the bar without destroying it, so the bar can still be used below.
    EXPECT_TRUE(bar->isHidden());
    bar->setWindowTitle("Layers"); // no Chinese: the Latin caption face
    EXPECT_EQ(bar->CaptionLabel()->text(), "Layers");
}

} // namespace
