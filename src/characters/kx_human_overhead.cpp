// KXHuman's overhead labels and bars: which of the controls over a character show this frame, where they
// stand in screen pixels, how large the bars are and in which colours they fill. The static-mesh characters
// take the same road with the differences their routine keeps (bStatic below).
#include "characters/kx_human_overhead.h"

#include <algorithm>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_request_state.h"
#include "field/field_scene.h"
#include "field/field_zones.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/character_record.h"
#include "rules/screen_projection.h"
#include "social/title_labels.h"
#include "social/title_plate_panel.h"
#include "ui/s_control.h"

namespace {

// The field scene's special state of the own character hides the riding controls.
bool OwnInSpecialState() {
    const KXFieldScene* pField = CurrentFieldScene();
    return pField != nullptr && pField->m_bOwnSpecialState != 0;
}

constexpr int32_t kEquipSlotMountGear = 14;
// A target this many levels below the own character gets a grey bar, unless its level is 350 or
// more.
constexpr int32_t kLevelGap = 40;
constexpr int32_t kLevelAlwaysRed = 350;
constexpr int32_t kTierTwoLevelBonus = 400;
constexpr int8_t kAffectExtraBarTint = 49;

// An empty reference is skipped, so callers can switch controls that were not created for this
// character.
template <class T> void SetShown(const NodeRef<T>& r, int32_t bShow) {
    if (T* p = r.Get()) {
        p->SetVisible(bShow);
    }
}
// An absent control counts as hidden.
template <class T> bool IsShown(const NodeRef<T>& r) {
    const T* p = r.Get();
    return p != nullptr && p->IsVisible() != 0;
}
// Colours the fill sprite, not the control's own m_Sprite.
template <class T> void SetFill(const NodeRef<T>& r, uint32_t dwColour) {
    if (T* p = r.Get()) {
        p->m_BarSprite.m_dwColor = dwColour;
    }
}

// A tile is 128 cells wide: positions from 1792 up to just under 1920 are tile 14.
int32_t Tile(float f) {
    return int32_t(f) >> 7;
}

bool IsExtraMountKind(int16_t sKind) {
    return sKind >= 27 && sKind <= 30;
}

// One frame's placement of one character's labels.
class OverheadPlacer {
public:
    // The flags are worked out once for a single character and frame; the steps below read them
    // and don't ask again.
    OverheadPlacer(KXHuman& h, KXFieldScene& f, bool bStatic)
        : h(h), f(f), own(f.m_pMyHuman), bStatic(bStatic), bOwn(f.m_pMyHuman == &h),
          bHovered(f.m_pHoveredCharacter == &h),
          bTargeted(own != nullptr && h.m_nValue == own->m_nAttackTargetId && h.m_bDead == 0), bGiant(h.IsGiantBody()),
          bRiding(h.m_bMounted != 0), sx(g_fRenderScaleX), sy(g_fRenderScaleY) {}

    // A step that returns false also skips the closing steps, so whatever it left shown or hidden
    // stands for this frame.
    void Run() {
        if (RunUntilClosing()) {
            RunClosingSteps();
        }
    }

private:
    // False when a step says stop.
    bool RunUntilClosing() {
        // Untargetable hides the labels from everybody, the own character included. Invisible
        // hides them from others only, unless the own character has the affect flag that sees
        // through it.
        if (h.m_bUntargetable == 1 || (h.m_bInvisible == 1 && !bOwn && !OwnSeesInvisible())) {
            HideUnseen();
            return false;
        }
        PlaceRidingControls();
        // The target bar starts each frame switched off, and later steps turn it on for a target,
        // a hovered character or a giant body.
        SetShown(h.m_pTargetBarName, 0);
        SetShown(h.m_pTargetBar, 0);
        if (bTargeted) {
            SetShown(h.m_pTargetBar, 1);
        }
        // These face codes show labels only under the cursor. A target keeps its target bar,
        // because HideLabelsAndBars does not touch it.
        if (!bHovered && (h.m_sFaceCode == 216 || h.m_sFaceCode == 226 || h.m_sFaceCode == 298)) {
            HideLabelsAndBars();
            return false;
        }
        // PlaceVisible and NameLength use the name label without a test and rely on this return.
        // The closing steps still run, as they accept absent controls.
        if (h.m_pNameLabel.Get() == nullptr) {
            return true;
        }
        // In the hold area nothing is placed: apart from the riding controls and target bar set
        // above, the controls keep their last place and visibility.
        if (g_bInHoldArea == 1) {
            return false;
        }
        if (!ShowsName()) {
            HideAll();
            return true;
        }
        if (!Project()) {
            // HideAll leaves the chat bubble alone, so it is hidden here when the head point is
            // off the screen.
            SetShown(h.m_pChatBubble, 0);
            HideAll();
            return true;
        }
        PlaceVisible();
        return true;
    }

