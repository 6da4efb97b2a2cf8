/*
 * Finds font files by name and keeps opened fonts in a list ordered by last use. A hit in
 * getFont() moves its entry to the front; a miss opens the font, puts it in front and closes the
 * one at the back once the list is over its limit. The cache owns the fonts, so a returned pointer
 * holds only until its entry is evicted or clear() runs.
 */
#include "engine/render/FontCache.h"

#include "engine/services/FileUtils.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <sys/stat.h>

namespace engine {

namespace {

constexpr std::size_t kMaxOpenFonts = 160;
const char* const kSystemFontFolder = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";
const char* const kDefaultFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() : m_fallbackPath(kDefaultFallbackFont) {}

FontCache::~FontCache() {
    // At process exit SDL_ttf may already be shut down, and its fonts with it.
    if (TTF_WasInit() != 0) {
        clear();
    }
}

std::string FontCache::resolveFontPath(const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (!path.empty()) {
        return path;
    }
    // Folders in the name are dropped here: "fonts/Bold.ttf" is looked up as "Bold.ttf".
    const std::size_t slash = name.find_last_of('/');
    std::string systemPath = kSystemFontFolder + (slash == std::string::npos ? name : name.substr(slash + 1));
    if (isRegularFile(systemPath)) {
        return systemPath;
    }
    // insert() reports true only for a new name, so a missing font asked for repeatedly prints
    // once.
    if (m_reported.insert(name).second) {
        std::fprintf(stderr, "FontCache: font \"%s\" not found on the search paths nor in %s\n", name.c_str(),
                     kSystemFontFolder);
    }
    return std::string();
}

TTF_Font* FontCache::getFont(const std::string& path, int pixelSize, int outline) {
    for (auto entry = m_fonts.begin(); entry != m_fonts.end(); ++entry) {
        if (entry->pixelSize == pixelSize && entry->outline == outline && entry->path == path) {
            m_fonts.splice(m_fonts.begin(), m_fonts, entry);
            return m_fonts.front().font;
        }
    }
    // resolveFontPath() returns an empty path for a font it has already reported, so this stays
    // silent.
    if (path.empty() || pixelSize <= 0) {
        return nullptr;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "FontCache: SDL_ttf cannot start: %s\n", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        if (m_reported.insert(path).second) {
            std::fprintf(stderr, "FontCache: cannot open font \"%s\": %s\n", path.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    // The outline is a setting of the open font itself, so it has to be part of the key: sharing
    // one font between widths would change it under the other user.
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.push_front(Entry{path, pixelSize, outline, font});
    // The new entry is at the front, so the font closed here is not the one returned.
    if (m_fonts.size() > kMaxOpenFonts) {
        TTF_CloseFont(m_fonts.back().font);
        m_fonts.pop_back();
    }
    return font;
}

void FontCache::clear() {
    for (const Entry& entry : m_fonts) {
        TTF_CloseFont(entry.font);
    }
    m_fonts.clear();
    m_reported.clear();
}

} // namespace engine
