#pragma once

#include <functional>
#include <string>

// What a parent sets in the parents' corner beside the station: the child's speed cap, the game's
// language and the two volumes. Read from and written to the settings store; Apply() makes them
// take effect in the running game.
struct ParentsSettings {
    static constexpr const char* kSpeedCapKey = "railplay.parents.speedCapPercent";
    static constexpr const char* kLanguageKey = "railplay.language";
    static constexpr const char* kSoundVolumeKey = "railplay.audio.soundPercent";
    static constexpr const char* kNarrationVolumeKey = "railplay.audio.narrationPercent";
    static constexpr int kMinSpeedCapPercent = 30;
    static constexpr int kStepPercent = 10;
    // The languages a parent can choose, besides the device's own (an empty code).
    static constexpr const char* kLanguageCodes[] = {"de", "en", "es", "nl", "zh-cn"};

    int speedCapPercent = 100;
    std::string languageCode;
    int soundPercent = 100;
    int narrationPercent = 100;

    // Values out of range (a hand-edited file) come back held to their range; an unknown language as
    // the device's.
    static ParentsSettings Load();
    // Writes every value and flushes the store; false when the file could not be written.
    bool Save() const;
    // The speed cap and the volumes.
    void ApplyDriveAndSound() const;
    // All of it, the language included: texts looked up from now on and the narration's folder.
    void Apply() const;

    // The program re-reads its sound search paths for the new language through this.
    using NarrationLanguageHook = std::function<void()>;
    static void SetNarrationLanguageHook(NarrationLanguageHook hook);
};
