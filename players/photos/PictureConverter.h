#pragma once

#include <SDL.h>

#include <memory>
#include <string>

// Turns a picked picture into a profile photo: decoded by SDL2_image, scaled down so that its
// longer side is at most kMaxSide pixels, written as PNG or JPEG by the target's ending.
class PictureConverter {
public:
    static constexpr int kMaxSide = 512;
    static constexpr int kJpegQuality = 90;

    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    // The picture in RGBA, its longer side at most maxSide (never enlarged); nullptr with the
    // reason in error when the file cannot be read or is not a picture.
    static Surface LoadScaled(const std::string& source, int maxSide, std::string& error);
    // Writes the picture under target through a temporary file renamed over it, so the target is
    // whole or untouched. Empty on success, else what went wrong, naming the file.
    static std::string Convert(const std::string& source, const std::string& target);
};
