// The field's small windows: their sample controls, portal file, texts and server messages.
#include "sampledata/sample_field_windows.h"

#include <algorithm>
#include <cstring>

#include "core/msg_header.h"
#include "rules/item_slot.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

namespace {

// Builds zero-filled messages of fixed size: Message sets the size and type, then PutText, PutSlot
// and the 32-bit setter fill fixed byte offsets. Lists longer than their layout are cut, and short
// ones leave zeros behind. The control records go to a writer handed in by the caller.
// WriteFieldWindowsFiles writes the portal file whole but merges its texts into strdef.txt, so
// entries already there are kept.
constexpr int32_t kOffScreenX = -4000;
constexpr int32_t kNoText = -1;

// The ids are strings because they are searched for as text. The search also covers entries added
// moments before, so of two rows with the same id only the first would be written.
const char* const kTexts[][2] = {
    {"2043", "Gained %s gold"},
    {"2044", "Got %s x%d"},
    {"2045", "Bag full, lost %s x%d"},
    {"2046", "[Hunting stats] online %s"},
    {"2047", "Kills %d"},
    {"2048", "Exp %s (%s per hour)"},
    {"2049", "Gold %s (%s per hour)"},
    {"2050", "Items %s"},
    {"2051", "Lost (bag full) %s"},
    {"2052", "Hunting statistics cleared"},
    {"2053", "Kill loot messages: ON"},
    {"2054", "Kill loot messages: OFF"},
    {"2055", "loot: statistics  loot reset: clear  loot off / on: loot messages"},
    {"2066", "CC loot"},
    {"2067", "Time"},
    {"2068", "Kills"},
    {"2069", "Exp"},
    {"2075", "Filtered out %s x%d"},
    {"2141", "Exp/h"},
    {"2142", "Gold"},
    {"2143", "Gold/h"},
    {"2144", "Items"},
    {"2145", "Lost"},
    {"2621", "  %d gold"},
    {"2622", "Teleport"},
    {"2650", "Sparring"},
    {"2651", "Sparring result"},
    {"2652", "Time: %d s"},
    {"2653", "Damage dealt: %d"},
    {"2654", "DPS: %d"},
    {"2655", "Recent DPS: %d"},
    {"2656", "Hits: %d  Dodged: %d"},
    {"2657", "Best hit: %d"},
    {"2658", "Damage taken: %d (%d hits)"},
    {"2659", "Bot HP: %d / %d"},
    {"2670", "OX quiz  Q%d / %d   %d s left"},
};

// Zero filling matters: the builders write no padding, terminators or unused rows themselves. The
// size is stored in 16 bits, so a message has to stay below 65536 bytes.
Bytes Message(uint16_t wType, size_t uSize) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgType(v.data(), wType);
    return v;
}

// Cuts at uWidth bytes and adds no terminator, so a text that fills its field runs right up to the
// next one; a shorter one ends at the zeros from Message. The caller must keep uOffset + uWidth
// within the message.
void PutText(Bytes& v, size_t uOffset, const std::string& str, size_t uWidth) {
    std::memcpy(v.data() + uOffset, str.data(), std::min(str.size(), uWidth));
}

void PutSlot(Bytes& v, size_t uOffset, int16_t nCode, int32_t nAmount) {
    ItemSlot slot{};
    slot.m_nItemCode = nCode;
    // The stack amount is the first effect pair (code 61); an amount above 255 keeps its low byte.
    if (nAmount > 0) {
        // An amount of 300 is stored as 44 (300 - 256). Zero and negative amounts leave the pair
        // empty.
        slot.m_aEffects[0] = ItemEffectPair{uint8_t(kEffectAmount), uint8_t(nAmount)};
    }
    // Copies the whole struct, so the layouts here rely on an ItemSlot of 8 bytes: reward slots
    // are 8 apart, and the loot notice has just 8 bytes left after offset 20.
    std::memcpy(v.data() + uOffset, &slot, sizeof(slot));
}

} // namespace

const std::vector<std::string>& SamplePortalLines() {
    // The last line brings its own \r, so once the writer adds \n the file holds both kinds of
    // line end. Two of the lines have a name but no coordinates.
    static const std::vector<std::string> v = {
        "FF0000 [Town] North Gate 2048 2050",
        "00FF00 [Field] Old Mill 1900 2100",
        "80C0FF Harbour Road",
        "FFFF00 [Dungeon] Deep Cave entrance",
        "FFF",
        "FFFFFFX no blank here 10 20",
        "C0C0C0 Market 300 400\r",
    };
    return v;
}

Bytes BuildQuestNoticeMessage(const SampleQuestNotice& r) {
    Bytes v = Message(839, 352);
    v[12] = r.byAccepted;
    PutText(v, 13, r.strName, 35);
    // Five entries of 24 bytes fill 48 to 167; a sixth monster is dropped. The third one, for
    // example, starts at 48 + 24 * 2 = 96, with its counts at 112 and 116.
    for (size_t i = 0; i < r.vMonsters.size() && i < 5; ++i) {
        const size_t uEntry = 48 + 24 * i;
        PutText(v, uEntry, r.vMonsters[i].strName, 16);
        SetMsgU32(v.data(), uEntry + 16, uint32_t(r.vMonsters[i].nCount16));
        SetMsgU32(v.data(), uEntry + 20, uint32_t(r.vMonsters[i].nCount20));
    }
    for (int row = 0; row < 2; ++row) {
        for (size_t k = 0; k < r.vRewards[row].size() && k < 6; ++k) {
            // Six slots of 8 bytes make a row, so the second row starts at 228 + 48 = 276 and ends
            // at 324, where the amounts begin. Slot 2 of row 1 lies at 276 + 16 = 292.
            PutSlot(v, (row == 0 ? 228 : 276) + 8 * k, r.vRewards[row][k].nItemCode, r.vRewards[row][k].nAmount);
        }
    }
    SetMsgU32(v.data(), 324, uint32_t(r.nAmount32));
    // The 64-bit amount goes out low half first: 0x100000002 puts 2 at 328 and 1 at 332.
    SetMsgU32(v.data(), 328, uint32_t(uint64_t(r.nAmount64)));
    SetMsgU32(v.data(), 332, uint32_t(uint64_t(r.nAmount64) >> 32));
    return v;
}

