// One frame of 2,000 sprites and 50 labels drawn through the engine, against the same textures
// drawn with raw SDL calls, on the software renderer into an off-screen surface.
#include "engine/base/AutoreleasePool.h"
#include "engine/render/FontCache.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times a full frame of sprites and labels drawn by the engine and the same layout drawn by plain
// SDL calls, then prints how the two compare. One Stage, built on first use, holds the software
// renderer, the pictures and the placements, so both sides paint the same content onto the same
// surface. The two frame benchmarks prepare their nodes or textures before the timed loop, which
// leaves only drawing inside it. A second pair times a single label, resized each frame or left
// alone. Main runs them all through a reporter that keeps the medians for the closing lines.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 2000;
constexpr int kLabels = 50;
constexpr int kPictures = 8;

// A fixed pseudo-random sequence so both sides draw the same frame on every run.
class Sequence {
public:
    // Steps a linear congruential generator, relying on unsigned wrap-around, and maps 16 of its
    // middle bits onto low to high, both ends included. The first draw yields 26842 of 65535,
    // about 0.41, so next(0.5, 1.5) returns about 0.91.
    float next(float low, float high) {
        m_state = m_state * 1103515245u + 12345u;
        return low + (high - low) * static_cast<float>((m_state >> 8) & 0xFFFF) / 65535.0f;
    }

private:
    unsigned int m_state = 2026u;
};

// The picture is an index into Stage::pictures(); x and y give the centre, with y counted upwards
// from the bottom edge. A negative scaleX means mirrored.
struct SpritePlacement {
    int picture;
    float x, y, scaleX, scaleY;
    std::uint8_t r, g, b, opacity;
};

struct LabelPlacement {
    std::string text;
    float x, y;
};

// Everything both sides share: the surface, the renderer, the pictures and the frame's layout.
class Stage {
public:
    Stage() {
        // Has to come before SDL_Init, which picks the video driver; the dummy driver needs no
        // display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        engine::Director::getInstance()->setFrameSize(kWidth, kHeight);
        m_renderer = std::make_unique<engine::Renderer>(m_sdl);
        for (int i = 0; i < kPictures; ++i) {
            std::vector<std::uint8_t> pixels(std::size_t{48} * 48 * 4);
            for (std::size_t p = 0; p < pixels.size(); p += 4) {
                // The cast wraps for the last picture: 40 * 7 = 280 is stored as 24.
                pixels[p] = static_cast<std::uint8_t>(40 * i);
                pixels[p + 1] = static_cast<std::uint8_t>(p % 256);
                pixels[p + 2] = 200;
                // The four leftmost columns are transparent, so a mirrored picture differs from a
                // plain one.
                pixels[p + 3] = (p / 4) % 48 < 4 ? 0 : 255;
            }
            engine::Texture* texture = engine::Texture::createWithPixels(std::move(pixels), 48, 48);
            // Stage keeps its own reference, because BM_EngineFrame clears the pool while later
            // benchmarks still need the pictures; the destructor releases it.
            texture->retain();
            m_pictures.push_back(texture);
        }
        Sequence random;
        for (int i = 0; i < kSprites; ++i) {
            const float scale = random.next(0.5f, 1.5f);
            // Braces evaluate their values left to right, so the draws land in a fixed order: x,
            // y, red, blue. Every fifth sprite is mirrored and every third is translucent.
            m_sprites.push_back(SpritePlacement{i % kPictures, random.next(0, kWidth),
                                                random.next(0, kHeight), i % 5 == 0 ? -scale : scale, scale,
                                                static_cast<std::uint8_t>(random.next(100, 255)), 255,
                                                static_cast<std::uint8_t>(random.next(100, 255)),
                                                static_cast<std::uint8_t>(i % 3 == 0 ? 150 : 255)});
        }
        for (int i = 0; i < kLabels; ++i) {
            m_labels.push_back(LabelPlacement{"Punkte " + std::to_string(i * 37) + " 10:00",
                                              random.next(100, 900), random.next(50, 700)});
        }
    }

    // Tears down from user to used: pooled objects and pictures first, then the engine's renderer,
    // which was built on the SDL one, then the SDL renderer, and last the surface it draws into.
    ~Stage() {
        engine::AutoreleasePool::getInstance().clear();
        for (engine::Texture* texture : m_pictures) {
            texture->release();
        }
        m_renderer.reset();
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }

    engine::Renderer& renderer() { return *m_renderer; }
    SDL_Renderer* sdl() { return m_sdl; }
    const std::vector<engine::Texture*>& pictures() const { return m_pictures; }
    const std::vector<SpritePlacement>& sprites() const { return m_sprites; }
    const std::vector<LabelPlacement>& labels() const { return m_labels; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::vector<engine::Texture*> m_pictures;
    std::vector<SpritePlacement> m_sprites;
    std::vector<LabelPlacement> m_labels;
};

Stage& stage() {
    // Built by whichever benchmark runs first and kept until the program exits, so reruns and
    // repetitions share one layout.
    static Stage instance;
    return instance;
}

void BM_EngineFrame(benchmark::State& state) {
    Stage& s = stage();
    engine::Node* root = engine::Node::create();
    root->retain();
    for (const SpritePlacement& placement : s.sprites()) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(s.pictures()[placement.picture]);
        sprite->setPosition(placement.x, placement.y);
        sprite->setScale(placement.scaleX, placement.scaleY);
        sprite->setColor(engine::Color3B(placement.r, placement.g, placement.b));
        sprite->setOpacity(placement.opacity);
        root->addChild(sprite);
    }
    for (const LabelPlacement& placement : s.labels()) {
        engine::Label* label = engine::Label::createWithTTF(placement.text, "Roboto-Black.ttf", 24);
        label->setPosition(placement.x, placement.y);
        root->addChild(label);
    }
    for (auto _ : state) {
        s.renderer().beginFrame();
        root->visit(s.renderer(), engine::AffineTransform::IDENTITY);
        s.renderer().endFrame();
    }
    // The library may call this function several times per benchmark; releasing the root and then
    // emptying the pool keeps one call's nodes from piling up under the next.
    root->release();
    engine::AutoreleasePool::getInstance().clear();
}

