#pragma once

#include "menus/frame/Menu_BaseScene.h"

#include <string>

namespace engine {
class Scene;
}

// The first screen while no command station answers: it asks the child to connect the tablet and
// offers OK once a loco answers (or at once with the debug or trade-fair settings).
class IntroScene : public Menu_BaseScene {
public:
    static constexpr const char* kBackground = "HalvorOrbaBackground.png";

    static IntroScene* create();
    static engine::Scene* createScene();

    bool init() override;
    void onExit() override;
    void update(float dt) override;
    void CustomCallbackCall() override;

    bool IsConnected() const { return m_connected; }

private:
    static bool MayGoOnWithoutLoco();
    // The line saying the link's own port was taken, or nothing.
    static std::string PortTakenNote();
    void ShowConnectToLoco(float fontSize);

    bool m_connected = false;
    // The link may open (and find its port taken) after the screen is up: the note follows it.
    bool m_showsPortNote = false;
    float m_waitingFontSize = 25.0f;
};
