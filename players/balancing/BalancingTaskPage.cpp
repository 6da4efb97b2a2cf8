/*
 * Shows the tasks of BalancingTaskProvider one page at a time and passes the pressed one to the
 * subclass through TaskChosen. The state is the index of the first task shown: the page buttons
 * move it, and ShowPage then rebuilds the task menu from the provider's current list. The page
 * buttons sit in a menu of their own, which outlives these rebuilds and only has its buttons shown
 * or hidden. Each task item carries its list index as its tag, which is how a press finds its
 * task.
 */
#include "players/balancing/BalancingTaskPage.h"

#include "content/StoryData.h"
#include "driving/balancing/tasks/BalancingTaskProvider.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageInImageFontSound.h"
#include "players/CentredRows.h"

#include <algorithm>

namespace {

constexpr float kGap = 25.0f;
constexpr int kInset = 55;

MenuItemImageFontSound* PageButton(const char* image, const std::function<void()>& action) {
    const std::string stem = image;
    MenuItemImageFontSound* button = MenuItemImageFontSound::create(
        "", 25.0f, stem + "_normal.png", stem + "_selected.png", [action](engine::Ref*) { action(); });
    button->setName(stem);
    return button;
}

} // namespace

bool BalancingTaskPage::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    if (const StoryData* story = GetStoryData()) {
        SetBackgroundImage(story->storyBackground);
    }
    CreateNavigationButtons(true, false, false, false, false, true);
    // The page buttons must exist before ShowPage runs, because it sets their visibility through
    // m_pageMenu.
    CreatePageButtons();
    ShowPage();
    return true;
}

void BalancingTaskPage::CreatePageButtons() {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    MenuItemImageFontSound* left = PageButton("btn_page_left", [this] { PageLeft(); });
    MenuItemImageFontSound* right = PageButton("btn_page_right", [this] { PageRight(); });
    const float y = origin.y + visible.height / 2.0f;
    // Half the button's width is added so that the button touches the screen edge instead of being
    // cut by it.
    left->setPosition(origin.x + left->getContentSize().width / 2.0f, y);
    right->setPosition(origin.x + visible.width - right->getContentSize().width / 2.0f, y);
    m_pageMenu = engine::Menu::create(left, right);
    m_pageMenu->setPosition(engine::Vec2::ZERO);
    addChild(m_pageMenu, kPageButtonsZ);
}

// Replaces the task menu as a whole; this also picks up tasks added to the provider since the last
// call.
void BalancingTaskPage::ShowPage() {
    if (m_taskMenu != nullptr) {
        m_taskMenu->removeFromParent();
        m_taskMenu = nullptr;
    }
    const std::vector<BalancingTaskData>& tasks = BalancingTaskProvider::Instance()->GetTasks();
    const int count = static_cast<int>(tasks.size());
    // Keeps the first index inside a list that may have shrunk: index 8 with 7 tasks becomes 6.
    // With no tasks the inner minimum is -1 and the outer maximum brings it back to 0.
    m_first = std::max(0, std::min(m_first, count - 1));
    std::vector<engine::MenuItem*> items;
    for (int i = m_first; i < count && i < m_first + kTasksPerPage; ++i) {
        const BalancingTaskData& task = tasks[static_cast<size_t>(i)];
        MenuItemImageInImageFontSound* item = MenuItemImageInImageFontSound::create(
            task.creator, kCaptionSize, "btn_empty_normal.png", "btn_empty_selected.png", task.picture,
            [this](engine::Ref* sender) { TaskButtonPressed(sender); }, -80.0f, kInset, kInset, kInset,
            kInset);
        item->SetSmallestFontSize(kCaptionSize);
        item->SetNormalColor(engine::Color4B::WHITE);
        item->setName("task" + std::to_string(i));
        // An index into the whole list, not into the page, so TaskButtonPressed can use it
        // directly.
        item->setTag(i);
        item->setScale(kItemScale);
        items.push_back(item);
    }
    // Row lengths must follow the order of items: four tasks and an add item give {4, 1}, which
    // puts the add item in a row of its own.
    std::vector<int> rows = {static_cast<int>(items.size())};
    if (engine::MenuItem* add = CreateAddItem()) {
        add->setScale(kItemScale);
        items.push_back(add);
        rows.push_back(1);
    }
    // One cell size serves the whole page: the largest scaled width and height among the items, so
    // items of different sizes still line up.
    engine::Size cell;
    for (const engine::MenuItem* item : items) {
        cell.width = std::max(cell.width, item->getContentSize().width * item->getScaleX());
        cell.height = std::max(cell.height, item->getContentSize().height * item->getScaleY());
    }
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    const std::vector<engine::Vec2> positions = CentredRows::Positions(rows, cell, kGap, centre);
    for (size_t i = 0; i < items.size() && i < positions.size(); ++i) {
        items[i]->setPosition(positions[i]);
    }
    m_taskMenu = engine::Menu::createWithArray(items);
    m_taskMenu->setPosition(engine::Vec2::ZERO);
    addChild(m_taskMenu, 1);
    const auto& pageButtons = m_pageMenu->getChildren();
    // The children are in the order given to Menu::create, left then right.
    pageButtons[0]->setVisible(m_first > 0);
    // With 9 tasks, index 4 leaves 5 from there on and shows the button; index 8 leaves 1 and
    // hides it.
    pageButtons[1]->setVisible(count - m_first > kTasksPerPage);
}

void BalancingTaskPage::PageLeft() {
    // Indexes below 5 go to the start, so the result is never negative: 8 goes to 4, and 4 goes to
    // 0.
    m_first = m_first < 5 ? 0 : m_first - kTasksPerPage;
    ShowPage();
}

void BalancingTaskPage::PageRight() {
    const int count = static_cast<int>(BalancingTaskProvider::Instance()->GetTasks().size());
    // Moves on only if a task lies beyond this page, the same test that shows the right button.
    if (count - m_first > kTasksPerPage) {
        m_first += kTasksPerPage;
    }
    ShowPage();
}

void BalancingTaskPage::TaskButtonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    const std::vector<BalancingTaskData>& tasks = BalancingTaskProvider::Instance()->GetTasks();
    // The tag was set when the page was built, so it is checked against the list as it is now.
    if (item == nullptr || item->getTag() < 0 || item->getTag() >= static_cast<int>(tasks.size())) {
        return;
    }
    // A copy: choosing may rebuild the list.
    const BalancingTaskData task = tasks[static_cast<size_t>(item->getTag())];
    TaskChosen(task);
}
