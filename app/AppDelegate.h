#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

class StoryDataProvider;

// The game's side of the application lifecycle: launch, going to the background and coming back.
class AppDelegate {
public:
    // A fixed seed makes every random draw repeatable (tests, scenario runs); without one the
    // generator is seeded with the time.
    void SetRandomSeed(std::optional<long> seed) { m_seed = seed; }

    bool applicationDidFinishLaunching();
    // Opens the link to the station, whose opening waits between its datagrams, and warms the texture
    // cache up for the screens after the intro: after the first frame, so that the intro shows at once.
    void applicationDidShowFirstFrame();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    void SetSearchPaths(const std::string& resourceDirectory);
    void PreloadScenes();
    void LoginLastLoggedInPlayer();
    void SetLastStoryDate();
    static bool hasEnding(const std::string& text, const std::string& ending);

    // The images the warm-up puts into the texture cache, in that order.
    static std::vector<std::string> PreloadImageNames(const StoryDataProvider& catalogue);

private:
    std::optional<long> m_seed;
};
