/*
 * Fades a node in by zeroing its opacity and leaving the rest to the inherited fade.
 */
#include "engine/actions/FadeIn.h"

#include "engine/scene/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration);
}

void FadeIn::startWithTarget(Node* target) {
    // Must come first, because the base call reads the current opacity as the starting value.
    target->setOpacity(0);
    FadeTo::startWithTarget(target);
}

} // namespace engine
