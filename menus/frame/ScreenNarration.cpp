/*
 * Remembers one speaker for the whole program, the screen that spoke last and its clip, so that a
 * screen leaving late cannot stop the clip of the screen that followed it.
 */
#include "menus/frame/ScreenNarration.h"

#include "engine/audio/AudioEngine.h"

namespace {

struct Speaking {
    const engine::Node* screen = nullptr;
    std::string clip;
};

Speaking& speaking() {
    static Speaking current;
    return current;
}

} // namespace

void ScreenNarration::Speak(const engine::Node* screen, const std::string& clip) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (clip.empty() || audio.getMusicVolume() <= 0.0f) {
        return;
    }
    // Reached only when the clip will be played: a call skipped above leaves the former speaker on
    // record.
    speaking() = {screen, clip};
    audio.playBackgroundMusic(clip, false);
}

void ScreenNarration::StopFor(const engine::Node* screen) {
    if (screen == nullptr || speaking().screen != screen) {
        return;
    }
    speaking() = {};
    engine::AudioEngine::getInstance().stopBackgroundMusic();
}

const engine::Node* ScreenNarration::Speaker() {
    return speaking().screen;
}

const std::string& ScreenNarration::SpokenClip() {
    return speaking().clip;
}
