// DownloadUrlToFile over libcurl: the body streams into the file, the progress callback reports it
// and watches for stalls with millisecond precision, and the cap is checked both against the
// announced length and against the bytes that really arrive.
#include "platform/net/download.h"

#include "platform/base/clock.h"
#include "platform/base/file.h"

#include "platform/net/curl_common.h"

#include <curl/curl.h>

#include <mutex>
#include <strings.h>

namespace plat {
namespace {

// State that the libcurl callbacks share during one transfer. When a callback stops the transfer,
// libcurl's code does not say why, so the callback sets a flag here and Classify reads it
// afterwards.
struct Transfer {
    const DownloadRequest* pRequest = nullptr;
    int nFd = -1;
    std::vector<uint8_t>* pMemory = nullptr; // instead of the file
    uint64_t uBytes = 0;
    // timeGetTime value of the last header or body data; Perform sets it at the start, so the wait
    // before the first byte counts as well.
    uint32_t dwLastActivity = 0;
    bool bWriteFailed = false;
    bool bTooLarge = false;
    bool bStalled = false;
    bool bCancelled = false;
};

size_t OnBody(char* pData, size_t uSize, size_t uCount, void* pUser) {
    Transfer& t = *static_cast<Transfer*>(pUser);
    size_t uLength = uSize * uCount;
    t.dwLastActivity = timeGetTime();
    // Tested before anything is stored, so the output never grows past the cap. With a cap of 1000
    // and 900 bytes held, a piece of 100 still fits, while one of 200 gives 1100 and ends the
    // transfer.
    if (t.pRequest->nMaxBytes >= 0 && t.uBytes + uLength > static_cast<uint64_t>(t.pRequest->nMaxBytes)) {
        t.bTooLarge = true;
        // A count other than uLength makes libcurl abort with a write error.
        return 0;
    }
    if (t.pMemory != nullptr) {
        t.pMemory->insert(t.pMemory->end(), pData, pData + uLength);
    } else if (uLength > 0 && WriteFd(t.nFd, pData, static_cast<unsigned>(uLength)) != static_cast<int>(uLength)) {
        // WriteFd takes an unsigned count; libcurl hands at most CURL_MAX_WRITE_SIZE at a time.
        t.bWriteFailed = true;
        return 0;
    }
    // Counted only once stored, so the total matches what the file or buffer holds. For an empty
    // piece the 0 returned below equals uLength and is no error.
    t.uBytes += uLength;
    return uLength;
}

// libcurl calls this even while nothing arrives, which is what lets a silent server be noticed. A
// non-zero return aborts the transfer.
int OnProgress(void* pUser, curl_off_t nDownloadTotal, curl_off_t nDownloadNow, curl_off_t, curl_off_t) {
    Transfer& t = *static_cast<Transfer*>(pUser);
    uint32_t dwNow = timeGetTime();
    // The unsigned difference stays right when the 32-bit clock wraps: last activity 0xFFFFFF00
    // and now 0x00000100 give 0x200, or 512 ms.
    if (t.pRequest->dwStallTimeoutMs > 0 && dwNow - t.dwLastActivity > t.pRequest->dwStallTimeoutMs) {
        t.bStalled = true;
        return 1;
    }
    if (t.pRequest->pProgress != nullptr) {
        // libcurl gives 0 for an unknown size, so an announced empty body is reported as -1 too.
        int64_t nAnnounced = nDownloadTotal > 0 ? static_cast<int64_t>(nDownloadTotal) : -1;
        uint64_t uDone = nDownloadNow > 0 ? static_cast<uint64_t>(nDownloadNow) : 0;
        if (!t.pRequest->pProgress->OnBytes(uDone, nAnnounced)) {
            t.bCancelled = true;
            return 1;
        }
    }
    return 0;
}

// Headers count as activity, so a slow but answering server is not called stalled.
size_t OnHeader(char*, size_t uSize, size_t uCount, void* pUser) {
    static_cast<Transfer*>(pUser)->dwLastActivity = timeGetTime();
    return uSize * uCount;
}

// Owns the easy handle, so that each return path of Perform releases it; p is null when libcurl
// could not create one.
struct CurlHandle {
    CURL* p = curl_easy_init();
    ~CurlHandle() {
        if (p != nullptr) {
            curl_easy_cleanup(p);
        }
    }
};

// The callbacks' flags are looked at before the switch because an abort by a callback yields only
// a general write or abort code, which would end up as Failed. eCode alone decides when no flag is
// set.
DownloadResult Classify(CURLcode eCode, const Transfer& t) {
    if (t.bTooLarge || eCode == CURLE_FILESIZE_EXCEEDED) {
        return DownloadResult::TooLarge;
    }
    if (t.bWriteFailed) {
        return DownloadResult::WriteFailed;
    }
    // libcurl uses this one code for the connect time-out and the total time-out, so a connection
    // that takes too long is reported as Stalled as well.
    if (t.bStalled || eCode == CURLE_OPERATION_TIMEDOUT) {
        return DownloadResult::Stalled;
    }
    if (t.bCancelled) {
        return DownloadResult::Cancelled;
    }
    switch (eCode) {
    case CURLE_OK:
        return DownloadResult::Ok;
    case CURLE_HTTP_RETURNED_ERROR:
        return DownloadResult::HttpError;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return DownloadResult::Truncated;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return DownloadResult::BadRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return DownloadResult::ConnectFailed;
    default:
        return DownloadResult::Failed;
    }
}

// Runs the transfer into the file or the memory of t.
DownloadStatus Perform(const DownloadRequest& rRequest, Transfer& t) {
    DownloadStatus status;
    InitCurlOnce();
    CurlHandle handle;
    if (handle.p == nullptr) {
        // Still the default status: Failed, no HTTP status and no bytes.
        return status;
    }
    t.pRequest = &rRequest;
    t.dwLastActivity = timeGetTime();

    CURL* pCurl = handle.p;
    curl_easy_setopt(pCurl, CURLOPT_URL, rRequest.szUrl);
    ApplyWebOnlyOptions(pCurl);
    // Keeps libcurl from using signals for its time-outs, which would not work with transfers on
    // several threads.
    curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
    // Without this the error page of a 404 would be stored as the body and reported as Ok.
    curl_easy_setopt(pCurl, CURLOPT_FAILONERROR, 1L);
    // Ask intermediaries for a fresh copy as well; the caller adds its own cache-busting query.
    curl_slist* pHeaders = curl_slist_append(nullptr, "Cache-Control: no-cache");
    // libcurl keeps only the pointer, so the list must live until curl_easy_perform has returned.
    curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, pHeaders);
    // A value of 0 leaves libcurl's own default connect time-out in force.
    if (rRequest.dwConnectTimeoutMs > 0) {
        curl_easy_setopt(pCurl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(rRequest.dwConnectTimeoutMs));
    }
    if (rRequest.dwTotalTimeoutMs > 0) {
        curl_easy_setopt(pCurl, CURLOPT_TIMEOUT_MS, static_cast<long>(rRequest.dwTotalTimeoutMs));
    }
    if (rRequest.nMaxBytes >= 0) {
        // Refuses a body whose announced length is over the cap before any of it arrives. libcurl
        // takes 0 as no limit, so a cap of 0 is enforced by OnBody alone.
        curl_easy_setopt(pCurl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(rRequest.nMaxBytes));
    }
    curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(pCurl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(pCurl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(pCurl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(pCurl, CURLOPT_XFERINFODATA, &t);
    // Progress calls are off by default; without this line neither the stall check nor cancelling
    // would work.
    curl_easy_setopt(pCurl, CURLOPT_NOPROGRESS, 0L);

    CURLcode eCode = curl_easy_perform(pCurl);
    curl_slist_free_all(pHeaders);
    // Has to run while the handle is still open; the status stays 0 when no response came.
    curl_easy_getinfo(pCurl, CURLINFO_RESPONSE_CODE, &status.nHttpStatus);
    status.uBytes = t.uBytes;
    status.eResult = Classify(eCode, t);
    return status;
}

} // namespace

DownloadStatus DownloadUrlToFile(const DownloadRequest& rRequest) {
    DownloadStatus status;
    // Checked before the file is opened, so a bad request does not empty a file that already
    // exists.
    if (rRequest.szUrl == nullptr || rRequest.szPath == nullptr || rRequest.szPath[0] == '\0' ||
        !HasWebScheme(rRequest.szUrl)) {
        status.eResult = DownloadResult::BadRequest;
        return status;
    }
    Transfer t;
    t.nFd = OpenFd(rRequest.szPath, kO_WRONLY | kO_CREAT | kO_TRUNC | kO_BINARY, kS_IREAD | kS_IWRITE);
    if (t.nFd < 0) {
        status.eResult = DownloadResult::WriteFailed;
        return status;
    }
    status = Perform(rRequest, t);
    // The close comes first in the condition so that it runs after a failed transfer too. An error
    // that shows up only on closing turns an Ok into WriteFailed.
    if (CloseFd(t.nFd) != 0 && status.eResult == DownloadResult::Ok) {
        status.eResult = DownloadResult::WriteFailed;
    }
    // The file was emptied on opening, so after a failure neither its earlier content nor a
    // partial body remains.
    if (status.eResult != DownloadResult::Ok) {
        DeleteFile(rRequest.szPath);
    } else if (rRequest.pProgress != nullptr) {
        // A last report with both numbers equal, such as 5000 of 5000, even if the server never
        // announced a size. The return value is ignored, as there is nothing left to cancel.
        rRequest.pProgress->OnBytes(status.uBytes, static_cast<int64_t>(status.uBytes));
    }
    return status;
}

DownloadStatus DownloadUrlToMemory(const DownloadRequest& rRequest, std::vector<uint8_t>& vOut) {
    vOut.clear();
    DownloadStatus status;
    if (rRequest.szUrl == nullptr || !HasWebScheme(rRequest.szUrl)) {
        status.eResult = DownloadResult::BadRequest;
        return status;
    }
    Transfer t;
    // With pMemory set, OnBody leaves nFd alone, which stays -1.
    t.pMemory = &vOut;
    status = Perform(rRequest, t);
    if (status.eResult != DownloadResult::Ok) {
        // Drops the part that arrived before the failure.
        vOut.clear();
    } else if (rRequest.pProgress != nullptr) {
        rRequest.pProgress->OnBytes(status.uBytes, static_cast<int64_t>(status.uBytes));
    }
    return status;
}

const char* DescribeDownloadResult(DownloadResult eResult) {
    switch (eResult) {
    case DownloadResult::Ok:
        return "ok";
    case DownloadResult::BadRequest:
        return "bad address";
    case DownloadResult::ConnectFailed:
        return "cannot connect";
    case DownloadResult::HttpError:
        return "HTTP error";
    case DownloadResult::Stalled:
        return "stalled / timed out";
    case DownloadResult::TooLarge:
        return "larger than listed";
    case DownloadResult::Truncated:
        return "connection closed early";
    case DownloadResult::WriteFailed:
        return "cannot write the local file";
    case DownloadResult::Cancelled:
        return "cancelled";
    case DownloadResult::Failed:
        break;
    }
    // Reached for Failed and for a value outside the enumeration.
    return "failed";
}

// '%' is encoded as well, so text must pass through only once: "a b" becomes "a%20b", and a second
// pass would make "a%2520b" of it.
std::string PercentEncodeUrlPath(std::string_view strPath) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string strOut;
    strOut.reserve(strPath.size());
    for (char c : strPath) {
        // char may be signed; without the cast a byte such as 0xE9 would be negative and give a
        // wrong index into kDigits.
        auto by = static_cast<unsigned char>(c);
        bool bPlain = (by >= 'a' && by <= 'z') || (by >= 'A' && by <= 'Z') || (by >= '0' && by <= '9');
        if (!bPlain && by > 0x20 && by < 0x7F) {
            switch (by) {
            case '%':
            case '?':
            case '#':
            case '"':
            case '<':
            case '>':
            case '\\':
            case '^':
            case '`':
            case '{':
            case '|':
            case '}':
            case '[':
            case ']':
                break;
            default:
                bPlain = true;
            }
        }
        if (bPlain) {
            strOut += c;
        } else {
            strOut += '%';
            // The high half of the byte comes first: 0xE9 gives digits 14 and 9, so "%E9".
            strOut += kDigits[by >> 4];
            strOut += kDigits[by & 15];
        }
    }
    return strOut;
}

} // namespace plat
