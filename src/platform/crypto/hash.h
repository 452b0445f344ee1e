// SHA-256 and MD5 of buffers and files (the stand-in for BCrypt's SHA-256 and CryptoAPI's MD5).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {

constexpr size_t kSha256Size = 32;
constexpr size_t kMd5Size = 16;
// 32 lowercase hexadecimal digits and the terminator.
constexpr size_t kMd5HexSize = 33;

bool Sha256(const void* pData, size_t uSize, uint8_t abyOut[kSha256Size]);
bool Md5(const void* pData, size_t uSize, uint8_t abyOut[kMd5Size]);

// An MD5 computed in pieces. Any failed step makes Final return false.
class Md5Hasher {
public:
    Md5Hasher();
    ~Md5Hasher();
    Md5Hasher(const Md5Hasher&) = delete;
    Md5Hasher& operator=(const Md5Hasher&) = delete;

    bool Update(const void* pData, size_t uSize);
    bool Final(uint8_t abyOut[kMd5Size]);

private:
    struct State;
    std::unique_ptr<State> m_pState;
};

// MD5 of a file (a game path), read in pieces of 64 KiB; the result is 32 lowercase hexadecimal
// digits. False when the file cannot be opened or read.
bool Md5File(const char* szPath, char szHex[kMd5HexSize]);

// Lowercase hexadecimal digits of uSize bytes, terminated: szOut holds 2 * uSize + 1 bytes.
void ToLowerHex(const uint8_t* pBytes, size_t uSize, char* szOut);

} // namespace plat
