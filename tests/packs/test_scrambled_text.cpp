// Scrambled short texts: round trips, cuts, and no plain bytes in the object's storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "packs/scrambled_text.h"

namespace {

std::string Get(const ScrambledText& text, size_t uCapacity = 64) {
    // The '#' filling makes a missing terminator visible, because the result would then run on
    // into it.
    std::string str(uCapacity, '#');
    text.Get(str.data(), uCapacity);
    return std::string(str.c_str());
}

TEST(ScrambledText, RoundTripsAndCuts) {
    struct Case {
        const char* szIn;
        size_t uCapacity;
        const char* szOut;
    };
    // The capacity includes the terminator: "password" with 5 gives "pass", and with 1 gives only
    // the empty string.
    const Case aCases[] = {
        {"secret", 64, "secret"}, {"", 64, ""},        {"01234567890123456789", 64, "0123456789012345"}, // 16 kept
        {"password", 5, "pass"},  {"password", 1, ""}, {"\xB0\xA1\xD6\xD0", 64, "\xB0\xA1\xD6\xD0"},
    };
    for (const Case& c : aCases) {
        ScrambledText text;
        text.Set(c.szIn);
        EXPECT_EQ(Get(text, c.uCapacity), c.szOut) << c.szIn;
    }
    ScrambledText text;
    text.Set("abc");
    // A null pointer empties the text instead of leaving "abc" in place.
    text.Set(nullptr);
    EXPECT_EQ(Get(text), "");
    text.Set("abc");
    text.Clear();
    EXPECT_EQ(Get(text), "");
    EXPECT_EQ(text.GetLength(), 0);
    text.Get(nullptr, 10);
    char c = 'x';
    // With a capacity of 0 there is no room even for the terminator, so the byte must stay
    // untouched.
    text.Get(&c, 0);
    EXPECT_EQ(c, 'x');
}

TEST(ScrambledText, NoPlainBytesInStorage) {
    const char* aszSecrets[] = {"pass", "aaaaaaaaaaaaaaaa", "0000", "hunter2hunter2", "\x01\x02\x03\x04"};
    for (const char* szSecret : aszSecrets) {
        ScrambledText text;
        text.Set(szSecret);
        unsigned char aStorage[sizeof(ScrambledText)];
        std::memcpy(aStorage, &text, sizeof(text));
        size_t uLength = std::strlen(szSecret);
        // No byte of the text lies at its own place, and no run of 4 plain bytes appears anywhere.
        for (size_t i = 0; i < uLength; ++i) {
            // Compares by position from the start of the object, where the text is expected to be
            // stored.
            EXPECT_NE(aStorage[i], static_cast<unsigned char>(szSecret[i])) << szSecret << " at " << i;
        }
        for (size_t uStart = 0; uStart + 4 <= uLength; ++uStart) {
            // std::search returns the end of the range when it finds nothing, so equality means
            // that this window of 4 bytes is absent.
            EXPECT_EQ(std::search(aStorage, aStorage + 16, szSecret + uStart, szSecret + uStart + 4), aStorage + 16)
                << szSecret;
        }
        EXPECT_EQ(Get(text), szSecret);
    }
}

TEST(ScrambledText, SameTextSameBytesWithinARun) {
    ScrambledText a;
    ScrambledText b;
    a.Set("same text");
    b.Set("same text");
    // Compares the whole objects, unused bytes included. As the two lie at different addresses,
    // the scrambling cannot depend on where an object is, which is also why the copy below can be
    // read.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0);
    ScrambledText copy = a;
    EXPECT_EQ(Get(copy), "same text");
}

} // namespace
