#pragma once

#include "engine/services/UserDefault.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

// Points the settings store at an empty file in a folder of this test's own, removed afterwards.
class TemporarySettings {
public:
    TemporarySettings() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("link-") + std::to_string(getpid()) + "-" + test->test_suite_name() +
                           "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(m_folder);
        engine::UserDefault::getInstance().setFilePath((m_folder / "UserDefault.xml").string());
    }
    ~TemporarySettings() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::filesystem::path m_folder;
};
