#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine
class CustomCallback;
class Menu_BaseScene;
class MenuItemImageFontSound;
struct TutorialData;

// The menus' tutorial: pages with a title, a text, a picture and a background by world, turned with
// next and previous buttons and closed with OK.
class TutorialTextImageViewController : public engine::Node {
public:
    static TutorialTextImageViewController* create(Menu_BaseScene* scene);
    explicit TutorialTextImageViewController(Menu_BaseScene* scene) : m_scene(scene) {}
    bool init() override;

    // The callback is remembered for the owner; closing the view does not call it.
    void setTutorialData(const TutorialData* tutorial, CustomCallback* callback);
    void SetTextAndDisplay(int page);
    void NextPage();
    void PreviousPage();
    void HideVC();
    void ClearAndHide();

    // The pages are on screen (or shrinking away); touches then stop at the view.
    bool IsShown() const;
    int GetPage() const { return m_page; }
    CustomCallback* GetCallback() const { return m_callback; }
    engine::Sprite* GetPanel() const { return m_panel; }
    engine::Label* GetTitleLabel() const { return m_title; }
    engine::Label* GetTextLabel() const { return m_text; }
    MenuItemImageFontSound* GetNextButton() const { return m_next; }
    MenuItemImageFontSound* GetPreviousButton() const { return m_previous; }

private:
    MenuItemImageFontSound* CreateButton(const char* normal, const char* selected, const char* name,
                                         void (TutorialTextImageViewController::*action)());
    int pageCount() const;

    Menu_BaseScene* m_scene;
    const TutorialData* m_tutorial = nullptr;
    CustomCallback* m_callback = nullptr;
    int m_page = 0;
    engine::Sprite* m_panel = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_imageSlot = nullptr;
    engine::Node* m_titleHolder = nullptr;
    engine::Node* m_textHolder = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_text = nullptr;
    MenuItemImageFontSound* m_ok = nullptr;
    MenuItemImageFontSound* m_next = nullptr;
    MenuItemImageFontSound* m_previous = nullptr;
};
