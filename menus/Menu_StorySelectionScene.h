#pragma once

#include "menus/frame/Menu_BaseScene.h"

// The root of the menus: one button per world, and on German devices a more-info button under each.
// It runs no link work while it shows.
class Menu_StorySelectionScene : public Menu_BaseScene {
public:
    static Menu_StorySelectionScene* create();
    static engine::Scene* createScene();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // No link work while it shows; the connection icon shows the link's state as the screen opens.
    void update(float dt) override {}

    void SelectedStory(engine::Ref* sender);
    void MoreInfoButtonClicked(engine::Ref* sender);
    void CreateHalvorLogo();
    // A child taps the train logo in the corner: it toots and rocks on its wheels.
    void LogoTapped();
    static constexpr const char* kLogoTootSound = "train_toot.mp3";
    static constexpr int kLogoWiggleTag = 7701;

    engine::Menu* GetWorldMenu() const { return m_worldMenu; }

private:
    void CreateWorldMenu();

    engine::Menu* m_worldMenu = nullptr;
    engine::Sprite* m_logo = nullptr;
};
