// The companion system's sample data: the server's mercenary messages (flags, list, quest rewards, rule
// values, challenge state) for the tests, the fuzz seeds and the test server's scenarios, the mercenary shop
// items 7770..7774, and the texts the mercenary state shows (w15-mercstate).
#pragma once
#include <cstdint>
#include <filesystem>

#include "mercenaries/mercenary_state.h"
#include "sampledata/sample_data.h"

namespace sampledata {

// The five mercenary shop items: EXP potions (S) and (L), healing potion, revive scroll, skill reset ticket.
inline constexpr int kSampleMercenaryExpPotionSmall = 7770;
inline constexpr int kSampleMercenaryItemLast = 7774;
// Mercenary gear (w16-mercpages): helmet, armor, weapon, shield, in slot order.
inline constexpr int kSampleMercenaryHelm = 7780;
inline constexpr int kSampleMercenaryBlade = 7782;
inline constexpr int kSampleMercenaryBuckler = 7783;

// 4079: the feature bits at +12.
Bytes BuildMercenaryFlagsMessage(int32_t nBits);
// A sample mercenary list: Ironwall (0) rented and out at 80 % health, Dawn (2) permanent and named, a few
// dolls (two Wolf Pups, one of each other tier-1 line but Angel, a tier-5 Wolf and its shiny one), the doll
// out is Wolf Pup, shiny percent 150, gear on Ironwall; with the result code and open flag given.
MercenaryListMessage SampleMercenaryList(int32_t nResultCode, int32_t nOpenFlag);
Bytes BuildMercenaryListMessage(const MercenaryListMessage& rMessage);
// 4086: a quest table whose every value is distinct (quest q, step s, field f: 1000 q + 100 s + f + 1).
Bytes BuildMercenaryQuestMessage();
// 4088: the option bits and a distinct value at every read offset (offset o holds o x 10 + 1; 24 holds nCap).
Bytes BuildMercenarySettingsMessage(int32_t nOptionBits, int32_t nCoinCap);
// 4090: sub-code and kind, the rest zero.
Bytes BuildMercenaryChallengeMessage(int32_t nSubCode, int32_t nKind);

// The shop items and the texts other writers have not written yet.
bool WriteMercenaryFiles(const std::filesystem::path& folder);

} // namespace sampledata
