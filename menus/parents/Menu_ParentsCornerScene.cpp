/*
 * Lays out the parents' settings in rows and keeps a live line on whether the train set answers.
 * init() loads the settings, builds the rows and fills in the values; each minus or plus press
 * changes m_settings and goes through SaveAndApply(). Choosing or testing a train set ends in
 * StartWaiting(), which notes the datagram count that update() then compares with the current one.
 * Failures are left in m_problem, which update() shows ahead of any other status. Detector reports
 * arrive on a separate path and light the letters.
 */
#include "menus/parents/Menu_ParentsCornerScene.h"

#include "content/Localization.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TextFieldTTF.h"
#include "link/DetectorData.h"
#include "link/LinkSettings.h"
#include "link/Network.h"
#include "menus/frame/MenuItemImageFontSound.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kFont = "Roboto-Black.ttf";
constexpr const char* kSmallButton = "btn_empty_small";
constexpr float kRowLabelX = 60.0f;
constexpr float kControlsX = 400.0f;
// Rows count down from here: at origin 0, row 0 lies at 560, the status row at 428 and the stop
// row, number 7, at 98. The order of the Row values is therefore the order on screen.
constexpr float kFirstRowY = 560.0f;
constexpr float kRowHeight = 66.0f;
const engine::Color4B kText(40, 40, 40, 255);
const engine::Color4B kAnswers(20, 140, 40, 255);
const engine::Color4B kSilent(200, 30, 30, 255);
const engine::Color4B kUnlit(170, 170, 170, 255);

// The rows, top down.
enum Row { TrainSetRow, StationRow, StatusRow, SpeedCapRow, LanguageRow, SoundRow, NarrationRow, StopRow };

// Gives the text in the language set at the moment of the call. Labels keep the string they were
// given, so a later change of language does not reach them.
std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

std::string Percent(int value) {
    return std::to_string(value) + " %";
}

// Moves a percentage one step and holds it between low and 100, so a press at either end changes
// nothing: plus at 100 stays at 100. low must not exceed 100, as std::clamp requires.
int Stepped(int value, int direction, int low) {
    return std::clamp(value + direction * ParentsSettings::kStepPercent, low, 100);
}

engine::Vec2 Origin() {
    return engine::Director::getInstance()->getVisibleOrigin();
}

} // namespace

Menu_ParentsCornerScene* Menu_ParentsCornerScene::create() {
    return engine::createAutoreleased<Menu_ParentsCornerScene>();
}

engine::Scene* Menu_ParentsCornerScene::createScene() {
    return createSceneWithLayer(create());
}

float Menu_ParentsCornerScene::RowY(int row) const {
    return Origin().y + kFirstRowY - kRowHeight * static_cast<float>(row);
}

