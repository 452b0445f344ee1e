// KXFieldScene's start, step by step: the two layouts, every window (its own and the other folders' through
// their build hooks, in a fixed order), the bindings, the world, the start messages. The order matters: the
// hooks build their windows before the groups look controls up, the grids fill after every grid exists,
// the own character exists before the skill bar and the tile's object list, the language message is last.
#include <algorithm>
#include <cstring>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "effects/effect.h"
#include "effects/effect_mesh.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_refs.h"
#include "world/kx_sun.h"
#include "world/sky.h"
#include "core/game_clock.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_bindings.h"
#include "field/field_scene.h"
#include "field/field_start.h"
#include "field/field_text_tables.h"
#include "field/three_state_button.h"
#include "packs/server_address.h"
#include "packs/settings.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/data_files.h"
#include "scenes/sky_state.h"
#include "ui/item_tooltip.h"
#include "ui/grid_hooks.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"

namespace {

// Builds the playing field's controls and world in one long pass and undoes that pass before a
// restart. RunFieldStart loads the layouts, then alternates builder calls, which create windows in
// code, with BindControlGroup calls; numbered ProbeStartHook calls mark the way from 1 to 55.
// Results are kept as pointers in the scene, which later steps read, often after a null test.
// ReinitializeScene clears control pointers through ForgetControlReferences, then lets
// DropStartWorld retire the world nodes, and only then calls the base class.
constexpr int32_t kSkillBarPageEvent = 65646;
constexpr int32_t kPartyWindowEvent = 5742;
constexpr int32_t kArenaControlEvent = 4000163;
constexpr int32_t kBuildTitleControl = 9000;
constexpr int32_t kRankingAnchorControl = 148700;
constexpr int32_t kListColumnWindow = 17600;
constexpr int32_t kPanel15760 = 15760;
constexpr float kStartCameraDistance = 18.0f;
constexpr int32_t kDefaultReconnectValue = 30;
constexpr int32_t kPlayerShopGridId = 6200011;
constexpr int32_t kPlayerShopGridKind = 29;

void HideControl(SControl* pControl) {
    if (pControl != nullptr) {
        pControl->SetVisible(0);
    }
}

// Writes the flag directly, where HideControl goes through SetVisible; both accept null, so the
// result of a failed lookup can be passed straight in.
void ClearVisibleFlag(SControl* pControl) {
    if (pControl != nullptr) {
        pControl->m_bVisible = 0;
    }
}

// Only a value of exactly 0 is replaced: 0 becomes 30, 45 stays.
void DefaultReconnectValues() {
    if (g_MacroCc.m_nFirstPercent == 0) {
        g_MacroCc.m_nFirstPercent = kDefaultReconnectValue;
    }
    if (g_MacroCc.m_nSecondPercent == 0) {
        g_MacroCc.m_nSecondPercent = kDefaultReconnectValue;
    }
}

} // namespace

