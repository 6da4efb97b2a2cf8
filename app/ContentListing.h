#pragma once

#include <iosfwd>

class StoryDataProvider;

// Writes the whole catalogue: every line with one row per level and the level's state type.
class ContentListing {
public:
    static void Print(std::ostream& out, const StoryDataProvider& catalogue);
};
