#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Scene;
} // namespace engine

// What the game shows at start while no menu or intro screen is plugged into the scene router: the
// title picture and whether the command station answers, kept current every frame. It runs the
// link's per-frame work itself, as every menu screen does.
class ConnectionStatusLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    bool init() override;
    void update(float dt) override;

private:
    void ShowConnected(bool connected);

    engine::Label* m_title = nullptr;
    engine::Label* m_text = nullptr;
    int m_shownState = -1;
};
