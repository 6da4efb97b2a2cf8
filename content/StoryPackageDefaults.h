#pragma once

class StoryData;

// The built-in values of the two worlds, laid over a line after its file has been read.
class StoryPackageDefaults {
public:
    // Package 1 gets the detective world, any other value the park.
    static void Apply(StoryData& story);

private:
    static void ApplyPark(StoryData& story);
    static void ApplyDetective(StoryData& story);
};
