/*
 * Places one action on the scene's time line and turns position codes into screen points.
 * TriggerAnimation gets the start from RecordEndTime, which also stores this action's end for
 * later actions to follow, then queues HandleAnimation on the scene behind a delay. The table
 * fills while actions are triggered, so an action named by afterID has to be triggered before the
 * one that refers to it.
 */
#include "animation/AnimationHandler.h"

#include "animation/AnimationScene.h"
#include "app/state/GOD.h"
#include "content/AnimationActionData.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

// Neither pointer is retained here: the scene retains its handlers, and a retain in the other
// direction would keep both alive for good.
AnimationHandler::AnimationHandler(AnimationScene* scene, AnimationActionData* action)
    : m_scene(scene), m_action(action) {}

// With base 2, atTime 1 and repeatEvery 5 the work runs at 3, 8, 13 and so on; a negative
// repeatEvery leaves the single run at 3.
void AnimationHandler::TriggerAnimation() {
    const float base = GetEndtimeOfAnimation();
    if (m_action->repeatEvery >= 0) {
        m_scene->runAction(engine::Sequence::create(
            GetDelayedTime(m_action, base), engine::CallFunc::create([this]() { RepeatAnimation(); })));
    }
    m_scene->runAction(engine::Sequence::create(GetDelayedTime(m_action, base),
                                                engine::CallFunc::create([this]() { HandleAnimation(); })));
}

float AnimationHandler::GetEndtimeOfAnimation() {
    return RecordEndTime(0.0f);
}

// If the action named by afterID ends at 4, an atTime of 1 and a duration of 2 store 7 as this
// action's end, while 4 is returned as its base.
float AnimationHandler::RecordEndTime(float extraDuration) {
    float base = 0.0f;
    // An id not (yet) in the table leaves the base at 0.
    if (m_action->afterID != -1) {
        m_scene->FindEndTime(m_action->afterID, base);
    }
    if (m_action->id != -1) {
        m_scene->SetEndTime(m_action->id, base + m_action->atTime + m_action->duration + extraDuration);
    }
    return base;
}

// Queues the next run together with its own next call, which keeps the chain going.
void AnimationHandler::RepeatAnimation() {
    const float every = static_cast<float>(m_action->repeatEvery);
    m_scene->runAction(engine::Sequence::create(engine::DelayTime::create(every),
                                                engine::CallFunc::create([this]() { HandleAnimation(); })));
    m_scene->runAction(engine::Sequence::create(engine::DelayTime::create(every),
                                                engine::CallFunc::create([this]() { RepeatAnimation(); })));
}

engine::DelayTime* AnimationHandler::GetDelayedTime(AnimationActionData* action, float base) const {
    return engine::DelayTime::create(base + std::max(action->atTime, 0.0f));
}

engine::Vec2 AnimationHandler::ComputeAnimationPosition(engine::Node* node, int code, int otherCode,
                                                        bool respectOrigin) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float x0 = origin.x;
    const float y0 = origin.y;
    const float width = visible.width;
    const float height = visible.height;
    const float w = node->getContentSize().width;
    const float h = node->getContentSize().height;
    const float sy = node->getScaleY();
    const float third = static_cast<float>(static_cast<int>(width) / 3);
    const float thirdHeight = static_cast<float>(static_cast<int>(height) / 3);
    // Codes 1 to 7 divide the visible width, or the parent's width when the node has a parent and
    // respectOrigin is off.
    const bool onScreen = respectOrigin || node->getParent() == nullptr;
    const float left = onScreen ? x0 : 0.0f;
    const float span = onScreen ? width : node->getParent()->getContentSize().width;
    const float bottomRow = respectOrigin ? y0 + h / 2.0f : h * sy / 2.0f;
    const float halfScaledHeight = h * sy / 2.0f;

    if (code >= 1 && code <= 3) {
        // With left 0, a span of 700 and a node 80 wide, code 2 gives 100 + 40 = 140, so the node
        // starts where the second seventh starts.
        return {left + span / 7.0f * static_cast<float>(code - 1) + w / 2.0f, bottomRow};
    }
    if (code == 4) {
        return {left + span / 7.0f * 3.5f, bottomRow};
    }
    if (code >= 5 && code <= 7) {
        // Here the node ends where its seventh ends: code 6 gives 600 - 40 = 560 with the same
        // numbers.
        return {left + span / 7.0f * static_cast<float>(code) - w / 2.0f, bottomRow};
    }
    const int row = code / 10;
    const int column = code % 10;
    // Tens are the row, units the column; column 0 and row 1 lie outside the left and bottom
    // edges. On 900 by 600 at origin 0, an unscaled 100 by 60 node gets (650, 30) for code 23 and
    // (950, 630), past the top right corner, for code 54.
    if (code >= 10 && code <= 54 && column <= 4) {
        const float x = column == 0 ? x0 - w / 2.0f : x0 + third * static_cast<float>(column - 1) + w / 2.0f;
        const float y = row == 1 ? y0 - halfScaledHeight
                                 : y0 + thirdHeight * static_cast<float>(row - 2) + halfScaledHeight;
        return {x, y};
    }
    const float edgeY = respectOrigin ? y0 + halfScaledHeight : halfScaledHeight;
    auto column102 = [&]() {
        // Borrowing the x of the other end makes a move between the two codes vertical; the -1
        // passed on ends the recursion after one step.
        return otherCode == -1 ? x0 + width / 2.0f : ComputeAnimationPosition(node, otherCode, -1, true).x;
    };
    switch (code) {
    case 101:
        return {x0 - w / 2.0f, edgeY};
    case 102:
        return {column102(), y0 + height};
    case 103:
        return {x0 + width + w / 2.0f, edgeY};
    case 104:
        return {column102(), y0 - halfScaledHeight};
    case 105:
        return {column102(), y0};
    default:
        return {x0, y0};
    }
}

void AnimationHandler::PlaceNode(engine::Node* node) const {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float displayScale = GOD::Instance()->displayScaleFactor;
    engine::Vec2 position;
    if (m_action->startPosition == -1) {
        position = engine::Vec2(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    } else {
        position = ComputeAnimationPosition(node, m_action->startPosition, m_action->endPosition,
                                            m_action->respectOrigin);
        position.y += static_cast<float>(m_action->yOffset);
    }
    position.y += m_action->GetWideScreenLift(visible.width, visible.height) * displayScale;
    // Applied last because a fixed yPosition replaces the whole height, yOffset and lift included.
    if (m_action->yPosition >= 0) {
        position.y = static_cast<float>(m_action->yPosition) * director->getContentScaleFactor();
    }
    node->setPosition(position);
}
