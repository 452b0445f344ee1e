// Random attack messages fed straight to the skill effects and the boss attacks (no handler in front):
// byte 0 picks the attacker's body (a player, the two-emitter body, model kind 62 sub kind 2, none) and
// byte 1 where the own character stands (beside the arena's boss or far away); the rest is the message,
// padded to 168 bytes. The received bytes must stay unchanged and the own character must stay.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/core_rand.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_attack_effects.h"
#include "fuzz/fuzz_target.h"
#include "rules/map_attribute.h"

namespace {

// Builds a small field scene for each input, places the own character, an optional attacker and up
// to thirteen others, then plays the caster effects and the ground effects on the same message.
// The two leading bytes shape the scene, and the remaining bytes are the message. The random
// source, current scene and character are globals, so they are set before the effects and the
// first two are restored at the end. The effects' objects then live through one frame before
// teardown.
constexpr uint16_t kOwnId = 77;
constexpr uint16_t kAttackerId = 1500;
constexpr size_t kMessageBytes = 168;

uint32_t g_uRandState = 1;
// Yields 0 to 32767. The state goes back to 1 for every input, so a finding replays with the same
// random values.
int32_t FuzzRand() {
    g_uRandState = g_uRandState * 1103515245u + 12345u;
    return int32_t((g_uRandState >> 16) & 0x7FFF);
}

KXHuman* Add(KXFieldScene* pScene, uint16_t wId, float x, float z) {
    auto* p = new KXHuman(pScene);
    p->m_nValue = wId;
    p->m_fX = x;
    p->m_fZ = z;
    pScene->m_pObjectGroup->AddChild(p);
    return p;
}

std::vector<uint8_t> Seed(uint8_t byBody, uint8_t byPlace, uint16_t wType, int16_t sSkill, uint8_t byMotion,
                          uint8_t byEcho, int nTargets) {
    std::vector<uint8_t> v(2 + kMessageBytes, 0);
    v[0] = byBody;
    v[1] = byPlace;
    uint8_t* p = v.data() + 2;
    SetMsgU16(p, 0, uint16_t(kMessageBytes));
    SetMsgType(p, wType);
    SetMsgU16(p, 38, 2370);
    SetMsgU16(p, 40, 3935);
    SetMsgU16(p, 42, kAttackerId);
    p[46] = byMotion;
    p[47] = byEcho;
    std::memcpy(p + 56, &sSkill, 2);
    // Target ids lie 8 bytes apart from offset 60; the thirteenth is at 156, inside the 168 bytes.
    // The second target is the own character, and the others match the ids of the bystanders, 2001
    // + k.
    for (int k = 0; k < nTargets; ++k) {
        SetMsgU16(p, 60 + 8 * size_t(k), uint16_t(k == 1 ? kOwnId : 2001 + k));
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static ObjectManager* s_pManager = new ObjectManager();
    (void)s_pManager;
    // Without the two choice bytes and a full header there is no message to play.
    if (uSize < 2 + kMsgHeaderSize) {
        return 0;
    }
    g_uRandState = 1;
    const RandSource pOldRand = SetRandSource(FuzzRand);
    const uint8_t byBody = pData[0];
    const uint8_t byPlace = pData[1];
    std::vector<uint8_t> v(kMessageBytes, 0);
    std::memcpy(v.data(), pData + 2, std::min(uSize - 2, kMessageBytes));

    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    g_nCellGridWidth = g_nCellGridHeight = kCellGridSide;
    // Centres the grid on the attacker's cell, (2366, 3931).
    g_nCellGridOriginX = 2366 - kCellGridSide / 2;
    g_nCellGridOriginY = 3931 - kCellGridSide / 2;
    // The two low bits move x and z separately, so a character can also be near on one axis and
    // far on the other.
    KXHuman* pOwn = Add(pScene, kOwnId, (byPlace & 1) != 0 ? 2375.5f : 100.0f, (byPlace & 2) != 0 ? 3940.5f : 3907.5f);
    pScene->m_pMyHuman = pOwn;
    KXHuman* pAttacker = nullptr;
    if ((byBody & 3) != 3) {
        pAttacker = Add(pScene, kAttackerId, 2366.5f, 3931.5f);
        pAttacker->m_nModelType = (byBody & 3) == 1 ? 56 : (byBody & 3) == 2 ? 62 : 1;
        pAttacker->m_asPart[0] = int16_t((byBody >> 2) & 3);
    }
    for (int k = 0; k < 13; ++k) {
        // The high four bits repeat over the thirteen places: 0xF0 fills all of them, while 0x31
        // fills k = 0, 1, 4, 5, 8, 9 and 12.
        if (((byBody >> 4) & (1 << (k % 4))) != 0) {
            Add(pScene, uint16_t(2001 + k), 2360.0f + float(k), 3925.0f + float(k));
        }
    }
    const uint16_t wFirst = GetMsgU16(v.data(), 60);
    KXHuman* pFirst = nullptr;
    for (TreeNode* p = pScene->m_pObjectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        // An id of 0 means no first target. The id may also be that of the own character or the
        // attacker, since both are in the group.
        if (wFirst != 0 && p->m_nValue == wFirst) {
            pFirst = dynamic_cast<KXHuman*>(p);
        }
    }

    const std::vector<uint8_t> vBefore = v;
    PlayCasterSkillEffects(pScene, v.data(), pAttacker, pFirst);
    PlayGroundSkillEffects(pScene, v.data(), pAttacker, pFirst, (byPlace & 4) != 0);
    if (v != vBefore || pScene->m_pMyHuman != pOwn || pOwn->m_byDead != 0) {
        __builtin_trap();
    }
    // The effects run a frame: a freed target or owner would show here.
    s_pManager->FrameUpdate(100);
    // Dead nodes are deleted while the scene still exists, and g_pCurrentScene changes back only
    // after the scene is gone, so teardown runs with this scene as the current one.
    pScene->m_pMyHuman = nullptr;
    s_pManager->DeleteDeadNodes();
    delete pScene;
    g_pCurrentScene = pOld;
    SetRandSource(pOldRand);
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    for (int16_t sSkill : {int16_t(2), int16_t(6), int16_t(26), int16_t(33), int16_t(36), int16_t(39), int16_t(52),
                           int16_t(55), int16_t(86), int16_t(87), int16_t(97), int16_t(99), int16_t(107),
                           int16_t(108), int16_t(110), int16_t(111), int16_t(113), int16_t(114), int16_t(115),
                           int16_t(116), int16_t(140)}) {
        sink.Add("skill" + std::to_string(sSkill) + "_871", Seed(0xF0, 3, 871, sSkill, 254, 0, 13));
        sink.Add("skill" + std::to_string(sSkill) + "_925_twin", Seed(0x31, 1, 925, sSkill, 4, 1, 1));
    }
    sink.Add("skill33_252", Seed(0xF0, 0, 926, 33, 252, 0, 2));
    // The low bits of 0xF3 are 3, so both effect calls get a null attacker while all thirteen
    // bystanders stand there.
    sink.Add("skill110_no_attacker", Seed(0xF3, 3, 871, 110, 4, 0, 13));
    sink.Add("skill108_kind62", Seed(0x12, 0, 925, 108, 4, 0, 1));
    // Place 4 makes this the one seed that passes true as the last argument of
    // PlayGroundSkillEffects.
    sink.Add("skill39_rewritten", Seed(0xF0, 4, 926, 39, 4, 1, 2));
}
