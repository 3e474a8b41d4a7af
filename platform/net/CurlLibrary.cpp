/*
 * Opens libcurl at run time and fills a table of its functions. Get passes Fill to the once-only
 * loader; Fill opens the library, has ResolveAll look up the table's functions, and then runs
 * curl's global initialisation. A failure at one step skips the later ones and makes Fill return
 * false.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/SharedLibrary.h"

namespace engine {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

// The && chain stops at the first name that does not resolve, so no later lookup can overwrite its
// error. A member added to CurlLibrary needs a lookup here too, or its pointer is never filled.
bool ResolveAll(void* handle, CurlLibrary& l, std::string& error) {
    const auto resolve = [&](const char* name, auto& function) {
        return ResolveSharedFunction(handle, kLibrary, name, function, error);
    };
    return resolve("curl_multi_init", l.MultiInit) && resolve("curl_multi_cleanup", l.MultiCleanup) &&
           resolve("curl_multi_wakeup", l.MultiWakeup) &&
           resolve("curl_multi_add_handle", l.MultiAddHandle) &&
           resolve("curl_multi_remove_handle", l.MultiRemoveHandle) &&
           resolve("curl_multi_perform", l.MultiPerform) &&
           resolve("curl_multi_info_read", l.MultiInfoRead) && resolve("curl_multi_poll", l.MultiPoll) &&
           resolve("curl_easy_init", l.EasyInit) && resolve("curl_easy_cleanup", l.EasyCleanup) &&
           resolve("curl_easy_setopt", l.EasySetopt) && resolve("curl_easy_getinfo", l.EasyGetinfo) &&
           resolve("curl_easy_strerror", l.EasyStrerror) && resolve("curl_slist_append", l.SlistAppend) &&
           resolve("curl_slist_free_all", l.SlistFreeAll) && resolve("curl_url", l.UrlNew) &&
           resolve("curl_url_cleanup", l.UrlCleanup) && resolve("curl_url_set", l.UrlSet) &&
           resolve("curl_url_get", l.UrlGet) && resolve("curl_free", l.Free);
}

bool Fill(CurlLibrary& library, std::string& error) {
    void* handle = OpenSharedLibrary(kLibrary, error);
    // Kept as a local and not in the table, since it is called only here.
    decltype(&::curl_global_init) globalInit = nullptr;
    if (!handle || !ResolveAll(handle, library, error) ||
        !ResolveSharedFunction(handle, kLibrary, "curl_global_init", globalInit, error))
        return false;
    // Once, before any other thread uses curl: it sets up TLS, which is not thread-safe to start.
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        // A code of 2, for example, reads "libcurl.so.4 did not initialise (code 2)".
        error = std::string(kLibrary) + " did not initialise (code " + std::to_string(code) + ")";
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    return LoadSharedLibraryOnce<CurlLibrary>(&Fill, error);
}

}  // namespace engine
