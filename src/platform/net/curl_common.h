// What every libcurl transfer of the program shares: one global initialisation and the web-only rule
// (http and https, at most five redirects, only to those schemes).
#pragma once
#include <curl/curl.h>

namespace plat {

void InitCurlOnce();
bool HasWebScheme(const char* szUrl);
// Restricts a handle to http/https and follows at most five redirects between them.
void ApplyWebOnlyOptions(CURL* pCurl);

} // namespace plat