// The order counts here: the menu has to exist before AddButton() and the value labels before
// ShowValues(), since neither checks its pointers.
bool Menu_ParentsCornerScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    // Read afresh for each new screen; this is how the screen built after a change of language
    // gets its values.
    m_settings = ParentsSettings::Load();
    CreateNavigationButtons(true, false, false, false, false, false);
    SetBackgroundImage("HalvorOrbaBackground.png");
    CreateSceneCaption(L("parents_corner"));
    GetCaption()->setName("parents_corner");

    const engine::Vec2 origin = Origin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* panel = engine::DrawNode::create();
    // The panel is derived from the first and last rows, so it follows when rows are added: with
    // the present eight it reaches from 53 to 592 above the origin.
    panel->drawPolygon({{origin.x + 30.0f, RowY(StopRow) - 45.0f},
                        {origin.x + visible.width - 30.0f, RowY(StopRow) - 45.0f},
                        {origin.x + visible.width - 30.0f, RowY(TrainSetRow) + 32.0f},
                        {origin.x + 30.0f, RowY(TrainSetRow) + 32.0f}},
                       engine::Color4F(1.0f, 1.0f, 1.0f, 0.8f), 3.0f,
                       engine::Color4F(0.2f, 0.2f, 0.2f, 1.0f));
    addChild(panel, 0);

    m_menu = engine::Menu::create();
    // With the menu at zero, the buttons' positions are in the same coordinates as the labels
    // added straight to the scene.
    m_menu->setPosition(engine::Vec2::ZERO);
    addChild(m_menu, 2);

    const float x = origin.x + kControlsX;
    AddRowLabel(TrainSetRow, "parents_train_set", L("parents_train_set"));
    m_realButton = AddButton(L("parents_real"), "parents_real", x + 110.0f, RowY(TrainSetRow), 0.9f,
                             [this] { TrainSetPressed(TrainSetChoice::TrainSet::Real); });
    m_simulatedButton = AddButton(L("parents_simulated"), "parents_simulated", x + 330.0f, RowY(TrainSetRow),
                                  0.9f, [this] { TrainSetPressed(TrainSetChoice::TrainSet::Simulated); });

    AddRowLabel(StationRow, "parents_station", L("parents_station"));
    // The fields start with the stored station. What is typed there takes effect only when
    // TestPressed() reads it.
    const LinkSettings station = LinkSettings::fromUserDefault();
    m_addressField = AddField("station_address", station.moduleAddress, x + 120.0f, RowY(StationRow), 230.0f);
    m_portField =
        AddField("station_port", std::to_string(station.stationPort), x + 310.0f, RowY(StationRow), 110.0f);
    AddButton(L("parents_test"), "parents_test", x + 480.0f, RowY(StationRow), 0.7f,
              [this] { TestPressed(); });

    AddRowLabel(StatusRow, "parents_status", L("parents_status"));
    m_statusLabel = AddValue("parents_status_value", x, RowY(StatusRow));
    m_statusLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // The letters and the last report share a second line, 26 below the status text, which leaves
    // 40 to the next row.
    BuildIndicators(RowY(StatusRow) - 26.0f);
    m_lastReportLabel = AddValue("parents_last_report", x + 280.0f, RowY(StatusRow) - 26.0f);
    m_lastReportLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    m_lastReportLabel->setString(L("parents_no_report"));

    AddRowLabel(SpeedCapRow, "parents_speed_cap", L("parents_speed_cap"));
    AddStepper(SpeedCapRow, "speed_cap", [this](int direction) { SpeedCapPressed(direction); });
    AddRowLabel(LanguageRow, "parents_language", L("parents_language"));
    AddStepper(
        LanguageRow, "language", [this](int direction) { LanguagePressed(direction); }, "<", ">");
    AddRowLabel(SoundRow, "parents_sound", L("parents_sound"));
    AddStepper(SoundRow, "sound", [this](int direction) { SoundPressed(direction); });
    AddRowLabel(NarrationRow, "parents_narration", L("parents_narration"));
    AddStepper(NarrationRow, "narration", [this](int direction) { NarrationPressed(direction); });
    // AddStepper() does not hand out its value labels, so they are fetched by the name it gives
    // them, the stepper's name plus "_value". Renaming a stepper means changing its lookup here
    // too; otherwise the pointer is null and ShowValues() fails on it.
    m_speedCapValue = dynamic_cast<engine::Label*>(getChildByName("speed_cap_value"));
    m_languageValue = dynamic_cast<engine::Label*>(getChildByName("language_value"));
    m_soundValue = dynamic_cast<engine::Label*>(getChildByName("sound_value"));
    m_narrationValue = dynamic_cast<engine::Label*>(getChildByName("narration_value"));

    AddButton(L("parents_stop"), "parents_stop", origin.x + visible.width / 2.0f, RowY(StopRow), 0.75f,
              [this] { EmergencyStopPressed(); })
        ->SetTextColors(kSilent, engine::Color4B::WHITE);

    // These run last, once every control exists. Opening the screen counts as the start of a test,
    // so the status begins with waiting.
    ShowValues();
    ShowTrainSet();
    StartWaiting();
    return true;
}

void Menu_ParentsCornerScene::AddRowLabel(int row, const std::string& name, const std::string& text) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 24.0f);
    label->setName(name);
    label->setTextColor(kText);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(Origin().x + kRowLabelX, RowY(row));
    addChild(label, 1);
}

