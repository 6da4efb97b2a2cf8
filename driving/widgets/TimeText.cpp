/*
 * Splits seconds into truncated minutes and rest and pads each below 10 with a zero: 125.9 gives 2
 * and 5, so "02:05".
 */
#include "driving/widgets/TimeText.h"

#include <cstdio>

std::string TimeText::MinutesSeconds(float seconds) {
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int rest = static_cast<int>(seconds - static_cast<float>(minutes) * 60.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%s%d:%s%d", minutes < 10 ? "0" : "", minutes, rest < 10 ? "0" : "",
                  rest);
    return text;
}
