#pragma once

#include "menus/frame/Menu_BaseScene.h"

#include <string>

class LevelData;

// A story's lost screen: disappointed characters and the reason; OK offers the driving state again
// as after the level's start animation.
class DrivingLostScene : public Menu_BaseScene {
public:
    // Says "Oh no!" alone, for a reason no clip speaks.
    static constexpr const char* kLostClip = "lost.mp3";

    static DrivingLostScene* create(LevelData* level, const std::string& text);
    static engine::Scene* createScene(LevelData* level, const std::string& text);
    DrivingLostScene(LevelData* level, std::string text);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void CustomCallbackCall() override;
    // The clip that says "Oh no!" and the reason shown (a localised text the drive gave).
    static std::string SpokenClipForReason(const std::string& reason);

    LevelData* GetLevel() const { return m_level; }
    const std::string& GetText() const { return m_text; }

protected:
    void SetText(std::string text) { m_text = std::move(text); }

private:
    LevelData* m_level;
    std::string m_text;
};
