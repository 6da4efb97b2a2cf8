#pragma once

#include "driving/balancing/tasks/BalancingTaskData.h"

#include <string>
#include <vector>

// The tasks a player can choose: first the player's own photographed tasks, then the built-in
// ones. The list is built on first use for the player signed in last, and again after a photo is
// saved or another player signs in.
class BalancingTaskProvider {
public:
    static BalancingTaskProvider* Instance();

    // The player signed in (empty for none): the list is dropped and rebuilt on next use.
    void SignInPlayer(const std::string& playerId);
    const std::vector<BalancingTaskData>& GetTasks();

    void ReloadData();
    void LoadFromUserDefaults();
    // Adds the picture to the player's task file; false (message on stderr) when it cannot be written.
    bool SaveBalancingTaskDataToUserDefaults(const BalancingTaskData& task);
    // The settings file's path + "BalancingPaths" + the player's id, made safe for a file name,
    // + ".xml".
    std::string pathForUserBalancingTask() const;

    // Characters of a player id that are not letters, digits, "_" or "-" as "%XX", so the id
    // cannot leave the folder or name another file; plain ids stay as they are.
    static std::string EscapeForFileName(const std::string& text);
    static const std::vector<BalancingTaskData>& BuiltInTasks();

private:
    BalancingTaskProvider() = default;

    std::string m_playerId;
    std::vector<BalancingTaskData> m_tasks;
    bool m_loaded = false;
};
