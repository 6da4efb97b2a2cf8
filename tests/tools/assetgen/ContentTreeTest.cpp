// Checks over the content tree the build generated (build/content): every picture the game names, in
// every resource set, at the right scale, and the pictures whose pixels the game reads.
#include "tools/assetgen/PictureIndex.h"
#include "tools/assetgen/ResourceSets.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <queue>
#include <set>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// The directory is fixed at compile time, so the tests look at the content tree of the build they
// belong to.
const fs::path kContent = RAILPLAY_CONTENT_DIR;

// Stays 0 x 0 when a file cannot be read, so a width above 0 is the sign of a readable picture.
struct Size {
    int width = 0;
    int height = 0;
};

// A decoded picture as 8-bit RGBA rows.
struct Pixels {
    // Rows are packed without padding: in a picture 1024 wide, pixel (3, 2) starts at byte (2 *
    // 1024 + 3) * 4 = 8204. There is no bounds check, so callers must keep x and y inside the
    // picture.
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // The rule the maze game reads its walls by.
    bool wall(int x, int y) const {
        // Colour limits are inclusive and alpha must be at least 230: (50, 50, 50, 230) is a wall,
        // (51, 0, 0, 255) and (0, 0, 0, 229) are not.
        const unsigned char* p = at(x, y);
        return p[0] <= 50 && p[1] <= 50 && p[2] <= 50 && p[3] > 229;
    }
};

// Decodes a file and widens it to four channels, so the tests can read alpha whatever the format.
// On failure it returns false and leaves the output as it was.
bool loadPixels(const fs::path& path, Pixels& out) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (!pixbuf)
        return false;
    out.width = gdk_pixbuf_get_width(pixbuf);
    out.height = gdk_pixbuf_get_height(pixbuf);
    // Rows in the pixbuf may be padded, so the source is stepped by the stride and not by width
    // times channels.
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // A picture without an alpha channel gets 255 for it and so counts as opaque throughout.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c)
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] =
                    c < channels ? data[y * stride + x * channels + c] : 255;
    // The data pointer belongs to the pixbuf, so the reference may be dropped only after the copy.
    g_object_unref(pixbuf);
    return true;
}

// Loads the picture index once per suite and gives the tests lookups by bare picture name.
class ContentTree : public testing::Test {
protected:
    // StationColours inherits this function, so it runs again for that suite. Without the two
    // clears the folders would be appended a second time and each name would seem to lie in two
    // places.
    static void SetUpTestSuite() {
        s_folders.clear();
        s_design.clear();
        std::vector<PictureEntry> entries;
        std::string error;
        // The error text is not passed on here; a failed read leaves the maps empty, and SetUp
        // turns that into a failure of each test.
        if (readPictureIndex(kContent, entries, error))
            for (const auto& e : entries) {
                // Folders are collected in a list so that a name used twice stays visible to the
                // uniqueness test, while the design size is simply that of the last entry.
                s_folders[e.name].push_back(e.folder);
                s_design[e.name] = {e.width, e.height};
            }
    }
    // The skip must come first: with generation switched off an empty index is expected and must
    // not count as a failure.
    void SetUp() override {
        if (!RAILPLAY_CONTENT_BUILT)
            GTEST_SKIP() << "content generation is off (RAILPLAY_CONTENT)";
        ASSERT_FALSE(s_folders.empty()) << "no picture index in " << kContent << " (is the content built?)";
    }

    // The file of a picture in a set, found by bare name the way the game looks it up.
    static fs::path find(const std::string& name, const char* set) {
        // An unknown name gives an empty path, which then fails to load. A known one is taken from
        // its first folder, which is unambiguous only while names are unique.
        auto found = s_folders.find(name);
        if (found == s_folders.end() || found->second.empty())
            return {};
        return picturePath(kContent, found->second.front(), set, name);
    }

    // Asks for the dimensions without decoding the pixels, which keeps the checks over hundreds of
    // pictures cheap.
    static Size fileSize(const fs::path& path) {
        Size size;
        if (!gdk_pixbuf_get_file_info(path.c_str(), &size.width, &size.height))
            return {};
        return size;
    }

