#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function; the target stays alive until it has run, since running actions retain it.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}
    bool init() { return true; }

protected:
    void execute() override;

private:
    std::function<void()> m_function;
};

} // namespace engine
