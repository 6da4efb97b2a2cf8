/*
 * Runs the photo picker on a folder of generated pictures and checks what it saves, shows and
 * reports. A test writes its pictures, opens the picker with openPicker, taps an entry by file
 * name and lets frames pass. The outcome arrives as a notification that the fixture stores in
 * picked or cancelled. Pictures have to be written before the picker is opened, and queued
 * main-thread work has to be drained for the outcome to arrive.
 */
#include "players/photos/PhotoPicker.h"

#include "tests/support/SceneTest.h"

#include "engine/base/Value.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"

#include <filesystem>
#include <optional>

namespace {

// A menu scene under the picker, the pictures folder from the test's fixtures, and the two
// outcomes recorded.
class PhotoPickerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
        for (const char* arrow : {"btn_page_left", "btn_page_right"}) {
            writeImage(std::string(arrow) + "_normal.png", 40, 40);
            writeImage(std::string(arrow) + "_selected.png", 40, 40);
        }
        pictures = folder().path() + "pictures/";
        std::filesystem::create_directories(pictures);
        PhotoPicker::SetPicturesFolder(pictures);
        auto& centre = engine::NotificationCenter::getInstance();
        centre.addObserver(this, PhotoPicker::kPickedNotification, [this](engine::Ref* object) {
            // The notification carries the path of the saved photo as a StringValue, which the
            // cast relies on.
            picked = static_cast<engine::StringValue*>(object)->get();
        });
        centre.addObserver(this, PhotoPicker::kCancelledNotification, [this](engine::Ref*) { ++cancelled; });
        show(engine::Node::create());
    }
    void TearDown() override {
        // The observers capture this, so they have to go before the fixture is destroyed.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        PhotoPicker::SetPicturesFolder("");
        SceneTest::TearDown();
    }

    // Writes a plain one-coloured PNG; the tests depend on its name and size, not on what it
    // shows.
    void writePicture(const std::string& name, int width, int height) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 200, 80, 10, 255));
        EXPECT_EQ(IMG_SavePNG(image, (pictures + name).c_str()), 0);
        SDL_FreeSurface(image);
    }

    // Frames with the main-thread queue drained, as the application loop does.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::MainThreadQueue::getInstance().drain();
            step();
        }
    }

    // Gives the picker once it is the first child of the running scene, or nullptr if it did not
    // open. The check for children comes first because front() on an empty list is undefined.
    PhotoPicker* openPicker(const std::string& fileName) {
        PhotoPicker::pickFromCamera(fileName, folder().path());
        frames(60);
        engine::Scene* running = director()->getRunningScene();
        return running != nullptr && !running->getChildren().empty()
                   ? dynamic_cast<PhotoPicker*>(running->getChildren().front())
                   : nullptr;
    }

    std::string pictures;
    // Stays without a value until a photo is reported, so a missing notification differs from an
    // empty path.
    std::optional<std::string> picked;
    // A count and not a flag, so that a cancellation reported twice is noticed.
    int cancelled = 0;
};

TEST_F(PhotoPickerTest, ChosenPictureIsSavedScaledUnderTheAskedName) {
    writePicture("holiday.png", 1600, 1200);
    writePicture("garden.png", 20, 10);
    PhotoPicker* picker = openPicker("QTX_77.jpg");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetPictures(),
              (std::vector<std::string>{pictures + "garden.png", pictures + "holiday.png"}));

    ASSERT_TRUE(tap("holiday.png"));
    frames(60);
    const std::string saved = folder().path() + "QTX_77.jpg";
    EXPECT_EQ(picked, saved);
    EXPECT_EQ(cancelled, 0);
    SDL_Surface* photo = IMG_Load(saved.c_str());
    ASSERT_NE(photo, nullptr);
    // The longer side shrinks from 1600 to 512, a factor of 0.32, and 1200 times 0.32 is 384.
    EXPECT_EQ(photo->w, 512);
    EXPECT_EQ(photo->h, 384);
    SDL_FreeSurface(photo);
    EXPECT_EQ(find("holiday.png"), nullptr) << "the picker has left";
}

TEST_F(PhotoPickerTest, FileThatIsNoPictureIsNamedAndNothingSaved) {
    writePicture("garden.png", 20, 10);
    // Has the right extension but no image data, so it is offered for choice and fails when it is
    // loaded.
    std::ofstream(pictures + "broken.png") << "not a picture";
    PhotoPicker* picker = openPicker("QTX_5.jpg");
    ASSERT_NE(picker, nullptr);

    testing::internal::CaptureStderr();
    ASSERT_TRUE(tap("broken.png"));
    frames(10);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(picker->GetMessage().find("broken.png"), std::string::npos) << picker->GetMessage();
    EXPECT_FALSE(std::filesystem::exists(folder().path() + "QTX_5.jpg"));
    // A failed choice is no outcome: neither notification is sent and the picker stays open.
    EXPECT_FALSE(picked.has_value());
    EXPECT_EQ(cancelled, 0);
    ASSERT_NE(find("garden.png"), nullptr) << "the picker stays for another choice";

    ASSERT_TRUE(tap("back"));
    frames(60);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(picked.has_value());
    EXPECT_EQ(find("garden.png"), nullptr);
}

TEST_F(PhotoPickerTest, EightThumbnailsToAPage) {
    // Nine pictures fill one page with p0 to p7 and leave p8 for the second. One-digit names keep
    // the order by name the same as the order by number.
    for (int i = 0; i < 9; ++i) {
        writePicture("p" + std::to_string(i) + ".png", 8, 8);
    }
    PhotoPicker* picker = openPicker("QTX_1.png");
    ASSERT_NE(picker, nullptr);
    EXPECT_NE(find("p7.png"), nullptr);
    EXPECT_EQ(find("p8.png"), nullptr);
    // An arrow is there only if a page lies in its direction: none to the left on the first page,
    // none to the right on the last.
    EXPECT_EQ(find("btn_page_left_normal.png"), nullptr);
    ASSERT_TRUE(tap("btn_page_right_normal.png"));
    frames(2);
    // This is the index of the first picture on the page, not a page number.
    EXPECT_EQ(picker->GetFirstShown(), 8);
    EXPECT_NE(find("p8.png"), nullptr);
    EXPECT_EQ(find("p0.png"), nullptr);
    EXPECT_EQ(find("btn_page_right_normal.png"), nullptr);
    ASSERT_TRUE(tap("btn_page_left_normal.png"));
    frames(2);
    EXPECT_EQ(picker->GetFirstShown(), 0);
}

TEST_F(PhotoPickerTest, EmptyFolderSaysSoAndNamesThatAreNoPlainPictureNamesAreRefused) {
    PhotoPicker* picker = openPicker("QTX_1.jpg");
    ASSERT_NE(picker, nullptr);
    EXPECT_NE(picker->GetMessage().find(pictures), std::string::npos) << picker->GetMessage();
    ASSERT_TRUE(tap("back"));
    frames(60);
    EXPECT_EQ(cancelled, 1);

    testing::internal::CaptureStderr();
    // Names with a folder part, with another extension or with no text at all are refused.
    for (const char* name : {"../QTX_1.jpg", "sub/QTX.jpg", "QTX_1.gif", ""}) {
        PhotoPicker::pickFromCamera(name, folder().path());
    }
    testing::internal::GetCapturedStderr();
    frames(2);
    // One cancellation from the back button and one for each of the four refused names, so a
    // caller gets an answer even when no picker opens.
    EXPECT_EQ(cancelled, 5);
}

} // namespace
