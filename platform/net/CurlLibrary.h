#pragma once
// libcurl, opened at the first request rather than linked: Debian's build of it brings some twenty-five
// libraries (TLS, Kerberos, LDAP, SSH, ...) whose loading and relocation every start would otherwise
// pay before its first frame, although the first request comes only when a game ends. Each member has
// the exact type of the curl function it stands for.

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&::curl_multi_init) MultiInit;
    decltype(&::curl_multi_cleanup) MultiCleanup;
    decltype(&::curl_multi_wakeup) MultiWakeup;
    decltype(&::curl_multi_add_handle) MultiAddHandle;
    decltype(&::curl_multi_remove_handle) MultiRemoveHandle;
    decltype(&::curl_multi_perform) MultiPerform;
    decltype(&::curl_multi_info_read) MultiInfoRead;
    decltype(&::curl_multi_poll) MultiPoll;
    decltype(&::curl_easy_init) EasyInit;
    decltype(&::curl_easy_cleanup) EasyCleanup;
    decltype(&::curl_easy_setopt) EasySetopt;
    decltype(&::curl_easy_getinfo) EasyGetinfo;
    decltype(&::curl_easy_strerror) EasyStrerror;
    decltype(&::curl_slist_append) SlistAppend;
    decltype(&::curl_slist_free_all) SlistFreeAll;
    decltype(&::curl_url) UrlNew;
    decltype(&::curl_url_cleanup) UrlCleanup;
    decltype(&::curl_url_set) UrlSet;
    decltype(&::curl_url_get) UrlGet;
    decltype(&::curl_free) Free;

    // The library, opened and globally initialised once per process; nullptr with why in error when it
    // or one of its functions is missing.
    static const CurlLibrary* Get(std::string& error);
};

}  // namespace engine
