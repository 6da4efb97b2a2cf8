#pragma once

#include "content/records/XMLObject.h"

#include <string>

// One action of an animated story sequence; its kind follows from the element name.
class AnimationActionData : public XMLObject {
public:
    explicit AnimationActionData(std::string elementName);

    void Print() override;
    void SerializeAttributes() override;
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override {}

    // The kind number of an element name: "background" 0 ... "button" 12, anything else -1.
    static int KindForElementName(const std::string& elementName);
    // 50 for backgrounds and foregrounds on a screen at least 1.5 times as wide as high, else 0.
    float GetWideScreenLift(float visibleWidth, float visibleHeight) const;

    std::string elementName;
    int kind = -1;
    int id = -1;
    float atTime = 0.0f;
    int afterID = -1;
    float duration = 0.5f;
    int repeatEvery = -1;
    std::string path;
    std::string selectedPath;
    std::string locaText;
    AnimationPosition startPosition = -1;
    AnimationPosition endPosition = -1;
    AnimationMode animationMode = -1;
    int parentInID = -1;
    int zIndex = 0;
    bool selfDestroy = false;
    bool mirrorX = false;
    bool mirrorY = false;
    float scale = 1.0f;
    bool contentScaleY = true;
    int yOffset = 0;
    int yPosition = -1;
    bool respectOrigin = true;
    int unlockStory = -1;
    int unlockGame = -1;
    int buttonLinkTo = -1;
};
