// The sample field layout loads with every control the frame, the affect icons, the timers and the text
// tables look up, of the kinds they expect; and the frame places its HUD controls from it.
#include "field_frame_support.h"
#include "sampledata/sample_field_layout.h"
#include "ui/s_button.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldFrameTest;
using namespace sampledata;

// Loads the sample layout into the scene through its own control loader, so the tests look at what
// the field itself would find.
class FieldSampleLayout : public FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        // The files must be on disk before the load below. Both checks are fatal, and a fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(WriteFieldLayoutFiles(m_folder.Path()));
        ASSERT_NE(m_pScene->LoadControlFile("UI\\FieldScene2.txt"), 0);
    }
    SControl* Find(int32_t nId) { return m_pScene->m_pControlContainer->FindControl(nId); }
    // False for a missing id as well as for a control of another kind, because dynamic_cast of a
    // null pointer gives null.
    template <typename T> bool IsA(int32_t nId) { return dynamic_cast<T*>(Find(nId)) != nullptr; }
};

TEST_F(FieldSampleLayout, HasTheAffectWindowWithItsThirtyTwoIconsLabelsAndBoxes) {
    SControl* pWindow = Find(kFieldAffectWindowId);
    ASSERT_NE(pWindow, nullptr);
    for (int i = 0; i < kFieldAffectSlots; ++i) {
        // Icon, label and box of slot i sit at the same offset i in three id ranges.
        for (int32_t nId : {kFieldAffectIconFirstId + i, kFieldAffectLabelFirstId + i, kFieldAffectBoxFirstId + i}) {
            SControl* p = Find(nId);
            // Fatal, because the parent check below uses the pointer.
            ASSERT_NE(p, nullptr) << nId;
            EXPECT_EQ(p->GetParent(), pWindow) << nId;
        }
        EXPECT_TRUE(IsA<SText>(kFieldAffectLabelFirstId + i));
        EXPECT_TRUE(IsA<SPanel>(kFieldAffectIconFirstId + i));
    }
}

TEST_F(FieldSampleLayout, HasTheListsWindowsAndButtonsTheFieldReads) {
    for (int32_t nId : {kFieldNoticeListId, kFieldSampleChatListId, kFieldPartyListId, 874, kFieldFlightFirstId + 1,
                        kFieldQuestFirstId + 4}) {
        EXPECT_TRUE(IsA<SListBox>(nId)) << nId;
    }
    SControl* pCharacter = Find(kFieldCharacterWindowId);
    ASSERT_NE(pCharacter, nullptr);
    for (int32_t nId : kFieldPointButtonIds) {
        // Also fatal for the same reason: the next line uses the found button.
        ASSERT_TRUE(IsA<SButton>(nId)) << nId;
        EXPECT_EQ(Find(nId)->GetParent(), pCharacter);
    }
    for (auto [nFirst, nLast] :
         {std::pair{kFieldHelpFirstId, kFieldHelpLastId}, std::pair{kFieldQuestFirstId, kFieldQuestLastId},
          std::pair{kFieldFlightFirstId, kFieldFlightLastId}}) {
        // The last id belongs to the range.
        for (int32_t nId = nFirst; nId <= nLast; ++nId) {
            EXPECT_NE(Find(nId), nullptr) << nId;
        }
    }
}

TEST_F(FieldSampleLayout, TheFramePlacesItsTwoHudControls) {
    // Type 3 puts the controls at 70, 685 and 15, 685. The expected values equal these design
    // positions, so no render scale shows here.
    g_nDisplayMode = 3;
    Frame();
    EXPECT_FLOAT_EQ(Find(kFieldHudControlIds[0])->m_fX, 70.0f);
    EXPECT_FLOAT_EQ(Find(kFieldHudControlIds[0])->m_fY, 685.0f);
    EXPECT_FLOAT_EQ(Find(kFieldHudControlIds[1])->m_fX, 15.0f);
    EXPECT_FLOAT_EQ(Find(kFieldHudControlIds[1])->m_fY, 685.0f);
}

} // namespace
