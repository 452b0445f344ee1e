// KXFieldScene: the field scene (the part the scene switch creates, and the members and toggles that the
// messages common to all scenes write: server date and time of day, area boss, chat list and chat modes).
#pragma once
#include <cstdint>

#include "field/field_item_state.h"
#include "field/field_movement_ref.h"
#include "field/field_request_state.h"
#include "fieldtools/item_mix.h"
#include "fieldtools/item_roll_window.h"
#include "models/vector2.h"
#include "scenes/scene.h"
#include "ui/grid_messages.h"

class KXEffect;
class KXEffectBillBoard2;
class KXEffectMesh;
template <class T> class Tracked;
class KXHuman;
class KXItem;
class SControl;
class SGridControl;
class SGridControlItem;
class SListBox;

// The item grids and windows the grid routines reach.
constexpr int32_t kFieldQuickUseGridFirst = 66560; // .. 66564, kinds 18..22
constexpr int32_t kFieldQuickUseGrids = 5;
constexpr int32_t kFieldBagPages = 4;
constexpr int32_t kFieldCargoWindowId = 65686;
constexpr int32_t kFieldNpcShopGridId = 65694;
constexpr int32_t kFieldKindTwentyThreeGridId = 67080;

// The chat list and the two controls of the chat bar that the common messages read.
constexpr int32_t kFieldChatListId = 65667;
constexpr int32_t kFieldChatModeButtonId = 65677;
constexpr int32_t kFieldChatFilterTextId = 65614;

// What the construction sets up.
constexpr int kFieldAttackCirclePoints = 12;
constexpr float kFieldAttackCircleRadius = 10.0f;
constexpr int kFieldHudCaptionValues = 6;
constexpr int kFieldTextEntryBytes = 32;
// The overlay switch and the world map panel of the field layout.
constexpr int32_t kFieldMapOverlayControlId = 316;
constexpr int32_t kFieldWorldMapPanelId = 289;
// The message list of the help window kept across field scenes.
constexpr int32_t kFieldMessageListId = 874;
constexpr int kFieldKeptMessageRows = 100;
constexpr int kFieldKeptMessageTextBytes = 128;

class KXFieldScene : public KXScene {
public:
    KXFieldScene();
    ~KXFieldScene() override;

    // Stamps the field start (g_nFieldEnterTime) and finds the chat controls of the scene's layout.
    int InitializeScene() override;
    int OnControlEvent(int32_t nControlId, int32_t nValue) override;

    // Keeps the reconnect settings for the next login: the server and channel of the account data and the
    // current macro settings of the reconnect panel.
    void SaveReconnectState();
    // Keep a chat mode (0 off, 1 on).
    void SetWhisperMode(int32_t bOn);
    void SetCitizenChatMode(int32_t bOn);
    void SetGuildChatMode(int32_t bOn);
    void SetKingdomChatMode(int32_t bOn);
    // The drop list's up and down arrows move its selection (wrapping to the first row); 1 when taken.
    int32_t OnDropListArrowKey(int32_t nKey, int32_t nSelection);

    // The drop list window's root panel; null until built.
    SControl* m_pDropListWindow = nullptr;
    // The server date ('!#' notices) and time of day ('!!' notices) with the game clock of its arrival.
    int32_t m_nServerYear = 0;
    int32_t m_nServerDayOfYear = 0;
    int16_t m_nServerHour = 0;
    int16_t m_nServerMinute = 0;
    int16_t m_nServerSecond = 0;
    uint32_t m_nServerTimeStamp = 0;
    // Server id of the area boss, 0 none.
    int32_t m_nAreaBossId = 0;
    // Game clock of the player's death, 0 none.
    uint32_t m_nDeathTime = 0;
    SListBox* m_pChatList = nullptr;
    uint32_t m_nLastChatClearTime = 0;
    SControl* m_pChatModeButton = nullptr;
    SControl* m_pChatFilterText = nullptr;
    int32_t m_bWhisperMode = 0;
    int32_t m_bCitizenChatMode = 0;
    int32_t m_bGuildChatMode = 0;
    int32_t m_bKingdomChatMode = 0;
    // The character under the mouse pointer (null when none) and its 64-byte hover block.
    KXHuman* m_pHoveredCharacter = nullptr;
    uint8_t m_abyHoverBlock[64] = {};
    // The attack target (a checked reference: a deleted character reads as none), the target of the
    // character menu and the giant boss; a character clears the last two when it is destroyed.
    FieldNodeRef<KXHuman> m_pAttackTarget;
    KXHuman* m_pMenuTarget = nullptr;
    KXHuman* m_pGiantBoss = nullptr;

