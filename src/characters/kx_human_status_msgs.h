// The status record (822) and the own character's affect timers (953): their layouts, the field scene and
// object manager values they keep (they stand here until those classes carry them) and the hooks to the
// field scene's routines (null until the field scene installs them; tests record through them).
#pragma once
#include <cstddef>
#include <cstdint>

#include "characters/kx_human.h"
#include "scenes/login_state.h"

// MSG_ObjectInfo822 offsets.
constexpr size_t kStatusRecordOffset = 12;
constexpr size_t kStatusRecordBytes = 48;
constexpr size_t kStatusOwnValue60 = 60;
constexpr size_t kStatusOwnManaReduction = 61;
constexpr size_t kStatusAffectsOffset = 62;
constexpr size_t kStatusGroupSignOffset = 126;
constexpr size_t kStatusOwnValue130 = 130;
constexpr size_t kStatusValue136 = 136;
constexpr size_t kStatusTrackedMp = 140;
constexpr size_t kStatusOwnValue144 = 144;
constexpr size_t kStatusClassChangeKind = 148;
// Own record offsets the status message writes.
constexpr size_t kRecordStatusBlock = 92;
constexpr size_t kRecordValue1306 = 1306;
constexpr size_t kRecordValue1307 = 1307;
constexpr size_t kRecordGroupSignKind = 1312;
constexpr size_t kRecordValue1314 = 1314;
constexpr size_t kRecordValue1318 = 1318;

// MSG_ObjectTime953: 32 timers of 8 bytes from 12.
constexpr size_t kOwnAffectsOffset = 12;
constexpr int8_t kAffectTypeFlags8 = 8;
// The "day" query goes again after this long.
constexpr uint32_t kDayQueryRepeatMs = 3600000;

constexpr int kQuestLevels = 500;
constexpr char kQuestCodeMessage = 'd';
constexpr uint32_t kQuestNoteColour = 0xFFAAAAFF;
constexpr uint32_t kQuestLineUnsuited = 0xFF000000;
constexpr uint32_t kQuestNoteShowMs = 3000;
constexpr int32_t kQuestStageLevel = 350;

constexpr int32_t kQuestNotePanelId = 1054273;
constexpr int32_t kQuestListId = 65944;
constexpr int32_t kMountBarId = 65625;
constexpr int32_t kMountValueTextId = 65618;
constexpr int kMountAbilityEffect = 80;
constexpr int kMountEquipmentSlot = 14;

struct HumanStatusLinks {
    // Field scene values.
    uint32_t m_adwAffectStamp[kHumanAffects] = {};
    int32_t m_anDayInfo[2] = {};
    uint32_t m_dwLastDayQuery = 0;
    uint16_t m_wOwnAbsorbValue = 0;
    int32_t m_nOwnTrackedMp = 0;
    // One code per level 1..500 (index level - 1); 0 no quest at that level.
    char m_acQuestLevelCode[kQuestLevels] = {};
    // Object manager values shown by the status panel.
    int32_t m_nOwnProgressValue = 0;
    // The field scene's routines.
    void (*m_pfnRefreshBagExtensionTabs)() = nullptr;
    void (*m_pfnUpdateCooldownRefineLevel)() = nullptr;
};
extern HumanStatusLinks g_HumanStatusLinks;

// The face item code of the character chosen in the character-select scene (last digit: class stage): the
// select scene's last face code, which it sets as it shows the chosen character.
inline int32_t& g_nSelectedFaceCode = g_nLastFaceCode;

// Whether a stored affect entry differs from a received one, elapsed whole seconds after its stamp.
bool IsAffectEntryChanged(uint16_t wStored, uint16_t wReceived, uint32_t uElapsedSeconds);
// The quest rule of a level-up: whether a note is shown for the stage reaching the received level.
bool IsQuestNoteStage(int32_t nStage, int32_t nReceivedLevel);

// Byte access to the own record at the offsets the messages name.
void WriteRecordBytes(CharacterRecord& rRecord, size_t uOffset, const void* pBytes, size_t uCount);
void ReadRecordBytes(const CharacterRecord& rRecord, size_t uOffset, void* pBytes, size_t uCount);
