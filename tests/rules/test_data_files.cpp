// The data file loaders on the generated sample data, and on missing, truncated, empty and corrupt files.
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data_files_fixture.h"
#include "packs/interop_constants.h"
#include "packs/item_name_text.h"
#include "platform/base/bytes.h"
#include "platform/base/file.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "sampledata/sample_attribute_map.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_server_list.h"
#include "sampledata/sample_skills.h"

namespace {

using qeltest::DataFiles;
using sampledata::Bytes;

// Runs the data file loaders in a fresh sample folder and checks the global tables they fill. A
// test may first change or remove files, then calls the loaders and looks at the tables, the
// recorded message boxes and the client log. The item loaders run in order, because LoadItemList
// writes whole records and the name, price and text loaders then overwrite single fields. A short
// or empty file is no failure and leaves zeros or defaults for the rest; a missing one fails or
// keeps what was there, depending on the loader. Cut makes the short files.
Bytes Cut(Bytes vBytes, size_t uSize) {
    vBytes.resize(uSize);
    return vBytes;
}

TEST_F(DataFiles, SampleDataWritesEveryFileTheLoadersReadTheSameEachTime) {
    for (const char* szFile :
         {"ItemList.bin", "SkillData.bin", "serverlist.bin", "ItemPrice.bin", "Itemname.bin", "itemicon.bin",
          "ItemName.txt", "Env/AttributeMap.dat", "UI/EffectString.txt", "UI/EffectSubString.txt"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(szFile)) << szFile;
    }
    ASSERT_TRUE(sampledata::WriteSampleData("again"));
    for (const auto& rEntry : std::filesystem::recursive_directory_iterator("again")) {
        if (rEntry.is_regular_file()) {
            // Taking the path relative to the second folder gives the name of its twin in the
            // first, so again/Env/AttributeMap.dat is compared byte for byte with
            // Env/AttributeMap.dat.
            const std::string strOther = std::filesystem::relative(rEntry.path(), "again").string();
            EXPECT_EQ(qeltest::ScopedGameFolder::Read(rEntry.path().string()),
                      qeltest::ScopedGameFolder::Read(strOther))
                << strOther;
        }
    }
}

TEST_F(DataFiles, GameTablesLoadFromTheSampleData) {
    ASSERT_EQ(LoadGameTables(), 1);
    EXPECT_TRUE(m_vShown.empty());
    for (const sampledata::SampleItem& rItem : sampledata::SampleItems()) {
        const ItemDef& rDef = g_aItemDefs[rItem.m_nCode];
        // Codes in this range can get their name from the string table after the file is read, as
        // 4533 does from text 1903, so the sample's own name is no guide here.
        if (rItem.m_nCode < 4533 || rItem.m_nCode > 4621) {
            EXPECT_STREQ(rDef.m_szName, rItem.m_szName) << rItem.m_nCode;
        }
        EXPECT_EQ(rDef.m_nItemClass, rItem.m_nItemClass) << rItem.m_nCode;
        EXPECT_EQ(rDef.m_nSlotMask, rItem.m_nSlotMask) << rItem.m_nCode;
        EXPECT_EQ(rDef.m_nPrice, rItem.m_nPrice) << rItem.m_nCode;
    }
    EXPECT_STREQ(g_aItemDefs[4533].m_szName, GetStringById(1903, "Moeda de 200 QP"));
    EXPECT_STREQ(g_aItemDefs[4621].m_szName, GetStringById(1909, "Passe de Missoes: 1 Dia"));
    EXPECT_STREQ(g_aItemDefs[9999].m_szName, "");
    for (const sampledata::SampleSkill& rSkill : sampledata::SampleSkills()) {
        EXPECT_EQ(std::memcmp(&g_aSkillDefs[rSkill.m_nSkill], &rSkill.m_Def, sizeof(SkillDef)), 0) << rSkill.m_nSkill;
    }
    EXPECT_EQ(g_aSkillDefs[1].m_nKind, 0);
    for (const sampledata::SampleServerEntry& rEntry : sampledata::kSampleServers) {
        EXPECT_STREQ(g_aServerList[rEntry.m_nGroup][rEntry.m_nIndex], rEntry.m_szText);
    }
    EXPECT_STREQ(g_aServerList[0][3], "");
    EXPECT_FALSE(LogHas("short"));
}

TEST_F(DataFiles, LaterFilesReplaceNamesPricesAndIcons) {
    ASSERT_EQ(LoadItemList(), 1);
    LoadItemNames();
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleSword].m_szName, sampledata::kSampleSwordBinName);
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleCp936Blade].m_szName, sampledata::kSampleCp936Name);
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleShield].m_szName, "Steel Buckler");
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleBow].m_szName, "Oak Bow");

    LoadItemPrices();
    EXPECT_EQ(g_aItemDefs[sampledata::kSampleSword].m_nPrice, sampledata::kSampleSwordPrice);
    EXPECT_EQ(g_aItemDefs[sampledata::kSampleGreatsword].m_nPrice, sampledata::kSampleGreatswordPrice);
    EXPECT_EQ(g_aItemDefs[sampledata::kSampleCap].m_nPrice, sampledata::kSampleCapPrice); // after item 12000
    // This price sits behind the end mark of the list, so the loader must have stopped before it.
    // A code outside the table, such as 12000 above, is passed over without ending the list.
    EXPECT_NE(g_aItemDefs[sampledata::kSampleRing].m_nPrice, sampledata::kSampleRingPriceAfterEnd);

    ASSERT_EQ(LoadItemIcons(), 1);
    EXPECT_EQ(g_aItemIcons[sampledata::kSampleLantern], sampledata::kSampleLanternIcon);
    for (int nItem : {758, 759, 760, 761}) {
        EXPECT_EQ(g_aItemIcons[nItem], sampledata::kSampleLanternIcon) << nItem;
    }
    // 657 is set by the loader and does not depend on the file: an empty icon file gives the same
    // number for 4616.
    for (int nItem : {4616, 4617, 4618, 4621}) {
        EXPECT_EQ(g_aItemIcons[nItem], 657) << nItem;
    }
    EXPECT_EQ(g_aItemIcons[sampledata::kSampleSword], sampledata::kSampleSword + 100);
    EXPECT_EQ(g_aItemIcons[sampledata::kSampleShield], 2401); // 0 in the file
    EXPECT_EQ(g_aItemIcons[sampledata::kSampleRing], 2401);   // -5 in the file
    EXPECT_EQ(g_aItemIcons[9999], 2401);
    EXPECT_EQ(g_aItemIcons[0], 0); // item 0 keeps what it read
}

