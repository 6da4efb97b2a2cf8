#pragma once

#include "engine/scene/Node.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine
class CustomCallback;
class Menu_BaseScene;
class MenuItemImageFontSound;

// A queue of texts that interrupt the drive, shown one after another in a panel and each confirmed
// with OK. The scene is told when the panel shows and hides, so it can pause and block the controls.
class DisplayTextImageViewController : public engine::Node {
public:
    static DisplayTextImageViewController* create(Menu_BaseScene* scene);
    explicit DisplayTextImageViewController(Menu_BaseScene* scene) : m_scene(scene) {}
    bool init() override;

    // The callbacks are called once, in order, after the last queued text is confirmed.
    void pushBackText(const std::string& text, CustomCallback* callback);
    void SetTextAndDisplay(const std::string& text);
    void SetImageAndDisplay(const std::string& image);
    void addImageAndText(const std::string& text, const std::string& image);
    // The OK button.
    void displayNext();
    void HideVC();

    std::size_t GetQueuedTextCount() const { return m_texts.size(); }
    engine::Sprite* GetPanel() const { return m_panel; }
    engine::Label* GetTextLabel() const { return m_label; }
    MenuItemImageFontSound* GetOkButton() const { return m_okButton; }

private:
    Menu_BaseScene* m_scene;
    engine::Sprite* m_panel = nullptr;
    engine::Sprite* m_imageSlot = nullptr;
    engine::Sprite* m_textHolder = nullptr;
    engine::Label* m_label = nullptr;
    MenuItemImageFontSound* m_okButton = nullptr;
    std::deque<std::string> m_texts;
    std::vector<CustomCallback*> m_callbacks;
};
