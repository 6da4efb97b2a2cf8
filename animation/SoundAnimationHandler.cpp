/*
 * Starts the action's sound once, without looping, and records the action's end from the timestamp
 * the text table gives for the same path.
 */
#include "animation/SoundAnimationHandler.h"

#include "content/AnimationActionData.h"
#include "content/Localization.h"
#include "engine/audio/AudioEngine.h"

float SoundAnimationHandler::GetEndtimeOfAnimation() {
    return RecordEndTime(Localization::Instance()->LocalizeTimestamp(m_action->path));
}

void SoundAnimationHandler::HandleAnimation() {
    engine::AudioEngine::getInstance().playBackgroundMusic(m_action->path, false);
}
