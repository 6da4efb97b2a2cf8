#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// WCAG's relative luminance of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(const Color3B& colour);
// WCAG's contrast ratio of two colours, from 1 (alike) to 21 (black on white), whichever is lighter.
double contrastRatio(const Color3B& first, const Color3B& second);
// The same from two relative luminances.
double contrastRatio(double firstLuminance, double secondLuminance);

} // namespace engine
