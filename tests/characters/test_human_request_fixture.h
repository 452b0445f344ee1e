// The fixture of the own character's move, attack and pick-up requests: a field scene that records what
// is handed to it, characters that record the messages replayed on them, a connected main socket whose
// sent messages are read back unscrambled, a flat cell-height grid around a chosen origin, and the own
// character record and request globals restored after each test.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_route_ends.h"
#include "characters/kx_human_attack.h"
#include "characters/kx_human_motion.h"
#include "characters/kx_human_route.h"
#include "core/core_services.h"
#include "core/fake_socket_backend.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/object_manager.h"
#include "core/protocol_profile.h"
#include "field/exit_countdown.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "fieldinput/move_pacing.h"
#include "packs/settings.h"
#include "platform/win/keyboard.h"
#include "rules/character_record.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "ui/ui_test_support.h"

namespace requesttest {

struct Handed {
    int32_t nType;
    std::vector<uint8_t> vBytes;
};

// A field scene that keeps every message handed to it (moves 52 bytes, attacks 168).
class RecordingField : public KXFieldScene {
public:
    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override {
        const size_t uSize = nType == MSG_Move || nType == MSG_MoveStep ? kMoveMessageSize : kAttackRecordSize;
        m_vHanded.push_back({nType, std::vector<uint8_t>(pMessage, pMessage + uSize)});
        return 1;
    }
    std::vector<Handed> m_vHanded;
};

// A character that keeps every move replayed on it.
class RecordingHuman : public KXHuman {
public:
    using KXHuman::KXHuman;
    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override {
        m_vReplayed.push_back({nType, std::vector<uint8_t>(pMessage, pMessage + kMoveMessageSize)});
        return 1;
    }
    std::vector<Handed> m_vReplayed;
};

// Puts a character on a cell, its route points all on the cell's centre.
inline void PlaceOn(KXHuman& r, int32_t nX, int32_t nZ) {
    r.m_fX = float(nX) + 0.5f;
    r.m_fZ = float(nZ) + 0.5f;
    for (HumanPoint2& rPoint : r.m_avRoute) {
        rPoint = {float(nX) + 0.5f, float(nZ) + 0.5f};
    }
    NoteRouteEnd(r);
    r.m_nRouteStep = 47;
    r.m_fStepFraction = 0.0f;
    r.m_Cell = {nX, nZ};
}

constexpr int kOriginX = 1000;
constexpr int kOriginZ = 2000;

class RequestTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        m_savedSettings = GetSettings();
        m_savedRecord = GetOwnCharacterRecord();
        GetOwnCharacterRecord() = CharacterRecord{};
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        std::copy(&ModelSizeTable[0][0], &ModelSizeTable[0][0] + 2 * kModelSizeEntries, m_afSavedSizes);
        m_pManager = std::make_unique<ObjectManager>();
        m_pField = new RecordingField();
        g_pCurrentScene = m_pField;
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
        g_nCellGridOriginX = kOriginX;
        g_nCellGridOriginY = kOriginZ;
        m_pSavedSocket = g_pMainSocket;
        ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
        m_backend.m_vSent.clear();
        g_pMainSocket = &m_socket;
        ResetGlobals();
    }
    void TearDown() override {
        delete m_pField;
        m_pField = nullptr;
        g_pCurrentScene = nullptr;
        m_pManager.reset();
        g_pMainSocket = m_pSavedSocket;
        m_socket.Close();
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        std::copy(m_afSavedSizes, m_afSavedSizes + 2 * kModelSizeEntries, &ModelSizeTable[0][0]);
        GetOwnCharacterRecord() = m_savedRecord;
        GetSettings() = m_savedSettings;
        ResetGlobals();
        UiTest::TearDown();
    }
    static void ResetGlobals() {
        g_nLastSentType = 0;
        g_nLastSendTime = 0;
        g_nMovePacingValue = 0;
        g_dwLeaveRequestTime = 0;
        g_nLastMoveType = 0;
        g_bFreeAttack = 0;
        g_nWarTiles = 0;
        g_nAutoAttackMode = 1;
        g_bExitCountdownRunning = 0;
        g_nAutoAttackRotor = 0;
        g_nClickedAttackRotor = 0;
        g_nAttackCounter = 0;
        g_nOwnMoveSpeed = 3;
        plat::ResetKeyState();
    }

    // A character of the field scene standing on a cell (route points all on its centre).
    RecordingHuman* AddHuman(int32_t nId, int32_t nX, int32_t nZ) {
        auto* p = new RecordingHuman(m_pField);
        p->m_nValue = nId;
        m_pField->m_pObjectGroup->AddChild(p);
        PlaceOn(*p, nX, nZ);
        return p;
    }
    // The own character, id 7, standing on (1100, 2100) where it last asked to go.
    RecordingHuman* AddOwn(int32_t nX = 1100, int32_t nZ = 2100) {
        RecordingHuman* p = AddHuman(7, nX, nZ);
        m_pField->m_pMyHuman = p;
        return p;
    }
    void SetCellHeight(int32_t nX, int32_t nZ, int8_t nHeight) {
        m_pField->m_aCellHeights[nZ - kOriginZ][nX - kOriginX] = nHeight;
    }

    // Every whole message sent since the last call, unscrambled.
    std::vector<std::vector<uint8_t>> Sent() {
        std::vector<std::vector<uint8_t>> vOut;
        const std::vector<uint8_t>& v = m_backend.m_vSent;
        size_t i = 0;
        while (i + kMsgHeaderSize <= v.size()) {
            const uint16_t wSize = GetMsgU16(v.data() + i, 0);
            if (wSize < kMsgHeaderSize || i + wSize > v.size()) {
                ADD_FAILURE() << "broken frame at " << i;
                break;
            }
            std::vector<uint8_t> vMessage(v.begin() + long(i), v.begin() + long(i + wSize));
            UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), wSize, vMessage[2]);
            vOut.push_back(vMessage);
            i += wSize;
        }
        m_backend.m_vSent.clear();
        return vOut;
    }

    // The bytes a sender leaves alone: the type and id (+4..+7) and everything after the header.
    static std::vector<uint8_t> Body(const std::vector<uint8_t>& v) {
        std::vector<uint8_t> vOut(v.begin() + 4, v.begin() + 8);
        vOut.insert(vOut.end(), v.begin() + kMsgHeaderSize, v.end());
        return vOut;
    }

    std::unique_ptr<ObjectManager> m_pManager;
    RecordingField* m_pField = nullptr;
    FakeSocketBackend m_backend;
    GameSocket m_socket;

