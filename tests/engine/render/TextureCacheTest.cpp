/*
 * Loads images through the one shared TextureCache and judges the result by pointer, texture
 * count, pixel colour or error text. Images are written at run time into the fixture's folder,
 * then asked for by name or by full path. References decide what the cache may drop, so the tests
 * steer them with retain, release and a clear of the autorelease pool.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using engine::Color4B;
using engine::Texture;
using engine::TextureCache;

namespace {

class TextureCacheTest : public RenderFixture {};

TEST_F(TextureCacheTest, LoadsBySearchPathOrAbsolutePathOnce) {
    const std::string absolute = writeImage("with space + plus.png", 8, 4, Color4B(1, 2, 3, 255));
    TextureCache& cache = TextureCache::getInstance();
    Texture* bySearchPath = cache.addImage("with space + plus.png");
    ASSERT_NE(bySearchPath, nullptr);
    EXPECT_EQ(bySearchPath->getPixelWidth(), 8);
    EXPECT_EQ(bySearchPath->getPixelHeight(), 4);
    // Both spellings must lead to one cache entry: the same pointer comes back and the count stays
    // at 1.
    EXPECT_EQ(cache.addImage(absolute), bySearchPath);
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, LoadsJpegPhotos) {
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(photo, nullptr, SDL_MapRGBA(photo->format, 200, 100, 50, 255));
    const std::string path = m_folder.path() + "QTX_12345.jpg";
    ASSERT_EQ(IMG_SaveJPG(photo, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(photo);
    Texture* texture = TextureCache::getInstance().addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelWidth(), 30);
    std::uint8_t rgba[4];
    texture->getPixel(15, 10, rgba);
    // JPEG is lossy, so even a picture of one colour needs a tolerance, here 8.
    EXPECT_TRUE(colourNear(Color4B(rgba[0], rgba[1], rgba[2], rgba[3]), Color4B(200, 100, 50, 255), 8));
}

TEST_F(TextureCacheTest, MissingImageGivesNullAndOneMessage) {
    TextureCache& cache = TextureCache::getInstance();
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.addImage("nowhere-at-all.png"), nullptr);
    EXPECT_EQ(cache.addImage("nowhere-at-all.png"), nullptr);
    const std::string messages = testing::internal::GetCapturedStderr();
    const std::size_t first = messages.find("nowhere-at-all.png");
    ASSERT_NE(first, std::string::npos);
    // The search restarts just past the first hit, so the name may occur only once across both
    // failed loads.
    EXPECT_EQ(messages.find("nowhere-at-all.png", first + 1), std::string::npos);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsImagesInUse) {
    writeImage("kept.png", 4, 4, Color4B(255, 0, 0, 255));
    writeImage("dropped.png", 4, 4, Color4B(0, 255, 0, 255));
    TextureCache& cache = TextureCache::getInstance();
    engine::Sprite* sprite = engine::Sprite::create("kept.png");
    sprite->retain();
    cache.addImage("dropped.png");
    // The pool's references go first, or both images would still look used. The sprite survives
    // through the retain above.
    engine::AutoreleasePool::getInstance().clear();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.addImage("kept.png"), sprite->getTexture());
    sprite->release();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ImagesLoadBeforeAnyRendererAndUploadWhenDrawn) {
    writeImage("early.png", 10, 10, Color4B(0, 0, 255, 255));
    // With no renderer the load can't upload anything. The blue pixel read back later shows that
    // the upload waited for the draw.
    m_renderer.reset();
    engine::Sprite* sprite = engine::Sprite::create("early.png");
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    useFrame(1024, 768);
    sprite->setPosition(50, 50);
    drawFrame(sprite);
    EXPECT_TRUE(colourNear(pixelAt(50, 50), Color4B(0, 0, 255, 255)));
    sprite->release();
}

} // namespace
