// Base64 (RFC 4648, standard alphabet with padding) decoding for keys written into settings files.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

// Blanks, tabs and line ends are skipped; any other byte outside the alphabet, a misplaced '='
// or a length that does not end on a whole group gives false and an empty vOut.
bool DecodeBase64(std::string_view strText, std::vector<uint8_t>& vOut);

} // namespace plat