void KXFieldScene::RunFieldStart() {
    SControlContainer* pControls = m_pControlContainer.get();
    auto Find = [this](int32_t nId) {
        return m_pControlContainer != nullptr ? m_pControlContainer->FindControl(nId) : nullptr;
    };
    ResetFieldItemState();

    // 3 to 8: the description layout, the slot-move panel, the ranking panel, the main layout.
    LoadControlFile("UI\\Descricao.txt");
    BuildSlotMovePanel();
    g_nReconnectOutcome = -1;
    ProbeStartHook(1);
    BuildRankingPanel();
    LoadControlFile("UI\\FieldScene2.txt");
    // Taken again because the pointer at the top was read before the two layouts were loaded.
    pControls = m_pControlContainer.get();
    HideListWindowColumns();
    // Of the item grids' own binding only the player shop grid and the grid hooks are not in the groups.
    if (pControls != nullptr) {
        // The cast gives null for a control of another type, so the grid kind is set only on a
        // real grid.
        m_pPlayerShopGrid = dynamic_cast<SGridControl*>(pControls->FindControl(kPlayerShopGridId));
        if (m_pPlayerShopGrid != nullptr) {
            m_pPlayerShopGrid->m_nGridKind = kPlayerShopGridKind;
        }
    }
    InstallFieldGridHooks();
    BindWindowHelperControls();
    if (pControls != nullptr) {
        m_pTooltipPanel = BindItemTooltipControls(*pControls);
    }
    if (g_pRenderDevice != nullptr) {
        g_pRenderDevice->m_uViewportOffsetY = 0;
    }

    // 9 to 13: groups A and B around hooks 2..4, the quiz window, hooks 5..37.
    BindControlGroup('A');
    ProbeStartHook(2);
    InitPartyListWindow();
    ProbeStartHook(3);
    BuildPlayerShopPanel();
    ProbeStartHook(4);
    BuildDropListWindow();
    BindControlGroup('B');
    BuildQuizWindow();
    using Hook = void (KXFieldScene::*)();
    // The loop runs these in order, numbered 5 to 16. The Tui Tong Zi builder must stay ahead of
    // the button calls that follow, since they take its window pointer, and a thirteenth entry
    // would use number 17, which the first of those calls has.
    static constexpr Hook s_aCasinoHooks[] = {
        &KXFieldScene::BuildCasinoRulesWindow, &KXFieldScene::BuildGambleRankingWindow,
        &KXFieldScene::BuildTuiTongZiWindow,   &KXFieldScene::BuildSlotMachineWindow,
        &KXFieldScene::BuildSicBoWindow,       &KXFieldScene::BuildRouletteWindow,
        &KXFieldScene::BuildBlackjackWindow,   &KXFieldScene::BuildBaccaratWindow,
        &KXFieldScene::BuildHiLoWindow,        &KXFieldScene::BuildHorseRaceWindow,
        &KXFieldScene::BuildSparringWindow,    &KXFieldScene::BuildOxQuizWindow};
    int32_t nHook = 5;
    for (Hook pfn : s_aCasinoHooks) {
        ProbeStartHook(nHook++);
        (this->*pfn)();
    }
    // Hooks 17..19 put their buttons on the Tui Tong Zi window that hook 7 kept.
    ProbeStartHook(17);
    AddGambleRankingButton(m_pTuiTongZiWindow, 0, 330.0f, 6.0f);
    ProbeStartHook(18);
    AddCasinoRulesButton(m_pTuiTongZiWindow, 0, 244.0f, 6.0f);
    ProbeStartHook(19);
    AddCasinoHistoryButton(m_pTuiTongZiWindow, 0, 160.0f, 6.0f);
    static constexpr Hook s_aWindowHooks[] = {
        &KXFieldScene::BuildTitlesWindow,         &KXFieldScene::BuildGuildWindow,
        &KXFieldScene::BuildAuctionWindow,        &KXFieldScene::BuildPlayerShopWindow,
        &KXFieldScene::BuildActivityCenterWindow, &KXFieldScene::BuildQuickMenuWindow,
        &KXFieldScene::BuildFriendsWindow,        &KXFieldScene::BuildWingWorkshopWindow,
        &KXFieldScene::BuildSkillFxWindow,        &KXFieldScene::BuildGachaWindow,
        &KXFieldScene::BuildEnchantWindow,        &KXFieldScene::BuildPointShopWindow,
        &KXFieldScene::BuildPetBreedingWindow,    &KXFieldScene::BuildWorldBossWindow,
        &KXFieldScene::BuildUpgradeGuideWindow,   &KXFieldScene::BuildPartyBoardWindow,
        &KXFieldScene::BuildHelpDeskWindow,       &KXFieldScene::BuildHuntStatsWindow};
    // Eighteen entries take 20 to 37; the scroll macro window continues with 38, so adding one
    // here means renumbering what follows.
    nHook = 20;
    for (Hook pfn : s_aWindowHooks) {
        ProbeStartHook(nHook++);
        (this->*pfn)();
    }

    // 14 to 18.
    BindControlGroup('C');
    SetStepLights(m_nStepLampCount);
    if (g_pObjectManager != nullptr) {
        ObjectManager& rManager = *g_pObjectManager;
        const auto wOwnId = static_cast<uint16_t>(rManager.m_nOwnClientId);
        ResetTradeState(rManager.m_TradeStateMsg);
        ResetItemCombine(rManager.m_EightSlotCombineMsg);
        // Type and id are written after the reset, so nothing the reset does to the header can
        // remove them.
        rManager.m_EightSlotCombineMsg.m_header.m_wType = MSG_EightSlotCombine;
        rManager.m_EightSlotCombineMsg.m_header.m_wId = wOwnId;
        ResetItemCombine(rManager.m_ThreeSlotCombineMsg);
        rManager.m_ThreeSlotCombineMsg.m_header.m_wType = MSG_ThreeSlotCombine;
        rManager.m_ThreeSlotCombineMsg.m_header.m_wId = wOwnId;
    }
    BindControlGroup('D', 0);
    std::memset(m_aSkillCastTime, 0, sizeof(m_aSkillCastTime));
    // History cursors return to 0 along with the texts, so a restarted field begins with no lines
    // from before.
    m_nWhisperHistoryCursor = 0;
    m_nChatHistoryCursor = 0;
    std::memset(m_szChatHistory, 0, sizeof(m_szChatHistory));
    std::memset(m_szWhisperHistory, 0, sizeof(m_szWhisperHistory));
    BindControlGroup('D', 1);
    BuildTimerTexts();

    // 19 to 31.
    BindControlGroup('E', 0);
    ProbeStartHook(38);
    BuildScrollMacroWindow();
    BindControlGroup('E', 1);
    BindControlGroup('F');
    LayoutChatWindow();
    BindControlGroup('G');
    BindControlGroup('H');
    BindControlGroup('I');
    BindControlGroup('J');
    BindControlGroup('K', 0);
    // 0 stands in when there is no object manager; the mix and mission windows both get this
    // value.
    const int32_t nOwnId = g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0;
    ProbeStartHook(39);
    m_ItemMix.Load();
    ProbeStartHook(40);
    m_ItemMix.Build(m_pControlContainer.get(), nOwnId);
    ProbeStartHook(41);
    m_Mission.Build(m_pControlContainer.get(), nOwnId);
    BindControlGroup('K', 1);
    BindControlGroup('L');
    BindControlGroup('M');
    BindControlGroup('N');
    BindControlGroup('O');
    ProbeStartHook(42);
    m_ItemRollWindow.Build(m_pControlContainer.get());
    BindControlGroup('P', 0);
    ProbeStartHook(43);
    BuildTopUpButtons();
    BindControlGroup('P', 1);
    ProbeStartHook(44);
    BindHuntPanelControls();
    SaveHuntPanelButtons();
    BindCodePanelControls();
    // The state is kept in a global, so it can be shown again on a newly built button; a non-zero
    // setting leaves the button as the binding made it.
    if (GetSettings().m_nAutoHuntFix == 0) {
        SetThreeStateButton(m_pReconnectOptionButton, g_nReconnectButtonState);
    }
    // These run as 45 to 50, ahead of 51 at the battle royale ranking. BuildSortButtons derives
    // its scales from the positions of the currency labels and the gold text, so it has to come
    // after the layout is loaded and before anything moves those controls.
    static constexpr Hook s_aHudHooks[] = {&KXFieldScene::BuildAutoReconnectButton, &KXFieldScene::BuildSortButtons,
                                           &KXFieldScene::BuildLoadoutWindow,       &KXFieldScene::BuildMercenaryWindow,
                                           &KXFieldScene::BuildDollRankingWindow,   &KXFieldScene::BuildCharacterLookupWindow};
    nHook = 45;
    for (Hook pfn : s_aHudHooks) {
        ProbeStartHook(nHook++);
        (this->*pfn)();
    }
    BindControlGroup('Q');
    m_nLastNewsTime = GetGameTimeNow();
    std::memset(m_aNewsLines, 0, sizeof(m_aNewsLines));

    // 32: the world around group R and the grids.
    StartWorldFirstPart();
    BuildWingGrid();
    BindControlGroup('R');
    OnControlEvent(kSkillBarPageEvent, 0);
    // Set after the event, so the field starts on page 0 whatever the handler did to the page.
    m_nSkillBarPage = 0;
    FillStartupGrids();
    StartWorldSecondPart();

    // 33 to 36.
    StartFieldEffects();
    BindControlGroup('S', 0);
    SetUpMinimapDots();
    // The name comes from the own character, so this has to come after its creation; without the
    // character the label keeps its text.
    if (m_pNameLabel != nullptr && m_pMyHuman != nullptr) {
        m_pNameLabel->SetText(m_pMyHuman->m_szName, 0);
    }
    OnControlEvent(kPartyWindowEvent, 0);
    BindControlGroup('S', 1);
    OnControlEvent(kArenaControlEvent, 0);
    ProbeStartHook(51);
    BuildBattleRoyaleRankingWindow(0);
    ClearVisibleFlag(Find(kBuildTitleControl));
    HideControl(Find(kRankingAnchorControl));
    BindControlGroup('S', 2);
    ProbeStartHook(52);
    PlaceRankingPanel();
    HideControl(Find(kListColumnWindow));
    ClearVisibleFlag(Find(kPanel15760));
    BindControlGroup('S', 3);
    BindControlGroup('S', 4);
    // The status window's set-up ends with hook 53, the layout of its pages.
    ProbeStartHook(53);
    SetUpCharacterStatusWindow();
    BindControlGroup('T');
    ProbeStartHook(54);
    BuildHelpAndQuestWindows();
    if (m_pNoticeWindow != nullptr) {
        if (LoadDescriptionText(m_pNoticeText, "notice.txt") == 0) {
            m_pNoticeWindow->SetVisible(0);
        }
        // Half the screen less half the window centres it: a width of 800 with a 300 wide window
        // gives x 250.
        m_pNoticeWindow->SetPosition(GetRenderWidth() / 2.0f - m_pNoticeWindow->m_fWidth / 2.0f,
                                     GetRenderHeight() / 2.0f - m_pNoticeWindow->m_fHeight / 2.0f);
        m_pNoticeWindow->SetVisible(0);
    }

    // 37 to 44.
    SetSkyState(g_nSkyState);
    AddKeptNoticeLines();
    BuildReelPanels();
    SendKeptTabText();
    BindControlGroup('U');
    if (g_bChatAlwaysOpen == 1 && m_pChatEditBox != nullptr && m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(m_pChatEditBox);
    }
    StartFieldCamera();
    CycleCameraMode();
    SControl* pEdit = Find(65671);
    SControl* pInputLine = Find(65672);
    if (m_pImeModeText != nullptr && pEdit != nullptr && pInputLine != nullptr) {
        // Both controls contribute: widths of 60 and 300 put the text at x 320, and the two y
        // values are added before taking off 2.
        m_pImeModeText->SetPosition(pEdit->m_fWidth + pInputLine->m_fWidth - 40.0f,
                                    pInputLine->m_fY + pEdit->m_fY - 2.0f);
    }
    BuildPickerPanel();
    BindPanel8961();
    LoadTotoGameTable("UI\\TOTOGame.csv");
    ToggleAutoHunt();
    if (g_pRenderDevice != nullptr && g_pRenderDevice->m_pTextureManager != nullptr) {
        g_pRenderDevice->m_pTextureManager->ReleaseGuildMarkTextures();
    }
    if (KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr) {
        // Set after StartFieldCamera and CycleCameraMode, so the limit of 18 replaces one they may
        // have left.
        pCamera->m_fMaxDistance = kStartCameraDistance;
    }
    HideControl(m_pPartyWindow);
    BindControlGroup('V');

    // 45 to 48.
    StartFieldAutoReconnect(GetGameTimeNow());
    // Runs after StartFieldAutoReconnect, so only percentages still 0 by then get the default.
    DefaultReconnectValues();
    ProbeStartHook(55);
    CreateHudPanels();
    FitHudBar();
    SendLanguageCode();
}