Bytes BuildQuestTextMessage(const std::string& strAccept, const std::string& strFinish) {
    Bytes v = Message(53040, 524);
    PutText(v, 12, strAccept, 256);
    PutText(v, 268, strFinish, 256);
    return v;
}

Bytes BuildTeleportListMessage(int32_t nValue, int32_t nCount, const std::string& strTitle,
                               const std::vector<SampleTeleportDestination>& vDestinations) {
    Bytes v = Message(3986, 492);
    SetMsgU32(v.data(), 12, uint32_t(nValue));
    SetMsgU32(v.data(), 16, uint32_t(nCount));
    PutText(v, 20, strTitle, 32);
    // Ten entries of 44 bytes end exactly at 52 + 440 = 492, the message size; further
    // destinations are dropped. nCount is sent as given and is not checked against the list.
    for (size_t i = 0; i < vDestinations.size() && i < 10; ++i) {
        const size_t uEntry = 52 + 44 * i;
        PutText(v, uEntry, vDestinations[i].strName, 32);
        SetMsgU32(v.data(), uEntry + 32, uint32_t(vDestinations[i].nCost));
        SetMsgU32(v.data(), uEntry + 36, uint32_t(vDestinations[i].nMinLevel));
        SetMsgU32(v.data(), uEntry + 40, uint32_t(vDestinations[i].nMaxLevel));
    }
    return v;
}

Bytes BuildSparringResultMessage(const std::vector<int32_t>& vFields) {
    Bytes v = Message(3988, 60);
    // The twelfth field lies at 12 + 4 * 11 = 56 and ends the 60-byte message. With fewer fields
    // the rest stay zero.
    for (size_t i = 0; i < vFields.size() && i < 12; ++i) {
        SetMsgU32(v.data(), 12 + 4 * i, uint32_t(vFields[i]));
    }
    return v;
}

Bytes BuildOxQuizMessage(int32_t nShow, int32_t nQuestion, int32_t nQuestions, int32_t nSeconds,
                         const std::string& strQuestion) {
    Bytes v = Message(3989, 156);
    SetMsgU32(v.data(), 12, uint32_t(nShow));
    SetMsgU32(v.data(), 16, uint32_t(nQuestion));
    SetMsgU32(v.data(), 20, uint32_t(nQuestions));
    SetMsgU32(v.data(), 24, uint32_t(nSeconds));
    PutText(v, 28, strQuestion, 128);
    return v;
}

Bytes BuildLootNoticeMessage(int32_t nKind, int32_t nGold, int16_t nItemCode, int32_t nAmount) {
    Bytes v = Message(4035, 28);
    SetMsgU32(v.data(), 12, uint32_t(nKind));
    SetMsgU32(v.data(), 16, uint32_t(nGold));
    PutSlot(v, 20, nItemCode, nAmount);
    return v;
}

void AddFieldWindowsControls(ControlFileWriter& w) {
    w.Text(177553, 0, -2, kOffScreenX, 40, 200, 16, 0xFFFFFFFF, 0, 0, 1, 0, kNoText);
    w.ListBox(177564, 0, -1, 100, 6, kOffScreenX, 60, 220, 96, 0x80202020, 4, 0, 2);
    w.Grid(177558, 0, -1, kOffScreenX, 160, 70, 105, 3, 2, 0);
    w.Grid(177559, 0, -1, kOffScreenX + 80, 160, 70, 105, 3, 2, 0);
}

bool WriteFieldWindowsFiles(const std::filesystem::path& folder) {
    std::string strPortals;
    for (const std::string& strLine : SamplePortalLines()) {
        strPortals += strLine + "\n";
    }
    if (!WriteFileText(GameFilePath(folder, "UI\\PotalPos.txt"), strPortals)) {
        return false;
    }
    const std::filesystem::path path = GameFilePath(folder, "UI\\strdef.txt");
    Bytes v;
    // The result is not checked: if nothing was read, the file is made from the texts above alone.
    ReadFileBytes(path, v);
    std::string strText(v.begin(), v.end());
    for (const auto& [szId, szText] : kTexts) {
        const std::string strKey = std::string(szId) + "\t";
        // The id counts only at the start of a line and with its tab, so 2043 is not found inside
        // 12043 or within a text. A second run therefore adds nothing, and an entry with other
        // wording is left as it is.
        if (strText.rfind(strKey, 0) == 0 || strText.find("\n" + strKey) != std::string::npos) {
            continue;
        }
        // Ends an unfinished last line first; otherwise the new id would become part of that
        // line's text.
        if (!strText.empty() && strText.back() != '\n') {
            strText += "\r\n";
        }
        strText += strKey + szText + "\r\n";
    }
    return WriteFileBytes(path, Bytes(strText.begin(), strText.end()));
}

} // namespace sampledata
