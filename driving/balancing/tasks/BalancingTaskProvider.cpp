/*
 * Keeps the list of balancing tasks for the signed-in player, joining the player's file with the
 * built-in tasks. Signing in only marks the list as stale, and GetTasks reads the file when the
 * list is next needed. Saving goes through the file and reloads.
 */
#include "driving/balancing/tasks/BalancingTaskProvider.h"

#include "engine/services/DictionaryFile.h"
#include "engine/services/UserDefault.h"

#include <cstdio>

BalancingTaskProvider* BalancingTaskProvider::Instance() {
    static BalancingTaskProvider instance;
    return &instance;
}

const std::vector<BalancingTaskData>& BalancingTaskProvider::BuiltInTasks() {
    static const std::vector<BalancingTaskData> tasks = {
        {"ball_small_r_yellow.jpg", "Felix"}, {"paper_small_green.jpg", "Jakob"},
        {"paper_big_blue.jpg", ""},           {"toilet_full_r_blue.jpg", ""},
        {"toilet_empty_r_yellow.jpg", ""},    {"ball_big_r_green.jpg", ""},
    };
    return tasks;
}

void BalancingTaskProvider::SignInPlayer(const std::string& playerId) {
    m_playerId = playerId;
    m_tasks.clear();
    m_loaded = false;
}

// The reference points to the member list, so its contents change with the next reload or sign-in.
const std::vector<BalancingTaskData>& BalancingTaskProvider::GetTasks() {
    if (!m_loaded) {
        ReloadData();
    }
    return m_tasks;
}

void BalancingTaskProvider::ReloadData() {
    m_tasks.clear();
    // This appends, so the list is cleared first, and the player's own tasks come before the
    // built-in ones.
    LoadFromUserDefaults();
    const std::vector<BalancingTaskData>& builtIn = BuiltInTasks();
    m_tasks.insert(m_tasks.end(), builtIn.begin(), builtIn.end());
    m_loaded = true;
}

void BalancingTaskProvider::LoadFromUserDefaults() {
    const engine::DictionaryFile file = engine::DictionaryFile::read(pathForUserBalancingTask());
    for (const engine::DictionaryFile::Entry& entry : file.getEntries()) {
        // The entry's key is the picture, and no creator is stored in the file.
        m_tasks.push_back({entry.first, ""});
    }
}

bool BalancingTaskProvider::SaveBalancingTaskDataToUserDefaults(const BalancingTaskData& task) {
    const std::string path = pathForUserBalancingTask();
    // The file is read first so that the pictures saved earlier are written back with the new one.
    engine::DictionaryFile file = engine::DictionaryFile::read(path);
    file.setValue(task.picture, task.picture);
    const bool written = file.write(path);
    // The list is read back from the file even after a failed write, so it follows what was
    // stored.
    ReloadData();
    return written;
}

std::string BalancingTaskProvider::pathForUserBalancingTask() const {
    return engine::UserDefault::getInstance().getFilePath() + "BalancingPaths" +
           EscapeForFileName(m_playerId) + ".xml";
}

std::string BalancingTaskProvider::EscapeForFileName(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (plain) {
            escaped += c;
        } else {
            // Room for "%", two hex digits and the closing zero. The unsigned byte keeps values
            // above 127 at two digits: "a.b" becomes "a%2Eb".
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            escaped += code;
        }
    }
    return escaped;
}