// Takes any plain action and wraps it, dropping the sender the menu passes. The button is added to
// m_menu, and the pointer is returned for callers that want to restyle or dim it.
MenuItemImageFontSound* Menu_ParentsCornerScene::AddButton(const std::string& text, const std::string& name,
                                                           float x, float y, float scale,
                                                           std::function<void()> action, float fontSize) {
    MenuItemImageFontSound* button = MenuItemImageFontSound::create(
        text, fontSize, std::string(kSmallButton) + "_normal.png",
        std::string(kSmallButton) + "_selected.png", [action = std::move(action)](engine::Ref*) { action(); },
        engine::Size(20.0f, 10.0f), 0.0f, 0.0f, true, true);
    button->setName(name);
    button->setScale(scale);
    button->setPosition(x, y);
    m_menu->addChild(button);
    return button;
}

// Starts empty; the text comes from ShowValues(), update() or a detector report.
engine::Label* Menu_ParentsCornerScene::AddValue(const std::string& name, float x, float y) {
    engine::Label* label = engine::Label::createWithTTF("", kFont, 22.0f);
    label->setName(name);
    label->setTextColor(kText);
    label->setPosition(x, y);
    addChild(label, 1);
    return label;
}

// One row of minus, value and plus. Both buttons share the action and differ only in the direction
// they pass, -1 or 1, so a handler needs no second version.
void Menu_ParentsCornerScene::AddStepper(int row, const std::string& name,
                                         const std::function<void(int)>& action, const char* down,
                                         const char* up) {
    const float x = Origin().x + kControlsX;
    AddButton(
        down, name + "_minus", x + 40.0f, RowY(row), 0.45f, [action] { action(-1); }, 60.0f);
    AddValue(name + "_value", x + 170.0f, RowY(row));
    AddButton(
        up, name + "_plus", x + 300.0f, RowY(row), 0.45f, [action] { action(1); }, 60.0f);
}

// The box is a separate node drawn below the field, and x, y is the centre of both. The field is
// 16 narrower, which keeps the text 8 off each side.
engine::TextFieldTTF* Menu_ParentsCornerScene::AddField(const std::string& name, const std::string& text,
                                                        float x, float y, float width) {
    auto* box = engine::DrawNode::create();
    box->drawPolygon({{x - width / 2.0f, y - 22.0f},
                      {x + width / 2.0f, y - 22.0f},
                      {x + width / 2.0f, y + 22.0f},
                      {x - width / 2.0f, y + 22.0f}},
                     engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f), 2.0f, engine::Color4F(0.2f, 0.2f, 0.2f, 1.0f));
    addChild(box, 1);
    engine::TextFieldTTF* field = engine::TextFieldTTF::textFieldWithPlaceHolder(
        "", engine::Size(width - 16.0f, 36.0f), engine::TextHAlignment::LEFT, kFont, 24.0f);
    field->setName(name);
    field->setTextColor(engine::Color4B::BLACK);
    field->setString(text);
    field->setPosition(x, y);
    addChild(field, 2);
    return field;
}

// The letter follows from the index, 'A' + i, so the order of m_indicators has to match the
// trigger positions. At origin 0, A stands at x 420 and C, two steps of 44 on, at 508.
void Menu_ParentsCornerScene::BuildIndicators(float y) {
    const float x = Origin().x + kControlsX + 20.0f;
    for (std::size_t i = 0; i < m_indicators.size(); ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        engine::Label* label = engine::Label::createWithTTF(letter, kFont, 26.0f);
        label->setName("indicator_" + letter);
        label->setTextColor(kUnlit);
        label->setPosition(x + 44.0f * static_cast<float>(i), y);
        addChild(label, 1);
        m_indicators[i] = label;
    }
}

// The range is checked before the cast, because a position outside A to E has no entry in m_lit;
// it counts as not lit.
bool Menu_ParentsCornerScene::IsIndicatorLit(RailroadTriggerPosition position) const {
    if (position < RailroadTriggerPositionA || position > RailroadTriggerPositionE) {
        return false;
    }
    return m_lit[static_cast<std::size_t>(position)];
}