    // What the item grids call (field_scene_grid.cpp in the field input). The uses send 883 (1139 for a
    // whole stack) for an item of bag pages 0..3 unless within 200 ms of the last item use, take one off
    // the stack (ten of item 4049) or remove the item, and set the right-button drag flag; 1 when sent.
    int32_t UseItem(SGridControlItem* pItem, int32_t nUseKind, int32_t nCode, int32_t nColumn, int32_t nRow);
    int32_t UseItemStack(SGridControlItem* pItem, int32_t nUseKind, int32_t nCode, int32_t nColumn, int32_t nRow);
    // Keeps the naming request (972) of a bag item and opens the shared text entry with input code 6.
    void PromptItemText(SGridControlItem* pItem, int32_t nColumn, int32_t nRow);
    // The equipment grids take kind 0 with the flag 1, else 8; slot 15's grid always 8.
    void SetEquipmentGridKind(int32_t bNormal);
    // The confirm routine by the box's request code (890 the NPC shop sale, 740 the kind-23 grid); any
    // other code is kept in m_nLastConfirmCode for the windows that own it. 1 when a branch acted.
    int32_t OnClick(int32_t nRequestCode);
    // Finds the grids and windows below by their ids in the scene's controls (InitializeScene does).
    void BindItemGrids();
    // The windows' hooks offered a grid's press or release before the grid acts (true: taken). Point shop
    // and auction (trade), wing workshop and enchant (progression), mercenary gear and bag (mercenaries).
    bool OnPointShopGridClick(int32_t nControlId);
    bool OnAuctionListGridClick(int32_t nControlId, int32_t nColumn, int32_t nRow);
    bool OnAuctionGridClick(int32_t nControlId, SGridControl* pGrid, int32_t nColumn, int32_t nRow);
    bool OnWingWorkshopGridClick(int32_t nControlId, int32_t nColumn, int32_t nRow);
    bool OnEnchantGridClick(int32_t nControlId, SGridControl* pGrid, int32_t nColumn, int32_t nRow);
    bool OnMercenaryGearGridClick(int32_t nControlId);
    bool OnMercenaryBagGridClick(int32_t nControlId, SGridControl* pGrid, int32_t nColumn, int32_t nRow);

    // One value each with the item actions' field state (the UI layer reaches them there).
    int32_t& m_nPendingInputCode = g_FieldItemState.m_nPendingInputCode;
    int32_t& m_nPendingInputValue = g_FieldItemState.m_nPendingInputValue;
    uint32_t& m_nLastItemUseTime = g_FieldItemState.m_nLastItemUseTime;
    int32_t& m_bPagedShop = g_FieldItemState.m_bPagedShop;
    uint32_t m_nTradeOfferTime = 0;
    int32_t m_nLastConfirmCode = -1;
    SGridControl* m_apQuickUseGrids[kFieldQuickUseGrids] = {};
    SGridControl* m_pCurrentBagGrid = nullptr;
    SGridControl* m_apBagGrids[kFieldBagPages] = {};
    SGridControl* m_pCurrentCargoGrid = nullptr;
    SGridControl* m_apCargoGrids[kFieldBagPages] = {};
    SControl* m_pCargoWindow = nullptr;
    SGridControl* m_pNpcShopGrid = nullptr;
    SGridControl* m_pPlayerShopGrid = nullptr;
    MsgFieldRequest972 m_FieldRequest972{};
    // The ground item the player walks to for picking it up (a checked reference: a deleted item reads
    // as none).
    FieldNodeRef<KXItem> m_pPickUpItem;

    // The own character's move and attack requests: the start and target cells of the last move
    // sent, the cell the player asked to walk to, the pending leave/reconnect/delayed action times, the
    // auto-attack flag and the pacing stamps of attacks and pick-ups.
    FieldCell m_LastMoveStart{};
    FieldCell m_LastMoveTarget{};
    FieldCell m_MoveTargetCell{};
    uint32_t m_adwPendingActionTime[4] = {};
    int32_t m_bAutoAttack = 0;
    uint32_t m_dwLastAttackTime = 0;
    uint32_t m_dwLastPickUpTime = 0;

