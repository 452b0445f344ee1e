// The character tests' fixture: a 1024 x 768 render device that is never initialised, the null back end, a
// game clock held in g_nGameTime, an object manager and a current field scene whose control container takes
// the characters' labels.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "packs/settings.h"
#include "ui/ui_test_support.h"

namespace humantest {

class HumanTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice(1024, 768);
        m_savedSettings = GetSettings();
        m_pManager = std::make_unique<ObjectManager>();
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        m_nLiveAtStart = g_nLiveHumans;
    }
    void TearDown() override {
        DropField();
        m_pManager.reset();
        GetSettings() = m_savedSettings;
        UiTest::TearDown();
    }
    // Deletes the field scene while it is current, with whatever it still holds.
    void DropField() {
        if (m_pField != nullptr) {
            delete m_pField;
            m_pField = nullptr;
        }
        g_pCurrentScene = nullptr;
    }
    // A character of the field scene hung under its object group.
    KXHuman* AddHuman(int32_t nId) {
        auto* p = new KXHuman(m_pField);
        p->m_nValue = nId;
        m_pField->m_pObjectGroup->AddChild(p);
        return p;
    }
    // The controls under the container's root, first to last.
    std::vector<SControl*> RootControls() {
        std::vector<SControl*> v;
        for (TreeNode* p = m_pField->m_pControlContainer->m_pRootControl->GetFirstChild(); p != nullptr;
             p = p->GetNextSibling()) {
            v.push_back(static_cast<SControl*>(p));
        }
        return v;
    }

    std::unique_ptr<ObjectManager> m_pManager;
    KXFieldScene* m_pField = nullptr;
    int32_t m_nLiveAtStart = 0;
    ClientSettings m_savedSettings;
};

} // namespace humantest
