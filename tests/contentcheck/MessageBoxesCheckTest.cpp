/*
 * Runs the result and connection scenes on SDL's dummy video driver and measures whether their
 * message boxes are laid out properly. For each language, speak() sets the text language and
 * search paths, level() fills the shared game state, show() runs the scene for a while, and
 * problems() compares screen rectangles and returns a line per fault. That order matters, because
 * scenes are built from the language, paths and game state in force at that moment. The tests
 * gather the lines of all cases and expect the list to be empty, so one run shows every bad
 * layout.
 */
#include "tests/contentcheck/ContentCheckTest.h"

#include "app/ResourceSet.h"
#include "app/SearchPaths.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "content/StateDataProvider.h"
#include "content/StoryData.h"
#include "driving/IntroScene.h"
#include "driving/results/DrivingLostScene.h"
#include "driving/results/DrivingPractice_ValuationScreen.h"
#include "driving/results/DrivingWinScene.h"
#include "driving/results/ResultCharacters.h"
#include "driving/results/WinCelebration.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "link/Network.h"
#include "menus/frame/PopupController.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The screen rectangle a node covers, from two corners of its content.
engine::Rect onScreen(const engine::Node* node, const engine::Vec2& from, const engine::Vec2& to) {
    // A transform may swap the corners, so the lower value becomes the origin and the size is
    // taken as a distance: corners (30, 50) and (10, 20) give origin (10, 20) and size 20 x 30.
    const engine::Vec2 a = node->convertToWorldSpace(from);
    const engine::Vec2 b = node->convertToWorldSpace(to);
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

engine::Rect onScreen(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return onScreen(node, engine::Vec2::ZERO, engine::Vec2(size.width, size.height));
}

// The laid-out text of a label anchored at its top-left corner.
engine::Rect textOnScreen(const engine::Label* label) {
    // The y axis points up and the text hangs from the top edge: with a content height of 100 and
    // a text height of 40 it covers y from 60 to 100.
    const engine::Size text = label->getTextSize();
    const float top = label->getContentSize().height;
    return onScreen(label, engine::Vec2(0.0f, top - text.height), engine::Vec2(text.width, top));
}

// Allows half a unit on each side for rounding: against an outer edge at 100, an inner edge at
// 100.5 still counts as inside and 100.6 does not.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// The comparisons are strict, so two rectangles that only share an edge do not overlap. Unlike
// inside(), there is no slack here.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Figures are cut to whole numbers, so 99.8 prints as 99; a box that misses its limit by a
// fraction can look right in the message.
std::string describe(const engine::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.getMinX())) + ", " +
           std::to_string(static_cast<int>(r.getMinY())) + ") " +
           std::to_string(static_cast<int>(r.size.width)) + " x " +
           std::to_string(static_cast<int>(r.size.height));
}

// The same language in two forms: the type selects the texts, the code selects the audio folders
// and names the case in a failure.
struct Language {
    engine::LanguageType type;
    const char* code;
};

const std::vector<Language>& languages() {
    static const std::vector<Language> all{{engine::LanguageType::German, "de"},
                                           {engine::LanguageType::English, "en"},
                                           {engine::LanguageType::Spanish, "es"},
                                           {engine::LanguageType::Dutch, "nl"},
                                           {engine::LanguageType::Chinese, "zh-cn"}};
    return all;
}

// The messages of the result and connection screens with the packaged pictures, fonts and texts,
// in every language and both worlds: each box holds its text, stays on the screen below the header
// and leaves the characters (and on a win the stars) in view.
class MessageBoxesCheck : public ContentCheckTest {
protected:
    void SetUp() override {
        ContentCheckTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // SDL reads this variable when the video subsystem starts, so it has to be set first; the
        // last argument overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::Director::reset();
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        audio.setDeviceEnabled(false);
        audio.setRecording(true);
        Network::Instance().update(1.0f);
    }

    // Scenes are built on levels that m_stories owns, so the director, the pool and the textures
    // are cleared before the stories are destroyed. GoogleTest also calls this after a skipped
    // SetUp, when the stories are still null and reset() does nothing.
    void TearDown() override {
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths({});
        for (std::unique_ptr<StoryData>& story : m_stories) {
            story.reset();
        }
        ContentCheckTest::TearDown();
    }

    void speak(const Language& language) {
        UseLanguage(language.type);
        const std::string writable = engine::FileUtils::getInstance().getWritablePath();
        // Pictures come from the set for a frame height of 768 in every language; only the audio
        // folders appended after them depend on the language code.
        std::vector<std::string> paths = SearchPaths::ImageEntries(
            writable, false, ResourceSet::ForFrameHeight(768.0f).resource.directory);
        const std::vector<std::string> audio = SearchPaths::AudioEntries(writable, false, language.code);
        paths.insert(paths.end(), audio.begin(), audio.end());
        engine::FileUtils::getInstance().setSearchPaths(paths);
    }

