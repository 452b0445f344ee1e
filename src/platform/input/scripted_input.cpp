// The scripted input source: the parser of the step file, and a wait source of the window queue that
// performs the steps that are due on every pump (a timer descriptor wakes a waiting GetMessage when the
// next step falls due).
#include "platform/input/scripted_input.h"

#include "platform/base/clock.h"
#include "platform/win/keyboard.h"
#include "platform/win/queue_wait.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <sys/timerfd.h>
#include <unistd.h>

namespace plat {
namespace {

struct KeyName {
    const char* szName;
    int nKey;
};

constexpr KeyName kKeyNames[] = {
    {"tab", VK_TAB},        {"enter", VK_RETURN},  {"return", VK_RETURN}, {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},
    {"backspace", VK_BACK}, {"space", VK_SPACE},   {"up", VK_UP},         {"down", VK_DOWN},     {"left", VK_LEFT},
    {"right", VK_RIGHT},    {"home", VK_HOME},     {"end", VK_END},       {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT},
    {"insert", VK_INSERT},  {"delete", VK_DELETE}, {"shift", VK_SHIFT},   {"ctrl", VK_CONTROL},  {"alt", VK_MENU},
};

// The control character a key types (what the system's key translation makes of it), or 0.
char ControlCharOf(int nKey) {
    switch (nKey) {
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

bool ParseNumber(const std::string& strWord, long nMin, long nMax, long& rOut) {
    if (strWord.empty()) {
        return false;
    }
    errno = 0;
    char* pEnd = nullptr;
    long nValue = std::strtol(strWord.c_str(), &pEnd, 0);
    if (errno != 0 || *pEnd != '\0' || nValue < nMin || nValue > nMax) {
        return false;
    }
    rOut = nValue;
    return true;
}

bool ParseKeyName(const std::string& strName, int& rKey) {
    std::string strLower = strName;
    std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (strLower.size() == 1 &&
        ((strLower[0] >= 'a' && strLower[0] <= 'z') || (strLower[0] >= '0' && strLower[0] <= '9'))) {
        rKey = std::toupper(static_cast<unsigned char>(strLower[0]));
        return true;
    }
    if (strLower.size() >= 2 && strLower[0] == 'f') {
        long nNumber = 0;
        if (ParseNumber(strLower.substr(1), 1, 12, nNumber) && strLower[1] != '0') {
            rKey = VK_F1 + static_cast<int>(nNumber) - 1;
            return true;
        }
    }
    for (const KeyName& r : kKeyNames) {
        if (strLower == r.szName) {
            rKey = r.nKey;
            return true;
        }
    }
    long nValue = 0;
    if (ParseNumber(strLower, 1, 254, nValue)) {
        rKey = static_cast<int>(nValue);
        return true;
    }
    return false;
}

std::string LineError(int nLine, const std::string& strReason) {
    return "line " + std::to_string(nLine) + ": " + strReason;
}

// "wait KIND ..." after its time; false with the reason.
bool ParseWait(std::istringstream& in, const std::string& strLine, uint32_t uAt, std::vector<ScriptedStep>& vOut,
               std::string& strReason) {
    std::string strKind;
    in >> strKind;
    ScriptedStep step;
    step.uAtMs = uAt;
    if (strKind == "log") {
        const std::streamoff nEnd = in.tellg();
        if (nEnd >= 0 && static_cast<size_t>(nEnd) + 1 < strLine.size()) {
            step.strText = strLine.substr(static_cast<size_t>(nEnd) + 1);
        }
        if (step.strText.empty()) {
            strReason = "wait log needs a text";
            return false;
        }
        step.eKind = ScriptedStepKind::WaitLog;
        vOut.push_back(std::move(step));
        return true;
    }
    if (strKind == "scene") {
        step.eKind = ScriptedStepKind::WaitScene;
    } else if (strKind == "shown") {
        step.eKind = ScriptedStepKind::WaitShown;
    } else if (strKind == "enabled") {
        step.eKind = ScriptedStepKind::WaitEnabled;
    } else if (strKind == "hidden") {
        step.eKind = ScriptedStepKind::WaitHidden;
    } else if (strKind == "message") {
        step.eKind = ScriptedStepKind::WaitMessage;
    } else if (strKind == "frames") {
        step.eKind = ScriptedStepKind::WaitFrames;
    } else {
        strReason = "wait needs scene, shown, enabled, hidden, message, frames or log, not " +
                    (strKind.empty() ? "nothing" : strKind);
        return false;
    }
    std::vector<std::string> vArgs;
    // A word starting with '#' begins a comment to the line's end.
    for (std::string strArg; in >> strArg && strArg[0] != '#';) {
        vArgs.push_back(strArg);
    }
    long nId = 0;
    long nTimeout = kScriptedWaitTimeoutMs;
    const long nIdMin = step.eKind == ScriptedStepKind::WaitMessage  ? 0
                        : step.eKind == ScriptedStepKind::WaitFrames ? 1
                                                                     : INT32_MIN;
    const long nIdMax = step.eKind == ScriptedStepKind::WaitMessage  ? UINT16_MAX
                        : step.eKind == ScriptedStepKind::WaitFrames ? 1000
                                                                     : INT32_MAX;
    if (vArgs.empty() || vArgs.size() > 2 || !ParseNumber(vArgs[0], nIdMin, nIdMax, nId)) {
        strReason = "wait " + strKind + " needs an id and may have a timeout";
        return false;
    }
    if (vArgs.size() == 2 && !ParseNumber(vArgs[1], 1, 3600000, nTimeout)) {
        strReason = "bad timeout " + vArgs[1];
        return false;
    }
    step.nId = static_cast<int32_t>(nId);
    step.uTimeoutMs = static_cast<uint32_t>(nTimeout);
    vOut.push_back(std::move(step));
    return true;
}

// One step line (after its time) into steps at uAt; false with the reason.
bool ParseCommand(std::istringstream& in, const std::string& strLine, uint32_t uAt, std::vector<ScriptedStep>& vOut,
                  std::string& strReason) {
    std::string strCommand;
    if (!(in >> strCommand)) {
        strReason = "a time needs a command";
        return false;
    }
    std::vector<std::string> vArgs;
    if (strCommand == "text") {
        // Everything after the one blank that follows the word, blanks included.
        const std::streamoff nEnd = in.tellg();
        std::string strText;
        if (nEnd >= 0 && static_cast<size_t>(nEnd) + 1 < strLine.size()) {
            strText = strLine.substr(static_cast<size_t>(nEnd) + 1);
        }
        if (strText.empty()) {
            strReason = "text needs something to type";
            return false;
        }
        ScriptedStep step;
        step.uAtMs = uAt;
        step.eKind = ScriptedStepKind::Text;
        step.strText = std::move(strText);
        vOut.push_back(std::move(step));
        return true;
    }
    if (strCommand == "wait") {
        return ParseWait(in, strLine, uAt, vOut, strReason);
    }
    // A word starting with '#' begins a comment to the line's end.
    for (std::string strArg; in >> strArg && strArg[0] != '#';) {
        vArgs.push_back(strArg);
    }
    auto point = [&](ScriptedStepKind eKind, MouseButton eButton, uint32_t uAtMs) {
        ScriptedStep step;
        step.uAtMs = uAtMs;
        step.eKind = eKind;
        step.eButton = eButton;
        long nX = 0;
        long nY = 0;
        ParseNumber(vArgs[0], -100000, 100000, nX);
        ParseNumber(vArgs[1], -100000, 100000, nY);
        step.nX = static_cast<int>(nX);
        step.nY = static_cast<int>(nY);
        vOut.push_back(step);
    };
    auto pointArgsOk = [&](size_t uMin, size_t uMax) {
        long n = 0;
        if (vArgs.size() < uMin || vArgs.size() > uMax || !ParseNumber(vArgs[0], -100000, 100000, n) ||
            !ParseNumber(vArgs[1], -100000, 100000, n)) {
            strReason = strCommand + " needs X and Y" + (uMax > 2 ? " and may have a hold time" : "");
            return false;
        }
        return true;
    };
    if (strCommand == "click" || strCommand == "rclick") {
        if (!pointArgsOk(2, 3)) {
            return false;
        }
        long nHold = kScriptedClickHoldMs;
        if (vArgs.size() == 3 && !ParseNumber(vArgs[2], 0, 600000, nHold)) {
            strReason = "bad hold time " + vArgs[2];
            return false;
        }
        const MouseButton eButton = strCommand == "click" ? MouseButton::Left : MouseButton::Right;
        point(ScriptedStepKind::Move, eButton, uAt);
        point(ScriptedStepKind::ButtonDown, eButton, uAt);
        point(ScriptedStepKind::ButtonUp, eButton, uAt + static_cast<uint32_t>(nHold));
        return true;
    }
    if (strCommand == "hold") {
        long nHold = 0;
        if (!pointArgsOk(3, 3) || !ParseNumber(vArgs[2], 1, 600000, nHold)) {
            strReason = "hold needs X, Y and a hold time";
            return false;
        }
        point(ScriptedStepKind::Move, MouseButton::Left, uAt);
        point(ScriptedStepKind::ButtonDown, MouseButton::Left, uAt);
        point(ScriptedStepKind::ButtonUp, MouseButton::Left, uAt + static_cast<uint32_t>(nHold));
        vOut.back().uFramedHoldMs = static_cast<uint32_t>(nHold);
        return true;
    }
    if (strCommand == "move" || strCommand == "down" || strCommand == "up") {
        if (!pointArgsOk(2, 2)) {
            return false;
        }
        const ScriptedStepKind eKind = strCommand == "move"   ? ScriptedStepKind::Move
                                       : strCommand == "down" ? ScriptedStepKind::ButtonDown
                                                              : ScriptedStepKind::ButtonUp;
        point(eKind, MouseButton::Left, uAt);
        return true;
    }
    if (strCommand == "key" || strCommand == "keydown" || strCommand == "keyup") {
        int nKey = 0;
        if (vArgs.size() != 1 || !ParseKeyName(vArgs[0], nKey)) {
            strReason = strCommand + " needs one key name";
            return false;
        }
        ScriptedStep step;
        step.uAtMs = uAt;
        step.nKey = nKey;
        step.eKind = strCommand == "keyup" ? ScriptedStepKind::KeyUp : ScriptedStepKind::KeyDown;
        vOut.push_back(step);
        if (strCommand == "key") {
            step.uAtMs = uAt + kScriptedKeyHoldMs;
            step.eKind = ScriptedStepKind::KeyUp;
            vOut.push_back(step);
        }
        return true;
    }
    if (strCommand == "close" && vArgs.empty()) {
        ScriptedStep step;
        step.uAtMs = uAt;
        step.eKind = ScriptedStepKind::Close;
        vOut.push_back(step);
        return true;
    }
    strReason = "unknown command " + strCommand;
    return false;
}

const ScriptedInputProbe* g_pProbe = nullptr;

// The client log lines since the script started, less those the log waits used up. The log is written from
// any thread; the lines are kept only while a script runs, and at most kMaxLogLines of them.
constexpr size_t kMaxLogLines = 4096;
std::mutex g_logMutex;
std::vector<std::string> g_vLogLines;
bool g_bKeepLogLines = false;
// The types of the server messages handled since the script started, less those the message waits used up;
// kept like the log lines.
std::vector<uint16_t> g_vMessages;
bool g_bMessageRefused = false; // the message being dispatched was refused

// True when a kept line holds the text; that line and the ones before it are used up.
bool TakeLogLine(const std::string& strText) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    for (size_t i = 0; i < g_vLogLines.size(); ++i) {
        if (g_vLogLines[i].find(strText) != std::string::npos) {
            g_vLogLines.erase(g_vLogLines.begin(), g_vLogLines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return true;
        }
    }
    return false;
}

// True when a kept message has the type; it and the ones before it are used up.
bool TakeMessage(int32_t nType) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    for (size_t i = 0; i < g_vMessages.size(); ++i) {
        if (g_vMessages[i] == nType) {
            g_vMessages.erase(g_vMessages.begin(), g_vMessages.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return true;
        }
    }
    return false;
}

class ScriptedInputSource final : public QueueWaitSource {
public:
    ScriptedInputSource(HWND hWnd, InputScript script, ScriptedInputClock pClock)
        : m_hWnd(hWnd), m_script(std::move(script)), m_pClock(pClock != nullptr ? pClock : &timeGetTime) {
        m_uStart = m_pClock();
        m_nTimerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    }
    ~ScriptedInputSource() override {
        if (m_nTimerFd >= 0) {
            close(m_nTimerFd);
        }
    }

    void Pump() override {
        if (m_nTimerFd >= 0) {
            uint64_t uExpirations = 0;
            ssize_t nRead = read(m_nTimerFd, &uExpirations, sizeof(uExpirations));
            (void)nRead;
        }
        NotePressesRead();
        while (m_uNext < m_script.vSteps.size()) {
            const ScriptedStep& rStep = m_script.vSteps[m_uNext];
            const uint32_t uNow = m_pClock();
            if (rStep.uAtMs > uNow - m_uStart) {
                return;
            }
            if (!IsScriptedWait(rStep.eKind)) {
                if (HoldsButton(rStep, uNow)) {
                    return;
                }
                ++m_uNext;
                Perform(rStep);
                continue;
            }
            if (!m_bWaiting) {
                m_bWaiting = true;
                m_uWaitStart = uNow;
                m_uReadsAtWait = GetMouseStateReads();
            }
            if (IsMet(rStep)) {
                // The steps after a wait count from the moment it was met.
                m_bWaiting = false;
                m_uStart = uNow;
                ++m_uNext;
                continue;
            }
            if (uNow - m_uWaitStart < rStep.uTimeoutMs) {
                return;
            }
            Fail(rStep);
            return;
        }
    }

    void AppendWaitFds(std::vector<QueueWaitFd>& vFds) override {
        if (m_nTimerFd < 0 || m_uNext >= m_script.vSteps.size()) {
            return;
        }
        const uint32_t uElapsed = m_pClock() - m_uStart;
        const ScriptedStep& rStep = m_script.vSteps[m_uNext];
        uint32_t uWait = rStep.uAtMs > uElapsed ? rStep.uAtMs - uElapsed : 1;
        if (m_bWaiting || m_bHoldingRelease) {
            // The game's state is asked again at this pace while a wait or a release holds.
            uWait = kWaitPollMs;
        }
        itimerspec timing{};
        timing.it_value.tv_sec = uWait / 1000;
        timing.it_value.tv_nsec = static_cast<long>(uWait % 1000) * 1000000L;
        timerfd_settime(m_nTimerFd, 0, &timing, nullptr);
        vFds.push_back(QueueWaitFd{m_nTimerFd, POLLIN});
    }

    size_t Pending() const { return m_script.vSteps.size() - m_uNext; }

private:
    static constexpr uint32_t kWaitPollMs = 10;
    // A press or release waits at most this long for the game to read the mouse.
    static constexpr uint32_t kMaxReleaseHoldMs = 10000;

    // A button is released only once the game has read the mouse since its press: a frame slower than the
    // hold would otherwise see neither (the game reads the mouse once a frame). A press where an earlier move
    // step put the pointer waits until the game has read the mouse twice since the pointer came there, so a
    // whole frame has picked what lies under it (a slow frame would otherwise take the move and the press
    // together, before its picking). Nothing is held while the mouse has never been read (a program that only
    // takes the window messages), nor for longer than kMaxReleaseHoldMs.
    bool HoldsButton(const ScriptedStep& rStep, uint32_t uNow) {
        const uint32_t uReads = GetMouseStateReads();
        bool bHold = false;
        if (rStep.eKind == ScriptedStepKind::ButtonUp) {
            const size_t uButton =
                static_cast<size_t>(rStep.eButton) < kHeldButtons ? static_cast<size_t>(rStep.eButton) : 0;
            bHold = uReads != 0 && (uReads == m_auReadsAtPress[uButton] ||
                                    (rStep.uFramedHoldMs != 0 && HoldsFramedPress(rStep, uButton, uReads, uNow)));
        } else if (rStep.eKind == ScriptedStepKind::ButtonDown) {
            bHold = !m_bLastMoveChanged && uReads != 0 && uReads - m_uReadsAtMove < 2;
        }
        if (bHold && !m_bHoldingRelease) {
            m_bHoldingRelease = true;
            m_uHoldStart = uNow;
        }
        if (bHold && uNow - m_uHoldStart < kMaxReleaseHoldMs) {
            return true;
        }
        if (m_bHoldingRelease) {
            // The steps after it keep their distances from it: a slow frame does not crowd them together
            // (two clicks held apart would otherwise come as a double click).
            m_uStart += uNow - m_uHoldStart;
            m_bHoldingRelease = false;
        }
        return false;
    }

    // The first pump that finds the game has read the mouse since a press: no later than the game took the
    // press (it takes the press's message before its next frame, and that frame's read shows it held).
    void NotePressesRead() {
        const uint32_t uReads = GetMouseStateReads();
        for (size_t i = 0; i < kHeldButtons; ++i) {
            if (m_abPressUnread[i] && uReads != m_auReadsAtPress[i]) {
                m_abPressUnread[i] = false;
                m_auPressReadAt[i] = m_pClock();
            }
        }
    }

    // A "hold" release waits until HOLD ms have passed since the press was seen read, then for one more read
    // of the mouse: that frame came after the hold time, and the release's message comes after it.
    bool HoldsFramedPress(const ScriptedStep& rStep, size_t uButton, uint32_t uReads, uint32_t uNow) {
        if (m_abPressUnread[uButton] || uNow - m_auPressReadAt[uButton] < rStep.uFramedHoldMs) {
            return true;
        }
        if (!m_bHoldTimeUp) {
            m_bHoldTimeUp = true;
            m_uReadsAtHoldTimeUp = uReads;
            return true;
        }
        if (uReads == m_uReadsAtHoldTimeUp) {
            return true;
        }
        m_bHoldTimeUp = false;
        return false;
    }

    bool IsMet(const ScriptedStep& rStep) {
        const ScriptedInputProbe* pProbe = g_pProbe;
        switch (rStep.eKind) {
        case ScriptedStepKind::WaitScene:
            return pProbe != nullptr && pProbe->pCurrentScene != nullptr && pProbe->pCurrentScene() == rStep.nId;
        case ScriptedStepKind::WaitShown:
        case ScriptedStepKind::WaitEnabled: {
            if (pProbe == nullptr || pProbe->pControlState == nullptr) {
                return false;
            }
            const uint32_t uWanted = rStep.eKind == ScriptedStepKind::WaitShown
                                         ? kScriptedControlShown
                                         : kScriptedControlShown | kScriptedControlEnabled;
            return (pProbe->pControlState(rStep.nId) & uWanted) == uWanted;
        }
        case ScriptedStepKind::WaitHidden:
            return pProbe != nullptr && pProbe->pControlState != nullptr &&
                   (pProbe->pControlState(rStep.nId) & kScriptedControlShown) == 0;
        case ScriptedStepKind::WaitLog:
            return TakeLogLine(rStep.strText);
        case ScriptedStepKind::WaitMessage:
            return TakeMessage(rStep.nId);
        case ScriptedStepKind::WaitFrames:
            return GetMouseStateReads() - m_uReadsAtWait >= static_cast<uint32_t>(rStep.nId);
        default:
            return true;
        }
    }

    void Fail(const ScriptedStep& rStep) {
        const std::string strReport = "Scripted input: line " + std::to_string(rStep.nLine) + " (" + rStep.strWhat +
                                      ") not met in " + std::to_string(rStep.uTimeoutMs) + " ms";
        // Nothing more of this script runs, whatever the failure function does.
        m_uNext = m_script.vSteps.size();
        m_bWaiting = false;
        const ScriptedInputProbe* pProbe = g_pProbe;
        if (pProbe != nullptr && pProbe->pWaitFailed != nullptr) {
            pProbe->pWaitFailed(strReport.c_str());
            return;
        }
        std::fprintf(stderr, "%s\n", strReport.c_str());
        std::fflush(stderr);
        std::_Exit(kScriptedWaitFailedExitCode);
    }

    LPARAM ClientPoint(const ScriptedStep& rStep) const {
        RECT rc{};
        int nX = rStep.nX;
        int nY = rStep.nY;
        if (GetClientRect(m_hWnd, &rc) && rc.right > 0 && rc.bottom > 0 && m_script.nDesignWidth > 0 &&
            m_script.nDesignHeight > 0) {
            nX = static_cast<int>(static_cast<int64_t>(rStep.nX) * rc.right / m_script.nDesignWidth);
            nY = static_cast<int>(static_cast<int64_t>(rStep.nY) * rc.bottom / m_script.nDesignHeight);
        }
        return MAKELPARAM(nX, nY);
    }

    void Perform(const ScriptedStep& rStep) {
        switch (rStep.eKind) {
        case ScriptedStepKind::Move:
            MovePointer(rStep);
            break;
        case ScriptedStepKind::ButtonDown:
        case ScriptedStepKind::ButtonUp: {
            const bool bDown = rStep.eKind == ScriptedStepKind::ButtonDown;
            const bool bLeft = rStep.eButton == MouseButton::Left;
            const uint32_t uFlag = bLeft ? MK_LBUTTON : MK_RBUTTON;
            m_uButtons = bDown ? (m_uButtons | uFlag) : (m_uButtons & ~uFlag);
            FeedMouseButton(rStep.eButton, bDown);
            if (bDown && static_cast<size_t>(rStep.eButton) < kHeldButtons) {
                m_auReadsAtPress[static_cast<size_t>(rStep.eButton)] = GetMouseStateReads();
                m_abPressUnread[static_cast<size_t>(rStep.eButton)] = true;
                m_bHoldTimeUp = false;
            }
            const uint32_t uMsg =
                bLeft ? (bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP);
            PostMessage(m_hWnd, uMsg, m_uButtons, ClientPoint(rStep));
            break;
        }
        case ScriptedStepKind::Text:
            FeedTextInput(m_hWnd, rStep.strText.c_str());
            break;
        case ScriptedStepKind::KeyDown:
        case ScriptedStepKind::KeyUp: {
            const bool bDown = rStep.eKind == ScriptedStepKind::KeyDown;
            PostMessage(m_hWnd, bDown ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(rStep.nKey),
                        MakeKeyLParam(0, false, false, !bDown, !bDown));
            if (bDown && ControlCharOf(rStep.nKey) != 0) {
                FeedControlKey(m_hWnd, ControlCharOf(rStep.nKey));
            }
            break;
        }
        case ScriptedStepKind::Close:
            PostMessage(m_hWnd, WM_CLOSE, 0, 0);
            break;
        case ScriptedStepKind::WaitScene:
        case ScriptedStepKind::WaitShown:
        case ScriptedStepKind::WaitEnabled:
        case ScriptedStepKind::WaitHidden:
        case ScriptedStepKind::WaitLog:
        case ScriptedStepKind::WaitMessage:
        case ScriptedStepKind::WaitFrames:
            break; // Pump holds the waits
        }
    }

    void MovePointer(const ScriptedStep& rStep) {
        const LPARAM lPoint = ClientPoint(rStep);
        const int nX = GET_X_LPARAM(lPoint);
        const int nY = GET_Y_LPARAM(lPoint);
        if (m_bPointerKnown) {
            FeedMouseMotion(nX - m_nPointerX, nY - m_nPointerY);
        }
        m_bLastMoveChanged = !m_bPointerKnown || nX != m_nPointerX || nY != m_nPointerY;
        if (m_bLastMoveChanged) {
            m_uReadsAtMove = GetMouseStateReads();
        }
        m_bPointerKnown = true;
        m_nPointerX = nX;
        m_nPointerY = nY;
        PostMessage(m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(1, WM_MOUSEMOVE));
        PostMessage(m_hWnd, WM_MOUSEMOVE, m_uButtons, lPoint);
    }

    HWND m_hWnd;
    InputScript m_script;
    ScriptedInputClock m_pClock;
    uint32_t m_uStart = 0; // the script's start, then the moment the last wait was met
    size_t m_uNext = 0;
    bool m_bWaiting = false;
    uint32_t m_uWaitStart = 0;
    uint32_t m_uReadsAtWait = 0; // the mouse reads when the wait began, for a frames wait
    static constexpr size_t kHeldButtons = 2;
    uint32_t m_auReadsAtPress[kHeldButtons] = {};
    // Whether the game has read the mouse since a button's press, and when the script first saw it had.
    bool m_abPressUnread[kHeldButtons] = {};
    uint32_t m_auPressReadAt[kHeldButtons] = {};
    // A "hold" release's hold time is up; the mouse reads then.
    bool m_bHoldTimeUp = false;
    uint32_t m_uReadsAtHoldTimeUp = 0;
    // Whether the last move (a click's own) brought the pointer somewhere new, and the mouse reads then.
    bool m_bLastMoveChanged = true;
    uint32_t m_uReadsAtMove = 0;
    bool m_bHoldingRelease = false;
    uint32_t m_uHoldStart = 0;
    int m_nTimerFd = -1;
    uint32_t m_uButtons = 0;
    bool m_bPointerKnown = false;
    int m_nPointerX = 0;
    int m_nPointerY = 0;
};

std::unique_ptr<ScriptedInputSource> g_pSource;

} // namespace

bool IsScriptedWait(ScriptedStepKind eKind) {
    return eKind == ScriptedStepKind::WaitScene || eKind == ScriptedStepKind::WaitShown ||
           eKind == ScriptedStepKind::WaitEnabled || eKind == ScriptedStepKind::WaitHidden ||
           eKind == ScriptedStepKind::WaitLog || eKind == ScriptedStepKind::WaitMessage ||
           eKind == ScriptedStepKind::WaitFrames;
}

bool ParseInputScript(std::string_view strText, InputScript& rOut, std::string& strError) {
    InputScript script;
    std::istringstream lines{std::string(strText)};
    std::string strLine;
    int nLine = 0;
    uint32_t uPrevious = 0;
    // The steps since the last wait: they sort by time among themselves, never across a wait.
    std::vector<ScriptedStep> vSegment;
    auto endSegment = [&]() {
        std::stable_sort(vSegment.begin(), vSegment.end(),
                         [](const ScriptedStep& a, const ScriptedStep& b) { return a.uAtMs < b.uAtMs; });
        script.vSteps.insert(script.vSteps.end(), std::make_move_iterator(vSegment.begin()),
                             std::make_move_iterator(vSegment.end()));
        vSegment.clear();
    };
    while (std::getline(lines, strLine)) {
        ++nLine;
        if (!strLine.empty() && strLine.back() == '\r') {
            strLine.pop_back();
        }
        std::istringstream in(strLine);
        std::string strTime;
        if (!(in >> strTime) || strTime[0] == '#') {
            continue;
        }
        if (strTime == "design") {
            long nWidth = 0;
            long nHeight = 0;
            std::string strWidth;
            std::string strHeight;
            std::string strMore;
            if (!(in >> strWidth >> strHeight) || (in >> strMore) || !ParseNumber(strWidth, 1, 100000, nWidth) ||
                !ParseNumber(strHeight, 1, 100000, nHeight)) {
                strError = LineError(nLine, "design needs a width and a height");
                return false;
            }
            script.nDesignWidth = static_cast<int>(nWidth);
            script.nDesignHeight = static_cast<int>(nHeight);
            continue;
        }
        long nMs = 0;
        uint32_t uAt = 0;
        if (strTime == "wait") {
            // No time: the wait comes right after the previous line; its word is the command.
            uAt = uPrevious;
            in.clear();
            in.seekg(0);
        } else if (strTime == "at") {
            std::string strMs;
            if (!(in >> strMs) || !ParseNumber(strMs, 0, 86400000, nMs)) {
                strError = LineError(nLine, "at needs a time in milliseconds");
                return false;
            }
            uAt = static_cast<uint32_t>(nMs);
        } else if (strTime[0] == '+' && ParseNumber(strTime.substr(1), 0, 86400000, nMs)) {
            uAt = uPrevious + static_cast<uint32_t>(nMs);
        } else {
            strError = LineError(nLine, "a step begins with \"at MS\", \"+MS\" or \"wait\", not " + strTime);
            return false;
        }
        const std::streamoff nCommandAt = in.tellg();
        std::string strReason;
        if (!ParseCommand(in, strLine, uAt, vSegment, strReason)) {
            strError = LineError(nLine, strReason);
            return false;
        }
        uPrevious = uAt;
        if (!vSegment.empty() && IsScriptedWait(vSegment.back().eKind)) {
            ScriptedStep wait = std::move(vSegment.back());
            vSegment.pop_back();
            wait.nLine = nLine;
            const size_t uFrom = strLine.find("wait", nCommandAt > 0 ? static_cast<size_t>(nCommandAt) : 0);
            wait.strWhat = uFrom == std::string::npos ? std::string("wait") : strLine.substr(uFrom);
            endSegment();
            script.vSteps.push_back(std::move(wait));
            uPrevious = 0;
        }
    }
    endSegment();
    rOut = std::move(script);
    return true;
}

void StartScriptedInput(HWND hWnd, InputScript script, ScriptedInputClock pClock) {
    StopScriptedInput();
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_vLogLines.clear();
        g_vMessages.clear();
        g_bKeepLogLines = true;
    }
    g_pSource = std::make_unique<ScriptedInputSource>(hWnd, std::move(script), pClock);
    AddQueueWaitSource(g_pSource.get());
}

bool StartScriptedInputFromEnvironment(HWND hWnd, std::string* pstrReport) {
    const char* szPath = std::getenv(kScriptedInputVariable);
    if (szPath == nullptr || *szPath == '\0') {
        return true;
    }
    std::ifstream file(szPath, std::ios::binary);
    if (!file) {
        if (pstrReport != nullptr) {
            *pstrReport = std::string("Scripted input: cannot read ") + szPath;
        }
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    InputScript script;
    std::string strError;
    if (!ParseInputScript(text.str(), script, strError)) {
        if (pstrReport != nullptr) {
            *pstrReport = std::string("Scripted input: ") + szPath + ", " + strError;
        }
        return false;
    }
    if (pstrReport != nullptr) {
        *pstrReport = "Scripted input: " + std::to_string(script.vSteps.size()) + " steps from " + szPath;
    }
    StartScriptedInput(hWnd, std::move(script), nullptr);
    return true;
}

void StopScriptedInput() {
    if (g_pSource != nullptr) {
        RemoveQueueWaitSource(g_pSource.get());
        g_pSource.reset();
    }
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_vLogLines.clear();
    g_vMessages.clear();
    g_bKeepLogLines = false;
}

void SetScriptedInputProbe(const ScriptedInputProbe* pProbe) {
    g_pProbe = pProbe;
}

void NoteScriptedInputLogLine(std::string_view strLine) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (!g_bKeepLogLines) {
        return;
    }
    if (g_vLogLines.size() >= kMaxLogLines) {
        g_vLogLines.erase(g_vLogLines.begin());
    }
    g_vLogLines.emplace_back(strLine);
}

void RefuseScriptedInputMessage() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_bMessageRefused = true;
}

void NoteScriptedInputMessage(uint16_t wType) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    const bool bRefused = g_bMessageRefused;
    g_bMessageRefused = false;
    if (!g_bKeepLogLines || bRefused) {
        return;
    }
    if (g_vMessages.size() >= kMaxLogLines) {
        g_vMessages.erase(g_vMessages.begin());
    }
    g_vMessages.push_back(wType);
}

size_t GetScriptedInputPending() {
    return g_pSource != nullptr ? g_pSource->Pending() : 0;
}

} // namespace plat
