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
    return kGrey;
}

SplitCaptionColors SingleDoubleCaptionColors(ButtonState state) {
    switch (state) {
    case ButtonState::Available:
        return {kGrey, kBlack};
    case ButtonState::Pressed:
        return {kBlack, kGrey};
    case ButtonState::Unavailable:
        break;
    }
    return {kGrey, kGrey};
}

} // namespace varokin
