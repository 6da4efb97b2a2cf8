#pragma once

#include "engine/render/Sprite.h"
#include "games/detective/deduction/CluedoStatementContainer.h"

class ActionPoint;
namespace engine {
class Node;
}

// One action point on the notepad's map: its witnesses' markers, its picture and name; touching it
// shows a panel with the witnesses' names.
class NoteLocationView : public engine::Sprite {
public:
    static constexpr const char* kBackground = "cluedo_background_icon.png";
    static constexpr const char* kNamePanel = "cluedo_name_background.png";
    static constexpr float kSpacing = 5.0f;

    static NoteLocationView* create(const CluedoStatementContainer& container, const ActionPoint* point);
    NoteLocationView(CluedoStatementContainer container, const ActionPoint* point)
        : m_container(std::move(container)), m_point(point) {}
    bool init() override;

    engine::Node* GetNamePanel() const { return m_namePanel; }

private:
    void AddIndicators();
    void AddPictureAndName();
    void AddNamePanel();
    void ListenToTouches();

    CluedoStatementContainer m_container;
    const ActionPoint* m_point;
    engine::Node* m_namePanel = nullptr;
};
