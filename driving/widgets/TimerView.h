#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// A small white box with a red time, for the games that count down on their own.
class TimerView : public engine::Node {
public:
    static TimerView* create();
    bool init() override;

    void setTime(float seconds);
    engine::Label* GetLabel() const { return m_label; }

private:
    engine::Label* m_label = nullptr;
};
