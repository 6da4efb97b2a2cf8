/*
 * Builds the content tree that the story tests read and offers the look-ups they share. The first
 * request for the root runs four of the generators under a file lock; later requests in the
 * process reuse the stored path. Sound search, XML loading and the walk over the line files start
 * from that root or from paths relative to it.
 */
#include "tests/tools/assetgen/story/GeneratedContent.h"

#include "tools/assetgen/Generator.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/file.h>
#include <tinyxml2.h>
#include <unistd.h>

namespace {

std::filesystem::path generate() {
    assetgen::Context context;
    context.assetsDir = RAILPLAY_ASSETS_DIR;
    context.outputDir = RAILPLAY_STORY_CONTENT_DIR;
    context.jobs = 2;
    // Test processes run in parallel: one generates while the others wait, then find it all done.
    std::filesystem::create_directories(context.outputDir);
    // The lock file sits beside the output folder, not inside it, so it never appears as content.
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which could otherwise hold
    // the lock after the close below.
    const int lock = open((context.outputDir.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    bool good = true;
    for (const auto& generator : assetgen::generators()) {
        // Other generators are skipped; those that match run in the order generators() lists them.
        if (generator.name != "texts" && generator.name != "sounds" && generator.name != "narration" &&
            generator.name != "lines")
            continue;
        if (!generator.generate(context)) {
            std::cerr << "generator " << generator.name << " failed\n";
            good = false;
            break;
        }
    }
    if (lock >= 0)
        close(lock); // releases the lock
    // An empty path marks failure, so callers can test the root before they use it.
    return good ? context.outputDir : std::filesystem::path{};
}

} // namespace

const std::filesystem::path& GeneratedContent::root() {
    // Static initialisation runs generate() once per process, and a failed result is kept too, so
    // it is not tried again.
    static const std::filesystem::path generated = generate();
    return generated;
}

std::vector<std::filesystem::path> GeneratedContent::audioSearchPaths(const std::string& language) {
    const auto& base = root();
    // The order matters: findSound returns the first match, so a file in an earlier folder hides
    // one of the same name further down.
    std::vector<std::filesystem::path> paths{base / "AUDIO/Common",
                                             base / "AUDIO/Driving",
                                             base / "AUDIO/ORBA Park/FG_MoreInfo/Common",
                                             base / "AUDIO/ORBA Park/FG_MoreInfo" / language,
                                             base / "AUDIO/ORBA Park/FG1/Common",
                                             base / "AUDIO/ORBA Park/FG2/Common"};
    for (const char* story : {"FG1", "FG2", "FG3", "FG4", "FG5"})
        paths.push_back(base / "AUDIO/ORBA Park" / story / language);
    paths.push_back(base / "AUDIO/ORBA Detektiv/DG_MoreInfo/Common");
    paths.push_back(base / "AUDIO/ORBA Detektiv/DG_MoreInfo" / language);
    for (const char* story : {"DG1", "DG2", "DG3", "DG4", "DG5"})
        paths.push_back(base / "AUDIO/ORBA Detektiv" / story / language);
    paths.push_back(base / "AUDIO/Screens" / language);
    return paths;
}

std::filesystem::path GeneratedContent::findSound(const std::string& name, const std::string& language) {
    for (const auto& folder : audioSearchPaths(language)) {
        std::error_code ec;
        // The error_code form makes a missing folder count as "not here" instead of throwing, and
        // the search goes on.
        if (std::filesystem::is_regular_file(folder / name, ec))
            return folder / name;
    }
    return {};
}

std::vector<std::string> GeneratedContent::lineFiles() {
    std::vector<std::string> files;
    // Five story and five game files per world, then one more_info and one free_playing file per
    // world: 24 paths in total.
    for (const char* world : {"fg", "dg"})
        for (int n = 1; n <= 5; ++n) {
            files.push_back("stories/" + std::string(world) + std::to_string(n) + "_storyline.xml");
            files.push_back("games/" + std::string(world) + std::to_string(n) + "_gameline.xml");
        }
    for (const char* world : {"fg", "dg"}) {
        files.push_back("more_info/" + std::string(world) + "1_moreInfo.xml");
        files.push_back("free_playing/" + std::string(world) + "1_freeplayingline.xml");
    }
    return files;
}

void GeneratedContent::forEachLineElement(const std::function<void(const tinyxml2::XMLElement&)>& visit) {
    // Held in a std::function so that the lambda can call itself. A parent is visited before its
    // children, and the elements live only as long as the document below, so a visitor must copy
    // what it wants to keep.
    std::function<void(const tinyxml2::XMLElement&)> walk = [&](const tinyxml2::XMLElement& element) {
        visit(element);
        for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
            walk(*child);
    };
    for (const auto& file : lineFiles()) {
        tinyxml2::XMLDocument document;
        if (load(root() / file, document) && document.RootElement())
            walk(*document.RootElement());
        else
            ADD_FAILURE() << "line file " << file << " does not load";
    }
}

bool GeneratedContent::load(const std::filesystem::path& file, tinyxml2::XMLDocument& document) {
    return document.LoadFile(file.c_str()) == tinyxml2::XML_SUCCESS;
}
