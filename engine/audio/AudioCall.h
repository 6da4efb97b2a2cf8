#pragma once

#include <string>
#include <utility>

namespace engine {

// One call made on the audio engine, as recorded for tests and headless runs.
struct AudioCall {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PreloadEffect,
        UnloadEffect,
        UnloadAllEffects,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAll,
        ResumeAll,
    };

    AudioCall(Kind callKind, std::string callFile = {}) : kind(callKind), file(std::move(callFile)) {}

    Kind kind;
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    // The effect id handed out (0 when the file could not be played) or the id asked to stop.
    unsigned int id = 0;
};

} // namespace engine
