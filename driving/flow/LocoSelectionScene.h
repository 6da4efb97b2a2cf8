#pragma once

#include "menus/frame/Menu_BaseScene.h"

#include <array>

class LevelData;
class MenuItemImageFontSound;
class XMLObject;

// The child picks one of the story's three locos; the level flow goes on with that loco.
class LocoSelectionScene : public Menu_BaseScene {
public:
    static constexpr int kMenuZ = 100000;
    // Left to right on screen.
    static constexpr std::array<int, 3> kOrder = {2, 0, 1};
    // The name's height against the button's centre: below the picture.
    static constexpr float kNameY = -80.0f;

    static LocoSelectionScene* create(XMLObject* finished, LevelData* level);
    // Clears the loco chosen before, then builds the scene.
    static engine::Scene* createScene(XMLObject* finished, LevelData* level);
    LocoSelectionScene(XMLObject* finished, LevelData* level);

    bool init() override;
    void onEnter() override;

    void LocoPressed(int locoType);
    engine::Menu* GetLocoMenu() const { return m_locoMenu; }

private:
    MenuItemImageFontSound* CreateLocoItem(int locoType);

    XMLObject* m_finished;
    LevelData* m_level;
    engine::Menu* m_locoMenu = nullptr;
};
