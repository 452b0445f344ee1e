// Code page 936 (the game's text encoding) to and from UTF-8, UTF-16 and UTF-32, through iconv.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// The code page's default character, written for anything it cannot encode.
constexpr char kCp936DefaultChar = '?';

// Decoding code page 936: a byte sequence that is not valid code page 936 becomes U+003F '?'.
std::string Cp936ToUtf8(std::string_view strCp936);
std::u16string Cp936ToUtf16(std::string_view strCp936);
std::u32string Cp936ToUtf32(std::string_view strCp936);

// Encoding to code page 936: a character outside the code page, or a malformed UTF-8 sequence,
// becomes kCp936DefaultChar.
std::string Utf8ToCp936(std::string_view strUtf8);
std::string Utf16ToCp936(std::u16string_view strUtf16);
std::string Utf32ToCp936(std::u32string_view strUtf32);

// True when every byte is below 0x80 (the text reads the same in every encoding).
bool IsAscii(std::string_view str);

} // namespace plat
