// GDI+ start-up and shutdown, and the memory stream that pictures are decoded from.
#include "platform/draw2d/gdiplus.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

namespace plat {

// Hands out start-up tokens and keeps the open ones in a single process-wide set behind a mutex,
// so each successful start-up is matched by one shutdown with its own token. Separately, it copies
// a caller's bytes into a reference-counted stream that deletes itself when its count reaches
// zero.
IStream::IStream(std::vector<uint8_t> vBytes) : m_vBytes(std::move(vBytes)) {}

ULONG IStream::AddRef() {
    return ++m_uRefs;
}

ULONG IStream::Release() {
    // The count is kept in a local because the object's members are gone once it has deleted
    // itself.
    ULONG uLeft = --m_uRefs;
    if (uLeft == 0) {
        delete this;
    }
    return uLeft;
}

IStream* SHCreateMemStream(const BYTE* pInit, UINT cbInit) {
    if (pInit == nullptr && cbInit != 0) {
        return nullptr;
    }
    std::vector<uint8_t> vBytes;
    if (cbInit != 0) {
        vBytes.assign(pInit, pInit + cbInit);
    }
    return new IStream(std::move(vBytes));
}

namespace Gdiplus {
namespace {

struct StartupState {
    std::mutex mutex;
    std::set<ULONG_PTR> setTokens;
    ULONG_PTR uNext = 0x4750;
};

StartupState& State() {
    // Allocated on first use and never deleted, so calls made during static destruction still find
    // a live mutex and set.
    static StartupState* s_pState = new StartupState();
    return *s_pState;
}

} // namespace

Status GdiplusStartup(ULONG_PTR* pToken, const GdiplusStartupInput* pInput, void* pOutput) {
    if (pToken == nullptr || pInput == nullptr) {
        return InvalidParameter;
    }
    *pToken = 0;
    // The caller's token is already 0 here, a value distinct from the first one issued, 0x4751.
    if (pInput->GdiplusVersion != 1) {
        return UnsupportedGdiplusVersion;
    }
    // A background thread's hooks would come back through the output record; there is no such thread.
    (void)pOutput;
    StartupState& r = State();
    std::lock_guard<std::mutex> lock(r.mutex);
    *pToken = ++r.uNext;
    r.setTokens.insert(*pToken);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR uToken) {
    StartupState& r = State();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.setTokens.erase(uToken) == 0) {
        std::fprintf(stderr, "draw2d: GdiplusShutdown with an unknown token\n");
    }
}

int GdiplusStartupCount() {
    StartupState& r = State();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<int>(r.setTokens.size());
}

} // namespace Gdiplus
} // namespace plat
