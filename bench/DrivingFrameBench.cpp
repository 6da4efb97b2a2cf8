// One frame of the practice drive after its pre-fill (update plus drawing of rails, props, cabin and
// widgets into a software surface), at the two native window sizes and two common laptop ones.
// Every scene frame records the SDL calls its renderer issues; right after it, the same run replays
// exactly that list with raw SDL calls, and then draws each picture of the list once. So per pair of
// adjacent frames:
//   engine cost = scene frame / replay of its calls   (what the engine adds to the SDL work it asks for)
//   scene cost  = replay / each picture drawn once      (what the scene's content asks of SDL)
// Ratios are taken pair by pair, so the machine's drift during the run cancels out.
#include "app/Games.h"
#include "app/ResourceSet.h"
#include "app/SearchPaths.h"
#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/StateData.h"
#include "content/StoryData.h"
#include "driving/cab/PopupBoxes.h"
#include "driving/controls/SpeedController.h"
#include "driving/practice/DrivingScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/DrawCallLog.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "station/SimulatedStation.h"
#include "trainset/TrainSetPanel.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPairs = 240;

struct Percentiles {
    double median = 0;
    double p99 = 0;
};

Percentiles summarise(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    const auto at = [&values](double share) {
        return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
    };
    return {at(0.5), at(0.99)};
}

struct SizeResult {
    int width = 0;
    int height = 0;
    std::string renderer;
    std::size_t calls = 0;
    Percentiles scene;
    Percentiles replay;
    Percentiles once;
    Percentiles engineRatio;
    Percentiles sceneRatio;
};
std::vector<SizeResult> g_results;
struct PanelResult {
    Percentiles without;
    Percentiles with;
    Percentiles share;
};
PanelResult g_panel;

// The software surface, the renderer and the game content for one window size, with the game's own
// picture set and search paths for that size.
class Stage {
public:
    Stage(int width, int height) : m_width(width), m_height(height) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        director->setDesignResolutionSize(1024, 768);
        m_renderer = std::make_unique<engine::Renderer>(m_sdl);
        director->setRenderer(m_renderer.get());
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setAssetRoot(std::string(RAILPLAY_CONTENT_DIR) + "/");
        const ResourceSet set = ResourceSet::ForFrameHeight(static_cast<float>(height));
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
        // The line files name their state types; the catalogue knows them only once registered.
        RegisterGames();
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

    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    SDL_Renderer* sdl() { return m_sdl; }
    engine::Renderer& renderer() { return *m_renderer; }
    StoryData& story() { return *m_story; }

private:
    int m_width;
    int m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<StoryData> m_story;
};

// One stage at a time; dropped at the end of main, before the engine's singletons go.
std::unique_ptr<Stage> g_stage;

Stage& stage(int width, int height) {
    if (!g_stage || g_stage->width() != width || g_stage->height() != height) {
        g_stage.reset();
        g_stage = std::make_unique<Stage>(width, height);
    }
    return *g_stage;
}

void applyModulation(SDL_Texture* texture, const engine::DrawCallLog::Call& call) {
    SDL_SetTextureColorMod(texture, call.colour.r, call.colour.g, call.colour.b);
    SDL_SetTextureAlphaMod(texture, call.colour.a);
    SDL_SetTextureBlendMode(texture, call.blend);
}

