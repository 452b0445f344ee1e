// UTF-8 to and from UTF-16 without iconv, lenient as the system's own conversions are: what cannot be
// decoded is replaced, never rejected, so a damaged text still shows.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// Malformed sequences (bad lead or continuation bytes, overlong forms, surrogates, values above
// U+10FFFF) become U+FFFD; characters beyond the basic plane become surrogate pairs.
std::u16string Utf8ToUtf16Lenient(std::string_view strUtf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8Lenient(std::u16string_view strUtf16);

} // namespace plat
