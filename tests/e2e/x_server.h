// An X server of the test's own for the runs that need a real X display: Xvfb picks a free display and
// writes its number to its stdout, so runs side by side never share one; xwininfo looks at its windows.
#pragma once
#include "e2e/client_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// -noreset: a server left without clients, as between two polls before the client connects, resets and
// drops with its old clients one that connected meanwhile, whose window then never shows.
class XServer {
public:
    explicit XServer(const std::string& strFolder)
        : m_xvfb("/usr/bin/Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                 strFolder, {}, strFolder, "xvfb_launcher"),
          m_strFolder(strFolder) {
        // Xvfb picks a free display and writes its number to its stdout, so runs side by side never share one.
        const std::string strOut = strFolder + "/xvfb_launcher.out";
        if (m_xvfb.IsRunning() && e2e::WaitForText(strOut, "\n", 60000)) {
            const std::string strNumber = e2e::ReadFile(strOut);
            if (!strNumber.empty() && strNumber[0] >= '0' && strNumber[0] <= '9') {
                m_strDisplay = ":" + std::to_string(std::atoi(strNumber.c_str()));
            }
        }
    }
    ~XServer() {
        m_xvfb.Signal(SIGTERM);
        int nExit = -1;
        m_xvfb.Wait(10000, &nExit);
    }
    bool IsRunning() { return !m_strDisplay.empty() && m_xvfb.IsRunning(); }
    // The server ends at once, by its process id, as a crashed or killed desktop does.
    bool Kill() {
        int nExit = -1;
        return m_xvfb.Signal(SIGKILL) && m_xvfb.Wait(10000, &nExit);
    }
    const std::string& Display() const { return m_strDisplay; }
    // A window destroyed while xwininfo walks the tree ends it with an X error and a partial listing, so
    // only a query that ran to its end counts; a failed one is asked again.
    std::optional<std::string> QueryOnce(const std::vector<std::string>& vArgs) {
        std::vector<std::string> vAll = vArgs;
        vAll.insert(vAll.end(), {"-display", m_strDisplay});
        ClientProcess query("/usr/bin/xwininfo", vAll, m_strFolder, {}, m_strFolder, "xwininfo");
        int nExit = -1;
        if (!query.Wait(10000, &nExit) || nExit != 0) {
            return std::nullopt;
        }
        return query.Stdout();
    }
    std::string Query(const std::vector<std::string>& vArgs, int nTries = 20) {
        for (int nTry = 0; nTry < nTries; ++nTry) {
            if (std::optional<std::string> strOut = QueryOnce(vArgs)) {
                return *strOut;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }
    std::string Tree() { return Query({"-root", "-tree"}); }
    // xwininfo also fails on a name no window has yet, so a few tries only.
    bool IsViewable(const std::string& strName) {
        return Query({"-name", strName}, 3).find("Map State: IsViewable") != std::string::npos;
    }
    // Gone only by a whole listing of the tree, never by a failed one.
    bool IsGone(const std::string& strQuotedTitle) {
        const std::optional<std::string> strTree = QueryOnce({"-root", "-tree"});
        return strTree && strTree->find("0x") != std::string::npos &&
               strTree->find(strQuotedTitle) == std::string::npos;
    }

private:
    std::string m_strDisplay;
    ClientProcess m_xvfb;
    std::string m_strFolder;
};

} // namespace e2e
