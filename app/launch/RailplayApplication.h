#pragma once

#include "app/AppDelegate.h"
#include "app/launch/LaunchOptions.h"
#include "engine/platform/Application.h"
#include "link/TrainSetChoice.h"

#include <string>

// The desktop application: applies the command line (data and asset folders, language, station,
// seed), starts the built-in station when asked, then runs the game's own launch.
class RailplayApplication : public engine::Application {
public:
    explicit RailplayApplication(LaunchOptions options);
    ~RailplayApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidShowFirstFrame() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDisplayLost() override;

    const LaunchOptions& GetLaunchOptions() const { return m_options; }

private:
    bool ConfigureLink();
    // Points the link at the real or the built-in train set (starting or stopping the built-in one);
    // the parents' corner and the first start switch through this while the game runs.
    bool SwitchTrainSet(TrainSetChoice::TrainSet trainSet, std::string& error);
    void ApplyParentsSettings();

    LaunchOptions m_options;
    AppDelegate m_delegate;
};
