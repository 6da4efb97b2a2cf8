#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

void CallFunc::execute() {
    if (m_function) {
        // The function may stop the action that holds this one; stay alive until it returns.
        retain();
        m_function();
        release();
    }
}

} // namespace engine
