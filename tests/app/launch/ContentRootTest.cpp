#include "app/launch/ContentRoot.h"
#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The same program finds its content installed (P/bin beside P/share/railplay) and in the build folder.
TEST(ContentRoot, PrefersTheInstalledTreeBesideTheProgramOverTheBuildFolders) {
    struct Case {
        std::vector<const char*> folders; // below the prefix
        const char* expected;             // relative to the prefix
    };
    const Case cases[] = {
        {{"bin", "share/railplay"}, "share/railplay"},
        {{"bin", "share/railplay", "content"}, "share/railplay"},
        {{"bin", "content"}, "content"},
        {{"bin"}, "content"},
    };
    for (const Case& c : cases) {
        TemporaryFolder prefix;
        for (const char* folder : c.folders)
            fs::create_directories(fs::path(prefix.path()) / folder);
        EXPECT_EQ(ContentRoot::BesideProgram(fs::path(prefix.path()) / "bin"),
                  (fs::path(prefix.path()) / c.expected).string())
            << c.folders.size() << " folders, expected " << c.expected;
    }
}

TEST(ContentRoot, ProgramFolderIsWhereThisProgramRuns) {
    EXPECT_TRUE(fs::exists(ContentRoot::ProgramFolder() / "launch_tests"));
}

} // namespace
