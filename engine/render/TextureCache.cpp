/*
 * Loads images on demand and hands out one shared texture per file. A name is first resolved to a
 * full path, which is the key, so two names for the same file share an entry. The cache retains
 * what it stores, and both removal methods give that reference back.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/Texture.h"
#include "engine/services/FileUtils.h"

#include <SDL_image.h>

#include <cstdio>
#include <vector>

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        reportOnce(name, "not found on the search paths");
        return nullptr;
    }
    const auto found = m_textures.find(path);
    if (found != m_textures.end()) {
        return found->second;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        reportOnce(name, std::string("unreadable (") + IMG_GetError() + ") at " + path);
        return nullptr;
    }
    Texture* texture = Texture::createWithSurface(surface, path);
    // The failed conversion has already printed its own message.
    if (texture == nullptr) {
        return nullptr;
    }
    texture->retain();
    m_textures.emplace(path, texture);
    return texture;
}

void TextureCache::removeUnusedTextures() {
    std::vector<std::string> unused;
    for (const auto& [path, texture] : m_textures) {
        // A count of 1 is the cache's own retain. Paths are gathered first, since erasing here
        // would break the loop's iterator.
        if (texture->getReferenceCount() == 1) {
            unused.push_back(path);
        }
    }
    for (const std::string& path : unused) {
        m_textures[path]->release();
        m_textures.erase(path);
    }
}

void TextureCache::removeAllTextures() {
    for (const auto& entry : m_textures) {
        entry.second->release();
    }
    m_textures.clear();
    m_reported.clear();
}

void TextureCache::reportOnce(const std::string& name, const std::string& reason) {
    // Only the message is suppressed: a name that failed is looked up again on the next call.
    if (m_reported.insert(name).second) {
        std::fprintf(stderr, "TextureCache: image \"%s\" %s\n", name.c_str(), reason.c_str());
    }
}

} // namespace engine
