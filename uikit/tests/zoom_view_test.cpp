// The zoom view: walking the presets in and out, zooming to factors, presets, rectangles and the
// window, Ctrl + wheel; and the rubber-band trackers it drags with.
#include "uikit/rubber_tracker.h"
#include "uikit/zoom_presets.h"
#include "uikit/zoom_view.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The tolerance absorbs rounding in factors such as 2/3 and 1/6.
constexpr double kEps = 1e-9;

// With no scroll bars and no frame, the 800 x 600 scene fits 400 x 300 at min(400 / 800, 300 /
// 600) = 0.5. The window and rectangle tests rely on this fit.
class ZoomViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setFrameShape(QFrame::NoFrame);
        m_view.scene()->setSceneRect(0, 0, 800, 600);
        m_view.resize(404, 304); // 400 x 300 inside the fitting margin
        m_view.show();           // the viewport gets its size when shown
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }
    CZoomView m_view;
};

// The view starts at 1, so the first ZoomIn gives 1.5. The 13 presets run from 0.125 (index 0) to
// 8, and the view's transform scale must match the reported factor. Stepping past either end
// returns false and leaves the factor unchanged.
TEST_F(ZoomViewTest, WalksThePresetsInAndOut) {
    const std::vector<double> up{1.5, 2, 3, 4, 6, 8};
    for (double expected : up) {
        EXPECT_TRUE(m_view.ZoomIn());
        EXPECT_NEAR(m_view.GetZoomFactor(), expected, kEps);
    }
    EXPECT_FALSE(m_view.ZoomIn()); // at the largest
    EXPECT_NEAR(m_view.GetZoomFactor(), 8, kEps);
    EXPECT_NEAR(m_view.transform().m11(), 8, kEps);

    const std::vector<double> down{6, 4, 3, 2, 1.5, 1, 2.0 / 3, 0.5, 1.0 / 3, 0.25, 1.0 / 6, 0.125};
    for (double expected : down) {
        EXPECT_TRUE(m_view.ZoomOut());
        EXPECT_NEAR(m_view.GetZoomFactor(), expected, kEps);
    }
    EXPECT_FALSE(m_view.ZoomOut());
    EXPECT_EQ(m_view.GetPresetIndex(), 0);
}

// 0.7 lies between the presets 2/3 and 1, so it has no index. ZoomIn goes to the next larger
// preset and ZoomOut to the next smaller one. 0.33333333333 counts as 1/3, so ZoomIn moves on to
// 0.5 instead of landing on 1/3 again.
TEST_F(ZoomViewTest, StepsFromAFactorBetweenPresets) {
    ASSERT_TRUE(m_view.ZoomTo(0.7));
    EXPECT_EQ(m_view.GetPresetIndex(), -1);
    EXPECT_TRUE(m_view.ZoomIn());
    EXPECT_NEAR(m_view.GetZoomFactor(), 1, kEps);
    ASSERT_TRUE(m_view.ZoomTo(0.7));
    EXPECT_TRUE(m_view.ZoomOut());
    EXPECT_NEAR(m_view.GetZoomFactor(), 2.0 / 3, kEps);
    // A factor a rounding away from a preset counts as that preset.
    ASSERT_TRUE(m_view.ZoomTo(0.33333333333));
    EXPECT_TRUE(m_view.ZoomIn());
    EXPECT_NEAR(m_view.GetZoomFactor(), 0.5, kEps);
}

