// The HUD step tests' fixture: a field scene made current with an own character, controls the test builds
// into its container (the way the layout would), and the scene's OnControlEvent recorded.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "characters/kx_human.h"
#include "field/field_scene.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"

namespace fieldtest {

class RecordingFieldScene : public KXFieldScene {
public:
    int OnControlEvent(int32_t nControlId, int32_t nValue) override {
        m_vEvents.emplace_back(nControlId, nValue);
        return 1;
    }
    std::vector<std::pair<int32_t, int32_t>> m_vEvents;
};

class FieldHudTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pField = &Enter(std::make_unique<RecordingFieldScene>());
        m_pHuman = std::make_unique<KXHuman>();
        m_pField->m_pMyHuman = m_pHuman.get();
    }
    void TearDown() override {
        if (m_pField != nullptr) {
            m_pField->m_pMyHuman = nullptr;
        }
        SceneTest::TearDown();
        m_pHuman.reset();
    }

    RecordingFieldScene& Field() { return *m_pField; }
    KXHuman& Player() { return *m_pHuman; }

    // Controls owned by the scene's container, as the layout's would be.
    template <typename T> T* Add(T* pControl, int32_t nId = 0) {
        if (nId != 0) {
            pControl->SetControlId(nId);
        }
        m_pField->m_pControlContainer->AddControl(pControl);
        return pControl;
    }
    SText* AddText(const char* szText = "", float fWidth = 40.0f) {
        return Add(new SText(-1, szText, 0xFFFFFFFF, 0, 0, fWidth, 16, 0, 0, 1, 0));
    }
    SPanel* AddPanel(float fWidth, float fHeight, int32_t nId = 0) {
        return Add(new SPanel(-1, 0, 0, fWidth, fHeight, 0xFF808080, 4), nId);
    }
    SListBox* AddList(int32_t nId, int nVisibleRows = 10, float fHeight = 160.0f) {
        return Add(new SListBox(-1, 200, nVisibleRows, 0, 0, 300, fHeight, 0, 4, 1, 0, 0), nId);
    }
    static std::vector<std::string> Rows(SListBox* pList) {
        std::vector<std::string> v;
        for (int i = 0; i < pList->GetItemCount(); ++i) {
            v.emplace_back(pList->GetItem(i)->GetText());
        }
        return v;
    }
    // An own affect entry of slot i that has nSecondsLeft seconds left at time now.
    void SetOwnAffect(int i, int8_t nType, int32_t nValue, uint32_t uStamp, uint16_t wFlags = 0) {
        Player().m_aAffectTime[i] = HumanAffectTimer{nType, 0, wFlags, nValue};
        Field().m_aAffectStartTime[i] = uStamp;
    }

    RecordingFieldScene* m_pField = nullptr;
    std::unique_ptr<KXHuman> m_pHuman;
};

} // namespace fieldtest
