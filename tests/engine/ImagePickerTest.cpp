/*
 * Drives the ImagePicker singleton with a picture source supplied by each test and checks which
 * notification comes back: picked with a path, or cancelled. A pick runs in the background and its
 * result reaches the observers when the main-thread queue is drained, so tests call finish()
 * before they look at picked and cancelled. The picker, the queue and the notification centre
 * outlive each test, which is why teardown empties and unhooks them.
 */
#include "engine/platform/ImagePicker.h"

#include "engine/base/Value.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"

#include "TemporaryFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::ImagePicker;

namespace {

// Listens for the two outcomes and keeps the picture source of each test to itself.
class ImagePickerTest : public testing::Test {
protected:
    void SetUp() override {
        auto& centre = engine::NotificationCenter::getInstance();
        centre.addObserver(this, ImagePicker::kPickedNotification, [this](engine::Ref* object) {
            picked = static_cast<engine::StringValue*>(object)->get();
        });
        centre.addObserver(this, ImagePicker::kCancelledNotification, [this](engine::Ref*) { ++cancelled; });
    }
    // The order matters: a running pick ends first, then its queued notification is delivered
    // while the observers, which capture this, are still registered, and only then are the source
    // and the observers dropped.
    void TearDown() override {
        picker.waitUntilDone();
        engine::MainThreadQueue::getInstance().drain();
        picker.setSource(nullptr);
        engine::NotificationCenter::getInstance().removeAllObservers(this);
    }

    // Finishes the background work and delivers its notification, as the next frame would.
    void finish() {
        picker.waitUntilDone();
        engine::MainThreadQueue::getInstance().drain();
    }

    std::string picturePath(const std::string& name) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
        const std::string path = folder.path() + name;
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
        return path;
    }

    ImagePicker& picker = ImagePicker::getInstance();
    TemporaryFolder folder;
    std::optional<std::string> picked;
    int cancelled = 0;
};

// One target name and the leading bytes that the file saved under it must have.
struct SaveCase {
    const char* name;
    const char* magic;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const SaveCase& value, std::ostream* out) {
    *out << value.name;
}

class ImagePickerSaveTest : public ImagePickerTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(ImagePickerSaveTest, SavesThePickInTheFormatOfTheName) {
    const std::string source = picturePath("camera roll.png");
    // The path is captured by value, so the lambda has its own copy when the picker calls it in
    // the background.
    picker.setSource([source] { return std::optional<std::string>(source); });
    picker.pickFromCamera(GetParam().name, folder.path() + "photos");
    EXPECT_FALSE(picked.has_value()) << "the outcome arrives with a later frame";
    finish();
    const std::string target = folder.path() + "photos/" + GetParam().name;
    EXPECT_EQ(picked, target);
    EXPECT_EQ(cancelled, 0);
    const std::string bytes = TemporaryFolder::read(target);
    // The source is a PNG each time, so a matching prefix for the .jpg names shows that the
    // picture was encoded again and not just copied.
    EXPECT_EQ(bytes.substr(0, std::string(GetParam().magic).size()), GetParam().magic);
    SDL_Surface* loaded = IMG_Load(target.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 8);
    EXPECT_EQ(loaded->h, 6);
    SDL_FreeSurface(loaded);
}

INSTANTIATE_TEST_SUITE_P(Names, ImagePickerSaveTest,
                         testing::Values(SaveCase{"QTX_12345.jpg", "\xFF\xD8\xFF"},
                                         SaveCase{"QTX_7.png", "\x89PNG"},
                                         SaveCase{"Foto.JPEG", "\xFF\xD8\xFF"}));

TEST_F(ImagePickerTest, CancelledPickPostsTheCancelNotification) {
    picker.setSource([] { return std::optional<std::string>(); });
    picker.pickFromCamera("QTX_1.jpg", folder.path());
    finish();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(picked.has_value());
}

TEST_F(ImagePickerTest, FileThatIsNoPictureIsACancelWithAMessage) {
    const std::string source = folder.write("notes.png", "just text");
    picker.setSource([source] { return std::optional<std::string>(source); });
    testing::internal::CaptureStderr();
    picker.pickFromCamera("QTX_1.jpg", folder.path());
    finish();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("notes.png"), std::string::npos);
    EXPECT_EQ(cancelled, 1);
    // read() gives an empty string for a file that does not exist, so this holds for a missing
    // target as well as an empty one.
    EXPECT_FALSE(TemporaryFolder::read(folder.path() + "QTX_1.jpg").size() > 0);
}

class ImagePickerNameTest : public ImagePickerTest, public testing::WithParamInterface<const char*> {};

TEST_P(ImagePickerNameTest, NameThatIsNotAPlainPictureNameIsRefused) {
    // Stays false only if the name is refused before the source is called at all.
    bool asked = false;
    picker.setSource([&] {
        asked = true;
        return std::optional<std::string>();
    });
    testing::internal::CaptureStderr();
    picker.pickFromCamera(GetParam(), folder.path());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    finish();
    EXPECT_FALSE(asked);
    EXPECT_EQ(cancelled, 1);
}

// In order: a climb out of the folder, a sub-folder, a leading dot, an extension that is not
// accepted, and no name at all.
INSTANTIATE_TEST_SUITE_P(Names, ImagePickerNameTest,
                         testing::Values("../escape.jpg", "sub/photo.png", ".hidden.png", "photo.gif", ""));

TEST_F(ImagePickerTest, SecondPickWhileOneRunsIsCancelled) {
    // Holding the gate keeps the first pick inside its source, so the second call is sure to meet
    // a running one; without it the first could finish early.
    std::mutex gate;
    gate.lock();
    const std::string source = picturePath("a.png");
    picker.setSource([&gate, source] {
        std::lock_guard<std::mutex> wait(gate);
        return std::optional<std::string>(source);
    });
    picker.pickFromCamera("QTX_1.png", folder.path());
    testing::internal::CaptureStderr();
    picker.pickFromCamera("QTX_2.png", folder.path());
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(picker.isPicking());
    gate.unlock();
    finish();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(picked, folder.path() + "QTX_1.png");
    EXPECT_FALSE(picker.isPicking());
}

} // namespace
