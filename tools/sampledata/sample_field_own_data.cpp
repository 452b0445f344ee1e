// The own character's sample texts, parked HUD texts and sample messages.
#include "sampledata/sample_field_own_data.h"

#include <cstring>

#include "core/core_messages.h"
#include "core/msg_header.h"
#include "packs/interop_constants.h"
#include "rules/character_record.h"
#include "rules/string_table.h"
#include "sampledata/sample_field_bindings.h"
#include "sampledata/sample_scenes.h"
#include "sampledata/sample_scenes_controls.h"
#include "sampledata/sample_text_entry.h"

namespace sampledata {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kNoText = -1;

// Texts of the status panel and the prompts (the class names 121..124, their stat and mastery labels).
const std::vector<SampleNumberedText>& OwnDataTexts() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The id picks the entry, not the text: "Agility" stands under 244, 248, 252 and 256
    // alike.
    static const std::vector<SampleNumberedText> kTexts = {
        {80, "Defence"},
        {81, "Absorb"},
        {107, "Sword"},
        {108, "Blade"},
        {109, "Shield"},
        {110, "Bow"},
        {111, "Dagger"},
        {112, "Trap"},
        {113, "Staff"},
        {114, "Fire"},
        {115, "Ice"},
        {121, "Knight"},
        {122, "Ranger"},
        {123, "Mage"},
        {124, "Priest"},
        {133, "Mace"},
        {134, "Holy"},
        {135, "Heal"},
        {141, "Your shop's sign:"},
        {242, "Strength"},
        {243, "Vitality"},
        {244, "Agility"},
        {245, "Wisdom"},
        {246, "Strength"},
        {247, "Dexterity"},
        {248, "Agility"},
        {249, "Wisdom"},
        {250, "Intellect"},
        {251, "Vitality"},
        {252, "Agility"},
        {253, "Wisdom"},
        {254, "Faith"},
        {255, "Vitality"},
        {256, "Agility"},
        {257, "Wisdom"},
        {304, kSampleCpText},
        {363, "Enter the name:"},
        {405, "Enter the code:"},
        {1036, "The server and the client versions do not match."},
        {1835, "Monster"},
        {1943, "Registro fechado"},
        {1944, "Registro aberto."},
    };
    return kTexts;
}

// Starts a message of uSize zero bytes, then stores its length in the first two, its type, and id
// 1. Callers write their values afterwards, so a field they leave alone reads as zero. uSize has
// to fit in 16 bits.
Bytes Message(uint16_t wType, size_t uSize) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), 1);
    return v;
}

} // namespace

// Writes the texts whose entries are still empty, then the check value again.
bool PatchEmptyEntries(const std::filesystem::path& path, const std::vector<SampleNumberedText>& vTexts) {
    Bytes v;
    // A file shorter than the text area is refused and left untouched, because the entry offsets
    // below count on the full area.
    if (!ReadFileBytes(path, v) || v.size() < kStrdefBinTextBytes) {
        return false;
    }
    // Cuts off the old check value behind the text area, as the new one is appended there. Without
    // this the file would grow by four bytes on every pass.
    v.resize(kStrdefBinTextBytes);
    for (const SampleNumberedText& r : vTexts) {
        uint8_t* pEntry = v.data() + size_t(r.m_nId) * kStringTableEntrySize;
        // Entries are stored XOR-ed, so an empty one begins with the XOR byte itself and gives 0
        // here. Since filled entries are kept, a second run changes no text.
        if ((pEntry[0] ^ interop::kDataFileXorByte) != 0) {
            continue; // another writer's text
        }
        // Cutting the text one byte short of the entry keeps room for a closing zero; the loop
        // fills the remainder with encoded zeros.
        const size_t uLength = std::min(std::strlen(r.m_szText), size_t(kStringTableEntrySize - 1));
        for (size_t i = 0; i < kStringTableEntrySize; ++i) {
            pEntry[i] = uint8_t(i < uLength ? uint8_t(r.m_szText[i]) : 0) ^ interop::kDataFileXorByte;
        }
    }
    // Taken over the encoded bytes once the last entry is in place, since a later change would
    // make it stale. It is stored low byte first: 0x11223344 becomes 44 33 22 11.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(uCheck >> (8 * i)));
    }
    return WriteFileBytes(path, v);
}

void AddFieldOwnDataControls(ControlFileWriter& w) {
    // Texts the status panel writes that no other writer lays out; parked off screen like the bindings'.
    static const int32_t kTexts[] = {65616, 67769, 65711, 3300069, 65708, 65735, 67772, 65737, 65739,  65741,
                                     65743, 65745, 65747, 65749,   65751, 67770, 67771, 67773, 67774,  90632,
                                     90432, 67780, 67781, 67782,   67783, 67784, 67785, 67786, 3000071};
    // Counts the texts placed, not the ids visited, so a skipped id leaves no gap. For example,
    // 90432 is also the first affect label, which BuildFieldSceneControls adds earlier. The 29 ids
    // stay below the wrap at 40 rows, so no two share a place.
    int32_t nRow = 0;
    for (int32_t nId : kTexts) {
        if (!w.HasControl(nId)) {
            w.Text(nId, 0, -2, kFieldParkedX, 16 * (nRow++ % 40), 100, 14, kWhite, 0, 0, 1, 0, kNoText);
        }
    }
}

