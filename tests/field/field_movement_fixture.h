// The movement and portal tests' fixture: the zone fixture's field scene with its own character, the
// attribute map and the send pacing put back after each test, and the move messages sorted by kind.
#pragma once
#include <cstring>
#include <vector>

#include "characters/kx_human_motion.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "field/field_mount_display.h"
#include "field/field_movement.h"
#include "field_zone_fixture.h"
#include "fieldinput/move_pacing.h"
#include "rules/map_attribute.h"

namespace fieldtest {

class FieldMovementTest : public FieldZoneTest {
protected:
    void SetUp() override {
        FieldZoneTest::SetUp();
        m_vSavedAttributes.assign(g_aAttributeMap, g_aAttributeMap + sizeof(g_aAttributeMap));
        m_nSavedPacing = g_nMovePacingValue;
        m_nSavedSpeed = g_nOwnMoveSpeed;
        m_nSavedMoveType = g_nLastMoveType;
        m_nSavedFlying = g_FieldMountDisplay.m_bFlying;
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
        // The scene's flat height grid around the town.
        g_nCellGridOriginX = 1040 - kCellGridSide / 2;
        g_nCellGridOriginY = 1724 - kCellGridSide / 2;
        g_nMovePacingValue = 0;
        g_nLastSentType = 0;
        g_nLastSendTime = 0;
        g_nOwnMoveSpeed = 3;
        m_pHuman->m_nValue = 77;
        m_pHuman->m_fMoveSpeed = 3.0f;
        m_pHuman->m_nMotion = 0;
        m_pManager->m_OwnCharacter.m_nHp = 100;
    }
    void TearDown() override {
        std::memcpy(g_aAttributeMap, m_vSavedAttributes.data(), sizeof(g_aAttributeMap));
        g_nMovePacingValue = m_nSavedPacing;
        g_nOwnMoveSpeed = m_nSavedSpeed;
        g_nLastMoveType = m_nSavedMoveType;
        g_FieldMountDisplay.m_bFlying = m_nSavedFlying;
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
        FieldZoneTest::TearDown();
    }
    static uint8_t& Attribute(int32_t x, int32_t y) {
        return g_aAttributeMap[(y / kAttributeCellUnits) * kAttributeMapSide + x / kAttributeCellUnits];
    }
    // The 876 messages sent since the last call: the arrival reports carry no route steps, the routed
    // moves of RequestMove do.
    struct MoveMessages {
        std::vector<std::vector<uint8_t>> vReports;
        std::vector<std::vector<uint8_t>> vRouted;
    };
    MoveMessages SentMoves() {
        MoveMessages out;
        for (std::vector<uint8_t>& v : Sent()) {
            if (v.size() == size_t(kMoveMessageSize) && GetMsgU16(v.data(), 4) == MSG_Move) {
                (v[24] == 0 ? out.vReports : out.vRouted).push_back(v);
            }
        }
        return out;
    }
    static int16_t I16(const std::vector<uint8_t>& v, size_t uOffset) {
        int16_t n = 0;
        std::memcpy(&n, v.data() + uOffset, 2);
        return n;
    }

private:
    std::vector<uint8_t> m_vSavedAttributes;
    int32_t m_nSavedPacing = 0;
    int32_t m_nSavedSpeed = 0;
    int32_t m_nSavedMoveType = 0;
    int32_t m_nSavedFlying = 0;
    int32_t m_nSavedOriginX = 0;
    int32_t m_nSavedOriginY = 0;
};

} // namespace fieldtest
