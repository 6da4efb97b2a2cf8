#pragma once

#include <string>

namespace engine {
class Harness;
}

// What makes every caption on a screen readable for a child: letters at least a size high on the
// 1024 x 768 design, and at least 3:1 contrast against what lies behind them.
class CaptionReadability {
public:
    static constexpr double kLeastContrast = 3.0;

    // Empty when every caption of the frame on screen keeps both; else the ones that do not, each
    // with its text, and for contrast its node path and ratio, under the screen's name.
    static std::string check(engine::Harness& harness, float minimumSize, const std::string& screen);
};
