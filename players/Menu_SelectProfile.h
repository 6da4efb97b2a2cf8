#pragma once

#include "menus/frame/Menu_BaseScene.h"

class PlayerProfileData;
namespace engine {
class Menu;
class Scene;
} // namespace engine

// The profile choice: seven profiles to a page, each with a small edit button, then the
// new-profile button, in two centred rows of at most four. Choosing a profile signs it in.
class Menu_SelectProfile : public Menu_BaseScene {
public:
    static constexpr int kPageSize = 7;
    static constexpr int kPerRow = 4;
    static constexpr float kGap = 25.0f;

    static Menu_SelectProfile* create();
    static engine::Scene* createScene();

    bool init() override;
    // Back to the story home.
    void BackButtonPressed(engine::Ref* sender) override;

    void ShowPage(int first);
    void ProfilePressed(PlayerProfileData* profile);
    void EditPressed(PlayerProfileData* profile);
    void NewProfilePressed();

    int GetFirstShown() const { return m_first; }
    engine::Menu* GetPageMenu() const { return m_page; }

private:
    int m_first = 0;
    engine::Menu* m_page = nullptr;
};
