#pragma once

#include "menus/frame/Menu_BaseScene.h"

namespace engine {
class Menu;
}
struct BalancingTaskData;

// The balancing tasks four to a page, each a framed picture, with page buttons at the edges. The
// game's menu adds an item for photographing a new task; the ranking's menu does not.
class BalancingTaskPage : public Menu_BaseScene {
public:
    static constexpr int kTasksPerPage = 4;
    static constexpr int kPageButtonsZ = 100000;
    static constexpr float kItemScale = 0.6f;
    // The items' captions, 14 points high on the screen at the items' scale.
    static constexpr float kCaptionSize = 24.0f;

    bool init() override;

    // Rebuilds the page from the first task shown.
    void ShowPage();
    void PageLeft();
    void PageRight();
    void TaskButtonPressed(engine::Ref* sender);

    int GetFirstShown() const { return m_first; }
    engine::Menu* GetTaskMenu() const { return m_taskMenu; }
    engine::Menu* GetPageMenu() const { return m_pageMenu; }

protected:
    virtual void TaskChosen(const BalancingTaskData& task) = 0;
    // The add item of the game's menu; none for the ranking's.
    virtual engine::MenuItem* CreateAddItem() { return nullptr; }

private:
    void CreatePageButtons();

    int m_first = 0;
    engine::Menu* m_taskMenu = nullptr;
    engine::Menu* m_pageMenu = nullptr;
};
