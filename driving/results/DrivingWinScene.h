#pragma once

#include "menus/frame/Menu_BaseScene.h"

#include <vector>

class LevelData;
namespace engine {
class Sprite;
}

// A story's won screen: cheering characters, stars and a fanfare, and a message beside the
// characters whose OK lets the level go on after its driving state.
class DrivingWinScene : public Menu_BaseScene {
public:
    static constexpr const char* kApplause = "applaus_ok.mp3";

    static DrivingWinScene* create(LevelData* level);
    static engine::Scene* createScene(LevelData* level);
    explicit DrivingWinScene(LevelData* level);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void CustomCallbackCall() override;

    LevelData* GetLevel() const { return m_level; }
    const std::vector<engine::Sprite*>& GetCharacters() const { return m_characters; }

private:
    LevelData* m_level;
    std::vector<engine::Sprite*> m_characters;
};
