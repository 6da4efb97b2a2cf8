// One frame of the practice drive after its pre-fill (update plus drawing of rails, props, cabin and
// widgets into the 1024 x 768 software surface), against a frame that draws only the background, the
// cabin and the track with raw SDL calls, in the same run. Prints median, 99th percentile and ratio.
#include "app/ResourceSet.h"
#include "app/SearchPaths.h"
#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/StateData.h"
#include "content/StoryData.h"
#include "driving/controls/SpeedController.h"
#include "driving/practice/DrivingScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kFrame = 1.0f / 60.0f;

struct FrameTimes {
    double median = 0;
    double p99 = 0;
};
FrameTimes g_driving;
FrameTimes g_baseline;

FrameTimes summarise(std::vector<double> milliseconds) {
    if (milliseconds.empty()) {
        return {};
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&milliseconds](double share) {
        return milliseconds[std::min(milliseconds.size() - 1,
                                     static_cast<std::size_t>(share * milliseconds.size()))];
    };
    return {at(0.5), at(0.99)};
}

void report(benchmark::State& state, const FrameTimes& times) {
    state.counters["median_ms"] = times.median;
    state.counters["p99_ms"] = times.p99;
}

// The software surface, the renderer and the game content both frames draw from.
class Stage {
public:
    Stage() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(kWidth, kHeight);
        director->setDesignResolutionSize(kWidth, kHeight);
        m_renderer = std::make_unique<engine::Renderer>(m_sdl);
        director->setRenderer(m_renderer.get());
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setAssetRoot(std::string(RAILPLAY_CONTENT_DIR) + "/");
        // The game's own search paths for a 768-high frame.
        const ResourceSet set = ResourceSet::ForFrameHeight(kHeight);
        director->setContentScaleFactor(set.contentScaleFactor);
        std::vector<std::string> paths =
            SearchPaths::ImageEntries(files.getWritablePath(), false, set.resource.directory);
        const std::vector<std::string> audio =
            SearchPaths::AudioEntries(files.getWritablePath(), false, "en");
        paths.insert(paths.end(), audio.begin(), audio.end());
        files.setSearchPaths(paths);
        const std::string settings =
            (std::filesystem::temp_directory_path() / "railplay-driving-bench.xml").string();
        engine::UserDefault::getInstance().setFilePath(settings);
        // No station in a benchmark: silence must not pause the drive.
        engine::UserDefault::getInstance().setBoolForKey("USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS", true);
        engine::AudioEngine::getInstance().setDeviceEnabled(false);
        m_story = std::make_unique<StoryData>("stories/fg1_storyline.xml");
    }

    ~Stage() {
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        m_renderer.reset();
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }

    SDL_Renderer* sdl() { return m_sdl; }
    engine::Renderer& renderer() { return *m_renderer; }
    StoryData& story() { return *m_story; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<StoryData> m_story;
};

// Made on first use and dropped at the end of main, before the engine's singletons go.
std::unique_ptr<Stage> g_stage;

Stage& stage() {
    if (!g_stage) {
        g_stage = std::make_unique<Stage>();
    }
    return *g_stage;
}

void BM_DrivingSceneFrame(benchmark::State& state) {
    Stage& s = stage();
    LevelData* level = s.story().levels.empty() ? nullptr : s.story().levels.front().get();
    if (level == nullptr || !level->state) {
        state.SkipWithError(
            "stories/fg1_storyline.xml has no first level with a state (content not generated?)");
        return;
    }
    GOD::Instance()->InitStoryData(&s.story());
    GOD::Instance()->GetGameSetup()->mode = 0;
    level->state->selectedLocoType = static_cast<LocoType>(0);
    level->state->startPosition = static_cast<RailroadTriggerPosition>(-1);
    DrivingScene* driving = DrivingScene::create(level->state.get(), level);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->replaceScene(DrivingScene::createSceneWithLayer(driving));
    // Past the countdown, then at full speed so rails and props stream by.
    for (int i = 0; i < 240; ++i) {
        director->mainLoop(kFrame);
    }
    driving->GetSpeedController()->SetLeverValue(1.0f);
    for (int i = 0; i < 120; ++i) {
        director->mainLoop(kFrame);
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(kFrame);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    g_driving = summarise(times);
    report(state, g_driving);
}

SDL_Texture* deviceTexture(SDL_Renderer* sdl, const std::string& file, float& width, float& height) {
    engine::Texture* texture = engine::TextureCache::getInstance().addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    width = static_cast<float>(texture->getPixelWidth());
    height = static_cast<float>(texture->getPixelHeight());
    return texture->getDeviceTexture(sdl);
}

void BM_RawBackgroundCabinTrack(benchmark::State& state) {
    Stage& s = stage();
    SDL_Renderer* sdl = s.sdl();
    struct Layer {
        SDL_Texture* texture;
        SDL_FRect target;
    };
    std::vector<Layer> layers;
    for (const std::string& file :
         {s.story().drivingBackground, s.story().railMainPart, s.story().locos[0].driverCabin}) {
        float w = 0, h = 0;
        if (SDL_Texture* texture = deviceTexture(sdl, file, w, h)) {
            const float scale = kWidth / w;
            layers.push_back(Layer{texture, SDL_FRect{0, (kHeight - h * scale) / 2, kWidth, h * scale}});
        }
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Layer& layer : layers) {
            SDL_RenderCopyF(sdl, layer.texture, nullptr, &layer.target);
        }
        SDL_RenderPresent(sdl);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    g_baseline = summarise(times);
    report(state, g_baseline);
}

BENCHMARK(BM_RawBackgroundCabinTrack)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivingSceneFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_stage.reset();
    if (g_baseline.median > 0 && g_driving.median > 0) {
        std::printf("driving frame: median %.3f ms, p99 %.3f ms; raw background+cabin+track: median %.3f ms, "
                    "p99 %.3f ms; ratio of medians %.2f (goal: under 4 ms, ratio at most 1.5)\n",
                    g_driving.median, g_driving.p99, g_baseline.median, g_baseline.p99,
                    g_driving.median / g_baseline.median);
    }
    return 0;
}
