/*
 * Turns the time left in a reaction task into points, with one rule shared by all five kinds of
 * task.
 */
#include "players/highscores/records/PointDataProvider.h"

PointDataProvider* PointDataProvider::Instance() {
    static PointDataProvider instance;
    return &instance;
}

// Each limit belongs to the better grade. With b = 9, an a of 6 gives 3, 5.9 gives 2, 3 gives 2, 0
// still gives 1, and a negative value gives 0.
int PointDataProvider::Evaluate(float a, float b) {
    const float third = b / 3.0f;
    const float twoThirds = third + third;
    if (a >= twoThirds) {
        return 3;
    }
    if (a >= third) {
        return 2;
    }
    return a >= 0.0f ? 1 : 0;
}

int PointDataProvider::PointsForDrivingReactionTarget(int target, float a, float b) const {
    switch (target) {
    case 0:
        return EvaluatePointsForReachTrigger(a, b);
    case 1:
        return EvaluatePointsForFullBreak(a, b);
    case 2:
        return EvaluatePointsForButtons(a, b);
    case 3:
        return EvaluatePointsForMaximumSpeed(a, b);
    case 4:
        return EvaluatePointsForDriveFurther(a, b);
    default:
        return 0;
    }
}