bool WriteFieldOwnDataFiles(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\strdef.bin");
    // Both passes work on the same file, the second replacing the check value of the first. An id
    // named in both lists keeps the text of the first, because the second pass then finds the
    // entry filled.
    return PatchEmptyEntries(path, OwnDataTexts()) && PatchEmptyEntries(path, TextEntryTexts());
}

std::vector<SampleOwnDataMessage> BuildOwnDataMessages() {
    std::vector<SampleOwnDataMessage> v;
    Bytes login = Message(MSG_LoginReply, kLoginReplyMinSize);
    for (int i = 0; i < 16; ++i) {
        login[kLoginReplyKeysOffset + size_t(i)] = uint8_t(i * 7);
    }
    SetMsgU32(login.data(), kLoginReplyStorageGoldOffset, 25000);
    v.push_back({"login_reply", login});

    Bytes enter = Message(MSG_EnterWorld, kEnterWorldMinSize);
    CharacterRecord record{};
    // Seven bytes are the six letters and the closing zero. Fields not set here stay zero through
    // the record's empty initialiser.
    std::memcpy(record.m_szName, "Sample", 7);
    record.m_nClass = 1;
    record.m_nLevel = 12;
    record.m_nMaxHp = 300;
    record.m_nHp = 280;
    record.m_aEquipment[0].m_nItemCode = 11;
    const uint8_t abyBar[4] = {3, 0xFF, 110, 23};
    std::memcpy(record.m_abySkillBar, abyBar, 4);
    std::memcpy(enter.data() + kEnterWorldRecordOffset, &record, sizeof(record));
    SetMsgU16(enter.data(), kEnterWorldPositionXOffset, 200);
    SetMsgU16(enter.data(), kEnterWorldPositionYOffset, 180);
    SetMsgU16(enter.data(), kEnterWorldClientIdOffset, 1);
    SetMsgU16(enter.data(), 1352, 2);
    std::memset(enter.data() + kEnterWorldSkillBarOffset, 0xFF, 16);
    SetMsgU32(enter.data(), kEnterWorldValueOffset, 40);
    v.push_back({"enter_world", enter});

    v.push_back({"back_to_select", Message(278, 12)});
    // The three types share one layout: 16 bytes with the amount, 500, as 32 bits at offset 12.
    // The type number in the name keeps the samples apart, as in "storage_gold_825".
    for (uint16_t wType : {uint16_t(825), uint16_t(903), uint16_t(904)}) {
        Bytes gold = Message(wType, 16);
        SetMsgU32(gold.data(), 12, 500);
        v.push_back({"storage_gold_" + std::to_string(wType), gold});
    }
    Bytes bar = Message(888, 32);
    for (int i = 0; i < 20; ++i) {
        // Bytes 12 to 15 get 0 to 3, bytes 16 to 19 get 109 to 112 (105 + 4 to 105 + 7), and the
        // other twelve get 0xFF. The 20 values end exactly at the message's 32 bytes.
        bar[12 + size_t(i)] = uint8_t(i < 4 ? i : i < 8 ? 105 + i : 0xFF);
    }
    v.push_back({"skill_bar", bar});
    Bytes clear = Message(373, 20);
    SetMsgU32(clear.data(), 12, 1);
    SetMsgU32(clear.data(), 16, 35);
    v.push_back({"slot_clear", clear});
    Bytes item = Message(369, 28);
    SetMsgU32(item.data(), 16, 4);
    SetMsgU16(item.data(), 20, 1001);
    v.push_back({"bag_item", item});
    Bytes gold = Message(369, 28);
    SetMsgU16(gold.data(), 20, 1001);
    // From here on, effect codes and values alternate, right behind the 16-bit item code at 20.
    // The first pair, 38 with 2, is the one that the gold item has in the item list.
    gold[22] = 38;
    gold[23] = 2;
    gold[24] = 36;
    gold[25] = 1;
    gold[26] = 37;
    gold[27] = 44;
    v.push_back({"gold_item", gold});
    Bytes take = Message(890, 20);
    SetMsgU16(take.data(), 14, 1);
    SetMsgU16(take.data(), 16, 4);
    v.push_back({"owner_take", take});
    Bytes move = Message(886, 20);
    move[12] = 1;
    // Message has already zeroed bytes 13 and 14, so the values that change the buffer are the 1
    // at 12 and the 6 at 15.
    move[13] = 0;
    move[14] = 0;
    move[15] = 6;
    v.push_back({"move_item", move});
    return v;
}

} // namespace sampledata
