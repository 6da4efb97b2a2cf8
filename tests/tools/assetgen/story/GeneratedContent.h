#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

// The content tree of the text, sound, narration and line generators, generated once per test
// process into the build folder (regenerating only what changed), plus the look-ups the game makes.
class GeneratedContent {
public:
    // Runs the generators on first use; an empty path when one of them failed.
    static const std::filesystem::path& root();

    // The audio folders the game searches for a language, in its order (packaged mode).
    static std::vector<std::filesystem::path> audioSearchPaths(const std::string& language);
    // The first file of that name on those folders; empty when there is none.
    static std::filesystem::path findSound(const std::string& name, const std::string& language);

    // The line files the story catalogue opens, relative to the content root.
    static std::vector<std::string> lineFiles();
    // Every element of every line file, depth first; a line file that does not load fails the test.
    static void forEachLineElement(const std::function<void(const tinyxml2::XMLElement&)>& visit);

    static bool load(const std::filesystem::path& file, tinyxml2::XMLDocument& document);
};
