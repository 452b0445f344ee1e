// SHA-256 and MD5 against the published test vectors, in one piece, in pieces and from files.
#include "platform/crypto/hash.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct DigestCase {
    std::string strInput;
    const char* szSha256;
    const char* szMd5;
};

// The 56-byte input leaves too little room in its 64-byte block for the padding mark and the
// length, so the padding spills into a second block.
const DigestCase kCases[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "d41d8cd98f00b204e9800998ecf8427e"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "900150983cd24fb0d6963f7d28e17f72"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", "8215ef0796a20bcaaae116d3876c664a"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0",
     "7707d6ae4e027c70eea2a935c2296f21"},
};

// Keeps googletest from printing the whole input, which is a million characters in the last case.
void PrintTo(const DigestCase& c, std::ostream* pOut) {
    *pOut << c.strInput.size() << " bytes";
}

class DigestTest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(DigestTest, MatchesPublishedVectors) {
    const DigestCase& c = GetParam();
    uint8_t abySha[plat::kSha256Size];
    ASSERT_TRUE(plat::Sha256(c.strInput.data(), c.strInput.size(), abySha));
    char szHex[2 * plat::kSha256Size + 1];
    plat::ToLowerHex(abySha, plat::kSha256Size, szHex);
    EXPECT_STREQ(szHex, c.szSha256);

    uint8_t abyMd5[plat::kMd5Size];
    ASSERT_TRUE(plat::Md5(c.strInput.data(), c.strInput.size(), abyMd5));
    // Reuses the larger SHA-256 buffer. The comparison relies on the terminator written after the
    // 32 digits, as the tail of the longer digest is still behind it.
    plat::ToLowerHex(abyMd5, plat::kMd5Size, szHex);
    EXPECT_STREQ(szHex, c.szMd5);

    // The same digest when fed in uneven pieces.
    plat::Md5Hasher hasher;
    size_t uPos = 0;
    // Steps grow as 1, 4, 13, 40, so pieces meet the 64-byte blocks at shifting offsets. The
    // 56-byte input is fed as 1, 4, 13 and 38; the empty one goes straight to Final without an
    // Update.
    for (size_t uStep = 1; uPos < c.strInput.size(); uStep = uStep * 3 + 1) {
        size_t uTake = std::min(uStep, c.strInput.size() - uPos);
        ASSERT_TRUE(hasher.Update(c.strInput.data() + uPos, uTake));
        uPos += uTake;
    }
    uint8_t abyPieces[plat::kMd5Size];
    ASSERT_TRUE(hasher.Final(abyPieces));
    plat::ToLowerHex(abyPieces, plat::kMd5Size, szHex);
    EXPECT_STREQ(szHex, c.szMd5);
}

INSTANTIATE_TEST_SUITE_P(Vectors, DigestTest, ::testing::ValuesIn(kCases));

class Md5FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char szTemplate[] = "/tmp/qel_md5_XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_strDir = szTemplate;
    }
    void TearDown() override { std::filesystem::remove_all(m_strDir); }
    std::string m_strDir;
};

TEST_F(Md5FileTest, FileAcrossReadBoundariesMatchesBuffer) {
    // Sizes around the 64 KiB read size, where a lost or repeated piece would show.
    for (size_t uSize : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{3 * 65536 + 7}}) {
        std::vector<uint8_t> vData(uSize);
        for (size_t i = 0; i < uSize; ++i) {
            // A fixed pattern, so that a failure repeats with the same bytes.
            vData[i] = static_cast<uint8_t>((i * 7919u) >> 3);
        }
        std::string strPath = m_strDir + "/f.bin";
        FILE* pFile = fopen(strPath.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        // An empty vector may have a null data pointer, so size 0 just leaves an empty file.
        if (!vData.empty()) {
            ASSERT_EQ(fwrite(vData.data(), 1, vData.size(), pFile), vData.size());
        }
        // Flushes the buffered bytes; Md5File opens the file by its path and would otherwise miss
        // them.
        fclose(pFile);

        uint8_t abyExpected[plat::kMd5Size];
        // Passes a valid pointer even for size 0, where data() may be null.
        ASSERT_TRUE(plat::Md5(vData.empty() ? "" : static_cast<const void*>(vData.data()), vData.size(), abyExpected));
        char szExpected[plat::kMd5HexSize];
        plat::ToLowerHex(abyExpected, plat::kMd5Size, szExpected);
        char szHex[plat::kMd5HexSize];
        ASSERT_TRUE(plat::Md5File(strPath.c_str(), szHex)) << uSize;
        EXPECT_STREQ(szHex, szExpected) << uSize;
    }
}

TEST_F(Md5FileTest, MissingFileOrFolderFails) {
    // Filled beforehand, so that the empty string below proves the failure cleared it.
    char szHex[plat::kMd5HexSize] = "x";
    EXPECT_FALSE(plat::Md5File((m_strDir + "/missing").c_str(), szHex));
    EXPECT_STREQ(szHex, "");
    // On Linux a directory can be opened for reading, but reading from it fails, so this is a
    // different failure from the missing file.
    EXPECT_FALSE(plat::Md5File(m_strDir.c_str(), szHex));
}

} // namespace
