#pragma once

#include <string>

// A shared library opened while the program runs, found the way the dynamic linker finds the
// libraries a program links. It is never closed: a library with state of its own may still be
// in use by a worker thread while static objects are destroyed at exit.
class SharedLibrary
{
public:
    // Throws, naming the library and why, when it cannot be loaded.
    explicit SharedLibrary(std::string name);

    // The function of that name, as the pointer type given. Throws, naming the function and the
    // library, when the library has none.
    template<typename FunctionPointer>
    FunctionPointer function(const char* symbol) const
    {
        return reinterpret_cast<FunctionPointer>(address(symbol));
    }

private:
    void* address(const char* symbol) const;

    std::string name;
    void* handle;
};
