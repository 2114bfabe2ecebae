/*
 * Maps a button state to caption colours: white when available, black when pressed and grey
 * otherwise. The split variant returns two colours and a number, which is 2, 1 or 0 for the same
 * three states.
 */
#include "calcui/caption_colors.h"

namespace varokin {

namespace {
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{197, 185, 153};
} // namespace

Rgb CaptionColor(ButtonState state) {
    switch (state) {
    case ButtonState::Available:
        return kWhite;
    case ButtonState::Pressed:
        return kBlack;
    case ButtonState::Unavailable:
        break;
    }
    // Unavailable and any value not listed fall through to grey.
    return kGrey;
}

SplitCaptionColors SingleDoubleCaptionColors(ButtonState state) {
    switch (state) {
    case ButtonState::Available:
        return {kWhite, kBlack, 2};
    case ButtonState::Pressed:
        return {kBlack, kBlack, 1};
    case ButtonState::Unavailable:
        break;
    }
    return {kGrey, kGrey, 0};
}

} // namespace varokin
