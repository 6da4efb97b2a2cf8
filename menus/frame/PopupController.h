#pragma once

#include "content/records/ContentTypes.h"
#include "menus/frame/LightBoxBaseViewController.h"

#include <string>
#include <vector>

class CustomCallback;
struct ExplanationData;
struct TutorialData;
class MenuItemImageFontSound;
namespace engine {
class Label;
class Menu;
} // namespace engine

// The framed dialog of rules, explanations, tutorial pages, questions and pictures. It reports its
// OK button through CustomCallbackCall() and its yes / no buttons as 1 / 2.
// A dialog told to fit messages sizes a title with its text and buttons to them instead of showing
// them in the full frame, so that a line of text does not hide the screen behind it.
class PopupController : public LightBoxBaseViewController {
public:
    static constexpr const char* kBackground = "popup_background.png";
    static constexpr const char* kOkImage = "btn_ok_normal.png";
    static constexpr const char* kOkSelectedImage = "btn_ok_selected.png";
    static constexpr const char* kYesImage = "btn_gefaellt_normal.png";
    static constexpr const char* kYesSelectedImage = "btn_gefaellt_selected.png";
    static constexpr const char* kNoImage = "btn_gefaelltnicht_normal.png";
    static constexpr const char* kNoSelectedImage = "btn_gefaelltnicht_selected.png";
    static constexpr const char* kPageLeftName = "popupcontroller_page_left.png";
    static constexpr const char* kPageRightName = "popupcontroller_page_right.png";

    enum PagingMode { PagingNone = -1, PagingTutorial = 0, PagingBalanceTask = 1 };

    // What a fitted message box keeps around its text, in design units.
    static constexpr float kMessageGap = 12.0f;
    static constexpr float kMinimumMessageWidth = 420.0f;
    static constexpr float kMinimumMessageHeight = 200.0f;

    // nullptr when the dialog's background picture cannot be loaded.
    static PopupController* create();
    bool init() override;
    ~PopupController() override;

    void SetTitle(const std::string& title, CustomCallback* callback);
    void SetTitleAndImage(const std::string& title, const std::string& image, CustomCallback* callback);
    // Without a callback there is no OK button: the owner hides the dialog itself.
    void SetTitleAndDescription(const std::string& title, const std::string& text,
                                const std::string& sampleImage, CustomCallback* callback, float fontSize);
    void SetTitleAndDescription(const std::string& title, const std::string& text, CustomCallback* callback,
                                float fontSize);
    void SetTitleAndDescription(const std::string& title, const std::string& text,
                                const std::vector<std::string>& images, CustomCallback* callback);
    void SetExplanationData(const ExplanationData* explanation, GameDifficulty difficulty,
                            CustomCallback* callback);
    void SetDecisionDescription(const std::string& title, const std::string& text, CustomCallback* callback);
    void SetTutorialData(const TutorialData* tutorial, CustomCallback* callback);
    // The pictures of a balancing task, one a page, without OK button until ShowOKButton.
    void SetBalanceStateData(const std::string& title, const std::vector<std::string>* pictures,
                             CustomCallback* callback);
    // Adds the OK button that reports to the callback set last.
    void ShowOKButton() { CreateOKButton(); }

    // From now on a title with a text and its buttons, and nothing else, shows in a box sized to
    // them: as wide as the text needs, as high as title, text and buttons, never larger than the
    // frame or the area (the parent's coordinates), and centred in the area. Longer texts wrap, the
    // box grows up to that size, and only then the font shrinks. Pictures, pages and custom views
    // keep the full frame at the dialog's own position.
    void FitMessagesInto(const engine::Rect& area);
    // Room a fitted message keeps free between its text and its buttons, for pictures its owner puts
    // there; the box is at least as wide as the room.
    void SetRoomBelowText(const engine::Size& room) { m_roomBelowText = room; }
    // The centre of that room in the parent's coordinates.
    engine::Vec2 GetRoomBelowTextCentre() const;
    // Whether the box is sized to a message rather than the full frame.
    bool IsFittedToMessage() const { return m_fitted; }

    void SetCustomView(engine::Node* view);
    void RemoveCustomView();
    void RemoveOKButton();
    void RemoveDescription();

    void PageLeft();
    void PageRight();

    CustomCallback* GetCallback() const { return m_callback; }
    engine::Label* GetTitleLabel() const { return m_titleLabel; }
    engine::Label* GetDescriptionLabel() const { return m_descriptionLabel; }
    engine::Sprite* GetSampleImage() const { return m_sampleImage; }
    engine::Sprite* GetFullFrameImage() const { return m_fullFrameImage; }
    engine::Node* GetCustomView() const { return m_customView; }
    engine::Menu* GetOKMenu() const { return m_okMenu; }
    engine::Menu* GetDecisionMenu() const { return m_decisionMenu; }
    engine::Menu* GetLeftPageMenu() const { return m_leftPageMenu; }
    engine::Menu* GetRightPageMenu() const { return m_rightPageMenu; }
    int GetPagingMode() const { return m_pagingMode; }
    int GetPage() const { return m_page; }

private:
    void CreateTitle(const std::string& title);
    void CreateDescription(const std::string& text, float fontSize);
    // Whether the next title and text show as a fitted message: only without any picture or page.
    bool ShowsAsMessage(const std::string& sampleImage) const;
    // Sizes and places the box for this title and text above buttons of that height.
    void FitToMessage(const std::string& text, float fontSize, float buttons);
    void UseFullFrame();
    // Puts title, text and buttons where the current size wants them.
    void PlaceContent();
    float HeightAboveDescription() const;
    float DescriptionTop() const;
    float RoomBelowTextHeight() const;
    float OKButtonsHeight() const;
    float DecisionButtonsHeight() const;
    void CreateSampleImage(const std::string& image);
    void CreateFullFrameImage(const std::string& image);
    void CreateOKButton();
    void CreateDecisionButtons();
    void CreatePageButtons();
    void ShowPage();
    int PageCount() const;
    void RemoveDecisionButtons();
    void RemovePageButtons();
    float TitleHeight() const;
    // Takes a child of the dialog out and forgets it.
    template <typename T> void Drop(T*& child);

    CustomCallback* m_callback = nullptr;
    engine::Label* m_titleLabel = nullptr;
    engine::Label* m_descriptionLabel = nullptr;
    engine::Sprite* m_sampleImage = nullptr;
    engine::Sprite* m_fullFrameImage = nullptr;
    engine::Node* m_customView = nullptr;
    engine::Menu* m_okMenu = nullptr;
    engine::Menu* m_decisionMenu = nullptr;
    engine::Menu* m_leftPageMenu = nullptr;
    engine::Menu* m_rightPageMenu = nullptr;
    int m_pagingMode = PagingNone;
    int m_page = 0;
    const TutorialData* m_tutorialData = nullptr;
    const std::vector<std::string>* m_balancePictures = nullptr;
    engine::Size m_frameSize;
    engine::Vec2 m_framePosition;
    bool m_fitsMessages = false;
    engine::Rect m_messageArea;
    bool m_fitted = false;
    // Below the text of a fitted message: the owner's room, then the buttons.
    engine::Size m_roomBelowText;
    float m_buttonsHeight = 0.0f;
};
