// Where the 124 grid buttons sit on the skin, which face each one wears and how its caption is
// set. The skin generator draws the background and the faces from the same tables, so the
// pictures and the layout cannot drift apart.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace varokin {

// The calculator background "res/back.bmp".
inline constexpr int kBackWidth = 1000;
inline constexpr int kBackHeight = 690;

// A rectangle in window pixels; right and bottom are exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(const PixelRect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    bool Intersects(const PixelRect& r) const {
        return r.left < right && left < r.right && r.top < bottom && top < r.bottom;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What a face style is used for; decides how the generator draws it and how a state is shown.
enum class FaceKind {
    Key,     // a rounded key with a caption; the state also tints the face
    Picture, // a picture without caption (lock, window buttons, card manager)
    Link,    // flat text link on the title band; only the caption colour shows the state
};

// One of the 17 face styles; the face file is "res/<number>.bmp".
struct FaceStyle {
    int number = 0;
    int width = 0;
    int height = 0;
    FaceKind kind = FaceKind::Key;
    bool hasOpenFace = false; // the lock also has "res/<number>o.bmp"
};

inline constexpr int kFaceStyleCount = 17;

// All face styles, numbered 1..17 in order.
std::span<const FaceStyle> FaceStyles();
// The style with this number; style 1 for a number outside 1..17.
const FaceStyle& FaceStyleByNumber(int number);
// "res/<number>.bmp", or "res/<number>o.bmp" for the open face.
std::string FaceFileName(int number, bool openFace = false);

// One grid button: position of its top-left corner, face style, caption and caption font.
// The caption is centred on the face (outer blanks ignored), then moved by (dx, dy).
struct ButtonPlace {
    int index = 0;
    int x = 0;
    int y = 0;
    int style = 1;
    std::string_view caption; // simplified Chinese; empty for picture buttons
    int fontPixels = 13;      // 黑体 pixel size
    int dx = 0;
    int dy = 0;
};

// The 124 buttons in index order.
std::span<const ButtonPlace> GridLayout();
// The place of button index; index is clamped to 0..123.
const ButtonPlace& ButtonLayout(int index);
// The rectangle button index covers on the window.
PixelRect ButtonRect(int index);

// The areas the window paints over the background.
namespace skin_area {
inline constexpr PixelRect kDisplay{0, 30, 781, 166};          // job, summary and input lines
inline constexpr PixelRect kColumnCaptions{80, 330, 551, 356}; // "单张" "封面" "内页"
inline constexpr PixelRect kPriceCaption{800, 340, 876, 361};  // "设置单价"
inline constexpr PixelRect kLockCaption{900, 340, 971, 361};   // "双击解锁" / "双击锁定"
} // namespace skin_area

// A blinking hint frame and the buttons it surrounds. Rectangles are the frames' own corner
// coordinates; frames that follow a button block's contour give its bounding box.
struct HintRegion {
    int hint = 0;
    PixelRect frame;
    int firstButton = 0;
    int lastButton = 0;
};

// Every hint region with the button range it must enclose.
std::span<const HintRegion> HintRegions();

} // namespace varokin
