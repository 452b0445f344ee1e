// Scrambled short texts: XOR with a per-run random pad and a fixed position mask.
#include "packs/scrambled_text.h"

#include <cstring>
#include <mutex>
#include <sys/random.h>

namespace {
// Position mask: i * 37 + 0x5B, low 8 bits. It only spreads equal bytes; the pad carries the randomness.
constexpr uint8_t PositionMask(int i) {
    return static_cast<uint8_t>(i * 37 + 0x5B);
}

uint8_t g_abyPad[ScrambledText::kCapacity];
std::once_flag g_padOnce;

uint8_t DrawRandomByte() {
    uint8_t by = 0;
    for (;;) {
        ssize_t n = getrandom(&by, 1, 0);
        if (n == 1) {
            return by;
        }
        // EINTR or a not yet seeded pool: try again; getrandom blocks until it can answer.
    }
}

const uint8_t* GetPad() {
    std::call_once(g_padOnce, [] {
        for (int i = 0; i < ScrambledText::kCapacity; ++i) {
            // A pad byte equal to the mask would leave that position in the clear: draw again.
            uint8_t by = DrawRandomByte();
            while (by == PositionMask(i)) {
                by = DrawRandomByte();
            }
            g_abyPad[i] = by;
        }
    });
    return g_abyPad;
}
} // namespace

void WipeSecret(void* pBuffer, size_t uSize) {
    if (pBuffer == nullptr) {
        return;
    }
    volatile uint8_t* p = static_cast<volatile uint8_t*>(pBuffer);
    for (size_t i = 0; i < uSize; ++i) {
        p[i] = 0;
    }
}

void ScrambledText::Clear() {
    WipeSecret(m_abyData, sizeof(m_abyData));
    WipeSecret(&m_byLength, sizeof(m_byLength));
}

void ScrambledText::Set(const char* szText) {
    Clear();
    if (szText == nullptr) {
        return;
    }
    const uint8_t* pPad = GetPad();
    int n = 0;
    while (n < kCapacity && szText[n] != '\0') {
        m_abyData[n] = static_cast<uint8_t>(static_cast<uint8_t>(szText[n]) ^ pPad[n] ^ PositionMask(n));
        ++n;
    }
    m_byLength = static_cast<uint8_t>(n);
}

void ScrambledText::Get(char* szOut, size_t uCapacity) const {
    if (szOut == nullptr || uCapacity == 0) {
        return;
    }
    const uint8_t* pPad = GetPad();
    size_t n = m_byLength <= kCapacity ? m_byLength : kCapacity;
    if (n > uCapacity - 1) {
        n = uCapacity - 1;
    }
    for (size_t i = 0; i < n; ++i) {
        szOut[i] = static_cast<char>(m_abyData[i] ^ pPad[i] ^ PositionMask(static_cast<int>(i)));
    }
    szOut[n] = '\0';
}
