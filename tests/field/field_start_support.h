// The field start tests' fixture: the scene tests' folder, socket and object manager with a field scene made
// current, and a layout built by our control-file writer loaded into it.
#pragma once
#include <cstring>
#include <memory>
#include <string>

#include "field/field_scene.h"
#include "sampledata/sample_scenes_controls.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_control_container.h"

namespace fieldtest {

class FieldStartTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pScene = &Enter(std::make_unique<KXFieldScene>());
        std::memset(&m_pManager->m_OwnCharacter, 0, sizeof(CharacterRecord));
        std::memset(m_pManager->m_aStorage, 0, sizeof(m_pManager->m_aStorage));
    }
    // Writes the layout as "UI\<name>.bin" and loads it into the scene.
    void Load(const sampledata::ControlFileWriter& w, const char* szName = "FieldStartTest") {
        qeltest::ScopedGameFolder::Write(std::string("UI/") + szName + ".bin", w.GetBytes());
        ASSERT_EQ(m_pScene->LoadControlFile((std::string("UI\\") + szName + ".txt").c_str()), 1);
    }
    SControl* Find(int32_t nId) { return m_pScene->m_pControlContainer->FindControl(nId); }
    template <typename T> T* FindAs(int32_t nId) { return dynamic_cast<T*>(Find(nId)); }

    KXFieldScene* m_pScene = nullptr;
};

} // namespace fieldtest
