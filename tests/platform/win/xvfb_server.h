// An X server of the test's own (Xvfb on a free display, found with -displayfd) and reading a window's
// pixels back from it, so a test sees what reached the screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace qel_test {

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    // ":N", or "" when the server did not start.
    const std::string& Display() const { return m_strDisplay; }
    // Ends the server at once, as a crashed desktop does; true when it has ended.
    bool Kill();

private:
    int m_nPid = -1;
    std::string m_strDisplay;
};

// The window's pixels as the X server holds them (0xFFRRGGBB, rows top-down); false when not readable.
bool ReadX11WindowPixels(SDL_Window* pWindow, std::vector<uint32_t>* pvArgb, int* pnWidth, int* pnHeight);

} // namespace qel_test
