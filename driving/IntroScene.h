#pragma once

#include "menus/frame/Menu_BaseScene.h"

#include <string>

namespace engine {
class Menu;
class Scene;
} // namespace engine

// The first screen while no command station answers: it asks the child to connect the tablet and
// offers OK once a loco answers (or at once with the debug or trade-fair settings).
class IntroScene : public Menu_BaseScene {
public:
    static constexpr const char* kBackground = "HalvorOrbaBackground.png";
    // How long the first start waits for a station before it offers the built-in train set.
    static constexpr float kFirstStartWaitSeconds = 5.0f;

    static IntroScene* create();
    static engine::Scene* createScene();

    bool init() override;
    void onExit() override;
    void update(float dt) override;
    void CustomCallbackCall() override;

    bool IsConnected() const { return m_connected; }
    bool IsOfferingTrainSets() const { return m_trainSetMenu != nullptr; }
    void PlayWithBuiltInTrainSet();

private:
    static bool MayGoOnWithoutLoco();
    // The line saying the link's own port was taken, or nothing.
    static std::string PortTakenNote();
    void ShowConnectToLoco(float fontSize);
    // Nobody chose a train set yet and none answers: the built-in one or the parents' corner.
    void OfferTrainSets();
    void ShowTrainSetOffer();
    void RemoveTrainSetOffer();

    bool m_connected = false;
    // The link may open (and find its port taken) after the screen is up: the note follows it.
    bool m_showsPortNote = false;
    float m_waitingFontSize = 25.0f;
    float m_secondsWithoutStation = 0.0f;
    engine::Menu* m_trainSetMenu = nullptr;
};