TEST_F(ZoomViewTest, ZoomToKeepsInsideThePresets) {
    struct Case {
        double factor;
        bool accepted;
        double result;
    };
    const Case cases[] = {
        {2.5, true, 2.5},
        {100, true, 8},
        {0.01, true, 0.125},
        {0, false, 2.5},
        {-2, false, 2.5},
        {std::numeric_limits<double>::quiet_NaN(), false, 2.5},
        {std::numeric_limits<double>::infinity(), false, 2.5},
    };
    m_view.ZoomTo(2.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        m_view.ZoomTo(2.5);
        EXPECT_EQ(m_view.ZoomTo(c.factor), c.accepted);
        EXPECT_NEAR(m_view.GetZoomFactor(), c.result, kEps);
    }
    // Index 12 is the last of the 13 presets (8), so 13 and -1 are refused.
    EXPECT_TRUE(m_view.ZoomToPreset(12));
    EXPECT_NEAR(m_view.GetZoomFactor(), 8, kEps);
    EXPECT_FALSE(m_view.ZoomToPreset(13));
    EXPECT_FALSE(m_view.ZoomToPreset(-1));
}

// The factor is the smaller of 400 / width and 300 / height, clamped to [0.125, 8]: 80000 x 60000
// gives 0.005, which becomes 0.125. A rectangle drawn backwards is normalized first, and one with
// zero width is refused, leaving the factor at 1.
TEST_F(ZoomViewTest, ZoomsToRectanglesAndTheWindow) {
    struct Case {
        QRectF rect;
        bool accepted;
        double factor;
    };
    const Case cases[] = {
        {QRectF(0, 0, 800, 600), true, 0.5},  // the whole scene
        {QRectF(100, 100, 100, 50), true, 4}, // width decides: 400 / 100
        {QRectF(0, 0, 40, 300), true, 1},     // height decides: 300 / 300
        {QRectF(50, 50, 1, 1), true, 8},      // tiny: the largest preset
        {QRectF(0, 0, 80000, 60000), true, 0.125},
        {QRectF(200, 150, -100, -50), true, 4}, // drawn backwards
        {QRectF(10, 10, 0, 40), false, 0},
    };
    for (const Case& c : cases) {
        m_view.ZoomTo(1);
        EXPECT_EQ(m_view.ZoomToRectangle(c.rect), c.accepted);
        EXPECT_NEAR(m_view.GetZoomFactor(), c.accepted ? c.factor : 1, kEps);
    }
    // Zooming to the window fits the whole scene, which is 0.5 whatever the factor was before.
    m_view.ZoomTo(3);
    EXPECT_TRUE(m_view.ZoomToWindow());
    EXPECT_NEAR(m_view.GetZoomFactor(), 0.5, kEps);
    // The rectangle zoomed to is centred.
    m_view.ZoomToRectangle(QRectF(100, 100, 100, 50));
    // The viewport's centre maps back to the middle of the rectangle, (150, 125), within one
    // pixel.
    const QPointF centre = m_view.mapToScene(m_view.viewport()->rect().center());
    EXPECT_NEAR(centre.x(), 150, 1);
    EXPECT_NEAR(centre.y(), 125, 1);
}