TEST_F(DataFiles, ItemNameTextReplacesBothPackedNames) {
    ASSERT_EQ(LoadItemList(), 1);
    LoadItemNames();
    // The added lines try the limits. A name of 80 bytes is cut to 63 so that its end fits, codes
    // -1 and 10000 fall outside the table of 0 to 9999, and 0 is an ordinary code here, unlike in
    // the price list.
    WriteFile("ItemName.txt", sampledata::BuildItemNameText() + "1101\t" + std::string(80, 'L') + "\n" +
                                  "-1\tNegative\n0\tZero Item\n10000\tToo Far\n");
    LoadItemNameText();
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleSword].m_szName, sampledata::kSampleSwordTextName);
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleGreatsword].m_szName, "Iron Greatsword"); // empty text
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleCp936Blade].m_szName, sampledata::kSampleCp936Name);
    EXPECT_EQ(std::string(g_aItemDefs[sampledata::kSampleCap].m_szName), std::string(63, 'L'));
    EXPECT_STREQ(g_aItemDefs[0].m_szName, "Zero Item");
    RemoveFile("ItemName.txt");
    LoadItemNameText();
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleSword].m_szName, sampledata::kSampleSwordTextName);
}

TEST_F(DataFiles, AttributeMapAndEffectNames) {
    ASSERT_EQ(LoadAttributeMap(), 1);
    for (const sampledata::SampleAttributeArea& rArea : sampledata::kSampleAttributeAreas) {
        // A map cell is 4 units wide, so coordinates are divided by 4: y * 4 + 3 is the last unit
        // of row y and must still give that row's bits.
        EXPECT_EQ(GetMapAttribute(rArea.m_nX2 * 4, rArea.m_nY2 * 4 + 3), rArea.m_byBits);
    }
    EXPECT_EQ(GetMapAttribute(0, 0), 0);
    EXPECT_EQ(IsMapCellBlocked(560 * 4, 520 * 4), 1);

    LoadEffectStrings();
    // Words of the first file start at entry 1 and leave entry 0 empty, while those of the second
    // start at entry 0.
    EXPECT_STREQ(g_aEffectStrings[0], "");
    EXPECT_STREQ(g_aEffectStrings[1], "Level");
    EXPECT_STREQ(g_aEffectStrings[49], "Grace");
    EXPECT_STREQ(g_aEffectSubStrings[0], "Normal");
    EXPECT_STREQ(g_aEffectSubStrings[6], "Ancient");
    EXPECT_STREQ(g_aEffectSubStrings[9], "Primal");
}