    // Compares the file in each set with the design size times the set's scale. The ASSERTs leave
    // only this function, so a caller's loop still goes on to the next name.
    static void expectInEverySet(const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(s_folders.count(name)) << "not generated";
        // Read only after the count check above, because operator[] would quietly add an unknown
        // name with size 0 x 0.
        const Size design = s_design[name];
        for (const auto& set : kResourceSets) {
            const fs::path path = find(name, set.folder);
            const Size size = fileSize(path);
            ASSERT_GT(size.width, 0) << "missing or unreadable: " << path;
            // One pixel of slack allows for rounding: a width of 200 at a scale of 320 / 768 is
            // 83.33, so 83 and 84 both pass.
            EXPECT_NEAR(size.width, design.width * set.scale, 1.0) << path;
            EXPECT_NEAR(size.height, design.height * set.scale, 1.0) << path;
        }
    }

    // Static because the index is read before the first test object exists and is shared by the
    // tests of a suite.
    static std::map<std::string, std::vector<std::string>> s_folders;
    static std::map<std::string, Size> s_design;
};

std::map<std::string, std::vector<std::string>> ContentTree::s_folders;
std::map<std::string, Size> ContentTree::s_design;

TEST_F(ContentTree, EveryLiterallyNamedPictureIsInAllThreeSetsAtScale) {
    std::ifstream list(std::string(RAILPLAY_TEST_DATA) + "/literal_pictures.txt");
    ASSERT_TRUE(list) << "cannot read the list of names";
    std::string name;
    int checked = 0;
    while (std::getline(list, name)) {
        // Blank lines and # comments are skipped and not counted.
        if (name.empty() || name[0] == '#')
            continue;
        expectInEverySet(name);
        ++checked;
    }
    // Pins the length of the list, so that a cut-off file cannot pass with fewer checks. Adding or
    // removing a name means changing this number too.
    EXPECT_EQ(checked, 343);
}

// Rebuilds names that are put together from numbers and words, which a list of literal names
// cannot cover.
TEST_F(ContentTree, EveryPatternNamedPictureIsInAllThreeSets) {
    std::vector<std::string> names;
    for (int id = 0; id < 4; ++id)
        names.push_back("railroad_layout_with_icons_" + std::to_string(id) + ".png");
    for (int n = 0; n < 5; ++n) {
        names.push_back("railroad_layout_with_icons_2_obstacle_" + std::to_string(n) + ".png");
        names.push_back("railroad_layout_2_obstacle_" + std::to_string(n) + ".png");
    }
    for (const char* cards : {"14", "20", "26"})
        names.push_back(std::string("railroad_layout_2_with_cards_") + cards + ".png");
    for (const char* colour : {"red", "blue", "yellow", "green", "lila"})
        names.push_back(std::string("bag_") + colour + ".png");
    for (const char* size : {"easy", "medium", "hard"})
        for (int i = 0; i < 20; ++i)
            names.push_back(std::string("DS3Labyrinth_") + size + "_" + std::to_string(i) + ".png");
    // Indexed by the id that starts the file name. Pairs with from equal to to are included, so
    // there are (9 + 9 + 25 + 25) * 2 = 136 arrow names.
    const int stations[] = {3, 3, 5, 5};
    for (int id = 0; id < 4; ++id)
        for (int from = 0; from < stations[id]; ++from)
            for (int to = 0; to < stations[id]; ++to)
                for (const char* suffix : {"r", "f"})
                    names.push_back(std::to_string(id) + "_arrow_" + std::to_string(from) + "_" +
                                    std::to_string(to) + "_" + suffix + ".png");
    for (const auto& name : names)
        expectInEverySet(name);
}

// The path is spelled out instead of going through find(), so a change in the folder layout shows
// up here even if the index changes along with it.
TEST_F(ContentTree, ProbeFileLiesAtItsFixedPath) {
    EXPECT_TRUE(fs::is_regular_file(kContent / "Resources_Gen" / "ORBA Park" / "Character" /
                                    "resources-phone" / "Fun Park - Character - Didori.png"));
}

