#pragma once

class AnimationActionData;
class AnimationHandler;
class AnimationScene;

// Makes the handler of an action's kind, preloading its picture or sound; none for an unknown kind
// or a file that does not exist.
class AnimationHandlerGenerator {
public:
    // A new autoreleased handler, or nullptr.
    static AnimationHandler* CreateAnimation(AnimationScene* scene, AnimationActionData* action);
};
