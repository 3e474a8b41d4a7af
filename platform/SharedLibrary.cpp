#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

void* OpenSharedLibrary(const char* name, std::string& error) {
    // RTLD_LOCAL: its symbols stay out of the process's namespace, so nothing binds to them by chance.
    void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : std::string("cannot open ") + name;
    }
    return handle;
}

void* FindSharedFunction(void* library, const char* libraryName, const char* function, std::string& error) {
    void* found = ::dlsym(library, function);
    if (!found)
        error = std::string(libraryName) + " has no " + function;
    return found;
}

}  // namespace engine
