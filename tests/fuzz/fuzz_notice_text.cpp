// "notice.txt" from the update server: at most 64 KB of UTF-8 (a byte order mark skipped) shown in the
// updater window. Served over loopback HTTP to the updater's own download.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "packs/settings.h"
#include "packs/updater.h"
#include "packs/updater_internal.h"
#include "support/file_http_server.h"

namespace {

FileHttpServer& Server() {
    static FileHttpServer* s_pServer = new FileHttpServer(); // kept to the end of the process
    return *s_pServer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    FileHttpServer& rServer = Server();
    const std::string strBody(reinterpret_cast<const char*>(pData), uSize);
    rServer.Put("/update/notice.txt", strBody);
    rServer.ClearLog();
    std::snprintf(GetSettings().m_szUpdateURL, sizeof(GetSettings().m_szUpdateURL), "%supdate",
                  rServer.BaseUrl().c_str());
    std::u16string strNotice;
    const bool bShown = DownloadNotice(strNotice);
    if (bShown == strNotice.empty() || strNotice.size() > 65536) {
        __builtin_trap(); // shown exactly when there is text, at most one unit per byte used
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("plain.txt", "Server maintenance at 10:00.\r\nThank you for playing.\r\n");
    sink.AddText("bom_cjk.txt", "\xEF\xBB\xBF\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x8E\xAE\n");
    sink.AddText("malformed.txt", "\xC3\x28 \xE2\x82 \xF0\x28\x8C\xBC \xFF\xFE");
}
