#pragma once

#include <optional>
#include <string>

// Two names typed in the profile editor that are not names: each flips a setting (the detector
// test buttons, the trade-fair mode). The codes themselves are settings, so a device can change them.
class HiddenProfileCodes {
public:
    static constexpr const char* kDebugCodeSetting = "railplay.profiles.debugCode";
    static constexpr const char* kTradeFairCodeSetting = "railplay.profiles.tradeFairCode";
    static constexpr const char* kDefaultDebugCode = "kolibrix";
    static constexpr const char* kDefaultTradeFairCode = "tulpenow";

    struct Message {
        std::string title;
        std::string text;
    };

    // When the name equals a code exactly: flips that code's setting, flushes the settings and
    // gives the message that says the new state. Any other name changes nothing.
    static std::optional<Message> Apply(const std::string& name);
};
