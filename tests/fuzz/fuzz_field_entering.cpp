// Random creation, ground-object, gate, removal, area, highlight and move messages fed straight to the field
// scene's handlers (no dispatcher in front): byte 0 picks the type, byte 1 what the scene holds (a known
// character, a character about to vanish, a ground item, a gate, a party list); the rest is the message with
// its type made the chosen one and its size field the bytes given. The received bytes must stay unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_create_human.h"
#include "fuzz/fuzz_target.h"
#include "rules/item_defs.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "world/kx_gate.h"
#include "world/kx_item.h"

namespace {

// Builds a fresh scene for each input, sends the same message to its handler twice and checks the
// object group afterwards. Handle maps a type of this table to the scene method, and the scene is
// the current one until it is deleted. The first call is checked for its result and unchanged
// bytes, and both together for the own character and for duplicates. The object manager and the
// changed item definitions stay for all inputs. Seed takes an index into this table, so its order
// is part of the input format.
constexpr uint16_t kTypes[9] = {867, 868, 622, 884, 367, 930, 1002, 876, 870};
constexpr uint16_t kOwnId = 77;
constexpr uint16_t kKnownId = 1200;
constexpr uint16_t kItemId = 3000;
constexpr uint16_t kGateId = 3001;
constexpr int16_t kGateItem = 2100;

int32_t Handle(KXFieldScene& rScene, uint16_t wType, const uint8_t* p) {
    switch (wType) {
    case 867:
    case 868:
        return rScene.OnReceiveCreateHuman(p);
    case 622:
        return rScene.OnReceiveCreateGroundObject(p);
    case 884:
        return rScene.OnReceiveObjectEffect884(p);
    case 367:
        return rScene.OnReceiveRemoveObject(p);
    case 930:
        return rScene.OnReceiveAreaEffect(p);
    case 1002:
        return rScene.OnReceiveHighlightObjects(p);
    // Takes the two remaining types of the table, 876 and 870.
    default:
        return rScene.OnReceiveObjectMove(p);
    }
}

// Gives two choice bytes and a zeroed message with its header filled in; the callers add the body
// at v.data() + 2, so their offsets count from the message start.
std::vector<uint8_t> Seed(uint8_t byType, uint8_t byFlags, size_t uSize, uint16_t wId = 0) {
    std::vector<uint8_t> v(2 + uSize, 0);
    v[0] = byType;
    v[1] = byFlags;
    uint8_t* p = v.data() + 2;
    SetMsgU16(p, 0, uint16_t(uSize));
    SetMsgType(p, kTypes[byType]);
    SetMsgId(p, wId);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static ObjectManager* s_pManager = new ObjectManager();
    // Runs once, at the first input: the item definitions are global, so the changed gate item and
    // item 503 serve all later inputs as well.
    static bool s_bItems = [] {
        GetItemDef(kGateItem).m_aEffects[0] = {34, 2};
        GetItemDef(503).m_nMeshNumber = 1607;
        return true;
    }();
    (void)s_bItems;
    if (uSize < 2 + kMsgHeaderSize) {
        return 0;
    }
    const uint16_t wType = kTypes[pData[0] % 9];
    const uint8_t byFlags = pData[1];
    std::vector<uint8_t> v(pData + 2, pData + std::min<size_t>(uSize, 2 + 400));
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    SetMsgType(v.data(), wType);

    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    s_pManager->m_nOwnClientId = kOwnId;
    auto* pOwn = new KXHuman(pScene);
    pOwn->m_nValue = kOwnId;
    pScene->m_pObjectGroup->AddChild(pOwn);
    pScene->m_pMyHuman = pOwn;
    if ((byFlags & 1) != 0) {
        auto* pKnown = new KXHuman(pScene);
        pKnown->m_nValue = kKnownId;
        // Bit 1 counts only together with bit 0: flags 0x0b give life state 0, flags 0x01 give -1,
        // and bit 1 alone adds nobody.
        pKnown->m_nLifeState = (byFlags & 2) != 0 ? 0 : -1;
        pScene->m_pObjectGroup->AddChild(pKnown);
    }
    if ((byFlags & 4) != 0) {
        auto* pItem = new KXItem();
        pItem->m_nValue = kItemId;
        pScene->m_pObjectGroup->AddChild(pItem);
        auto* pGate = new KXGate();
        ItemSlot s{};
        s.m_nItemCode = kGateItem;
        pGate->SetItem(s);
        pGate->m_nValue = kGateId;
        pScene->m_pObjectGroup->AddChild(pGate);
    }
    SListBox* pParty = nullptr;
    if ((byFlags & 8) != 0) {
        pParty = new SListBox(-1, 8, 8, 0, 0, 100, 100, 0, 4, 0, 0, 0);
        auto* pRow = new SListBoxPartyItem("member", 0xffffffff, 0, 0, 100, 16, kKnownId, 0, 0, 0, 0);
        // Bits 4 to 6 give a blink state of 0 to 7: flags 0x5b give 5, flags 0x0b give 0.
        pRow->m_nBlinkState = (byFlags >> 4) & 7;
        pParty->AddItem(pRow);
        pScene->m_pPartyList = pParty;
    }

    const std::vector<uint8_t> vBefore = v;
    const int32_t nResult = Handle(*pScene, wType, v.data());
    if (v != vBefore || (nResult != 0 && nResult != 1)) {
        __builtin_trap();
    }
    // A second message for the same id never makes a second character (id 0 names no object: every
    // lookup of 0 finds none, so each creation message for it builds one).
    Handle(*pScene, wType, v.data());
    // Holds after both messages for each type: even a removal naming the own id must leave the own
    // character in place and not marked dead.
    if (pScene->m_pMyHuman != pOwn || pOwn->m_byDead != 0) {
        __builtin_trap();
    }
    // The id takes bytes 16 and 17, so a message under 18 bytes counts as id 0 and skips the
    // duplicate check.
    const uint16_t wCreatedId = v.size() >= 18 ? GetMsgU16(v.data(), 16) : 0;
    if ((wType == 867 || wType == 868) && wCreatedId != 0) {
        const uint16_t wId = wCreatedId;
        int nLive = 0;
        for (TreeNode* p = pScene->m_pObjectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            // Characters marked dead can still be linked in the group, so they are not counted;
            // the cast leaves out items and gates that carry the same id.
            nLive += p->m_nValue == wId && p->m_byDead == 0 && dynamic_cast<KXHuman*>(p) != nullptr ? 1 : 0;
        }
        if (nLive > 1) {
            __builtin_trap();
        }
    }
    // The scene lets go of the list and the own character before either is freed; deleting a null
    // list is harmless.
    pScene->m_pPartyList = nullptr;
    delete pParty;
    pScene->m_pMyHuman = nullptr;
    s_pManager->DeleteDeadNodes();
    delete pScene;
    g_pCurrentScene = pOld;
    // Both globals are cleared so that no position pointer set during this input outlasts the
    // deleted scene.
    g_pMyPositionA = g_pMyPositionB = nullptr;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    using namespace createhuman;
    // Four forms with four ids each make 16 seeds: 867 with 263 bytes, and 868 with 244, 292 and
    // 291.
    for (const auto& [byType, uSize] : {std::pair<uint8_t, size_t>{0, 263}, {1, 244}, {1, 292}, {1, 291}}) {
        for (uint16_t wId : {uint16_t(5), kOwnId, kKnownId, uint16_t(1000)}) {
            std::vector<uint8_t> v = Seed(byType, 0x0b, uSize);
            uint8_t* p = v.data() + 2;
            std::memcpy(p + kId, &wId, 2);
            // The name has exactly 16 characters, so the copy leaves out the literal's terminator
            // and the handler gets a name without one.
            std::memcpy(p + kName, "SeedNameFillsAll", 16);
            // Odd ids get 3 and even ids 2, so 5 and 77 differ here from 1200 and 1000.
            p[kStartWord] = uint8_t(2 + (wId & 1));
            p[kFlags] = 0x6f;
            // The low 12 bits hold 1937 and the top four hold 15, together 63377.
            const uint16_t wMultiplier = 1937 | (15 << 12);
            std::memcpy(p + kAppearance + 26, &wMultiplier, 2);
            std::memset(p + kGuildName, 'G', 26);
            sink.Add("create_" + std::to_string(kTypes[byType]) + "_" + std::to_string(uSize) + "_" +
                         std::to_string(wId),
                     v);
        }
    }
    // The codes include the two items whose definitions were changed above and a negative one.
    for (int16_t sCode : {int16_t(501), kGateItem, int16_t(503), int16_t(3147), int16_t(-1)}) {
        std::vector<uint8_t> v = Seed(2, 0x04, 30);
        uint8_t* p = v.data() + 2;
        const uint16_t wX = 100;
        std::memcpy(p + 12, &wX, 2);
        // Flags 0x04 already put a gate with this id into the scene, so the message names an
        // object that exists.
        std::memcpy(p + 16, &kGateId, 2);
        std::memcpy(p + 18, &sCode, 2);
        p[26] = 3;
        p[29] = 1;
        sink.Add("ground_" + std::to_string(sCode), v);
    }
    {
        std::vector<uint8_t> v = Seed(3, 0x04, 20);
        std::memcpy(v.data() + 2 + 12, &kGateId, 2);
        sink.Add("gate_step", v);
    }
    // Flags 0x05 place the known character and the item, so all three ids name an object in the
    // scene.
    for (uint16_t wId : {kOwnId, kItemId, kKnownId}) {
        std::vector<uint8_t> v = Seed(4, 0x05, 16);
        std::memcpy(v.data() + 2 + 12, &wId, 2);
        sink.Add("remove_" + std::to_string(wId), v);
    }
    {
        std::vector<uint8_t> v = Seed(5, 0, 22);
        // Five 16-bit values from offset 12 end at 22, exactly the size of the message.
        const int16_t aRect[5] = {10, 20, 19, 26, 32};
        std::memcpy(v.data() + 2 + 12, aRect, sizeof(aRect));
        sink.Add("area", v);
    }
    {
        std::vector<uint8_t> v = Seed(6, 0x01, 88);
        v[2 + 12] = 1;
        std::memcpy(v.data() + 2 + 14, &kKnownId, 2);
        sink.Add("highlight", v);
    }
    sink.Add("move_known", Seed(7, 0x01, 52, kKnownId));
    // No object in the scene carries id 4321, so this move finds no target.
    sink.Add("move_unknown", Seed(8, 0, 52, 4321));
    // At 100 bytes this is far below the 244 of the shortest creation seed above.
    sink.Add("short_create", Seed(1, 0x01, 100));
}
