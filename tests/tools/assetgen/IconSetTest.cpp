/*
 * Draws an application icon from a tiny assets folder in a temporary directory and checks the
 * files that come out. Each test writes a manifest next to the template and fragment from SetUp,
 * calls draw() and looks at the returned count, the error text and the icon folder. Broken
 * manifests must give -1 and a message that names the cause.
 */
#include "tools/assetgen/IconSet.h"
#include "tests/engine/TemporaryFolder.h"
#include "tools/assetgen/AtomicFile.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Draws icons from a small assets folder of its own: one template, one fragment, one icon manifest.
class IconSetTest : public testing::Test {
protected:
    void SetUp() override {
        write(
            "pictures/templates/plate.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{{W}}\" height=\"{{H}}\" viewBox=\"0 0 {{W}} "
            "{{H}}\"><rect width=\"{{W}}\" height=\"{{H}}\" fill=\"{{c1}}\"/>{{art}}</svg>");
        write("pictures/fragments/dot.svg", "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"#ffffff\"/>");
    }
    void write(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(writeTextAtomically(m_root / "assets" / relative, text));
    }
    // Returns the number of files drawn, or -1 with the reason in error.
    int draw(std::string& error) { return IconSet::draw(m_root / "assets", m_root / "icons", error); }

    TemporaryFolder m_folder;
    // Must stay below m_folder: members are initialised in the order of declaration, and this one
    // reads the folder's path.
    const fs::path m_root{m_folder.path()};
};

TEST_F(IconSetTest, DrawsEverySizeAndTheScalableIconInTheThemeLayout) {
    write("icon/app.pictures", "[hicolor]\ntrain.png | plate | 100x100 | c1=#f28c28 art=@dot\n");
    std::string error;
    // One PNG for each size and one more file for the scalable icon.
    ASSERT_EQ(draw(error), static_cast<int>(std::size(IconSet::kIconSizes)) + 1) << error;
    for (const int size : IconSet::kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = m_root / "icons" / "hicolor" / folder / "apps" / "train.png";
        int width = 0, height = 0;
        ASSERT_NE(gdk_pixbuf_get_file_info(png.c_str(), &width, &height), nullptr) << png;
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
    }
    // The scalable icon is the expanded picture: a desktop reads it as it stands.
    std::string svg;
    ASSERT_TRUE(readText(m_root / "icons" / "hicolor" / "scalable" / "apps" / "train.svg", svg));
    // No placeholder may be left over, and the fragment's circle and the colour parameter must
    // both have arrived in the SVG.
    EXPECT_EQ(svg.find("{{"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<circle"), std::string::npos) << svg;
    EXPECT_NE(svg.find("#f28c28"), std::string::npos) << svg;
}

TEST_F(IconSetTest, RejectsWhatCannotMakeAnIcon) {
    struct Case {
        const char* manifest; // nullptr: no icon manifest at all
        const char* error;
    };
    const Case cases[] = {
        {"[hicolor]\nwide.png | plate | 200x100 | c1=#000000\n", "an icon must be square"},
        {"[hicolor]\nodd.png | nowhere | 100x100 | c1=#000000\n", "nowhere"},
        {"train.png | plate | 100x100 | c1=#000000\n", "before any [folder] line"},
        {nullptr, "no *.pictures manifest"},
    };
    for (const Case& c : cases) {
        // Emptied for each case; otherwise the last one would still find the manifest of the case
        // before it.
        fs::remove_all(m_root / "assets" / "icon");
        fs::create_directories(m_root / "assets" / "icon");
        if (c.manifest != nullptr)
            write("icon/app.pictures", c.manifest);
        std::string error;
        EXPECT_EQ(draw(error), -1) << (c.manifest ? c.manifest : "(none)");
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

} // namespace
} // namespace assetgen
