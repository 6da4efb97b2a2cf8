#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

class LevelData;
class PrecisionViewController;
namespace engine {
class Scene;
}

// Preloads the pictures of a level's story, one per frame behind a progress bar, then starts the level.
class LoadingScene : public engine::Layer {
public:
    static constexpr float kWaitSeconds = 0.5f;
    static constexpr int kForegroundZ = 30000;
    static constexpr const char* kForeground = "loadingForeground.png";
    static constexpr const char* kBarImage = "precisionProgressBar.png";
    static constexpr const char* kBarOverlay = "precisionProgressBar_foreground.png";

    static LoadingScene* create(LevelData* level);
    static engine::Scene* createScene(LevelData* level);
    explicit LoadingScene(LevelData* level);

    bool init() override;
    void update(float dt) override;

    // Drops unused pictures and lists, once each and by name, those the story needs.
    void LoadAssets();

    bool IsLoading() const { return m_loading; }
    const std::vector<std::string>& GetAssetNames() const { return m_assetNames; }
    int GetLoadingCounter() const { return m_counter; }
    PrecisionViewController* GetProgressBar() const { return m_progressBar; }

private:
    static void Preload(const std::string& name);

    LevelData* m_level;
    PrecisionViewController* m_progressBar = nullptr;
    bool m_loading = false;
    std::vector<std::string> m_assetNames;
    int m_counter = 0;
};