    bool OwnSeesInvisible() const { return own != nullptr && own->m_abAffect8Flags[1] != 0; }
    // Only the low four bits count: flags of 0x35 give 5.
    int32_t MerchantCode() const { return h.m_Score.m_byFlags & 0x0F; }
    bool IsPlayer() const { return h.m_nValue < kFirstNonPlayerId; }
    // Decided by model class and not by id, unlike IsPlayer, so a non-player with one of these
    // bodies also counts.
    bool IsPlayerLike() const {
        const int32_t c = h.m_nModelClass;
        return c == 1 || c == 2 || c == 4 || c == 8 || c == 26 || (c == 33 && h.m_asPart[0] == 0) ||
               (h.m_sFaceCode == 271 && MerchantCode() != 0);
    }
    // One reason is enough. A non-player without any of the other marks shows its name only while
    // hovered or targeted.
    bool ShowsName() {
        return bHovered || IsPlayer() || h.IsPeacefulNpc() || h.m_bPartyMember == 1 || h.m_sGroupSign != 0 ||
               (h.m_sFaceCode == 271 && MerchantCode() != 0) || bTargeted;
    }

    SPanel* EmblemPanel() const { return h.m_GroupSignPanelRef.Get(); }
    void HideEmblem() {
        if (SPanel* p = EmblemPanel()) {
            p->SetVisible(0);
        }
    }
    void HideBars() {
        SetShown(h.m_pHpBar, 0);
        SetShown(h.m_pMpBar, 0);
        SetShown(h.m_pExtraBar, 0);
    }
    void HideShopSign() {
        SetShown(h.m_pShopSignText, 0);
        SetShown(h.m_pShopSignPanel, 0);
    }
    void HideTargetBar() {
        SetShown(h.m_pTargetBar, 0);
        SetShown(h.m_pTargetBarName, 0);
    }
    void HideUnseen() {
        SetShown(h.m_pNameLabel, 0);
        HideBars();
        HideEmblem();
        HideShopSign();
        HideTargetBar();
        SetShown(h.m_pFragLabel, 0);
    }
    // Name, bars, emblem, shop sign, guild, title and frag.
    void HideLabelsAndBars() {
        SetShown(h.m_pNameLabel, 0);
        HideBars();
        HideEmblem();
        HideShopSign();
        SetShown(h.m_pGuildLabel, 0);
        h.ShowTitleLabels(0);
        SetShown(h.m_pFragLabel, 0);
    }
    void HideAll() {
        HideLabelsAndBars();
        HideTargetBar();
        // The target bar of a living giant body stays on even when the rest is hidden.
        if (bGiant && h.m_bDead == 0) {
            SetShown(h.m_pTargetBar, 1);
            SetShown(h.m_pTargetBarName, 1);
        }
    }

    void PlaceRidingControls() {
        SControl* pA = g_FieldLabelSwitches.m_apRidingControls[0];
        SControl* pB = g_FieldLabelSwitches.m_apRidingControls[1];
        if (pA == nullptr || pB == nullptr) {
            return;
        }
        // The comparison results become 0 or 1 for SetVisible; mount kinds 27..30 and the special
        // state switch both controls off.
        const int32_t bShow = bRiding && !IsExtraMountKind(h.m_sMountKind) && !OwnInSpecialState();
        pA->SetVisible(bShow);
        pB->SetVisible(bShow);
    }