// The recorded frame with raw SDL calls, call for call.
void replay(SDL_Renderer* sdl, const engine::DrawCallLog& log) {
    using Kind = engine::DrawCallLog::Kind;
    for (const engine::DrawCallLog::Call& call : log.calls()) {
        switch (call.kind) {
        case Kind::Clear:
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
            SDL_RenderClear(sdl);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            break;
        case Kind::Copy:
            applyModulation(call.texture, call);
            SDL_RenderCopyF(sdl, call.texture, &call.source, &call.target);
            break;
        case Kind::CopyEx:
            applyModulation(call.texture, call);
            SDL_RenderCopyExF(sdl, call.texture, &call.source, &call.target, call.angle, nullptr, call.flip);
            break;
        case Kind::Geometry:
            if (call.texture != nullptr) {
                applyModulation(call.texture, call);
            }
            SDL_RenderGeometry(sdl, call.texture, log.vertices(call), static_cast<int>(call.count), nullptr,
                               0);
            break;
        case Kind::Lines: {
            SDL_SetRenderDrawColor(sdl, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
            const SDL_Vertex* points = log.vertices(call);
            for (std::size_t i = 0; i + 1 < call.count; i += 2) {
                SDL_RenderDrawLineF(sdl, points[i].position.x, points[i].position.y, points[i + 1].position.x,
                                    points[i + 1].position.y);
            }
            break;
        }
        case Kind::Stretch:
            SDL_SetRenderTarget(sdl, call.into);
            applyModulation(call.texture, call);
            SDL_RenderCopyF(sdl, call.texture, &call.source, &call.target);
            SDL_SetRenderTarget(sdl, nullptr);
            break;
        case Kind::Present:
            SDL_RenderPresent(sdl);
            break;
        }
    }
}

// The least a frame of these pictures can cost: each picture of the list once, whole and one picture
// pixel per frame pixel, at the place of its first draw, opaque ones first and without blending.
std::vector<engine::DrawCallLog::Call> eachPictureOnce(const engine::DrawCallLog& log) {
    std::vector<engine::DrawCallLog::Call> opaque;
    std::vector<engine::DrawCallLog::Call> blended;
    std::set<SDL_Texture*> seen;
    for (const engine::DrawCallLog::Call& call : log.calls()) {
        const bool copy =
            call.kind == engine::DrawCallLog::Kind::Copy || call.kind == engine::DrawCallLog::Kind::CopyEx;
        if (!copy || call.picture == nullptr || !seen.insert(call.picture).second) {
            continue;
        }
        engine::DrawCallLog::Call once = call;
        once.texture = call.picture;
        once.source = call.pictureRect;
        once.target = SDL_FRect{call.target.x, call.target.y, static_cast<float>(call.pictureRect.w),
                                static_cast<float>(call.pictureRect.h)};
        once.colour = SDL_Color{255, 255, 255, 255};
        (call.blend == SDL_BLENDMODE_NONE ? opaque : blended).push_back(once);
    }
    opaque.insert(opaque.end(), blended.begin(), blended.end());
    return opaque;
}

void drawOnce(SDL_Renderer* sdl, const std::vector<engine::DrawCallLog::Call>& pictures) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const engine::DrawCallLog::Call& picture : pictures) {
        applyModulation(picture.texture, picture);
        SDL_RenderCopyF(sdl, picture.texture, &picture.source, &picture.target);
    }
    SDL_RenderPresent(sdl);
}

template <typename Draw> double millisecondsOf(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One frame as the application draws it.
void drawFrame(Stage& s) {
    s.renderer().beginFrame();
    engine::Director::getInstance()->mainLoop(kFrame);
    s.renderer().endFrame();
}

// The first practice drive of the park's first story, past its countdown and at full speed, so
// rails and props stream by; none, with the benchmark skipped, without the content.
DrivingScene* openFullSpeedDrive(Stage& s, benchmark::State& state) {
    LevelData* level = s.story().levels.empty() ? nullptr : s.story().levels.front().get();
    if (level == nullptr || !level->state) {
        state.SkipWithError(
            "stories/fg1_storyline.xml has no first level with a state (content not generated?)");
        return nullptr;
    }
    GOD::Instance()->InitStoryData(&s.story());
    GOD::Instance()->GetGameSetup()->mode = 0;
    level->state->selectedLocoType = static_cast<LocoType>(0);
    level->state->startPosition = static_cast<RailroadTriggerPosition>(-1);
    DrivingScene* driving = DrivingScene::create(level->state.get(), level);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(engine::Scene::create());
    }
    director->replaceScene(DrivingScene::createSceneWithLayer(driving));
    for (int i = 0; i < 240; ++i) {
        drawFrame(s);
    }
    driving->GetSpeedController()->SetLeverValue(1.0f);
    for (int i = 0; i < 120; ++i) {
        drawFrame(s);
    }
    return driving;
}

