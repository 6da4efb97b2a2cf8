#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <utility>

namespace engine {

// A boxed value posted as a notification's object (an occupied flag, earned points, a picked path).
template <typename T>
class Boxed : public Ref {
public:
    static Boxed* create(T value) { return static_cast<Boxed*>((new Boxed(std::move(value)))->autorelease()); }
    const T& get() const { return m_value; }

private:
    explicit Boxed(T value) : m_value(std::move(value)) {}
    T m_value;
};

using BoolValue = Boxed<bool>;
using IntValue = Boxed<int>;
using FloatValue = Boxed<float>;
using StringValue = Boxed<std::string>;

} // namespace engine
