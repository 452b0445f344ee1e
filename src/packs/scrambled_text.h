// A holder for a short secret (password, storage code) that never lies in memory as plain text between uses.
#pragma once
#include <cstddef>
#include <cstdint>

// 16 scrambled bytes and a length byte. The pad comes from the system's random source, once per run,
// so stored contents mean nothing outside the run that stored them.
class ScrambledText {
public:
    ScrambledText() = default;
    ScrambledText(const ScrambledText&) = default;
    ScrambledText& operator=(const ScrambledText&) = default;
    ~ScrambledText() { Clear(); }

    void Clear();
    // Keeps up to 16 bytes of the zero-terminated text; a null text clears.
    void Set(const char* szText);
    // Writes the text back, zero-terminated and cut to uCapacity - 1; nothing for a null buffer or capacity 0.
    void Get(char* szOut, size_t uCapacity) const;
    int GetLength() const { return m_byLength; }

    static constexpr int kCapacity = 16;

private:
    uint8_t m_abyData[kCapacity] = {};
    uint8_t m_byLength = 0;
};
static_assert(sizeof(ScrambledText) == 17);

// Wipes a buffer that held a secret in a way the optimiser keeps.
void WipeSecret(void* pBuffer, size_t uSize);
