#pragma once

#include "driving/conditions/BaseCondition.h"
#include "games/detective/bag/BagData.h"
#include "games/detective/bag/BagItem.h"

#include <vector>

class DrivingBagScene;

// The bags are loaded: the game holds while the child enters a code in the safe, then the result
// is counted and the next drive is queued.
class DrivingBag_DragBags_Condition : public BaseCondition {
public:
    static DrivingBag_DragBags_Condition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                                 DrivingBagScene* bagScene);
    DrivingBag_DragBags_Condition(engine::Node* scene, DrivingConditionHost* drivingScene,
                                  DrivingBagScene* bagScene)
        : BaseCondition(scene, drivingScene), m_bagScene(bagScene) {}

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void OnExitCondition() override;

    // The pop-up reports the checked code once the child has seen the feedback.
    void EnteredCodeCorrectly(bool correct, const std::vector<BagItem>& items,
                              const std::vector<BagData>& code);

    bool IsPopupOpened() const { return m_opened; }

private:
    DrivingBagScene* m_bagScene;
    bool m_opened = false;
    bool m_entered = false;
};
