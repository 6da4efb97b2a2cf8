/*
 * Checks how pictures are scaled and converted, and how the user's pictures folder is found and
 * listed. The converter tests write PNG files into a temporary folder, convert them, and then
 * inspect the saved image together with the folder's contents, so leftover files are noticed too.
 * The folder tests steer the lookup through environment variables, which belong to the whole
 * process and are therefore saved and restored around each test.
 */
#include "players/photos/PictureConverter.h"
#include "players/photos/PicturesFolder.h"

#include "tests/engine/TemporaryFolder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Returns the path it was given, so that a call can stand directly as the source argument of a
// conversion.
std::string writePng(const std::string& path, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 20, 120, 220, 255));
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return path;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

struct ScaleCase {
    int width, height;
    const char* target;
    int savedWidth, savedHeight;
    // The bytes a saved file has to start with, which shows its real format whatever its name.
    const char* magic;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScaleCase. It makes a failing case readable.
void PrintTo(const ScaleCase& value, std::ostream* out) {
    *out << value.width << "x" << value.height << " as " << value.target;
}

class PictureConverterScaleTest : public testing::TestWithParam<ScaleCase> {
protected:
    TemporaryFolder folder;
};

TEST_P(PictureConverterScaleTest, LongerSideIsAtMost512AndTheFormatFollowsTheName) {
    const ScaleCase& c = GetParam();
    const std::string source = writePng(folder.path() + "source.png", c.width, c.height);
    const std::string target = folder.path() + c.target;
    EXPECT_EQ(PictureConverter::Convert(source, target), "");
    const std::string bytes = TemporaryFolder::read(target);
    EXPECT_EQ(bytes.substr(0, std::string(c.magic).size()), c.magic);
    SDL_Surface* saved = IMG_Load(target.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, c.savedWidth);
    EXPECT_EQ(saved->h, c.savedHeight);
    SDL_FreeSurface(saved);
    // Q sorts before s, so the target comes first. A temporary file left behind would make the
    // list longer.
    EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{c.target, "source.png"}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureConverterScaleTest,
                         testing::Values(ScaleCase{1024, 512, "QTX_1.jpg", 512, 256, "\xFF\xD8"},
                                         ScaleCase{300, 1200, "QTX_2.png", 128, 512, "\x89PNG"},
                                         ScaleCase{512, 512, "QTX_3.jpg", 512, 512, "\xFF\xD8"},
                                         ScaleCase{40, 30, "QTX_4.png", 40, 30, "\x89PNG"}));

TEST(PictureConverterTest, ShrinkingAveragesThePixels) {
    TemporaryFolder folder;
    // Black and white columns side by side shrink to grey.
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 1024, 2, 32, SDL_PIXELFORMAT_RGBA32);
    for (int x = 0; x < 1024; ++x) {
        SDL_Rect column{x, 0, 1, 2};
        const Uint8 level = x % 2 == 0 ? 0 : 255;
        SDL_FillRect(stripes, &column, SDL_MapRGBA(stripes->format, level, level, level, 255));
    }
    const std::string source = folder.path() + "stripes.png";
    IMG_SavePNG(stripes, source.c_str());
    SDL_FreeSurface(stripes);
    std::string error;
    PictureConverter::Surface small = PictureConverter::LoadScaled(source, 512, error);
    ASSERT_TRUE(small) << error;
    EXPECT_EQ(small->w, 512);
    EXPECT_EQ(small->h, 1);
    const auto* pixel = static_cast<const Uint8*>(small->pixels);
    // Halving 1024x2 merges blocks of two black and two white pixels, so the mean is 127.5; the
    // tolerance allows for rounding. Picking single pixels would give 0 or 255.
    EXPECT_NEAR(pixel[0], 127, 1);
}

TEST(PictureConverterTest, NoPictureSavesNothingAndSaysWhich) {
    TemporaryFolder folder;
    // Text under a picture's name: the contents decide, and the error names the source file.
    const std::string source = folder.write("notes.png", "shopping list");
    const std::string target = folder.path() + "QTX_5.jpg";
    const std::string error = PictureConverter::Convert(source, target);
    EXPECT_NE(error.find("notes.png"), std::string::npos) << error;
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"notes.png"});

    EXPECT_NE(PictureConverter::Convert(folder.path() + "missing.png", target), "");
    // The source is a real picture here, so it is the extension of the target that is refused.
    EXPECT_NE(
        PictureConverter::Convert(writePng(folder.path() + "real.png", 4, 4), folder.path() + "QTX.gif"), "");
    EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"notes.png", "real.png"}));
}

class PicturesFolderTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied at once because the setenv calls below may invalidate the
            // pointer from getenv. No value stands for a variable that was not set, which TearDown
            // has to remove and not set to an empty text.
            saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        unsetenv("XDG_PICTURES_DIR");
        // Both folders lie in the temporary folder, so the settings of the user running the tests
        // have no effect.
        setenv("XDG_CONFIG_HOME", (folder.path() + "config").c_str(), 1);
        setenv("HOME", (folder.path() + "home").c_str(), 1);
        PicturesFolder::SetOverride("");
    }
    void TearDown() override {
        PicturesFolder::SetOverride("");
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    TemporaryFolder folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(PicturesFolderTest, OverrideThenEnvironmentThenUserDirsThenHome) {
    // The sources are added from weakest to strongest while the weaker ones stay in place, so each
    // step shows that the new one wins.
    EXPECT_EQ(PicturesFolder::Resolve(), folder.path() + "home/Pictures");
    folder.write("config/user-dirs.dirs",
                 "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                 "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // $HOME inside the quotes is replaced by the variable's value; the comment line and the entry
    // for the desktop are passed over.
    EXPECT_EQ(PicturesFolder::Resolve(), folder.path() + "home/Bilder");
    setenv("XDG_PICTURES_DIR", "/srv/photos", 1);
    EXPECT_EQ(PicturesFolder::Resolve(), "/srv/photos");
    PicturesFolder::SetOverride("/media/card");
    EXPECT_EQ(PicturesFolder::Resolve(), "/media/card");
}

TEST_F(PicturesFolderTest, ListsPngAndJpegFilesByName) {
    // The extension counts whatever its case, so b.JPG is listed. A file merely called png has no
    // extension, and sub/f.png lies in a subfolder that is not searched.
    for (const char* name : {"b.JPG", "a.png", "c.jpeg", "d.gif", "e.txt", "png", "sub/f.png"}) {
        folder.write(std::string("pictures/") + name, "x");
    }
    // A directory with a fitting name must not be listed as a picture.
    std::filesystem::create_directory(folder.path() + "pictures/folder.png");
    const std::string pictures = folder.path() + "pictures/";
    EXPECT_EQ(PicturesFolder::List(pictures),
              (std::vector<std::string>{pictures + "a.png", pictures + "b.JPG", pictures + "c.jpeg"}));
    EXPECT_TRUE(PicturesFolder::List(folder.path() + "nowhere").empty());
}

} // namespace
