// HttpGet over libcurl: http and https only, redirects kept to those schemes, size-capped body, time-outs.
#include "platform/net/http.h"

#include "platform/net/curl_common.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>
#include <strings.h>

namespace plat {
namespace {

struct Transfer {
    CURL* pCurl = nullptr;
    size_t uMaxBytes = 0;
    bool bOpened = false; // the headers of the final (non-redirect) response have arrived
    bool bFull = false;   // the body holds uMaxBytes
    HttpResponse* pResponse = nullptr;
};

size_t OnHeader(char* pData, size_t uSize, size_t uCount, void* pUser) {
    Transfer& rTransfer = *static_cast<Transfer*>(pUser);
    size_t uBytes = uSize * uCount;
    if (uBytes == 2 && pData[0] == '\r' && pData[1] == '\n') {
        long nStatus = 0;
        curl_easy_getinfo(rTransfer.pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
        if (nStatus < 300 || nStatus >= 400) {
            rTransfer.bOpened = true;
        }
    }
    return uBytes;
}

size_t OnBody(char* pData, size_t uSize, size_t uCount, void* pUser) {
    Transfer& rTransfer = *static_cast<Transfer*>(pUser);
    size_t uBytes = uSize * uCount;
    rTransfer.bOpened = true;
    std::vector<uint8_t>& vBody = rTransfer.pResponse->vBody;
    size_t uRoom = rTransfer.uMaxBytes - vBody.size();
    if (uBytes > uRoom) {
        // Also a first byte past a body that filled the limit exactly.
        vBody.insert(vBody.end(), pData, pData + uRoom);
        rTransfer.pResponse->bTruncated = true;
        return 0; // ends the transfer: we have all we keep
    }
    vBody.insert(vBody.end(), pData, pData + uBytes);
    if (uBytes > 0 && vBody.size() == rTransfer.uMaxBytes) {
        rTransfer.bFull = true;
        curl_off_t nLength = -1;
        if (curl_easy_getinfo(rTransfer.pCurl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &nLength) != CURLE_OK) {
            nLength = -1;
        }
        if (nLength > static_cast<curl_off_t>(vBody.size())) {
            // Waiting for bytes we would not keep only lets a server that announced more hold us to a time-out.
            rTransfer.pResponse->bTruncated = true;
            return 0;
        }
        // Exactly the announced body, or no length (chunks, or up to the close): the next read tells whether
        // more comes (a cut) or the body ends here.
    }
    return uBytes;
}

struct CurlHandle {
    CURL* p = curl_easy_init();
    ~CurlHandle() {
        if (p != nullptr) {
            curl_easy_cleanup(p);
        }
    }
};

} // namespace

HttpResponse HttpGet(const HttpRequest& rRequest) {
    HttpResponse response;
    if (rRequest.szUrl == nullptr || !HasWebScheme(rRequest.szUrl)) {
        response.eResult = HttpResult::BadRequest;
        return response;
    }
    InitCurlOnce();
    CurlHandle handle;
    if (handle.p == nullptr) {
        response.eResult = HttpResult::OpenFailed;
        return response;
    }
    CURL* pCurl = handle.p;
    Transfer transfer;
    transfer.pCurl = pCurl;
    transfer.uMaxBytes = rRequest.uMaxBytes;
    transfer.pResponse = &response;

    curl_easy_setopt(pCurl, CURLOPT_URL, rRequest.szUrl);
    ApplyWebOnlyOptions(pCurl);
    curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
    if (rRequest.szUserAgent != nullptr) {
        curl_easy_setopt(pCurl, CURLOPT_USERAGENT, rRequest.szUserAgent);
    }
    if (rRequest.dwConnectTimeoutMs > 0) {
        curl_easy_setopt(pCurl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(rRequest.dwConnectTimeoutMs));
    }
    if (rRequest.dwReceiveTimeoutMs > 0) {
        // libcurl measures stalls in whole seconds: round up so the limit is never shorter than asked.
        long nSeconds = static_cast<long>((rRequest.dwReceiveTimeoutMs + 999) / 1000);
        curl_easy_setopt(pCurl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(pCurl, CURLOPT_LOW_SPEED_TIME, nSeconds);
    }
    if (rRequest.dwTotalTimeoutMs > 0) {
        curl_easy_setopt(pCurl, CURLOPT_TIMEOUT_MS, static_cast<long>(rRequest.dwTotalTimeoutMs));
    }
    curl_easy_setopt(pCurl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(pCurl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &transfer);

    CURLcode eCode = curl_easy_perform(pCurl);
    curl_easy_getinfo(pCurl, CURLINFO_RESPONSE_CODE, &response.nStatus);
    if (eCode == CURLE_OK || (eCode == CURLE_WRITE_ERROR && (response.bTruncated || transfer.bFull))) {
        response.eResult = HttpResult::Ok;
    } else if (transfer.bFull) {
        // Every byte we keep arrived, but the end of the body never did.
        response.eResult = HttpResult::Ok;
        response.bTruncated = true;
    } else if (eCode == CURLE_UNSUPPORTED_PROTOCOL || eCode == CURLE_TOO_MANY_REDIRECTS || !transfer.bOpened) {
        response.eResult = HttpResult::OpenFailed;
        response.vBody.clear();
    } else {
        // What arrived before the break stays: a reader that needs only a prefix may still use it.
        response.eResult = HttpResult::ReadFailed;
    }
    return response;
}

} // namespace plat
