/*
 * Looks a typed name up in a table of codes and flips the on/off setting of the first one that
 * matches. Codes and flags are read from the store at each call, so nothing is remembered here.
 */
#include "players/HiddenProfileCodes.h"

#include "engine/services/UserDefault.h"
#include "menus/frame/Menu_BaseScene.h"

namespace {

struct Code {
    const char* codeSetting;
    const char* defaultCode;
    const char* flagSetting;
    const char* onText;
    const char* offText;
};

const Code kCodes[] = {
    {HiddenProfileCodes::kDebugCodeSetting, HiddenProfileCodes::kDefaultDebugCode,
     Menu_BaseScene::kDebugButtonsSetting, "Debug Buttons aktiviert", "Debug Buttons deaktiviert"},
    {HiddenProfileCodes::kTradeFairCodeSetting, HiddenProfileCodes::kDefaultTradeFairCode,
     Menu_BaseScene::kMesseSetting, "Messe Version aktiviert", "Messe Version deaktiviert"},
};

} // namespace

std::optional<HiddenProfileCodes::Message> HiddenProfileCodes::Apply(const std::string& name) {
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    for (const Code& code : kCodes) {
        // A code in the store replaces the built-in one, which then no longer works.
        const std::string expected = settings.getStringForKey(code.codeSetting, code.defaultCode);
        // A code set to nothing is switched off; otherwise an empty name would flip it.
        if (expected.empty() || name != expected) {
            continue;
        }
        // A flag never set counts as off, so the first use of a code switches it on and the next
        // one off again.
        const bool on = !settings.getBoolForKey(code.flagSetting, false);
        settings.setBoolForKey(code.flagSetting, on);
        settings.flush();
        return Message{"Freigeschalten", on ? code.onText : code.offText};
    }
    return std::nullopt;
}
