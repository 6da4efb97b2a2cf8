#pragma once

#include "engine/render/Sprite.h"
#include "games/detective/deduction/NoteData.h"

#include <vector>

class CluedoLevelData;
class MenuItemFontSound;
class SpeedController;
class StoryData;
namespace engine {
class Node;
class Touch;
} // namespace engine

// The detective's notepad beside the speed lever: a page of notes (what the witnesses said, whom
// the detective accused) and a page with the map of the action points and their witnesses. It
// slides in and out with a swipe or a tap.
class NoteViewController : public engine::Sprite {
public:
    enum Page { NotesPage = 0, SuspectedPage = 1 };

    static constexpr const char* kNotesImage = "Notepad.png";
    static constexpr const char* kSuspectedImage = "Notepad2.png";
    static constexpr const char* kMapImage = "railroad_layout_3.png";
    static constexpr const char* kAskedImage = "cluedo_questionmark.png";
    static constexpr const char* kHeardTwiceImage = "cluedo_exklamationmark.png";
    static constexpr float kSlideSeconds = 0.5f;

    static NoteViewController* create();
    bool init() override;

    // Equal notes become one with a count; accusations first, then the most often heard.
    static std::vector<NoteData> PreprocessNotes(const std::vector<NoteData>& notes);

    void SetNotes(const std::vector<NoteData>& notes);
    void SetCluedoLevelData(const CluedoLevelData* levelData, const StoryData* story);
    void ShowNotes(Page page);
    void HideNotes();
    void SetMinMaxXOffset(float hiddenX, float shownX);
    void SetSpeedController(SpeedController* controller) { m_speedController = controller; }

    bool IsShown() const { return m_shown; }
    Page GetPage() const { return m_page; }
    const std::vector<NoteData>& GetShownNotes() const { return m_shownNotes; }
    engine::Node* GetNotesNode() const { return m_notesNode; }
    engine::Node* GetMapNode() const { return m_mapNode; }

private:
    void ShowPage(Page page);
    void UpdateNotes();
    // Adds the note's line with its marks at that height; returns the line's height.
    float AddNoteLine(const NoteData& note, float y);
    void MoveTo(float x);
    void ListenToTouches();
    bool StartsOnPad(const engine::Touch& touch) const;

    Page m_page = SuspectedPage;
    bool m_shown = false;
    float m_hiddenX = 0.0f;
    float m_shownX = 0.0f;
    std::vector<NoteData> m_shownNotes;
    SpeedController* m_speedController = nullptr;
    MenuItemFontSound* m_notesTab = nullptr;
    MenuItemFontSound* m_suspectedTab = nullptr;
    engine::Node* m_notesNode = nullptr;
    engine::Node* m_mapNode = nullptr;
};
