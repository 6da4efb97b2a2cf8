#pragma once

#include "link/TrainSetChoice.h"
#include "menus/frame/Menu_BaseScene.h"
#include "menus/parents/ParentsSettings.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Label;
class Menu;
class TextFieldTTF;
} // namespace engine
class MenuItemImageFontSound;

// The parents' corner: where the station is and a live test of it (does it answer, do detector
// reports arrive, A to E lighting up), the real or the built-in train set, the child's speed cap, the
// game's language, the sound and narration volumes and a button that stops the train. Every change
// is written to the settings file at once and takes effect in the running game.
class Menu_ParentsCornerScene : public Menu_BaseScene {
public:
    // How long the test waits for an answer before it says the station is silent.
    static constexpr float kAnswerWaitSeconds = 3.0f;

    static Menu_ParentsCornerScene* create();
    static engine::Scene* createScene();

    bool init() override;
    void update(float dt) override;
    void DetectorNotification(engine::Ref* detectorData) override;

    // The buttons' actions.
    void TrainSetPressed(TrainSetChoice::TrainSet trainSet);
    void TestPressed();
    void SpeedCapPressed(int direction);
    void LanguagePressed(int direction);
    void SoundPressed(int direction);
    void NarrationPressed(int direction);

    const ParentsSettings& GetSettings() const { return m_settings; }
    engine::TextFieldTTF* GetAddressField() const { return m_addressField; }
    engine::TextFieldTTF* GetPortField() const { return m_portField; }
    engine::Label* GetStatusLabel() const { return m_statusLabel; }
    engine::Label* GetLastReportLabel() const { return m_lastReportLabel; }
    bool IsIndicatorLit(RailroadTriggerPosition position) const;
    // The language row's text for a code: the language's own name, or "as the device" for "".
    static std::string LanguageName(const std::string& code);

private:
    float RowY(int row) const;
    void AddRowLabel(int row, const std::string& name, const std::string& text);
    MenuItemImageFontSound* AddButton(const std::string& text, const std::string& name, float x, float y,
                                      float scale, std::function<void()> action, float fontSize = 24.0f);
    engine::Label* AddValue(const std::string& name, float x, float y);
    // A value between a button that steps it down and one that steps it up.
    void AddStepper(int row, const std::string& name, const std::function<void(int)>& action,
                    const char* down = "-", const char* up = "+");
    engine::TextFieldTTF* AddField(const std::string& name, const std::string& text, float x, float y,
                                   float width);
    void BuildIndicators(float y);
    void ShowValues();
    void ShowTrainSet();
    void SaveAndApply();
    void StartWaiting();
    void SetStatus(const std::string& text, const engine::Color4B& colour);

    ParentsSettings m_settings;
    engine::Menu* m_menu = nullptr;
    engine::TextFieldTTF* m_addressField = nullptr;
    engine::TextFieldTTF* m_portField = nullptr;
    MenuItemImageFontSound* m_realButton = nullptr;
    MenuItemImageFontSound* m_simulatedButton = nullptr;
    engine::Label* m_statusLabel = nullptr;
    engine::Label* m_lastReportLabel = nullptr;
    engine::Label* m_speedCapValue = nullptr;
    engine::Label* m_languageValue = nullptr;
    engine::Label* m_soundValue = nullptr;
    engine::Label* m_narrationValue = nullptr;
    std::array<engine::Label*, 5> m_indicators{};
    std::array<bool, 5> m_lit{};
    // A failed switch or save, shown instead of the live state until the next action.
    std::string m_problem;
    float m_sinceTest = 0.0f;
    // The link's answer count when the test started: the link keeps its connected flag across a
    // switch, so only an answer since then says the station in use answers.
    std::uint64_t m_answersAtTest = 0;
};
