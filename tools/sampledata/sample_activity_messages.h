// The Activity Center's sample server messages (state, titles page, list page), for the tests, the fuzz
// seeds and the benchmark (w14-activity).
#pragma once
#include <cstdint>

#include <filesystem>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// A state on channel 2, offered (flag bit 31), with a daily mission in progress, sign-in days 0 and 1,
// today 2, a guild whose name fills its 16 bytes, mailbox and auction values, casino rounds, ranks and
// seven events of kinds 1..7 in the states 1, 2, 3, 4, 1, 4 and 6 (the last closed).
Bytes BuildActivityStateMessage();
// A titles page: nCount entries (clamped by the client to 16) with ids 101.., every other one owned,
// names filling their 32 bytes; the title shown is nShown.
Bytes BuildActivityTitlesMessage(int32_t nShown, int32_t nTotal, int32_t nPage, int32_t nCount);
// A list page of list nList: nCount entries numbered from nPage x 12, headings filling their 24 bytes
// on the odd ones, texts longer than 42 bytes on every third.
Bytes BuildActivityListPageMessage(int32_t nList, int32_t nPage, int32_t nTotal, int32_t nCount);

} // namespace sampledata

namespace sampledata {

// The HUD picture launcher (UI picture 812, 30 x 30: a gold-framed calendar page) and the reward badge
// (UI picture 813, 12 x 12: a red dot with a white rim), both in one 64 x 32 texture.
constexpr int kActivityLauncherPicture = 812;
constexpr int kActivityBadgePicture = 813;
constexpr const char* kActivityPictureFile = "UI\\activity_center_icons.qet";
constexpr uint32_t kActivityIconsWidth = 64;
constexpr uint32_t kActivityIconsHeight = 32;
constexpr uint32_t kActivityBadgeRed = 0xFFD83A2A;
std::vector<uint32_t> BuildActivityIconTexels();
// Writes the texture, record 812 of "UI\UITextureListN.bin" unless another writer filled it, and sets
// 812 and 813 of "UI\UITextureSetList.txt" unless the list has them.
bool WriteActivityCenterFiles(const std::filesystem::path& folder);

} // namespace sampledata
