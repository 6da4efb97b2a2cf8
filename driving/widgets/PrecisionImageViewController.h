/*
 * A node that pairs a picture with a precision bar. The constructor stores nothing but the image
 * name, so GetBar and GetImage return null until the two pointers are set.
 */
#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Sprite;
}
class PrecisionViewController;

// A card with a picture over a precision bar (the reaction game's current task).
class PrecisionImageViewController : public engine::Node {
public:
    static constexpr float kShowSeconds = 0.4f;

    static PrecisionImageViewController* create(const std::string& image);
    explicit PrecisionImageViewController(std::string image) : m_imageName(std::move(image)) {}
    bool init() override;

    void SetImage(const std::string& image);
    void SetPercentage(float fraction);
    void SetPrecisionViewControllerVisible(bool visible);

    PrecisionViewController* GetBar() const { return m_bar; }
    engine::Sprite* GetImage() const { return m_image; }

private:
    void placeImage();

    // Taken by value in the constructor and moved here, so the node keeps its own copy of the
    // name.
    std::string m_imageName;
    PrecisionViewController* m_bar = nullptr;
    engine::Sprite* m_image = nullptr;
};