    // The head point on the screen; false when it lies behind the camera, beyond the depth range or off the
    // screen.
    bool Project() {
        const RenderDevice* pDevice = g_pRenderDevice;
        if (pDevice == nullptr) {
            return false;
        }
        const int32_t nType = h.m_nModelType;
        // A model type outside the table counts as size 0, which puts the head point 0.2 above the
        // character's height. With size 2.0, scale 1.5 and height 3.0 it lies at 6.2.
        const float fSize = nType >= 0 && nType < kModelSizeEntries ? ModelSizeTable[nType][1] : 0.0f;
        const plat::D3DXVECTOR3 vHead{h.m_fX, fSize * h.m_fScale + h.m_fHeight + 0.2f, h.m_fZ};
        plat::D3DXVECTOR3 vView{}, v{};
        plat::D3DXVec3TransformCoord(&vView, &vHead, &pDevice->m_matView);
        plat::D3DXVec3TransformCoord(&v, &vView, &pDevice->m_matProjection);
        // Written as a negated range so that a NaN depth is refused too: it fails both
        // comparisons.
        if (!(v.z >= 0.0f && v.z < 1.0f)) {
            return false;
        }
        const float W = GetRenderWidth();
        const float H = GetRenderHeight();
        const KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
        const float fDistance = pCamera != nullptr ? pCamera->m_fZoomDistance : 0.0f;
        // Maps -1..1 to pixels, so v.x = 0 on a width of 800 gives 400.
        X = int32_t((v.x + 1.0f) * W / 2.0f);
        if (!bRiding) {
            // On foot a larger zoom distance lifts the labels, when riding it lowers them. With
            // v.y = 0, H = 601 and distance 10, this gives about 348 - 30 = 318, and the riding
            // line about 228 + 35 = 263.
            Y = int32_t((1.16f - v.y) * (H - 1.0f) / 2.0f) - 3 * int32_t(fDistance);
        } else {
            Y = int32_t((0.76f - v.y) * (H - 1.0f) / 2.0f) + int32_t(fDistance * 3.5f);
        }
        // X and Y are written even when the result is false, so they may be used only after a true
        // one.
        return X >= 1 && float(X) < W && Y >= 1 && float(Y) < H;
    }

    void PlaceVisible() {
        SMobNameText* pName = h.m_pNameLabel.Get();
        if (h.m_cFragShade == 0) {
            pName->SetTextColor(NamePulseColour(GetGameTimeNow()));
        }
        if (own != nullptr && h.m_sFaceCode > 40) {
            // A tier two character counts 400 levels more. At level 100 without the bonus, a level
            // 60 target is grey and 61 is red. At level 100 with it the limit is 460, but from 350
            // upwards the bar is red all the same.
            const int32_t L = own->m_Score.m_nLevel + (own->GetEvolutionTier() == 2 ? kTierTwoLevelBonus : 0);
            const int32_t nLevel = h.m_Score.m_nLevel;
            SetFill(h.m_pTargetBar, nLevel <= L - kLevelGap && nLevel < kLevelAlwaysRed ? kBarGrey : kBarRed);
        }
        pName->SetVisible(1);
        // Follows the target bar as RunUntilClosing left it, so the bar's name appears only
        // together with the bar.
        if (IsShown(h.m_pTargetBar)) {
            SetShown(h.m_pTargetBarName, 1);
        }
        CheckEmblemPanel();
        SetShown(h.m_pGuildLabel, 1);
        h.ShowTitleLabels(1);
        // A dead character loses its name again, while its guild and title labels stay.
        if (h.m_bDead == 1) {
            pName->SetVisible(0);
        }
        PlaceFragVisibility();
        // The sign's visibility has to be settled here: the name height, the bar rules and the
        // closing steps all ask IsShown for it.
        const int32_t bShop = h.m_szShopTitle[0] != '\0' ? 1 : 0;
        SetShown(h.m_pShopSignText, bShop);
        SetShown(h.m_pShopSignPanel, bShop);
        // Other characters start with a clean set of bars, and PlaceBarsByPlace turns some on
        // again. The own character's bars keep their state until then.
        if (!bOwn) {
            if (bStatic && !bGiant) {
                SetShown(h.m_pHpBar, 1);
                SetShown(h.m_pExtraBar, 0);
                SetShown(h.m_pMpBar, 0);
            } else {
                HideBars();
            }
        }
        // Project leaves a raw Y; every placement after this line expects the adjusted one.
        AdjustY();
        if (bGiant) {
            // No bar layout and no frag layout for a giant body: its target bar stands for them.
            SetShown(h.m_pTargetBar, 1);
            SetShown(h.m_pTargetBarName, 1);
        } else {
            // ApplyColours does not touch the extra bar, so this tint is still there when the bar
            // is drawn.
            if (!bStatic) {
                for (const HumanAffectTimer& r : h.m_aAffectTime) {
                    if (r.m_nType == kAffectExtraBarTint) {
                        SetFill(h.m_pExtraBar, kBarAffect49);
                        break;
                    }
                }
            }
            PlaceBars();
        }
        // Runs after PlaceBars because a rider's name is moved clear of the bars' new positions,
        // and before PlaceBarsByPlace, which makes the final choice of bars.
        PlaceLabelLine();
        PlaceBarsByPlace();
    }

