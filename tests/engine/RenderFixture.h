/*
 * Lets tests draw engine nodes into memory and look at the resulting pixels without a window.
 * Setup points the file services at a temporary folder and stacks an SDL software renderer and an
 * engine Renderer on a surface. drawFrame() then renders a node tree and copies the result into
 * m_frame, which pixelAt() and countPixelsUnlike() read, so a test draws before it asks about
 * pixels. The director, the caches and the search paths are shared by the whole process, which is
 * why teardown resets them.
 */
#pragma once

#include "TemporaryFolder.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A software renderer drawing into an off-screen surface of the design size (one design unit per
// pixel unless a test changes the frame), with a temporary folder on the search paths for images.
class RenderFixture : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this when the video subsystem starts, so it has to come first. The dummy
        // driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::Director::reset();
        engine::FileUtils::getInstance().setAssetRoot(m_folder.path());
        engine::FileUtils::getInstance().setSearchPaths({m_folder.path() + "images"});
        useFrame(1024, 768);
    }

    void TearDown() override {
        // Resetting the director and clearing the pool come before destroyFrame(), so nodes
        // released here go while the renderer still exists.
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        destroyFrame();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FontCache::getInstance().clear();
        engine::Director::getInstance()->setContentScaleFactor(1.0f);
        engine::FileUtils::getInstance().setSearchPaths({});
    }

    // Replaces the current frame, if there is one, with a frame of this pixel size. m_frame keeps
    // the old picture until the next drawFrame().
    void useFrame(int width, int height) {
        destroyFrame();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(m_surface, nullptr) << SDL_GetError();
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();
        engine::Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        m_renderer = std::make_unique<engine::Renderer>(m_sdl);
    }

    // Runs a fresh scene, shows it and returns it.
    engine::Scene* showScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        return scene;
    }

    // Began and ended come at the same point with no move and no frame between them.
    static void tap(const engine::Vec2& point, int touchId = 0) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(touchId, point);
        dispatcher->dispatchTouchEnded(touchId, point);
    }

    // A PNG of one colour in the images folder (on the search paths); returns its absolute path.
    std::string writeImage(const std::string& name, int width, int height, const engine::Color4B& colour) {
        // A Color4B argument selects this overload over the template below, and a lambda selects
        // the template.
        return writeImage(name, width, height, [&](int, int) { return colour; });
    }

    template <typename PixelFunction>
    std::string writeImage(const std::string& name, int width, int height, PixelFunction pixelAt) {
        // Writing an empty file first creates the images folder; saving the PNG then replaces the
        // file.
        std::string path = m_folder.write("images/" + name, "");
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const engine::Color4B c = pixelAt(x, y);
                // Rows lie pitch bytes apart, which can be more than width * 4. RGBA32 means the
                // bytes r, g, b, a in memory order on every platform.
                auto* p = static_cast<std::uint8_t*>(image->pixels) +
                          static_cast<std::size_t>(y) * image->pitch + static_cast<std::size_t>(x) * 4;
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        EXPECT_EQ(IMG_SavePNG(image, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(image);
        return path;
    }

    // Clears to the colour, draws the node tree and reads the frame back.
    void drawFrame(engine::Node* root, const engine::Color4B& clear = engine::Color4B(0, 0, 0, 255)) {
        m_renderer->beginFrame(clear);
        if (root != nullptr) {
            root->visit(*m_renderer, engine::AffineTransform::IDENTITY);
        }
        // ASSERT macros return from the enclosing function without a value, so this function has
        // to stay void.
        ASSERT_TRUE(m_renderer->readPixels(m_frame, m_frameWidth, m_frameHeight));
    }

    // A pixel of the last frame at a design point (y up).
    engine::Color4B pixelAt(float x, float y) const {
        const engine::Vec2 p = m_renderer->designToPixel(engine::Vec2(x, y));
        const int px = static_cast<int>(p.x);
        const int py = static_cast<int>(p.y);
        // A point outside the frame reads as fully transparent black.
        if (px < 0 || py < 0 || px >= m_frameWidth || py >= m_frameHeight) {
            return engine::Color4B(0, 0, 0, 0);
        }
        // In a frame 1024 pixels wide, pixel (2, 1) starts at byte (1 * 1024 + 2) * 4 = 4104.
        const std::uint8_t* c = m_frame.data() + (static_cast<std::size_t>(py) * m_frameWidth + px) * 4;
        return engine::Color4B(c[0], c[1], c[2], c[3]);
    }

    // Pixels of the last frame that differ from the colour.
    int countPixelsUnlike(const engine::Color4B& colour) const {
        int count = 0;
        for (std::size_t i = 0; i < m_frame.size(); i += 4) {
            // Alpha is left out, so a pixel that differs only there is not counted.
            if (m_frame[i] != colour.r || m_frame[i + 1] != colour.g || m_frame[i + 2] != colour.b) {
                ++count;
            }
        }
        return count;
    }

    TemporaryFolder m_folder;
    std::unique_ptr<engine::Renderer> m_renderer;
    // RGBA bytes of the last frame, four per pixel, row after row without padding.
    std::vector<std::uint8_t> m_frame;
    int m_frameWidth = 0;
    int m_frameHeight = 0;

private:
    // Takes the stack down from the top: the engine renderer uses m_sdl, which draws into
    // m_surface. The null checks allow a call before any frame exists.
    void destroyFrame() {
        m_renderer.reset();
        if (m_sdl != nullptr) {
            SDL_DestroyRenderer(m_sdl);
            m_sdl = nullptr;
        }
        if (m_surface != nullptr) {
            SDL_FreeSurface(m_surface);
            m_surface = nullptr;
        }
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
};

// Channels within a tolerance, for blended and filtered pixels.
inline testing::AssertionResult colourNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                           int tolerance = 3) {
    // The subtraction is done in int, so a darker pixel gives a negative number instead of
    // wrapping: 10 - 13 is -3, just within the default tolerance. Alpha is not compared.
    const int d[3] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b};
    for (int channel : d) {
        if (channel > tolerance || channel < -tolerance) {
            return testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                               << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                               << int(expected.g) << ", " << int(expected.b) << ")";
        }
    }
    return testing::AssertionSuccess();
}
