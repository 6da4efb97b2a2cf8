#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// Pieces every sound menu item shares: the click, caption fitting and images that may be missing.
namespace SoundItemSupport {

constexpr const char* kClickSound = "btn_click.mp3";
constexpr const char* kCaptionFont = "Roboto-Black.ttf";

// A one-shot effect at pitch 1, centre pan and full gain; an empty name plays nothing.
void PlaySound(const std::string& file);

// Steps the font size down by 2 from fontSize until the label is strictly narrower and strictly
// lower than the available size; never below 1. Returns the size it settled on.
float FitLabel(engine::Label* label, float fontSize, const engine::Size& available);

// Shrinks a one-line label from fontSize in steps of 2 until it is narrower than maxWidth, but not
// below minSize; a text still too wide there loses characters at its end for an ellipsis ("…").
void FitLabelWithEllipsis(engine::Label* label, float fontSize, float minSize, float maxWidth);

// A caption label in the items' font.
engine::Label* CreateCaption(const std::string& text, float fontSize);

// The picture, or an empty sprite when it cannot be loaded, so a missing asset leaves a blank.
engine::Sprite* CreateSpriteOrEmpty(const std::string& file);

} // namespace SoundItemSupport
