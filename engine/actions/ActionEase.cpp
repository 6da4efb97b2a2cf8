/*
 * Forwards start, progress and stop to an inner action, bending the progress through ease on the
 * way. The inner action is retained from construction to destruction; a null one gives duration 0
 * and makes init return false.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner != nullptr ? inner->getDuration() : 0.0f), m_inner(inner) {
    if (m_inner != nullptr) {
        m_inner->retain();
    }
}

ActionEase::~ActionEase() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::update(float t) {
    // Calls update and not step, so the wrapper alone keeps the time.
    m_inner->update(ease(t));
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

} // namespace engine
