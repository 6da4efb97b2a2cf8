/*
 * Shows the version, product and licence texts in the pop-up of the base scene, over the current
 * story's background. init does the whole job once: it sets up the header buttons, fills the
 * pop-up and adds the parents' corner button.
 */
#include "menus/Menu_AboutScene.h"

#include "content/Localization.h"
#include "content/StoryData.h"
#include "menus/frame/PopupController.h"

Menu_AboutScene* Menu_AboutScene::create() {
    return engine::createAutoreleased<Menu_AboutScene>();
}

engine::Scene* Menu_AboutScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_AboutScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    CreateNavigationButtons(true, false, false, true, false, true);
    // There may be no current story; the screen then opens without setting a background.
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
    CreateVersionLabel();
    AddParentsCornerButton();
    return true;
}

std::string Menu_AboutScene::GetVersionText(bool messeVersion) {
    std::string text = std::string("Version ") + kVersion;
    if (messeVersion) {
        text += " Messeversion";
    }
    Localization* texts = Localization::Instance();
    // The product name is passed in as an argument, so translations need only a placeholder for
    // it.
    text += "\n\n" + texts->LocalizeFormat("about_product", {railplay::kProductName});
    text += "\n\n" + texts->LocalizeFormat("about_licence", {railplay::kProductName});
    return text;
}

void Menu_AboutScene::CreateVersionLabel() {
    // Without a pop-up controller the text is left out and the screen still opens.
    if (GetPopupController() != nullptr) {
        GetPopupController()->SetTitleAndDescription(Localization::Instance()->Localize("about"),
                                                     GetVersionText(IsMesseVersion()),
                                                     "halvorLogoWithBackground.png", nullptr, 30.0f);
    }
}
