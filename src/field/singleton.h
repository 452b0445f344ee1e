// Singleton: the holder of a program-wide object made on first use and destroyed at program exit.
#pragma once

template <class T> class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The one object; the first call constructs it (thread-safe static initialisation).
    static T* Instance() {
        static T s_Instance;
        return &s_Instance;
    }

protected:
    Singleton() = default;
};
