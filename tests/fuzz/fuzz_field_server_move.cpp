// Random bodies for the server move's receivers through the field scene's dispatcher (so each row's size
// check stands in front of its handler): byte 0 picks the type and bit 7 switches auto reconnect on; the
// pick past the table replays the rest as a kept server move on a lost connection. The message is never
// written, the channel rows stay within their table and every kept text ends inside its field.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_server_move.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_server_move.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"

namespace {

// Order is part of the input format: the index is the pick in byte 0. Inserting a type renumbers
// the picks after it and moves kReplayPick, so stored inputs change meaning.
constexpr uint16_t kTypes[] = {1322, 1985, 658, 2458, 2459, 2460, 39329, 39361, 39362, 942};
constexpr uint8_t kReplayPick = std::size(kTypes);
constexpr uint8_t kAutoReconnectBit = 0x80;

// The search stops after uBytes, so a field with no zero gives false instead of a read past its
// end.
bool EndsInside(const char* p, size_t uBytes) {
    return std::memchr(p, 0, uBytes) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static qelfuzz::QuietManager* s_pManager = new qelfuzz::QuietManager();
    if (uSize < 1 + kMsgHeaderSize) {
        return 0;
    }
    s_pManager->m_nOwnClientId = GetMsgId(pData + 1);
    // Byte 0 feeds the server choices as well as the pick. 0x95 gives choices 5 and 1, switches
    // auto reconnect on, and picks 0x15 % 11 = 10, the replay.
    s_pManager->m_anServerChoice[0] = pData[0] & 0x0F;
    s_pManager->m_anServerChoice[1] = (pData[0] >> 4) & 0x07;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene& rScene = *field.pScene;
    auto* pWindow = new SPanel(-1, 0, 0, 160, 200, 0, 4);
    auto* pList = new SListBox(-1, 20, 11, 0, 0, 140, 180, 0, 4, 1, 0, 0);
    rScene.m_pControlContainer->AddControl(pWindow);
    rScene.m_pControlContainer->AddControl(pList);
    rScene.m_pChannelWindow = pWindow;
    rScene.m_pChannelList = pList;
    g_bAutoReconnect = (pData[0] & kAutoReconnectBit) != 0 ? 1 : 0;

    const uint8_t byPick = static_cast<uint8_t>((pData[0] & 0x7F) % (kReplayPick + 1));
    if (byPick == kReplayPick) {
        rScene.m_bServerMovePending = 1;
        // Zeroed first because a short input fills just the front of the kept message. Its type
        // bytes stay as the input has them, unlike the other branch, which sets the type.
        std::memset(rScene.m_ServerMoveMessage, 0, sizeof(rScene.m_ServerMoveMessage));
        std::copy_n(pData + 1, std::min(uSize - 1, sizeof(rScene.m_ServerMoveMessage)), rScene.m_ServerMoveMessage);
        if (rScene.OnPacketEvent(0, nullptr) != 1) {
            __builtin_trap();
        }
    } else {
        // The end is capped at 0xFFFF from pData, so the body holds at most 0xFFFE bytes and its
        // length fits the 16-bit size field.
        std::vector<uint8_t> v(pData + 1, pData + std::min<size_t>(uSize, 0xFFFF));
        SetMsgType(v.data(), kTypes[byPick]);
        // The size is lowered but not raised: with 40 bytes given, a claim of 500 becomes 40,
        // while a claim of 6 stays and reaches the row's size check.
        if (GetMsgSize(v.data()) > v.size()) {
            SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
        }
        // Copied after the type and size are patched, so any later difference was made by the
        // dispatcher or a handler.
        const std::vector<uint8_t> vBefore = v;
        const int nResult = rScene.OnPacketEvent(0, v.data());
        if ((nResult != 0 && nResult != 1) || v != vBefore) {
            __builtin_trap();
        }
    }
    // The count is checked before it bounds the loop below; a bad one would index past the row
    // arrays.
    if (rScene.m_nChannelListRowCount < 0 || rScene.m_nChannelListRowCount > KXFieldScene::kChannelListRows) {
        __builtin_trap();
    }
    for (int32_t i = 0; i < rScene.m_nChannelListRowCount; ++i) {
        if (!EndsInside(rScene.m_aszChannelListName[i], sizeof(rScene.m_aszChannelListName[i])) ||
            rScene.m_anChannelListNumber[i] < 1 || rScene.m_anChannelListNumber[i] > 10) {
            __builtin_trap();
        }
    }
    if (!EndsInside(g_szRecoveryPartyPassword, sizeof(g_szRecoveryPartyPassword)) ||
        !EndsInside(g_szRecoveryLeaderName, sizeof(g_szRecoveryLeaderName))) {
        __builtin_trap();
    }
    g_bAutoReconnect = 0;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    for (const sampledata::SampleServerMoveMessage& r : sampledata::BuildServerMoveMessages(7)) {
        const uint16_t wType = GetMsgType(r.vBytes.data());
        // The index in kTypes becomes the pick. A type that is not in the table gives 10, which
        // equals kReplayPick.
        const uint8_t byPick =
            static_cast<uint8_t>(std::find(std::begin(kTypes), std::end(kTypes), wType) - std::begin(kTypes));
        qelfuzz::AddFieldHandlerSeeds(sink, r.strName, static_cast<uint8_t>(byPick | kAutoReconnectBit), r.vBytes);
        if (wType == 1322) {
            // The pick is passed without bit 7, so this seed replays with auto reconnect off,
            // while the seed above has it on.
            qelfuzz::AddFieldHandlerSeeds(sink, r.strName + "_replay", kReplayPick, r.vBytes);
        }
    }
}
