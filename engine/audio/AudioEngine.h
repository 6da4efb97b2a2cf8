#pragma once

#include "engine/audio/AudioCall.h"

#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Music and sound effects through SDL_mixer, files found by search path. The device opens on the
// first call; without one (disabled, or no audio driver) every call still hands out ids and, while
// recording, lands in the call record, so a headless run can be checked. A file that is missing or
// cannot be decoded gives one message per file and id 0. Main thread only.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Takes effect when the device is next opened (first call, or after end()).
    void setDeviceEnabled(bool enabled) { m_deviceEnabled = enabled; }
    bool hasDevice();
    // Sound was wanted but no device could be opened: the player hears nothing.
    bool isDeviceMissing();

    void setRecording(bool recording) { m_recording = recording; }
    bool isRecording() const { return m_recording; }
    const std::vector<AudioCall>& getRecordedCalls() const { return m_calls; }
    void clearRecordedCalls() { m_calls.clear(); }

    // The new track replaces the current one, which stops even when the new file is missing.
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void unloadAllEffects();

    // pitch is accepted and recorded; SDL_mixer plays at the recorded speed only. pan runs from -1
    // (left) to 1 (right), gain from 0 to 1.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    // A stale id (the effect ended and its channel plays another one) stops nothing.
    void stopEffect(unsigned int id);
    void stopAllEffects();
    // Without a device a looping effect plays until it is stopped and a single one ends at once.
    bool isEffectPlaying(unsigned int id) const;

    // The listener's volumes from 0 to 1: the effects' one scales the gain of every effect started
    // from now on (the recorded gain is the scaled one), the music's one the music track at once.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setMusicVolume(float volume);
    float getMusicVolume() const { return m_musicVolume; }

    void pauseAll();
    void resumeAll();

    // Stops everything, frees all sounds and closes the device; the next call opens it again and
    // reports missing files anew.
    void end();

private:
    AudioEngine() = default;
    void open();
    void record(AudioCall call);
    void haltMusic();
    // Full path of file, or empty after reporting it (once per file).
    std::string resolve(const std::string& file);
    void reportOnce(const std::string& file, const std::string& problem);
    Mix_Chunk* loadChunk(const std::string& file);
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop);

    bool m_deviceEnabled = true;
    bool m_opened = false;
    bool m_hasDevice = false;
    bool m_ownsAudioSubsystem = false;
    bool m_recording = false;
    std::vector<AudioCall> m_calls;
    std::set<std::string> m_reported;
    // Decoded effects by the name the game used.
    std::map<std::string, Mix_Chunk*> m_chunks;
    Mix_Music* m_music = nullptr;
    // The effect id each mixer channel was last given.
    std::vector<unsigned int> m_channelIds;
    // Looping effects "playing" while there is no device, with their files.
    std::map<unsigned int, std::string> m_silentLoops;
    unsigned int m_nextId = 1;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
};

} // namespace engine