    // --- field scene construction ---
    void OnFieldTileLoaded(const char* szTrnName) override;
    // The destructor's copies kept for the next scenes: the message list's rows into the ObjectManager's
    // message block (at most 100) and the own character's shown value into its entry of the character list.
    void KeepMessageList();
    void KeepOwnCharacterValue();
    // The camera's start in the world (InitializeScene calls it once the camera exists): the playing
    // view's angles and distance, fog on, then the sweep to the player's view.
    void StartFieldCamera();
    // LoadFieldTile's field part: the overlay switch control, then the sound, sky and map panel.
    void ResetMapOverlayControl() override;
    void OnFieldTileSettled() override;
    // Applies a sky state (1..3) with the player's position rules.
    void SetSkyState(int32_t nState);

    // Offsets on a circle of radius 10 (point k at angle 2 pi k / 12) that the attack messages add.
    Vector2 m_avAttackCircle[kFieldAttackCirclePoints] = {};
    CItemMix m_ItemMix;
    CMission m_Mission;
    // The HUD caption refresh's cached values; -1 forces the first refresh.
    int32_t m_anHudCaptionCache[kFieldHudCaptionValues] = {-1, -1, -1, -1, -1, -1};
    // The casino tables: the setting of each open message and the shown reels and dice.
    int32_t m_nSlotMachineSetting = -1;
    int32_t m_anSlotMachineReels[3] = {4, 4, 4};
    int32_t m_nSicBoSetting = -1;
    int32_t m_anSicBoDice[3] = {4, 5, 6};
    int32_t m_nRouletteSetting = -1;
    int32_t m_nBlackjackLimit = 250;
    int32_t m_nBlackjackSetting = -1;
    // The item grid's pending value and the two pairs of pending item request values.
    int32_t m_nPendingGridValue = -1;
    int16_t m_asPendingItemRequestA[2] = {-1, -1};
    int16_t m_asPendingItemRequestB[2] = {-1, -1};
    // Read by the skill-bar keys and the skill-bar cycling.
    int32_t m_nSkillBarValue = 4;
    // The field-object panel's amount (kept at 1000 or more).
    int32_t m_nFieldObjectAmount = 1000;
    int32_t m_nHuntButtonState = 1;
    // The flight travel.
    int32_t m_nFlightRoute = -1;
    int32_t m_nFlightStep = -1;
    float m_fFlightSpeed = 0.6f;
    // The per-frame update's starting values.
    int32_t m_nLightningInterval = 2000;
    float m_fFadeDuration = 2000.0f;
    uint8_t m_bFirstFramePending = 1;
    uint8_t m_bFrameFlag = 1;
    int32_t m_nFrameIndexA = -1;
    int32_t m_nFrameIndexB = -1;
    uint8_t m_byFrameState = 255;
    uint8_t m_bMouseFlag = 1;
    uint8_t m_bControlFlag = 1;
    // Cleared by the camera start and by the tile loading.
    int32_t m_bMapStartPending = 1;
    // The text-entry box's three short texts.
    char m_szTextEntryA[kFieldTextEntryBytes] = {};
    char m_szTextEntryB[kFieldTextEntryBytes] = {};
    char m_szTextEntryC[kFieldTextEntryBytes] = {};
    // The weather effects (built by InitializeScene, owned by the effect group) that the tile settling
    // hides, and the sky-off flag it sets.
    KXEffect* m_pRain = nullptr;
    KXEffect* m_pSnow = nullptr;
    KXEffect* m_pSnow2 = nullptr;
    int32_t m_bSkyOff = 0;

