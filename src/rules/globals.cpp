// Program-wide globals of the game rules and data tables.
#include "rules/client_log.h"

// Defines the storage behind the extern declarations of the rules headers, with the values that
// hold before any loader or setter runs. Array sizes come from the same headers, so a changed
// constant reaches both the definition and its users. The log descriptor starts at -1, which the
// log functions take as closed; 0 would count as open.
int g_nLogFile = -1;

// ---- Item, skill, pet, map and data file tables ----
#include "rules/data_files.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "rules/pet_bits.h"
#include "rules/skill_rules.h"

// Arrays without an initialiser start zeroed, so a table whose file couldn't be opened at the
// first load reads as empty.
ItemDef g_aItemDefs[kItemDefCount];
SkillDef g_aSkillDefs[kSkillDefCount];
int32_t g_aSpreadTable[kSpreadTableSize];
uint16_t g_nAttackCounter = 0;
int32_t g_nClassSkillBonus = 0;

int g_bPetAptitudeRule = 1;
int g_nPetAptitudeCoefficient = 1000;
int g_bPetBaseStatBoost = 0;
int g_bPetRarityRule = 0;

char g_aServerList[kServerGroups][kServerEntriesPerGroup][kServerEntrySize];
int32_t g_aItemIcons[kItemIconCount];
char g_aEffectStrings[kEffectStringCount][kEffectStringSize];
char g_aEffectSubStrings[kEffectSubStringCount][kEffectStringSize];

// One flat block, side times side bytes, which LoadAttributeMap fills with a single read.
uint8_t g_aAttributeMap[kAttributeMapSide * kAttributeMapSide];
int g_nCellGridWidth = kCellGridSide;
int g_nCellGridHeight = kCellGridSide;
int g_nCellGridOriginX = 2048;
int g_nCellGridOriginY = 2048;

// ---- Numbered text table, interface words and small shared rules ----
#include "rules/small_rules.h"
#include "rules/string_table.h"

char g_aStringTable[kStringTableCount][kStringTableEntrySize];
char g_aUIStrings[kUIStringCount][kUIStringEntrySize];
bool g_bEventScheduleKnown = false;
int g_nEventPeriod = 900;
int g_nEventHourMask = 0;
int g_nEventMinuteOffset = 0;
float g_fDesignWidth = 1024.0f;
