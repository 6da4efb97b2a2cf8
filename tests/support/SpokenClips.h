#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>
#include <vector>

// The clips played on the music track while audio is recorded, where the screens speak their texts.
inline std::vector<std::string> spokenClips() {
    std::vector<std::string> clips;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance().getRecordedCalls()) {
        if (call.kind == engine::AudioCall::Kind::PlayMusic) {
            clips.push_back(call.file);
        }
    }
    return clips;
}
