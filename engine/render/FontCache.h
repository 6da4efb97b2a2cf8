#pragma once

#include <SDL_ttf.h>

#include <list>
#include <string>
#include <unordered_set>

namespace engine {

// Open fonts per (file, pixel size, outline width), so labels whose size changes every frame reuse
// fonts instead of opening the file again. The least recently used fonts close beyond a limit.
class FontCache {
public:
    static FontCache& getInstance();

    // A font file by search-path name, else the same name in the system Roboto folder; empty and
    // one message on stderr when neither has it.
    std::string resolveFontPath(const std::string& name);

    // The font that supplies glyphs the label's own font lacks (Chinese, "∞").
    void setFallbackFontPath(const std::string& path) { m_fallbackPath = path; }
    const std::string& getFallbackFontPath() const { return m_fallbackPath; }

    // nullptr (and one message per file) when the file cannot be opened.
    TTF_Font* getFont(const std::string& path, int pixelSize, int outline = 0);
    std::size_t getOpenFontCount() const { return m_fonts.size(); }
    // Closes every font and forgets which files were already reported.
    void clear();

private:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    struct Entry {
        std::string path;
        int pixelSize;
        int outline;
        TTF_Font* font;
    };
    std::list<Entry> m_fonts; // most recently used first
    std::string m_fallbackPath;
    std::unordered_set<std::string> m_reported;
};

} // namespace engine