// Copies the notice lines kept in the object manager's byte block into the message list. Each row
// is a 4-byte colour followed by a text of fixed length, with row i starting at i * kRowBytes.
// Without the list or the manager nothing happens.
void KXFieldScene::AddKeptNoticeLines() {
    auto* pList = m_pControlContainer != nullptr
                      ? dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kFieldMessageListId))
                      : nullptr;
    if (pList == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    constexpr size_t kRowBytes = 4 + kFieldKeptMessageTextBytes;
    const uint8_t* pBlock = g_pObjectManager->m_abyFieldSceneBlock;
    // A kept text may fill its row with no terminator, so the copy goes into a buffer one byte
    // longer and is ended there.
    auto TextOf = [pBlock](int32_t nLine, char (&szText)[kFieldKeptMessageTextBytes + 1]) {
        std::memcpy(szText, pBlock + size_t(nLine) * kRowBytes + 4, kFieldKeptMessageTextBytes);
        szText[kFieldKeptMessageTextBytes] = '\0';
    };
    int32_t nAdded = 0;
    char szText[kFieldKeptMessageTextBytes + 1];
    char szNext[kFieldKeptMessageTextBytes + 1];
    // Stops one short because each pass also reads row i + 1; the last row is thus only looked at,
    // not added.
    for (int32_t i = 0; i < kFieldKeptMessageRows - 1; ++i) {
        TextOf(i, szText);
        TextOf(i + 1, szNext);
        // A single empty row becomes a blank line, two in succession end the list: "A", "", "B",
        // "", "" adds three items.
        if (szText[0] == '\0' && szNext[0] == '\0') {
            break;
        }
        uint32_t dwColour = 0;
        // Copied bytewise since the row need not be aligned for a 32-bit read.
        std::memcpy(&dwColour, pBlock + size_t(i) * kRowBytes, sizeof(dwColour));
        pList->AddItem(new SListBoxItem(szText, dwColour, 0.0f, 0.0f, 300.0f, 16.0f, 0, 0x77777777, 1, 0));
        ++nAdded;
    }
    // With nothing kept, the list and its window stay as they were. The container needs no new
    // test, as the list was found through it.
    if (nAdded > 0) {
        pList->SetVisible(1);
        if (SControl* pWindow = m_pControlContainer->FindControl(kHelpWindowId)) {
            pWindow->SetVisible(1);
        }
    }
}

