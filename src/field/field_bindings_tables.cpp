// The field scene's binding tables, groups A to V, in the order the start binds them; the rules below are
// the start states that the table words do not cover.
#include <cstdio>
#include <iterator>

#include "field/field_bindings.h"
#include "field/field_rules.h"
#include "field/field_scene.h"
#include "render/render_device.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"

namespace {

using fieldbind::Ref;
using fieldbind::RefAt;

// Gives null when the scene has no control container, so the rules can look up neighbours without
// testing the container first. The callers below either test the result, pass it to dynamic_cast
// (which turns null into null) or store it as it is.
SControl* Find(KXFieldScene& rScene, int32_t nId) {
    return rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
}

// Publishes the quest tracker to the globals that the small field rules work with. Unlike the
// rules that do nothing on a failed cast, this one reads pControl directly, so it has to be called
// with a control that was found.
void RuleQuestTracker(KXFieldScene& rScene, SControl* pControl) {
    // The sprite colour belongs to SPanel, so it is set only when the cast succeeds. The three
    // globals below are filled for whatever control type carries the id.
    if (auto* pPanel = dynamic_cast<SPanel*>(pControl)) {
        pPanel->m_Sprite.m_dwColor = 0x80FFFFFF;
    }
    g_pQuestTrackerPanel = pControl;
    // Looked up by id here because no table row binds 177565. The pointer is null when the layout
    // has no such control, so users of the global have to allow for that.
    g_pQuestTrackerList = Find(rScene, 177565);
    // Takes the y the control has at this moment as the base. The row gives no position word, so
    // this is the y the control already had before the rule; moving the panel earlier in the start
    // would change the base.
    g_fQuestTrackerBaseY = pControl->m_fY;
}

// The button shows the opposite of the option: m_nOption921 == 0 gives selected 1, and a non-zero
// value gives selected 0. Code that changes the option has to keep this inverted sense, or the
// button will disagree with it.
void RuleOption921Button(KXFieldScene& rScene, SControl* pControl) {
    if (auto* pButton = dynamic_cast<SButton*>(pControl)) {
        pButton->SetSelected(rScene.m_nOption921 == 0 ? 1 : 0);
    }
}

// Uses the render size as it is, with no design-unit scaling, so the control covers the full
// picture at whatever resolution is set. Group D runs it at stage 1 for the panel that stage 0
// already stored.
void RuleWholeScreen(KXFieldScene&, SControl* pControl) {
    pControl->SetSize(GetRenderWidth(), GetRenderHeight());
}

// Ties the panel to its hover control by pointer. The rule finds 65771 by id itself and does not
// read the scene's m_pHoverText65771, so it works although the row that stores that member comes
// after this one.
void RuleHoverLink65768(KXFieldScene& rScene, SControl* pControl) {
    if (auto* pPanel = dynamic_cast<SPanel*>(pControl)) {
        // When 65771 is absent this writes null over any earlier link. It is a plain pointer and
        // does not keep the control alive.
        pPanel->m_pHoverControl = Find(rScene, 65771);
    }
}

// The reconnect settings default to 30 where unset; the texts show them.
void ShowReconnectValue(SControl* pControl, int32_t& rnValue) {
    // rnValue refers to the live setting, so the default is written back into it and not just
    // displayed. This stands before the cast on purpose of order: the setting becomes 30 even if
    // the control is no SText. A stored 0 can therefore not survive this call, while 45 stays 45.
    if (rnValue == 0) {
        rnValue = 30;
    }
    if (auto* pText = dynamic_cast<SText*>(pControl)) {
        // Sixteen bytes hold any int32_t: the longest, -2147483648, takes 11 characters plus the
        // terminator.
        char szText[16];
        std::snprintf(szText, sizeof(szText), "%d", rnValue);
        pText->SetText(szText, 0);
    }
}
// The two reconnect rules differ only in the setting they pass by reference. They need separate
// functions because pfnRule is a plain function pointer that receives the scene and the control
// but no value from the row.
void RuleFirstReconnectText(KXFieldScene&, SControl* pControl) {
    ShowReconnectValue(pControl, g_MacroCc.m_nFirstPercent);
}
void RuleSecondReconnectText(KXFieldScene&, SControl* pControl) {
    ShowReconnectValue(pControl, g_MacroCc.m_nSecondPercent);
}

// Gives the button the text that control 90129 holds at the time of binding. Both casts have to
// succeed; if the edit box is missing or either control has another type, the button keeps the
// caption it had.
void RuleCaptionFromEditBox(KXFieldScene& rScene, SControl* pControl) {
    auto* pButton = dynamic_cast<SButton*>(pControl);
    // Cast to SText, not to an editable type, since reading the text is all that is needed here. A
    // null from Find passes through dynamic_cast as null.
    auto* pEdit = dynamic_cast<SText*>(Find(rScene, 90129));
    if (pButton != nullptr && pEdit != nullptr) {
        pButton->SetText(pEdit->GetText());
    }
}

// Scales the panel first and clears x and y last, so the clearing calls have the final word over
// the coordinates. The row's kBindHidden is applied after the rule.
void RuleNameLabelPanel(KXFieldScene&, SControl* pControl) {
    pControl->ScaleFrom800x600();
    pControl->ClearX();
    pControl->ClearY();
}

void RuleChatInputFrame(KXFieldScene& rScene, SControl* pControl) {
    // Reduces the setting to 0 or 1 before it is used below. For example a stored 2 becomes 0, and
    // the frame starts hidden.
    if (g_bChatAlwaysOpen != 1) {
        g_bChatAlwaysOpen = 0;
    }
    // Start from the frame's own place, so each neighbour that is missing leaves its axis
    // unchanged. Because x is a shift from the present value, running the rule a second time on a
    // moved frame would add the side control's width again.
    float fX = pControl->m_fX;
    float fY = pControl->m_fY;
    // Only the width counts, not whether the control is visible: group G has hidden 90113 by now,
    // yet its width still pushes the frame right. A frame at x 10 beside a control 60 wide goes to
    // x 70.
    if (SControl* pSide = Find(rScene, 90113)) {
        fX += pSide->m_fWidth;
    }
    // Kept in a variable because it is needed twice, for the y here and for the visibility at the
    // end.
    SControl* pInputLine = Find(rScene, 65672);
    if (pInputLine != nullptr) {
        // Two design units above the input line's y. With the line at y 500 and a vertical scale
        // of 1.5 the frame gets 500 - 3 = 497. This replaces the frame's own y and does not add to
        // it.
        fY = pInputLine->m_fY - 2.0f * g_fRenderScaleY;
    }
    pControl->SetPosition(fX, fY);
    pControl->SetVisible(g_bChatAlwaysOpen == 1 ? 1 : 0);
    // The line is shown whatever g_bChatAlwaysOpen says; the setting governs the frame alone.
    if (pInputLine != nullptr) {
        pInputLine->SetVisible(1);
    }
}

// Shared by the two trade text rows of group J, 619 and 603, which are looked up for this start
// state and not stored in the scene.
void RuleTradeGoldText(KXFieldScene&, SControl* pControl) {
    if (auto* pText = dynamic_cast<SText*>(pControl)) {
        // The number mode is in place before the text is set, so the first text already meets the
        // mode it is meant for. The leading spaces belong to the text and pad the zero.
        pText->m_byNumberMode = kNumberModeColoured;
        pText->SetText("         0", 0);
    }
}

// The inventory follows the player shop window in the control tree, so it draws above it.
void RuleInventoryAfterShop(KXFieldScene& rScene, SControl* pControl) {
    // Both windows have to be in the container already, since the rule only reorders existing
    // controls. It looks for the shop by id and does not need a stored reference.
    SControl* pShop = Find(rScene, 6000011);
    // Tested before the unlinking, so the inventory is not left detached when there is no shop to
    // insert it after. The second test keeps a control from being inserted after itself.
    if (pShop == nullptr || pShop == pControl) {
        return;
    }
    // The control has to leave its old place before it goes in behind the shop; doing it the other
    // way round would detach it from the new place again.
    pControl->Unlink();
    pShop->InsertAfter(pControl);
}

// Fills the list through the scene's own loader. The double backslash is the C++ spelling of a
// single one in the path. A control that is no SListBox is left empty by this rule.
void RuleCombineDescription(KXFieldScene& rScene, SControl* pControl) {
    if (auto* pList = dynamic_cast<SListBox*>(pControl)) {
        rScene.LoadDescriptionText(pList, "UI\\mix4desc.txt");
    }
}

// Centres the control across the screen and rests its bottom edge on the middle line. At a render
// height of 768 a control 200 high gets y 384 - 200 = 184 and ends at 384. This is why 65885 uses
// a rule while its neighbours in group M use kBindCentred.
void RuleCentredAbove(KXFieldScene&, SControl* pControl) {
    pControl->SetPosition(GetRenderWidth() / 2.0f - pControl->m_fWidth / 2.0f,
                          GetRenderHeight() / 2.0f - pControl->m_fHeight);
}

// Centres vertically, but across the screen treats the window as 40 pixels wider than it is, which
// puts it 20 pixels left of the true centre. With a render width of 1024 and a window 300 wide, x
// is 512 - 170 = 342 instead of 362. The 40 is not scaled with the resolution.
void RuleWindow2048(KXFieldScene&, SControl* pControl) {
    pControl->SetPosition(GetRenderWidth() / 2.0f - (pControl->m_fWidth + 40.0f) / 2.0f,
                          GetRenderHeight() / 2.0f - pControl->m_fHeight / 2.0f);
}

// Takes the caption through string id 2660 and hands the English words along in the same call.
// Runs for control 78049, which the row before it in group P has already stored as the last entry
// of a run.
void RuleSkillEffectsCaption(KXFieldScene&, SControl* pControl) {
    if (auto* pButton = dynamic_cast<SButton*>(pControl)) {
        pButton->SetText(GetStringById(2660, "Skill Effects"));
    }
}

// Same pattern as the caption rule above, but for an SText, whose SetText takes a second argument.
void RuleCashShopText(KXFieldScene&, SControl* pControl) {
    if (auto* pText = dynamic_cast<SText*>(pControl)) {
        pText->SetText(GetStringById(2661, "Cash Shop"), 0);
    }
}

// Centred across, with its top edge 200 design units above the middle line. The offset is scaled
// by hand because SetPosition is given pixels here: at height 768 and a vertical scale of 1.28 the
// y is 384 - 256 = 128. The panel's own height plays no part.
void RulePanel880(KXFieldScene&, SControl* pControl) {
    pControl->SetPosition(GetRenderWidth() / 2.0f - pControl->m_fWidth / 2.0f,
                          GetRenderHeight() / 2.0f - 200.0f * g_fRenderScaleY);
}

// These are plain pixels. kBindAt in the table would scale the two values, which is why this
// control has a rule instead.
void RuleAt300Unscaled(KXFieldScene&, SControl* pControl) {
    pControl->SetPosition(300.0f, 300.0f);
}

// Writes the source rectangle and the two fill sizes straight into the progress bar's fields. A
// control that is no SProgressBar is left unchanged.
void SetGaugePicture(SControl* pControl, PictureRect rect, float fFillWidth, float fFillHeight) {
    if (auto* pBar = dynamic_cast<SProgressBar*>(pControl)) {
        pBar->m_SavedRect = rect;
        pBar->m_fBarWidth = fFillWidth;
        pBar->m_fBarHeight = fFillHeight;
    }
}
// The two gauge picture rules run from the end of group R, on the ids whose references group Q
// stores. The rows there look the control up again, so they do not depend on m_pHpGauge or
// m_pMpGauge having been filled.
void RuleHpGaugePicture(KXFieldScene&, SControl* pControl) {
    SetGaugePicture(pControl, PictureRect{.m_nX = 189, .m_nY = 33, .m_nWidth = 75, .m_nHeight = 33}, 0.0f, 0.0f);
}
void RuleMpGaugePicture(KXFieldScene&, SControl* pControl) {
    SetGaugePicture(pControl, PictureRect{.m_nX = 103, .m_nY = 33, .m_nWidth = 75, .m_nHeight = 90}, 0.0f, 90.0f);
}

// Goes to the origin first and then moves down from the y it finds there. The second call reads
// m_fY back after the first one, so the 135 is counted from the result of that call and not from
// the layout's y. It is in pixels, not design units.
void RulePartyWindow(KXFieldScene&, SControl* pControl) {
    pControl->SetPosition(0.0f, 0.0f);
    pControl->SetPosition(0.0f, pControl->m_fY + 135.0f);
}

// Places the button at the left edge from the party window's height and then centres its caption
// on that height. It uses the height alone, so it matters that the window has its final size by
// now, while the window's position does not.
void RulePartyWindowButton(KXFieldScene& rScene, SControl* pControl) {
    SControl* pWindow = Find(rScene, 475136);
    // Without the party window the height counts as 0, so the button lands 165 pixels above the
    // bottom edge.
    const float fWindowHeight = pWindow != nullptr ? pWindow->m_fHeight : 0.0f;
    // At a render height of 768 and a window height of 200 the y is 768 - 200 - 165 = 403.
    pControl->SetPosition(0.0f, GetRenderHeight() - fWindowHeight - 165.0f);
    // The first child is taken as the caption. The cast gives null when there is no child or when
    // it is no SControl, and then only the button itself is placed.
    if (auto* pCaption = dynamic_cast<SControl*>(pControl->GetFirstChild())) {
        // The x is a shift from the caption's present place, so each further run would move it
        // another 5 pixels right. The y is computed afresh each time: for a window 200 high it is
        // 100 - 13 = 87.
        pCaption->SetPosition(pCaption->m_fX + 5.0f, fWindowHeight / 2.0f - 13.0f);
    }
}

// Centres the window on the screen like kBindCentred's purpose suggests, but from a middle point
// in whole pixels.
void RuleChannelWindow(KXFieldScene&, SControl* pControl) {
    // Both the cast and the integer division drop fractions: a render width of 1365 gives 682, not
    // 682.5. The window's own half size is still a float, so a window with an odd width can end on
    // half a pixel.
    const int32_t nHalfW = static_cast<int32_t>(GetRenderWidth()) / 2;
    const int32_t nHalfH = static_cast<int32_t>(GetRenderHeight()) / 2;
    pControl->SetPosition(static_cast<float>(nHalfW) - pControl->m_fWidth / 2.0f,
                          static_cast<float>(nHalfH) - pControl->m_fHeight / 2.0f);
}

// Limits the input length of the three edit boxes of group U that carry this rule, 8963, 8973 and
// 8974. The limit is on the control itself, so the scene needs no check of its own while typing is
// limited by it.
void RuleThreeCharacters(KXFieldScene&, SControl* pControl) {
    if (auto* pEdit = dynamic_cast<SEditableText*>(pControl)) {
        pEdit->m_nMaxLength = 3;
    }
}

// Fields a row leaves out keep the defaults of FieldBindingRow, so a row without nCount binds one
// id and a row without nStage belongs to the group's first part. Here the run covers ids 653 to
// 662, which fill entries 0 to 9 and get grid kind 9. The designated initialisers have to follow
// the order in which the struct declares its fields.
const FieldBindingRow kGroupA[] = {
    {.nFirstId = 646, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pWindow646>()},
    {.nFirstId = 653,
     .nCount = 10,
     .uState = kBindKind,
     .target = RefAt<&KXFieldScene::m_apWindow646Grids>(),
     .nValue = 9},
};

// The run from 78083 is a pair: entry i stores 78083 + i in the first array and then 78067 + i in
// the second, for i from 0 to 7. The tracker row 277551 has no target, which is why it carries
// kBindLocal; its rule fills globals instead. For 12880 the visible flag is cleared directly, so a
// SetVisible override gets no call, unlike with kBindHidden.
const FieldBindingRow kGroupB[] = {
    {.nFirstId = 78062, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pHudLockPanel>()},
    {.nFirstId = 44001, .target = RefAt<&KXFieldScene::m_apHudLockControls>()},
    {.nFirstId = 78066, .target = RefAt<&KXFieldScene::m_apHudLockControls, 1>()},
    {.nFirstId = 78073, .target = RefAt<&KXFieldScene::m_apHudLockControls, 2>()},
    {.nFirstId = 78075, .target = RefAt<&KXFieldScene::m_apHudLockControls, 3>()},
    {.nFirstId = 78076, .target = RefAt<&KXFieldScene::m_apHudLockControls, 4>()},
    {.nFirstId = 78083,
     .nCount = 8,
     .target = RefAt<&KXFieldScene::m_apHudLockPairFirst>(),
     .nPairFirstId = 78067,
     .pairTarget = RefAt<&KXFieldScene::m_apHudLockPairSecond>()},
    {.nFirstId = 177551, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pQuestNoticeWindow>()},
    {.nFirstId = 177555, .uState = kBindEmptyText, .target = RefAt<&KXFieldScene::m_apQuestNoticeAmountTexts>()},
    {.nFirstId = 177554, .uState = kBindEmptyText, .target = RefAt<&KXFieldScene::m_apQuestNoticeAmountTexts, 1>()},
    {.nFirstId = 277551, .uState = kBindLocal | kBindHidden, .pfnRule = RuleQuestTracker},
    {.nFirstId = 12880, .uState = kBindLocal | kBindFlagCleared},
    {.nFirstId = 15715,
     .uState = kBindHidden | kBindAt,
     .target = Ref<&KXFieldScene::m_pControl15715>(),
     .fX = 150.0f,
     .fY = 50.0f},
};

// The chat mode buttons follow the ids: entry i is 65673 + i, with entries 4 to 7 starting
// selected and 0 to 3 unselected. The rows for 4 to 7 come first. Control 65677 is bound twice, as
// entry 4 and as m_pChatModeButton, so both references mean the same object. The step lamps take
// ids 65775 to 65784.
const FieldBindingRow kGroupC[] = {
    {.nFirstId = 65667, .uState = kBindScrollBarShown, .target = Ref<&KXFieldScene::m_pChatList>()},
    {.nFirstId = 65944, .uState = kBindScrollBarHidden, .target = Ref<&KXFieldScene::m_pNoticeList>()},
    {.nFirstId = 65943, .target = Ref<&KXFieldScene::m_pChatWindowFrame>()},
    {.nFirstId = 65677, .uState = kBindSelected, .target = RefAt<&KXFieldScene::m_apChatModeButtons, 4>()},
    {.nFirstId = 65678, .uState = kBindSelected, .target = RefAt<&KXFieldScene::m_apChatModeButtons, 5>()},
    {.nFirstId = 65679, .uState = kBindSelected, .target = RefAt<&KXFieldScene::m_apChatModeButtons, 6>()},
    {.nFirstId = 65680, .uState = kBindSelected, .target = RefAt<&KXFieldScene::m_apChatModeButtons, 7>()},
    {.nFirstId = 65677, .target = Ref<&KXFieldScene::m_pChatModeButton>()},
    {.nFirstId = 65673, .uState = kBindUnselected, .target = RefAt<&KXFieldScene::m_apChatModeButtons>()},
    {.nFirstId = 65674, .uState = kBindUnselected, .target = RefAt<&KXFieldScene::m_apChatModeButtons, 1>()},
    {.nFirstId = 65675, .uState = kBindUnselected, .target = RefAt<&KXFieldScene::m_apChatModeButtons, 2>()},
    {.nFirstId = 65676, .uState = kBindUnselected, .target = RefAt<&KXFieldScene::m_apChatModeButtons, 3>()},
    {.nFirstId = 131072, .target = RefAt<&KXFieldScene::m_apChatBarControls>()},
    {.nFirstId = 131074, .uState = kBindUnselected, .target = RefAt<&KXFieldScene::m_apChatBarControls, 2>()},
    {.nFirstId = 131073,
     .uState = kBindSelected | kBindHidden,
     .target = RefAt<&KXFieldScene::m_apChatBarControls, 1>()},
    {.nFirstId = 65793, .target = RefAt<&KXFieldScene::m_apHudSideControls>()},
    {.nFirstId = 65795, .target = RefAt<&KXFieldScene::m_apHudSideControls, 1>()},
    {.nFirstId = 66817, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pHudButtonBar>()},
    {.nFirstId = 69636, .target = RefAt<&KXFieldScene::m_apHudSideControls, 2>()},
    {.nFirstId = 316, .target = RefAt<&KXFieldScene::m_apHudSideControls, 3>()},
    {.nFirstId = 5695, .target = RefAt<&KXFieldScene::m_apHudSideControls, 4>()},
    {.nFirstId = 65786, .target = Ref<&KXFieldScene::m_pOption921Button>(), .pfnRule = RuleOption921Button},
    {.nFirstId = 645, .target = Ref<&KXFieldScene::m_pControl645>()},
    {.nFirstId = 65648, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pStepLampPanel>()},
    {.nFirstId = 65775, .nCount = 10, .target = RefAt<&KXFieldScene::m_apStepLamps>()},
};

// Stage 1 returns to 65566: the first part stores it and turns its mouse off, the later part sizes
// it to the whole screen through a local lookup. The two hover controls, 65768 and 65771, are also
// bound in the later part, and the tail run fills its array with 65772 to 65774.
const FieldBindingRow kGroupD[] = {
    {.nFirstId = 771, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pCoordText>()},
    {.nFirstId = 65566, .uState = kBindNoMouse, .target = Ref<&KXFieldScene::m_pScreenPanel>()},
    {.nFirstId = 625, .uState = kBindLocal | kBindNoMouse},
    {.nFirstId = 65671, .uState = kBindShown, .target = Ref<&KXFieldScene::m_pChatEditBox>()},
    {.nFirstId = 574, .uState = kBindHidden, .target = RefAt<&KXFieldScene::m_apGroupDControls>()},
    {.nFirstId = 12881, .target = RefAt<&KXFieldScene::m_apGroupDControls, 1>()},
    {.nFirstId = 65566, .uState = kBindLocal, .nStage = 1, .pfnRule = RuleWholeScreen},
    {.nFirstId = 65768,
     .uState = kBindHidden,
     .target = Ref<&KXFieldScene::m_pHoverButton65768>(),
     .nStage = 1,
     .pfnRule = RuleHoverLink65768},
    {.nFirstId = 65771, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pHoverText65771>(), .nStage = 1},
    {.nFirstId = 65772, .nCount = 3, .target = RefAt<&KXFieldScene::m_apGroupDTail>(), .nStage = 1},
};

// Entry numbers here follow the member, not the ids, so 65614 goes to a reference of its own
// between entries 2 and 3. The two reconnect texts wait for stage 1; their rules also fill in
// unset reconnect settings, so skipping that stage would leave a setting of 0 as it is.
const FieldBindingRow kGroupE[] = {
    {.nFirstId = 65564, .target = RefAt<&KXFieldScene::m_apGroupEControls>()},
    {.nFirstId = 94221, .target = RefAt<&KXFieldScene::m_apGroupEControls, 1>()},
    {.nFirstId = 65600, .target = RefAt<&KXFieldScene::m_apGroupEControls, 2>()},
    {.nFirstId = 65614, .target = Ref<&KXFieldScene::m_pChatFilterText>()},
    {.nFirstId = 65616, .target = RefAt<&KXFieldScene::m_apGroupEControls, 3>()},
    {.nFirstId = 65637, .target = RefAt<&KXFieldScene::m_apGroupEControls, 4>()},
    {.nFirstId = 65638, .target = RefAt<&KXFieldScene::m_apGroupEControls, 5>()},
    {.nFirstId = 65639, .target = RefAt<&KXFieldScene::m_apGroupEControls, 6>()},
    {.nFirstId = 65655, .nCount = 10, .target = RefAt<&KXFieldScene::m_apGroupERun>()},
    {.nFirstId = 255705, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pControl255705>()},
    {.nFirstId = 66823,
     .target = RefAt<&KXFieldScene::m_apReconnectSettingTexts>(),
     .nStage = 1,
     .pfnRule = RuleFirstReconnectText},
    {.nFirstId = 66824,
     .target = RefAt<&KXFieldScene::m_apReconnectSettingTexts, 1>(),
     .nStage = 1,
     .pfnRule = RuleSecondReconnectText},
};

// The order of the status texts is fixed by the array index and not by the id: 65729 and 65731 are
// entries 3 and 4, before 65710 at 5. A new text needs the index that the readers of the array
// expect. The skill bar ids go up in twos, entry i being 65733 + 2 * i, so entry 9 is 65751. The
// skill window cells are the 24 consecutive ids 65574 to 65597.
const FieldBindingRow kGroupF[] = {
    {.nFirstId = 65703, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts>()},
    {.nFirstId = 65707, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 1>()},
    {.nFirstId = 65708, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 2>()},
    {.nFirstId = 65729, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 3>()},
    {.nFirstId = 65731, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 4>()},
    {.nFirstId = 65710, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 5>()},
    {.nFirstId = 65711, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 6>()},
    {.nFirstId = 65713, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 7>()},
    {.nFirstId = 65727, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 8>()},
    {.nFirstId = 65715, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 9>()},
    {.nFirstId = 65718, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 10>()},
    {.nFirstId = 65721, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 11>()},
    {.nFirstId = 65724, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 12>()},
    {.nFirstId = 65767, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 13>()},
    {.nFirstId = 65753, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 14>()},
    {.nFirstId = 65756, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 15>()},
    {.nFirstId = 65759, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 16>()},
    {.nFirstId = 65762, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 17>()},
    {.nFirstId = 65765, .target = RefAt<&KXFieldScene::m_apStatusPanelTexts, 18>()},
    {.nFirstId = 1041, .target = RefAt<&KXFieldScene::m_apGroupFControls>()},
    {.nFirstId = 6408, .target = RefAt<&KXFieldScene::m_apGroupFControls, 1>()},
    {.nFirstId = 65574, .nCount = 24, .target = RefAt<&KXFieldScene::m_apSkillWindowCells>()},
    {.nFirstId = 94208, .nCount = 12, .target = RefAt<&KXFieldScene::m_apGroupFRun>()},
    {.nFirstId = 65733, .target = RefAt<&KXFieldScene::m_apSkillBarSlots>()},
    {.nFirstId = 65735, .target = RefAt<&KXFieldScene::m_apSkillBarSlots, 1>()},
    {.nFirstId = 65737, .target = RefAt<&KXFieldScene::m_apSkillBarSlots, 2>()},
    {.nFirstId = 65739, .target = RefAt<&KXFieldScene::m_apSkillBarSlots, 3>()},
    {.nFirstId = 65741, .target = RefAt<&KXFieldScene::m_apSkillBarSlots, 4>()},
    {.nFirstId = 65743, .target = RefAt<&KXFieldScene::m_apSkillBarSlots, 5>()},
    {.nFirstId = 65745, .target = RefAt<&KXFieldScene::m_apSkillBarSlots, 6>()},
    {.nFirstId = 65747, .target = RefAt<&KXFieldScene::m_apSkillBarSlots, 7>()},
    {.nFirstId = 65749, .target = RefAt<&KXFieldScene::m_apSkillBarSlots, 8>()},
    {.nFirstId = 65751, .target = RefAt<&KXFieldScene::m_apSkillBarSlots, 9>()},
    {.nFirstId = 1923, .target = RefAt<&KXFieldScene::m_apGroupFTail>()},
    {.nFirstId = 1924, .target = RefAt<&KXFieldScene::m_apGroupFTail, 1>()},
    {.nFirstId = 1925, .target = RefAt<&KXFieldScene::m_apGroupFTail, 2>()},
    {.nFirstId = 1157, .target = RefAt<&KXFieldScene::m_apGroupFTail, 3>()},
    {.nFirstId = 65628, .target = RefAt<&KXFieldScene::m_apGroupFTail, 4>()},
    {.nFirstId = 65641, .target = Ref<&KXFieldScene::m_pHudBar>()},
};

// Stores 65944 in m_pNoticeList a second time, after group C, to add the shown state; the scroll
// bar state from group C is a separate word and is not repeated. 90113 is hidden here, but the
// frame rule of group H still uses its width.
const FieldBindingRow kGroupG[] = {
    {.nFirstId = 65672, .target = Ref<&KXFieldScene::m_pChatInputLine>()},
    {.nFirstId = 90113, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pChatSide90113>()},
    {.nFirstId = 90128, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pChatSide90128>()},
    {.nFirstId = 90114, .target = Ref<&KXFieldScene::m_pChatSide90114>(), .pfnRule = RuleCaptionFromEditBox},
    {.nFirstId = 65944, .uState = kBindShown, .target = Ref<&KXFieldScene::m_pNoticeList>()},
};

// The label 65611 is bound only when its panel 65610 exists. The chat input frame comes last and
// carries no visibility word, since its rule has to decide that itself; the rule finds 65672 and
// 90113 by id.
const FieldBindingRow kGroupH[] = {
    {.nFirstId = 65610,
     .uState = kBindHidden,
     .target = Ref<&KXFieldScene::m_pNameLabelPanel>(),
     .pfnRule = RuleNameLabelPanel},
    {.nFirstId = 65611, .target = Ref<&KXFieldScene::m_pNameLabel>(), .nNeedsId = 65610},
    {.nFirstId = 65613, .target = Ref<&KXFieldScene::m_pControl65613>()},
    {.nFirstId = 65670, .target = Ref<&KXFieldScene::m_pChatInputFrame>(), .pfnRule = RuleChatInputFrame},
};

// The last row binds 32 pairs, each box followed at once by its time text: entry 0 is 1328 with
// 90432 and entry 31 is 1359 with 90463. The same index therefore leads from a box to its text,
// and the two runs have to keep the same length.
const FieldBindingRow kGroupI[] = {
    {.nFirstId = 65787, .target = Ref<&KXFieldScene::m_pControl65787>()},
    {.nFirstId = 65788, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pAffectWindow>()},
    {.nFirstId = 65642, .target = RefAt<&KXFieldScene::m_apGroupIControls>()},
    {.nFirstId = 65643, .target = RefAt<&KXFieldScene::m_apGroupIControls, 1>()},
    {.nFirstId = 65755, .target = RefAt<&KXFieldScene::m_apGroupIControls, 2>()},
    {.nFirstId = 65758, .target = RefAt<&KXFieldScene::m_apGroupIControls, 3>()},
    {.nFirstId = 65761, .target = RefAt<&KXFieldScene::m_apGroupIControls, 4>()},
    {.nFirstId = 65764, .target = RefAt<&KXFieldScene::m_apGroupIControls, 5>()},
    {.nFirstId = 65705, .target = RefAt<&KXFieldScene::m_apGroupIControls, 6>()},
    {.nFirstId = 65570, .target = RefAt<&KXFieldScene::m_apGroupIControls, 7>()},
    {.nFirstId = 65571, .target = RefAt<&KXFieldScene::m_apGroupIControls, 8>()},
    {.nFirstId = 65572, .target = RefAt<&KXFieldScene::m_apGroupIControls, 9>()},
    {.nFirstId = 65604, .target = RefAt<&KXFieldScene::m_apGroupIControls, 10>()},
    {.nFirstId = 65605, .target = RefAt<&KXFieldScene::m_apGroupIControls, 11>()},
    {.nFirstId = 65606, .target = RefAt<&KXFieldScene::m_apGroupIControls, 12>()},
    {.nFirstId = 1328,
     .nCount = 32,
     .target = RefAt<&KXFieldScene::m_apAffectBox>(),
     .nPairFirstId = 90432,
     .pairTarget = RefAt<&KXFieldScene::m_apAffectTimeText>()},
};

// The inventory uses three steps in a fixed order: the position from the row, scaled from design
// units, then the rule that moves it behind the shop, then hiding. The mouse word on 65565 changes
// a control that is not stored.
const FieldBindingRow kGroupJ[] = {
    {.nFirstId = 65689, .target = RefAt<&KXFieldScene::m_apGroupJControls>()},
    {.nFirstId = 812, .target = RefAt<&KXFieldScene::m_apGroupJControls, 1>()},
    {.nFirstId = 619, .uState = kBindLocal, .pfnRule = RuleTradeGoldText},
    {.nFirstId = 603, .uState = kBindLocal, .pfnRule = RuleTradeGoldText},
    {.nFirstId = 589832,
     .uState = kBindAt | kBindHidden,
     .target = Ref<&KXFieldScene::m_pInventoryWindow>(),
     .fX = 514.0f,
     .fY = 0.0f,
     .pfnRule = RuleInventoryAfterShop},
    {.nFirstId = 65565, .uState = kBindLocal | kBindNoMouse},
};

// The first part only stores the windows and the text; placing, filling and hiding follow at stage
// 1 through local rows, so the references are not written again. Each set of grids depends on its
// window: 65861 to 65868 get kind 12 only if 65857 exists, and 6436 to 6438 get kind 14 only if
// 6432 does. Both windows share the place (287, 35).
const FieldBindingRow kGroupK[] = {
    {.nFirstId = 6432, .target = Ref<&KXFieldScene::m_pThreeSlotCombineWindow>()},
    {.nFirstId = 6439, .target = Ref<&KXFieldScene::m_pThreeSlotCombineText>()},
    {.nFirstId = 65857, .target = Ref<&KXFieldScene::m_pEightSlotCombineWindow>()},
    {.nFirstId = 6432, .uState = kBindLocal | kBindAt, .fX = 287.0f, .fY = 35.0f, .nStage = 1},
    {.nFirstId = 65857, .uState = kBindLocal | kBindAt, .fX = 287.0f, .fY = 35.0f, .nStage = 1},
    {.nFirstId = 6439, .uState = kBindLocal, .nStage = 1, .pfnRule = RuleCombineDescription},
    {.nFirstId = 65857, .uState = kBindLocal | kBindHidden, .nStage = 1},
    {.nFirstId = 65861,
     .nCount = 8,
     .uState = kBindKind,
     .target = RefAt<&KXFieldScene::m_apEightSlotGrids>(),
     .nValue = 12,
     .nStage = 1,
     .nNeedsId = 65857},
    {.nFirstId = 6432, .uState = kBindLocal | kBindHidden, .nStage = 1},
    {.nFirstId = 6436,
     .nCount = 3,
     .uState = kBindKind,
     .target = RefAt<&KXFieldScene::m_apThreeSlotGrids>(),
     .nValue = 14,
     .nStage = 1,
     .nNeedsId = 6432},
};

// The words in uState are bits, so the order they are written in has no effect; the order of
// application is the one given with the enum. For the three modal windows nValue is the slot, 1 to
// 3, and has to differ between them. In the grid row 6208 the same field is the grid kind, so a
// row cannot ask for a kind and a modal slot with different numbers.
const FieldBindingRow kGroupL[] = {
    {.nFirstId = 6185, .uState = kBindCentred | kBindHidden, .target = Ref<&KXFieldScene::m_pCasinoResultBanner>()},
    {.nFirstId = 6201, .target = Ref<&KXFieldScene::m_pCasinoHistory>()},
    {.nFirstId = 6208,
     .uState = kBindNoCellPictures | kBindKind,
     .target = Ref<&KXFieldScene::m_pGrid6208>(),
     .nValue = 1},
    {.nFirstId = 6400, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pFieldObjectPanel>()},
    {.nFirstId = 258, .uState = kBindNoMouse | kBindHidden, .target = Ref<&KXFieldScene::m_pTooltipPanel>()},
    {.nFirstId = 772, .target = RefAt<&KXFieldScene::m_apTargetAreaControls>()},
    {.nFirstId = 773, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 1>()},
    {.nFirstId = 774, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 2>()},
    {.nFirstId = 775, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 3>()},
    {.nFirstId = 776, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 4>()},
    {.nFirstId = 777, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 5>()},
    {.nFirstId = 784, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 6>()},
    {.nFirstId = 794, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 7>()},
    {.nFirstId = 795, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 8>()},
    {.nFirstId = 796, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 9>()},
    {.nFirstId = 797, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 10>()},
    {.nFirstId = 798, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 11>()},
    {.nFirstId = 799, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 12>()},
    {.nFirstId = 800, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 13>()},
    {.nFirstId = 801, .target = RefAt<&KXFieldScene::m_apTargetAreaControls, 14>()},
    {.nFirstId = 65879,
     .uState = kBindHidden | kBindModal | kBindModalSlot,
     .target = Ref<&KXFieldScene::m_pSystemMenuPanel>(),
     .nValue = 1},
    {.nFirstId = 640,
     .uState = kBindHidden | kBindModal | kBindModalSlot,
     .target = Ref<&KXFieldScene::m_pPlayerMenuPanel>(),
     .nValue = 2},
    {.nFirstId = 65885,
     .uState = kBindHidden | kBindModal | kBindModalSlot,
     .target = Ref<&KXFieldScene::m_pModalWindow65885>(),
     .nValue = 3},
    {.nFirstId = 299, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons>()},
    {.nFirstId = 298, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 1>()},
    {.nFirstId = 641, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 2>()},
    {.nFirstId = 642, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 3>()},
    {.nFirstId = 643, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 4>()},
    {.nFirstId = 620, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 5>()},
    {.nFirstId = 639, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 6>()},
    {.nFirstId = 621, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 7>()},
    {.nFirstId = 622, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 8>()},
    {.nFirstId = 623, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 9>()},
    {.nFirstId = 816, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 10>()},
    {.nFirstId = 817, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 11>()},
    {.nFirstId = 862, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 12>()},
    {.nFirstId = 863, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 13>()},
    {.nFirstId = 912, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 14>()},
    {.nFirstId = 913, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 15>()},
    {.nFirstId = 914, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 16>()},
    {.nFirstId = 915, .target = RefAt<&KXFieldScene::m_apTargetPartyButtons, 17>()},
};

// The three modal windows of group L are placed here by local rows, which leaves their references
// and modal slots alone. Control 65692 is bound to two members, so both point to one window and
// hiding or moving it through either affects the other. Repeating its position does no harm,
// because the row gives an absolute place and not a shift.
const FieldBindingRow kGroupM[] = {
    {.nFirstId = 65696,
     .uState = kBindAt | kBindHidden,
     .target = Ref<&KXFieldScene::m_pCharacterWindow>(),
     .fX = 60.0f,
     .fY = 35.0f},
    {.nFirstId = 65770, .uState = kBindLocal | kBindNoMouse},
    {.nFirstId = 65879, .uState = kBindLocal | kBindCentred},
    {.nFirstId = 640, .uState = kBindLocal | kBindCentred},
    {.nFirstId = 65885, .uState = kBindLocal, .pfnRule = RuleCentredAbove},
    {.nFirstId = 65692,
     .uState = kBindAt | kBindHidden,
     .target = Ref<&KXFieldScene::m_pNpcShopWindow>(),
     .fX = 287.0f,
     .fY = 35.0f},
    {.nFirstId = 65695, .uState = kBindLocal | kBindNoMouse},
    {.nFirstId = 65686,
     .uState = kBindAt | kBindHidden,
     .target = Ref<&KXFieldScene::m_pCargoWindow>(),
     .fX = 287.0f,
     .fY = 35.0f},
    {.nFirstId = 65691, .uState = kBindLocal | kBindNoMouse},
    {.nFirstId = 65692,
     .uState = kBindAt | kBindHidden,
     .target = Ref<&KXFieldScene::m_pNpcShopWindowBesideCargo>(),
     .fX = 287.0f,
     .fY = 35.0f},
    {.nFirstId = 576,
     .uState = kBindAt | kBindHidden,
     .target = Ref<&KXFieldScene::m_pWindow576>(),
     .fX = 287.0f,
     .fY = 35.0f},
    {.nFirstId = 577, .uState = kBindLocal | kBindNoMouse},
};

// The controls of 2048 are bound only with their window. Its array has no gap where the ids have
// one: 2051 is entry 0 and 2053 to 2058 are entries 1 to 6, so an index cannot be turned into an
// id by one addition. Control 65600 is stored by group E and only loses its mouse here.
const FieldBindingRow kGroupN[] = {
    {.nFirstId = 2048,
     .uState = kBindDraggable | kBindTakesMouse | kBindHidden,
     .target = Ref<&KXFieldScene::m_pWindow2048>(),
     .pfnRule = RuleWindow2048},
    {.nFirstId = 2051, .target = RefAt<&KXFieldScene::m_apWindow2048Controls>(), .nNeedsId = 2048},
    {.nFirstId = 2053, .nCount = 6, .target = RefAt<&KXFieldScene::m_apWindow2048Controls, 1>(), .nNeedsId = 2048},
    {.nFirstId = 65602,
     .uState = kBindAt | kBindHidden,
     .target = Ref<&KXFieldScene::m_pWindow65602>(),
     .fX = 60.0f,
     .fY = 35.0f},
    {.nFirstId = 65609, .uState = kBindLocal | kBindNoMouse},
    {.nFirstId = 65608, .target = Ref<&KXFieldScene::m_pControl65608>()},
    {.nFirstId = 65567,
     .uState = kBindAt | kBindHidden,
     .target = Ref<&KXFieldScene::m_pSkillWindow>(),
     .fX = 514.0f,
     .fY = 35.0f},
    {.nFirstId = 1912, .uState = kBindLocal | kBindNoMouse},
    {.nFirstId = 1910, .uState = kBindLocal | kBindNoMouse},
    {.nFirstId = 1911, .uState = kBindLocal | kBindNoMouse},
    {.nFirstId = 65601, .uState = kBindLocal | kBindNoMouse},
    {.nFirstId = 65600, .uState = kBindLocal | kBindNoMouse},
};

// The tab ids run four above the grid ids that group R binds: bag tab i is 67076 + i beside grid
// 67072 + i, and storage tab i is 67332 + i beside grid 67328 + i. Both tab arrays therefore share
// their index with the grids.
const FieldBindingRow kGroupO[] = {
    {.nFirstId = 67076, .nCount = 4, .target = RefAt<&KXFieldScene::m_apBagPageTabs>()},
    {.nFirstId = 77834, .target = RefAt<&KXFieldScene::m_apGroupOControls>()},
    {.nFirstId = 77835, .target = RefAt<&KXFieldScene::m_apGroupOControls, 1>()},
    {.nFirstId = 67332, .nCount = 4, .target = RefAt<&KXFieldScene::m_apStoragePageTabs>()},
    {.nFirstId = 66818, .target = Ref<&KXFieldScene::m_pReconnectPanelButton>()},
    {.nFirstId = 65794, .target = Ref<&KXFieldScene::m_pControl65794>()},
};

// The caption row for 78049 touches a control that the run from 78042 has already stored as entry
// 7, so it is local and only sets the text. The three runs end at 78032, 957033 and 78049. The
// last row waits for stage 1.
const FieldBindingRow kGroupP[] = {
    {.nFirstId = 77965, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pHudMenuBar>()},
    {.nFirstId = 78051, .target = RefAt<&KXFieldScene::m_apHudMenuControls>()},
    {.nFirstId = 78188, .target = RefAt<&KXFieldScene::m_apHudMenuControls, 1>()},
    {.nFirstId = 78052, .target = RefAt<&KXFieldScene::m_apHudMenuControls, 2>()},
    {.nFirstId = 78053, .target = RefAt<&KXFieldScene::m_apHudMenuControls, 3>()},
    {.nFirstId = 78001, .nCount = 32, .target = RefAt<&KXFieldScene::m_apHudMenuRun78001>()},
    {.nFirstId = 957001, .nCount = 33, .target = RefAt<&KXFieldScene::m_apHudMenuRun957001>()},
    {.nFirstId = 78042, .nCount = 8, .target = RefAt<&KXFieldScene::m_apHudMenuRun78042>()},
    {.nFirstId = 78049, .uState = kBindLocal, .pfnRule = RuleSkillEffectsCaption},
    {.nFirstId = 77966, .uState = kBindLocal, .pfnRule = RuleCashShopText},
    {.nFirstId = 82342, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pControl82342>()},
    {.nFirstId = 82345, .uState = kBindKind, .target = Ref<&KXFieldScene::m_pGrid82345>(), .nValue = 32},
    {.nFirstId = 82355, .target = RefAt<&KXFieldScene::m_apHudMenuTail>()},
    {.nFirstId = 82348, .target = RefAt<&KXFieldScene::m_apHudMenuTail, 1>()},
    {.nFirstId = 82346, .target = RefAt<&KXFieldScene::m_apHudMenuTail, 2>()},
    {.nFirstId = 82353, .target = RefAt<&KXFieldScene::m_apHudMenuTail, 3>()},
    {.nFirstId = 261, .target = RefAt<&KXFieldScene::m_apHudMenuTail, 4>()},
    {.nFirstId = 66821, .target = Ref<&KXFieldScene::m_pReconnectOptionButton>(), .nStage = 1},
};

// The status value texts are the six ids 65614 to 65619. Two of them, 65614 and 65616, are also
// referenced by members filled in group E, so a change made through one member shows in the other.
// The gauges are only stored here and get their pictures in group R.
const FieldBindingRow kGroupQ[] = {
    {.nFirstId = 65621, .target = Ref<&KXFieldScene::m_pHpGauge>()},
    {.nFirstId = 65623, .target = Ref<&KXFieldScene::m_pMpGauge>()},
    {.nFirstId = 65625, .target = RefAt<&KXFieldScene::m_apGaugeControls>()},
    {.nFirstId = 65626, .target = RefAt<&KXFieldScene::m_apGaugeControls, 1>()},
    {.nFirstId = 69635, .target = RefAt<&KXFieldScene::m_apGaugeControls, 2>()},
    {.nFirstId = 65614, .nCount = 6, .target = RefAt<&KXFieldScene::m_apStatusValueTexts>()},
    {.nFirstId = 65636, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pControl65636>()},
    {.nFirstId = 770, .target = Ref<&KXFieldScene::m_pControl770>()},
    {.nFirstId = 880,
     .uState = kBindNoMouse | kBindHidden,
     .target = Ref<&KXFieldScene::m_pAnnouncePanel>(),
     .pfnRule = RulePanel880},
    {.nFirstId = 881, .target = RefAt<&KXFieldScene::m_apPanel880Controls>()},
    {.nFirstId = 882, .target = RefAt<&KXFieldScene::m_apPanel880Controls, 1>()},
    {.nFirstId = 883, .target = RefAt<&KXFieldScene::m_apPanel880Controls, 2>()},
    {.nFirstId = 884, .target = RefAt<&KXFieldScene::m_apPanel880Controls, 3>()},
    {.nFirstId = 6108, .target = RefAt<&KXFieldScene::m_apPanel880Controls, 4>()},
    {.nFirstId = 65669, .target = Ref<&KXFieldScene::m_pControl65669>(), .pfnRule = RuleAt300Unscaled},
    {.nFirstId = 65668, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pControl65668>()},
};

// The first cargo grid and the first bag grid are each stored twice, as entry 0 and as the current
// grid, and start shown while the other three pages start hidden. This keeps the current grid and
// the visible page in step. Bag rows give no kind, so those grids keep the one they have.
const FieldBindingRow kGroupR[] = {
    {.nFirstId = 8192, .nCount = 10, .uState = kBindLocal | kBindKind, .nValue = 9},
    {.nFirstId = 8448, .nCount = 10, .uState = kBindLocal | kBindKind, .nValue = 6},
    {.nFirstId = 67328,
     .uState = kBindCellPictures | kBindKind | kBindShown,
     .target = RefAt<&KXFieldScene::m_apCargoGrids>(),
     .nValue = 2},
    {.nFirstId = 67328, .target = Ref<&KXFieldScene::m_pCurrentCargoGrid>()},
    {.nFirstId = 67329,
     .nCount = 3,
     .uState = kBindCellPictures | kBindKind | kBindHidden,
     .target = RefAt<&KXFieldScene::m_apCargoGrids, 1>(),
     .nValue = 2},
    {.nFirstId = 67072, .uState = kBindCellPictures | kBindShown, .target = RefAt<&KXFieldScene::m_apBagGrids>()},
    {.nFirstId = 67072, .target = Ref<&KXFieldScene::m_pCurrentBagGrid>()},
    {.nFirstId = 67073,
     .nCount = 3,
     .uState = kBindCellPictures | kBindHidden,
     .target = RefAt<&KXFieldScene::m_apBagGrids, 1>()},
    {.nFirstId = 67080, .uState = kBindKind, .target = Ref<&KXFieldScene::m_pKindTwentyThreeGrid>(), .nValue = 23},
    {.nFirstId = 65555, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 1>()},
    {.nFirstId = 65558, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 2>()},
    {.nFirstId = 65559, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 3>()},
    {.nFirstId = 65560, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 4>()},
    {.nFirstId = 65561, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 5>()},
    {.nFirstId = 65556, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 7>()},
    {.nFirstId = 65557, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 6>()},
    {.nFirstId = 65548, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 12>()},
    {.nFirstId = 65549, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 13>()},
    {.nFirstId = 65550, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 8>()},
    {.nFirstId = 65551, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 9>()},
    {.nFirstId = 65552, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 10>()},
    {.nFirstId = 65553, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 11>()},
    {.nFirstId = 65546, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 14>()},
    {.nFirstId = 65547, .uState = kBindKind, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 15>(), .nValue = 8},
    {.nFirstId = 65607,
     .uState = kBindNoCellPictures | kBindKind,
     .target = Ref<&KXFieldScene::m_pGrid65607>(),
     .nValue = 4},
    {.nFirstId = 65694,
     .uState = kBindCellPictures | kBindKind,
     .target = Ref<&KXFieldScene::m_pNpcShopGrid>(),
     .nValue = 1},
    {.nFirstId = 1048976, .nCount = 3, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 16>()},
    {.nFirstId = 61400, .target = RefAt<&KXFieldScene::m_apEquipmentGrids, 19>()},
    {.nFirstId = 65598, .target = Ref<&KXFieldScene::m_pGrid65598>()},
    {.nFirstId = 65644, .uState = kBindKind, .target = Ref<&KXFieldScene::m_pGrid65644>(), .nValue = 5},
    {.nFirstId = 65645, .uState = kBindKind | kBindHidden, .target = Ref<&KXFieldScene::m_pGrid65645>(), .nValue = 5},
    {.nFirstId = 66560, .uState = kBindKind, .target = RefAt<&KXFieldScene::m_apQuickUseGrids>(), .nValue = 18},
    {.nFirstId = 66561, .uState = kBindKind, .target = RefAt<&KXFieldScene::m_apQuickUseGrids, 1>(), .nValue = 19},
    {.nFirstId = 66562, .uState = kBindKind, .target = RefAt<&KXFieldScene::m_apQuickUseGrids, 2>(), .nValue = 20},
    {.nFirstId = 66563, .uState = kBindKind, .target = RefAt<&KXFieldScene::m_apQuickUseGrids, 3>(), .nValue = 21},
    {.nFirstId = 66564, .uState = kBindKind, .target = RefAt<&KXFieldScene::m_apQuickUseGrids, 4>(), .nValue = 22},
    {.nFirstId = 3000012, .nCount = 9, .uState = kBindLocal | kBindKind, .nValue = 5, .nStride = 4},
    {.nFirstId = 65621, .uState = kBindLocal, .pfnRule = RuleHpGaugePicture},
    {.nFirstId = 65623, .uState = kBindLocal, .pfnRule = RuleMpGaugePicture},
};

// The later parts are split into stages 1 to 4. The party window stands before its button, whose
// rule reads the window's height. In the stage 1 list the index follows the member and not the id:
// 828 is entry 3 while 825 is entry 5. Rows marked kBindLocal in the last stages only change a
// start state and leave nothing in the scene.
const FieldBindingRow kGroupS[] = {
    {.nFirstId = 289, .target = Ref<&KXFieldScene::m_pMinimapPanel>()},
    {.nFirstId = 5714, .target = RefAt<&KXFieldScene::m_apMinimapControls>()},
    {.nFirstId = 5715, .target = RefAt<&KXFieldScene::m_apMinimapControls, 1>()},
    {.nFirstId = 6136, .target = RefAt<&KXFieldScene::m_apMinimapControls, 2>()},
    {.nFirstId = 6137, .target = Ref<&KXFieldScene::m_pServerText>()},
    {.nFirstId = 291, .uState = kBindNoMouse, .target = Ref<&KXFieldScene::m_pCompass>()},
    {.nFirstId = 296, .uState = kBindLocal | kBindUnselected},
    {.nFirstId = 475136, .target = Ref<&KXFieldScene::m_pPartyWindow>(), .pfnRule = RulePartyWindow},
    {.nFirstId = 475137, .uState = kBindLocal},
    {.nFirstId = 475138, .target = Ref<&KXFieldScene::m_pPartyList>()},
    {.nFirstId = 5742, .target = Ref<&KXFieldScene::m_pPartyWindowButton>(), .pfnRule = RulePartyWindowButton},
    {.nFirstId = 669, .target = Ref<&KXFieldScene::m_pNoticeWindow>(), .nStage = 1},
    {.nFirstId = 670, .target = Ref<&KXFieldScene::m_pNoticeText>(), .nStage = 1},
    {.nFirstId = 638, .target = Ref<&KXFieldScene::m_pControl638>(), .nStage = 1},
    {.nFirstId = 819, .target = RefAt<&KXFieldScene::m_apGroupSControls>(), .nStage = 1},
    {.nFirstId = 820, .target = RefAt<&KXFieldScene::m_apGroupSControls, 1>(), .nStage = 1},
    {.nFirstId = 823, .target = RefAt<&KXFieldScene::m_apGroupSControls, 2>(), .nStage = 1},
    {.nFirstId = 828, .target = RefAt<&KXFieldScene::m_apGroupSControls, 3>(), .nStage = 1},
    {.nFirstId = 838, .target = RefAt<&KXFieldScene::m_apGroupSControls, 4>(), .nStage = 1},
    {.nFirstId = 825, .target = RefAt<&KXFieldScene::m_apGroupSControls, 5>(), .nStage = 1},
    {.nFirstId = 829, .target = RefAt<&KXFieldScene::m_apGroupSControls, 6>(), .nStage = 1},
    {.nFirstId = 830, .target = RefAt<&KXFieldScene::m_apGroupSControls, 7>(), .nStage = 1},
    {.nFirstId = 840, .target = RefAt<&KXFieldScene::m_apGroupSControls, 8>(), .nStage = 1},
    {.nFirstId = 837, .target = RefAt<&KXFieldScene::m_apGroupSControls, 9>(), .nStage = 1},
    {.nFirstId = 839, .target = RefAt<&KXFieldScene::m_apGroupSControls, 10>(), .nStage = 1},
    {.nFirstId = 836, .target = RefAt<&KXFieldScene::m_apGroupSControls, 11>(), .nStage = 1},
    {.nFirstId = 832, .target = RefAt<&KXFieldScene::m_apGroupSControls, 12>(), .nStage = 1},
    {.nFirstId = 834, .target = RefAt<&KXFieldScene::m_apGroupSControls, 13>(), .nStage = 1},
    {.nFirstId = 842, .target = RefAt<&KXFieldScene::m_apGroupSControls, 14>(), .nStage = 1},
    {.nFirstId = 831, .target = RefAt<&KXFieldScene::m_apGroupSControls, 15>(), .nStage = 1},
    {.nFirstId = 827, .target = RefAt<&KXFieldScene::m_apGroupSControls, 16>(), .nStage = 1},
    {.nFirstId = 1617, .nCount = 3, .target = RefAt<&KXFieldScene::m_apGroupSRun1617>(), .nStage = 1},
    {.nFirstId = 9000, .uState = kBindLocal | kBindFlagCleared, .nStage = 2},
    {.nFirstId = 148700, .uState = kBindLocal | kBindHidden, .nStage = 2},
    {.nFirstId = 17600, .uState = kBindLocal | kBindHidden, .nStage = 3},
    {.nFirstId = 15760, .uState = kBindFlagCleared, .target = Ref<&KXFieldScene::m_pControl15760>(), .nStage = 3},
    {.nFirstId = 67658, .uState = kBindLocal | kBindFlagCleared, .nStage = 4},
};

// Two ways of starting invisible are mixed on purpose of effect: kBindHidden goes through the
// visibility call, while kBindFlagCleared writes the flag alone, so code that runs inside that
// call is left out. Swapping one word for the other can change more than what is seen.
const FieldBindingRow kGroupT[] = {
    {.nFirstId = 3000080, .uState = kBindFlagCleared, .target = RefAt<&KXFieldScene::m_apGroupTControls>()},
    {.nFirstId = 90520, .uState = kBindFlagCleared, .target = RefAt<&KXFieldScene::m_apGroupTControls, 1>()},
    {.nFirstId = 90631, .uState = kBindHidden, .target = RefAt<&KXFieldScene::m_apGroupTControls, 2>()},
    {.nFirstId = 20002, .uState = kBindLocal | kBindHidden},
    {.nFirstId = 20023, .uState = kBindLocal | kBindHidden},
    {.nFirstId = 200012, .uState = kBindLocal | kBindShown},
    {.nFirstId = 90624, .uState = kBindLocal | kBindHidden},
};

// The entries of panel 8961 are bound only if the panel exists. Their index order is fixed by the
// member: 8978 is entry 1, between 8964 and 8966. The length rule sits on entries 3, 7 and 8.
const FieldBindingRow kGroupU[] = {
    {.nFirstId = 12288,
     .uState = kBindHidden,
     .target = Ref<&KXFieldScene::m_pChannelWindow>(),
     .pfnRule = RuleChannelWindow},
    {.nFirstId = 12289, .target = Ref<&KXFieldScene::m_pChannelList>()},
    {.nFirstId = 8705, .target = Ref<&KXFieldScene::m_pPickerPanel>()},
    {.nFirstId = 8961, .target = Ref<&KXFieldScene::m_pPanel8961>()},
    {.nFirstId = 8964, .target = RefAt<&KXFieldScene::m_apPanel8961Controls>(), .nNeedsId = 8961},
    {.nFirstId = 8978, .target = RefAt<&KXFieldScene::m_apPanel8961Controls, 1>(), .nNeedsId = 8961},
    {.nFirstId = 8966, .target = RefAt<&KXFieldScene::m_apPanel8961Controls, 2>(), .nNeedsId = 8961},
    {.nFirstId = 8963,
     .target = RefAt<&KXFieldScene::m_apPanel8961Controls, 3>(),
     .nNeedsId = 8961,
     .pfnRule = RuleThreeCharacters},
    {.nFirstId = 8968, .target = RefAt<&KXFieldScene::m_apPanel8961Controls, 4>(), .nNeedsId = 8961},
    {.nFirstId = 8971, .target = RefAt<&KXFieldScene::m_apPanel8961Controls, 5>(), .nNeedsId = 8961},
    {.nFirstId = 8972, .target = RefAt<&KXFieldScene::m_apPanel8961Controls, 6>(), .nNeedsId = 8961},
    {.nFirstId = 8973,
     .target = RefAt<&KXFieldScene::m_apPanel8961Controls, 7>(),
     .nNeedsId = 8961,
     .pfnRule = RuleThreeCharacters},
    {.nFirstId = 8974,
     .target = RefAt<&KXFieldScene::m_apPanel8961Controls, 8>(),
     .nNeedsId = 8961,
     .pfnRule = RuleThreeCharacters},
};

// Controls 773 to 799 of the target area are already in the array of group L, and this second
// array starts one id later, so its index is one lower: 773 is entry 1 there and entry 0 here. The
// long run covers ids 475152 to 475567; RefAt treats its member as one flat row of entries, so a
// two-dimensional array is filled row by row.
const FieldBindingRow kGroupV[] = {
    {.nFirstId = 90400,
     .nCount = 32,
     .target = RefAt<&KXFieldScene::m_apAffectIcon>(),
     .nPairFirstId = 90369,
     .pairTarget = RefAt<&KXFieldScene::m_apAffectIconFrames>()},
    {.nFirstId = 65798, .target = Ref<&KXFieldScene::m_pControl65798>()},
    {.nFirstId = 773, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond>()},
    {.nFirstId = 774, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 1>()},
    {.nFirstId = 775, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 2>()},
    {.nFirstId = 776, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 3>()},
    {.nFirstId = 777, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 4>()},
    {.nFirstId = 784, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 5>()},
    {.nFirstId = 794, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 6>()},
    {.nFirstId = 795, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 7>()},
    {.nFirstId = 796, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 8>()},
    {.nFirstId = 797, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 9>()},
    {.nFirstId = 798, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 10>()},
    {.nFirstId = 799, .target = RefAt<&KXFieldScene::m_apTargetAreaSecond, 11>()},
    {.nFirstId = 475152, .nCount = 416, .target = RefAt<&KXFieldScene::m_apPartyAffectIcon>()},
    {.nFirstId = 7602193, .target = RefAt<&KXFieldScene::m_apGroupVControls>()},
    {.nFirstId = 7602194, .target = RefAt<&KXFieldScene::m_apGroupVControls, 1>()},
    {.nFirstId = 7602195, .target = RefAt<&KXFieldScene::m_apGroupVControls, 2>()},
    {.nFirstId = 1054276, .uState = kBindLocal | kBindHidden},
    {.nFirstId = 1054277, .uState = kBindLocal | kBindHidden},
    {.nFirstId = 1054278, .uState = kBindHidden, .target = Ref<&KXFieldScene::m_pControl1054278>()},
};

// The letters stand in order without a gap, so group c is at index c - 'A', for example 'D' at 3.
// The row counts come from std::size, so adding a row to a table needs no change here, while a new
// table does need an entry.
const FieldBindingGroup kGroups[] = {
    {'A', kGroupA, std::size(kGroupA)}, {'B', kGroupB, std::size(kGroupB)}, {'C', kGroupC, std::size(kGroupC)},
    {'D', kGroupD, std::size(kGroupD)}, {'E', kGroupE, std::size(kGroupE)}, {'F', kGroupF, std::size(kGroupF)},
    {'G', kGroupG, std::size(kGroupG)}, {'H', kGroupH, std::size(kGroupH)}, {'I', kGroupI, std::size(kGroupI)},
    {'J', kGroupJ, std::size(kGroupJ)}, {'K', kGroupK, std::size(kGroupK)}, {'L', kGroupL, std::size(kGroupL)},
    {'M', kGroupM, std::size(kGroupM)}, {'N', kGroupN, std::size(kGroupN)}, {'O', kGroupO, std::size(kGroupO)},
    {'P', kGroupP, std::size(kGroupP)}, {'Q', kGroupQ, std::size(kGroupQ)}, {'R', kGroupR, std::size(kGroupR)},
    {'S', kGroupS, std::size(kGroupS)}, {'T', kGroupT, std::size(kGroupT)}, {'U', kGroupU, std::size(kGroupU)},
    {'V', kGroupV, std::size(kGroupV)},
};

} // namespace

// Hands out the table itself, not a copy. It has static storage, so the pointer stays valid for
// the whole run and must not be freed.
const FieldBindingGroup* GetFieldBindingGroups(size_t* puCount) {
    // The count is optional: a caller that passes null gets the table alone. Otherwise it receives
    // 22, one for each letter from 'A' to 'V'.
    if (puCount != nullptr) {
        *puCount = std::size(kGroups);
    }
    return kGroups;
}
