/*
 * Feeds hand-built SDL events to the input mapper and checks which touches, keys and text come out
 * at the other end. The mapper turns window points or finger fractions into design units and
 * passes touches and keys through the director to a recorder in the running scene. Its return
 * value tells whether an event was used. Touch ids and held touches live in the mapper between
 * events, so the order of the calls in a test matters.
 */
#include "engine/platform/InputMapper.h"

#include "engine/ui/TextFieldTTF.h"

#include "tests/engine/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Director;
using engine::InputMapper;
using platformtest::InputRecorder;

namespace {

// A 512x384-point window drawn at 1024x768 pixels (a high-DPI display), design 1024x768: one
// window point is two pixels and one pixel one design unit.
class InputMapperTest : public testing::Test {
protected:
    void SetUp() override {
        // The director is shared by the whole process, so each test starts from a new one and
        // leaves none of its scenes behind.
        Director::reset();
        Director* director = Director::getInstance();
        director->setFrameSize(1024, 768);
        director->setDesignResolutionSize(1024, 768);
        engine::Scene* scene = engine::Scene::create();
        recorder = engine::createAutoreleased<InputRecorder>();
        scene->addChild(recorder);
        director->runWithScene(scene);
        // A frame of zero length lets the scene start without time passing, so the recorder is
        // ready for the first event.
        director->mainLoop(0.0f);
        // The first pair is the window in points, the unit of SDL's mouse events; the second is
        // the same window in pixels.
        mapper.setWindowGeometry(512, 384, 1024, 768);
    }
    void TearDown() override { Director::reset(); }

    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                                 Uint32 which = 0) {
        // The event is zeroed first, so that fields a test does not set have a known value. The
        // other builders do the same.
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        // A which of 0 means an ordinary mouse. SDL uses a special id here for mouse events it
        // makes from touches.
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    // Finger positions are fractions of the window from its top-left corner, not points, so (0.5,
    // 0.5) is the centre at any window size.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        // SDL sets this to a nonzero value for the extra presses it sends while a key is held.
        event.key.repeat = repeat;
        return event;
    }

    // Joins phase and touch id, as in "began0", so one comparison covers both the order of events
    // and the ids given.
    std::vector<std::string> phases() const {
        std::vector<std::string> result;
        for (const auto& heard : recorder->heard) {
            result.push_back(heard.phase + std::to_string(heard.id));
        }
        return result;
    }

    InputMapper mapper;
    InputRecorder* recorder = nullptr;
};

TEST_F(InputMapperTest, LeftMouseButtonIsTouchZeroInDesignUnits) {
    EXPECT_FALSE(mapper.handle(mouseMotion(10, 10))) << "moving without a button is no touch";
    EXPECT_TRUE(mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 34)));
    EXPECT_TRUE(mapper.handle(mouseMotion(60, 34)));
    // Point 384 is the bottom edge of the window: pixel 768, which becomes design 0 because the
    // vertical axis is turned over.
    EXPECT_TRUE(mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 70, 384)));
    EXPECT_EQ(phases(), (std::vector<std::string>{"began0", "moved0", "ended0"}));
    // Point (50, 34) from the top is pixel (100, 68), design (100, 700) from the bottom.
    EXPECT_FLOAT_EQ(recorder->heard[0].location.x, 100.0f);
    EXPECT_FLOAT_EQ(recorder->heard[0].location.y, 700.0f);
    EXPECT_FLOAT_EQ(recorder->heard[2].location.y, 0.0f);
}