int KXFieldScene::ReinitializeScene() {
    // The references go first: the base controls' construction already reads some of them.
    ForgetControlReferences();
    DropStartWorld();
    // The base call comes last, so whatever it rebuilds can store fresh pointers that the two
    // steps above would otherwise wipe.
    return KXScene::ReinitializeScene();
}

void KXFieldScene::DropStartWorld() {
    // The start builds these again; the old ones go with the next deletion pass (the tile slots are
    // replaced by the start itself).
    TreeNode* apNodes[] = {m_pMyHuman, m_pSun,   m_pSky,
                           m_pStartGroupNode, m_pRain, m_pSnow,
                           m_pSnow2, m_pMoveMarkerRing.Get(), m_pMoveMarkerRing2.Get(),
                           m_pMoveMarkerGlow.Get()};
    // Null entries are skipped, so a second call, or one after a partial start, drops only what
    // exists.
    for (TreeNode* pNode : apNodes) {
        if (pNode == nullptr) {
            continue;
        }
        // With a manager the node is only marked and goes later; without one there is no such
        // pass, so it is deleted here.
        if (g_pObjectManager != nullptr) {
            g_pObjectManager->MarkDead(pNode);
        } else {
            delete pNode;
        }
    }
    // Nulled in both cases, since a marked node is due for deletion and must not be reached
    // through the scene any more.
    m_pMyHuman = nullptr;
    m_pSun = nullptr;
    m_pSky = nullptr;
    m_pStartGroupNode = nullptr;
    m_pRain = nullptr;
    m_pSnow = nullptr;
    m_pSnow2 = nullptr;
    m_pMoveMarkerRing.Reset();
    m_pMoveMarkerRing2.Reset();
    m_pMoveMarkerGlow.Reset();
}

