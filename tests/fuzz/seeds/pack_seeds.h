// Language pack images for the fuzz targets: the plain form (magic, count, records of name length, name,
// offset and size, then the data) and the stored form, scrambled from byte 8 on as the game keeps it.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "fuzz/seeds/fuzz_support.h"

namespace qelfuzz {

Bytes BuildPlainPack(const std::vector<std::pair<std::string, std::string>>& vEntries);
// Scrambles or unscrambles an image in place (the same operation).
void ScramblePackImage(Bytes& vImage);
// Writes a pack of the entries as the selected language's "Lang\<code>.pak" and drops the index read
// before, so the next game file access reads this one.
void InstallPack(const Bytes& vPlainImage);

} // namespace qelfuzz
