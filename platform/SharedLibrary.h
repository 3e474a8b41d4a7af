#pragma once
// A system library opened at run time rather than linked, for the few whose dependencies would
// otherwise all be loaded before the first frame of every start, whether they are used or not.

#include <mutex>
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

// The function table of a library, filled once per process by fill (false with why in error); nullptr
// with that reason on every call once filling failed. The library stays loaded for the process.
template <class Table>
const Table* LoadSharedLibraryOnce(bool (*fill)(Table& table, std::string& error), std::string& error) {
    static Table table{};
    static const Table* loaded = nullptr;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [fill] {
        if (fill(table, failure))
            loaded = &table;
    });
    if (!loaded)
        error = failure;
    return loaded;
}

}  // namespace engine
