#pragma once

#include "menus/frame/Menu_BaseScene.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItem;
class Scene;
} // namespace engine

// The desktop form of the device camera: thumbnails of the pictures in the user's pictures folder,
// eight to a page. Choosing one saves it, at most 512 pixels on its longer side, under the asked
// name in the asked folder and posts "NOTIFICATION_IMAGE_PICKED" with the saved path; backing out
// posts "NOTIFICATION_IMAGE_PICKED_CANCELD". A file that is no picture is named in a message and
// nothing is saved. The outcome is posted on the main thread after the picker has gone.
class PhotoPicker : public Menu_BaseScene {
public:
    static constexpr int kPageSize = 8;
    static constexpr int kPerRow = 4;
    static constexpr int kThumbnailSide = 150;
    static constexpr const char* kPickedNotification = "NOTIFICATION_IMAGE_PICKED";
    static constexpr const char* kCancelledNotification = "NOTIFICATION_IMAGE_PICKED_CANCELD";

    // The folder to offer pictures from (the --pictures option); empty restores the default.
    static void SetPicturesFolder(const std::string& folder);
    // Pushes the picker over the running scene; a name that is not a plain .png/.jpg file name is
    // refused at once and reported as cancelled.
    static void pickFromCamera(const std::string& fileName, const std::string& folder);

    static PhotoPicker* create(const std::string& fileName, const std::string& folder);
    static engine::Scene* createScene(const std::string& fileName, const std::string& folder);

    PhotoPicker(std::string fileName, std::string folder);
    bool init() override;
    void BackButtonPressed(engine::Ref* sender) override;

    // Saves that picture as the asked file and leaves; false (message shown) when it cannot.
    bool Choose(const std::string& picturePath);
    void ShowPage(int first);

    const std::vector<std::string>& GetPictures() const { return m_pictures; }
    int GetFirstShown() const { return m_first; }
    const std::string& GetMessage() const;

private:
    engine::MenuItem* CreateThumbnail(const std::string& picturePath);
    void ShowMessage(const std::string& text);
    void Leave(const std::string& savedPath);

    std::string m_fileName;
    std::string m_folder;
    std::vector<std::string> m_pictures;
    int m_first = 0;
    bool m_done = false;
    engine::Menu* m_page = nullptr;
    engine::Label* m_message = nullptr;
};
