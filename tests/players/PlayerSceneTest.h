#pragma once

#include "tests/support/RouterStubs.h"
#include "tests/support/SceneTest.h"

#include "engine/services/MainThreadQueue.h"

#include <string>
#include <vector>

// The profile screens with every picture they use, the story home and the loco choice as marked
// scenes in the router, and frames that drain the main-thread queue as the application loop does.
class PlayerSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
        for (const char* button :
             {"btn_play", "btn_Profilneu", "btn_page_left", "btn_page_right", "btn_color"}) {
            writeImage(std::string(button) + "_normal.png", 120, 120);
            writeImage(std::string(button) + "_selected.png", 120, 120);
        }
        writeImage("box_profil_orange.png", 200, 200);
        writeImage("box_name_orange.png", 400, 180);
        writeImage("icon_profil_lightGray.png", 64, 64);
        writeImage("edit_button_orange.png", 30, 30);
        SceneRouter* router = SceneRouter::Instance();
        router->Register(SceneRouter::SceneKey::StoryHome, [](const SceneRequest&) { return MarkedScene("story_home"); });
        router->Register(SceneRouter::SceneKey::LocoSelection,
                         [](const SceneRequest&) { return MarkedScene("loco_selection"); });
    }


    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::MainThreadQueue::getInstance().drain();
            step();
        }
    }

    // Runs the layer's scene as the only scene and lets its first frame pass.
    template <typename Layer> static Layer* run(engine::Scene* scene) {
        director()->runWithScene(scene);
        frames(1);
        return dynamic_cast<Layer*>(scene->getChildren().front());
    }

    static std::vector<std::string> profileIds() {
        std::vector<std::string> ids;
        for (const auto& profile : PlayerProfileDataProvider::GetInstance()->profiles) {
            ids.push_back(profile->playerId);
        }
        return ids;
    }
};
