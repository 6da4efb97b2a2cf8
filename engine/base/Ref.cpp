/*
 * Implements the shared reference count: release() deletes the object when the count reaches zero,
 * so a caller holding no other reference must not touch it afterwards.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release() on an object that is already gone");
    if (--m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

} // namespace engine