TEST_F(DataFiles, MissingGameTablesShowTheirBoxes) {
    RemoveFile("ItemList.bin");
    EXPECT_EQ(LoadItemList(), 0);
    RemoveFile("SkillData.bin");
    EXPECT_EQ(LoadSkillData(), 0);
    ASSERT_EQ(m_vShown.size(), 2u);
    EXPECT_EQ(m_vShown[0], std::make_pair(std::string("Can't read ItemList.bin"), std::string("ERROR")));
    EXPECT_EQ(m_vShown[1], std::make_pair(std::string("Can't read SkillData.bin"), std::string("ERROR")));
}

TEST_F(DataFiles, AMissingServerListFailsSilentlyButTheOthersStillLoad) {
    RemoveFile("serverlist.bin");
    // The result is 0, but the items and skills are in place, so one failed file does not keep the
    // others from loading.
    EXPECT_EQ(LoadGameTables(), 0);
    EXPECT_TRUE(m_vShown.empty());
    EXPECT_EQ(g_aSkillDefs[44].m_nKind, 0);
    EXPECT_EQ(g_aSkillDefs[29].m_nKind, 6);
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleSword].m_szName, "Bronze Sword");
}

TEST_F(DataFiles, MissingSideFilesKeepTheirDefaults) {
    ASSERT_EQ(LoadItemList(), 1);
    for (const char* szFile : {"Itemname.bin", "ItemPrice.bin", "itemicon.bin", "UI/EffectString.txt",
                               "UI/EffectSubString.txt", "Env/AttributeMap.dat"}) {
        RemoveFile(szFile);
    }
    // The pattern makes untouched entries visible, as an int of 0x11111111. A missing icon file
    // leaves even the default of 2401 unset, whereas an empty one fills it in.
    std::memset(g_aItemIcons, 0x11, sizeof(g_aItemIcons));
    LoadItemNames();
    LoadItemPrices();
    EXPECT_EQ(LoadItemIcons(), 1);
    LoadEffectStrings();
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleSword].m_szName, "Bronze Sword");
    EXPECT_EQ(g_aItemDefs[sampledata::kSampleSword].m_nPrice, 1000);
    EXPECT_EQ(g_aItemIcons[5], 0x11111111); // untouched without the file
    EXPECT_STREQ(g_aEffectStrings[1], "");
    EXPECT_TRUE(m_vShown.empty());

    // Filled with 0xFF beforehand, so a 0 afterwards shows that the loader cleared the map when it
    // found no file.
    std::memset(g_aAttributeMap, 0xFF, sizeof(g_aAttributeMap));
    EXPECT_EQ(LoadAttributeMap(), 0);
    ASSERT_EQ(m_vShown.size(), 1u);
    EXPECT_EQ(m_vShown[0], std::make_pair(std::string("There is no file"), std::string("Attributemap.dat")));
    EXPECT_EQ(GetMapAttribute(2100, 2100), 0); // every cell open
}

TEST_F(DataFiles, AttributeMapFallsBackToTheServerRunFolder) {
    RemoveFile("Env/AttributeMap.dat");
    Bytes vGrid(kAttributeMapSide * kAttributeMapSide, 0);
    vGrid[3] = 0x40;
    WriteFile("server/Run/AttributeMap.dat", vGrid);
    std::filesystem::create_directories("a/b");
    // The fallback file is reached from two folders below the one that holds server. The path
    // cache is cleared so that no listing from the old folder is used, and the game folder is made
    // current again before the table is checked.
    ASSERT_TRUE(plat::SetCurrentDirectory("a/b"));
    plat::ClearPathCache();
    EXPECT_EQ(LoadAttributeMap(), 1);
    ASSERT_TRUE(plat::SetCurrentDirectory(m_folder.Path().c_str()));
    EXPECT_EQ(GetMapAttribute(12, 0), 0x40);
    EXPECT_TRUE(m_vShown.empty());
}

