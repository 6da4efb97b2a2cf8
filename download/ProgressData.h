#pragma once

#include "engine/base/Ref.h"

// One progress report of a pack transfer: the fraction done, the bytes of the current file
// received so far, and the file's expected size in bytes (0 when the server did not say).
class ProgressData : public engine::Ref {
public:
    static ProgressData* create(float fraction, int bytes, int other) {
        return static_cast<ProgressData*>((new ProgressData(fraction, bytes, other))->autorelease());
    }

    float fraction;
    int bytes;
    int other;

private:
    ProgressData(float fraction, int bytes, int other) : fraction(fraction), bytes(bytes), other(other) {}
};
