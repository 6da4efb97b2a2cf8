#pragma once

#include "engine/scene/Layer.h"
#include "link/RailroadTriggerPosition.h"
#include "menus/frame/CustomCallback.h"

#include <array>
#include <string>

class LevelData;
class MenuItemImageFontSound;
class MenuItemImageInImageFontSound;
class EmergencyStopNotice;
class PopupController;
class StoryData;
class TriggerButton;
class TutorialTextImageViewController;
namespace engine {
class Label;
class Menu;
class MenuItem;
class Scene;
class Sprite;
} // namespace engine

// The frame of every full-screen layer but the story animation: header with navigation buttons and
// connection icon, caption, background, the pop-up, the tutorial overlay, the loco-drives-to-start notice,
// the detector test buttons and, in trade-fair mode, the idle timer that restarts the demo. Its frame update
// runs the link's periodic work.
class Menu_BaseScene : public engine::Layer, private CustomCallback {
public:
    static constexpr int kAnimationLayerTag = 555;
    static constexpr float kIdleTimeout = 180.0f;
    static constexpr int kHeaderZ = 100011;
    static constexpr int kHeaderButtonsZ = 100013;
    static constexpr int kPopupZ = 100099;
    static constexpr int kLocoLabelZ = 100199;
    static constexpr const char* kFont = "Roboto-Black.ttf";
    // Header and bar buttons carry their icon in the left 62 points: the caption starts after it and
    // shrinks to the room up to the right margin.
    static constexpr float kIconButtonCaptionX = 64.0f;
    static constexpr float kIconButtonRightMargin = 8.0f;
    static constexpr const char* kHeaderImage = "header_halvor_orba_gen.png";
    // The detective world's header: its own colours and decoration instead of the park's bunting.
    static constexpr const char* kDetectiveHeaderImage = "header_halvor_orba_gen_detective.png";
    static constexpr const char* kHiddenButtonImage = "header_halvor_orba_gen_hidden_button.png";
    static constexpr const char* kWifiEnabledImage = "halvor_wifi_enabled.png";
    static constexpr const char* kWifiDisabledImage = "halvor_wifi_disabled.png";
    static constexpr const char* kMesseSetting = "USER_DEFAULTS_IS_MESSE_VERSION";
    static constexpr const char* kDebugButtonsSetting = "USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS";

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // A new engine scene with the layer as its only child; nullptr when the layer is.
    static engine::Scene* createSceneWithLayer(engine::Layer* layer);

    // Set-up a derived scene calls from its own init().
    void CreateNavigationButtons(bool back, bool exit, bool about, bool world, bool menu, bool profile);
    void SetBackgroundImage(const std::string& file);
    void CreateSceneCaption(const std::string& text);
    void CreateRulesButton(LevelData* level);
    void AddDetectorButtons();
    void SetLocoDrivesToStartLabelVisible(bool visible);
    void CreateHalvorLogo();
    // The way into the parents' corner, held for a few seconds: in the lower right corner.
    void AddParentsCornerButton();
    void OpenParentsCorner();
    void CreatePlayerImage();
    StoryData* GetStoryData() const;

    // Button actions.
    virtual void BackButtonPressed(engine::Ref* sender);
    void menuButtonPressed(engine::Ref* sender);
    void LevelButtonPressed(engine::Ref* sender);
    void CloseButtonPressed(engine::Ref* sender);
    void ChangeProfileButtonPressed(engine::Ref* sender);
    void AboutButtonPressed(engine::Ref* sender);
    void RulesButtonPressed(engine::Ref* sender);
    void HiddenButtonPressed(engine::Ref* sender);
    void TriggerButtonPressed(RailroadTriggerPosition position);
    // Escape, a controller's Start or Back, or a "stop the train" button: the stop goes out at once and
    // a short notice says so. The driving scene also pauses the drive until the child taps.
    virtual void EmergencyStopPressed();

    // Hooks derived scenes override to react to the overlay and the track.
    virtual void DisplayTextImageViewVisabilityChanged(bool visible) {}
    virtual void DetectorNotification(engine::Ref* detectorData) {}
    virtual void WrongTriggerDetected(engine::Ref* object) {}
    virtual void RailroadTriggerAChanged(engine::Ref* occupied);
    virtual void RailroadTriggerBChanged(engine::Ref* occupied);
    virtual void RailroadTriggerCChanged(engine::Ref* occupied);
    virtual void RailroadTriggerDChanged(engine::Ref* occupied);
    virtual void RailroadTriggerEChanged(engine::Ref* occupied);
    void CustomCallbackCall() override;
    void CustomCallbackCallButtonPressed(int button) override;