    // The emblem panel drops a slot that no longer holds this guild's emblem.
    void CheckEmblemPanel() {
        SPanel* pPanel = EmblemPanel();
        const GuildEmblemRequest& r = h.m_GroupSignLabel;
        // A guild index of -1 means there is no emblem to compare with.
        if (pPanel == nullptr || r.m_nGuildIndex == -1) {
            return;
        }
        const int32_t s = pPanel->m_Sprite.m_nGuildMark;
        if (s < 0) {
            return;
        }
        if (s < kGuildMarkSlotCount && g_pTextureManager != nullptr) {
            // The key packs the guild index into the low and the group into the high 16 bits:
            // group 2 and guild 300 give 2 * 65536 + 300 = 131372. A slot that has been given to
            // another guild therefore no longer matches.
            const int32_t nKey = g_pTextureManager->m_aGuildMarks[s].m_nKey;
            if ((nKey & 0xFFFF) != (r.m_nGuildIndex & 0xFFFF) || ((nKey >> 16) & 0xFFFF) != (r.m_nGroup & 0xFFFF)) {
                // Forgetting the slot keeps the panel from showing another guild's emblem.
                pPanel->m_Sprite.m_nGuildMark = -1;
                pPanel->SetVisible(0);
                return;
            }
        }
        if (r.m_bHidden == 0) {
            pPanel->SetVisible(1);
        }
    }

    void PlaceFragVisibility() {
        SText* pFrag = h.m_pFragLabel.Get();
        if (pFrag == nullptr) {
            return;
        }
        pFrag->SetVisible(g_FieldLabelSwitches.m_bShowKills == 1 ? 1 : 0);
        if (IsPlayer() && (h.m_sFragRank > 0 || h.m_sFragCount != 0)) {
            const int32_t tx = Tile(h.m_fX);
            const int32_t tz = Tile(h.m_fZ);
            // For players with a frag rank or count, tiles 17..19 from row 30 on hide the label of
            // others only, while tile (17, 28) hides the own one too.
            if ((!bOwn && tx >= 17 && tx <= 19 && tz >= 30) || (tx == 17 && tz == 28)) {
                pFrag->SetVisible(0);
            }
        }
    }

    // Shifts the line for the screen scale in three steps. From Y = 300 at scale 1.0 a walker ends
    // at 300 + 13 - 32 + 10 = 291 and a rider at 300 + 13 + 8 - 8 = 313. At scale 2.0 they end at
    // 250 and 372. Between 1.0 and 1.7 the third step is left out.
    void AdjustY() {
        Y = int32_t(float(Y) + 13.0f * sy);
        Y = bRiding ? Y + int32_t(8.0f * sy) : Y - int32_t(32.0f * sy);
        if (sy == 1.0f) {
            Y = bRiding ? Y - int32_t(8.0f * sy) : Y + int32_t(10.0f * sy);
        } else if (sy >= 1.7f) {
            Y = bRiding ? Y + int32_t(15.0f * sy) : Y - int32_t(6.0f * sy);
        }
    }

    // Counts bytes and not drawn letters; bar widths and label centring build on this number.
    float NameLength() const {
        const char* sz = h.m_pNameLabel.Get()->GetText();
        return float(sz != nullptr ? std::strlen(sz) : 0);
    }

