// RSA PKCS #1 version 1.5 / SHA-256 signature verification over OpenSSL's EVP interface.
#include "platform/crypto/signature.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace plat {
namespace {

// Checks RSA signatures over SHA-256 with OpenSSL, freeing its objects through these deleters.
// Both public functions first pass the key through ParseRsaKey, where null means it was refused;
// that becomes BadKey in the check and 0 bits in the size query.
struct PkeyDeleter {
    void operator()(EVP_PKEY* pKey) const { EVP_PKEY_free(pKey); }
};
struct DigestCtxDeleter {
    void operator()(EVP_MD_CTX* pCtx) const { EVP_MD_CTX_free(pCtx); }
};

// Only a whole, RSA SubjectPublicKeyInfo is accepted: trailing bytes mean the text was not the key.
std::unique_ptr<EVP_PKEY, PkeyDeleter> ParseRsaKey(const uint8_t* pKeyDer, size_t uKeySize) {
    if (pKeyDer == nullptr || uKeySize == 0 || uKeySize > 1u << 16) {
        return nullptr;
    }
    const unsigned char* p = pKeyDer;
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key(d2i_PUBKEY(nullptr, &p, static_cast<long>(uKeySize)));
    // d2i_PUBKEY moves p past what it parsed, so p falls short of the end when bytes trail the
    // key.
    if (key == nullptr || p != pKeyDer + uKeySize || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        return nullptr;
    }
    return key;
}

} // namespace

SignatureCheck VerifyRsaSha256Signature(const uint8_t* pKeyDer, size_t uKeySize, const uint8_t* pData, size_t uDataSize,
                                        const uint8_t* pSignature, size_t uSignatureSize) {
    auto key = ParseRsaKey(pKeyDer, uKeySize);
    if (key == nullptr) {
        return SignatureCheck::BadKey;
    }
    // An RSA signature is as long as the modulus: 256 bytes for a 2048-bit key.
    if (pSignature == nullptr || uSignatureSize != static_cast<size_t>(EVP_PKEY_get_size(key.get())) ||
        (pData == nullptr && uDataSize != 0)) {
        return SignatureCheck::Invalid;
    }
    std::unique_ptr<EVP_MD_CTX, DigestCtxDeleter> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pKeyCtx = nullptr; // owned by ctx
    if (ctx == nullptr || EVP_DigestVerifyInit(ctx.get(), &pKeyCtx, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(pKeyCtx, RSA_PKCS1_PADDING) != 1) {
        return SignatureCheck::Invalid;
    }
    // Gives EVP_DigestVerify a real address when empty data comes as a null pointer.
    static const unsigned char kEmpty = 0;
    int nResult =
        EVP_DigestVerify(ctx.get(), pSignature, uSignatureSize, pData != nullptr ? pData : &kEmpty, uDataSize);
    // Only 1 means a match; 0 and negative error results both count as Invalid.
    return nResult == 1 ? SignatureCheck::Valid : SignatureCheck::Invalid;
}

int GetRsaPublicKeyBits(const uint8_t* pKeyDer, size_t uKeySize) {
    auto key = ParseRsaKey(pKeyDer, uKeySize);
    return key != nullptr ? EVP_PKEY_get_bits(key.get()) : 0;
}

} // namespace plat
