/*
 * Starts libcurl once per process, recognises web addresses and limits a handle to http, https and
 * a few redirects.
 */
#include "platform/net/curl_common.h"

#include <mutex>
#include <strings.h>

namespace plat {

namespace {
constexpr long kMaxRedirects = 5;
} // namespace

void InitCurlOnce() {
    // call_once holds concurrent first callers back until curl_global_init has finished.
    static std::once_flag s_once;
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Ignores case; szUrl must not be null, so callers test that first.
bool HasWebScheme(const char* szUrl) {
    return strncasecmp(szUrl, "http://", 7) == 0 || strncasecmp(szUrl, "https://", 8) == 0;
}

void ApplyWebOnlyOptions(CURL* pCurl) {
    curl_easy_setopt(pCurl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(pCurl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(pCurl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(pCurl, CURLOPT_MAXREDIRS, kMaxRedirects);
}

} // namespace plat