TEST_F(ContentTree, NamesAreUniqueAcrossFolders) {
    // find() looks only in the first folder, so a second picture of the same name would never be
    // reached.
    for (const auto& [name, folders] : s_folders)
        EXPECT_EQ(folders.size(), 1u) << name;
}

TEST_F(ContentTree, FontsAreStoredOnceAtTheRoot) {
    // The size limit rules out empty or stub files. file_size throws for a missing font, which
    // GoogleTest reports as a failure.
    for (const char* font : {"Roboto-Black.ttf", "Roboto-Light.ttf", "wqy-microhei.ttc"})
        EXPECT_GT(fs::file_size(kContent / font), 10000u) << font;
    EXPECT_FALSE(fs::exists(kContent / "fonts"));
}

// Corridors must let the piece (40 units at scale 0.6 of a maze shown 768 / 512 larger, i.e. 24 maze
// units) through from the entrance at mid height on the left to the right edge.
bool pieceEscapes(const Pixels& maze, int piece) {
    // The piece is tested as a square of 2 * half + 1 pixels around its centre: a piece of 24
    // gives half 12 and a square of 25 x 25.
    const int w = maze.width, h = maze.height, half = piece / 2;
    // Running totals of wall pixels, where entry (x + 1, y + 1) counts the rectangle from the top
    // left corner through (x, y). The extra row and column of zeros spare the edges a special
    // case.
    std::vector<int> sum(static_cast<size_t>((w + 1) * (h + 1)), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sum[(y + 1) * (w + 1) + x + 1] = maze.wall(x, y) + sum[y * (w + 1) + x + 1] +
                                             sum[(y + 1) * (w + 1) + x] - sum[y * (w + 1) + x];
    // Tells whether the piece fits with its centre here. It may stick out on the left and right,
    // where it enters and leaves, but not at the top or bottom.
    auto clear = [&](int cx, int cy) {
        const int x0 = std::max(0, cx - half), x1 = std::min(w, cx + half + 1);
        const int y0 = std::max(0, cy - half), y1 = std::min(h, cy + half + 1);
        if (cy - half < 0 || cy + half >= h)
            return false;
        // Four lookups give the number of walls in the square, however large the piece is: the
        // whole, minus the strips above and to the left, plus the corner taken off twice.
        return sum[y1 * (w + 1) + x1] - sum[y0 * (w + 1) + x1] - sum[y1 * (w + 1) + x0] +
                   sum[y0 * (w + 1) + x0] ==
               0;
    };
    // Breadth-first search over centre positions. A pixel is marked when it is queued, not when it
    // is taken out, so it enters the queue at most once.
    std::vector<bool> seen(static_cast<size_t>(w * h), false);
    std::queue<std::pair<int, int>> open;
    if (!clear(0, h / 2))
        return false;
    open.push({0, h / 2});
    seen[static_cast<size_t>(h / 2 * w)] = true;
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop();
        // The maze counts as left once the centre stands in the last column; half the piece is
        // then already outside.
        if (x == w - 1)
            return true;
        const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& [dx, dy] : steps) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < w && ny < h && !seen[static_cast<size_t>(ny * w + nx)] &&
                clear(nx, ny)) {
                seen[static_cast<size_t>(ny * w + nx)] = true;
                open.push({nx, ny});
            }
        }
    }
    // The reachable area is used up without touching the right edge.
    return false;
}

