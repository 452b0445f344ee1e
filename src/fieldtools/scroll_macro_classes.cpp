// The scroll macro classes: the family macros' step and entrance walk, the factory and message 1877's
// router.
#include "fieldtools/scroll_macro_classes.h"

#include "characters/kx_human_route.h"
#include "core/core_messages.h"
#include "core/game_send.h"
#include "core/message_framing.h"
#include "core/object_manager.h"
#include "rules/client_log.h"
#include "ui/grid_messages.h"

namespace {

// Turns message 1877 into either a walk to the entrance or the use of a scroll.
// RouteScrollMacroBytes checks the size and reads the fields, the item code selects a macro kind,
// and the factory supplies that kind's object. The position then decides between GoToEntrance and
// Step, and each Step passes its own tile to the shared StepAt.
constexpr size_t kValues1877Bytes = 28;
constexpr int32_t kTileSize = 128;
constexpr int32_t kEntranceCellX = 491;
constexpr int32_t kEntranceCellY = 443;

uint16_t OwnClientId() {
    return g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
}

// The first bag slot (page, row, column order is the slot order) holding that code, -1 when none.
int32_t FindBagSlot(const CharacterRecord& rOwn, int32_t nFirst, int32_t nLast) {
    for (int32_t c = 0; c < kInventorySlots; ++c) {
        const int32_t nCode = rOwn.m_aInventory[c].m_nItemCode;
        if (nCode >= nFirst && nCode <= nLast) {
            return c;
        }
    }
    return -1;
}

} // namespace

