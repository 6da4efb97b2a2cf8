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

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 2000;
constexpr int kLabels = 50;
constexpr int kPictures = 8;

// A fixed pseudo-random sequence so both sides draw the same frame on every run.
class Sequence {
public:
    float next(float low, float high) {
        m_state = m_state * 1103515245u + 12345u;
        return low + (high - low) * static_cast<float>((m_state >> 8) & 0xFFFF) / 65535.0f;
    }

private:
    unsigned int m_state = 2026u;
};

struct SpriteSpec {
    int picture;
    float x, y, scaleX, scaleY;
    std::uint8_t r, g, b, opacity;
};

struct LabelSpec {
    std::string text;
    float x, y;
};

// Everything both sides share: the surface, the renderer, the pictures and the frame's layout.
class Stage {
public:
    Stage() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        engine::Director::getInstance()->setFrameSize(kWidth, kHeight);
        m_renderer = std::make_unique<engine::Renderer>(m_sdl);
        for (int i = 0; i < kPictures; ++i) {
            std::vector<std::uint8_t> pixels(std::size_t{48} * 48 * 4);
            for (std::size_t p = 0; p < pixels.size(); p += 4) {
                pixels[p] = static_cast<std::uint8_t>(40 * i);
                pixels[p + 1] = static_cast<std::uint8_t>(p % 256);
                pixels[p + 2] = 200;
                pixels[p + 3] = (p / 4) % 48 < 4 ? 0 : 255;
            }
            engine::Texture* texture = engine::Texture::createWithPixels(std::move(pixels), 48, 48);
            texture->retain();
            m_pictures.push_back(texture);
        }
        Sequence random;
        for (int i = 0; i < kSprites; ++i) {
            const float scale = random.next(0.5f, 1.5f);
            m_sprites.push_back(SpriteSpec{i % kPictures, random.next(0, kWidth), random.next(0, kHeight),
                                           i % 5 == 0 ? -scale : scale, scale,
                                           static_cast<std::uint8_t>(random.next(100, 255)), 255,
                                           static_cast<std::uint8_t>(random.next(100, 255)),
                                           static_cast<std::uint8_t>(i % 3 == 0 ? 150 : 255)});
        }
        for (int i = 0; i < kLabels; ++i) {
            m_labels.push_back(LabelSpec{"Punkte " + std::to_string(i * 37) + " 10:00", random.next(100, 900),
                                         random.next(50, 700)});
        }
    }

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
    const std::vector<SpriteSpec>& sprites() const { return m_sprites; }
    const std::vector<LabelSpec>& labels() const { return m_labels; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::vector<engine::Texture*> m_pictures;
    std::vector<SpriteSpec> m_sprites;
    std::vector<LabelSpec> m_labels;
};

Stage& stage() {
    static Stage instance;
    return instance;
}

void BM_EngineFrame(benchmark::State& state) {
    Stage& s = stage();
    engine::Node* root = engine::Node::create();
    root->retain();
    for (const SpriteSpec& spec : s.sprites()) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(s.pictures()[spec.picture]);
        sprite->setPosition(spec.x, spec.y);
        sprite->setScale(spec.scaleX, spec.scaleY);
        sprite->setColor(engine::Color3B(spec.r, spec.g, spec.b));
        sprite->setOpacity(spec.opacity);
        root->addChild(sprite);
    }
    for (const LabelSpec& spec : s.labels()) {
        engine::Label* label = engine::Label::createWithTTF(spec.text, "Roboto-Black.ttf", 24);
        label->setPosition(spec.x, spec.y);
        root->addChild(label);
    }
    for (auto _ : state) {
        s.renderer().beginFrame();
        root->visit(s.renderer(), engine::AffineTransform::IDENTITY);
        s.renderer().endFrame();
    }
    root->release();
    engine::AutoreleasePool::getInstance().clear();
}

void BM_RawSdlFrame(benchmark::State& state) {
    Stage& s = stage();
    SDL_Renderer* sdl = s.sdl();
    std::vector<SDL_Texture*> pictures;
    for (engine::Texture* texture : s.pictures()) {
        pictures.push_back(texture->getDeviceTexture(sdl));
    }
    TTF_Font* font = engine::FontCache::getInstance().getFont(
        engine::FontCache::getInstance().resolveFontPath("Roboto-Black.ttf"), 24);
    struct Text {
        SDL_Texture* texture;
        SDL_FRect target;
    };
    std::vector<Text> texts;
    for (const LabelSpec& spec : s.labels()) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, spec.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        texts.push_back(
            Text{texture, SDL_FRect{spec.x - surface->w * 0.5f, kHeight - spec.y - surface->h * 0.5f,
                                    static_cast<float>(surface->w), static_cast<float>(surface->h)}});
        SDL_FreeSurface(surface);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const SpriteSpec& spec : s.sprites()) {
            SDL_Texture* texture = pictures[spec.picture];
            const float w = 48.0f * std::abs(spec.scaleX);
            const float h = 48.0f * std::abs(spec.scaleY);
            const SDL_FRect target{spec.x - w * 0.5f, kHeight - spec.y - h * 0.5f, w, h};
            SDL_SetTextureColorMod(texture, spec.r, spec.g, spec.b);
            SDL_SetTextureAlphaMod(texture, spec.opacity);
            SDL_RenderCopyExF(sdl, texture, nullptr, &target, 0.0, nullptr,
                              spec.scaleX < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        for (const Text& text : texts) {
            SDL_RenderCopyF(sdl, text.texture, nullptr, &text.target);
        }
        SDL_RenderPresent(sdl);
    }
    for (const Text& text : texts) {
        SDL_DestroyTexture(text.texture);
    }
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time per frame for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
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
    const auto engine = reporter.times().find("BM_EngineFrame");
    const auto raw = reporter.times().find("BM_RawSdlFrame");
    if (engine != reporter.times().end() && raw != reporter.times().end() && raw->second > 0.0) {
        std::printf("engine frame %.3f ms, raw SDL frame %.3f ms, ratio %.2f (goal <= 1.3)\n", engine->second,
                    raw->second, engine->second / raw->second);
    }
    benchmark::Shutdown();
    return 0;
}
