// The friends, character lookup, inspect and HUD lock sample server messages, for the tests, the fuzz
// seeds and the test server's scenarios (w16-friends).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

struct SampleFriend {
    std::string strName;
    int32_t nChannel = 1;
    int16_t nLevel = 10;
    uint8_t byClass = 0;
};

// 3997 (744 bytes) with the friends (at most 30 written); nCount is the count field (the number of friends
// when negative).
Bytes BuildFriendListMessage(const std::vector<SampleFriend>& vFriends, int32_t bOpen, int32_t nOwnChannel,
                             int32_t nCount = -1);
// n friends "Friend00".., online on channel 1 with every fourth offline and every fifth on channel 2.
std::vector<SampleFriend> SampleFriends(int32_t n);

struct SampleWornItem {
    int32_t nSlot;
    int16_t nCode;
    uint8_t byRefine = 0; // the refine effect's value, 0 none
};
// 1159 of uBytes (240 in full): name, stage, level, guild "Lanterns", fame 1200, kills 7 and 900, and the
// worn items by slot.
Bytes BuildInspectReplyMessage(const std::string& strName, int32_t nStage, int32_t nLevel,
                               const std::vector<SampleWornItem>& vItems, size_t uBytes = 240);
// 4085 (200 bytes) for the name with the status and flags: class 1, power 31337, set 3 of 5, the wing's
// effects 12, 0, 5 with names, the time stamp.
Bytes BuildCharacterLookupMessage(const std::string& strName, int32_t nStatus, uint32_t dwFlags,
                                  int32_t nTime = 1766000000);
// 3888 of uBytes (24 in full) with the eight lock flags.
Bytes BuildHudLockStateMessage(const uint8_t (&abyFlags)[8], size_t uBytes = 24);

// The lock window 78062 (hidden by the field's bindings) with its code box, texts, captions, toggles
// and send button, and the HUD lock button 44001 at the HUD's right edge.
void AddHudLockControls(ControlFileWriter& w);
// Texts 1870..1872, 2640..2649 and 3280..3316 and the UI strings 281 and 524..528.
bool WriteSocialLookupFiles(const std::filesystem::path& folder);

} // namespace sampledata
