#include "speech/shared_library.h"

#include <dlfcn.h>
#include <stdexcept>

namespace {

std::string last_loader_error()
{
    const char* error = dlerror();
    return error ? error : "no reason given";
}

} // namespace

SharedLibrary::SharedLibrary(std::string name)
    : name(std::move(name))
    // Every symbol now, so a library that does not fit the system fails here and not in a call.
    , handle(dlopen(this->name.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle)
        throw std::runtime_error("Cannot load the library " + this->name + ": "
                                 + last_loader_error());
}

void* SharedLibrary::address(const char* symbol) const
{
    dlerror();
    void* found = dlsym(handle, symbol);
    if (!found)
        throw std::runtime_error("The library " + name + " has no function " + symbol + ": "
                                 + last_loader_error());
    return found;
}