TEST_F(DataFiles, TruncatedItemListKeepsTheRecordsItCovers) {
    // A record is 156 bytes, so records 0 to 1000 stay whole and record 1001 keeps 10 bytes: 1001
    // * 156 + 10 = 156166, the count in the log line. Those 10 bytes are the start of the name,
    // Bronze Swo.
    WriteFile("ItemList.bin", Cut(sampledata::BuildItemListFile(), sizeof(ItemDef) * 1001 + 10));
    // Leftover 0x5A bytes would fail the comparison with a zero record, so the loader has to clear
    // what the file does not cover.
    std::memset(g_aItemDefs, 0x5A, sizeof(g_aItemDefs));
    ASSERT_EQ(LoadItemList(), 1);
    EXPECT_STREQ(g_aItemDefs[786].m_szName, "Training Sword");
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleSword].m_szName, "Bronze Swo");
    EXPECT_EQ(g_aItemDefs[sampledata::kSampleSword].m_nItemClass, 0);
    const ItemDef zero{};
    EXPECT_EQ(std::memcmp(&g_aItemDefs[sampledata::kSampleGreatsword], &zero, sizeof(ItemDef)), 0);
    EXPECT_STREQ(g_aItemDefs[4533].m_szName, GetStringById(1903, "Moeda de 200 QP"));
    EXPECT_TRUE(LogHas("ItemList.bin is short: 156166 of 1560000 bytes read"));
}

TEST_F(DataFiles, TruncatedSkillDataLeavesTheRestZero) {
    WriteFile("SkillData.bin", Cut(sampledata::BuildSkillDataFile(), sizeof(SkillDef) * 50 + 7));
    ASSERT_EQ(LoadSkillData(), 1);
    EXPECT_EQ(g_aSkillDefs[44].m_nKind, 0);
    EXPECT_EQ(g_aSkillDefs[29].m_nKind, 6);
    const SkillDef zero{};
    // Past the file's end nothing is unscrambled: the records stay zero, not the constant.
    EXPECT_EQ(std::memcmp(&g_aSkillDefs[97], &zero, sizeof(SkillDef)), 0);
    EXPECT_EQ(std::memcmp(&g_aSkillDefs[247], &zero, sizeof(SkillDef)), 0);
    EXPECT_TRUE(LogHas("SkillData.bin is short"));
    // A complete table without its trailer still loads.
    WriteFile("SkillData.bin", Cut(sampledata::BuildSkillDataFile(), sizeof(SkillDef) * kSkillDefCount));
    ASSERT_EQ(LoadSkillData(), 1);
    EXPECT_EQ(g_aSkillDefs[203].m_nNoSkillBar, 1);
    EXPECT_TRUE(LogHas("SkillData.bin trailer is short"));
}

TEST_F(DataFiles, TruncatedServerListKeepsItsTextsEnded) {
    // The first entry of 64 bytes is whole and the second keeps 6, which become a text of 6
    // characters ended by the zeros after it.
    WriteFile("serverlist.bin", Cut(sampledata::BuildServerListFile(), 64 + 6));
    ASSERT_EQ(LoadServerList(), 1);
    EXPECT_STREQ(g_aServerList[0][0], "QEL Local");
    EXPECT_STREQ(g_aServerList[0][1], "127.0.");
    EXPECT_STREQ(g_aServerList[0][2], "");
    EXPECT_STREQ(g_aServerList[1][1], "");
    EXPECT_TRUE(LogHas("serverlist.bin is short"));
}

TEST_F(DataFiles, ServerEntriesWithoutAnEndAreCutInsideTheirField) {
    Bytes vFile = sampledata::BuildServerListFile();
    for (int k = 0; k < kServerEntrySize; ++k) {
        // Entry 2 starts at byte 128. Adding the key byte for its place makes all 64 bytes decode
        // to x with no end among them, so the loader has to put one in the last byte, leaving 63
        // characters.
        vFile[64 * 2 + k] = static_cast<uint8_t>('x' + interop::ServerListKeyByte(63 - k));
    }
    WriteFile("serverlist.bin", vFile);
    ASSERT_EQ(LoadServerList(), 1);
    EXPECT_EQ(std::strlen(g_aServerList[0][2]), 63u);
    EXPECT_STREQ(g_aServerList[0][3], "");
}

TEST_F(DataFiles, TruncatedIconsFallBackTo2401) {
    WriteFile("itemicon.bin", Cut(sampledata::BuildItemIconFile(), 4 * 1000 + 2));
    ASSERT_EQ(LoadItemIcons(), 1);
    EXPECT_EQ(g_aItemIcons[786], 886);
    EXPECT_EQ(g_aItemIcons[758], sampledata::kSampleLanternIcon);
    EXPECT_EQ(g_aItemIcons[1000], 2401); // half a number is not read
    EXPECT_EQ(g_aItemIcons[sampledata::kSampleSword], 2401);
    EXPECT_TRUE(LogHas("itemicon.bin is short"));
}

