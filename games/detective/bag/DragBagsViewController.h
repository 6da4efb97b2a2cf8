#pragma once

#include "games/detective/bag/BagData.h"
#include "games/detective/bag/BagItem.h"
#include "menus/frame/LightBoxBaseViewController.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Menu;
class Node;
class Touch;
} // namespace engine
class DrivingBagStateData;
class DrivingBag_DragBags_Condition;
class MenuItemImageFontSound;

// The safe: the loaded bags in a row at the top, the code slots at the bottom. The child drags bags
// into the slots and confirms; each slot then lights green (right colour, right slot), orange
// (colour elsewhere in the code) or red (not in the code), and a second press reports back.
class DragBagsViewController : public LightBoxBaseViewController {
public:
    static constexpr const char* kBackgroundImage = "popup_background_no_caption.png";
    static constexpr const char* kEmptySlotImage = "safe_empty_slot.png";
    static constexpr const char* kGreenSlotImage = "safe_empty_slot_lightning_green.png";
    static constexpr const char* kOrangeSlotImage = "safe_empty_slot_lightning_orange.png";
    static constexpr const char* kRedSlotImage = "safe_empty_slot_lightning_red.png";
    static constexpr const char* kHintImage = "drag_me.png";
    static constexpr int kHintZ = 100019;
    static constexpr int kDraggedBagZ = 100029;
    // A bag in a slot leaves the slot's rim, which lights up after the check, in sight.
    static constexpr float kBagInSlotScale = 0.6f;

    static DragBagsViewController* create();
    bool init() override;
    ~DragBagsViewController() override;

    void SetStateDataAndCreateBagImages(DrivingBagStateData* state, std::vector<BagData> code,
                                        DrivingBag_DragBags_Condition* condition);
    void setVisible(bool visible) override;
    void OKButtonPressed();

    // The feedback picture of a slot holding this colour, against the code.
    static std::string FeedbackImage(const std::string& colour, std::size_t slot,
                                     const std::vector<BagData>& code);

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    const std::vector<BagItem>& GetItems() const { return m_items; }
    // The bag row: one sprite per kind of bag, with that kind.
    const std::vector<std::pair<engine::Sprite*, BagData>>& GetRowBags() const { return m_rowBags; }
    MenuItemImageFontSound* GetConfirmButton() const { return m_button; }
    engine::Sprite* GetBackground() const { return m_background; }
    engine::Node* GetHint() const { return m_hint; }
    bool IsChecked() const { return m_checked; }
    bool IsCorrect() const { return m_correct; }

private:
    void ClearBagsAndSlots();
    void CreateBagRow();
    void CreateSlots();
    void CreateHint();
    void RemoveHint();
    void DropDraggedBag(const engine::Vec2& point);
    void SetButtonLook(const std::string& normal, const std::string& selected, const std::string& label);
    void CheckCode();
    void ReportCode();
    // The bags and slots grow in, or shrink away.
    void AnimateContent(bool in);
    bool AllSlotsFilled() const;

    DrivingBagStateData* m_state = nullptr;
    std::vector<BagData> m_code;
    DrivingBag_DragBags_Condition* m_condition = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::Menu* m_menu = nullptr;
    MenuItemImageFontSound* m_button = nullptr;
    std::vector<std::pair<engine::Sprite*, BagData>> m_rowBags;
    std::vector<BagItem> m_items;
    engine::Node* m_hint = nullptr;
    engine::Sprite* m_draggedBag = nullptr;
    BagData m_draggedData;
    int m_touchId = -1;
    bool m_checked = false;
    bool m_correct = false;
    bool m_reported = false;
};
