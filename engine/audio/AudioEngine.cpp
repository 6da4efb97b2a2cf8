/*
 * Plays music and sound effects through SDL_mixer and goes on answering calls silently when there
 * is no device. The device is opened on first need, and a failed attempt leaves the engine in
 * silent mode. Effects are decoded once into m_chunks and played on mixer channels, while
 * m_channelIds links each channel to the id of the effect last started there. In silent mode, ids
 * are still given to files that can be found, and m_silentLoops remembers the looping ones.
 * Calling end releases the device and lets a later call open it again.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/services/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>

namespace engine {

namespace {

constexpr int kInitialChannels = 16;
// Enough for every loop and click of the busiest scene; beyond it an effect is dropped.
constexpr int kMaxChannels = 128;

// A gain of 0.5 becomes 64, as MIX_MAX_VOLUME is 128.
int toVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

bool AudioEngine::hasDevice() {
    open();
    return m_hasDevice;
}

bool AudioEngine::isDeviceMissing() {
    // The answer is known only after an attempt to open.
    open();
    return m_deviceEnabled && !m_hasDevice;
}

void AudioEngine::open() {
    if (m_opened) {
        return;
    }
    // Set before the attempt, so a failure is reported once and not retried until end resets the
    // flag.
    m_opened = true;
    if (!m_deviceEnabled) {
        return;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::cerr << "AudioEngine: no audio device (" << SDL_GetError() << "); sounds stay silent\n";
            return;
        }
        // Remembered so that end shuts the subsystem down only if it was started here.
        m_ownsAudioSubsystem = true;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::cerr << "AudioEngine: cannot open the audio device (" << Mix_GetError()
                  << "); sounds stay silent\n";
        // Undoes the steps above, leaving nothing for end to release.
        Mix_Quit();
        if (m_ownsAudioSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_ownsAudioSubsystem = false;
        }
        return;
    }
    m_hasDevice = true;
    // One slot per channel, where 0 means that no effect id belongs to it.
    m_channelIds.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
}

void AudioEngine::end() {
    if (m_hasDevice) {
        // Playback stops first, then chunks and music are freed, and only then does the mixer
        // close.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : m_chunks) {
            Mix_FreeChunk(chunk);
        }
        if (m_music) {
            Mix_FreeMusic(m_music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        if (m_ownsAudioSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    // Also needed without a device, since silent runs fill some of these too.
    m_chunks.clear();
    m_music = nullptr;
    m_channelIds.clear();
    m_silentLoops.clear();
    // A new start reports missing files again.
    m_reported.clear();
    m_opened = false;
    m_hasDevice = false;
    m_ownsAudioSubsystem = false;
}

void AudioEngine::record(AudioCall call) {
    if (m_recording) {
        m_calls.push_back(std::move(call));
    }
}

void AudioEngine::reportOnce(const std::string& file, const std::string& problem) {
    // The insert succeeds only for a new name, so a sound played often does not flood the log.
    if (m_reported.insert(file).second) {
        std::cerr << "AudioEngine: \"" << file << "\" " << problem << "\n";
    }
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        reportOnce(file, "not found on the search paths; not played");
    }
    return path;
}

Mix_Chunk* AudioEngine::loadChunk(const std::string& file) {
    // Keyed by the name as requested, so a hit skips the path search as well as the decoding.
    const auto found = m_chunks.find(file);
    if (found != m_chunks.end()) {
        return found->second;
    }
    const std::string path = resolve(file);
    if (path.empty()) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        reportOnce(file, std::string("cannot be decoded (") + Mix_GetError() + "); not played");
        return nullptr;
    }
    m_chunks.emplace(file, chunk);
    return chunk;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    open();
    // The old music ends even if the new file turns out to be missing. Using haltMusic keeps a
    // StopMusic entry out of the record.
    haltMusic();
    AudioCall call(AudioCall::Kind::PlayMusic, file);
    call.loop = loop;
    call.gain = m_musicVolume;
    // Recorded before the file is looked up, so failed requests show up too.
    record(call);
    const std::string path = resolve(file);
    if (path.empty() || !m_hasDevice) {
        return;
    }
    // Detected from the content, not the name, like the effects.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    // SDL_TRUE hands the stream to the mixer, which closes it, so it must not be closed here.
    m_music = stream ? Mix_LoadMUSType_RW(stream, MUS_NONE, SDL_TRUE) : nullptr;
    if (!m_music) {
        reportOnce(file, std::string("cannot be decoded (") + Mix_GetError() + "); not played");
        return;
    }
    Mix_VolumeMusic(toVolume(m_musicVolume));
    // For music, 1 means play once and -1 means loop without end.
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
        std::cerr << "AudioEngine: cannot play \"" << file << "\" (" << Mix_GetError() << ")\n";
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    // Applies to effects started from now on; those already playing keep their volume.
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioEngine::setMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_hasDevice) {
        Mix_VolumeMusic(toVolume(m_musicVolume));
    }
}

void AudioEngine::stopBackgroundMusic() {
    record(AudioCall(AudioCall::Kind::StopMusic));
    haltMusic();
}

void AudioEngine::haltMusic() {
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_music && Mix_PlayingMusic() != 0;
}

void AudioEngine::preloadEffect(const std::string& file) {
    open();
    record(AudioCall(AudioCall::Kind::PreloadEffect, file));
    if (m_hasDevice) {
        loadChunk(file);
    } else {
        // Looks the file up only so that a missing one is reported in silent mode too.
        resolve(file);
    }
}

void AudioEngine::unloadEffect(const std::string& file) {
    record(AudioCall(AudioCall::Kind::UnloadEffect, file));
    // Unloading stops the effect wherever it plays, with a device or without.
    for (auto loop = m_silentLoops.begin(); loop != m_silentLoops.end();) {
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        loop = loop->second == file ? m_silentLoops.erase(loop) : std::next(loop);
    }
    const auto found = m_chunks.find(file);
    if (found != m_chunks.end()) {
        // Freeing halts the channels that still play it.
        Mix_FreeChunk(found->second);
        m_chunks.erase(found);
    }
}

void AudioEngine::unloadAllEffects() {
    record(AudioCall(AudioCall::Kind::UnloadAllEffects));
    m_silentLoops.clear();
    if (m_hasDevice) {
        Mix_HaltChannel(-1);
    }
    for (auto& [name, chunk] : m_chunks) {
        Mix_FreeChunk(chunk);
    }
    m_chunks.clear();
}

int AudioEngine::playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    // Channel -1 asks for any free one; for effects, 0 extra loops means play once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(m_channelIds.size()) < kMaxChannels) {
        // Doubles the channels when all are busy, from 16 through 32 and 64 up to 128.
        const int grown =
            Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(m_channelIds.size()) * 2));
        // Keeps one slot per channel, so that the channel number stays a valid index.
        m_channelIds.resize(static_cast<std::size_t>(grown), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    open();
    AudioCall call(AudioCall::Kind::PlayEffect, file);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    // Holds the effective gain: 0.5 at an effects volume of 0.5 is recorded and played as 0.25.
    call.gain = std::clamp(gain, 0.0f, 1.0f) * m_effectsVolume;
    if (!m_hasDevice) {
        if (!resolve(file).empty()) {
            call.id = m_nextId++;
            // Only loops are remembered, so in silent mode a one-shot effect counts as finished at
            // once.
            if (loop) {
                m_silentLoops.emplace(call.id, file);
            }
        }
        record(call);
        return call.id;
    }
    Mix_Chunk* chunk = loadChunk(file);
    const int channel = chunk ? playOnFreeChannel(chunk, loop) : -1;
    if (chunk && channel < 0) {
        std::cerr << "AudioEngine: no free channel for \"" << file << "\"; not played\n";
    }
    if (channel >= 0) {
        call.id = m_nextId++;
        // Replaces the id of the effect that used this channel before, so stopping that old id
        // cannot halt the new sound.
        m_channelIds[static_cast<std::size_t>(channel)] = call.id;
        Mix_Volume(channel, toVolume(call.gain));
        const float clampedPan = std::clamp(pan, -1.0f, 1.0f);
        // Only the side away from the pan gets quieter: 0.5 gives 127 on the left and 255 on the
        // right.
        const auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - clampedPan));
        const auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + clampedPan));
        Mix_SetPanning(channel, left, right);
    }
    record(call);
    return call.id;
}

void AudioEngine::stopEffect(unsigned int id) {
    AudioCall call(AudioCall::Kind::StopEffect);
    call.id = id;
    record(call);
    m_silentLoops.erase(id);
    // 0 also marks unused slots, so searching for it would match a channel without an effect.
    if (id == 0) {
        return;
    }
    const auto channel = std::find(m_channelIds.begin(), m_channelIds.end(), id);
    if (channel != m_channelIds.end()) {
        Mix_HaltChannel(static_cast<int>(channel - m_channelIds.begin()));
        *channel = 0;
    }
}

void AudioEngine::stopAllEffects() {
    record(AudioCall(AudioCall::Kind::StopAllEffects));
    m_silentLoops.clear();
    if (m_hasDevice) {
        Mix_HaltChannel(-1);
    }
    std::fill(m_channelIds.begin(), m_channelIds.end(), 0);
}

bool AudioEngine::isEffectPlaying(unsigned int id) const {
    if (id == 0) {
        return false;
    }
    if (!m_hasDevice) {
        return m_silentLoops.count(id) > 0;
    }
    const auto channel = std::find(m_channelIds.begin(), m_channelIds.end(), id);
    // A slot keeps its id after the effect ends by itself, so the mixer has to confirm it. A
    // paused effect still counts as playing.
    return channel != m_channelIds.end() &&
           Mix_Playing(static_cast<int>(channel - m_channelIds.begin())) != 0;
}

void AudioEngine::pauseAll() {
    record(AudioCall(AudioCall::Kind::PauseAll));
    if (m_hasDevice) {
        // Channel -1 means all channels; music is not one of them and is paused separately.
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void AudioEngine::resumeAll() {
    record(AudioCall(AudioCall::Kind::ResumeAll));
    if (m_hasDevice) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

} // namespace engine