// A 640x400-point window drawn at 1280x800 pixels shows the 1024x768 design area 1066.7 pixels
// wide from pixel 106.7, with bars left and right: a press on a bar touches nothing, and a drag that
// started on the picture goes on over a bar.
TEST_F(InputMapperTest, TouchesGoThroughTheFitAndABarTouchesNothing) {
    mapper.setWindowGeometry(640, 400, 1280, 800);
    // Point 20 is pixel 40, which lies left of the picture's edge at 106.7.
    EXPECT_FALSE(mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 20, 200))) << "left bar";
    // The press was refused, so its release has no touch to end and is refused as well.
    EXPECT_FALSE(mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 20, 200)));
    // 0.98 of 1280 is pixel 1254, beyond the picture's right edge at 1173.3.
    EXPECT_FALSE(mapper.handle(finger(SDL_FINGERDOWN, 3, 0.98f, 0.5f))) << "right bar";
    EXPECT_FALSE(mapper.handle(finger(SDL_FINGERUP, 3, 0.98f, 0.5f)));
    EXPECT_TRUE(recorder->heard.empty());

    // The window's centre is also the picture's centre, so it maps to the design's centre, (512,
    // 384).
    EXPECT_TRUE(mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 320, 200)));
    EXPECT_TRUE(mapper.handle(mouseMotion(20, 200)));
    EXPECT_TRUE(mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 20, 200)));
    // 0.0834 of 1280 is pixel 106.75, just inside the picture. The touch gets id 1, so the finger
    // refused on the bar did not use up an id.
    EXPECT_TRUE(mapper.handle(finger(SDL_FINGERDOWN, 4, 0.0834f, 0.0f)));
    EXPECT_EQ(phases(), (std::vector<std::string>{"began0", "moved0", "ended0", "began1"}));
    EXPECT_NEAR(recorder->heard[0].location.x, 512.0f, 0.01f);
    EXPECT_NEAR(recorder->heard[0].location.y, 384.0f, 0.01f);
    // Pixel 40 lies 66.7 pixels left of the picture: 64 design units.
    EXPECT_NEAR(recorder->heard[2].location.x, -64.0f, 0.01f);
    // The picture's top-left corner, 106.75 pixels in.
    EXPECT_NEAR(recorder->heard[3].location.x, 0.08f, 0.01f);
    EXPECT_NEAR(recorder->heard[3].location.y, 768.0f, 0.01f);
}

TEST_F(InputMapperTest, OtherButtonsAndSynthesisedMouseEventsAreIgnored) {
    EXPECT_FALSE(mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));
    // SDL can report one contact twice, as a finger and as a mouse. These two ids mark the made-up
    // copies; accepting them would turn a single press into two touches.
    EXPECT_FALSE(mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(mapper.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    EXPECT_TRUE(recorder->heard.empty());
}

TEST_F(InputMapperTest, FingersGetTheLowestFreeIdFromOne) {
    // SDL's finger ids can be any number, so they are mapped to small ones: 900 becomes 1 and 901
    // becomes 2.
    mapper.handle(finger(SDL_FINGERDOWN, 900, 0.25f, 0.5f));
    mapper.handle(finger(SDL_FINGERDOWN, 901, 0.75f, 0.5f));
    mapper.handle(finger(SDL_FINGERMOTION, 900, 0.30f, 0.5f));
    mapper.handle(finger(SDL_FINGERUP, 900, 0.30f, 0.5f));
    // Finger 900 has lifted and freed id 1, so 902 takes it while 901 still holds 2. An id
    // therefore names a touch just while it is held.
    mapper.handle(finger(SDL_FINGERDOWN, 902, 0.5f, 0.0f));
    mapper.handle(finger(SDL_FINGERUP, 901, 0.75f, 0.5f));
    EXPECT_FALSE(mapper.handle(finger(SDL_FINGERUP, 777, 0.1f, 0.1f))) << "a finger never seen going down";
    EXPECT_EQ(phases(),
              (std::vector<std::string>{"began1", "began2", "moved1", "ended1", "began1", "ended2"}));
    EXPECT_FLOAT_EQ(recorder->heard[0].location.x, 256.0f);
    EXPECT_FLOAT_EQ(recorder->heard[0].location.y, 384.0f);
    // A fraction of 0.0 is the top of the window, which is the full design height of 768.
    EXPECT_FLOAT_EQ(recorder->heard[4].location.y, 768.0f);
}

TEST_F(InputMapperTest, MouseAndFingersTogetherAreSeparateTouches) {
    // Id 0 is kept for the mouse, so a finger arriving during a mouse press starts at 1 and
    // neither touch ends the other.
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    mapper.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    mapper.handle(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    EXPECT_EQ(phases(), (std::vector<std::string>{"began0", "began1", "ended0", "ended1"}));
}

TEST_F(InputMapperTest, CancelEndsEveryHeldTouchAtItsLastPlace) {
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    mapper.handle(mouseMotion(20, 10));
    mapper.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // Held touches are closed as "ended", the mouse first and then the finger, without any release
    // event from SDL.
    mapper.cancelAllTouches();
    EXPECT_EQ(phases(), (std::vector<std::string>{"began0", "moved0", "began1", "ended0", "ended1"}));
    // The last motion was at point 20, which is pixel and design unit 40; the place of the press
    // would have given 20.
    EXPECT_FLOAT_EQ(recorder->heard[3].location.x, 40.0f);
    // Nothing is left to end.
    EXPECT_FALSE(mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 20, 10)));
    EXPECT_FALSE(mapper.handle(finger(SDL_FINGERUP, 5, 0.5f, 0.5f)));
}

