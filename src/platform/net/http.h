// One-shot HTTP(S) fetches into memory, as the game's web reads use them (WinINet stand-in, libcurl).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct HttpRequest {
    const char* szUrl = nullptr;
    const char* szUserAgent = nullptr;
    uint32_t dwConnectTimeoutMs = 0; // 0: no limit of our own
    // The longest pause between received bytes (and before the first) once connected.
    uint32_t dwReceiveTimeoutMs = 0;
    uint32_t dwTotalTimeoutMs = 0; // whole transfer; 0: no limit
    // At most this many body bytes are kept; the transfer ends once this many have arrived and the response
    // is not known to end there.
    size_t uMaxBytes = 0;
};

enum class HttpResult {
    Ok,         // the body (possibly cut to uMaxBytes) is in the output
    BadRequest, // no address, or a scheme other than http and https
    OpenFailed, // name, connection, TLS or redirect failure before any response
    ReadFailed, // the response broke off or timed out; the body holds what arrived before
};

struct HttpResponse {
    HttpResult eResult = HttpResult::OpenFailed;
    long nStatus = 0; // the HTTP status of the final response, 0 when none arrived
    // The body does not end within uMaxBytes: more bytes came than were kept, or the length the response
    // announced is longer, or it had not ended once uMaxBytes were held. False when the whole body is kept.
    bool bTruncated = false;
    std::vector<uint8_t> vBody;
};

// Fetches the address. Only http and https are spoken, and redirects are followed only to those
// two schemes (at most 5). The system's proxy settings (http_proxy, https_proxy, no_proxy) apply;
// nothing is cached. Safe to call from several threads at once.
HttpResponse HttpGet(const HttpRequest& rRequest);

} // namespace plat
