#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the creator's reference of objects made by factories until the end of the frame, so a
// freshly created node lives long enough to be added somewhere (which retains it).
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased while draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> m_objects;
};

} // namespace engine
