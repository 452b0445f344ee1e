// Random messages fed to a character of the field scene: the first byte chooses whether it is the own
// character, dead or untargetable; the rest is one message, its id and size field made the character's and
// its length (the socket hands on only messages whose size field matches what it received).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_dispatch.h"
#include "characters/test_human_dispatch_builders.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"

namespace {

// Drives one character through its packet handler and traps when a message breaks what must hold
// afterwards. Each input gets a new scene, which stands in for the global current scene until the
// previous pointer is put back. The flag byte sets the character's state before OnPacketEvent
// runs, and the checks follow while the scene still exists. The seeds use the same layout, one
// flag byte and then a message, so they pass through the same path.
constexpr uint16_t kId = 1500;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // One flag byte and a whole header are needed, because the size, id and type accesses below
    // touch the header without further checks.
    if (uSize < 1 + kMsgHeaderSize) {
        return 0;
    }
    const uint8_t byFlags = pData[0];
    // The end is counted from pData, so the message holds at most 0xFFFE bytes and its length fits
    // the 16-bit size field.
    std::vector<uint8_t> v(pData + 1, pData + std::min<size_t>(uSize, 0xFFFF));
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    SetMsgId(v.data(), kId);

    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    auto* p = new KXHuman(pScene);
    p->m_nValue = kId;
    pScene->m_pObjectGroup->AddChild(p);
    if (byFlags & 1) {
        pScene->m_pMyHuman = p;
    }
    // Bit 1 is death and bit 2 untargetable, so a flag byte of 6 sets both on a character that is
    // not the own one.
    p->m_bDead = (byFlags >> 1) & 1;
    p->m_bUntargetable = (byFlags >> 2) & 1;
    const std::vector<uint8_t> vBefore = v;
    p->OnPacketEvent(GetMsgType(v.data()), v.data());
    // The handler gets a writable pointer but must leave the message as it was. The last route
    // digit stays a terminator, and the step stays a valid index into the route points.
    if (v != vBefore || p->m_szRouteDigits[kHumanRoutePoints - 1] != '\0' ||
        p->m_nRouteLength > kHumanRoutePoints - 1 || p->m_nRouteStep < 0 || p->m_nRouteStep >= kHumanRoutePoints) {
        __builtin_trap();
    }
    pScene->m_pMyHuman = nullptr;
    delete pScene;
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byFlags, const std::vector<uint8_t>& vMessage) {
        std::vector<uint8_t> v{byFlags};
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        sink.Add(strName, v);
    };
    // One seed per handled type at its smallest size; the body bytes hold their own offsets, so
    // neighbouring fields differ.
    for (const HumanMessageRow& rRow : g_aHumanMessageRows) {
        std::vector<uint8_t> v = humanmsg::Message(rRow.m_wType, kId, rRow.m_uMinSize);
        for (size_t i = kMsgHeaderSize; i < v.size(); ++i) {
            v[i] = static_cast<uint8_t>(i);
        }
        Add("type_" + std::to_string(rRow.m_wType), 0, v);
    }
    struct MoveSeed {
        const char* szName;
        uint8_t byFlags;
        humanmsg::MoveArgs args;
    };
    const MoveSeed kMoves[] = {
        {"walk", 0, {.wType = 876, .nStartX = 100, .nStartY = 100, .szRoute = "6698", .wDestX = 103, .wDestY = 102}},
        {"walk_own_direct", 1, {.wType = 876, .nStartX = 100, .nStartY = 100, .wDestX = 104, .wDestY = 100}},
        {"walk_keep_motion",
         0,
         {.wType = 870, .nKind = 2, .szRoute = "111111111111111111111111", .wDestX = 5, .wDestY = 5}},
        {"slide", 1, {.wType = 876, .nKind = 7, .wDestX = 106, .wDestY = 103}},
        {"jump", 0, {.wType = 876, .nKind = 1, .wDestX = 110, .wDestY = 120}},
        {"jump_own_far_rows", 1, {.wType = 876, .nKind = 1, .wDestX = 3300, .wDestY = 3400}},
        {"jump_quiet", 2, {.wType = 870, .nKind = 5, .wDestX = 60000, .wDestY = 7}},
        {"teleport_skill", 1, {.wType = 872, .nKind = 6, .wDestX = 110, .wDestY = 120}},
        {"ignored_kind", 4, {.wType = 876, .nKind = -1, .wDestX = 1, .wDestY = 1}},
    };
    for (const MoveSeed& s : kMoves) {
        // The table leaves wId out, so each copy gets the character's id here.
        humanmsg::MoveArgs a = s.args;
        a.wId = kId;
        Add(s.szName, s.byFlags, humanmsg::Move(a));
    }
}
