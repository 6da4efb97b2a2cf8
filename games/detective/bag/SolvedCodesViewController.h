#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
}
class PrecisionViewController;

// The story's safe counter: a bar filled to the codes cracked so far, "solved/total" above it and an
// open safe on top. It counts one up on every "NOTIFICATION_SOLVED_CODE".
class SolvedCodesViewController : public engine::Node {
public:
    static constexpr const char* kSolvedNotification = "NOTIFICATION_SOLVED_CODE";

    static SolvedCodesViewController* create(int codesToSolve);
    explicit SolvedCodesViewController(int codesToSolve) : m_total(codesToSolve) {}
    ~SolvedCodesViewController() override;
    bool init() override;

    void CodeSolved();
    int GetSolved() const { return m_solved; }
    engine::Label* GetLabel() const { return m_label; }
    PrecisionViewController* GetBar() const { return m_bar; }

private:
    void Refresh();

    int m_total;
    int m_solved = 0;
    PrecisionViewController* m_bar = nullptr;
    engine::Label* m_label = nullptr;
};
