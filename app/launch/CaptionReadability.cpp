#include "app/launch/CaptionReadability.h"

#include "app/launch/NodeClassName.h"
#include "engine/platform/Application.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaptionContrastMeter.h"
#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// From the scene down: each node by its name, or its class where it has none.
std::string nodePath(const engine::Node& node) {
    std::string path;
    for (const engine::Node* step = &node; step != nullptr; step = step->getParent()) {
        const std::string part = step->getName().empty() ? nodeClassName(*step) : step->getName();
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

// Every shown, non-empty caption below the node whose letters are smaller on the screen than the
// minimum (in points of the 1024 x 768 design), as "text (size) at path".
void collectSmallCaptions(const engine::Node& node, float minimum, std::vector<std::string>& small) {
    if (!node.isVisible() || node.getDisplayedOpacity() == 0)
        return;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node); label && !label->getString().empty()) {
        const engine::AffineTransform toWorld = label->getNodeToWorldTransform();
        const engine::Vec2 up = toWorld.apply(engine::Vec2(0.0f, 1.0f)) - toWorld.apply(engine::Vec2::ZERO);
        const float size = label->getFontSize() * std::hypot(up.x, up.y);
        // A caption scaled to nothing is hidden, not small.
        if (size > 0.5f && size + 0.01f < minimum)
            small.push_back("\"" + label->getString() + "\" (" + std::to_string(std::lround(size)) + ") at " +
                            nodePath(*label));
    }
    for (const engine::Node* child : node.getChildren())
        collectSmallCaptions(*child, minimum, small);
}

// One decimal, rounded down, so that a ratio just short of the mark never shows as reaching it.
std::string ratioText(double ratio) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f:1", std::floor(ratio * 10.0) / 10.0);
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::vector<std::string> faintCaptions(engine::Harness& harness) {
    std::vector<std::string> faint;
    engine::Application& application = harness.getApplication();
    engine::Renderer* renderer = application.getRenderer();
    if (renderer == nullptr)
        return faint;
    const auto readings =
        engine::CaptionContrastMeter::measure(*renderer, [&application] { application.redrawFrame(); });
    for (const engine::CaptionContrastMeter::Reading& reading : readings) {
        if (reading.ratio < CaptionReadability::kLeastContrast)
            faint.push_back("\"" + reading.label->getString() + "\" at " + nodePath(*reading.label) + " (" +
                            ratioText(reading.ratio) + ")");
    }
    return faint;
}

} // namespace

std::string CaptionReadability::check(engine::Harness& harness, float minimumSize,
                                      const std::string& screen) {
    std::vector<std::string> small;
    if (const engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        collectSmallCaptions(*scene, minimumSize, small);
    const std::vector<std::string> faint = faintCaptions(harness);
    std::string failure;
    if (!small.empty())
        failure =
            "captions smaller than " + std::to_string(std::lround(minimumSize)) + " points: " + joined(small);
    if (!faint.empty())
        failure += (failure.empty() ? "" : "; ") + std::string("captions under ") +
                   ratioText(kLeastContrast) + " contrast: " + joined(faint);
    return failure.empty() ? failure : "on " + screen + ", " + failure;
}