void KXFieldScene::ForgetControlReferences() {
    size_t uGroups = 0;
    const FieldBindingGroup* pGroups = GetFieldBindingGroups(&uGroups);
    // Walks the binding tables instead of naming members, so a row added to a table is cleared
    // here with no further change. A row with nCount 3 gets null stored at indices 0, 1 and 2.
    for (size_t g = 0; g < uGroups; ++g) {
        for (size_t r = 0; r < pGroups[g].uRows; ++r) {
            const FieldBindingRow& rRow = pGroups[g].pRows[r];
            for (int32_t i = 0; i < rRow.nCount; ++i) {
                // Rows marked kBindLocal are passed over for the main target, but a pair target is
                // cleared whatever that flag says.
                if (rRow.target.pfnStore != nullptr && (rRow.uState & kBindLocal) == 0) {
                    rRow.target.pfnStore(*this, i, nullptr);
                }
                if (rRow.nPairFirstId != 0 && rRow.pairTarget.pfnStore != nullptr) {
                    rRow.pairTarget.pfnStore(*this, i, nullptr);
                }
            }
        }
    }
    // The references the scene's own builders and the hooks keep.
    m_pTuiTongZiWindow = nullptr;
    // Pointers in this part are listed by hand, so one newly kept by a builder outside the tables
    // needs its own line.
    m_pDropListWindow = nullptr;
    m_pQuizWindow = nullptr;
    m_pQuizQuestion = nullptr;
    std::fill(std::begin(m_apQuizAnswers), std::end(m_apQuizAnswers), nullptr);
    m_pEventCountdownText = nullptr;
    m_pTimedNoticeText = nullptr;
    m_pZoneLabel = nullptr;
    m_pWingGrid = nullptr;
    std::fill(std::begin(m_apReelPanels), std::end(m_apReelPanels), nullptr);
    std::fill(std::begin(m_apPickerButtons), std::end(m_apPickerButtons), nullptr);
    std::fill(std::begin(m_apMinimapMarkDot), std::end(m_apMinimapMarkDot), nullptr);
    std::fill(std::begin(m_apMinimapMarkLabel), std::end(m_apMinimapMarkLabel), nullptr);
    m_pMinimapPanel = nullptr;
    m_pCompass = nullptr;
    m_pServerText = nullptr;
    m_pSkillBarGrid = nullptr;
    m_pSkillBarGrid2 = nullptr;
    std::fill(std::begin(m_apQuickUseGrids), std::end(m_apQuickUseGrids), nullptr);
    std::fill(std::begin(m_apCargoGrids), std::end(m_apCargoGrids), nullptr);
    m_pCurrentCargoGrid = nullptr;
    m_pCargoWindow = nullptr;
    m_pNpcShopGrid = nullptr;
    m_pPlayerShopGrid = nullptr;
    std::fill(std::begin(m_apThreeSlotMaterialGrids), std::end(m_apThreeSlotMaterialGrids), nullptr);
    std::fill(std::begin(m_apBagExtensionTabs), std::end(m_apBagExtensionTabs), nullptr);
    std::fill(std::begin(m_apBagExtensionLabels), std::end(m_apBagExtensionLabels), nullptr);
    m_pListColumnWindow = nullptr;
    // A two-dimensional array is filled row by row, because std::fill over the outer array would
    // have whole rows as its elements.
    for (auto& aRow : m_apListColumnRows) {
        std::fill(std::begin(aRow), std::end(aRow), nullptr);
    }
    m_pHuntOptionButtonA = nullptr;
    m_pHuntOptionButtonB = nullptr;
    m_pPotionPercentText = nullptr;
    m_pMountCarePercentText = nullptr;
    m_pCodePanel = nullptr;
    // (w13-shop) the player shop's panel, window and price box, and the prize countdown built with them
    m_pPlayerShopPanel = nullptr;
    m_pPlayerShopWindow = nullptr;
    m_pPlayerShopPriceBox = nullptr;
    m_pPrizeCountdownText = nullptr;
    // The tooltip controls are kept in a global, not in the scene, and assigning a fresh value
    // drops the pointers in one step.
    g_ItemTooltip = ItemTooltipControls{};
}