private:
    ClientSettings m_savedSettings;
    CharacterRecord m_savedRecord{};
    std::vector<ItemDef> m_vSavedDefs;
    float m_afSavedSizes[2 * kModelSizeEntries] = {};
    GameSocket* m_pSavedSocket = nullptr;
    int m_nSavedOriginX = 0;
    int m_nSavedOriginY = 0;
};

// The 52 bytes of a move message as the sender hands it on (size, key, check and time left 0).
inline std::vector<uint8_t> MoveBytes(uint16_t wType, uint16_t wId, int16_t sStartX, int16_t sStartZ, int32_t nSpeed,
                                      const char* szDigits, uint16_t wTargetX, uint16_t wTargetZ) {
    std::vector<uint8_t> v(kMoveMessageSize, 0);
    SetMsgU16(v.data(), 4, wType);
    SetMsgU16(v.data(), 6, wId);
    SetMsgU16(v.data(), 12, uint16_t(sStartX));
    SetMsgU16(v.data(), 14, uint16_t(sStartZ));
    SetMsgU32(v.data(), 20, uint32_t(nSpeed));
    std::memcpy(v.data() + 24, szDigits, std::strlen(szDigits));
    SetMsgU16(v.data(), 48, wTargetX);
    SetMsgU16(v.data(), 50, wTargetZ);
    return v;
}

} // namespace requesttest
