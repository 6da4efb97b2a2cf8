#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

// A fresh folder per test, named after the running test, removed afterwards; tests run in parallel.
// A death test's child runs the test again in a process of its own and ends without cleaning up;
// its folder carries the parent's number first, so the parent removes it with its own.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        const std::string own = std::to_string(::getpid());
        const char* const parent = ::getenv(kParentVariable);
        if (parent == nullptr) {
            ::setenv(kParentVariable, own.c_str(), 1);
        }
        const bool child = parent != nullptr && own != parent;
        m_stem = "railplay-" + name + "-" + (child ? std::string(parent) : own);
        m_path = std::filesystem::temp_directory_path() / (child ? m_stem + "-" + own : m_stem);
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        const std::string children = m_stem + "-";
        for (std::filesystem::directory_iterator entry(m_path.parent_path(), error), end;
             !error && entry != end; entry.increment(error)) {
            if (entry->path().filename().string().rfind(children, 0) == 0) {
                std::filesystem::remove_all(entry->path(), error);
            }
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path() const { return m_path.string() + "/"; }

    // Writes a file below the folder, creating its sub-folders.
    std::string write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

    static std::string read(const std::string& path) {
        std::ifstream stream(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    }

private:
    static constexpr const char* kParentVariable = "RAILPLAY_TEST_PARENT_PID";

    std::string m_stem;
    std::filesystem::path m_path;
};