    void PlaceBars() {
        const float n = NameLength();
        const bool bLong = n >= float(kLongNameLength);
        // Without a row for the display mode the bars and chat bubble keep their old place, but
        // the sizes below are still set.
        if (const OverheadBarRow* pRow = GetOverheadBarRow(g_nDisplayMode, bRiding)) {
            auto BarX = [&](float fValue) {
                // The table value is either a whole width or a width per name byte. With 10 bytes,
                // a value of 6, X = 400 and sx = 1 the bar is taken as 60 wide and starts at 370.
                const float w = pRow->m_bFixedWidth ? ScaleToScreenWidth(fValue) : n * fValue;
                return float(X) - w * sx / 2.0f;
            };
            if (SProgressBar* p = h.m_pHpBar.Get()) {
                p->SetXY(BarX(bLong ? pRow->m_fHpLong : pRow->m_fHpShort),
                         float(Y) - ScaleToScreenWidth(pRow->m_fHpY) * sy);
            }
            if (SProgressBar* p = h.m_pExtraBar.Get()) {
                p->SetXY(BarX(bLong ? pRow->m_fExtraLong : pRow->m_fExtraShort),
                         float(Y) - ScaleToScreenWidth(bLong ? pRow->m_fExtraYLong : pRow->m_fExtraYShort) * sy);
            }
            if (SText* p = h.m_pChatBubble.Get()) {
                p->SetXY(float(X) - p->m_fWidth / 2.0f, float(Y - pRow->m_nChatRise));
            }
        }
        const float fBarWidth = ScaleToScreenWidth(70.0f * sx);
        const float fBarHeight = ScaleToScreenWidth(2.0f) + 5.0f * sy;
        for (SProgressBar* p :
             {static_cast<SProgressBar*>(h.m_pHpBar.Get()), static_cast<SProgressBar*>(h.m_pMpBar.Get()),
              static_cast<SProgressBar*>(h.m_pExtraBar.Get())}) {
            if (p != nullptr) {
                // Sizes are set before the SetDrawnFill calls below, which take the fill height
                // from the bar's m_fHeight.
                p->SetSize(fBarWidth, fBarHeight);
            }
        }
        if (SText* pFrag = h.m_pFragLabel.Get()) {
            if (h.m_nValue > kFirstNonPlayerId) {
                pFrag->SetVisible(0);
            }
            pFrag->SetSize(25.0f, 25.0f);
            // The own label sits a little higher than those of others, and a rider's higher than a
            // walker's; Y grows downwards, so the rise is subtracted.
            const int32_t nRise = bOwn ? (bRiding ? 36 : 18) : (bRiding ? 30 : 16);
            pFrag->SetXY(float(X + 46), float(Y - nRise));
        }
        SetDrawnFill(h.m_pExtraBar.Get(), 4.0f);
        SetDrawnFill(h.m_pHpBar.Get(), 4.0f);
        SetDrawnFill(h.m_pMpBar.Get(), bStatic ? 5.0f : 4.0f);
    }

    // Refreshes the bar and trims its fill inside the frame; the fill never goes below nothing (a bar at 0
    // would otherwise draw leftwards of its frame).
    void SetDrawnFill(SProgressBar* p, float fHeightTrim) {
        if (p == nullptr) {
            return;
        }
        // Must come before the trimming: the trimmed width is written back to m_fBarWidth, so
        // without a refresh another 4 pixels would go each frame.
        p->Refresh();
        // A fill of 50 becomes 46 and one of 3 becomes 0; static-mesh bars keep their full width.
        const float fWidth = bStatic ? p->m_fBarWidth : std::max(0.0f, p->m_fBarWidth - 4.0f);
        p->m_fBarWidth = fWidth;
        p->m_BarSprite.m_fWidth = fWidth;
        p->m_BarSprite.m_fHeight = p->m_fHeight - fHeightTrim;
    }

