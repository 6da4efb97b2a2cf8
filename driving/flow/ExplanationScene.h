#pragma once

#include "content/records/ContentTypes.h"
#include "menus/frame/Menu_BaseScene.h"

struct ExplanationData;
class LevelData;
class XMLObject;

// A game's explanation in the pop-up over its world's background; OK lets the level flow go on.
class ExplanationScene : public Menu_BaseScene {
public:
    static ExplanationScene* create(XMLObject* finished, LevelData* level,
                                    const ExplanationData* explanation);
    static engine::Scene* createScene(XMLObject* finished, LevelData* level,
                                      const ExplanationData* explanation);
    ExplanationScene(XMLObject* finished, LevelData* level, const ExplanationData* explanation);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void CustomCallbackCall() override;

    // The state's own difficulty when it has one, else the game's.
    GameDifficulty GetShownDifficulty() const;

private:
    XMLObject* m_finished;
    LevelData* m_level;
    const ExplanationData* m_explanation;
};
