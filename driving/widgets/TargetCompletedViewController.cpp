/*
 * Shows three stars that grow, wait and shrink again, with a sound, when points are earned. init
 * creates the stars at scale 0 and subscribes to the notification, whose value is passed to
 * ShowEarnedStars. That method picks textures and sounds by game mode and star count, then
 * restarts the animation of all three stars. Dings run as actions on this node and the scaling
 * runs on the stars, so the two are stopped separately.
 */
#include "driving/widgets/TargetCompletedViewController.h"

#include "app/state/GOD.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/services/NotificationCenter.h"
#include "menus/frame/SoundItemSupport.h"

namespace {

const char* const kEarnedPoints = "NOTIFICATION_EARNED_POINTS";
constexpr float kStarScale = 0.25f;
// Counted from the start of the animation; it must not be less than the longest grow time, 0.9 s,
// or the delay below turns negative.
constexpr float kHideAfter = 1.5f;

} // namespace

TargetCompletedViewController* TargetCompletedViewController::create() {
    return engine::createAutoreleased<TargetCompletedViewController>();
}

TargetCompletedViewController::~TargetCompletedViewController() {
    engine::NotificationCenter::getInstance().removeObserver(this, kEarnedPoints);
}

bool TargetCompletedViewController::init() {
    setTexture("nextGoalControl.png");
    setName("TargetCompletedViewController");
    const engine::Size size = getContentSize();
    // One place for each element of m_stars; the loop below indexes both with the same i.
    const engine::Vec2 places[] = {{0.2f * size.width, 0.4f * size.height},
                                   {0.5f * size.width, 0.6f * size.height},
                                   {0.8f * size.width, 0.4f * size.height}};
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        m_stars[i] = SoundItemSupport::CreateSpriteOrEmpty("star.png");
        m_stars[i]->setPosition(places[i]);
        // Scale 0 keeps the stars out of sight until ShowEarnedStars runs.
        m_stars[i]->setScale(0);
        addChild(m_stars[i], 1);
    }
    engine::NotificationCenter::getInstance().addObserver(this, kEarnedPoints, [this](engine::Ref* object) {
        // An object that is not an IntValue counts as 0 stars, so the animation still plays.
        const auto* points = dynamic_cast<const engine::IntValue*>(object);
        ShowEarnedStars(points != nullptr ? points->get() : 0);
    });
    return true;
}

void TargetCompletedViewController::ShowEarnedStars(int stars) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Cancels dings still waiting from an earlier call, so two quick notifications do not mix
    // their sounds.
    stopAllActions();
    // In a story there is one ding whatever the count, and the star textures are left as they are.
    if (GOD::Instance()->IsStory()) {
        audio.playEffect("ding.mp3", false, 1.0f, 0.0f, 1.0f);
    } else {
        // A count outside 1 to 3 turns all three stars inactive and plays no sound.
        const bool known = stars >= 1 && stars <= 3;
        for (int i = 0; i < 3; ++i) {
            m_stars[static_cast<std::size_t>(i)]->setTexture(known && i < stars ? "star.png"
                                                                                : "star_inactive.png");
        }
        if (known) {
            // One ding per star, 0.3 s apart.
            audio.playEffect("ding.mp3", false, 1.0f, 0.0f, 1.0f);
            std::vector<engine::FiniteTimeAction*> dings;
            // Starts at 1 because the first ding has just been played: 3 stars queue two more, at
            // about 0.3 s and 0.6 s, while 1 star queues none and no sequence is run.
            for (int i = 1; i < stars; ++i) {
                dings.push_back(engine::DelayTime::create(0.3f));
                dings.push_back(engine::CallFunc::create([] {
                    engine::AudioEngine::getInstance().playEffect("ding.mp3", false, 1.0f, 0.0f, 1.0f);
                }));
            }
            if (!dings.empty()) {
                runAction(engine::Sequence::create(dings));
            }
        }
    }
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        engine::Sprite* star = m_stars[i];
        star->stopAllActions();
        // The stars finish growing at 0.3, 0.6 and 0.9 s, then wait 1.2, 0.9 and 0.6 s. All three
        // therefore start to shrink together at 1.5 s and are gone at 2.0 s.
        const float grow = 0.3f * static_cast<float>(i + 1);
        star->runAction(
            engine::Sequence::create(engine::EaseBounceOut::create(engine::ScaleTo::create(grow, kStarScale)),
                                     engine::DelayTime::create(kHideAfter - grow),
                                     engine::EaseBounceIn::create(engine::ScaleTo::create(0.5f, 0.0f))));
    }
}
