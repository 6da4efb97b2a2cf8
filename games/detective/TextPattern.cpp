/*
 * Expands a pattern in one pass, looking one character ahead at each percent sign.
 */
#include "games/detective/TextPattern.h"

std::string FillTextPattern(const std::string& pattern, std::initializer_list<std::string> texts) {
    std::string filled;
    filled.reserve(pattern.size());
    auto next = texts.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A percent sign at the very end has nothing after it and is copied as it is.
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            filled += pattern[i];
            continue;
        }
        const char conversion = pattern[i + 1];
        if (conversion == 's') {
            if (next != texts.end()) {
                filled += *next++;
            }
            ++i;
        } else if (conversion == '%') {
            filled += '%';
            ++i;
        } else {
            // Only the percent sign is copied here; the next pass copies the letter, so "%d" stays
            // "%d".
            filled += pattern[i];
        }
    }
    return filled;
}
