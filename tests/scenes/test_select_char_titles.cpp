// The character-select scene's title labels: shown over the slot characters and for the selected one only
// when the flags of message 3938 say so, the names match, no deletion waits and the head is in depth.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "scenes/select_char_scene.h"
#include "social/title_messages.h"
#include "test_select_char_support.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace scenetest {
namespace {

// Drives the title labels by writing the global title block and then letting the scene place its
// labels from it. StartWithTitles starts the scene, makes the camera neutral and fills the block's
// entries so that the names match. The tests then change a flag, a selection or one entry and run
// UpdateTitleLabels directly or through a whole FrameUpdate. The fixture clears the block before
// and after each test, since a global would carry its flags and names from one test into the next.
class SelectCharTitles : public SelectCharTest {
protected:
    void SetUp() override {
        SelectCharTest::SetUp();
        g_CharacterSelectTitles = CharacterSelectTitles{};
    }
    void TearDown() override {
        g_CharacterSelectTitles = CharacterSelectTitles{};
        SelectCharTest::TearDown();
    }
    // Every slot character in depth range in front of an identity camera, entry i naming it.
    KXSelectCharScene& StartWithTitles(uint32_t uFlags) {
        KXSelectCharScene& r = Start();
        // With both matrices identity, a head's x and y are its place on a -1..1 screen and its z
        // is its depth. They are set after the start, so the view the start leaves does not
        // matter.
        plat::D3DXMatrixIdentity(&m_pDevice->m_matView);
        plat::D3DXMatrixIdentity(&m_pDevice->m_matProjection);
        g_CharacterSelectTitles.flags = uFlags;
        for (int i = 0; i < kSelectSceneSlots; ++i) {
            CharacterSelectTitleEntry& e = g_CharacterSelectTitles.entries[i];
            if (KXHuman* h = r.m_apSlotHumans[i]) {
                // Slots 0, 1 and 2 stand at x = -0.5, -0.2 and 0.1, so each label has a centre of
                // its own; z = 0.5 is the middle of the depth range.
                h->m_fX = -0.5f + 0.3f * float(i);
                h->m_fHeight = 0.0f;
                h->m_fZ = 0.5f;
                // No terminator is copied: the entry was zeroed in SetUp and at most size - 1
                // bytes are written, so the last byte stays zero.
                std::memcpy(e.name, h->m_szName, strnlen(h->m_szName, sizeof(e.name) - 1));
            }
            // The text is filled in for empty slots too, so a label that stays hidden there is
            // hidden for want of a character, not of a title.
            std::strcpy(e.text, "Dragon Slayer");
            e.colour = 0x00FF00;
            e.fontHeight = 14;
        }
        return r;
    }
    // A label that was not made counts as not shown, so a test that expects false should first
    // assert that pText exists.
    static bool Shown(const KXSelectCharScene::TitleLabelControls& c) {
        return c.pText != nullptr && c.pText->IsVisible() != 0;
    }
    // Catches a backing or a picture left behind without its text; it relies on the three controls
    // being made together, since pText alone is checked for null.
    static bool AnyShown(const KXSelectCharScene::TitleLabelControls& c) {
        return c.pText != nullptr &&
               (c.pText->IsVisible() != 0 || c.pBacking->IsVisible() != 0 || c.pPicture->IsVisible() != 0);
    }
    int SlotsWithCharacters(const KXSelectCharScene& r) const {
        int n = 0;
        for (KXHuman* h : r.m_apSlotHumans) {
            n += h != nullptr ? 1 : 0;
        }
        return n;
    }
};

TEST_F(SelectCharTitles, FlagsZeroHideAllFiveLabels) {
    KXSelectCharScene& r = StartWithTitles(0);
    // Without a character in any slot the labels would be hidden whatever the flags say, and the
    // test would prove nothing.
    ASSERT_GT(SlotsWithCharacters(r), 0);
    // A selected character leaves the flags as the reason for the selected label to stay hidden.
    r.m_apSlotHumans[0]->m_bSelected = 1;
    r.UpdateTitleLabels();
    for (const auto& c : r.m_aSlotTitleLabels) {
        ASSERT_NE(c.pText, nullptr) << "made on the first frame";
        EXPECT_FALSE(AnyShown(c));
    }
    ASSERT_NE(r.m_SelectedTitleLabel.pText, nullptr) << "the layout has control 1282";
    EXPECT_FALSE(AnyShown(r.m_SelectedTitleLabel));
}

TEST_F(SelectCharTitles, MatchingNamesShowTheirLabelsAndTheSelectedOne) {
    // 3 sets the two low bits; the hide cases below run with 1 and still expect the slot labels.
    KXSelectCharScene& r = StartWithTitles(3);
    r.m_apSlotHumans[0]->m_bSelected = 1;
    r.FrameUpdate(0);
    for (int i = 0; i < kSelectSceneSlots; ++i) {
        EXPECT_EQ(Shown(r.m_aSlotTitleLabels[i]), r.m_apSlotHumans[i] != nullptr) << i;
    }
    EXPECT_TRUE(Shown(r.m_SelectedTitleLabel));
    EXPECT_EQ(r.m_SelectedTitleLabel.pText->GetParent(), r.Find(1282)) << "under control 1282";
    // Slot 0's head at x = -0.5: (1 - 0.5) x 1024 / 2 = 256 is the label's centre.
    const SText& t = *r.m_aSlotTitleLabels[0].pText;
    // m_fX is the left edge, so half the width is added to reach the centre.
    EXPECT_NEAR(t.m_fX + t.m_fWidth / 2.0f, 256.0f, 0.5f);
}

TEST_F(SelectCharTitles, ThePickedCharacterIsLitAndShowsItsTitleInTheInfoPanel) {
    KXSelectCharScene& r = StartWithTitles(3);
    ASSERT_NE(r.m_apSlotHumans[1], nullptr);
    r.FrameUpdate(0);
    EXPECT_FALSE(Shown(r.m_SelectedTitleLabel)) << "nothing picked yet";
    Pick(r, 1);
    r.FrameUpdate(0);
    ASSERT_TRUE(Shown(r.m_SelectedTitleLabel));
    EXPECT_STREQ(r.m_SelectedTitleLabel.pText->GetText(), "Dragon Slayer");
    KXHuman& rPicked = *r.m_apSlotHumans[1];
    EXPECT_EQ(rPicked.m_bSelected, 1);
    if (rPicked.m_pModel != nullptr) {
        // Recomputes the material from the selection now, so the emissive read next belongs to
        // this pick.
        rPicked.UpdateModelLighting();
        EXPECT_EQ(rPicked.m_pModel->m_Material.Emissive.r, 1.0f) << "the picked character is lit";
    }
    // Putting it back clears the one flag both read.
    r.OnControlEvent(kSelCharPutBackId, 0);
    EXPECT_EQ(rPicked.m_bSelected, 0);
    r.FrameUpdate(0);
    EXPECT_FALSE(Shown(r.m_SelectedTitleLabel));
}

struct HideCase {
    const char* szName;
    // Picks the branch of the switch in HidesSlotZero; szName becomes the test's name.
    int nCase; // 0 wrong name, 1 deletion pending, 2 behind the camera, 3 no text
};

const HideCase kHideCases[] = {{"wrong_name", 0}, {"deletion_pending", 1}, {"depth_1", 2}, {"no_text", 3}};

class SelectCharTitleHidden : public SelectCharTitles, public testing::WithParamInterface<HideCase> {};

TEST_P(SelectCharTitleHidden, HidesSlotZero) {
    KXSelectCharScene& r = StartWithTitles(1);
    ASSERT_NE(r.m_apSlotHumans[0], nullptr);
    switch (GetParam().nCase) {
    case 0:
        // Flips the case bit of an ASCII letter, so the name keeps its length and differs in case
        // alone: the match is case-sensitive.
        g_CharacterSelectTitles.entries[0].name[0] ^= 0x20;
        break;
    case 1:
        r.m_bDeletePending = 1;
        break;
    case 2:
        // The depth equals z here, and 1.0, the far end of the range, already counts as outside.
        r.m_apSlotHumans[0]->m_fZ = 1.0f;
        break;
    default:
        g_CharacterSelectTitles.entries[0].text[0] = 0;
        break;
    }
    r.UpdateTitleLabels();
    EXPECT_FALSE(AnyShown(r.m_aSlotTitleLabels[0]));
    // The pending deletion belongs to the scene and not to a slot, so that case claims nothing
    // about slot 1.
    if (GetParam().nCase != 1 && r.m_apSlotHumans[1] != nullptr) {
        EXPECT_TRUE(Shown(r.m_aSlotTitleLabels[1])) << "only slot 0 is hidden";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectCharTitleHidden, testing::ValuesIn(kHideCases),
                         [](const testing::TestParamInfo<HideCase>& i) { return std::string(i.param.szName); });

} // namespace
} // namespace scenetest
