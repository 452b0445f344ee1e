// The fixture of the window family and small operation tests: the item click fixture's field scene (own
// id 0x0102, a cursor, item definitions) on a 1280 x 960 render device, a connected main socket whose sent
// messages the test reads back, the four bag grids and the equipment grids bound.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/fake_socket_backend.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/protocol_profile.h"
#include "core/sent_messages.h"
#include "field/field_scene.h"
#include "fieldinput/equipment_grid_ids.h"
#include "ui/grid_click_support.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"

namespace windowtest {

class WindowFamilyTest : public gridtest::GridClickTest {
protected:
    void SetUp() override {
        GridClickTest::SetUp();
        MakeDevice(1280, 960);
        m_pField = std::make_unique<KXFieldScene>();
        m_pField->m_pControlContainer->m_pScene = m_pField.get();
        g_pCurrentScene = m_pField.get();
        g_pCursor = &m_Cursor;
        for (int i = 0; i < kFieldBagPages; ++i) {
            m_pField->m_apBagGrids[i] = FieldGrid(kBagPageGridFirst + i, 0);
        }
        for (int nSlot = 1; nSlot < 20; ++nSlot) {
            FieldGrid(GetEquipmentGridId(nSlot), 0, 1, 1);
        }
        m_pSavedSocket = g_pMainSocket;
        ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
        m_backend.m_vSent.clear();
        g_pMainSocket = &m_socket;
        g_nLastSendTime = 0;
    }
    void TearDown() override {
        g_pMainSocket = m_pSavedSocket;
        m_socket.Close();
        g_pCurrentScene = m_pScene.get();
        m_pField.reset();
        GridClickTest::TearDown();
    }
    SGridControl* FieldGrid(int32_t nId, int32_t nKind, int nRows = 6, int nColumns = 5) {
        auto* p = new SGridControl(-1, nRows, nColumns, 0.0f, 0.0f, 35.0f * float(nColumns), 35.0f * float(nRows), 0);
        p->m_nControlId = nId;
        p->m_nGridKind = nKind;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    SControl* Window(int32_t nId, int32_t nShown = 0) {
        auto* p = new SPanel(-1, 0.0f, 0.0f, 100.0f, 100.0f, 0xFFFFFFFF, 0);
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        p->SetVisible(nShown);
        return p;
    }
    SButton* Button(int32_t nId) {
        auto* p = new SButton(-1, 0.0f, 0.0f, 20.0f, 20.0f, 0xFFFFFFFF, 0, " ");
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    SControl* Find(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }
    bool Shown(int32_t nId) {
        SControl* p = Find(nId);
        return p != nullptr && p->IsVisible() != 0;
    }
    // Every whole message sent since the last call, unscrambled.
    std::vector<std::vector<uint8_t>> Sent() { return qeltest::TakeSentMessages(m_backend.m_vSent); }

    std::unique_ptr<KXFieldScene> m_pField;
    FakeSocketBackend m_backend;
    GameSocket m_socket;

private:
    GameSocket* m_pSavedSocket = nullptr;
};

} // namespace windowtest
