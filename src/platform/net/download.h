// Downloads of one URL to a file with progress reports, time-outs and a size cap (the stand-in for
// the URL moniker download), and the percent-encoding of the bytes a URL cannot carry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Told of the bytes received so far and the size the server announced (-1 while unknown).
// Returning false cancels the download.
class DownloadProgress {
public:
    virtual ~DownloadProgress() = default;
    virtual bool OnBytes(uint64_t uDone, int64_t nAnnounced) = 0;
};

struct DownloadRequest {
    const char* szUrl = nullptr;
    // Game path of the file to write; created or emptied first, deleted again when the download fails.
    const char* szPath = nullptr;
    // A body longer than this fails without being kept; -1: no cap.
    int64_t nMaxBytes = -1;
    uint32_t dwConnectTimeoutMs = 15000;
    // The longest time without a received byte, before the response and within it; 0: no limit.
    uint32_t dwStallTimeoutMs = 30000;
    uint32_t dwTotalTimeoutMs = 0; // 0: no limit
    DownloadProgress* pProgress = nullptr;
};

enum class DownloadResult {
    Ok,
    BadRequest,    // no URL or path, or a scheme other than http and https
    ConnectFailed, // name, connection or redirect failure
    HttpError,     // the server answered with a status of 400 or more
    Stalled,       // nothing arrived for the stall time, or the whole time ran out
    TooLarge,      // the body is longer than the cap
    Truncated,     // the connection closed before the announced size arrived
    WriteFailed,   // the local file could not be created or written
    Cancelled,     // the progress object said stop
    Failed,        // anything else
};

struct DownloadStatus {
    DownloadResult eResult = DownloadResult::Failed;
    long nHttpStatus = 0;
    uint64_t uBytes = 0; // body bytes received
};

// Downloads over http or https (redirects followed, at most 5, only to those schemes); nothing is
// cached. Safe to call from several threads at once.
DownloadStatus DownloadUrlToFile(const DownloadRequest& rRequest);

// The same into memory (szPath is not used); nMaxBytes should be set, as nothing else bounds the
// buffer. vOut is empty unless the download succeeded.
DownloadStatus DownloadUrlToMemory(const DownloadRequest& rRequest, std::vector<uint8_t>& vOut);

// A short English description for log lines ("stalled", "HTTP error", ...).
const char* DescribeDownloadResult(DownloadResult eResult);

// The text with every byte percent-encoded (%XX, upper case) that may not stand as itself in a URL
// path: control bytes, blanks, bytes of 128 and above, '%', '?', '#', and " < > \ ^ ` { | } [ ].
// Letters, digits, '/' and the other punctuation a path may carry stay as they are.
std::string PercentEncodeUrlPath(std::string_view strPath);

} // namespace plat
