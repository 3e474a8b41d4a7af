#pragma once
// A system library opened at run time rather than linked, for the few whose dependencies would
// otherwise all be loaded before the first frame of every start, whether they are used or not.

#include <string>

namespace engine {

// The library's handle, or nullptr with the loader's words in error. It stays open for the process.
void* OpenSharedLibrary(const char* name, std::string& error);

// Looks up one function by its C name; false with a line saying which, in error, when it is missing.
void* FindSharedFunction(void* library, const char* libraryName, const char* function, std::string& error);

template <class Function>
bool ResolveSharedFunction(void* library, const char* libraryName, const char* name, Function& function,
                           std::string& error) {
    function = reinterpret_cast<Function>(FindSharedFunction(library, libraryName, name, error));
    return function != nullptr;
}

}  // namespace engine
