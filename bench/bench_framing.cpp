// Message framing throughput: scrambling messages into the send queue, and cutting a receive buffer of many
// messages back into unscrambled messages, beside a plain memcpy of the same bytes.
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/protocol_profile.h"
#include "platform/net/socket.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Takes every send and serves one prepared stream per receive, so only the framing code is measured.
class MemorySocketBackend : public plat::SocketBackend {
public:
    int Startup(uint16_t) override { return 0; }
    // Paired with the SOCKET_ERROR from Recv, this code reads as a non-blocking socket that has
    // nothing to deliver yet, not as a broken connection.
    int LastError() override { return plat::WSAEWOULDBLOCK; }
    plat::SOCKET Socket(int, int, int) override { return 1; }
    int Bind(plat::SOCKET, const plat::SocketAddressIn&) override { return 0; }
    int Connect(plat::SOCKET, const plat::SocketAddressIn&) override { return 0; }
    int Listen(plat::SOCKET, int) override { return 0; }
    plat::SOCKET Accept(plat::SOCKET, plat::SocketAddressIn*) override { return plat::INVALID_SOCKET; }
    int GetSockName(plat::SOCKET, plat::SocketAddressIn*) override { return 0; }
    int Send(plat::SOCKET, const void*, int nLength, int) override { return nLength; }
    // Keeps no read position. A call copies from the first byte of the stream, so the same
    // messages arrive again on the next receive, and a null stream counts as no data.
    int Recv(plat::SOCKET, void* pBuffer, int nLength, int) override {
        if (m_pStream == nullptr) {
            return plat::SOCKET_ERROR;
        }
        int nCount = std::min<int>(nLength, static_cast<int>(m_pStream->size()));
        std::memcpy(pBuffer, m_pStream->data(), static_cast<size_t>(nCount));
        return nCount;
    }
    int Close(plat::SOCKET) override { return 0; }
    int AsyncSelect(plat::SOCKET, plat::HWND, uint32_t, long) override { return 0; }

    // Borrowed, not owned. The vector it points to has to outlive the receives, and it stays null
    // in benchmarks that only send.
    const std::vector<uint8_t>* m_pStream = nullptr;
};

// Puts the memory backend in place for its own lifetime and opens a socket on it. The backend is
// global state, so the destructor puts the earlier one back for whatever runs next.
struct ConnectedSocket {
    ConnectedSocket() {
        SetProtocolProfile(GetDefaultProtocolProfile());
        // Has to come before Connect, so that the connection is made through the memory backend
        // and no network is involved. The call hands back the backend it replaces, which is kept
        // for the destructor.
        m_pOld = plat::SetSocketBackend(&m_backend);
        m_socket.Connect("127.0.0.1", 4000, 0, plat::WM_USER + 100);
    }
    ~ConnectedSocket() { plat::SetSocketBackend(m_pOld); }
    MemorySocketBackend m_backend;
    GameSocket m_socket;
    plat::SocketBackend* m_pOld = nullptr;
};

std::vector<uint8_t> MakeMessage(size_t uSize) {
    std::vector<uint8_t> v(uSize);
    for (size_t i = 0; i < uSize; ++i) {
        // The cast keeps the low 8 bits: index 0 gives 7, index 8 gives 255, and index 9 gives 286
        // - 256 = 30. Because 31 is odd, all 256 byte values appear before the pattern repeats.
        v[i] = static_cast<uint8_t>(i * 31 + 7);
    }
    // Comes after the fill, which would otherwise overwrite the type.
    SetMsgType(v.data(), 876);
    return v;
}

// A receive buffer's worth (128 KB less a little) of framed messages of one size.
std::vector<uint8_t> MakeStream(size_t uMessageSize) {
    std::vector<uint8_t> vStream;
    std::vector<uint8_t> vMessage = MakeMessage(uMessageSize);
    uint8_t byKey = 0;
    // The room for one more message is tested before it is appended, so the stream ends on a whole
    // message and never exceeds the buffer size. The message size must be above zero, or the
    // stream would not grow and the loop would not end.
    while (vStream.size() + uMessageSize <= static_cast<size_t>(kSocketBufferSize)) {
        // Framing changes the bytes in place, so it works on a fresh copy and the plain message
        // stays intact for the next round.
        std::vector<uint8_t> vFrame = vMessage;
        // The key is one byte and wraps from 255 to 0, so a stream of small messages goes through
        // all key values many times. The length is passed as 16 bits, which the largest size used
        // here, 8192, fits.
        FrameMessageInPlace(GetDefaultProtocolProfile(), vFrame.data(), static_cast<uint16_t>(uMessageSize), byKey++);
        vStream.insert(vStream.end(), vFrame.begin(), vFrame.end());
    }
    return vStream;
}

void BM_ScrambleIntoQueue(benchmark::State& state) {
    ConnectedSocket connected;
    size_t uSize = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> vMessage = MakeMessage(uSize);
    int nKey = 0;
    for (auto _ : state) {
        // The mask keeps the key within 0 to 255, however many iterations run.
        connected.m_socket.ScrambleIntoQueue(vMessage.data(), static_cast<int>(uSize), nKey++ & 0xFF);
        benchmark::DoNotOptimize(connected.m_socket.GetQueueLength());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(uSize));
}
BENCHMARK(BM_ScrambleIntoQueue)->Arg(16)->Arg(128)->Arg(1024)->Arg(8192);

// One receive of the whole stream (a copy into the receive buffer) and every message read out of it.
void BM_ReadMessage(benchmark::State& state) {
    ConnectedSocket connected;
    std::vector<uint8_t> vStream = MakeStream(static_cast<size_t>(state.range(0)));
    connected.m_backend.m_pStream = &vStream;
    int64_t nMessages = 0;
    for (auto _ : state) {
        connected.m_socket.Receive();
        int nError = 0;
        // Reads until null, which ends the batch, so the next iteration's Receive starts after the
        // previous stream has been used up.
        while (uint8_t* pMessage = connected.m_socket.ReadMessage(&nError, nullptr)) {
            benchmark::DoNotOptimize(pMessage);
            ++nMessages;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(vStream.size()));
    // kIsRate divides the total by the elapsed time, so the counter reads as messages per second
    // beside the byte rate.
    state.counters["messages"] = benchmark::Counter(static_cast<double>(nMessages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadMessage)->Arg(16)->Arg(128)->Arg(1024)->Arg(8192);

// The ceiling: copying the same stream once.
void BM_MemcpyStream(benchmark::State& state) {
    std::vector<uint8_t> vStream = MakeStream(static_cast<size_t>(state.range(0)));
    std::vector<uint8_t> vTarget(vStream.size());
    for (auto _ : state) {
        std::memcpy(vTarget.data(), vStream.data(), vStream.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(vStream.size()));
}
BENCHMARK(BM_MemcpyStream)->Arg(16)->Arg(128)->Arg(1024)->Arg(8192);

} // namespace

BENCHMARK_MAIN();
