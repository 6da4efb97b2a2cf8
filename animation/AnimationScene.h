#pragma once

#include "engine/scene/Layer.h"

#include <map>
#include <vector>

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
} // namespace engine
class AnimationActionData;
class AnimationData;
class AnimationHandler;
class LevelData;

// Plays one story sequence: every action is scheduled on this layer's clock when the sequence is
// loaded, so all delays count from the moment the scene becomes active.
class AnimationScene : public engine::Layer {
public:
    static constexpr int kLayerTag = 555;
    static constexpr int kButtonBarZOrder = 99999;

    // A scene holding a new animation layer (tag 555) with all three buttons.
    static engine::Scene* createScene();
    // The animation layer of a scene made by createScene, or none.
    static AnimationScene* GetAnimationLayer(engine::Scene* scene);
    // Shows the scene in place of the running one or on top of it, fading when duration > 0.
    static void Present(engine::Scene* scene, float transitionDuration, bool push);

    ~AnimationScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void CreateMenu(bool menu, bool skip, bool replay);
    void SetLevelData(LevelData* level, AnimationData* animation);
    void TriggerAnimations();

    // The sprite of an image action: the registered one for its id, else a new one added to its
    // parent; none when the picture file is missing.
    engine::Sprite* CreateSprite(AnimationActionData* action);
    void HandleSelfDestroy(AnimationActionData* action, engine::Sprite* sprite);
    void StartSelfDestroy(engine::Node* node, AnimationActionData* action);

    void menuCloseCallback(engine::Ref* sender);
    void SkipButtonPressed(engine::Ref* sender);
    void ReplayButtonPressed(engine::Ref* sender);

    // The end-time table of the time line.
    bool FindEndTime(int actionId, float& endTime) const;
    void SetEndTime(int actionId, float endTime) { m_endTimes[actionId] = endTime; }

    LevelData* GetLevelData() const { return m_level; }
    AnimationData* GetAnimationData() const { return m_animation; }
    bool HasMenuButton() const { return m_menuFlag; }
    bool HasSkipButton() const { return m_skipFlag; }
    bool HasReplayButton() const { return m_replayFlag; }
    engine::MenuItemSprite* GetMenuButton() const { return m_menuButton; }
    engine::MenuItemSprite* GetSkipButton() const { return m_skipButton; }
    engine::MenuItemSprite* GetReplayButton() const { return m_replayButton; }
    engine::Sprite* GetRegisteredSprite(int actionId) const;

private:
    LevelData* m_level = nullptr;
    AnimationData* m_animation = nullptr;
    bool m_menuFlag = false;
    bool m_skipFlag = false;
    bool m_replayFlag = false;
    engine::Menu* m_buttonBar = nullptr;
    engine::MenuItemSprite* m_menuButton = nullptr;
    engine::MenuItemSprite* m_skipButton = nullptr;
    engine::MenuItemSprite* m_replayButton = nullptr;
    // Registered sprites are retained so that the registry never hands out a destroyed one.
    std::map<int, engine::Sprite*> m_sprites;
    std::map<int, float> m_endTimes;
    std::map<AnimationActionData*, engine::Sprite*> m_selfDestroys; // retained until removed
    // Retained: the scheduled call-backs of this layer call into them.
    std::vector<AnimationHandler*> m_handlers;
};