    // --- the per-frame update's steps (field_frame_steps.cpp holds the ones not yet filled) ---
    // Each is one step of FrameUpdate, given the frame's one clock value.
    void ProcessGuildEmblemResults();
    void UpdateAutoRecovery(uint32_t now);
    void UpdateFlightTravel(uint32_t now);
    void UpdateAffectIcons(uint32_t now);
    void UpdatePrizeCountdown(uint32_t now);
    void UpdateArenaTiles();
    void UpdateMapLoadedFlag(uint32_t now);
    void UpdateAutoHunt();
    void UpdateHoldArea();
    void UpdateDeathReturn(uint32_t now);
    void UpdateAnnounceTimeout(uint32_t now);
    void UpdateNewsLines(uint32_t now);
    void UpdatePointButtonRepeat(uint32_t now);
    void StopHouseSound(uint32_t now);
    void UpdateCompass();
    void UpdateMinimapMarks();
    void UpdateDestinationMarker();
    void UpdateSafeSpotNotice();
    void UpdateDarkZone();
    void UpdateTimedHudText(uint32_t now);
    void UpdateFixedTilePanels();
    void UpdateFieldMusic(uint32_t now, int32_t bInSafeZone);
    void UpdatePositionText();
    void UpdateAffectTimers(uint32_t now);
    void UpdateOwnMovement(uint32_t now);
    void UpdateScreenFade(uint32_t now);
    void UpdateSkyAndWeather(uint32_t now);
    void UpdateChatAutoClear(uint32_t now);
    void UpdateEventCountdown(uint32_t now);
    void UpdateAutoAttack(uint32_t now);
    // 1 ends the frame.
    int32_t UpdatePortals(uint32_t now);
    void UpdateNearbyFieldObjects();
    void SendKeepAlivePing();

    // --- per-frame update, window hooks, HUD placement, cooldown fill, party colours, recovery ---
    // The frame: the window hooks, the timed commands, then the scene's own steps, all on one clock value.
    int FrameUpdate(uint32_t uTime) override;
    // A test's observer of the frame: called after each step with its number (hooks 100 + their row, the
    // casino banner kFrameStepCasinoBanner). Its 1 after step 7 or 41 ends the frame as the step's own
    // 1 would; other answers are ignored. Null in the game.
    using FrameStepTrace = int32_t (*)(KXFieldScene& rScene, int32_t nStep);
    FrameStepTrace m_pfnFrameStepTrace = nullptr;
    // The window hooks, in the frame's order (each window's folder holds its hook).
    void UpdateGuildWindow();
    void RefreshHudCaption();
    void UpdateSlotMachineWindow(uint32_t now);
    void UpdateSicBoWindow(uint32_t now);
    void UpdateRouletteWindow(uint32_t now);
    void UpdateBlackjackWindow(uint32_t now);
    void UpdateBaccaratWindow(uint32_t now);
    void UpdateHiLoWindow(uint32_t now);
    void UpdateHorseRaceWindow(uint32_t now);
    void UpdateWorldBossMusic(uint32_t now, int32_t bCasinoOpen);
    void UpdateAuctionWindow(uint32_t now);
    void UpdateActivityCenterWindow(uint32_t now);
    void UpdateQuickMenuWindow();
    void UpdatePetBreedingWindow(uint32_t now);
    void UpdateWingWorkshopWindow(uint32_t now);
    void UpdateSkillFxWindow(uint32_t now);
    void UpdateGachaWindow(uint32_t now);
    void UpdateLoadoutWindow(uint32_t now);
    void UpdateMercenaryWindow(uint32_t now);
    void UpdateUpgradeGuideWindow(uint32_t now);
    void UpdateEnchantWindow(uint32_t now);
    void UpdatePointShopWindow(uint32_t now);
    void UpdateWorldBossWindow(uint32_t now);
    void UpdateHuntStatsWindow(uint32_t now);
    // 1 when one of its countdowns has just ended the game or left the field: the frame stops there.
    int32_t RunTimedCommands(uint32_t now);
    // The player's model again from the own character record (asked for by g_bRebuildPlayerModel).
    void RebuildPlayerModel();
    // The hunting settings and hunting put back after a reconnection's recovery.
    void RestoreHuntAfterRecovery();
    int32_t IsBaccaratWindowOpen();
    int32_t IsHiLoWindowOpen();
    int32_t IsHorseRaceWindowOpen();
    // The first open casino table (0 Tui Tong Zi .. 7 horse race), -1 none.
    int32_t GetCasinoIndex();
    // The prize countdown text and HUD controls 177566 and 22200 placed for g_nDisplayMode.
    void PlaceHudControls();
    // The skill bar's cells filled by the time since each skill's last cast.
    void UpdateSkillBarCooldowns(uint32_t now);
    // The party rows' name colours from their members' states.
    void UpdatePartyListColours();
    // MSG_FieldRequest649: the return after a death.
    void SendDeathReturnRequest();
    // The casino tables' root panels (null until built).
    SControl* m_pTuiTongZiWindow = nullptr;
    SControl* m_pSlotMachineWindow = nullptr;
    SControl* m_pSicBoWindow = nullptr;
    SControl* m_pRouletteWindow = nullptr;
    SControl* m_pBlackjackWindow = nullptr;
    // The index this frame's hooks 11 and 12 were given.
    int32_t m_nCasinoIndex = -1;
    // Whether the own character stood in a safe zone this frame (read by the field music).
    int32_t m_bInSafeZone = 0;
    // The two rows of the skill bar (slots 0..9 and 10..19).
    SGridControl* m_pSkillBarGrid = nullptr;
    SGridControl* m_pSkillBarGrid2 = nullptr;
    // Game clock of the last cast of each skill number.
    static constexpr int kSkillCastSlots = 248;
    uint32_t m_aSkillCastTime[kSkillCastSlots] = {};
    SListBox* m_pPartyList = nullptr;
    SText* m_pPrizeCountdownText = nullptr;
    ItemRollWindow m_ItemRollWindow;

