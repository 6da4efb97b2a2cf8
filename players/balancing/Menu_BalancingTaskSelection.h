#pragma once

#include "players/balancing/BalancingTaskPage.h"

#include <string>

// The balancing game's task choice: choosing a task plays the game with it; the add item takes a
// photo (a picture file on the desktop) as a new task of the signed-in player.
class Menu_BalancingTaskSelection : public BalancingTaskPage {
public:
    static constexpr float kRebuildDelay = 1.0f;

    static Menu_BalancingTaskSelection* create();
    static engine::Scene* createScene();
    ~Menu_BalancingTaskSelection() override;

    bool init() override;
    void AddTaskPressed();
    // The picker's answer: the stored photo becomes a task; an empty path changes nothing.
    void ImagePicked(const std::string& path);

    const std::string& GetLastPhotoPath() const { return m_lastPhotoPath; }

protected:
    void TaskChosen(const BalancingTaskData& task) override;
    engine::MenuItem* CreateAddItem() override;

private:
    std::string m_lastPhotoPath;
};
