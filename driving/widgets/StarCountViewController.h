#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// A star with the number of stars earned so far; it counts the earned-points notifications itself.
class StarCountViewController : public engine::Node {
public:
    static StarCountViewController* create();
    ~StarCountViewController() override;
    bool init() override;

    void addStars(int count);
    int getStars() const { return m_stars; }
    engine::Label* GetLabel() const { return m_label; }

private:
    int m_stars = 0;
    engine::Label* m_label = nullptr;
};
