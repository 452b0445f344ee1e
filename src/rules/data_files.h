// The start-up loaders of the game data files and the tables they fill besides the item, skill and
// attribute tables (server list, item icons, effect names).
#pragma once
#include <cstdint>

constexpr int kServerGroups = 10;
constexpr int kServerEntriesPerGroup = 11;
constexpr int kServerEntrySize = 64;
constexpr int kItemIconCount = 10000;
constexpr int kEffectStringCount = 50;
constexpr int kEffectSubStringCount = 10;
constexpr int kEffectStringSize = 24;
constexpr int kItemPriceRecords = 100;
constexpr int kItemNameRecordSize = 4 + 64;
constexpr int kSkillDataTrailer = 4;

extern char g_aServerList[kServerGroups][kServerEntriesPerGroup][kServerEntrySize];
extern int32_t g_aItemIcons[kItemIconCount];
extern char g_aEffectStrings[kEffectStringCount][kEffectStringSize];
extern char g_aEffectSubStrings[kEffectSubStringCount][kEffectStringSize];

// File names as the game writes them.
inline constexpr const char* kItemListFile = ".\\ItemList.bin";
inline constexpr const char* kSkillDataFile = "SkillData.bin";
inline constexpr const char* kServerListFile = "./serverlist.bin";
inline constexpr const char* kItemPriceFile = "ItemPrice.bin";
inline constexpr const char* kItemNamesFile = "Itemname.bin";
inline constexpr const char* kItemIconFile = "./itemicon.bin";
inline constexpr const char* kAttributeMapFile = "./Env/AttributeMap.dat";
inline constexpr const char* kAttributeMapDevFile = "../../server/Run/AttributeMap.dat";
inline constexpr const char* kEffectStringFile = "UI\\EffectString.txt";
inline constexpr const char* kEffectSubStringFile = "UI\\EffectSubString.txt";

// Makes the executable's folder the current folder, so that relative data paths and the log refer to it.
void SetDirectoryToExecutable();
int LoadGameTables();
int LoadServerList();
int LoadSkillData();
int LoadItemList();
int LoadAttributeMap();
int LoadItemIcons();
void LoadItemNames();
void LoadItemPrices();
void LoadEffectStrings();
int LoadTotoGameTable(const char* szFileName);
