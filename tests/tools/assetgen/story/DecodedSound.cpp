/*
 * Finds a sound's playing time by letting SDL_mixer decode it and counting the sample frames. One
 * mixer, opened on the first call, serves the later ones.
 */
#include "tests/tools/assetgen/story/DecodedSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

struct Mixer {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    bool open = false;

    Mixer() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return;
        Mix_Init(MIX_INIT_MP3);
        open = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0 &&
               Mix_QuerySpec(&frequency, &format, &channels) != 0;
    }
};

} // namespace

double decodedSeconds(const std::filesystem::path& file) {
    static Mixer mixer;
    if (!mixer.open)
        return -1;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr)
        return -1;
    // A frame holds one sample per channel: 16-bit stereo takes 4 bytes, so 176400 bytes are 44100
    // frames, one second at 44100 Hz.
    const double frames =
        static_cast<double>(chunk->alen) / (SDL_AUDIO_BITSIZE(mixer.format) / 8 * mixer.channels);
    Mix_FreeChunk(chunk);
    return frames / mixer.frequency;
}
