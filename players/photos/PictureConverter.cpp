/*
 * Shrinks a picture file and saves the result as PNG or JPEG. Convert first checks the target's
 * name, then has LoadScaled decode the source and, where needed, shrink it with BoxScaled, and at
 * last saves through an AtomicFile. Pixels pass along as owning Surface pointers in RGBA32, the
 * one layout BoxScaled can average. A failure ends the chain at once and comes back as text.
 */
#include "players/photos/PictureConverter.h"

#include "engine/services/AtomicFile.h"
#include "players/photos/PicturesFolder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

bool IsJpegName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto endsWith = [&lower](const std::string& ending) {
        return lower.size() >= ending.size() &&
               lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
    };
    return endsWith(".jpg") || endsWith(".jpeg");
}

// Each target pixel is the average of the source pixels it covers, so a photo shrinks smoothly.
PictureConverter::Surface BoxScaled(SDL_Surface* source, int width, int height) {
    // RGBA32 puts four bytes per pixel in the order R, G, B, A on every platform, so bytes can be
    // addressed as x * 4 + c; the source must have the same layout.
    PictureConverter::Surface target(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) {
        return target;
    }
    const auto* in = static_cast<const Uint8*>(source->pixels);
    auto* out = static_cast<Uint8*>(target->pixels);
    for (int y = 0; y < height; ++y) {
        // Integer division cuts the source into adjoining bands: 5 rows into 3 give 0-1, 1-3 and
        // 3-5, upper end excluded, so no row is skipped or counted twice. The max keeps a band
        // from being empty, which would make count zero below.
        const int top = y * source->h / height;
        const int bottom = std::max(top + 1, (y + 1) * source->h / height);
        for (int x = 0; x < width; ++x) {
            const int left = x * source->w / width;
            const int right = std::max(left + 1, (x + 1) * source->w / width);
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int sy = top; sy < bottom; ++sy) {
                const Uint8* row = in + sy * source->pitch;
                for (int sx = left; sx < right; ++sx) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += row[sx * 4 + c];
                    }
                }
            }
            const unsigned long count = static_cast<unsigned long>((bottom - top) * (right - left));
            Uint8* pixel = out + y * target->pitch + x * 4;
            for (int c = 0; c < 4; ++c) {
                pixel[c] = static_cast<Uint8>(sum[c] / count);
            }
        }
    }
    return target;
}

} // namespace

PictureConverter::Surface PictureConverter::LoadScaled(const std::string& source, int maxSide,
                                                       std::string& error) {
    Surface loaded(IMG_Load(source.c_str()));
    if (!loaded) {
        error = "\"" + source + "\" is not a picture that can be read (" + IMG_GetError() + ")";
        return nullptr;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        error = "\"" + source + "\" cannot be converted (" + SDL_GetError() + ")";
        return nullptr;
    }
    const int longer = std::max(rgba->w, rgba->h);
    if (longer <= maxSide) {
        return rgba;
    }
    // Both sides shrink by the same factor: 2000 x 1000 with maxSide 512 becomes 512 x 256. A 2000
    // x 1 strip would come out with height 0, so each side is held at 1 or more.
    const int width = std::max(1, static_cast<int>(static_cast<long>(rgba->w) * maxSide / longer));
    const int height = std::max(1, static_cast<int>(static_cast<long>(rgba->h) * maxSide / longer));
    Surface scaled = BoxScaled(rgba.get(), width, height);
    if (!scaled) {
        error = "\"" + source + "\" cannot be scaled (" + SDL_GetError() + ")";
    }
    return scaled;
}

std::string PictureConverter::Convert(const std::string& source, const std::string& target) {
    // Checked before any decoding, so a bad name costs no work and creates no file.
    if (!PicturesFolder::HasPictureEnding(target)) {
        return "\"" + target + "\" does not end in .png or .jpg";
    }
    std::string error;
    Surface picture = LoadScaled(source, kMaxSide, error);
    if (!picture) {
        return error;
    }
    engine::AtomicFile file(target);
    if (!file.isOpen()) {
        return file.getError();
    }
    const std::string& temporary = file.getTemporaryPath();
    // The format follows target, not the temporary path that is written to. Both savers return 0
    // on success.
    const bool written = (IsJpegName(target) ? IMG_SaveJPG(picture.get(), temporary.c_str(), kJpegQuality)
                                             : IMG_SavePNG(picture.get(), temporary.c_str())) == 0;
    if (!written) {
        return "cannot save \"" + target + "\" (" + IMG_GetError() + ")";
    }
    if (!file.commit()) {
        return file.getError();
    }
    return std::string();
}