TEST_F(ContentTree, MazesMeetTheWallRuleAndCanBeSolved) {
    for (const char* size : {"easy", "medium", "hard"})
        for (int i = 0; i < 20; ++i) {
            const std::string name = std::string("DS3Labyrinth_") + size + "_" + std::to_string(i) + ".png";
            SCOPED_TRACE(name);
            // The smaller set is checked as well because scaling down narrows the corridors and
            // blends wall edges.
            for (const char* set : {"resources-phone", "resources-phonehd"}) {
                Pixels maze;
                ASSERT_TRUE(loadPixels(find(name, set), maze)) << set;
                const double scale = maze.width / 512.0;
                int walls = 0, darkButSeeThrough = 0;
                for (int y = 0; y < maze.height; ++y)
                    for (int x = 0; x < maze.width; ++x) {
                        const unsigned char* p = maze.at(x, y);
                        walls += maze.wall(x, y);
                        // Counts dark pixels that fail the wall rule on alpha alone. Fully
                        // transparent black counts too, so open ground must not be stored as (0,
                        // 0, 0, 0).
                        darkButSeeThrough += p[0] <= 50 && p[1] <= 50 && p[2] <= 50 && p[3] <= 229;
                    }
                // More than six full rows' worth of wall; the closed top and bottom rows alone
                // supply two of them, so a maze with nothing but a border fails.
                EXPECT_GT(walls, maze.width * 6) << set;
                EXPECT_EQ(darkButSeeThrough, 0) << set << ": wall pixels must be opaque";
                // Closed at the top and bottom, so nothing can slip round the maze.
                for (int x = 0; x < maze.width; ++x) {
                    // ASSERT ends the test at the first gap instead of printing a message for each
                    // pixel of the row.
                    ASSERT_TRUE(maze.wall(x, 0)) << set << " top, x " << x;
                    ASSERT_TRUE(maze.wall(x, maze.height - 1)) << set << " bottom, x " << x;
                }
                // The same pixel is the starting point of pieceEscapes().
                EXPECT_FALSE(maze.wall(0, maze.height / 2))
                    << set << ": the entrance is at mid height on the left";
                // The piece size follows the picture and is rounded up, so the check is not too
                // lenient: at a width of 213 it is 9.98 and becomes 10.
                EXPECT_TRUE(pieceEscapes(maze, static_cast<int>(std::ceil(24 * scale)))) << set;
            }
        }
}

struct StationPixel {
    const char* picture;
    int x, y; // layout units, y up
    unsigned char r, g, b;
    int dx; // where to look beside the station's centre (the icon sits in the middle)
};

// GoogleTest finds this through the type's namespace and names the failing station with it;
// otherwise it would print the struct as raw bytes.
void PrintTo(const StationPixel& c, std::ostream* os) {
    *os << c.picture << " at " << c.x << "," << c.y;
}

// Uses WithParamInterface because ContentTree already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class StationColours : public ContentTree, public testing::WithParamInterface<StationPixel> {};

TEST_P(StationColours, StationIsDrawnAtItsCoordinates) {
    const StationPixel& s = GetParam();
    Pixels layout;
    ASSERT_TRUE(loadPixels(find(s.picture, "resources-phonehd"), layout));
    // The exact size makes one layout unit one pixel and keeps the unchecked access below inside
    // the picture.
    ASSERT_EQ(layout.width, 1024);
    ASSERT_EQ(layout.height, 768);
    // Picture rows count downwards, so y is flipped: y 514 is row 254. With dx -33, x 560 is read
    // at 527.
    const unsigned char* p = layout.at(s.x + s.dx, 768 - s.y);
    EXPECT_NEAR(p[0], s.r, 12);
    EXPECT_NEAR(p[1], s.g, 12);
    EXPECT_NEAR(p[2], s.b, 12);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StationColours,
                         testing::Values(StationPixel{"railroad_layout_2.png", 720, 514, 250, 224, 20, 0},
                                         StationPixel{"railroad_layout_2.png", 185, 522, 18, 51, 217, 0},
                                         StationPixel{"railroad_layout_2.png", 520, 98, 217, 37, 0, 0},
                                         StationPixel{"railroad_layout_2.png", 330, 265, 0, 195, 7, 0},
                                         StationPixel{"railroad_layout_2.png", 520, 365, 154, 1, 185, 0},
                                         StationPixel{"railroad_layout_3.png", 560, 160, 30, 96, 214, -33},
                                         StationPixel{"railroad_layout_3.png", 334, 513, 46, 170, 64, -33},
                                         StationPixel{"railroad_layout_3.png", 865, 402, 222, 48, 36, -33},
                                         StationPixel{"railroad_layout_3.png", 533, 513, 245, 140, 30, -33},
                                         StationPixel{"railroad_layout_3.png", 720, 639, 210, 40, 160, -33}));