    // A story of that world with one practice level, played as a story or as a single game.
    LevelData* level(StoryPackage package, bool game) {
        // Each world's story is built on first use and then reused, so later calls change only the
        // game state around it.
        std::unique_ptr<StoryData>& story = m_stories[package == 0 ? 0 : 1];
        if (!story) {
            // A story made here, not read: its missing file is no news.
            testing::internal::CaptureStderr();
            story = std::make_unique<StoryData>(folder().path() + "no-story.xml");
            testing::internal::GetCapturedStderr();
            story->package = package;
            auto first = std::make_unique<LevelData>();
            first->id = 3;
            first->state = StateDataProvider::Instance()->CreateStateData("driveState");
            // The state and the level keep plain pointers to their owners. They stay valid after
            // the move below, since moving a unique_ptr hands over the object without relocating
            // it.
            first->state->level = first.get();
            first->state->drivingTime = 60.0f;
            first->story = story.get();
            story->AppendLevel(std::move(first));
        }
        LevelData* added = story->levels.front().get();
        GOD* god = GOD::Instance();
        // The game state is shared by all cases, so it is reset before the story, mode and player
        // of this case are entered.
        god->Reset();
        god->InitStoryData(story.get());
        god->GetGameSetup()->mode = game ? 1 : 0;
        if (game) {
            god->GetGameSetup()->game = story.get();
            god->GetGameSetup()->players.push_back(SignInNewPlayer("Mia"));
            // Has to follow the sign-in above, as the next line fetches the runtime data of the
            // player at position 0.
            god->InitRuntimeData();
            RuntimeData* runtime = god->GetRuntimeData(god->GetPlayerAtPosition(0));
            runtime->SetAttemptsLeft(3);
            runtime->level = added;
            runtime->points = 1234;
        }
        return added;
    }

    static Menu_BaseScene* show(engine::Scene* scene) {
        engine::Director* director = engine::Director::getInstance();
        // The first scene after a director reset has to be started; later ones take the place of
        // the one running.
        if (director->getRunningScene() != nullptr) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        // Long enough for the stars to have popped in.
        for (int i = 0; i < 150; ++i) {
            director->mainLoop(1.0f / 60.0f);
        }
        // Gives null when the scene's first child is not a Menu_BaseScene, so callers that use the
        // result assert on it.
        return dynamic_cast<Menu_BaseScene*>(scene->getChildren().front());
    }

    // The problems of one shown message, each naming the case.
    static std::vector<std::string> problems(const std::string& name, const Menu_BaseScene& screen,
                                             const std::vector<engine::Sprite*>& characters) {
        std::vector<std::string> found;
        const auto fail = [&](const std::string& what) { found.push_back(name + ": " + what); };
        const PopupController* popup = screen.GetPopupController();
        // Without a visible popup and its label there is nothing to measure, so this is the one
        // problem that ends the checks early; all others add up.
        if (popup == nullptr || !popup->isVisible() || popup->GetDescriptionLabel() == nullptr) {
            fail("no message shown");
            return found;
        }
        const engine::Rect box = onScreen(popup);
        const engine::Rect below = screen.GetAreaBelowHeader();
        if (!popup->IsFittedToMessage()) {
            fail("the box is not sized to its message");
        }
        if (!inside(box, below)) {
            fail("the box " + describe(box) + " leaves the screen below the header " + describe(below));
        }
        const engine::Label* text = popup->GetDescriptionLabel();
        // Text may be shrunk to fit its box, but only so far: a size of 14 passes, 13.9 is
        // reported.
        if (text->getFontSize() < 14.0f) {
            fail("the text shrank to " + std::to_string(text->getFontSize()));
        }
        const engine::Size dimensions = text->getDimensions();
        // Compares the laid-out text with the area reserved for it, again with half a unit of
        // slack; the check after it compares the text's place on screen with the whole box.
        if (text->getTextSize().width > dimensions.width + 0.5f ||
            text->getTextSize().height > dimensions.height + 0.5f) {
            fail("the text is larger than its box");
        }
        const engine::Rect written = textOnScreen(text);
        if (!inside(written, box)) {
            fail("the text " + describe(written) + " leaves the box " + describe(box));
        }
        // A message may have no title, and likewise no OK menu below; a missing one is not a
        // problem.
        if (const engine::Label* title = popup->GetTitleLabel();
            title != nullptr && !inside(onScreen(title), box)) {
            fail("the title leaves the box");
        }
        if (const engine::Menu* ok = popup->GetOKMenu(); ok != nullptr) {
            // The menu's first child is measured, not the menu, because the button is what must
            // stay in the box and off the text.
            const engine::Node* button = ok->getChildren().front();
            const engine::Rect pressed = onScreen(button);
            if (!inside(pressed, box)) {
                fail("the OK button leaves the box");
            }
            if (overlaps(pressed, written)) {
                fail("the OK button covers the text");
            }
        }
        for (const engine::Sprite* character : characters) {
            if (overlaps(box, character->getBoundingBox())) {
                fail("the box covers " + character->getName());
            }
        }
        // Stars are recognised by name among the direct children, so on a screen without stars
        // this loop reports nothing.
        for (const engine::Node* star : screen.getChildren()) {
            if (star->getName() != WinCelebration::kStarName) {
                continue;
            }
            const engine::Rect drawn = star->getBoundingBox();
            if (!inside(drawn, below)) {
                fail("a star leaves the screen below the header");
            }
            for (const engine::Sprite* character : characters) {
                if (overlaps(drawn, character->getBoundingBox())) {
                    fail("a star covers " + character->getName());
                }
            }
        }
        return found;
    }