TEST_F(DataFiles, TruncatedAttributeMapLeavesTheRestOpen) {
    // Rows 0 to 529 are whole and row 530 has its first 7 columns. Column 560 therefore keeps 0x80
    // in row 529 and is open in row 530.
    WriteFile("Env/AttributeMap.dat", Cut(sampledata::BuildAttributeMapFile(), 530 * 1024 + 7));
    ASSERT_EQ(LoadAttributeMap(), 1);
    EXPECT_EQ(GetMapAttribute(512 * 4, 512 * 4), 0x01);
    EXPECT_EQ(GetMapAttribute(560 * 4, 529 * 4), 0x80);
    EXPECT_EQ(GetMapAttribute(560 * 4, 530 * 4), 0x00);
    EXPECT_TRUE(LogHas("AttributeMap.dat is short"));
}

TEST_F(DataFiles, TruncatedNameAndPriceListsDropTheCutRecord) {
    ASSERT_EQ(LoadItemList(), 1);
    // A record is a 4-byte code and a 64-byte name, so 68 + 30 bytes leave record 0 whole and cut
    // record 1 inside its name.
    WriteFile("Itemname.bin", Cut(sampledata::BuildItemNamesFile(), 68 + 30));
    LoadItemNames();
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleSword].m_szName, sampledata::kSampleSwordBinName);
    EXPECT_TRUE(LogHas("Itemname.bin ends inside record 1"));

    // With 8 bytes to a record, the 6 extra bytes hold the code of record 1 and half its price.
    // The record is dropped rather than stored with a partial number.
    WriteFile("ItemPrice.bin", Cut(sampledata::BuildItemPriceFile(), 8 + 6));
    LoadItemPrices();
    EXPECT_EQ(g_aItemDefs[sampledata::kSampleSword].m_nPrice, sampledata::kSampleSwordPrice);
    EXPECT_EQ(g_aItemDefs[sampledata::kSampleGreatsword].m_nPrice, 2000); // the item list's price stays
    EXPECT_TRUE(LogHas("ItemPrice.bin ends inside record 1"));
}

TEST_F(DataFiles, EmptyFilesLoadAsEmptyTables) {
    for (const char* szFile :
         {"ItemList.bin", "SkillData.bin", "serverlist.bin", "itemicon.bin", "Itemname.bin", "ItemPrice.bin",
          "Env/AttributeMap.dat", "UI/EffectString.txt", "UI/EffectSubString.txt"}) {
        WriteFile(szFile, Bytes{});
    }
    std::memset(g_aItemDefs, 0x5A, sizeof(g_aItemDefs));
    EXPECT_EQ(LoadGameTables(), 1);
    EXPECT_EQ(LoadAttributeMap(), 1);
    EXPECT_EQ(LoadItemIcons(), 1);
    LoadItemNames();
    LoadItemPrices();
    LoadEffectStrings();
    EXPECT_TRUE(m_vShown.empty());
    EXPECT_STREQ(g_aItemDefs[sampledata::kSampleSword].m_szName, "");
    EXPECT_EQ(g_aItemDefs[sampledata::kSampleSword].m_nPrice, 0);
    EXPECT_STREQ(g_aItemDefs[4534].m_szName, GetStringById(1904, "Moeda de 500 QP"));
    EXPECT_EQ(g_aSkillDefs[44].m_nManaCostBase, 0);
    EXPECT_STREQ(g_aServerList[0][1], "");
    EXPECT_EQ(g_aItemIcons[1], 2401);
    EXPECT_EQ(g_aItemIcons[4616], 657);
    EXPECT_EQ(GetMapAttribute(2048, 2048), 0);
    EXPECT_STREQ(g_aEffectStrings[1], "");
    // These files have a fixed full size, so zero bytes are reported as short. The name and price
    // lists are read record by record and are not expected in this row.
    for (const char* szFile : {"ItemList.bin", "SkillData.bin", "serverlist.bin", "itemicon.bin", "AttributeMap.dat"}) {
        EXPECT_TRUE(LogHas(std::string(szFile) + " is short: 0 of")) << szFile;
    }
}