    // --- guild emblem downloads, text tables ---
    // Binds the board, help, quest and teleport windows and fills them from their text files; once, while
    // InitializeScene builds the scene.
    void BuildHelpAndQuestWindows();
    // Opens (1) or closes (0, also closing the first other window shown) the teleport window with its fixed
    // list of five destinations; 0 when the teleport window, its list or (opening) a quest list is missing.
    int32_t ShowFixedTeleportList(int32_t nShow);
    // Rows of a coloured description file into a list (at most 100 lines); 1 when the file was read.
    int32_t LoadDescriptionText(SListBox* pList, const char* szFileName);
    // Forgets the value of the last server teleport list.
    void ClearTeleportListValue();
    // The main windows' show and toggle operations that the fixed list closes.
    void ShowSkillWindow(int32_t nShow);
    void ToggleCharacterWindow();
    void ShowCargoWindow(int32_t nShow);
    void ToggleInventory();
    void ShowNpcShopWindow(int32_t nShow);
    void ShowTradeWindow(int32_t nShow);
    void TogglePartyWindow();
    void ShowPlayerShop(int32_t nShow, int32_t nValue);
    // Per level 1..500 the mark of the last quest file naming it ('a', 'b', 'c', 'e', 'd'), 0 none.
    // One table with the characters' status messages, which read it (they keep it in their status links).
    static char (&QuestLevelCodes())[500];
    char (&m_aQuestLevelMarks)[500] = QuestLevelCodes();
    int32_t m_bFixedTeleportListOpen = 0;
    int32_t m_nGuidePage = 0;
    int32_t m_nTeleportListValue = 0;

    // --- affect icons, timers and countdowns ---
    static constexpr int kAffectSlots = 32;
    static constexpr int kNewsLines = 4;
    static constexpr int kNewsLineBytes = 128;
    static constexpr int kPartyAffectRows = 13;
    static constexpr int kAffectTimeBytes = 128;
    // Writes one own affect's remaining time (at most kAffectTimeBytes bytes with the NUL).
    void FormatAffectTime(char* text, int32_t seconds, int32_t value, int32_t entry);
    // The zone label (field_zone_label.cpp): the 15-minute countdown in it, and showing (1) or hiding (0) it.
    void ShowMinuteTimer();
    void ShowZoneLabel(int32_t bShow);

