#pragma once

#include "menus/frame/Menu_BaseScene.h"
#include "railplay/Product.h"

#include <string>

// The version text in the pop-up, without OK: the child leaves with a header button. It runs no
// link work while it shows.
class Menu_AboutScene : public Menu_BaseScene {
public:
    static constexpr const char* kVersion = railplay::kVersion;

    static Menu_AboutScene* create();
    static engine::Scene* createScene();

    bool init() override;
    // No link work while it shows; the connection icon shows the link's state as the screen opens.
    void update(float dt) override {}

    void CreateVersionLabel();
    // The text the pop-up shows; the trade-fair build says so on its first line.
    static std::string GetVersionText(bool messeVersion);
};
