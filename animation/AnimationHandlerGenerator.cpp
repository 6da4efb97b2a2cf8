/*
 * Turns the kind number of an action into the handler that carries it out. The file check comes
 * first and holds for every kind, so an action with a missing file gets no handler and never
 * enters the time line. Pictures and sounds are loaded here, while the sequence is being set up,
 * rather than when their moment comes.
 */
#include "animation/AnimationHandlerGenerator.h"

#include "animation/ButtonAnimationHandler.h"
#include "animation/ForwardToMainMenuHandler.h"
#include "animation/ForwardToNextLevelState.h"
#include "animation/ForwardToNextStartAnimation.h"
#include "animation/ImageAnimationHandler.h"
#include "animation/OnTapAnimationHandler.h"
#include "animation/PopOneSceneHandler.h"
#include "animation/ReplayButtonHandler.h"
#include "animation/SoundAnimationHandler.h"
#include "animation/TextAnimationHandler.h"
#include "animation/UnlockContentHandler.h"
#include "app/state/GOD.h"
#include "content/AnimationActionData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace {

// The values are compared with the number in action->kind, so their order is fixed; inserting an
// entry in the middle would shift the meaning of those after it.
enum Kind {
    kBackground = 0,
    kForeground,
    kImage,
    kSound,
    kText,
    kOnTap,
    kButtonReplay,
    kForwardToMainMenu,
    kForwardToNextAnimation,
    kForwardToNextLevelState,
    kPopScene,
    kUnlockContent,
    kButton,
};

// The handler is autoreleased, so a caller that keeps it has to retain it, as
// AnimationScene::TriggerAnimations does.
template <typename Handler> AnimationHandler* Make(AnimationScene* scene, AnimationActionData* action) {
    return engine::createAutoreleased<Handler>(scene, action);
}

} // namespace

AnimationHandler* AnimationHandlerGenerator::CreateAnimation(AnimationScene* scene,
                                                             AnimationActionData* action) {
    // An empty path passes, since kinds such as the forwards can do without a file.
    if (!action->path.empty() && !engine::FileUtils::getInstance().isFileExist(action->path)) {
        return nullptr;
    }
    switch (action->kind) {
    // The three picture kinds share one handler; its scaling depends on the action's fields, not
    // on the kind.
    case kBackground:
    case kForeground:
    case kImage:
        if (!action->path.empty()) {
            engine::TextureCache::getInstance().addImage(action->path);
        }
        return Make<ImageAnimationHandler>(scene, action);
    case kSound:
        engine::AudioEngine::getInstance().preloadEffect(action->path);
        // Adds one entry per sound action, so a path used by two actions is listed twice.
        GOD::Instance()->loadedSoundEffects.push_back(action->path);
        return Make<SoundAnimationHandler>(scene, action);
    case kText:
        return Make<TextAnimationHandler>(scene, action);
    case kOnTap:
        return Make<OnTapAnimationHandler>(scene, action);
    case kButtonReplay:
        return Make<ReplayButtonHandler>(scene, action);
    case kForwardToMainMenu:
        return Make<ForwardToMainMenuHandler>(scene, action);
    case kForwardToNextAnimation:
        return Make<ForwardToNextStartAnimation>(scene, action);
    case kForwardToNextLevelState:
        return Make<ForwardToNextLevelState>(scene, action);
    case kPopScene:
        return Make<PopOneSceneHandler>(scene, action);
    case kUnlockContent:
        return Make<UnlockContentHandler>(scene, action);
    case kButton:
        return Make<ButtonAnimationHandler>(scene, action);
    // The scene skips a nullptr, so an unknown kind drops out while the rest of the sequence still
    // plays.
    default:
        return nullptr;
    }
}
