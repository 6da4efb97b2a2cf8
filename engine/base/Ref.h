#pragma once

namespace engine {

// Base of every engine object whose lifetime is shared: a node held by its parent and by an
// action, a scene held by the director. A new object starts with one reference owned by its creator;
// factories hand that reference to the autorelease pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int m_referenceCount = 1;
};

// Creates T with its arguments, runs T::init(), and returns it autoreleased, or nullptr when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    if (object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
