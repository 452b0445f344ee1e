// RunUpdaterWindow for "-nolauncher": the update run under a small progress window of its own,
// drawn by an exchangeable window back end (headless until the application shell provides one).
#include "packs/updater.h"

#include "packs/game_file.h"
#include "packs/language.h"
#include "packs/settings.h"
#include "platform/base/clock.h"

#include <cstdio>

namespace {

// Runs the automatic update with a small text window that shows which file is being fetched.
// RunUpdaterWindow passes a progress object to RunAutoUpdate, and its FileStarted creates the
// window on first use and then refreshes the text. The back end here keeps only the text and draws
// nothing.
class HeadlessUpdaterWindow : public UpdaterWindow {
public:
    bool Create() override { return true; }
    void SetText(const char* szUtf8) override { m_strText = szUtf8; }
    void PumpMessages() override {}

private:
    std::string m_strText;
};

} // namespace

std::unique_ptr<UpdaterWindow> CreateHeadlessUpdaterWindow() {
    return std::make_unique<HeadlessUpdaterWindow>();
}

std::string FormatUpdaterWindowText(int nLanguage, int nIndex, int nCount) {
    static const char* const kFormats[] = {
        "Updating game files... %d / %d",
        "\xE6\xAD\xA3\xE5\x9C\xA8\xE6\x9B\xB4\xE6\x96\xB0\xE9\x81\x8A\xE6\x88\xB2\xE6\xAA\x94\xE6\xA1\x88\xE2\x80\xA6 "
        "%d / %d", // 正在更新遊戲檔案…
        "\xE6\xAD\xA3\xE5\x9C\xA8\xE6\x9B\xB4\xE6\x96\xB0\xE6\xB8\xB8\xE6\x88\x8F\xE6\x96\x87\xE4\xBB\xB6\xE2\x80\xA6 "
        "%d / %d", // 正在更新游戏文件…
    };
    // A language outside 0 to 2 falls back to the second format. Each format needs exactly two %d,
    // index before count, to match the call below.
    const char* szFormat = nLanguage >= 0 && nLanguage <= 2 ? kFormats[nLanguage] : kFormats[1];
    char szText[128];
    std::snprintf(szText, sizeof(szText), szFormat, nIndex, nCount);
    return szText;
}

UPD_WindowProgress::~UPD_WindowProgress() = default;

void UPD_WindowProgress::Status(const char16_t*) {}

void UPD_WindowProgress::Bytes(uint64_t, uint64_t) {}

void UPD_WindowProgress::FileStarted(int nIndex, int nCount, const char*) {
    // Created with the first file, so a run that fetches nothing opens no window. If Create fails,
    // the pointer is emptied: the update goes on without a window, and the next file tries again.
    if (m_pWindow == nullptr) {
        m_pWindow = CreateHeadlessUpdaterWindow();
        if (m_pWindow != nullptr && !m_pWindow->Create()) {
            m_pWindow.reset();
        }
    }
    // The index counts from zero, so file 0 of 5 is shown as "1 / 5".
    m_strText = FormatUpdaterWindowText(g_nSelectedLanguage, nIndex + 1, nCount);
    if (m_pWindow != nullptr) {
        m_pWindow->SetText(m_strText.c_str());
        m_pWindow->PumpMessages();
    }
}

bool RunUpdaterWindow() {
    bool bPackUpdated = false;
    int nResult = kUpdateNothingDone;
    {
        UPD_WindowProgress progress;
        nResult = RunAutoUpdate(&progress, &bPackUpdated);
        // At most one retry, and only after a failure with the retry flag set; other results are
        // kept as they are.
        if (nResult == kUpdateFailed && GetUpdateRetryFlag()) {
            plat::Sleep(GetUpdaterTimeouts().dwRetryWaitMs);
            // The second run gets its own flag, so a pack replaced during the failed first run
            // still leads to the reload below.
            bool bSecond = false;
            nResult = RunAutoUpdate(&progress, &bSecond);
            bPackUpdated = bPackUpdated || bSecond;
        }
    }
    if (bPackUpdated) {
        // The next lookup loads the new pack; its GM.ini may have changed too.
        DropPackIndex();
        ReadPackSettingsFile();
    }
    // True means that the program has to exit. False also covers a failed update, so it is no sign
    // of success.
    return nResult == kUpdateMustExit;
}
