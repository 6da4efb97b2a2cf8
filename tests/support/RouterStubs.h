#pragma once

#include "content/SceneRouter.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <initializer_list>
#include <string>

// The menus that other folders open by key.
inline constexpr SceneRouter::SceneKey kMenuKeys[] = {
    SceneRouter::SceneKey::SelectProfile,         SceneRouter::SceneKey::About,
    SceneRouter::SceneKey::NewProfile,            SceneRouter::SceneKey::MultiplayerPlayerSelection,
    SceneRouter::SceneKey::LocoSelection,         SceneRouter::SceneKey::BalancingTaskSelection,
    SceneRouter::SceneKey::HighscoreChooseDifficulty};

// Registers every one of the keys with one factory that is told which key it builds.
template <typename Keys>
void RegisterEach(const Keys& keys,
                  const std::function<engine::Scene*(SceneRouter::SceneKey, const SceneRequest&)>& build) {
    for (SceneRouter::SceneKey key : keys) {
        SceneRouter::Instance()->Register(key, [build, key](const SceneRequest& request) { return build(key, request); });
    }
}

// A plain scene with one named child, to recognise which scene a button or the router opened.
inline engine::Scene* MarkedScene(const std::string& mark) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* marker = engine::Node::create();
    marker->setName(mark);
    scene->addChild(marker);
    return scene;
}