    // The two countdowns share one total of seconds; each has its own start.
    SText* m_pEventCountdownText = nullptr;
    int32_t m_bPrizeCountdown = 0;
    int32_t m_bEventCountdown = 0;
    uint32_t m_nPrizeCountdownStart = 0;
    uint32_t m_nEventCountdownStart = 0;
    int32_t m_nCountdownSeconds = 0;
    // The announcement panel and the timed HUD text with the times they were shown.
    SControl* m_pAnnouncePanel = nullptr;
    uint32_t m_nAnnounceTime = 0;
    SText* m_pTimedNoticeText = nullptr;
    uint32_t m_nTimedNoticeTime = 0;
    // News lines copied into the notice list (control 65944) every three minutes; 0 until the first copy.
    char m_aNewsLines[kNewsLines][kNewsLineBytes] = {};
    uint32_t m_nLastNewsTime = 0;
    SListBox* m_pNoticeList = nullptr;
    // The character window (control 65696) and the auto-repeat of its held point button.
    SControl* m_pCharacterWindow = nullptr;
    uint32_t m_nRepeatStamp = 0;
    int32_t m_bRepeating = 0;
    // When each own affect entry arrived (the affect messages stamp it; one array under both names).
    // The characters' status messages write the stamps (they keep them in their status links).
    static uint32_t (&OwnAffectStamps())[kAffectSlots];
    uint32_t (&m_aAffectStartTime)[kAffectSlots] = OwnAffectStamps();
    uint32_t (&m_adwAffectStamp)[kAffectSlots] = OwnAffectStamps();
    // Per own affect slot: the time label under the icon, its box and the icon.
    SText* m_apAffectTimeText[kAffectSlots] = {};
    SControl* m_apAffectBox[kAffectSlots] = {};
    class SPanel* m_apAffectIcon[kAffectSlots] = {};
    int32_t m_aAffectHighlight[kAffectSlots] = {};
    // When each icon began to blink (0 not blinking).
    uint32_t m_aAffectBlinkStart[kAffectSlots] = {};
    // The affect icon window (control 65788); the row is refreshed only while it exists.
    class SPanel* m_pAffectWindow = nullptr;
    SText* m_pAffectTooltip = nullptr;
    // The player's packed affect words (type in the high byte) and the icons over its name label.
    uint16_t m_awOwnPackedAffects[kAffectSlots] = {};
    class SPanel* m_apNameAffectIcon[kAffectSlots] = {};
    // The party list (rows carry the member's id) and the icons beside its first 13 rows.
    class SPanel* m_apPartyAffectIcon[kPartyAffectRows][kAffectSlots] = {};
    class SScrollBar* m_pPartyScrollBar = nullptr;
    // The full-screen fade (the duration is m_fFadeDuration).
    class SPanel* m_pFadePanel = nullptr;
    uint32_t m_nFadeStartTime = 0;
    // The zone label and when ShowZoneLabel showed it (0 hidden).
    SText* m_pZoneLabel = nullptr;
    uint32_t m_dwZoneLabelShownAt = 0;

    // --- zones and field music, sky, weather and ambient effects, fixed field objects ---
    // The zone flags, notices and music of the player's place (field_zones.cpp).
    uint8_t m_bArenaTilesLatch = 0;
    int32_t m_bSafeNoticeShown = 0;
    int32_t m_nLastRegion = -1;
    class SText* m_pCoordText = nullptr;
    SControl* m_pFieldObjectPanel = nullptr;
    // The own character's integer world x and y (world z); false without one.
    bool GetOwnCell(int32_t* pnX, int32_t* pnY) const;
    // The music switch: a new player for a changed track (only when the application has one); the track is
    // recorded in any case.
    void SwitchFieldMusic(int32_t nTrack);
    // MSG_FieldRequest657 with the region (never region 5), then the player's cell as the saved position.
    void SendRegionReport(int32_t nRegion);
    void CloseFieldObjectPanelOffColumn31(int32_t nTileX, int32_t nTileY);
    // Whether the timed HUD text is shown (the text belongs to the timers; see field_zones_notice.cpp).
    bool IsTimedNoticeShown() const;
    // Later services, least forms in the field input: the field-object panel (0 closes) and the heights of
    // the thunder area's three gates (1 raised, 0 sunk); the last flag asked is kept.
    void ShowFieldObjectPanel(int32_t nShow, int32_t nKind);
    void SetGateHeights(int32_t bRaised);
    int32_t m_nGateHeightsFlag = -1;
    // Sky, weather and ambient effects (field_weather.cpp).
    void UpdateThunderStrikes(uint32_t now);
    void SetWeatherLayers(int32_t bRain, int32_t bSnow, int32_t bSnow2);
    void UpdateClockSky(uint32_t now, int32_t nKind, int32_t x, int32_t y);
    void RunAmbientPass(uint32_t now, int32_t nKind, int32_t x, int32_t y);
    void UpdateLightning(uint32_t now, int32_t x, int32_t y);
    uint32_t m_nLastAmbientTime = 0;
    uint32_t m_nLastStormSoundTime = 0;
    uint32_t m_nLastArrowRainTime = 0;
    uint32_t m_nLastLightningTime = 0;
    int32_t m_nLightningCount = 0;
    // The thunder strike sequence: idle at count 0; the judgement skill starts it with count 1.
    uint32_t m_nThunderTime = 0;
    int32_t m_nThunderCount = 0;
    // The fixed field objects (field_objects.cpp): creates entry i once (id 15001 + i); the flag is not read.
    KXItem* PlaceFieldObject(int nIndex, int nFlag);
    // The current terrain's height, else the other tile slot's (loading a neighbour first when it is empty).
    float GetFieldObjectGroundHeight(float fX, float fZ);