    // Once a run, on the first screen that opens: a small notice that the game plays without sound
    // because no sound device opened; a tap takes it away.
    void ShowSoundNoticeOnce();
    static void ForgetSoundNotice() { s_soundNoticeShown = false; }
    engine::Menu* GetSoundNotice() const { return m_soundNotice; }

    // Speaks the clip of the text the screen shows now (ScreenNarration), and again whenever the
    // screen shows again; the same clip twice in a row is spoken once. An empty name: the screen's
    // text is not spoken any more, and its clip stops.
    void SpeakText(const std::string& clip);
    const std::string& GetSpokenText() const { return m_spokenText; }

    void CreateWifiIcon();
    void updateWifiIcon();
    void UpdateUserInteractionTimer(float dt);

    // The process-wide idle timer in seconds; negative while inactive.
    static float GetUserInteractionTimer();
    static void SetUserInteractionTimer(float seconds);

    // The scene as the pop-up's and overlays' listener.
    CustomCallback* AsCustomCallback() { return this; }

    engine::Sprite* GetHeader() const { return m_header; }
    float GetHeaderScale() const;
    // The visible screen below the header, in the layer's coordinates: where messages go.
    engine::Rect GetAreaBelowHeader() const;
    PopupController* GetPopupController() const { return m_popup; }
    TutorialTextImageViewController* GetTextImageOverlay() const { return m_textImageOverlay; }
    engine::Label* GetLocoDrivesToStartLabel() const { return m_locoDrivesToStartLabel; }
    engine::Sprite* GetWifiIcon() const { return m_wifiIcon; }
    engine::Menu* GetLeftMenu() const { return m_leftMenu; }
    engine::Menu* GetRightMenu() const { return m_rightMenu; }
    engine::Menu* GetDebugTriggerMenu() const { return m_debugTriggerMenu; }
    MenuItemImageFontSound* GetRulesButton() const { return m_rulesButton; }
    MenuItemImageInImageFontSound* GetProfileButton() const { return m_profileButton; }
    TriggerButton* GetTriggerButton(RailroadTriggerPosition position) const;
    engine::Sprite* GetBackground() const { return m_background; }
    engine::Label* GetCaption() const { return m_caption; }
    engine::Sprite* GetLogo() const { return m_logo; }
    int GetHiddenTapCount() const { return m_hiddenTapCount; }
    EmergencyStopNotice* GetEmergencyStopNotice() const;

protected:
    // The header picture of a screen that belongs to no world (the world choice shows both).
    void UseHeaderImage(const std::string& file);
    // Shows the notice in place of an earlier one.
    void ShowEmergencyStopNotice(EmergencyStopNotice* notice);
    static bool IsMesseVersion();
    static bool AreDebugButtonsActive();

private:
    // A header button: scaled by the header, caption beside its icon and fitted, white in both states.
    MenuItemImageFontSound* CreateHeaderButton(const std::string& key, float fontSize,
                                               const std::string& image,
                                               void (Menu_BaseScene::*action)(engine::Ref*));
    engine::Menu* CreateHeaderMenu(const std::vector<engine::MenuItem*>& items);
    // The right menu's shown buttons in a row that ends beside the connection icon.
    void LayOutRightMenu();
    void SetTriggerButtonActive(RailroadTriggerPosition position, engine::Ref* occupied);
    void AddObservers();

    engine::Sprite* m_header = nullptr;
    MenuItemImageInImageFontSound* m_profileButton = nullptr;
    MenuItemImageFontSound* m_rulesButton = nullptr;
    engine::Menu* m_debugTriggerMenu = nullptr;
    std::array<TriggerButton*, 5> m_triggerButtons{};
    int m_hiddenTapCount = 0;
    PopupController* m_popup = nullptr;
    TutorialTextImageViewController* m_textImageOverlay = nullptr;
    engine::Label* m_locoDrivesToStartLabel = nullptr;
    engine::Sprite* m_wifiIcon = nullptr;
    engine::Menu* m_leftMenu = nullptr;
    engine::Menu* m_rightMenu = nullptr;
    engine::Menu* m_hiddenButtonMenu = nullptr;
    engine::Sprite* m_logo = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::Label* m_caption = nullptr;
    engine::Menu* m_soundNotice = nullptr;
    std::string m_spokenText;
    static bool s_soundNoticeShown;
};
