/*
 * Builds the byte images of the mercenary messages and adds the mercenary items and texts to the
 * sample data folder. The message builders start from a zeroed buffer with size and type filled
 * in, then set fields at fixed offsets; the list message is instead filled as a struct and copied
 * out whole. The file part patches records into an existing item list rather than writing a new
 * one, so a later rewrite of that list would drop them.
 */
#include "sampledata/sample_mercenaries.h"

#include <cstring>
#include <utility>

#include "core/msg_header.h"
#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// Two runs follow the same mercenary order: 4260 + n is the full name and 4536 + n the short one,
// for n from 0 to 5.
constexpr std::pair<int, const char*> kTexts[] = {
    {4260, "Ironwall the Heavy Guard"},
    {4261, "Galewind the Shadow Archer"},
    {4262, "Dawn the Holy Caster"},
    {4263, "Blazebanner the War Commander"},
    {4264, "Fallstar the Cloudpiercer"},
    {4265, "Longnight the Arcane Sage"},
    {4341, "Permanent"},
    {4342, "Rented, %d d %d h left"},
    {4343, "Kept for %d more days (rent again)"},
    {4344, "-"},
    {4425, "Done."},
    {4426, "This part of the companion system is closed."},
    {4428, "It is fallen: %d s left."},
    {4429, "Please wait %d s."},
    {4433, "You need %d more mercenary coins."},
    {4438, "That cannot be done."},
    {4536, "Ironwall"},
    {4537, "Galewind"},
    {4538, "Dawn"},
    {4539, "Blazebanner"},
    {4540, "Fallstar"},
    {4541, "Longnight"},
    {4687, "Rename: %d coins"},
    {4688, "Next rename in %d h %d min."},
    {4707, "Tactic"},
    {4708, "Follow"},
    {4709, "Attack"},
    {4710, "Defend"},
};

// nStack ends up as the value of effect 61 in the item record.
struct ShopItem {
    int nCode;
    const char* szName;
    int16_t nStack;
};
constexpr ShopItem kShopItems[] = {
    {7770, "Mercenary EXP Potion (S)", 1},     {7771, "Mercenary EXP Potion (L)", 1},
    {7772, "Mercenary Healing Potion", 1},     {7773, "Mercenary Revive Scroll", 1},
    {7774, "Mercenary Skill Reset Ticket", 1},
};

// (w16-mercpages) four pieces of mercenary gear the bag holds: helmet, armor, weapon and shield, for every
// class (effect 18 = 15), with their equipment slot bits.
struct GearItem {
    int nCode;
    const char* szName;
    int16_t nClass;
    int32_t nSlotMask;
    ItemDefEffect effect;
};
constexpr GearItem kGearItems[] = {
    {7780, "Mercenary Helm", 11, 4, {4, 12}},
    {7781, "Mercenary Mail", 12, 8, {4, 30}},
    {7782, "Mercenary Blade", 41, 64, {2, 90}},
    {7783, "Mercenary Buckler", 50, 128, {4, 40}},
};

// Records lie in code order, so the code is the index. v must already reach past record nCode,
// which PatchItemList sees to by growing the list first. def is a copy because it is encoded in
// place.
void PutItemDef(Bytes& v, int nCode, ItemDef def) {
    auto* p = reinterpret_cast<uint8_t*>(&def);
    for (size_t i = 0; i < sizeof(def); ++i) {
        p[i] ^= interop::kDataFileXorByte;
    }
    std::memcpy(v.data() + sizeof(ItemDef) * size_t(nCode), &def, sizeof(def));
}

Bytes Header(size_t uSize, uint16_t wType) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgType(v.data(), wType);
    return v;
}

// Overwrites whole records at fixed places, so a second run gives the same bytes, and other items
// keep theirs.
bool PatchItemList(const std::filesystem::path& path) {
    Bytes v;
    ReadFileBytes(path, v);
    if (v.size() < sizeof(ItemDef) * kItemDefCount) {
        // The filler is the XOR byte itself, so the added records decode to all zeros; plain zeros
        // would decode to records full of that byte.
        v.resize(sizeof(ItemDef) * kItemDefCount, interop::kDataFileXorByte);
    }
    for (const ShopItem& r : kShopItems) {
        ItemDef def{};
        // def starts zeroed and the copy stops one short of kItemNameSize, so a long name is cut
        // but stays terminated.
        std::strncpy(def.m_szName, r.szName, kItemNameSize - 1);
        def.m_nTextureNumber = int16_t(r.nCode % 1000);
        def.m_aEffects[0] = ItemDefEffect{61, r.nStack};
        def.m_nPrice = 0;
        PutItemDef(v, r.nCode, def);
    }
    for (const GearItem& r : kGearItems) {
        ItemDef def{};
        std::strncpy(def.m_szName, r.szName, kItemNameSize - 1);
        def.m_nTextureNumber = int16_t(r.nCode % 1000);
        def.m_nLevelRequirement = 1;
        def.m_aEffects[0] = r.effect;
        def.m_aEffects[1] = ItemDefEffect{18, 15};
        def.m_nPrice = 500;
        def.m_nItemClass = r.nClass;
        def.m_nSlotMask = r.nSlotMask;
        PutItemDef(v, r.nCode, def);
    }
    return WriteFileBytes(path, v);
}

} // namespace

