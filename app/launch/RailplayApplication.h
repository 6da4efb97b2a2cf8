#pragma once

#include "app/AppDelegate.h"
#include "app/launch/LaunchOptions.h"
#include "engine/platform/Application.h"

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

    LaunchOptions m_options;
    AppDelegate m_delegate;
};
