// The overhead label tests' fixture: the character fixture's 1024 x 768 device with identity view and
// projection, so a head point (x, y, z) lands at x and y on the unit screen and at depth z; the camera's
// zoom distance 0; resolution type 2 and scale 1. The view is shifted so the tested character's head
// stands at (0.25, 0.5, 0.5) in projection space wherever it stands in the world: screen X 640 and, on foot
// at scale 1, Y (int)(0.66 x 767 / 2) = 253 before the adjustments.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "characters/human_fixture.h"
#include "characters/kx_human_move_msgs.h"
#include "characters/kx_human_overhead.h"
#include "core/camera.h"
#include "field/field_request_state.h"
#include "field/field_zones.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "social/title_pictures.h"

namespace overheadtest {

constexpr int32_t kTestModelType = 200;
constexpr float kModelHeight = 0.25f;

// The controls a visibility case looks at.
enum Shown : uint32_t {
    kName = 1u << 0,
    kHp = 1u << 1,
    kMp = 1u << 2,
    kExtra = 1u << 3,
    kTarget = 1u << 4,
    kTargetName = 1u << 5,
    kGuild = 1u << 6,
    kShop = 1u << 7,
    kFrag = 1u << 8,
    kChat = 1u << 9,
    kEmblem = 1u << 10,
    kAllShown = (1u << 11) - 1,
};

class OverheadTest : public humantest::HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        m_fSavedSize = ModelSizeTable[kTestModelType][1];
        ModelSizeTable[kTestModelType][1] = kModelHeight;
        m_savedSwitches = g_FieldLabelSwitches;
        g_FieldLabelSwitches = FieldLabelSwitches{};
        g_bInHoldArea = 0;
        g_nWarTiles = 0;
        g_bFreeAttack = 0;
        g_nDisplayMode = 2;
        SetScale(1.0f);
        plat::D3DXMatrixIdentity(&m_pDevice->m_matProjection);
        plat::D3DXMatrixIdentity(&m_pDevice->m_matView);
        m_pManager->GetCamera()->m_fZoomDistance = 0.0f;
        m_pOwn = AddHuman(1);
        Prepare(*m_pOwn, "Owner");
        m_pOwn->m_Score.m_nLevel = 100;
        m_pOwn->m_sPartyId = -5;
        m_pField->m_pMyHuman = m_pOwn;
    }
    void TearDown() override {
        ModelSizeTable[kTestModelType][1] = m_fSavedSize;
        g_FieldLabelSwitches = m_savedSwitches;
        g_bInHoldArea = 0;
        g_nWarTiles = 0;
        g_bFreeAttack = 0;
        for (TitlePictureEntry& r : g_aTitlePictures) {
            r = TitlePictureEntry{};
        }
        HumanTest::TearDown();
    }

    // A title picture already loaded, of one frame.
    static void SetTitlePicture(int nIndex, plat::IDirect3DTexture9* pTexture, int32_t nWidth, int32_t nHeight) {
        TitlePictureEntry& r = g_aTitlePictures[nIndex];
        r.frames[0] = pTexture;
        r.frameCount = 1;
        r.width = nWidth;
        r.height = nHeight;
    }

    static void SetScale(float f) {
        g_fRenderScaleX = f;
        g_fRenderScaleY = f;
    }
    // A character of the test model type whose name label reads szName.
    void Prepare(KXHuman& h, const char* szName) {
        h.m_nModelType = kTestModelType;
        h.m_fScale = 1.0f;
        h.m_fHeight = 0.05f; // head at 0.25 + 0.05 + 0.2 = 0.5
        h.m_nModelClass = 1;
        h.m_sPartyId = int16_t(h.m_nValue);
        std::strncpy(h.m_szName, szName, sizeof(h.m_szName) - 1);
        if (SMobNameText* pName = h.m_pNameLabel.Get()) {
            pName->SetText(szName, 0);
        }
    }
    KXHuman* Make(int32_t nId, const char* szName = "Abcdef") {
        KXHuman* p = AddHuman(nId);
        Prepare(*p, szName);
        return p;
    }
    // The view that puts the character's head at x 0.25 (plus fShiftX) and depth 0.5 (plus fShiftZ).
    void Aim(const KXHuman& h, float fShiftX = 0.0f, float fShiftZ = 0.0f) {
        plat::D3DXMatrixTranslation(&m_pDevice->m_matView, 0.25f + fShiftX - h.m_fX, 0.0f, 0.5f + fShiftZ - h.m_fZ);
    }
    void Place(KXHuman& h) {
        Aim(h);
        h.PlaceOverheadLabels();
    }

    static void ShowAll(KXHuman& h) {
        for (SControl* p : Controls(h)) {
            if (p != nullptr) {
                p->SetVisible(1);
            }
        }
    }
    static std::array<SControl*, 11> Controls(KXHuman& h) {
        return {h.m_pNameLabel.Get(), h.m_pHpBar.Get(),         h.m_pMpBar.Get(),           h.m_pExtraBar.Get(),
                h.m_pTargetBar.Get(), h.m_pTargetBarName.Get(), h.m_pGuildLabel.Get(),      h.m_pShopSignText.Get(),
                h.m_pFragLabel.Get(), h.m_pChatBubble.Get(),    h.m_GroupSignPanelRef.Get()};
    }
    static uint32_t ShownMask(KXHuman& h) {
        uint32_t u = 0;
        const auto a = Controls(h);
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != nullptr && a[i]->IsVisible() != 0) {
                u |= 1u << i;
            }
        }
        return u;
    }
    static uint32_t Fill(SProgressBar* p) { return p->m_BarSprite.m_dwColor; }

    KXHuman* m_pOwn = nullptr;
    float m_fSavedSize = 0.0f;
    FieldLabelSwitches m_savedSwitches;
};

// Shown bits as names, for failure messages.
inline std::string MaskNames(uint32_t u) {
    static const char* const kNames[] = {"name",  "hp",   "mp",   "extra", "target", "targetname",
                                         "guild", "shop", "frag", "chat",  "emblem"};
    std::string s;
    for (int i = 0; i < 11; ++i) {
        if ((u & (1u << i)) != 0) {
            s += s.empty() ? "" : ",";
            s += kNames[i];
        }
    }
    return s.empty() ? "none" : s;
}

} // namespace overheadtest
