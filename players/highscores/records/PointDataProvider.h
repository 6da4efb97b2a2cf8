#pragma once

// The points of one reaction task: 3, 2 or 1 for finishing it in the first, second or last third
// of its time, 0 when it ran out.
class PointDataProvider {
public:
    static PointDataProvider* Instance();

    // a: the time that was left; b: the task's maximum time.
    int EvaluatePointsForReachTrigger(float a, float b) const { return Evaluate(a, b); }
    int EvaluatePointsForFullBreak(float a, float b) const { return Evaluate(a, b); }
    int EvaluatePointsForButtons(float a, float b) const { return Evaluate(a, b); }
    int EvaluatePointsForMaximumSpeed(float a, float b) const { return Evaluate(a, b); }
    int EvaluatePointsForDriveFurther(float a, float b) const { return Evaluate(a, b); }
    // target: the reaction task, 0 reach a station, 1 full brake, 2 buttons, 3 top speed, 4 drive
    // further; any other gives 0.
    int PointsForDrivingReactionTarget(int target, float a, float b) const;

private:
    PointDataProvider() = default;
    static int Evaluate(float a, float b);
};
