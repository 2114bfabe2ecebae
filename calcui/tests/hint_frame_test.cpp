#include "calcui/button_layout.h"
#include "calcui/hint_frame.h"
#include "calcui/logic/grid_buttons.h"

#include <gtest/gtest.h>
#include <vector>

namespace varokin {
namespace {

QRect ButtonQRect(int i) {
    const PixelRect r = ButtonRect(i);
    return QRect(r.left, r.top, r.Width(), r.Height());
}

TEST(HintFrameTest, RectangleIsALineThreePixelsWideCentredOnItsCorners) {
    // Hint 101: (67, 207)-(544, 270).
    const QRegion frame = HintFrameRegion(101);
    EXPECT_EQ(frame.boundingRect(), QRect(QPoint(66, 206), QPoint(545, 271)));
    for (const QPoint p : {QPoint(66, 240), QPoint(67, 240), QPoint(68, 240), QPoint(300, 206),
                           QPoint(300, 208), QPoint(545, 240), QPoint(300, 271)})
        EXPECT_TRUE(frame.contains(p)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(65, 240), QPoint(69, 240), QPoint(300, 209), QPoint(300, 240)})
        EXPECT_FALSE(frame.contains(p)) << p.x() << "," << p.y();
}

TEST(HintFrameTest, OutlineFollowsTheStepOfAnIncompleteLastRow) {
    // The cover colours: four rows of three with only two buttons in the last row, so the
    // outline steps in beside 6+6 (38) and passes between it and 光胶 (39).
    const QRegion frame = HintFrameRegion(104);
    const QRect lastFull = ButtonQRect(36); // right column, third row
    const QRect sixSix = ButtonQRect(38);   // middle column, last row
    const QRect gloss = ButtonQRect(39);    // beside it, outside the block
    const int besideFull = lastFull.right() + 2;
    EXPECT_TRUE(frame.contains(QPoint(besideFull, lastFull.center().y())));
    EXPECT_FALSE(frame.contains(QPoint(besideFull, gloss.center().y())));
    EXPECT_TRUE(frame.contains(QPoint(sixSix.right() + 2, sixSix.center().y())));
    // Between the buttons of the block there is no line.
    EXPECT_FALSE(frame.contains(QPoint(ButtonQRect(28).right() + 2, ButtonQRect(28).center().y())));
    // The neighbour outside keeps a pixel of the gap.
    EXPECT_FALSE(frame.contains(QPoint(gloss.left() - 1, gloss.center().y())));
}

TEST(HintFrameTest, FramesNeverCoverAButtonAndStayWithinTheirBounds) {
    for (int hint = calcui::kFirstHint; hint <= calcui::kLastHint; ++hint) {
        const QRegion frame = HintFrameRegion(hint);
        ASSERT_EQ(frame.isEmpty(), hint == 109) << hint;
        for (int i = 0; i < calcui::kButtonCount; ++i)
            EXPECT_FALSE(frame.intersects(ButtonQRect(i))) << "hint " << hint << " button " << i;
        QRegion bounds;
        for (const calcui::HintShape& shape : calcui::HintFrame(hint))
            bounds += QRect(QPoint(shape.left - 1, shape.top - 1),
                            QPoint(shape.right + 1, shape.bottom + 1));
        EXPECT_TRUE((frame - bounds).isEmpty()) << hint;
    }
    // Hint 105 has two pieces: the finishing outline and the cover paper rectangle.
    const QRegion finishing = HintFrameRegion(105);
    EXPECT_TRUE(finishing.contains(QPoint(407, 540)));
    EXPECT_TRUE(finishing.intersects(QRect(218, 481, 177, 131)));
    EXPECT_TRUE(HintFrameRegion(100).isEmpty());
    EXPECT_TRUE(HintFrameRegion(119).isEmpty());
}

// The pixels reachable from a start pixel without crossing a frame, within an area.
class Reachable {
public:
    Reachable(const QRegion& frame, QPoint start, const QRect& area)
        : m_area(area), m_seen(static_cast<std::size_t>(area.width() * area.height()), 0) {
        std::vector<QPoint> todo{start};
        Mark(start);
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                if (area.contains(q) && !Contains(q) && !frame.contains(q)) {
                    Mark(q);
                    todo.push_back(q);
                }
            }
        }
    }
    bool Contains(QPoint p) const { return m_area.contains(p) && m_seen[Offset(p)]; }

private:
    std::size_t Offset(QPoint p) const {
        return static_cast<std::size_t>((p.y() - m_area.top()) * m_area.width() +
                                        (p.x() - m_area.left()));
    }
    void Mark(QPoint p) { m_seen[Offset(p)] = 1; }

    QRect m_area;
    std::vector<char> m_seen;
};

TEST(HintFrameTest, OutlineEnclosesExactlyItsBlock) {
    struct Block {
        int hint, first, last;
    };
    for (const Block b :
         {Block{104, 28, 38}, Block{105, 39, 45}, Block{113, 57, 67}, Block{114, 68, 74}}) {
        const QRegion frame = HintFrameRegion(b.hint);
        const QRect area = frame.boundingRect().adjusted(-4, -4, 4, 4);
        const Reachable inside(frame, ButtonQRect(b.first).center(), area);
        // Closed: from inside, the free margin around the frame is never reached.
        EXPECT_FALSE(inside.Contains(area.topLeft())) << b.hint;
        for (int i = 0; i < calcui::kButtonCount; ++i) {
            const bool member = i >= b.first && i <= b.last;
            EXPECT_EQ(inside.Contains(ButtonQRect(i).center()), member)
                << "hint " << b.hint << " button " << i;
        }
    }
}

} // namespace
} // namespace varokin