TEST_F(InputMapperTest, KeysReachTheDispatcherWithoutRepeats) {
    mapper.handle(key(SDL_KEYDOWN, SDLK_SPACE));
    // A held key must reach the game as one press, so this repeat is left out of the expected
    // list.
    mapper.handle(key(SDL_KEYDOWN, SDLK_SPACE, 1));
    mapper.handle(key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_EQ(recorder->keys, (std::vector<int>{SDLK_SPACE, -SDLK_SPACE}));
}

TEST_F(InputMapperTest, ControllerButtonsArriveAsTheirOwnKeyCodes) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    EXPECT_TRUE(mapper.handle(event));
    // The same event is sent again with just its type changed, so press and release name the same
    // button.
    event.type = SDL_CONTROLLERBUTTONUP;
    EXPECT_TRUE(mapper.handle(event));
    const int code = InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(recorder->keys, (std::vector<int>{code, -code}));
    // The lowest button already lies above SDLK_ENDCALL, so a controller button cannot be mistaken
    // for a keyboard key in a handler that compares codes.
    EXPECT_GT(InputMapper::controllerButtonKeyCode(0), static_cast<int>(SDLK_ENDCALL))
        << "no SDL key shares it";
}

TEST_F(InputMapperTest, TypedTextGoesToTheAttachedFieldOnly) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The text field of an SDL event is a fixed array inside the event, so the copy is bounded by
    // its size. The sample holds a character that takes two bytes in UTF-8.
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "Jö");
    EXPECT_FALSE(mapper.handle(typed)) << "no field has the keyboard";

    auto makeField = [] {
        return engine::TextFieldTTF::textFieldWithPlaceHolder(
            "player1", engine::Size(300, 60), engine::TextHAlignment::LEFT, "Roboto-Black.ttf", 35);
    };
    engine::TextFieldTTF* first = makeField();
    engine::TextFieldTTF* second = makeField();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->attachWithIME();
    // The same event was refused a moment ago; the attached field is what makes the difference.
    EXPECT_TRUE(mapper.handle(typed));
    mapper.handle(typed);
    // "JöJö": backspace, then its repeat while held, deletes one whole character each.
    mapper.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    // Unlike game keys, repeats count for a text field. Deleting bytes instead of characters would
    // cut the last letter in half here.
    mapper.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE, 1));
    // Attaching the second field takes the keyboard from the first, so the next text must not be
    // added to both.
    second->attachWithIME();
    mapper.handle(typed);
    second->detachWithIME();
    // Detaching the second field does not hand the keyboard back to the first, so the text is
    // refused.
    EXPECT_FALSE(mapper.handle(typed));
    EXPECT_EQ(first->getString(), "Jö");
    EXPECT_EQ(second->getString(), "Jö");
}

} // namespace