    // --- own movement, automatic actions, portals (w7-37m) ---
    // The cell the scene last asked the player to walk to (one value with the move target cell).
    int32_t& m_nMoveTargetX = m_MoveTargetCell.m_nX;
    int32_t& m_nMoveTargetY = m_MoveTargetCell.m_nZ;
    // The start and destination of the last move report (one value each with the last move's cells).
    int32_t& m_nLastMoveFromX = m_LastMoveStart.m_nX;
    int32_t& m_nLastMoveFromY = m_LastMoveStart.m_nZ;
    int32_t& m_nLastMoveToX = m_LastMoveTarget.m_nX;
    int32_t& m_nLastMoveToY = m_LastMoveTarget.m_nZ;
    // Walking while the movement key is held (backwards); the key handlers toggle them.
    int32_t m_bKeyWalk = 0;
    int32_t m_bKeyWalkBack = 0;
    // When the automatic attack last attacked.
    uint32_t m_nLastAutoAttackTime = 0;
    // The map attribute under the player at the previous frame (while standing or walking).
    uint8_t m_nLastCellAttribute = 0;
    // The portal row of the last prompt (-1 none), and set from the first frame on a portal cell until the
    // prompt's answer ends it (EndPortalPrompt).
    int32_t m_nCurrentPortal = -1;
    int32_t m_bPortalArmed = 0;
    // The destination marker: two rings (meshes 316 and 317) and a glow (picture 232) in the effect group.
    FieldNodeRef<Tracked<KXEffectMesh>> m_pMoveMarkerRing;
    FieldNodeRef<Tracked<KXEffectMesh>> m_pMoveMarkerRing2;
    FieldNodeRef<Tracked<KXEffectBillBoard2>> m_pMoveMarkerGlow;
    // Creates the destination marker in the effect group (once the effect group exists).
    void BuildMoveMarker();
    // Walks the player to a world point: sets the move target, asks for the route when the route progress
    // allows, and forgets the automatic attack target and the pick-up item.
    void MoveToPoint(float fX, float fY, uint32_t dwTime);
    // The portal prompt's answer (either button) lets the next portal cell prompt again.
    void EndPortalPrompt();
    // The pieces of the movement step.
    void WalkByMovementKey(uint32_t now);
    void ReportOwnArrival(uint32_t now);
    // The pieces of the portal step: a notice for 3 s in the message panel, and the portal question of a
    // row (the box is shown also for a cell outside the table, as it stands).
    void ShowPortalNotice(int32_t nTextId);
    void AskPortalQuestion(int32_t nIndex);

    // --- minimap marks, position texts, flight travel (w7-37n) ---
    // Reads "minimap.dat" into the minimap marks.
    void LoadMinimapData();
    // The 256 dots and labels of the minimap marks under the minimap panel (control 289).
    void BuildMinimapMarkControls();

    // --- hunting skill cast, ground-item actions, automatic hunting (w7-38h) ---

    // --- field window helpers, character details page (w7-38p) ---

    // --- hunting panel reset, point-shop list, code panel (w7-38s) ---

    // --- small field rules, chat line, slot move, start-up grids, scene-built controls (w7-39r) ---

    // --- control bindings (w7-39b) ---

    // --- character drawing's field values ---
    // The one-frame main-light blackout that a character's darkening flash asks of the render device.
    static int32_t& LightBlackoutRequest();
    int32_t& m_bLightBlackout = LightBlackoutRequest();
    // A sky phase used instead of the clock while not 0.
    int32_t m_nSkyOverride = 0;
    // The three sealed objects the map object loader finds at the guardian's position (null none), the
    // game clock of the guardian's death show and its running flag.
    KXObject* m_apSealedObjects[3] = {};
    uint32_t m_dwGuardianShowTime = 0;
    int32_t m_bGuardianShowRunning = 0;
    // The minimap panel the characters' dots sit on (null: the control container takes them).
    SControl* m_pMinimapPanel = nullptr;
};

// Fills the item grids' table of window hooks with the field scene's windows; each entry acts on the
// current scene when that is a field scene and answers "not mine" otherwise.
void InstallFieldGridHooks();
