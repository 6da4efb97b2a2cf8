#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Texture;

// Images by file, loaded synchronously and shared. Works before a renderer exists: the device copy
// of each image is made when it is first drawn.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The image by search-path name or absolute path, loaded on first use. A missing or unreadable
    // image gives one message on stderr naming it and nullptr.
    Texture* addImage(const std::string& name);
    // Drops every image held by nobody but the cache.
    void removeUnusedTextures();
    // Drops every image and forgets which names were already reported missing.
    void removeAllTextures();
    std::size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void reportOnce(const std::string& name, const std::string& reason);

    std::unordered_map<std::string, Texture*> m_textures;
    std::unordered_set<std::string> m_reported;
};

} // namespace engine
