#pragma once

#include "content/SceneRouter.h"

#include <functional>
#include <initializer_list>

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
