// A character built from the fields of a creation message: a new one of the field scene, then the same
// character reused with a second record, then deleted with what it owns. The texts of the message need not be
// terminated; the character's copies always are.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "characters/kx_human.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"

namespace {

constexpr size_t kRecordBytes = sizeof(HumanCreateRecord);

HumanCreateRecord TakeRecord(const uint8_t* p) {
    HumanCreateRecord r;
    std::memcpy(&r, p, sizeof(r));
    return r;
}

void CheckTexts(const KXHuman& h) {
    if (h.m_szName[sizeof(h.m_szName) - 1] != '\0' || h.m_szGuildName[sizeof(h.m_szGuildName) - 1] != '\0') {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize < kRecordBytes) {
        return 0;
    }
    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    if (KXHuman* p = CreateHumanFromRecord(pScene, TakeRecord(pData))) {
        CheckTexts(*p);
        if (uSize >= 2 * kRecordBytes) {
            ReuseHumanFromRecord(*p, TakeRecord(pData + kRecordBytes));
            CheckTexts(*p);
        }
        pScene->m_pPickedHuman = p;
        delete p;
        if (pScene->m_pPickedHuman != nullptr) {
            __builtin_trap();
        }
    }
    delete pScene;
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Bytes = [](const HumanCreateRecord& r) {
        std::vector<uint8_t> v(sizeof(r));
        std::memcpy(v.data(), &r, sizeof(r));
        return v;
    };
    HumanCreateRecord player;
    player.m_nId = 5;
    std::memcpy(player.m_achName, "Player", 6);
    player.m_Score.m_nHp = 100;
    player.m_nCellX = 40;
    player.m_nCellZ = 60;
    sink.Add("player", Bytes(player));
    HumanCreateRecord monster = player;
    monster.m_nId = 1200;
    monster.m_nMessageType = 867;
    monster.m_Appearance.m_awItems[13] = 0xf000 | 1937;
    monster.m_Score.m_nHp = 2147483647;
    monster.m_Score.m_nMaxHp = 2147483647;
    monster.m_sGroupSign = 0x3005;
    monster.m_sGroupSignKind = 77;
    std::memset(monster.m_achGuildName, 'G', sizeof(monster.m_achGuildName));
    std::vector<uint8_t> v = Bytes(monster);
    const std::vector<uint8_t> vPlayer = Bytes(player);
    v.insert(v.end(), vPlayer.begin(), vPlayer.end());
    sink.Add("monster_then_player", v);
}
