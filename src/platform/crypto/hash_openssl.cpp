// SHA-256 and MD5 over OpenSSL's EVP digests.
#include "platform/crypto/hash.h"

#include "platform/base/file.h"

#include <openssl/evp.h>
#include <vector>

namespace plat {
namespace {

// Computes SHA-256 and MD5 with OpenSSL's EVP contexts, in one call through OneShot or in pieces
// through Md5Hasher, with this deleter freeing the contexts. A hasher is initialised by its
// constructor, fed by Update and closed by one Final, and its bOk flag carries a failure from any
// step to the end. Md5File feeds it from a file and has ToLowerHex turn the digest into text.
struct DigestCtxDeleter {
    void operator()(EVP_MD_CTX* pCtx) const { EVP_MD_CTX_free(pCtx); }
};
using DigestCtx = std::unique_ptr<EVP_MD_CTX, DigestCtxDeleter>;

bool OneShot(const EVP_MD* pMd, const void* pData, size_t uSize, uint8_t* pOut, unsigned uOutSize) {
    // Null is accepted for an empty input, which has a digest of its own.
    if (pData == nullptr && uSize != 0) {
        return false;
    }
    DigestCtx ctx(EVP_MD_CTX_new());
    unsigned uLength = 0;
    return ctx != nullptr && EVP_DigestInit_ex(ctx.get(), pMd, nullptr) == 1 &&
           EVP_DigestUpdate(ctx.get(), pData, uSize) == 1 && EVP_DigestFinal_ex(ctx.get(), pOut, &uLength) == 1 &&
           uLength == uOutSize;
}

} // namespace

bool Sha256(const void* pData, size_t uSize, uint8_t abyOut[kSha256Size]) {
    return OneShot(EVP_sha256(), pData, uSize, abyOut, kSha256Size);
}

bool Md5(const void* pData, size_t uSize, uint8_t abyOut[kMd5Size]) {
    return OneShot(EVP_md5(), pData, uSize, abyOut, kMd5Size);
}

struct Md5Hasher::State {
    DigestCtx ctx;
    bool bOk = false;
};

Md5Hasher::Md5Hasher() : m_pState(std::make_unique<State>()) {
    m_pState->ctx.reset(EVP_MD_CTX_new());
    m_pState->bOk = m_pState->ctx != nullptr && EVP_DigestInit_ex(m_pState->ctx.get(), EVP_md5(), nullptr) == 1;
}

// Defined here because unique_ptr can delete State only where the type is complete.
Md5Hasher::~Md5Hasher() = default;

bool Md5Hasher::Update(const void* pData, size_t uSize) {
    if (!m_pState->bOk || (pData == nullptr && uSize != 0)) {
        m_pState->bOk = false;
        return false;
    }
    m_pState->bOk = EVP_DigestUpdate(m_pState->ctx.get(), pData, uSize) == 1;
    return m_pState->bOk;
}

bool Md5Hasher::Final(uint8_t abyOut[kMd5Size]) {
    unsigned uLength = 0;
    bool bOk = m_pState->bOk && EVP_DigestFinal_ex(m_pState->ctx.get(), abyOut, &uLength) == 1 && uLength == kMd5Size;
    // The context is finished after one digest, so later Update and Final calls fail.
    m_pState->bOk = false;
    return bOk;
}

bool Md5File(const char* szPath, char szHex[kMd5HexSize]) {
    // Leaves an empty string on each path that returns false.
    szHex[0] = '\0';
    int nFd = OpenFd(szPath, kO_RDONLY | kO_BINARY, 0);
    if (nFd < 0) {
        return false;
    }
    constexpr unsigned kChunk = 65536;
    std::vector<uint8_t> vBuffer(kChunk);
    Md5Hasher hasher;
    bool bOk = true;
    for (;;) {
        int nRead = ReadFd(nFd, vBuffer.data(), kChunk);
        if (nRead < 0) {
            bOk = false;
            break;
        }
        if (nRead == 0) {
            break;
        }
        if (!hasher.Update(vBuffer.data(), static_cast<size_t>(nRead))) {
            bOk = false;
            break;
        }
    }
    CloseFd(nFd);
    uint8_t abyDigest[kMd5Size];
    // The hasher does not know of a read error: its digest of the bytes before it would look
    // valid, so bOk is checked too.
    if (!hasher.Final(abyDigest) || !bOk) {
        return false;
    }
    ToLowerHex(abyDigest, kMd5Size, szHex);
    return true;
}

void ToLowerHex(const uint8_t* pBytes, size_t uSize, char* szOut) {
    static const char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < uSize; ++i) {
        // The high half comes first: 0xA5 gives 'a', then '5'.
        szOut[2 * i] = kDigits[pBytes[i] >> 4];
        szOut[2 * i + 1] = kDigits[pBytes[i] & 15];
    }
    szOut[2 * uSize] = '\0';
}

} // namespace plat