    void PlaceLabelLine() {
        const float n = NameLength();
        SText* pGuild = h.m_pGuildLabel.Get();
        const char* szGuild = pGuild != nullptr ? pGuild->GetText() : nullptr;
        const float g = float(szGuild != nullptr ? std::strlen(szGuild) : 0);
        // Centres a sign taken as 150 wide: X = 400 at scale 1 gives 325. Text and panel share
        // this corner.
        const float fShopX = float(X) - 150.0f * sx / 2.0f;
        const float fShopY = float(Y) - 3.0f * sy;
        if (SText* p = h.m_pShopSignText.Get()) {
            p->SetXY(fShopX, fShopY);
        }
        if (SPanel* p = h.m_pShopSignPanel.Get()) {
            p->SetXY(fShopX, fShopY);
        }
        SMobNameText* pName = h.m_pNameLabel.Get();
        float fNameY = float(Y);
        // A rider's name is lifted only while no shop sign is shown, as the sign stands on the
        // unlifted line.
        if (bRiding && !IsShown(h.m_pShopSignText)) {
            fNameY = float(Y - (bStatic ? 20 : 30));
        }
        if (bRiding) {
            bool bAny = false;
            float fTop = 0.0f;
            for (const SProgressBar* p : {static_cast<const SProgressBar*>(h.m_pHpBar.Get()),
                                          static_cast<const SProgressBar*>(h.m_pExtraBar.Get())}) {
                // Only visible bars push the name up. For the own character this is still the
                // visibility the previous run left, because PlaceBarsByPlace comes later.
                if (p != nullptr && p->IsVisible() != 0) {
                    fTop = bAny ? std::min(fTop, p->m_fY) : p->m_fY;
                    bAny = true;
                }
            }
            // The name must end 2 * sy above the highest bar: with bars at 280 and 290, a name
            // height of 14 and sy = 1 the limit is 264, so a name at 270 moves up to 264. One
            // already higher stays.
            const float fClear = fTop - pName->m_fHeight - 2.0f * sy;
            if (bAny && fNameY > fClear) {
                fNameY = fClear;
            }
        }
        // Centres the name by estimate, 6 pixels per byte plus two bytes of margin: 8 bytes at X =
        // 400 and sx = 1 give 400 - 30 = 370.
        const float fNameX = float(X) - (n + 2.0f) * 6.0f * sx / 2.0f;
        pName->SetXY(fNameX, fNameY);
        if (SPanel* p = EmblemPanel()) {
            p->SetXY(fNameX - 10.0f, fNameY + 2.0f);
        }
        if (pGuild != nullptr) {
            pGuild->SetXY(float(X) - (g + 2.0f) * 6.0f * sx / 2.0f, fNameY - 28.0f * sx);
        }
        // The title takes the guild's line when there is no guild text. With the name at 300 and
        // sx = 1, the guild stands at 272 and the title starts at 256, or at 272 without a guild.
        h.PlaceTitleAndPicture(float(X), g != 0.0f ? fNameY - 44.0f * sx : fNameY - 28.0f * sx, sx);
    }

    // Works in layers where the later one wins: first the tile rules, then the general rule for
    // those who may be fought, then the extra bar and the colours. Moving a layer changes which
    // bars end up visible.
    void PlaceBarsByPlace() {
        const int32_t tx = Tile(h.m_fX);
        const int32_t tz = Tile(h.m_fZ);
        if (tx >= 2 && tx <= 10 && tz < 5) {
            SetShown(h.m_pHpBar, 1);
            SetShown(h.m_pMpBar, bStatic ? 1 : 0);
            SetShown(h.m_pExtraBar, 0);
            HideTargetBar();
        } else if (IsPlayerLike()) {
            if (h.IsOnTile(h.m_fX, h.m_fZ, 14, 28) && h.m_sFaceCode == 51) {
                SetShown(h.m_pHpBar, 1);
                SetShown(h.m_pMpBar, bStatic ? 1 : 0);
                SetShown(h.m_pExtraBar, 0);
            } else {
                HideBars();
                HideTargetBar();
                SetShown(h.m_pFragLabel, g_FieldLabelSwitches.m_bShowKills == 1 ? 1 : 0);
            }
        }
        // StaticBarGate and ApplyColours read the own character without a test, so everything that
        // leads to them has to stay below this return.
        if (own == nullptr) {
            return;
        }
        if (!h.IsPeacefulNpc() && h.m_sFaceCode != 57 && !IsShown(h.m_pShopSignText) && StaticBarGate()) {
            SetShown(h.m_pMpBar, bStatic ? 1 : 0);
            SetShown(h.m_pHpBar, 1);
            if (!bOwn && bHovered) {
                // A giant body is shown by its target bar alone, so the small bars just switched
                // on go off again.
                if (bGiant) {
                    SetShown(h.m_pHpBar, 0);
                    SetShown(h.m_pMpBar, 0);
                }
                SetShown(h.m_pTargetBarName, 1);
                SetShown(h.m_pTargetBar, 1);
                if (!bStatic && h.m_nValue >= kFirstNonPlayerId) {
                    if (SProgressBar* p = h.m_pTargetBar.Get()) {
                        // Colours the control's own sprite here, whereas SetFill colours the fill.
                        p->m_Sprite.m_dwColor = kBarRed;
                    }
                }
            }
        }
        bool bExtra = bOwn && bRiding && !IsExtraMountKind(h.m_sMountKind);
        // Even on an ordinary mount, an item code of 3980..3999 in the mount gear slot takes the
        // extra bar away.
        if (bOwn && bRiding && g_pObjectManager != nullptr) {
            const int16_t sCode = g_pObjectManager->m_OwnCharacter.m_aEquipment[kEquipSlotMountGear].m_nItemCode;
            if (sCode >= 3980 && sCode <= 3999) {
                bExtra = false;
            }
        }
        // Overrides what the tile rules chose: only the own riding character can keep the bar.
        SetShown(h.m_pExtraBar, bExtra ? 1 : 0);
        ApplyColours();
    }

