#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/frame/PostponedSoundItem.h"

#include <string>

namespace engine {
class Label;
}

// A blank button with a big caption and a smaller one above it (the game-length choice), acting on
// the next frame.
class MenuItemFontFontSound : public PostponedSoundItem<engine::MenuItemSprite> {
public:
    static constexpr const char* kNormalImage = "btn_empty_normal.png";
    static constexpr const char* kSelectedImage = "btn_empty_selected.png";

    // text sits 80 below the centre, text2 at the centre; size is the item's content size.
    static MenuItemFontFontSound* create(const std::string& text, float fontSize, const std::string& text2,
                                         float fontSize2, const Callback& callback, const engine::Size& size);

    MenuItemFontFontSound(engine::Node* normalImage, engine::Node* selectedImage, const Callback& callback);

    void selected() override;
    void unselected() override;

    // The colour of both captions while the item is not pressed; repaints them at once.
    void SetNormalColor(const engine::Color4B& colour);

    engine::Label* GetLabel() const { return m_label; }
    engine::Label* GetLabel2() const { return m_label2; }

private:
    void InitCaptions(const std::string& text, float fontSize, const std::string& text2, float fontSize2);
    void Paint(const engine::Color4B& colour);

    engine::Label* m_label = nullptr;
    engine::Label* m_label2 = nullptr;
    engine::Color4B m_selectedColor = engine::Color4B::WHITE;
    engine::Color4B m_normalColor = engine::Color4B::BLACK;
};
