#pragma once

#include "games/detective/deduction/CluedoStatementContainer.h"
#include "menus/frame/LightBoxViewController.h"

#include <string>

class DrivingCluedoScene;
namespace engine {
class Node;
}

// The witnesses of the station the loco stopped at: pick a person, then ask them (one heart) or
// accuse them (one heart, a wrong accusation one more). The answer shows in a speech bubble; OK
// closes the station and slides the notepad in.
class CluedoStationViewController : public LightBoxViewController {
public:
    static constexpr const char* kWitnessFrame = "btn_transparent_normal.png";
    static constexpr const char* kAskImage = "btn_questionmark_normal.png";
    static constexpr const char* kAskSelectedImage = "btn_questionmark_selected.png";
    static constexpr const char* kAccuseImage = "btn_exclamationMark_normal.png";
    static constexpr const char* kAccuseSelectedImage = "btn_exclamationMark_selected.png";
    static constexpr const char* kHeartImage = "heart_big.png";
    static constexpr const char* kBracketHeartImage = "heart_klammern.png";
    static constexpr const char* kBubbleImage = "bubble.png";
    // Names of the buttons, for taps by name.
    static constexpr const char* kAskButton = "cluedo_ask";
    static constexpr const char* kAccuseButton = "cluedo_identify";

    static CluedoStationViewController* create(DrivingCluedoScene* scene);
    explicit CluedoStationViewController(DrivingCluedoScene* scene) : m_scene(scene) {}
    bool init() override;

    void SetCluedoStatementContainer(CluedoStatementContainer* container);
    void SetCluedoStatementData(CluedoStatementData* slot);
    void SetAnswerMessage(CluedoStatementData* slot);
    void SetIdentifyMessage(CluedoStatementData* slot);
    void QuestionMarkPressed();
    void ExklamationMarkPressed();
    // OK: the station closes and the notepad shows the notes; with no hearts left the state is lost.
    void CustomCallbackCall() override;

    // The bubble with the person's icon and name under it and the text inside.
    static engine::Node* CreateSpeechBubbleNode(const CluedoStatementData& slot, const std::string& text);

    CluedoStatementContainer* GetContainer() const { return m_container; }
    CluedoStatementData* GetSlot() const { return m_slot; }

private:
    void ShowScreen(const std::string& title, engine::Node* content);
    engine::Node* CreateWitnessList();
    engine::Node* CreatePersonScreen();
    static engine::Node* CreatePersonIcon(const CluedoStatementData& slot, float nameSize);
    engine::Node* FitIntoPopup(engine::Node* content) const;

    DrivingCluedoScene* m_scene;
    CluedoStatementContainer* m_container = nullptr;
    CluedoStatementData* m_slot = nullptr;
};