// Each notch is 120 units of vertical angle delta. With Ctrl, +120 takes 1 to 1.5, and two -120
// notches go to 1 and then 2/3. Without Ctrl the view scrolls instead. The spy counts exactly the
// three zooms.
TEST_F(ZoomViewTest, ControlWheelZooms) {
    QSignalSpy changes(&m_view, &CZoomView::zoomChanged);
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(10, 10), m_view.mapToGlobal(QPoint(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view.viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_NEAR(m_view.GetZoomFactor(), 1.5, kEps);
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    EXPECT_NEAR(m_view.GetZoomFactor(), 2.0 / 3, kEps);
    wheel(120, Qt::NoModifier); // scrolls, does not zoom
    EXPECT_NEAR(m_view.GetZoomFactor(), 2.0 / 3, kEps);
    EXPECT_EQ(changes.count(), 3);
}

// In rectangle mode, a left-button drag in the viewport selects the area to zoom to on release.
TEST_F(ZoomViewTest, RectangleModeZoomsToTheDraggedArea) {
    m_view.SetZoomMode(CZoomView::ZoomMode::Rectangle);
    QWidget* viewport = m_view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseMove(viewport, QPoint(50, 25));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    // About 100 x 50 at factor 1 (the band includes both corner pixels) fills 400 x 300 at 4.
    EXPECT_NEAR(m_view.GetZoomFactor(), 4, 0.1);
}

// Non-positive and NaN values are dropped, duplicates merged and the rest sorted: {2, -1, NaN, 1,
// 2, 0} becomes {1, 2}. When nothing usable remains, the 13 default presets are returned.
TEST(ZoomPresetsTest, CleaningPresets) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(tavi::CleanZoomPresets({2, -1, nan, 1, 2, 0}), (std::vector<double>{1, 2}));
    EXPECT_EQ(tavi::CleanZoomPresets({}), tavi::DefaultZoomPresets());
    EXPECT_EQ(tavi::CleanZoomPresets({-1, 0}), tavi::DefaultZoomPresets());
    ASSERT_EQ(tavi::DefaultZoomPresets().size(), 13u);
}

// A null boundary means the whole 200 x 100 widget, so (-5, 500) is pulled to (0, 99), the last
// pixel. Bounds at (10, 10) of size 20 end at pixel 29. A rectangle given backwards is normalized
// first.
TEST(RubberTrackerTest, PointsStayInsideTheBoundary) {
    QWidget area;
    area.resize(200, 100);
    CRubberTracker tracker(&area);
    struct Case {
        QRect bounds;
        QPoint in;
        QPoint out;
    };
    const Case cases[] = {
        {QRect(), QPoint(50, 50), QPoint(50, 50)},
        {QRect(), QPoint(-5, 500), QPoint(0, 99)},
        {QRect(10, 10, 20, 20), QPoint(0, 100), QPoint(10, 29)},
        {QRect(30, 30, -20, -20), QPoint(100, 0), QPoint(29, 10)}, // given backwards
    };
    for (const Case& c : cases) {
        tracker.SetBoundary(c.bounds);
        EXPECT_EQ(tracker.RestrictPoint(c.in), c.out);
    }
}

// After Attach, the tracker follows mouse events on the widget. Dragging from (150, 80) up to (20,
// 10) is reported as the normalized rectangle. Escape ends the second drag with cancelled, and a
// later End returns a null rectangle without emitting finished again.
TEST(RubberTrackerTest, DragsEndsAndCancels) {
    QWidget area;
    area.resize(200, 100);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    CRubberTracker tracker(&area);
    tracker.Attach();
    QSignalSpy finished(&tracker, &CRubberTracker::finished);
    QSignalSpy cancelled(&tracker, &CRubberTracker::cancelled);

    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    QTest::mouseMove(&area, QPoint(20, 10));
    QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toRect(), QRect(QPoint(20, 10), QPoint(150, 80)));

    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(tracker.IsTracking());
    QTest::keyClick(&area, Qt::Key_Escape);
    EXPECT_FALSE(tracker.IsTracking());
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(tracker.End().isNull());
    EXPECT_EQ(finished.count(), 1);
}

// A one-pixel move is treated as a click and reports the start point, while a larger drag reports
// a rectangle. Each gesture emits only its own signal.
TEST(RubberTrackerTest, SelectTrackerTellsClicksFromDrags) {
    QWidget area;
    area.resize(200, 100);
    CSelectTracker tracker(&area);
    QSignalSpy points(&tracker, &CSelectTracker::pointSelected);
    QSignalSpy rects(&tracker, &CRubberTracker::finished);
    tracker.Begin(QPoint(40, 40));
    tracker.Move(QPoint(41, 41));
    tracker.End();
    tracker.Begin(QPoint(40, 40));
    tracker.Move(QPoint(90, 70));
    tracker.End();
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points[0][0].toPoint(), QPoint(40, 40));
    ASSERT_EQ(rects.count(), 1);
    EXPECT_EQ(rects[0][0].toRect(), QRect(QPoint(40, 40), QPoint(90, 70)));
}

} // namespace