void BM_DrivingFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Stage& s = stage(width, height);
    const auto frame = [&s] { drawFrame(s); };
    DrivingScene* driving = openFullSpeedDrive(s, state);
    if (driving == nullptr) {
        return;
    }
    SDL_Renderer* sdl = s.sdl();
    engine::DrawCallLog log;
    std::vector<double> scene, replayed, once, engineRatio, sceneRatio;
    std::size_t calls = 0;
    for (auto _ : state) {
        log.clear();
        s.renderer().setDrawCallLog(&log);
        const double sceneMs = millisecondsOf(frame);
        s.renderer().setDrawCallLog(nullptr);
        const double replayMs = millisecondsOf([&] { replay(sdl, log); });
        const std::vector<engine::DrawCallLog::Call> pictures = eachPictureOnce(log);
        const double onceMs = millisecondsOf([&] { drawOnce(sdl, pictures); });
        scene.push_back(sceneMs);
        replayed.push_back(replayMs);
        once.push_back(onceMs);
        engineRatio.push_back(sceneMs / replayMs);
        sceneRatio.push_back(replayMs / onceMs);
        calls = std::max(calls, log.calls().size());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    SizeResult result{width,
                      height,
                      info.name != nullptr ? info.name : "?",
                      calls,
                      summarise(scene),
                      summarise(replayed),
                      summarise(once),
                      summarise(engineRatio),
                      summarise(sceneRatio)};
    state.counters["median_ms"] = result.scene.median;
    state.counters["p99_ms"] = result.scene.p99;
    state.counters["engine_ratio"] = result.engineRatio.median;
    g_results.push_back(result);
}

// The built-in train set's panel in the cab: frames with the panel and without it alternate, and
// the panel's cost is the share it adds to a frame, pair by pair (goal: at most 10 %).
void BM_DrivingFrameWithTrainSetPanel(benchmark::State& state) {
    Stage& s = stage(1024, 768);
    const auto frame = [&s] { drawFrame(s); };
    DrivingScene* driving = openFullSpeedDrive(s, state);
    if (driving == nullptr) {
        return;
    }
    static std::string layoutError;
    static station::SimulatedStation trainSet(station::Layout::shippedOrFallback(2, layoutError));
    // The most any game puts on the set: the longest memory game, the hard bag set, the hard shell game.
    trainSet.layOutMemoryCards(14);
    trainSet.layOutBags({"red", "red", "blue", "blue", "yellow", "yellow", "green", "green", "lila", "lila"});
    trainSet.layOutPackages(25);
    // Leaving the screen's pop-ups clear as in the game: the search for them is part of the panel's cost.
    TrainSetPanel* panel =
        TrainSetPanel::create([] { return &trainSet; }, [driving] { return PopupBoxes::On(driving); });
    panel->retain();
    // Its still pictures are drawn in its first frame, once: the pairs measure the frames after it.
    driving->addChild(panel, 100100);
    frame();
    driving->removeChild(panel, false);
    std::vector<double> withoutMs, withMs, share;
    for (auto _ : state) {
        const double without = millisecondsOf(frame);
        driving->addChild(panel, 100100);
        const double with = millisecondsOf(frame);
        driving->removeChild(panel, false);
        withoutMs.push_back(without);
        withMs.push_back(with);
        share.push_back(with / without - 1.0);
    }
    panel->release();
    g_panel = PanelResult{summarise(withoutMs), summarise(withMs), summarise(share)};
    state.counters["panel_share_median"] = g_panel.share.median;
}

BENCHMARK(BM_DrivingFrameWithTrainSetPanel)->Iterations(kPairs)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DrivingFrame)
    ->Args({1024, 768})
    ->Args({2048, 1536})
    ->Args({1280, 800})
    ->Args({1920, 1080})
    ->Iterations(kPairs)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_stage.reset();
    std::printf("1024x768 train-set panel: driving frame without it median %.3f ms, with it %.3f ms; it adds "
                "median %.1f %%, p99 %.1f %% (with / without - 1, per pair; goal at most 10 %%)\n",
                g_panel.without.median, g_panel.with.median, g_panel.share.median * 100.0,
                g_panel.share.p99 * 100.0);
    for (const SizeResult& r : g_results) {
        std::printf(
            "%dx%d (%s renderer, up to %zu calls a frame): driving frame median %.3f ms, p99 %.3f ms; "
            "replay of its calls median %.3f ms, p99 %.3f ms; each picture once median %.3f ms, "
            "p99 %.3f ms\n",
            r.width, r.height, r.renderer.c_str(), r.calls, r.scene.median, r.scene.p99, r.replay.median,
            r.replay.p99, r.once.median, r.once.p99);
        std::printf("%dx%d engine cost (frame / replay, per pair): median %.2f, p99 %.2f (goal at most 1.3); "
                    "scene cost (replay / each picture once): median %.2f, p99 %.2f\n",
                    r.width, r.height, r.engineRatio.median, r.engineRatio.p99, r.sceneRatio.median,
                    r.sceneRatio.p99);
    }
    return 0;
}