    // Slot 0 is for package 0, slot 1 for the other world. Owned here because the scenes and the
    // game state are handed plain pointers to the stories and their levels.
    std::array<std::unique_ptr<StoryData>, 2> m_stories;
};

TEST_F(MessageBoxesCheck, ResultMessagesHoldTheirTextBesideTheCharactersInEveryLanguageAndWorld) {
    // Text keys of the lost messages. With the won and valuation screens they make 10 messages per
    // world, so 5 languages and 2 worlds give 100 cases.
    const std::vector<std::string> reasons{"lost_due_driving_time",      "lost_due_to_precision",
                                           "lost_due_to_balancing",      "lost_due_to_no_more_lives",
                                           "lost_due_to_enemy_overtake", "try_task_in_next_draft",
                                           "no_more_attempts_left",      "no_attempts_left_mp"};
    std::vector<std::string> found;
    for (const Language& language : languages()) {
        speak(language);
        for (StoryPackage package : {0, 1}) {
            // Starts the name of each case, so a problem reads for example "en park won: no
            // message shown".
            const std::string world = std::string(language.code) + (package == 0 ? " park " : " detective ");
            auto* won =
                dynamic_cast<DrivingWinScene*>(show(DrivingWinScene::createScene(level(package, false))));
            ASSERT_NE(won, nullptr);
            const std::vector<std::string> wonProblems = problems(world + "won", *won, won->GetCharacters());
            found.insert(found.end(), wonProblems.begin(), wonProblems.end());

            // The valuation screen is played as a single game, which needs a player with runtime
            // data, and is handled as a DrivingWinScene to get at its characters.
            auto* valuation = dynamic_cast<DrivingWinScene*>(
                show(DrivingPractice_ValuationScreen::createScene(level(package, true), 0.5f, 30.0f)));
            ASSERT_NE(valuation, nullptr);
            const std::vector<std::string> valuationProblems =
                problems(world + "valuation", *valuation, valuation->GetCharacters());
            found.insert(found.end(), valuationProblems.begin(), valuationProblems.end());

            for (const std::string& reason : reasons) {
                // The text is localized here and passed to the scene, so speak() must already have
                // chosen the language. Only "no_attempts_left_mp" gets a second paragraph, joined
                // by a line break.
                const std::string text =
                    Localization::Instance()->Localize(reason) +
                    (reason == "no_attempts_left_mp"
                         ? "\n" + Localization::Instance()->Localize("game_ends_if_all_player_finished")
                         : std::string());
                Menu_BaseScene* lost = show(DrivingLostScene::createScene(level(package, false), text));
                ASSERT_NE(lost, nullptr);
                std::vector<engine::Sprite*> characters;
                for (engine::Node* child : lost->getChildren()) {
                    // The characters are told apart by their z order alone. The cast below is
                    // unchecked and relies on every child at that z order being a sprite.
                    if (child->getLocalZOrder() == ResultCharacters::kZ) {
                        characters.push_back(static_cast<engine::Sprite*>(child));
                    }
                }
                // Guards the overlap checks: with an empty character list they would pass without
                // having compared anything.
                EXPECT_EQ(characters.size(), package == 0 ? 1u : 2u);
                const std::vector<std::string> lostProblems =
                    problems(world + "lost " + reason, *lost, characters);
                found.insert(found.end(), lostProblems.begin(), lostProblems.end());
            }
        }
    }
    EXPECT_TRUE(found.empty()) << listed(found);
}

TEST_F(MessageBoxesCheck, TheConnectionMessageHoldsItsLongHelpInEveryLanguage) {
    std::vector<std::string> found;
    for (const Language& language : languages()) {
        speak(language);
        GOD::Instance()->Reset();
        IntroScene* intro = IntroScene::create();
        ASSERT_NE(intro, nullptr);
        // The returned screen is not needed, as intro already points to the layer. It has no
        // characters, so problems() gets an empty list and judges only the box and its contents.
        show(Menu_BaseScene::createSceneWithLayer(intro));
        const std::vector<std::string> introProblems =
            problems(std::string(language.code) + " connect", *intro, {});
        found.insert(found.end(), introProblems.begin(), introProblems.end());
    }
    EXPECT_TRUE(found.empty()) << listed(found);
}

} // namespace
