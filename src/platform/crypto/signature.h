// RSA signature check with PKCS #1 version 1.5 padding over SHA-256 (the update list's signature),
// with the public key given as DER SubjectPublicKeyInfo.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

enum class SignatureCheck {
    Valid,
    Invalid, // the signature does not match the data (or has the wrong length)
    BadKey,  // the key is not a DER SubjectPublicKeyInfo of an RSA key
};

SignatureCheck VerifyRsaSha256Signature(const uint8_t* pKeyDer, size_t uKeySize, const uint8_t* pData, size_t uDataSize,
                                        const uint8_t* pSignature, size_t uSignatureSize);

// The modulus size in bits of an RSA key in DER SubjectPublicKeyInfo form, 0 for anything else.
int GetRsaPublicKeyBits(const uint8_t* pKeyDer, size_t uKeySize);

} // namespace plat
