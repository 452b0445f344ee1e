// Xvfb started with -displayfd (it writes its display number when ready) and XGetImage on an SDL window.
#include "platform/win/xvfb_server.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace qel_test {

// Starts a private X server as a child process, learns its display number through a pipe, and
// reads an SDL window's pixels back through Xlib. The constructor leaves the display string empty
// when Xvfb is missing, the pipe or fork fails, or no number arrives in time, so callers test that
// string first. Kill and the destructor share the process id, and whichever ends the child also
// reaps it. The pixel reader uses the window's own X connection and needs no XvfbServer object.
XvfbServer::XvfbServer() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        return;
    }
    int aPipe[2] = {-1, -1};
    if (pipe(aPipe) != 0) {
        return;
    }
    m_nPid = fork();
    if (m_nPid == 0) {
        close(aPipe[0]);
        const int nNull = open("/dev/null", O_RDWR);
        dup2(nNull, 1);
        dup2(nNull, 2);
        const std::string strFd = std::to_string(aPipe[1]);
        // -noreset: left without clients the server would reset, dropping a client that connected meanwhile.
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", strFd.c_str(), "-noreset", "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its write end: only then does read return 0 when the child exits early,
    // for example through _exit(127), instead of waiting out the ten seconds.
    close(aPipe[1]);
    std::string strNumber;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_nPid > 0 && std::chrono::steady_clock::now() < tEnd) {
        pollfd fd{aPipe[0], POLLIN, 0};
        // A timeout or an interrupted poll only leads back to the deadline check, at most 200 ms
        // later.
        if (poll(&fd, 1, 200) <= 0) {
            continue;
        }
        char c = 0;
        // The newline ends the number: "99\n" gives ":99".
        if (read(aPipe[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        strNumber.push_back(c);
    }
    close(aPipe[0]);
    if (!strNumber.empty()) {
        m_strDisplay = ":" + strNumber;
    }
}

bool XvfbServer::Kill() {
    if (m_nPid <= 0 || kill(m_nPid, SIGKILL) != 0) {
        return false;
    }
    int nStatus = 0;
    const bool bEnded = waitpid(m_nPid, &nStatus, 0) == m_nPid;
    // Clearing the id keeps the destructor from signalling or waiting for a process already
    // reaped; a second Kill returns false.
    m_nPid = -1;
    return bEnded;
}

XvfbServer::~XvfbServer() {
    if (m_nPid > 0) {
        kill(m_nPid, SIGTERM);
        int nStatus = 0;
        waitpid(m_nPid, &nStatus, 0);
    }
}

bool ReadX11WindowPixels(SDL_Window* pWindow, std::vector<uint32_t>* pvArgb, int* pnWidth, int* pnHeight) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo is called.
    SDL_VERSION(&info.version);
    if (pWindow == nullptr || SDL_GetWindowWMInfo(pWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* pDisplay = info.info.x11.display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(pDisplay, info.info.x11.window, &attributes) == 0) {
        return false;
    }
    XImage* pImage = XGetImage(pDisplay, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                               static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (pImage == nullptr) {
        return false;
    }
    *pnWidth = attributes.width;
    *pnHeight = attributes.height;
    pvArgb->resize(static_cast<size_t>(attributes.width) * attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            (*pvArgb)[static_cast<size_t>(y) * attributes.width + x] =
                0xFF000000u | static_cast<uint32_t>(XGetPixel(pImage, x, y) & 0xFFFFFF);
        }
    }
    // Frees the pixel data together with the image structure.
    XDestroyImage(pImage);
    return true;
}

} // namespace qel_test
