#pragma once

#include <initializer_list>
#include <string>

// Fills a localised printf-style pattern: each "%s" takes the next text in order, "%%" is a
// percent sign. The pattern comes from the content, so it is never handed to printf itself: a
// stray conversion stays as written and missing arguments leave their "%s" empty.
std::string FillTextPattern(const std::string& pattern, std::initializer_list<std::string> texts);
