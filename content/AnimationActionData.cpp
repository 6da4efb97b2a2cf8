/*
 * Turns one XML element into an animation action. The element name fixes the kind at construction,
 * before attributes are read; SerializeAttributes then fills the fields and lets the kind override
 * or complete some of them. Absent numbers and switches first get the same defaults as the
 * header's initial values. The kind also decides whether GetWideScreenLift returns a lift at all.
 */
#include "content/AnimationActionData.h"

#include <array>
#include <iostream>

// The kind is computed from the member elementName, since the parameter has been moved from by
// then. This works because elementName is declared before kind, and members are initialised in
// declaration order.
AnimationActionData::AnimationActionData(std::string name)
    : elementName(std::move(name)), kind(KindForElementName(elementName)) {}

int AnimationActionData::KindForElementName(const std::string& elementName) {
    // The index in this list is the kind number, so the order matters: SerializeAttributes and
    // GetWideScreenLift test for 0, 1 and 2. A new name belongs at the end, with the array size
    // raised.
    static const std::array<const char*, 13> names = {"background",
                                                      "foreground",
                                                      "image",
                                                      "sound",
                                                      "text",
                                                      "ontap",
                                                      "buttonReplay",
                                                      "forwardToMainMenu",
                                                      "forwardToNextAnimation",
                                                      "forwardToNextLevelState",
                                                      "popScene",
                                                      "unlockContent",
                                                      "button"};
    for (size_t i = 0; i < names.size(); ++i) {
        if (elementName == names[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AnimationActionData::Print() {
    std::cout << "AnimationAction " << elementName << " id " << id << " at " << atTime << " path " << path
              << std::endl;
}

void AnimationActionData::SerializeAttributes() {
    auto intOr = [this](const char* name, int fallback) {
        return attributes.count(name) != 0 ? StringToInt(attributes[name]) : fallback;
    };
    auto floatOr = [this](const char* name, float fallback) {
        return attributes.count(name) != 0 ? StringToFloat(attributes[name]) : fallback;
    };
    auto boolOr = [this](const char* name, bool fallback) {
        return attributes.count(name) != 0 ? StringToBool(attributes[name]) : fallback;
    };
    id = intOr("id", -1);
    atTime = floatOr("atTime", 0.0f);
    afterID = intOr("afterID", -1);
    duration = floatOr("duration", 0.5f);
    repeatEvery = intOr("repeatEvery", -1);
    path = AttributeValue("path");
    selectedPath = AttributeValue("selectedPath");
    locaText = AttributeValue("locaText");
    startPosition = intOr("startPosition", -1);
    endPosition = intOr("endPosition", -1);
    animationMode =
        attributes.count("animationMode") != 0 ? StringToAnimationMode(attributes["animationMode"]) : -1;
    parentInID = intOr("parentInID", -1);
    zIndex = intOr("zIndex", 0);
    selfDestroy = boolOr("selfDestroy", false);
    mirrorX = boolOr("mirrorX", false);
    mirrorY = boolOr("mirrorY", false);
    scale = floatOr("scale", 1.0f);
    contentScaleY = boolOr("contentScaleY", true);
    // The kind decides how an image is scaled, whatever the file says.
    if (kind == 2) {
        contentScaleY = true;
    } else if (kind == 0 || kind == 1) {
        contentScaleY = false;
    }
    // An unset drawing order puts backgrounds behind everything and foregrounds in front.
    if (zIndex == 0 && kind == 0) {
        // An explicit zIndex of 0 cannot be told from a missing one here, so a background with 0
        // in the file also lands at -9999.
        zIndex = -9999;
    } else if (zIndex == 0 && kind == 1) {
        zIndex = 30000;
    }
    yOffset = intOr("yOffset", 0);
    yPosition = intOr("yPosition", -1);
    respectOrigin = boolOr("respectOrigin", true);
    unlockStory = intOr("unlockStory", -1);
    unlockGame = intOr("unlockGame", -1);
    buttonLinkTo = intOr("buttonLinkTo", -1);
}

float AnimationActionData::GetWideScreenLift(float visibleWidth, float visibleHeight) const {
    // The height is tested before the division, which therefore never sees 0. A screen of 1920 by
    // 1080 gives 1.78 and a lift of 50, one of 1024 by 768 gives 1.33 and none.
    if ((kind == 0 || kind == 1) && visibleHeight > 0.0f && visibleWidth / visibleHeight >= 1.5f) {
        return 50.0f;
    }
    return 0.0f;
}
