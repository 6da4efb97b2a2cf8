#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

// A fresh director around every test, and a frame stepper in virtual time.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { engine::Director::reset(); }
    void TearDown() override { engine::Director::reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
        }
    }
    // Runs a fresh scene and shows it.
    static engine::Scene* showScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        step();
        return scene;
    }
};

// A running scene with one plain node on it, for tests of what happens to a node over frames.
class NodeOnStageFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_scene = showScene();
        m_node = engine::Node::create();
        m_scene->addChild(m_node);
    }
    engine::Scene* m_scene = nullptr;
    engine::Node* m_node = nullptr;
};

// Adds a log of lifecycle calls and draws ("name:event") to a node type.
template <typename Base> class Logging : public Base {
public:
    Logging(std::vector<std::string>* log, std::string name) : m_log(log), m_label(std::move(name)) {}
    static Logging* create(std::vector<std::string>* log, const std::string& name) {
        return engine::createAutoreleased<Logging>(log, name);
    }
    ~Logging() override { m_log->push_back(m_label + ":destroyed"); }

    void onEnter() override {
        Base::onEnter();
        m_log->push_back(m_label + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        m_log->push_back(m_label + ":entered");
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        m_log->push_back(m_label + ":exiting");
    }
    void onExit() override {
        Base::onExit();
        m_log->push_back(m_label + ":exit");
    }
    void cleanup() override {
        Base::cleanup();
        m_log->push_back(m_label + ":cleanup");
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) override { m_log->push_back(m_label); }

private:
    std::vector<std::string>* m_log;
    std::string m_label;
};

using LoggingNode = Logging<engine::Node>;
using LoggingScene = Logging<engine::Scene>;

} // namespace enginetest
