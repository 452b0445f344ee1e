// The launcher's sample files: a background picture (PNG) and the launcher keys of GM.ini, in the
// three language packs "Lang\<code>.pak" and in their sources under "GM_Lang\" (so "-pack" rebuilds
// the same packs).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

constexpr int kLauncherPictureWidth = 960;
constexpr int kLauncherPictureHeight = 540;

// A 24-bit PNG of the pixels (0x00RRGGBB, rows top-down).
Bytes BuildPng24(uint32_t uWidth, uint32_t uHeight, const std::vector<uint32_t>& vRgb);
// A dusk landscape: sky gradient, sun, two ranges of hills.
std::vector<uint32_t> BuildLauncherBackgroundPixels(int nWidth, int nHeight);
// GM.ini of a language code ("en", "zh-TW", "zh-CN"): UTF-8 with its signature; its emblem address names
// the port (0: the sample's, kSampleEmblemHttpPort).
std::string BuildLauncherGmIni(const std::string& strLanguage, int nEmblemPort = 0);
// A language pack of (name, content) entries: names as the pack reader looks them up (lower case,
// '\' between folders), ordered byte-wise.
Bytes BuildLanguagePack(std::vector<std::pair<std::string, Bytes>> vEntries);

// nEmblemPort as for BuildLauncherGmIni: a run with a test server of its own writes the files again with the
// port that server serves the emblems on.
bool WriteLauncherFiles(const std::filesystem::path& folder, int nEmblemPort = 0);

} // namespace sampledata