void BM_RawSdlFrame(benchmark::State& state) {
    Stage& s = stage();
    SDL_Renderer* sdl = s.sdl();
    std::vector<SDL_Texture*> pictures;
    for (engine::Texture* texture : s.pictures()) {
        // Borrowed from the engine's texture, so only the text textures made below are destroyed
        // at the end.
        pictures.push_back(texture->getDeviceTexture(sdl));
    }
    TTF_Font* font = engine::FontCache::getInstance().getFont(
        engine::FontCache::getInstance().resolveFontPath("Roboto-Black.ttf"), 24);
    struct Text {
        SDL_Texture* texture;
        SDL_FRect target;
    };
    std::vector<Text> texts;
    for (const LabelPlacement& placement : s.labels()) {
        // Each text is rasterised once, before timing starts, so the loop pays only for copying
        // it.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, placement.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        texts.push_back(Text{
            texture, SDL_FRect{placement.x - surface->w * 0.5f, kHeight - placement.y - surface->h * 0.5f,
                               static_cast<float>(surface->w), static_cast<float>(surface->h)}});
        SDL_FreeSurface(surface);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const SpritePlacement& placement : s.sprites()) {
            SDL_Texture* texture = pictures[placement.picture];
            // 48 is the side of the pictures Stage builds and must change with it. The sign of the
            // scale is dropped here and returns as a flip below.
            const float w = 48.0f * std::abs(placement.scaleX);
            const float h = 48.0f * std::abs(placement.scaleY);
            // Placements count y upwards while SDL counts it downwards from the top. At y = 100
            // and scale 1 the top edge is 768 - 100 - 24 = 644.
            const SDL_FRect target{placement.x - w * 0.5f, kHeight - placement.y - h * 0.5f, w, h};
            // Colour and alpha stick to the texture, which 250 sprites share, so they are set
            // again before each copy.
            SDL_SetTextureColorMod(texture, placement.r, placement.g, placement.b);
            SDL_SetTextureAlphaMod(texture, placement.opacity);
            if (placement.scaleX < 0) {
                SDL_RenderCopyExF(sdl, texture, nullptr, &target, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
            } else {
                SDL_RenderCopyF(sdl, texture, nullptr, &target);
            }
        }
        for (const Text& text : texts) {
            SDL_RenderCopyF(sdl, text.texture, nullptr, &text.target);
        }
        // SDL may queue draw commands; presenting flushes them, which keeps their cost inside the
        // timed loop.
        SDL_RenderPresent(sdl);
    }
    for (const Text& text : texts) {
        SDL_DestroyTexture(text.texture);
    }
}

// The countdown label: its font size follows the remaining fraction of each second, every frame.
void drawCountdown(benchmark::State& state, bool resizeEveryFrame) {
    Stage& s = stage();
    engine::Label* label = engine::Label::createWithTTF("3", "Roboto-Black.ttf", 150);
    label->retain();
    label->setPosition(512, 384);
    int frame = 0;
    for (auto _ : state) {
        if (resizeEveryFrame) {
            // Frame 0 gives size 150 and frame 30 gives 75. Frames 57 to 59 would fall below 8 and
            // are held there, and frame 60 starts over at 150.
            const float remaining = 1.0f - static_cast<float>(frame % 60) / 60.0f;
            label->setFontSize(std::max(8.0f, 150.0f * remaining));
        }
        label->visit(s.renderer(), engine::AffineTransform::IDENTITY);
        ++frame;
    }
    label->release();
}

void BM_CountdownResizedEveryFrame(benchmark::State& state) {
    drawCountdown(state, true);
}
void BM_CountdownFixedSize(benchmark::State& state) {
    drawCountdown(state, false);
}

// Repeated, and compared by the median, so a busy machine sways the ratio less.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Main prints these two medians as microseconds and the frame medians as milliseconds, so a unit
// changed here must change in its format string too.
BENCHMARK(BM_CountdownResizedEveryFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CountdownFixedSize)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints as usual and keeps each benchmark's median time per frame for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The function name carries no suffix such as the repetition count, so main can
                // look it up by the plain benchmark name. The time is in the unit the benchmark
                // was registered with.
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    const std::map<std::string, double>& times() const { return m_times; }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::map<std::string, double>& times = reporter.times();
    const auto engine = times.find("BM_EngineFrame");
    const auto raw = times.find("BM_RawSdlFrame");
    // A command-line filter can leave out either side, in which case no ratio is printed. With 13
    // ms against 10 ms it reads 1.30; the goal is only shown and does not affect the exit code.
    if (engine != times.end() && raw != times.end() && raw->second > 0.0) {
        std::printf("engine frame %.3f ms, raw SDL frame %.3f ms, ratio %.2f (goal <= 1.3)\n", engine->second,
                    raw->second, engine->second / raw->second);
    }
    const auto resized = times.find("BM_CountdownResizedEveryFrame");
    const auto fixed = times.find("BM_CountdownFixedSize");
    if (resized != times.end() && fixed != times.end()) {
        std::printf("countdown label: %.1f us per frame resized, %.1f us at a fixed size\n", resized->second,
                    fixed->second);
    }
    benchmark::Shutdown();
    return 0;
}
