// Sample data of the field's small windows: the quest notice controls, "UI\PotalPos.txt", the windows'
// numbered texts, and the server messages of the quest notice, teleport list, sparring report, OX quiz
// and loot notice as the test server would send them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

class ControlFileWriter;

// The lines of "UI\PotalPos.txt": good ones, a short one and one whose seventh character is no blank.
const std::vector<std::string>& SamplePortalLines();

struct SampleQuestMonster {
    std::string strName; // up to 16 bytes, copied without a terminator when it is that long
    int32_t nCount16;
    int32_t nCount20;
};
struct SampleQuestReward {
    int16_t nItemCode;
    int32_t nAmount; // 0: no amount effect
};
struct SampleQuestNotice {
    uint8_t byAccepted = 1;
    std::string strName; // up to 35 bytes
    std::vector<SampleQuestMonster> vMonsters;
    std::vector<SampleQuestReward> vRewards[2];
    int32_t nAmount32 = 0;
    int64_t nAmount64 = 0;
};
Bytes BuildQuestNoticeMessage(const SampleQuestNotice& rNotice);
Bytes BuildQuestTextMessage(const std::string& strAccept, const std::string& strFinish);

struct SampleTeleportDestination {
    std::string strName; // up to 32 bytes
    int32_t nCost;
    int32_t nMinLevel;
    int32_t nMaxLevel;
};
Bytes BuildTeleportListMessage(int32_t nValue, int32_t nCount, const std::string& strTitle,
                               const std::vector<SampleTeleportDestination>& vDestinations);
// The twelve fields from the mode on (mode, seconds, dealt, DPS, recent DPS, hits, dodged, best hit, taken,
// hits taken, bot HP, bot maximum HP).
Bytes BuildSparringResultMessage(const std::vector<int32_t>& vFields);
Bytes BuildOxQuizMessage(int32_t nShow, int32_t nQuestion, int32_t nQuestions, int32_t nSeconds,
                         const std::string& strQuestion);
Bytes BuildLootNoticeMessage(int32_t nKind, int32_t nGold, int16_t nItemCode, int32_t nAmount);

// The quest notice's name text, lists and reward grids in "UI\FieldScene2.bin" (off screen).
void AddFieldWindowsControls(ControlFileWriter& w);
// "UI\PotalPos.txt" and the windows' texts in "UI\strdef.txt".
bool WriteFieldWindowsFiles(const std::filesystem::path& folder);

} // namespace sampledata
