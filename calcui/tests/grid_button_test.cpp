/*
 * Renders real CGridButton widgets over the fixture's shared GridState and checks the grabbed
 * pixels. It covers the caption colour in each state, the split caption of the kSingleSided
 * button, the lock's open face, how a missing face file is reported and the click mask, then runs
 * a contrast pass over every button in every state. Buttons come from Make, which loads faces from
 * ProgramFolder. Tests change state only through grid.SetState, and some call SyncWithGrid before
 * grabbing. Messages a button sends are kept in NullSink's vector, which no test here reads.
 */
#include "calcui/button_layout.h"
#include "calcui/contrast.h"
#include "calcui/face_tint.h"
#include "calcui/grid_button.h"
#include "calcui/logic/window_messages.h"
#include "platform/folders.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace varokin {
namespace {

// Keeps each GridMessage in a vector instead of delivering it, so a button can send without
// anything listening.
class NullSink : public GridMessageSink {
public:
    void Send(const GridMessage& message) override { messages.push_back(message); }
    std::vector<GridMessage> messages;
};

class GridButtonTest : public ::testing::Test {
protected:
    // Builds button index over the fixture's grid and input with no parent, then loads its faces.
    // A failed load records a test failure naming the missing file, but the button is still
    // returned.
    std::unique_ptr<CGridButton> Make(int index) {
        auto button = std::make_unique<CGridButton>(index, grid, input, nullptr);
        std::filesystem::path missing;
        EXPECT_TRUE(button->LoadFaces(ProgramFolder(), &missing)) << missing;
        return button;
    }

    // Pixels of exactly this colour in the rectangle of the rendered button.
    static int CountColour(const QImage& image, QColor colour, QRect area) {
        int count = 0;
        const QRgb wanted = colour.rgb();
        // QRect bottom() and right() are inclusive, so a 10 by 4 area visits 40 pixels. Only the
        // low 24 bits are compared, so alpha is ignored.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                    ++count;
        return count;
    }

