// Base64 decoding of keys as they are pasted into a settings file.
#include "platform/crypto/base64.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct Base64Case {
    const char* szText;
    bool bOk;
    std::string strBytes;
};

const Base64Case kCases[] = {
    {"", true, ""},
    {"Zg==", true, "f"},
    {"Zm8=", true, "fo"},
    {"Zm9v", true, "foo"},
    {"Zm9vYmFy", true, "foobar"},
    {" Zm9v\r\nYmFy\t", true, "foobar"},
    {"+/+/", true, "\xfb\xff\xbf"},
    {"Zm9", false, ""},      // incomplete group
    {"Zm9v=", false, ""},    // padding after a whole group
    {"Z===", false, ""},     // too much padding
    {"Zg==Zg==", false, ""}, // data after the padding
    {"Zm9v!", false, ""},    // byte outside the alphabet
    {"Zm-v", false, ""},     // URL-safe alphabet is not this one
    {"Zg=a", false, ""},     // a digit after padding inside the group
};

void PrintTo(const Base64Case& c, std::ostream* pOut) {
    *pOut << '"' << c.szText << '"';
}

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Test, Decodes) {
    const Base64Case& c = GetParam();
    std::vector<uint8_t> vOut{1, 2, 3};
    EXPECT_EQ(plat::DecodeBase64(c.szText, vOut), c.bOk) << c.szText;
    EXPECT_EQ(std::string(vOut.begin(), vOut.end()), c.strBytes) << c.szText;
}

INSTANTIATE_TEST_SUITE_P(Table, Base64Test, ::testing::ValuesIn(kCases));

} // namespace
