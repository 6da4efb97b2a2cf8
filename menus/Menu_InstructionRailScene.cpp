/*
 * Shows the story's track layout in a popup and moves on when it is confirmed. init gives the
 * popup controller this scene as callback, and CustomCallbackCall replaces the scene instead of
 * pushing a new one on top.
 */
#include "menus/Menu_InstructionRailScene.h"

#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "content/StoryData.h"
#include "menus/frame/PopupController.h"
#include "menus/MenuFlowSupport.h"
#include "menus/Menu_StoryHomeScene.h"
#include "players/profiles/PlayerProfileDataProvider.h"

Menu_InstructionRailScene* Menu_InstructionRailScene::create() {
    return engine::createAutoreleased<Menu_InstructionRailScene>();
}

engine::Scene* Menu_InstructionRailScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_InstructionRailScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    const StoryData* story = GetStoryData();
    if (story != nullptr) {
        SetBackgroundImage(story->storyBackground);
    }
    CreateNavigationButtons(false, false, false, false, false, false);
    if (GetPopupController() != nullptr) {
        // Without a story the popup still gets its title and callback, just with an empty image
        // name, so the OK can still lead on.
        GetPopupController()->SetTitleAndImage(
            Localization::Instance()->Localize("build_rails"),
            story != nullptr ? story->GetStoryRailroadLayoutImageName_Black() : std::string(),
            AsCustomCallback());
        // Spoken only when there is a popup to go with it.
        SpeakText("build_rails.mp3");
    }
    return true;
}

void Menu_InstructionRailScene::CustomCallbackCall() {
    // The world choice was replaced by this scene, so the home becomes the bottom of the stack.
    if (!PlayerProfileDataProvider::GetInstance()->profiles.empty()) {
        // The profiles are looked at when OK is pressed, not when the scene is built.
        MenuFlowSupport::ReplaceScene(Menu_StoryHomeScene::createScene());
    } else {
        MenuFlowSupport::ReplaceScene(
            SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::NewProfile));
    }
}
