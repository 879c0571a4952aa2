#pragma once
// The look every widget uses: colours, type sizes, spacing, corners, touch targets and the
// pressed and disabled states (docs/design.md explains them). Sizes are written in
// density-independent pixels (dp) and turned into canvas units by `dp()`: the game's canvases
// are designed at 900 x 1600 units, 900 units across a 360-dp phone, so one dp is 2.5 units.
#include "engine/render/color.hpp"

namespace engine::ui::theme {

inline constexpr float kUnitsPerDp = 2.5f;
constexpr float dp(float value) { return value * kUnitsPerDp; }

// An sRGB colour written as 0xRRGGBB, with an alpha.
constexpr Color rgb(unsigned hex, float alpha = 1.0f) {
  return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f,
          float(hex & 255) / 255.0f, alpha};
}

// Colours: one accent (a fresh teal) on light, warm surfaces; text near-black and mid grey.
inline constexpr Color kAccent = rgb(0x10796D);        // white text on it: 5.3 : 1
inline constexpr Color kAccentSoft = rgb(0xDDF1ED);    // a selected chip, a focus ring
inline constexpr Color kBackground = rgb(0xF6F5F2);    // behind everything
inline constexpr Color kSurface = rgb(0xFFFFFF);       // cards, dialogs, bars
inline constexpr Color kSurfaceMuted = rgb(0xEEECE8);  // chips, placeholders, tracks
inline constexpr Color kDivider = rgb(0xE2DFDA);
inline constexpr Color kTextPrimary = rgb(0x1F2328);    // on white: 15.8 : 1
inline constexpr Color kTextSecondary = rgb(0x62666D);  // on white: 5.8 : 1
inline constexpr Color kOnAccent = rgb(0xFFFFFF);
inline constexpr Color kScrim = rgb(0x14161A, 0.45f);  // behind a dialog
inline constexpr Color kShadow = rgb(0x000000, 0.14f);

// States, as tints multiplied into a control's colours.
inline constexpr Color kTintNormal = {1, 1, 1, 1};
inline constexpr Color kTintHover = {0.96f, 0.96f, 0.96f, 1};
inline constexpr Color kTintPressed = {0.86f, 0.86f, 0.86f, 1};
inline constexpr Color kTintDisabled = {1, 1, 1, 0.38f};
inline constexpr float kStateFadeSeconds = 0.15f;

// Type scale (DejaVu Sans; WenQuanYi Micro Hei for Japanese).
inline constexpr float kTextDisplay = dp(26);
inline constexpr float kTextTitle = dp(20);
inline constexpr float kTextSubtitle = dp(16);
inline constexpr float kTextBody = dp(15);
inline constexpr float kTextLabel = dp(14);  // buttons and chips, bold
inline constexpr float kTextCaption = dp(12);
inline constexpr float kTextCredit = dp(10);  // a photo's credit over its picture
inline constexpr float kLineSpacing = 1.15f;

// The 8-dp grid.
inline constexpr float kSpaceHalf = dp(4);
inline constexpr float kSpace = dp(8);
inline constexpr float kSpace2 = dp(16);
inline constexpr float kSpace3 = dp(24);
inline constexpr float kSpace4 = dp(32);

// Shapes and targets.
inline constexpr float kRadiusCard = dp(16);
inline constexpr float kRadiusButton = dp(12);
inline constexpr float kRadiusDialog = dp(20);
inline constexpr float kTouchTarget = dp(48);  // the least a thumb gets, visible or not
inline constexpr float kButtonHeight = dp(48);
inline constexpr float kIconSize = dp(24);
inline constexpr float kScrollWheelStep = dp(48);  // content moved per wheel notch

}  // namespace engine::ui::theme