// An overlay must have the size of the layout it is laid over, or its marks would shift, and must
// leave most of it visible.
TEST_F(ContentTree, OverlaysMatchTheirLayoutAndAreMostlyTransparent) {
    const Size layout = fileSize(find("railroad_layout_with_icons_2.png", "resources-phonehd"));
    for (const char* overlay :
         {"2_arrow_0_4_r.png", "3_arrow_4_1_f.png", "railroad_layout_with_icons_2_obstacle_1.png"}) {
        SCOPED_TRACE(overlay);
        Pixels pixels;
        ASSERT_TRUE(loadPixels(find(overlay, "resources-phonehd"), pixels));
        EXPECT_EQ(pixels.width, layout.width);
        EXPECT_EQ(pixels.height, layout.height);
        int clear = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                clear += pixels.at(x, y)[3] == 0;
        // Only alpha 0 counts as clear. The product is formed before dividing, since 8 / 10 alone
        // would be 0 in integers; for 1024 x 768 the limit is 629145 pixels.
        EXPECT_GT(clear, pixels.width * pixels.height * 8 / 10);
    }
}

TEST_F(ContentTree, DimmingPictureIsSmallDarkAndSeeThrough) {
    const Size design = s_design["lightbox_background.png"];
    // 17 * 100 = 1700 covers 1664 where 16 would give only 1600; likewise 8 * 100 = 800 covers
    // 768.
    EXPECT_GE(design.width, 17); // drawn at scale 100 it must cover 1664 x 768
    EXPECT_GE(design.height, 8);
    Pixels pixels;
    ASSERT_TRUE(loadPixels(find("lightbox_background.png", "resources-phonehd"), pixels));
    const unsigned char* p = pixels.at(pixels.width / 2, pixels.height / 2);
    // The centre pixel must average below 40 per channel and have an alpha from 81 to 229, so the
    // scene behind is dimmed but not hidden.
    EXPECT_LT(p[0] + p[1] + p[2], 120);
    EXPECT_GT(p[3], 80);
    EXPECT_LT(p[3], 230);
}

TEST_F(ContentTree, LeverPartsHaveTheSizesItsThresholdsAssume) {
    const Size slot = s_design["btn_background_slider.png"];
    EXPECT_GT(slot.height, 3 * slot.width);
    for (const char* knob : {"butten_blue.png", "butten_green.png", "butten_red.png"}) {
        EXPECT_LE(s_design[knob].height, 170) << knob;
        // Leaves at least 85 units of the slot beyond the knob at both ends: a slot 340 high takes
        // a knob of up to 170.
        EXPECT_LE(s_design[knob].height, slot.height - 2 * 85) << knob;
    }
}

TEST_F(ContentTree, CabinsHaveAWindowOntoTheLandscape) {
    for (const char* cab : {"Fahrt- Cockpit- Norma test.png", "Detektiv-Fahrt-Cockpit-ICE.png"}) {
        SCOPED_TRACE(cab);
        EXPECT_EQ(s_design[cab].width, 1024);
        EXPECT_EQ(s_design[cab].height, 768);
        Pixels pixels;
        ASSERT_TRUE(loadPixels(find(cab, "resources-phonehd"), pixels));
        // Fixed pixels can be used because this set has the design size; rows count from the top,
        // so 740 is near the bottom edge. A picture without alpha fails here, as it loads with 255
        // throughout.
        EXPECT_EQ(pixels.at(300, 350)[3], 0) << "window";
        EXPECT_EQ(pixels.at(20, 384)[3], 255) << "frame";
        EXPECT_EQ(pixels.at(512, 740)[3], 255) << "dashboard";
    }
}

} // namespace
} // namespace assetgen