namespace Macro {

// Both arguments are ignored: the start comes from the own character's record and the target is
// fixed.
void FamilyMacro::GoToEntrance(int32_t, int32_t) {
    if (g_pObjectManager == nullptr) {
        return;
    }
    MsgMoveRequest msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_Move;
    msg.m_header.m_wId = OwnClientId();
    msg.m_sStartX = g_pObjectManager->m_OwnCharacter.m_nPositionX;
    msg.m_sStartZ = g_pObjectManager->m_OwnCharacter.m_nPositionY;
    msg.m_nMoveKind = 0;
    msg.m_nSpeed = 255;
    msg.m_wTargetX = uint16_t(kMacroEntranceX);
    msg.m_wTargetZ = uint16_t(kMacroEntranceY);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

void FamilyMacro::StepAt(int32_t nTileX, int32_t nTileY, int32_t nX, int32_t nY, int32_t nItemCode) const {
    // Integer division gives the tile, so tile 8, 27 covers x 1024 to 1151 and y 3456 to 3583.
    const bool bTile = nX / kTileSize == nTileX && nY / kTileSize == nTileY;
    // Cells are 4 units wide: 491, 443 is x 1964 to 1967 and y 1772 to 1775. This lets a scroll be
    // used there although it lies outside the family's tile.
    const bool bEntranceCell = nX / 4 == kEntranceCellX && nY / 4 == kEntranceCellY;
    if ((!bTile && !bEntranceCell) || g_pObjectManager == nullptr) {
        return;
    }
    const CharacterRecord& rOwn = g_pObjectManager->m_OwnCharacter;
    int32_t nSlot = -1;
    // Item 0 (and any code below the family) starts at the family's first scroll: a search from below
    // would name empty bag slots and other items.
    for (int32_t c = nItemCode > m_nFirstItem ? nItemCode : m_nFirstItem; nSlot < 0 && c <= m_nLastItem; ++c) {
        nSlot = FindBagSlot(rOwn, c, c);
    }
    if (nSlot < 0) {
        // The codes from the requested one up are already ruled out, so a hit here is a lower
        // scroll of the family, taken in bag order.
        nSlot = FindBagSlot(rOwn, m_nFirstItem, m_nLastItem);
    }
    if (nSlot < 0) {
        return;
    }
    MsgUseItem msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_UseItem;
    msg.m_header.m_wId = OwnClientId();
    msg.m_nSourcePlace = 1;
    msg.m_nSourceSlot = nSlot;
    const int16_t nCode = rOwn.m_aInventory[nSlot].m_nItemCode;
    // The item code goes in low byte first: 3173 is 0x0C65, giving 0x65 and then 0x0C.
    msg.m_abyZero[0] = uint8_t(nCode & 0xFF);
    msg.m_abyZero[1] = uint8_t((nCode >> 8) & 0xFF);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
}

void Water_N::Step(int32_t nX, int32_t nY, int32_t nItemCode) {
    StepAt(8, 27, nX, nY, nItemCode);
}
void Water_M::Step(int32_t nX, int32_t nY, int32_t nItemCode) {
    StepAt(9, 28, nX, nY, nItemCode);
}
void Water_A::Step(int32_t nX, int32_t nY, int32_t nItemCode) {
    StepAt(10, 27, nX, nY, nItemCode);
}

} // namespace Macro

Macro::MacroLevel* MacroFactory::GetMacro(int32_t nKind) {
    // One object is kept per kind and handed out again on later calls. The factory owns it, so
    // callers must not delete the pointer.
    if (auto it = m_mapMacros.find(nKind); it != m_mapMacros.end()) {
        return it->second.get();
    }
    std::unique_ptr<Macro::MacroLevel> pMacro;
    switch (nKind) {
    case 1:
        pMacro = std::make_unique<Macro::Water_N>();
        break;
    case 2:
        pMacro = std::make_unique<Macro::Water_M>();
        break;
    case 3:
        pMacro = std::make_unique<Macro::Water_A>();
        break;
    default:
        return nullptr;
    }
    // The raw pointer is taken before the move, which leaves pMacro empty.
    Macro::MacroLevel* p = pMacro.get();
    m_mapMacros.emplace(nKind, std::move(pMacro));
    return p;
}

int32_t GetScrollMacroKind(int32_t nItemCode) {
    // Code 0 counts as kind 1, so a message without an item still runs the first family.
    if (nItemCode == 0 || (nItemCode >= 3173 && nItemCode <= 3181)) {
        return 1;
    }
    if (nItemCode >= 777 && nItemCode <= 785) {
        return 2;
    }
    if (nItemCode >= 3182 && nItemCode <= 3190) {
        return 3;
    }
    return 0;
}

void RouteScrollMacroMessage(int32_t nX, int32_t nY, int32_t nItemCode, int32_t) {
    const int32_t nKind = GetScrollMacroKind(nItemCode);
    if (nKind == 0) {
        return;
    }
    Macro::MacroLevel* pMacro = Singleton<MacroFactory>::Instance()->GetMacro(nKind);
    if (pMacro == nullptr) {
        return;
    }
    // This rectangle is tested first and overlaps the entrance cell of StepAt. At 1965, 1772 the
    // character is sent walking; at 1965, 1774 it is past the limit of 1773, so Step runs and the
    // cell test accepts it.
    if (nX >= 1954 && nX <= 1976 && nY >= 1764 && nY <= 1773) {
        pMacro->GoToEntrance(nX, nY);
    } else {
        pMacro->Step(nX, nY, nItemCode);
    }
}

bool RouteScrollMacroBytes(const uint8_t* pMessage, size_t uSize) {
    // The last field starts at byte 24 and takes four bytes, hence the minimum of 28.
    if (pMessage == nullptr || uSize < kValues1877Bytes) {
        WriteLogLine("MSG_FieldValues1877: %zu bytes, %zu needed\r\n", uSize, kValues1877Bytes);
        return false;
    }
    // The item code comes before the position in the message, at 12, but is passed third. The
    // value at 24 is handed on and not used.
    RouteScrollMacroMessage(int32_t(GetMsgU32(pMessage, 16)), int32_t(GetMsgU32(pMessage, 20)),
                            int32_t(GetMsgU32(pMessage, 12)), int32_t(GetMsgU32(pMessage, 24)));
    return true;
}
