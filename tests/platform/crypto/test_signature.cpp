// RSA PKCS #1 v1.5 / SHA-256 verification with key pairs made here: good signatures pass, every
// change to data, signature, key or padding scheme fails.
#include "platform/crypto/signature.h"

#include <gtest/gtest.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <string>
#include <vector>

namespace {

// unique_ptr does not call its deleter for a null pointer, so a key that failed to generate needs
// no special handling.
struct PkeyDeleter {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

// Encodes the public half of the key as DER in two passes: with a null output i2d_PUBKEY just
// reports the size, and the second call fills the buffer.
std::vector<uint8_t> PublicDer(EVP_PKEY* pKey) {
    int nSize = i2d_PUBKEY(pKey, nullptr);
    std::vector<uint8_t> v(static_cast<size_t>(nSize));
    // i2d_PUBKEY moves the pointer it is given past the bytes it writes, so it gets a variable of
    // its own.
    unsigned char* p = v.data();
    i2d_PUBKEY(pKey, &p);
    return v;
}

// The defaults produce the scheme the verifier accepts. A caller that overrides the padding or the
// digest gets a genuine signature of another scheme.
std::vector<uint8_t> Sign(EVP_PKEY* pKey, const std::string& strData, int nPadding = RSA_PKCS1_PADDING,
                          const EVP_MD* pMd = EVP_sha256()) {
    EVP_MD_CTX* pCtx = EVP_MD_CTX_new();
    EVP_PKEY_CTX* pKeyCtx = nullptr;
    EXPECT_EQ(EVP_DigestSignInit(pCtx, &pKeyCtx, pMd, nullptr, pKey), 1);
    // The key context comes from EVP_DigestSignInit and belongs to pCtx, so it is not freed
    // separately. The padding has to be set between the init and the signing calls.
    EXPECT_EQ(EVP_PKEY_CTX_set_rsa_padding(pKeyCtx, nPadding), 1);
    size_t uSize = 0;
    EXPECT_EQ(
        EVP_DigestSign(pCtx, nullptr, &uSize, reinterpret_cast<const unsigned char*>(strData.data()), strData.size()),
        1);
    std::vector<uint8_t> v(uSize);
    EXPECT_EQ(
        EVP_DigestSign(pCtx, v.data(), &uSize, reinterpret_cast<const unsigned char*>(strData.data()), strData.size()),
        1);
    // The first EVP_DigestSign call gives an upper bound, the second the length really written.
    v.resize(uSize);
    EVP_MD_CTX_free(pCtx);
    return v;
}

class SignatureTest : public ::testing::Test {
protected:
    // Generating RSA keys is slow, so both pairs are made once for the suite. The tests share them
    // and must not modify them.
    static void SetUpTestSuite() {
        s_pKey = EVP_RSA_gen(2048);
        s_pOther = EVP_RSA_gen(2048);
        ASSERT_NE(s_pKey, nullptr);
        ASSERT_NE(s_pOther, nullptr);
    }
    static void TearDownTestSuite() {
        EVP_PKEY_free(s_pKey);
        EVP_PKEY_free(s_pOther);
    }
    // data() of an empty vector may be null, so the cases with an empty key or signature can pass
    // a null pointer with length 0.
    static plat::SignatureCheck Verify(const std::vector<uint8_t>& vKey, const std::string& strData,
                                       const std::vector<uint8_t>& vSig) {
        return plat::VerifyRsaSha256Signature(vKey.data(), vKey.size(),
                                              reinterpret_cast<const uint8_t*>(strData.data()), strData.size(),
                                              vSig.data(), vSig.size());
    }
    static EVP_PKEY* s_pKey;
    static EVP_PKEY* s_pOther;
    const std::string m_strList = "0123456789abcdef0123456789abcdef\t12\tQEL\r\n";
};
EVP_PKEY* SignatureTest::s_pKey = nullptr;
EVP_PKEY* SignatureTest::s_pOther = nullptr;

TEST_F(SignatureTest, ValidSignaturePasses) {
    auto vKey = PublicDer(s_pKey);
    auto vSig = Sign(s_pKey, m_strList);
    // An RSA signature is as long as the modulus: 2048 / 8 = 256 bytes. EveryChangeFails relies on
    // this when it touches byte 255.
    ASSERT_EQ(vSig.size(), 256u);
    EXPECT_EQ(Verify(vKey, m_strList, vSig), plat::SignatureCheck::Valid);
    EXPECT_EQ(plat::GetRsaPublicKeyBits(vKey.data(), vKey.size()), 2048);
    // Empty data is data too.
    EXPECT_EQ(Verify(vKey, "", Sign(s_pKey, "")), plat::SignatureCheck::Valid);
}

TEST_F(SignatureTest, EveryChangeFails) {
    auto vKey = PublicDer(s_pKey);
    auto vSig = Sign(s_pKey, m_strList);
    // The list is 41 bytes long, so this flips a bit in bytes 0, 20 and 40, the last being the
    // final line feed.
    for (size_t i : {size_t{0}, m_strList.size() / 2, m_strList.size() - 1}) {
        std::string strTampered = m_strList;
        strTampered[i] ^= 1;
        EXPECT_EQ(Verify(vKey, strTampered, vSig), plat::SignatureCheck::Invalid) << i;
    }
    for (size_t i : {size_t{0}, size_t{128}, size_t{255}}) {
        auto vTampered = vSig;
        vTampered[i] ^= 0x80;
        EXPECT_EQ(Verify(vKey, m_strList, vTampered), plat::SignatureCheck::Invalid) << i;
    }
    EXPECT_EQ(Verify(vKey, m_strList + "x", vSig), plat::SignatureCheck::Invalid);
    auto vShort = vSig;
    vShort.pop_back();
    EXPECT_EQ(Verify(vKey, m_strList, vShort), plat::SignatureCheck::Invalid);
    auto vLong = vSig;
    vLong.push_back(0);
    EXPECT_EQ(Verify(vKey, m_strList, vLong), plat::SignatureCheck::Invalid);
    EXPECT_EQ(Verify(vKey, m_strList, {}), plat::SignatureCheck::Invalid);
    // Another operator's key.
    EXPECT_EQ(Verify(PublicDer(s_pOther), m_strList, vSig), plat::SignatureCheck::Invalid);
}

TEST_F(SignatureTest, OtherSchemesAreNotAccepted) {
    auto vKey = PublicDer(s_pKey);
    // The key and data match here, so nothing but the padding can make the check fail; in the next
    // case it is the digest.
    EXPECT_EQ(Verify(vKey, m_strList, Sign(s_pKey, m_strList, RSA_PKCS1_PSS_PADDING)), plat::SignatureCheck::Invalid);
    EXPECT_EQ(Verify(vKey, m_strList, Sign(s_pKey, m_strList, RSA_PKCS1_PADDING, EVP_sha1())),
              plat::SignatureCheck::Invalid);
}

TEST_F(SignatureTest, MalformedKeysAreBadKeys) {
    auto vKey = PublicDer(s_pKey);
    auto vSig = Sign(s_pKey, m_strList);
    std::vector<uint8_t> vTrailing = vKey;
    vTrailing.push_back(0);
    std::vector<uint8_t> vCut(vKey.begin(), vKey.end() - 1);
    std::vector<uint8_t> vGarbage(294, 0x30);
    // An EC key encodes as valid public key DER, so it has to be refused for its type and not for
    // its syntax.
    Pkey ec(EVP_EC_gen("P-256"));
    ASSERT_NE(ec, nullptr);
    for (const auto& vBad : {vTrailing, vCut, vGarbage, PublicDer(ec.get()), std::vector<uint8_t>{}}) {
        EXPECT_EQ(Verify(vBad, m_strList, vSig), plat::SignatureCheck::BadKey);
        EXPECT_EQ(plat::GetRsaPublicKeyBits(vBad.data(), vBad.size()), 0);
    }
}

} // namespace
