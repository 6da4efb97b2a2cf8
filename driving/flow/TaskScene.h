#pragma once

#include "driving/flow/DriveToStart.h"
#include "menus/frame/Menu_BaseScene.h"

#include <string>
#include <utility>
#include <vector>

class AIDriveToPositionCondition;
class LevelData;
class MenuItemImageFontSound;
class StateData;
class StoryData;
struct StateTypeRow;

// The track layout with arrows for the drive ahead, the time and precision of the task and the start
// button. While it shows, the computer brings the loco to the start position of the state.
class TaskScene : public Menu_BaseScene {
public:
    static constexpr int kStartMenuZ = 30000;
    static constexpr int kLayoutZ = -9999;
    static constexpr int kOverlayZ = -9998;
    static constexpr const char* kBackground = "Railroad_background.png";
    static constexpr const char* kTimeImage = "btn_fahrzeit_normal.png";
    static constexpr const char* kPrecisionImage = "btn_genauigkeit_normal.png";
    static constexpr const char* kStartImage = "btn_turbo.png";
    static constexpr const char* kStartSelectedImage = "btn_turbo_selected.png";

    static TaskScene* create(StoryData* story, LevelData* level);
    static engine::Scene* createScene(StoryData* story, LevelData* level);
    TaskScene(StoryData* story, LevelData* level);

    bool init() override;
    void onExit() override;
    void update(float dt) override;
    void CustomCallbackCall() override;
    void CustomCallbackCallButtonPressed(int button) override;
    void WrongTriggerDetected(engine::Ref* object) override;
    void RailroadTriggerAChanged(engine::Ref* occupied) override;
    void RailroadTriggerBChanged(engine::Ref* occupied) override;
    void RailroadTriggerCChanged(engine::Ref* occupied) override;
    void RailroadTriggerDChanged(engine::Ref* occupied) override;
    void RailroadTriggerEChanged(engine::Ref* occupied) override;

    // Opens the driving scene for the state's type, fading 0.5 s; other types open nothing.
    void StartDrivingScene();
    void StartButtonPressed();

    // The arrow picture from one position to the next for this story and direction.
    static std::string ArrowImageName(const StoryData& story, const StateData& state, int from, int to);
    // The text of the time button: the driving time in seconds, or endless for the untimed games.
    static std::string TimeText(const StateData& state);

    engine::Menu* GetStartMenu() const { return m_startMenu; }
    MenuItemImageFontSound* GetTimeItem() const { return m_timeItem; }
    MenuItemImageFontSound* GetPrecisionItem() const { return m_precisionItem; }
    engine::Label* GetDifficultyLabel() const { return m_difficultyLabel; }
    engine::Sprite* GetLayoutPicture() const { return m_layout; }
    // The built-in set's live view in place of the layout picture; none against a real station.
    engine::Node* GetLiveLayout() const { return m_liveLayout; }
    AIDriveToPositionCondition* GetComputerDrive() const { return m_driveToStart.Get(); }
    bool IsStarting() const { return m_starting; }
    bool IsMessageShowing() const { return m_messageShowing; }

private:
    void CreateTitle();
    void CreatePictures();
    void CreateStartMenu();
    void CreateTimeAndPrecisionButtons();
    void CreateArrows();
    // With the built-in station, its live set in place of the layout picture.
    void CreateLiveLayout();
    void ShowLiveLayout();
    void ShowTaskMessage(const StateTypeRow* row);
    void ShowStartMenu();
    engine::Sprite* AddLayoutPicture(const std::string& file, int z);

    StoryData* m_story;
    LevelData* m_level;
    StateData* m_state;
    engine::Sprite* m_layout = nullptr;
    engine::Sprite* m_obstacle = nullptr;
    std::vector<engine::Sprite*> m_arrows;
    // The drive ahead, position to position, as the arrows show it.
    std::vector<std::pair<int, int>> m_route;
    engine::Node* m_liveLayout = nullptr;
    engine::Menu* m_startMenu = nullptr;
    MenuItemImageFontSound* m_timeItem = nullptr;
    MenuItemImageFontSound* m_precisionItem = nullptr;
    engine::Label* m_difficultyLabel = nullptr;
    DriveToStart m_driveToStart;
    bool m_starting = false;
    bool m_messageShowing = false; // the game's first message waits for its OK
};