// The names are written in their own languages rather than looked up, so a reader can find theirs
// whatever language is set. The empty code, and any code not listed, shows as the device's
// language.
std::string Menu_ParentsCornerScene::LanguageName(const std::string& code) {
    if (code == "de") {
        return "Deutsch";
    }
    if (code == "en") {
        return "English";
    }
    if (code == "es") {
        return "Español";
    }
    if (code == "nl") {
        return "Nederlands";
    }
    if (code == "zh-cn") {
        return "中文";
    }
    return L("parents_language_device");
}

void Menu_ParentsCornerScene::ShowValues() {
    m_speedCapValue->setString(Percent(m_settings.speedCapPercent));
    m_languageValue->setString(LanguageName(m_settings.languageCode));
    m_soundValue->setString(Percent(m_settings.soundPercent));
    m_narrationValue->setString(Percent(m_settings.narrationPercent));
}

// Asks TrainSetChoice which set is in use instead of trusting the press, so after a failed switch
// the buttons still show the real state.
void Menu_ParentsCornerScene::ShowTrainSet() {
    const bool simulated = TrainSetChoice::Current() == TrainSetChoice::TrainSet::Simulated;
    // The train set in use stands out; the other is dimmed but can still be chosen.
    m_realButton->setOpacity(simulated ? 110 : 255);
    m_simulatedButton->setOpacity(simulated ? 255 : 110);
}

// Apply() runs even when saving fails; the failure only shows in the status line. A successful
// save clears m_problem, including one left by an earlier action.
void Menu_ParentsCornerScene::SaveAndApply() {
    m_problem = m_settings.Save() ? "" : L("parents_save_failed");
    m_settings.Apply();
    ShowValues();
}

// Begins a new wait for an answer. The count noted here is the baseline: if it stands at 40, only
// a count of 41 or more shows that something came in since. The letters go dark too, so what is
// lit afterwards was reported after this moment.
void Menu_ParentsCornerScene::StartWaiting() {
    m_sinceTest = 0.0f;
    m_answersAtTest = Network::Instance().GetAcceptedDatagramCount();
    m_lit.fill(false);
    for (engine::Label* indicator : m_indicators) {
        indicator->setTextColor(kUnlit);
    }
}

// Waiting starts again even after a failed switch, but update() puts m_problem first, so the
// failure stays on show until another action clears it.
void Menu_ParentsCornerScene::TrainSetPressed(TrainSetChoice::TrainSet trainSet) {
    std::string error;
    m_problem = TrainSetChoice::Choose(trainSet, error) ? "" : L("parents_switch_failed");
    ShowTrainSet();
    StartWaiting();
}

// Checks, stores, then switches, and stops at the first step that fails, so a bad address is
// neither stored nor tried. The early returns only set m_problem; update() puts it on screen.
void Menu_ParentsCornerScene::TestPressed() {
    // Typing is ended in both fields before their texts are read.
    m_addressField->detachWithIME();
    m_portField->detachWithIME();
    LinkSettings station = LinkSettings::fromUserDefault();
    // Address and port are joined into the single "address:port" text that applyStationOption()
    // takes.
    if (!station.applyStationOption(m_addressField->getString() + ":" + m_portField->getString())) {
        m_problem = L("parents_bad_address");
        return;
    }
    if (!station.storeStation()) {
        m_problem = L("parents_save_failed");
        return;
    }
    // The address belongs to the real train set: testing it plays with it.
    TrainSetPressed(TrainSetChoice::TrainSet::Real);
}

// Unlike sound and narration, which may go down to 0, the speed cap has its own lower limit.
void Menu_ParentsCornerScene::SpeedCapPressed(int direction) {
    m_settings.speedCapPercent =
        Stepped(m_settings.speedCapPercent, direction, ParentsSettings::kMinSpeedCapPercent);
    SaveAndApply();
}

