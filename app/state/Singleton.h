#pragma once

// Uniform access to the game's singletons: Singleton<T>::Instance() is T::Instance().
template <typename T> class Singleton {
public:
    static T* Instance() { return T::Instance(); }
};