    // Members are built in declaration order, and input takes grid and sink, so both must stay
    // declared above it.
    calcui::GridState grid;
    NullSink sink;
    GridInput input{grid, sink};
};

struct StateColourCase {
    ButtonState state;
    QColor caption;
};

TEST_F(GridButtonTest, CaptionTakesTheColourOfTheState) {
    const StateColourCase cases[] = {
        {ButtonState::Available, QColor(255, 255, 255)},
        {ButtonState::Pressed, QColor(0, 0, 0)},
        {ButtonState::Unavailable, QColor(197, 185, 153)},
    };
    auto button = Make(12); // "平装本", large caption
    for (const StateColourCase& c : cases) {
        grid.SetState(12, c.state);
        button->SyncWithGrid();
        const QImage image = button->grab().toImage();
        // The thresholds leave slack: the state's own colour must fill more than 10 pixels, and
        // each other state's colour must fill fewer than 3, so a few stray exact matches cannot
        // fail the check.
        EXPECT_GT(CountColour(image, c.caption, image.rect()), 10)
            << "state " << static_cast<int>(c.state);
        for (const StateColourCase& other : cases)
            if (other.state != c.state) {
                EXPECT_LT(CountColour(image, other.caption, image.rect()), 3)
                    << "state " << static_cast<int>(c.state) << " shows colour of "
                    << static_cast<int>(other.state);
            }
    }
}

TEST_F(GridButtonTest, SingleDoubleShowsTheChosenHalfInBlack) {
    auto button = Make(calcui::kSingleSided);
    EXPECT_EQ(button->Caption(), QStringLiteral("单/双"));
    const QImage face = button->CurrentFace();
    // Halves stop 3 pixels short of the middle. For a face 120 wide, left covers x 0..56 and right
    // covers x 63..119, leaving the slash column out of both.
    const QRect left(0, 0, face.width() / 2 - 3, face.height());
    const QRect right(face.width() / 2 + 3, 0, face.width() / 2 - 3, face.height());
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor grey(197, 185, 153);
    const QColor chip(kChoiceChip.red, kChoiceChip.green, kChoiceChip.blue);
    // The chip reaches a little over the middle, with the slash it carries.
    const QRect farLeft(0, 0, face.width() / 3, face.height());
    // Outer thirds, for a face 120 wide x 0..39 and 80..119, are where the chip must not appear,
    // because the chip crosses the midline.
    const QRect farRight(face.width() * 2 / 3, 0, face.width() / 3, face.height());

    // Released: both sides, "/双" black on the chip, "单" white on the face.
    grid.SetState(calcui::kSingleSided, ButtonState::Available);
    QImage image = button->grab().toImage();
    EXPECT_GT(CountColour(image, black, right), 5);
    EXPECT_GT(CountColour(image, chip, right), 5);
    EXPECT_GT(CountColour(image, white, left), 5);
    EXPECT_LT(CountColour(image, black, left), 3);
    EXPECT_LT(CountColour(image, chip, farLeft), 3);

    // Pressed: one side, "单/" black on the chip.
    grid.SetState(calcui::kSingleSided, ButtonState::Pressed);
    image = button->grab().toImage();
    EXPECT_GT(CountColour(image, black, left), 5);
    EXPECT_GT(CountColour(image, chip, left), 5);
    EXPECT_LT(CountColour(image, chip, farRight), 3);

    grid.SetState(calcui::kSingleSided, ButtonState::Unavailable);
    image = button->grab().toImage();
    // Unavailable shows no black and no chip anywhere, only grey captions on the whole face.
    EXPECT_LT(CountColour(image, black, image.rect()), 3);
    EXPECT_LT(CountColour(image, chip, image.rect()), 3);
    EXPECT_GT(CountColour(image, grey, image.rect()), 10);
}

// Not a check: 单/双 in its three states, for a person to look at.
TEST_F(GridButtonTest, SavesScreenshotsOfSingleDouble) {
    auto button = Make(calcui::kSingleSided);
    const QString folder = QStringLiteral(VAROKIN_BUILD_DIR "/screenshots");
    // mkpath also returns true when the folder already exists, so repeated runs overwrite the
    // three PNGs. Only whether each save succeeded is checked.
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::pair<ButtonState, const char*> states[] = {
        {ButtonState::Available, "released"},
        {ButtonState::Pressed, "pressed"},
        {ButtonState::Unavailable, "off"},
    };
    for (const auto& [state, name] : states) {
        grid.SetState(calcui::kSingleSided, state);
        EXPECT_TRUE(button->grab().save(folder + "/single-double-" + name + ".png"));
    }
}

TEST_F(GridButtonTest, LockShowsItsOpenFaceWhileUnlocked) {
    // The face is compared right after Make, before any SetState, so this is the face for the
    // grid's starting state.
    auto lock = Make(calcui::kPriceLock);
    const QImage locked(QString::fromStdString(
        (ProgramFolder() / FaceFileName(ButtonLayout(calcui::kPriceLock).style)).string()));
    const QImage open(QString::fromStdString(
        (ProgramFolder() / FaceFileName(ButtonLayout(calcui::kPriceLock).style, true)).string()));
    ASSERT_FALSE(locked.isNull());
    ASSERT_FALSE(open.isNull());
    // The two face files must differ, or the equality checks below could not tell locked from
    // open.
    ASSERT_NE(locked, open);
    // Both sides are compared in Format_RGB32, so the file images are converted before the
    // comparison.
    EXPECT_EQ(lock->CurrentFace(), locked.convertToFormat(QImage::Format_RGB32));
    grid.SetState(calcui::kPriceLock, ButtonState::Available);
    EXPECT_EQ(lock->CurrentFace(), open.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(lock->Caption().isEmpty());
}

TEST_F(GridButtonTest, MissingFaceIsReported) {
    CGridButton button(12, grid, input, nullptr);
    std::filesystem::path missing;
    // The folder does not exist, so LoadFaces fails on the first face it needs and reports that
    // face's full path for button 12's style.
    EXPECT_FALSE(button.LoadFaces("/nonexistent-varokin-folder", &missing));
    EXPECT_EQ(missing, std::filesystem::path("/nonexistent-varokin-folder") /
                           FaceFileName(ButtonLayout(12).style));
    // A button whose faces failed to load keeps a 0 by 0 size.
    EXPECT_EQ(button.size(), QSize(0, 0));
}

TEST_F(GridButtonTest, PressOutsideTheOutlineIsNotAClick) {
    // The rounded corner of a key belongs to the window behind it.
    auto button = Make(13);
    grid.SetState(13, ButtonState::Available);
    // The mask leaves out the rounded corner at (0, 0) but keeps the centre.
    EXPECT_FALSE(button->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(button->mask().contains(button->rect().center()));
}

// The mean colour of image over area: what a caption there is read against.
Rgb MeanColour(const QImage& image, const QRect& area) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    // Each channel is averaged in double and rounded half up by adding 0.5 before the cast. For
    // example, reds 10 and 11 average to 10.5 and become 11.
    return {static_cast<std::uint8_t>(r / n + 0.5), static_cast<std::uint8_t>(g / n + 0.5),
            static_cast<std::uint8_t>(b / n + 0.5)};
}

// Every caption reads at WCAG AA contrast (4.5:1) on its face in every state, both halves of
// 单/双 included; links sit on the title band and never change their state.
TEST_F(GridButtonTest, CaptionsReadOnEveryFaceInEveryState) {
    for (int i = 0; i < calcui::kButtonCount; ++i) {
        auto button = Make(i);
        // Links are checked only while Available, because they never change state.
        const bool link = button->Kind() == FaceKind::Link;
        for (const ButtonState state :
             {ButtonState::Available, ButtonState::Pressed, ButtonState::Unavailable}) {
            if (link && state != ButtonState::Available)
                continue;
            grid.SetState(i, state);
            button->SyncWithGrid();
            const QImage back = button->Background();
            for (const CaptionRun& run : button->CaptionRuns()) {
                // The ground is measured on Background() under each run's box, not on the grabbed
                // widget.
                const Rgb ground = MeanColour(back, run.box);
                EXPECT_GE(ContrastRatio(run.colour, ground), kMinimumTextContrast)
                    << "button " << i << " state " << static_cast<int>(state) << " \""
                    << run.text.toStdString() << "\" " << int(run.colour.red) << ","
                    << int(run.colour.green) << "," << int(run.colour.blue) << " on "
                    << int(ground.red) << "," << int(ground.green) << "," << int(ground.blue);
            }
        }
    }
}

} // namespace
} // namespace varokin