void Menu_ParentsCornerScene::LanguagePressed(int direction) {
    // The device's own language first, then the five.
    std::vector<std::string> codes{""};
    codes.insert(codes.end(), std::begin(ParentsSettings::kLanguageCodes),
                 std::end(ParentsSettings::kLanguageCodes));
    const auto found = std::find(codes.begin(), codes.end(), m_settings.languageCode);
    const auto count = static_cast<long>(codes.size());
    // A stored code that is not in the list counts as the device's language, at index 0.
    const long index = found == codes.end() ? 0 : std::distance(codes.begin(), found);
    // Wraps round at both ends. The count is added because % keeps the sign in C++: with six
    // codes, minus at index 0 gives -1, then 5, the last one; plus at 5 gives 6 % 6 = 0.
    m_settings.languageCode = codes[static_cast<std::size_t>(((index + direction) % count + count) % count)];
    // Has to come before the new screen is built, since that screen's init() loads the settings
    // from storage.
    SaveAndApply();
    // Every text of this screen was looked up in the old language: show it afresh.
    if (engine::Scene* again = createScene()) {
        engine::Director::getInstance()->replaceScene(again);
    }
}

void Menu_ParentsCornerScene::SoundPressed(int direction) {
    m_settings.soundPercent = Stepped(m_settings.soundPercent, direction, 0);
    SaveAndApply();
}

void Menu_ParentsCornerScene::NarrationPressed(int direction) {
    m_settings.narrationPercent = Stepped(m_settings.narrationPercent, direction, 0);
    SaveAndApply();
}

// update() calls this on every frame, so an unchanged text returns before the label is touched.
// The colour is skipped with it, which means a given text must always come with the same colour.
void Menu_ParentsCornerScene::SetStatus(const std::string& text, const engine::Color4B& colour) {
    if (text == m_statusLabel->getString()) {
        return;
    }
    m_statusLabel->setString(text);
    m_statusLabel->setTextColor(colour);
}

// The order of the tests is the order of importance: a problem, then an answer, then waiting, then
// silence. An answer needs both a connection and a datagram accepted since the last
// StartWaiting(). It is tested before the time, so a late answer still replaces the silent text.
void Menu_ParentsCornerScene::update(float dt) {
    Menu_BaseScene::update(dt);
    m_sinceTest += dt;
    if (!m_problem.empty()) {
        SetStatus(m_problem, kSilent);
    } else if (Network::Instance().isConnectedWithLoco() &&
               Network::Instance().GetAcceptedDatagramCount() > m_answersAtTest) {
        SetStatus(L("parents_answers"), kAnswers);
    } else if (m_sinceTest < kAnswerWaitSeconds) {
        SetStatus(L("parents_waiting"), kText);
    } else {
        SetStatus(L("parents_silent"), kSilent);
    }
}

// A report for A to E updates m_lit and the letter's colour together, so IsIndicatorLit() agrees
// with the screen; a repeated report just sets the same state again. Any other position is named
// by its RFID number and lights nothing. Objects that are not DetectorData are ignored.
void Menu_ParentsCornerScene::DetectorNotification(engine::Ref* detectorData) {
    const auto* report = dynamic_cast<const DetectorData*>(detectorData);
    if (report == nullptr) {
        return;
    }
    const RailroadTriggerPosition position = report->GetPosition();
    std::string where;
    if (position >= RailroadTriggerPositionA && position <= RailroadTriggerPositionE) {
        // The position serves as array index and as offset from 'A', so A has to be 0 and E 4:
        // position 2 sets the third entry and is named C.
        const auto index = static_cast<std::size_t>(position);
        m_lit[index] = report->IsOccupied();
        m_indicators[index]->setTextColor(report->IsOccupied() ? kAnswers : kUnlit);
        where = std::string(1, static_cast<char>('A' + index));
    } else {
        where = "RFID " + std::to_string(report->GetRawRFIDTAG());
    }
    m_lastReportLabel->setString(L("parents_last_report") + " " + where + " " +
                                 L(report->IsOccupied() ? "parents_occupied" : "parents_free"));
}
