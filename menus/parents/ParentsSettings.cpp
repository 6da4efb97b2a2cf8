/*
 * Carries a parent's choices between the settings store and the running game. Load turns the
 * stored values into a plain struct and replaces unusable ones, Save writes the struct back, and
 * Apply passes it on to the drive code, the audio engine and the texts. Loading or saving alone
 * changes nothing the child sees or hears; that takes Apply or ApplyDriveAndSound. The narration
 * hook is shared by every instance and stays set until it is replaced.
 */
#include "menus/parents/ParentsSettings.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "engine/audio/AudioEngine.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/UserDefault.h"
#include "link/LocoDataProcessor.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

ParentsSettings::NarrationLanguageHook& narrationHook() {
    static ParentsSettings::NarrationLanguageHook hook;
    return hook;
}

// std::clamp needs low to be no more than 100; the callers pass 30 and 0. A stored speed cap of 5
// becomes 30, while a stored volume of 5 stays 5.
int percentInRange(int value, int low) {
    return std::clamp(value, low, 100);
}

bool isOfferedLanguage(const std::string& code) {
    // Compares the text, not the pointers, because code is a std::string. The match is exact, so
    // "zh-cn" is found and "zh-CN" is not.
    return std::find(std::begin(ParentsSettings::kLanguageCodes), std::end(ParentsSettings::kLanguageCodes),
                     code) != std::end(ParentsSettings::kLanguageCodes);
}

} // namespace

ParentsSettings ParentsSettings::Load() {
    const engine::UserDefault& store = engine::UserDefault::getInstance();
    ParentsSettings settings;
    // The struct's own initial value serves as the default, so a missing key gives 100.
    settings.speedCapPercent =
        percentInRange(store.getIntegerForKey(kSpeedCapKey, settings.speedCapPercent), kMinSpeedCapPercent);
    settings.soundPercent = percentInRange(store.getIntegerForKey(kSoundVolumeKey, settings.soundPercent), 0);
    settings.narrationPercent =
        percentInRange(store.getIntegerForKey(kNarrationVolumeKey, settings.narrationPercent), 0);
    const std::string code = store.getStringForKey(kLanguageKey, "");
    settings.languageCode = isOfferedLanguage(code) ? code : "";
    return settings;
}

bool ParentsSettings::Save() const {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setIntegerForKey(kSpeedCapKey, speedCapPercent);
    store.setIntegerForKey(kSoundVolumeKey, soundPercent);
    store.setIntegerForKey(kNarrationVolumeKey, narrationPercent);
    store.setStringForKey(kLanguageKey, languageCode);
    return store.flush();
}

void ParentsSettings::ApplyDriveAndSound() const {
    LocoDataProcessor::SetSpeedCap(static_cast<float>(speedCapPercent) / 100.0f);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setEffectsVolume(static_cast<float>(soundPercent) / 100.0f);
    audio.setMusicVolume(static_cast<float>(narrationPercent) / 100.0f);
}

void ParentsSettings::Apply() const {
    ApplyDriveAndSound();
    Localization* texts = Localization::Instance();
    const engine::LanguageType wanted = languageCode.empty() ? engine::DeviceLanguage::getCurrentLanguage()
                                                             : engine::DeviceLanguage::fromCode(languageCode);
    // Both the texts and GOD's copy must agree before the switch is skipped; if only the copy is
    // out of step, the language is set again and the hook runs.
    if (wanted == texts->GetDeviceLanguage() &&
        GOD::Instance()->currentLanguage == texts->GetCurrentLanguage()) {
        return;
    }
    texts->SetDeviceLanguage(wanted);
    // Read back after the switch, so that GOD holds the language the texts really use.
    GOD::Instance()->currentLanguage = texts->GetCurrentLanguage();
    // Calling an empty std::function throws, so a program that set no hook must pass by here. The
    // hook comes last and finds the new language in place.
    if (narrationHook()) {
        narrationHook()();
    }
}

void ParentsSettings::SetNarrationLanguageHook(NarrationLanguageHook hook) {
    narrationHook() = std::move(hook);
}