TEST_F(DataFiles, CodesOutsideTheTablesAreSkipped) {
    ASSERT_EQ(LoadItemList(), 1);
    plat::ByteWriter names;
    // 9999 comes last to show that reading goes on past the bad codes. The smallest int is spelled
    // as a subtraction because 2147483648 does not fit an int literal.
    for (int32_t nCode : {-1, 10000, 2147483647, -2147483647 - 1, 9999}) {
        names.WriteI32(nCode);
        uint8_t abyName[64];
        for (int i = 0; i < 64; ++i) {
            // Byte i has its position added, so byte 5 is stored as v and reads back as q. The
            // name in the table ends after 62 characters although the field has no end of its own.
            abyName[i] = static_cast<uint8_t>('q' + (i < 62 ? i : 0)); // 64 bytes without an end
        }
        names.WriteBytes(abyName, sizeof(abyName));
    }
    WriteFile("Itemname.bin", names.Take());
    LoadItemNames();
    EXPECT_EQ(std::string(g_aItemDefs[9999].m_szName), std::string(62, 'q'));

    plat::ByteWriter prices;
    // The pair 0, 0 ends the list, so the 5 for item 1001 is not applied and its price stays 1000.
    // The three codes before 9999 lie outside the table and are skipped.
    for (auto [nCode, nPrice] : {std::pair{-5, 1}, {10000, 2}, {12000, 3}, {9999, 4}, {0, 0}, {1001, 5}}) {
        prices.WriteI32(nCode);
        prices.WriteI32(nPrice);
    }
    WriteFile("ItemPrice.bin", prices.Take());
    LoadItemPrices();
    EXPECT_EQ(g_aItemDefs[9999].m_nPrice, 4);
    EXPECT_EQ(g_aItemDefs[sampledata::kSampleSword].m_nPrice, 1000);

    // Item records with wild fields load, and the rules stay inside their tables on them.
    Bytes vList = sampledata::BuildItemListFile();
    for (size_t i = sizeof(ItemDef) * 5; i < sizeof(ItemDef) * 6; ++i) {
        // Storing 0xFF xor the key byte makes the whole of record 5 read back as 0xFF. That gives
        // a slot mask of -1 and a name with no end, which the loader ends after 63 characters.
        vList[i] = static_cast<uint8_t>(0xFF ^ interop::kDataFileXorByte);
    }
    WriteFile("ItemList.bin", vList);
    ASSERT_EQ(LoadItemList(), 1);
    EXPECT_EQ(std::strlen(g_aItemDefs[5].m_szName), 63u);
    EXPECT_EQ(g_aItemDefs[5].m_nSlotMask, -1);
}

TEST_F(DataFiles, LongAndExtraEffectWordsStayInTheirEntries) {
    // An entry holds 23 characters and an end, so the 40 W are split: 23 in entry 1 and 17 in
    // entry 2. Word wN then sits in entry N + 3, as w46 does in entry 49.
    std::string strWords = std::string(40, 'W') + " ";
    for (int i = 0; i < 80; ++i) {
        strWords += "w" + std::to_string(i) + "\n";
    }
    WriteFile("UI/EffectString.txt", strWords);
    WriteFile("UI/EffectSubString.txt", std::string("one\r\ntwo"));
    LoadEffectStrings();
    EXPECT_EQ(std::string(g_aEffectStrings[1]), std::string(23, 'W'));
    EXPECT_EQ(std::string(g_aEffectStrings[2]), std::string(17, 'W'));
    EXPECT_STREQ(g_aEffectStrings[3], "w0");
    EXPECT_STREQ(g_aEffectStrings[49], "w46");
    EXPECT_STREQ(g_aEffectSubStrings[0], "one");
    EXPECT_STREQ(g_aEffectSubStrings[1], "two");
    EXPECT_STREQ(g_aEffectSubStrings[2], "");
}

TEST_F(DataFiles, StartUpFolderIsTheExecutables) {
    SetDirectoryToExecutable();
    EXPECT_EQ(plat::GetCurrentDirectory(), plat::GetExecutableFolder());
    ASSERT_TRUE(plat::SetCurrentDirectory(m_folder.Path().c_str()));
}

TEST_F(DataFiles, TotoGameTableReadsNothing) {
    EXPECT_EQ(LoadTotoGameTable("UI\\TOTOGame.csv"), 0);
    EXPECT_EQ(LoadTotoGameTable(nullptr), 0);
}

} // namespace