    // The static-mesh routine shows the bars only to those who may fight or follow it.
    bool StaticBarGate() const {
        if (!bStatic) {
            return true;
        }
        return h.m_bPartyMember == 1 || h.IsInPvpZone() != 0 || (own->m_cTeam > 0 && h.m_cTeam > 0) ||
               (bOwn && bRiding);
    }

    // The rules run from weakest to strongest, each painting over the one before: base red, team,
    // party, battle area, and last the own character, party members and guild or ally.
    void ApplyColours() {
        SetFill(h.m_pHpBar, kBarRed);
        SetFill(h.m_pMpBar, bStatic ? kBarStaticMpBlue : kBarMpBlue);
        const bool bSameTeam = own->m_cTeam > 0 && h.m_cTeam > 0 && own->m_cTeam == h.m_cTeam;
        // Teammates turn green during a war, or, for non-player ids, while free attack is off.
        if (bSameTeam && (g_nWarTiles != 0 || (h.m_nValue >= kFirstNonPlayerId && g_bFreeAttack == 0))) {
            SetFill(h.m_pHpBar, kBarDarkGreen);
        }
        if (!bOwn && h.m_sPartyId == own->m_sPartyId && h.m_sFaceCode < 40) {
            SetFill(h.m_pHpBar, kBarGreen);
            SetFill(h.m_pTargetBar, kBarGreen);
        }
        // Takes back the team and party colours in a battle area without war tiles; the last rule
        // below still repaints its own cases green.
        if (h.IsInBattleArea() != 0 && g_nWarTiles == 0) {
            SetFill(h.m_pHpBar, kBarRed);
            SetFill(h.m_pTargetBar, kBarRed);
        }
        const uint16_t wSign = uint16_t(h.m_sGroupSign);
        const uint16_t wAlly = g_pObjectManager != nullptr ? g_pObjectManager->m_nAllyGuildWord : 0;
        // The test against 0 keeps characters without a group sign from matching an ally word of 0
        // or another character without one.
        if (bOwn || h.m_bPartyMember == 1 || (wSign != 0 && (wSign == uint16_t(own->m_sGroupSign) || wSign == wAlly))) {
            SetFill(h.m_pHpBar, kBarDarkGreen);
            SetFill(h.m_pTargetBar, kBarDeepGreen);
        }
    }

