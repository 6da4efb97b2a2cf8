/*
 * Renders fades with SDL's software renderer and reads back the centre pixel, so the blend of
 * scene and overlay is checked as real colour. The Director runs the transition while the fixture
 * brackets each step with the start and end of a frame. Two further tests use TransitionFade
 * without rendering.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionFade.h"

#include <SDL.h>

using namespace engine;

namespace {

// Draws into a small off-screen surface through the software renderer.
class TransitionFadeTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        // The base fixture comes first. The SDL renderer then draws into the surface, and the
        // Renderer wraps the SDL renderer, so each needs the one before it.
        EngineFixture::SetUp();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(m_surface, nullptr);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_sdl, nullptr);
        m_renderer = std::make_unique<Renderer>(m_sdl);
        director()->setFrameSize(64, 48);
        director()->setRenderer(m_renderer.get());
    }
    void TearDown() override {
        // Taken down in reverse: the Director lets go of the renderer before it is destroyed, and
        // the surface outlives the SDL renderer that draws into it.
        director()->setRenderer(nullptr);
        EngineFixture::TearDown();
        m_renderer.reset();
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }
    static Scene* filled(const Color3B& color) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(color, 255)));
        return scene;
    }
    void frame() {
        m_renderer->beginFrame();
        step();
        m_renderer->endFrame();
    }
    Color3B centre() {
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(m_renderer->readPixels(rgba, w, h));
        // Four bytes per pixel, row by row: for 64 x 48 this is (24 x 64 + 32) x 4 = 6272.
        const std::size_t at = (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2]};
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_renderer;
};

// The tolerance covers half values, such as 127.5 at half opacity, and rounding in the blend.
void expectColourNear(const Color3B& actual, const Color3B& expected) {
    EXPECT_NEAR(actual.r, expected.r, 3);
    EXPECT_NEAR(actual.g, expected.g, 3);
    EXPECT_NEAR(actual.b, expected.b, 3);
}

TEST_F(TransitionFadeTest, TheOldSceneFadesIntoTheColourAndTheNewOneOutOfIt) {
    director()->runWithScene(filled(Color3B::RED));
    frame();
    expectColourNear(centre(), Color3B::RED);
    director()->replaceScene(TransitionFade::create(1.0f, filled(Color3B::BLUE), Color3B::WHITE));
    frame(); // the switch starts; nothing has faded yet
    expectColourNear(centre(), Color3B::RED);
    // The fade lasts 60 frames, checked in quarters of 15. The frame above only started it and
    // does not count.
    for (int i = 0; i < 15; ++i) {
        frame();
    }
    expectColourNear(centre(), Color3B(255, 128, 128)); // a quarter: half-way to white
    for (int i = 0; i < 15; ++i) {
        frame();
    }
    expectColourNear(centre(), Color3B::WHITE);
    // At half time the overlay is opaque and hides the change of scenes. From here it thins out
    // over blue, so half white gives (128, 128, 255).
    for (int i = 0; i < 15; ++i) {
        frame();
    }
    expectColourNear(centre(), Color3B(128, 128, 255));
    for (int i = 0; i < 15; ++i) {
        frame();
    }
    EXPECT_FALSE(director()->isInTransition());
    expectColourNear(centre(), Color3B::BLUE);
}

TEST_F(TransitionFadeTest, OverlayOpacityRisesToFullAtHalfTimeAndFallsBack) {
    TransitionFade* fade = TransitionFade::create(1.0f, Scene::create(), Color3B::BLACK);
    // Null stands for having no old scene, and the overlay follows the same curve without one.
    fade->begin(nullptr);
    const struct {
        float dt;
        // The times add up to 0, 0.25, 0.5, 0.75 and 1 s. At a quarter the overlay is half opaque,
        // 127.5 of 255, so a difference of 1 is allowed.
        int opacity;
    } steps[] = {{0.0f, 0}, {0.25f, 128}, {0.25f, 255}, {0.25f, 128}, {0.25f, 0}};
    for (const auto& s : steps) {
        fade->advance(s.dt);
        EXPECT_NEAR(fade->getOverlayOpacity(), s.opacity, 1);
    }
    // The full second has been used up, so even a step of no time reports the end.
    EXPECT_TRUE(fade->advance(0.0f));
}

TEST_F(TransitionFadeTest, ANullSceneGivesNoTransition) {
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
}

} // namespace