Bytes BuildMercenaryFlagsMessage(int32_t nBits) {
    Bytes v = Header(kMercenaryFlagsBytes, MSG_MercenaryFlags);
    SetMsgU32(v.data(), 12, uint32_t(nBits));
    return v;
}

MercenaryListMessage SampleMercenaryList(int32_t nResultCode, int32_t nOpenFlag) {
    MercenaryListMessage msg{};
    msg.m_header.m_wSize = kMercenaryListBytes;
    msg.m_header.m_wType = MSG_MercenaryList;
    msg.m_nResultCode = nResultCode;
    msg.m_nOpenFlag = nOpenFlag;
    // The base for the rental end below: entry 0 ends 3 days and 5 hours after it, at 1277200,
    // while entry 2 has 0 there because it is permanent.
    msg.m_dwServerSeconds = 1000000;
    msg.m_aOutSlots[0] = {1, 0, 80, {}};
    msg.m_anStats[0][0] = 5200;
    msg.m_anStats[0][1] = 310;
    msg.m_anStats[0][2] = 240;
    msg.m_anRules[14] = 150;
    msg.m_anRules[15] = 3;
    MercenaryBlock& b = msg.m_block;
    b.m_nCoins = 420;
    b.m_aEntries[0] = {1, 1, 12, {1, 0, 0, 0}, 3000, 1000000 + 3 * 86400 + 5 * 3600, 0};
    b.m_aEntries[2] = {2, 2, 30, {2, 1, 1, 0}, 15000, 0, 0};
    // Copies the six letters without a terminator; the zeroed message supplies it.
    std::memcpy(b.m_aszNames[2], "Aurora", 6);
    b.m_awDollCounts[0] = 2;
    for (int i = 1; i < 9; ++i) {
        b.m_awDollCounts[i] = 1;
    }
    b.m_awDollCounts[40] = 1;
    b.m_awDollCounts[50] = 1;
    b.m_abySeenBits[0] = 0xFF;
    b.m_abySeenBits[1] = 0x03;
    b.m_abySeenBits[5] = 0x01;
    b.m_byDollOut = 1;
    b.m_awQuestProgress[0] = 150;
    // Codes 1001 and 1005 are the sample sword and shield, in the weapon and shield places of
    // mercenary 0.
    b.m_aGear[0][2].m_nItemCode = 1001;
    b.m_aGear[0][3].m_nItemCode = 1005;
    return msg;
}

// Takes the struct's memory as the message, so its layout must match the wire. Size and type are
// set again, so a caller's message with a blank header still goes out correctly.
Bytes BuildMercenaryListMessage(const MercenaryListMessage& rMessage) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&rMessage);
    Bytes v(p, p + sizeof(rMessage));
    SetMsgU16(v.data(), 0, kMercenaryListBytes);
    SetMsgType(v.data(), MSG_MercenaryList);
    return v;
}

Bytes BuildMercenaryQuestMessage() {
    Bytes v = Header(kMercenaryUpdate4086Bytes, MSG_MercenaryUpdate4086);
    for (int q = 0; q < kMercenaryQuestCount; ++q) {
        for (int s = 0; s < kMercenaryQuestSteps; ++s) {
            for (int f = 0; f < 3; ++f) {
                // A quest takes 36 bytes: three steps of three 4-byte fields. Quest 2, step 1,
                // field 0 lies at 28 + 72 + 12 = 112 and holds 2101, so a misread offset shows in
                // the value.
                SetMsgU32(v.data(), size_t(28 + 36 * q + 12 * s + 4 * f), uint32_t(1000 * q + 100 * s + f + 1));
            }
        }
    }
    return v;
}

Bytes BuildMercenarySettingsMessage(int32_t nOptionBits, int32_t nCoinCap) {
    Bytes v = Header(kMercenaryUpdate4088Bytes, MSG_MercenaryUpdate4088);
    // Offset 28 holds 281, 32 holds 321 and so on. The two arguments lie below the loop's start,
    // so it cannot overwrite them.
    for (size_t o = 28; o < kMercenaryUpdate4088Bytes; o += 4) {
        SetMsgU32(v.data(), o, uint32_t(o * 10 + 1));
    }
    SetMsgU32(v.data(), 20, uint32_t(nOptionBits));
    SetMsgU32(v.data(), 24, uint32_t(nCoinCap));
    return v;
}

Bytes BuildMercenaryChallengeMessage(int32_t nSubCode, int32_t nKind) {
    Bytes v = Header(kMercenaryUpdate4090Bytes, MSG_MercenaryUpdate4090);
    SetMsgU32(v.data(), 12, uint32_t(nSubCode));
    SetMsgU32(v.data(), 16, uint32_t(nKind));
    return v;
}

// If the item list cannot be written, the texts are not attempted.
bool WriteMercenaryFiles(const std::filesystem::path& folder) {
    return PatchItemList(folder / "ItemList.bin") &&
           AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