    void RunClosingSteps() {
        // Runs after the bar rules because it takes away bars they may just have shown.
        if (!bStatic && h.IsInSafeZone() != 0 && h.m_nModelClass == 16) {
            SetShown(h.m_pHpBar, 0);
            SetShown(h.m_pMpBar, 0);
        }
        GuildEmblemRequest& r = h.m_GroupSignLabel;
        // A shop sign replaces the emblem and the frag label; the static-mesh characters keep
        // their bars beside it.
        if (IsShown(h.m_pShopSignText)) {
            if (!bStatic) {
                SetShown(h.m_pHpBar, 0);
                SetShown(h.m_pMpBar, 0);
            }
            HideEmblem();
            // A download is started only while none is marked as requested, and only for a
            // character without a shop title whose guild index is set.
            SetShown(h.m_pFragLabel, 0);
        } else if (r.m_nRequested == 0 && h.m_szShopTitle[0] == '\0' && r.m_nPanelKind != 0 && r.m_nGuildIndex != -1) {
            // The panel is entered first, since the request is handed over as a whole.
            r.m_pPanel = EmblemPanel();
            StartGuildEmblemDownload(&f, r);
        }
        if (h.m_bOffsetOn == 1) {
            SetShown(h.m_pExtraBar, 0);
        }
        // Comes last so that the option overrides all choices above. Hovered and targeted
        // characters are exempt, the own character is not.
        if (!bStatic && f.m_bOption307 == 0 && !bHovered && !bTargeted) {
            HideLabelsAndBars();
        }
    }

    // Members are initialised in this order, whatever the constructor's list says: h and own must
    // stay ahead of bTargeted, which reads both.
    KXHuman& h;
    KXFieldScene& f;
    KXHuman* own;
    const bool bStatic;
    const bool bOwn;
    const bool bHovered;
    const bool bTargeted;
    const bool bGiant;
    const bool bRiding;
    const float sx;
    const float sy;
    int32_t X = 0;
    int32_t Y = 0;
};

// Characters waiting for removal, and all scenes but the field, are left as they are: nothing is
// placed and nothing is hidden.
void PlaceLabels(KXHuman& h, bool bStatic) {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField || h.m_dwRemoveTime != 0) {
        return;
    }
    auto* pField = dynamic_cast<KXFieldScene*>(g_pCurrentScene);
    if (pField == nullptr) {
        return;
    }
    OverheadPlacer(h, *pField, bStatic).Run();
}

} // namespace

void KXHuman::PlaceOverheadLabels() {
    PlaceLabels(*this, false);
}

void KXHuman::PlaceStaticMeshLabels() {
    PlaceLabels(*this, true);
}

// fY is the top of the title line. The label is placed 16 * fScale below it, and the picture's
// bottom edge rests on that same height.
void KXHuman::PlaceTitleAndPicture(float fX, float fY, float fScale) {
    UpdateTitleColour();
    const float fLine = fY + 16.0f * fScale;
    if (SText* pLabel = m_pTitleLabel.Get()) {
        // The title field need not be terminated: the label measures a terminated copy.
        char szTitle[kHumanTitleSize + 1] = {};
        std::memcpy(szTitle, m_szTitle, strnlen(m_szTitle, kHumanTitleSize));
        PlaceTitleLabels(pLabel, m_pTitlePlate.Get(), szTitle, m_nTitleId, m_cTitleStyle, m_cTitleFontFace,
                         m_cTitleFontHeight, fX, fLine);
    }
    SPanel* pPicture = m_pTitlePicture.Get();
    // Without a title the picture is neither moved nor changed here.
    if (pPicture == nullptr || m_szTitle[0] == '\0') {
        return;
    }
    int32_t w = 0;
    int32_t hgt = 0;
    int32_t nPicture = 0;
    // The plate size is asked first and the graded picture only when there is none, so a kind with
    // both uses the plate. Kind 5 gives picture -31005 as a plate and -30205 as a graded picture.
    if (GetTitlePlateSize(m_sTitleKind, &w, &hgt)) {
        nPicture = -31000 - m_sTitleKind;
    } else if (m_cTitleGrade != 0 && GetTitlePictureSize(m_sTitleKind, m_cTitleGrade * 10, &w, &hgt)) {
        nPicture = -30200 - m_sTitleKind;
    } else {
        // With neither size known, the picture keeps its last image and place.
        return;
    }
    pPicture->SetPicture(nPicture);
    // Cut to whole pixels: a width of 33 at scale 1.5 becomes 49, not 49.5.
    const float fWidth = float(int32_t(float(w) * fScale));
    const float fHeight = float(int32_t(float(hgt) * fScale));
    pPicture->SetSize(fWidth, fHeight);
    // Centred on fX and set upwards from the line, so taller pictures grow away from the name.
    pPicture->SetXY(fX - fWidth / 2.0f, fLine - fHeight);
}
