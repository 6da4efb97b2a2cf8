#pragma once

#include <functional>
#include <string>

// Which train set the game plays with: the real one at the station settings' address, or the
// simulated one built into the game. The choice is kept in the settings store ("railplay.trainSet":
// "real" or "simulated", absent until a parent chose); the program, which owns the built-in station,
// installs the switch that points the link at the chosen one.
class TrainSetChoice {
public:
    static constexpr const char* kKey = "railplay.trainSet";
    enum class TrainSet { NotChosen, Real, Simulated };
    // Points the link at the train set; false (with the reason) when it could not.
    using Switcher = std::function<bool(TrainSet trainSet, std::string& error)>;

    static TrainSet Stored();
    static const char* Name(TrainSet trainSet);
    static void SetSwitcher(Switcher switcher);
    // The train set the link was last pointed at (by the program at start or by Choose).
    static TrainSet Current();
    static void SetCurrent(TrainSet trainSet);
    // Switches the link and, when that worked, stores the choice; without a switcher only stores it.
    static bool Choose(TrainSet trainSet, std::string& error);
};
