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
// The edge around light captions: the dark grey that outlines the buttons' icons.
constexpr engine::Color4B kCaptionEdge{58, 58, 58, 255};

// A one-shot effect at pitch 1, centre pan and full gain; an empty name plays nothing.
void PlaySound(const std::string& file);

// Steps the font size down by 2 from fontSize until the label is strictly narrower and strictly
// lower than the available size; never below smallest (1 unless a screen keeps its captions
// readable). Returns the size it settled on.
float FitLabel(engine::Label* label, float fontSize, const engine::Size& available, float smallest = 1.0f);

// Shrinks a one-line label from fontSize in steps of 2 until it is narrower than maxWidth, but not
// below minSize; a text still too wide there loses characters at its end for an ellipsis ("…").
void FitLabelWithEllipsis(engine::Label* label, float fontSize, float minSize, float maxWidth);

// A caption label in the items' font.
engine::Label* CreateCaption(const std::string& text, float fontSize);

// A light caption gets a dark edge, which keeps it readable on the pale and bright faces of the
// buttons and on whatever lies behind them; a dark caption stands out on its own and has none.
// True when the edge came or went, which changes the caption's size.
bool EdgeCaption(engine::Label* label);
// A button's caption in a new colour, edged as above; a caption fitted from fitFontSize (0: not
// fitted) into the area is fitted again when its edge came or went.
void PaintCaption(engine::Label* label, const engine::Color4B& colour, float fitFontSize,
                  const engine::Size& fitArea, float smallest = 1.0f);

// The picture, or an empty sprite when it cannot be loaded, so a missing asset leaves a blank.
engine::Sprite* CreateSpriteOrEmpty(const std::string& file);

} // namespace SoundItemSupport
