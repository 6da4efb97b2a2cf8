#pragma once

#include "engine/services/UserDefault.h"
#include "tests/engine/TemporaryFolder.h"

// Points the settings store at an empty file in a folder of this test's own, removed afterwards.
class TemporarySettings {
public:
    TemporarySettings() {
        engine::UserDefault::getInstance().setFilePath(m_folder.path() + "UserDefault.xml");
    }

private:
    TemporaryFolder m_folder;
};
