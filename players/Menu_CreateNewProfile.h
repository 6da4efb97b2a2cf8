#pragma once

#include "engine/base/Geometry.h"
#include "menus/frame/Menu_BaseScene.h"
#include "players/profiles/PlayerProfileData.h"

#include <memory>
#include <string>

class MenuItemImageInImageFontSound;
namespace engine {
class Scene;
class Sprite;
class TextFieldTTF;
} // namespace engine

// The profile editor: the name in a text field above the photo button, and play, which saves the
// profile, signs it in and opens the story home. Created for an existing profile or for none (a new
// one). Names that are hidden codes switch a setting instead and save nothing.
class Menu_CreateNewProfile : public Menu_BaseScene {
public:
    static constexpr float kNameFontSize = 35.0f;
    static constexpr const char* kNoPhoto = PlayerProfileData::kNoPhotoImage;

    static Menu_CreateNewProfile* create(PlayerProfileData* profile);
    static engine::Scene* createScene(PlayerProfileData* profile);

    explicit Menu_CreateNewProfile(PlayerProfileData* profile);
    ~Menu_CreateNewProfile() override;
    bool init() override;

    void PhotoButtonPressed(engine::Ref* sender);
    // The play button.
    void save(engine::Ref* sender);
    // True when the name field holds a hidden code; its setting is flipped and a message shown.
    bool CheckIfCheat();

    // The largest of 35, 33, ... 1 at which the text fits the size, 1 when none does.
    static float FitFontSize(const std::string& text, const engine::Size& field);

    engine::TextFieldTTF* GetTextField() const { return m_textField; }
    MenuItemImageInImageFontSound* GetPhotoButton() const { return m_photoButton; }
    // The photo file name the profile gets when saved.
    const std::string& GetImageName() const { return m_imageName; }

private:
    void ImagePicked(engine::Ref* path);
    void RefitName();

    PlayerProfileData* m_profile = nullptr;
    // The record of a new profile until it is saved.
    std::unique_ptr<PlayerProfileData> m_newProfile;
    // Edits wait here until play, so backing out leaves the profile as it was.
    std::string m_imageName;
    bool m_saved = false;
    engine::TextFieldTTF* m_textField = nullptr;
    MenuItemImageInImageFontSound* m_photoButton = nullptr;
    engine::Sprite* m_nameBox = nullptr;
};
