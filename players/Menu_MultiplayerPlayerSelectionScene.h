#pragma once

#include "engine/base/Geometry.h"
#include "menus/frame/Menu_BaseScene.h"

#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItem;
class Scene;
} // namespace engine

// The players of a multiplayer game: first how many (2 to 4), then one colour per player, each
// colour once. Every choice makes a guest profile for this game; when all have chosen, the loco
// choice opens. Every entry, also coming back from the loco choice, starts the choice afresh.
class Menu_MultiplayerPlayerSelectionScene : public Menu_BaseScene {
public:
    static const engine::Color3B kTakenColor;

    static Menu_MultiplayerPlayerSelectionScene* create();
    static engine::Scene* createScene();

    bool init() override;
    void onEnter() override;

    void CountPressed(int count);
    void ColorPressed(std::size_t colorIndex);

    const std::vector<engine::Color3B>& GetColors() const { return m_colors; }
    int GetChosenCount() const { return m_chosenCount; }
    int GetPlayersSoFar() const { return m_playersSoFar; }
    engine::Label* GetCaption() const { return m_caption; }
    // The colour button of that colour, nullptr before the count is chosen.
    engine::MenuItem* GetColorButton(std::size_t colorIndex) const;

private:
    void StartChoiceAfresh();
    void ShowCaption(const std::string& text);
    void RefreshColorButtons();
    void ShowColorCaption();
    bool IsColorTaken(const engine::Color3B& color) const;
    void StartGame();

    std::vector<engine::Color3B> m_colors;
    int m_chosenCount = 0;
    int m_playersSoFar = 0;
    engine::Label* m_caption = nullptr;
    engine::Menu* m_countMenu = nullptr;
    engine::Menu* m_colorMenu = nullptr;
    std::vector<engine::MenuItem*> m_colorButtons;
};
