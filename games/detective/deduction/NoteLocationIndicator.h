#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "games/detective/deduction/CluedoStatementData.h"

// A witness's marker in the person's colour, with a question mark once asked and an exclamation
// mark once accused. The marks sit beside the tinted marker, not in it, so they keep their colours.
class NoteLocationIndicator : public engine::Node {
public:
    static constexpr const char* kImage = "cluedo_indicator.png";
    static constexpr const char* kBigImage = "cluedo_indicator_big.png";
    static constexpr const char* kAskedImage = "cluedo_questionmark.png";
    static constexpr const char* kIdentifiedImage = "cluedo_exklamationmark.png";

    static NoteLocationIndicator* create(const CluedoStatementData& slot, bool big);
    NoteLocationIndicator(CluedoStatementData slot, bool big) : m_slot(std::move(slot)), m_big(big) {}
    bool init() override;

private:
    void AddMark(const char* image, float xShare);

    engine::Sprite* m_marker = nullptr;
    CluedoStatementData m_slot;
    bool m_big;
};
