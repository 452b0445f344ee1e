// Random attack messages (871, 925, 926) fed to the attack handler of a field scene with characters: byte 0
// picks the type, byte 1 what the scene holds (the own character placed near or far, a second player, 13
// monsters, a party row, reduced effects); the rest is the message with its type made the chosen one and its
// size field the bytes given. The received bytes must stay unchanged and the result be 0 or 1.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "field/field_scene.h"
#include "fieldinput/field_attack.h"
#include "fuzz/fuzz_target.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"

namespace {

// Builds a small scene for each input, hands one message straight to HandleAttackMessage and takes
// the scene apart again. The scene serves as g_pCurrentScene during the call, while one
// ObjectManager lives on through all inputs and is given the own id anew. AddHuman places the
// characters whose ids the seed records name. Seed writes the layout the entry point reads, two
// choice bytes and then the message, with the type as an index into this table.
constexpr uint16_t kTypes[3] = {871, 925, 926};
constexpr uint16_t kOwnId = 77;
constexpr uint16_t kPlayerId = 5;
constexpr uint16_t kFirstMonster = 2001;

// Puts a character at half health, 500 of 1000, into the scene's object group. The returned
// pointer serves further setup; the entry point does not delete the character itself.
KXHuman* AddHuman(KXFieldScene& rScene, uint16_t wId, float x, float z) {
    auto* p = new KXHuman(&rScene);
    p->m_nValue = wId;
    p->m_fX = x;
    p->m_fZ = z;
    p->m_Score.m_nHp = 500;
    p->m_Score.m_nMaxHp = 1000;
    rScene.m_pObjectGroup->AddChild(p);
    return p;
}

// One attack message behind the two choice bytes.
std::vector<uint8_t> Seed(uint8_t byType, uint8_t byFlags, size_t uSize, uint16_t wAttacker, int16_t sSkill,
                          uint8_t byEcho, uint8_t byMessageFlags,
                          const std::vector<std::pair<uint16_t, int32_t>>& vRecords) {
    std::vector<uint8_t> v(2 + uSize, 0);
    v[0] = byType;
    v[1] = byFlags;
    uint8_t* p = v.data() + 2;
    SetMsgU16(p, 0, uint16_t(uSize));
    SetMsgType(p, kTypes[byType]);
    // Fields that do not fit the chosen size are left out, so one layout serves full and cut
    // messages. At 72 bytes record 0 fits whole, but record 1 gets only its id at 68, as its value
    // would end at 76.
    auto Put16 = [&](size_t uOffset, uint16_t w) {
        if (uOffset + 2 <= uSize) {
            SetMsgU16(p, uOffset, w);
        }
    };
    auto Put32 = [&](size_t uOffset, uint32_t dw) {
        if (uOffset + 4 <= uSize) {
            SetMsgU32(p, uOffset, dw);
        }
    };
    Put32(16, 30);
    Put16(38, 100);
    Put16(40, 100);
    Put16(42, wAttacker);
    // Offset 49 is the highest written here, so the 40-byte seed skips the whole group.
    if (uSize > 49) {
        p[46] = 5;
        p[47] = byEcho;
        p[48] = byMessageFlags;
        p[49] = 2;
    }
    Put32(52, 40);
    Put16(56, uint16_t(sSkill));
    // Thirteen records of 8 bytes from offset 60 end at 164, so the 164-byte and 168-byte seeds
    // hold them all.
    for (size_t k = 0; k < vRecords.size(); ++k) {
        Put16(60 + 8 * k, vRecords[k].first);
        Put32(64 + 8 * k, uint32_t(vRecords[k].second));
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static ObjectManager* s_pManager = new ObjectManager();
    // The header must be complete, because the size and type are written into it below; shorter
    // inputs leave before a scene is built.
    if (uSize < 2 + kMsgHeaderSize) {
        return 0;
    }
    const uint16_t wType = kTypes[pData[0] % 3];
    const uint8_t byFlags = pData[1];
    // The message is cut to 400 bytes, and its size field is then set to the length really held.
    std::vector<uint8_t> v(pData + 2, pData + std::min<size_t>(uSize, 2 + 400));
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    SetMsgType(v.data(), wType);

    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    s_pManager->m_nOwnClientId = kOwnId;
    // Bit 0: the own character stands 30 cells away (the range stop).
    KXHuman* pOwn = AddHuman(*pScene, kOwnId, (byFlags & 1) != 0 ? 130.0f : 100.0f, 100.0f);
    pScene->m_pMyHuman = pOwn;
    if ((byFlags & 2) != 0) {
        AddHuman(*pScene, kPlayerId, 102.0f, 100.0f);
    }
    if ((byFlags & 4) != 0) {
        for (uint16_t k = 0; k < 13; ++k) {
            KXHuman* p = AddHuman(*pScene, uint16_t(kFirstMonster + k), 101.0f + float(k), 103.0f);
            p->m_byHpMultiplier = uint8_t(k);
            p->m_bShieldAffect = uint8_t(k & 1);
            // The remainders mix the monster variants: k = 3 has shield flag 1 and 25000 of 50000
            // big health points, k = 4 has model type 56 and none, and k = 0 and 12 have both.
            p->m_nBigHpMax = (k % 3) == 0 ? 50000 : 0;
            p->m_nBigHp = p->m_nBigHpMax / 2;
            p->m_nModelType = (k % 4) == 0 ? 56 : 0;
        }
    }
    SListBox* pParty = nullptr;
    if ((byFlags & 8) != 0) {
        pParty = new SListBox(-1, 8, 8, 0, 0, 100, 100, 0, 4, 0, 0, 0);
        // The row names the second player whether or not bit 1 placed that character, so a row
        // without a character occurs too.
        pParty->AddItem(new SListBoxPartyItem("member", 0xffffffff, 0, 0, 100, 20, kPlayerId, 0, 0, 0, 0));
        pScene->m_pPartyList = pParty;
    }
    g_bReducedEffects = (byFlags & 16) != 0 ? 1 : 0;

    const std::vector<uint8_t> vBefore = v;
    const int32_t nResult = HandleAttackMessage(*pScene, v.data());
    if (v != vBefore || (nResult != 0 && nResult != 1)) {
        __builtin_trap();
    }

    g_bReducedEffects = 0;
    // The list is detached before it is deleted, so the scene never holds a pointer to freed
    // memory; without a party both steps do nothing.
    pScene->m_pPartyList = nullptr;
    delete pParty;
    pScene->m_pMyHuman = nullptr;
    s_pManager->DeleteDeadNodes();
    delete pScene;
    // Restored only after the delete, so the scene is still the current one while its destructor
    // runs.
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    std::vector<std::pair<uint16_t, int32_t>> vAll;
    for (uint16_t k = 0; k < 13; ++k) {
        // Record 3 carries -3, the others 100 + k, so one message mixes signs.
        vAll.push_back({uint16_t(kFirstMonster + k), k == 3 ? -3 : int32_t(100 + k)});
    }
    vAll[1].first = vAll[0].first; // a repeated target
    struct Form {
        const char* szName;
        uint8_t byType;
        size_t uSize;
    };
    for (const Form& f :
         {Form{"multi", 0, 168}, Form{"multi_least", 0, 164}, Form{"single", 1, 72}, Form{"single_least", 1, 68},
          Form{"single_bonus", 1, 76}, Form{"area", 2, 80}, Form{"area_least", 2, 76}, Form{"single_short", 1, 40}}) {
        for (uint8_t byEcho : {uint8_t(0), uint8_t(1)}) {
            const std::string strBase = std::string(f.szName) + (byEcho != 0 ? "_echo" : "");
            sink.Add(strBase + "_player", Seed(f.byType, 0x0e, f.uSize, kPlayerId, -1, byEcho, 0x0f, vAll));
            sink.Add(strBase + "_own", Seed(f.byType, 0x0e, f.uSize, kOwnId, 5, byEcho, 0x03, vAll));
            // Flags 0x04 place only the monsters beside the own character, and attacker 4444
            // matches nobody.
            sink.Add(strBase + "_missing", Seed(f.byType, 0x04, f.uSize, 4444, 70, byEcho, 0x01, vAll));
        }
    }
    // The attacker is its own target, with a value of -50.
    sink.Add("heal", Seed(1, 0x0e, 72, kPlayerId, 20, 0, 0, {{kPlayerId, -50}}));
    sink.Add("monster_hits_own", Seed(1, 0x06, 72, kFirstMonster, -1, 0, 0x02, {{kOwnId, 40}}));
    sink.Add("far_own", Seed(0, 0x07, 168, kPlayerId, 104, 0, 0x02, vAll));
    sink.Add("special_skill", Seed(1, 0x06, 72, kPlayerId, 203, 0, 0x08, vAll));
    // Flags 0x16 stand for the second player, the monsters and reduced effects, without a party
    // row.
    sink.Add("capped", Seed(1, 0x16, 72, kPlayerId, -1, 0, 0x05, {{kFirstMonster, 2000000}}));
}
