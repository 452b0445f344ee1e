// KXFieldScene: the field scene (the part the scene switch creates, and the members and toggles that the
// messages common to all scenes write: server date and time of day, area boss, chat list and chat modes).
#pragma once
#include <cstdint>

#include "casino/gacha_state.h"
#include "casino/roulette_state.h"
#include "casino/sic_bo_state.h"
#include "casino/slot_machine_state.h"
#include "casino/tui_tong_zi_state.h"
#include "field/chat_prefix.h"
#include "field/field_camera_mode.h"
#include "field/field_item_state.h"
#include "field/field_movement_ref.h"
#include "field/field_reconnect_fields.h"
#include "field/field_request_state.h"
#include "fieldtools/item_mix.h"
#include "fieldtools/item_roll_window.h"
#include "models/vector2.h"
#include "scenes/scene.h"
#include "ui/grid_messages.h"

class KXEffect;
struct CasinoRulesText;
// The chat clock the characters' chat messages write (characters/kx_human_chat_msgs.h).
extern uint32_t g_dwLastChatTime;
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
    // The server date ('!#' notices), kept where the own affect timers' day query looks for it; its time
    // of day ('!!' notices) is the item state's server clock.
    static int32_t (&ServerDate())[2];
    int32_t& m_nServerYear = ServerDate()[0];
    int32_t& m_nServerDayOfYear = ServerDate()[1];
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
    // The equipment grids take kind 0 with the flag 1, else 8; slot 15's grid always 8.
    void SetEquipmentGridKind(int32_t bNormal);
    // The confirm box's OK by request code (fieldinput/field_confirm_click.cpp; (w11-click) section).
    int32_t OnClick(int32_t nRequestCode);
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
    // The ground item the player walks to for picking it up (a checked reference: a deleted item reads
    // as none).
    FieldNodeRef<KXItem> m_pPickUpItem;

    // The own character's move and attack requests: the start and target cells of the last move
    // sent, the cell the player asked to walk to, the pending leave/reconnect/delayed action times and the
    // pacing stamps of attacks and pick-ups (the auto-attack flag is m_bAutoHunt's other name).
    FieldCell m_LastMoveStart{};
    FieldCell m_LastMoveTarget{};
    FieldCell m_MoveTargetCell{};
    // The four pending countdowns the move, attack and hunting requests wait for, in this order: logout,
    // leave for a reconnect, return portal and deferred item use (the named members below are these).
    uint32_t m_adwPendingActionTime[4] = {};
    // The last skill or attack request; the item grids' skill-list casts keep their last cast here too.
    uint32_t& m_dwLastAttackTime = g_FieldItemState.m_nLastSkillUseTime;
    uint32_t m_dwLastPickUpTime = 0;
    // What the own character's jumps leave here: its destination lies in tile row 26 or beyond, the map
    // attribute byte at the destination, and the special state a jump ends (EndOwnSpecialState).
    int32_t m_bFarRows = 0;
    uint8_t m_cOwnCellAttribute = 0;
    int32_t m_bOwnSpecialState = 0;
    // Ends the own character's special state (field_own_state.cpp): its offset joins its position, a
    // mount model is dropped or else its own look is rebuilt, and its motion starts again.
    void EndOwnSpecialState();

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
    // The HUD caption refresh's last shown HP, maximum HP, MP, maximum MP, shown level and the classic HP
    // gauge's picture; -1 forces the first refresh, so a 0 is shown too.
    int32_t m_anHudCaptionCache[kFieldHudCaptionValues] = {-1, -1, -1, -1, -1, -1};
    // The slot machine's spins left and shown reels. The Sic Bo, roulette and blackjack tables keep their
    // values with the scene in their own records (rounds left -1, the dice 4, 5, 6, the blackjack pay 250).
    int32_t m_nSlotMachineSetting = -1;
    int32_t m_anSlotMachineReels[3] = {4, 4, 4};
    // The item grid's pending value and the two pairs of pending item request values.
    int32_t m_nPendingGridValue = -1;
    int16_t m_asPendingItemRequestA[2] = {-1, -1};
    int16_t m_asPendingItemRequestB[2] = {-1, -1};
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
    // 1 until the fixed field objects' step has made its first pass over the table.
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

    // --- the per-frame update's steps ---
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
    // Game clock of the last cast of each skill number (the item grids' skill-list casts write it too).
    static constexpr int kSkillCastSlots = kSkillTimeCount;
    uint32_t (&m_aSkillCastTime)[kSkillCastSlots] = g_FieldItemState.m_anSkillUseTimes;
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
    // The announcement panel (window 880, whose rows are m_apPanel880Controls) and the time 1969 showed it;
    // the HUD counter text that 944 and 955 fill (its time is m_nHudCounterTime).
    SControl* m_pAnnouncePanel = nullptr;
    uint32_t m_nAnnounceTime = 0;
    SText* m_pTimedNoticeText = nullptr;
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
    // Per own affect slot: the time label under the icon (90432 + i), its box (1328 + i) and the icon
    // (90400 + i).
    SText* m_apAffectTimeText[kAffectSlots] = {};
    SControl* m_apAffectBox[kAffectSlots] = {};
    class SPanel* m_apAffectIcon[kAffectSlots] = {};
    int32_t m_aAffectHighlight[kAffectSlots] = {};
    // When each icon began to blink (0 not blinking).
    uint32_t m_aAffectBlinkStart[kAffectSlots] = {};
    // The affect icon window (control 65788); the row is refreshed only while it exists.
    class SPanel* m_pAffectWindow = nullptr;
    SText* m_pAffectTooltip = nullptr;
    // The icons over the player's name label; they show the player's own packed affect words.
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
    // The field-object panel (0 closes; field input). The thunder area's three gates are the beacon
    // objects that SetSpecialObjectsRaised lifts or sinks.
    void ShowFieldObjectPanel(int32_t nShow, int32_t nKind);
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

    // --- own movement, automatic actions, portals ---
    // The cell the scene last asked the player to walk to (one value with the move target cell).
    int32_t& m_nMoveTargetX = m_MoveTargetCell.m_nX;
    int32_t& m_nMoveTargetY = m_MoveTargetCell.m_nZ;
    // The start and destination of the last move report (one value each with the last move's cells).
    int32_t& m_nLastMoveFromX = m_LastMoveStart.m_nX;
    int32_t& m_nLastMoveFromY = m_LastMoveStart.m_nZ;
    int32_t& m_nLastMoveToX = m_LastMoveTarget.m_nX;
    int32_t& m_nLastMoveToY = m_LastMoveTarget.m_nZ;
    // The movement-key walk goes backwards (m_bKeyWalk, its switch, is the auto-run switch below); no key
    // turns it round.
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
    // The portal prompt's answer (either button) lets the next portal cell prompt again.
    void EndPortalPrompt();
    // The pieces of the movement step; the movement-key walk asks for each step through AutoRunStep.
    void WalkByMovementKey(uint32_t now);
    void ReportOwnArrival(uint32_t now);
    // The pieces of the portal step: a notice for 3 s in the message panel, and the portal question of a
    // row (the box is shown also for a cell outside the table, as it stands).
    void ShowPortalNotice(int32_t nTextId);
    void AskPortalQuestion(int32_t nIndex);

    // --- minimap marks, position texts, flight travel ---
    // Reads "minimap.dat" into the minimap marks.
    void LoadMinimapData();
    // The 256 dots and labels of the minimap marks under the minimap panel (control 289; found in the
    // controls when m_pMinimapPanel is not set yet), hidden until the frame places them; built once.
    void BuildMinimapMarkControls();
    static constexpr int kMinimapMarkControls = 256;
    SControl* m_apMinimapMarkDot[kMinimapMarkControls] = {};
    SControl* m_apMinimapMarkLabel[kMinimapMarkControls] = {};
    // The compass needle (control 291) and the server and channel text (control 6137).
    SControl* m_pCompass = nullptr;
    class SText* m_pServerText = nullptr;
    // The flight travel (field_flight.cpp). Routes 0..4; a route outside them is refused with a log line.
    void StartFlightTravel(int route);
    // Ends a flight at once (also early, from the move handling) and reports it.
    void EndFlightTravel();
    // 0 or -1 idle, 1 start route 0, 2 rising, 3 flying, 4 descending, 5 landing.
    int32_t m_nFlightState = 0;
    // 1 from the start to the end of a flight (one flag with the mount display's and the player's).
    static int32_t& FlyingFlag();
    int32_t& m_bFlying = FlyingFlag();
    uint32_t m_nFlightStateTime = 0;
    int32_t m_nFlightSavedMotion = 0;
    int32_t m_nFlightSavedRide = -1;
    int32_t& m_nFlightWaypoint = m_nFlightStep;
    float m_fFlightTargetX = 0.0f;
    float m_fFlightTargetY = 0.0f;
    int32_t m_bFlightBobDown = 0;
    // How far the flight has carried the player from where it rose (x, z).
    float m_fFlightOffsetX = 0.0f;
    float m_fFlightOffsetZ = 0.0f;
    // The two controls the flight step also places in display mode 5 (set by the scene construction).
    SControl* m_pFlightModeFiveA = nullptr;
    SControl* m_pFlightModeFiveB = nullptr;
    void PlaceFlightHudControls();
    void AddFlightBurst();
    void StepFlight(uint32_t now);
    float GroundHeightUnder(const KXHuman& rHuman) const;

    // --- hunting skill cast, ground-item actions, automatic hunting ---
    // The automatic hunting's cast of the selected skill-bar skill at a target: 1 when an attack message
    // was sent (also for skill 27 out of reach and a single-target skill short of mana), else 0. The cell
    // arguments and the extras are not read; the point gives a circle's centre or a cone's direction.
    int32_t CastSkillOnTarget(int32_t nCellX, int32_t nCellY, Vector3 vPoint, int32_t nExtraA, int32_t nExtraB,
                              KXHuman* pTarget);
    // The skill-bar rotation step after a cast (only while m_bSkillBarAuto is 1).
    void AdvanceSkillBarSlot();
    // The ground item under the mouse: picked up, opened or used (884); 1 when handled.
    int32_t UseGroundItemUnderMouse(uint32_t now);
    // Picks a ground item up when a bag grid has room for it (or it stacks); 0 and a line when full.
    int32_t PickUpGroundItemIfRoom(KXItem* pItem);
    // The automatic hunting's helpers (field_auto_hunt_moves.cpp).
    bool IsOutsidePatrolRange(const KXHuman* pObject) const;
    void ReturnToPatrolCenter();
    bool ApproachSkillTarget();
    bool FeedMount();
    // Services of the field input the hunting calls (src/fieldinput/field_hunt_services.cpp; the potions,
    // the first one of kind 1 in the bags, with the potion keys in field_item_use.cpp); its click action is
    // UseSelectedSkill.
    bool UseHpPotion();
    bool UseMpPotion();
    bool UseMountPotion();
    // The hunting's state: the current target (a deleted monster reads as none), the patrol centre
    // ((0, 0) none; the anchor the patrol button sets and the reconnect keeps), the pause start, the shown
    // skill-bar page (0 or 1) and the last walk home.
    NodeRef<KXHuman> m_pHuntTarget;
    int32_t& m_nPatrolCenterX = m_nHuntAnchorX;
    int32_t& m_nPatrolCenterY = m_nHuntAnchorY;
    uint32_t m_nHuntPauseTime = 0;
    int32_t m_nSkillBarPage = 0;
    uint32_t m_nLastWalkHomeTime = 0;
    // The skill-bar rotation: on while 1, over the last m_nSkillBarRotationSlots slots of the shown bar
    // (4 from the scene's construction).
    int32_t m_bSkillBarAuto = 0;
    int32_t m_nSkillBarRotationSlots = 4;
    // One value each with the move and attack stamps above.
    uint32_t& m_nLastAttackTime = m_dwLastAttackTime;
    int32_t& m_nMoveDestX = m_LastMoveTarget.m_nX;
    int32_t& m_nMoveDestY = m_LastMoveTarget.m_nZ;
    // The refine level of the item in equipment slot 4 (the field input refreshes it; the item grids'
    // casts read it too).
    int32_t& m_nCooldownLevel = g_FieldItemState.m_nCooldownRefineLevel;
    int32_t& m_nSlot4RefineLevel = m_nCooldownLevel;
    // The time of the last item action (shared with the item windows).
    uint32_t m_nLastItemActionTime = 0;
    // Replaceable by tests: the mount-food rule (null: IsFoodForMount) and the buff pass's click action
    // (null: UseSelectedSkill).
    bool (*m_pfnIsFoodForMount)(uint16_t wMountCode, uint16_t wFoodCode) = nullptr;
    int32_t (*m_pfnHuntClickAction)(KXFieldScene& rScene, int32_t nX, int32_t nY, Vector3 vPoint, uint32_t now,
                                    int32_t nFlag, KXHuman* pTarget) = nullptr;

    // --- field window helpers, character details page ---
    // Closing a crafting window: the bag items it held are free again, its request starts over, its
    // material items go (the cursor lets go of one it carries) and the grids take their normal kinds.
    void ResetThreeSlotCombine();
    void ResetEightSlotCombine();
    void ResetMissionWindow();
    void ResetItemMixWindow();
    // The combine confirm boxes' OK: text 274 when a required material is missing; sent only with at
    // least one placed bag slot.
    void SendThreeSlotCombine();
    void SendEightSlotCombine();
    // The tabs of bag pages 2 and 3 and their end-date labels from the two bag-extension slots.
    void RefreshBagExtensionTabs();
    // MSG_FieldRequest626 for the item on the cursor, at most once per 1000 ms; never for equipment.
    void RequestDropCarriedItem(uint32_t now);
    // 1 when a left click on the picked character is the character's (else the click moves the player).
    int32_t IsPickedCharacterClickable(KXHuman* pCharacter);
    // Control 8810: the picker window's 100 buttons lose their selected look.
    void DeselectListButtons();
    // Controls 8811..8815 and the picked-character click: nothing is done with the choice.
    void OnListChoice(int32_t nChoice);
    // Finds list window 17600 and its seven columns of ten rows; hides the window and the last four columns.
    void HideListWindowColumns();
    // Finds the three-slot material grids, the two bag-extension tabs and their labels, and offers the bag
    // tab refresh to the character messages. InitializeScene calls it once the layout is loaded.
    void BindWindowHelperControls();
    SGridControl* m_apThreeSlotMaterialGrids[3] = {};
    SControl* m_apBagExtensionTabs[2] = {};
    SControl* m_apBagExtensionLabels[2] = {};
    // 1 while the tab's page is the current bag page.
    uint8_t m_abyBagExtensionTabCurrent[2] = {};
    uint32_t m_dwLastDropRequestTime = 0;
    SControl* m_pListColumnWindow = nullptr;
    SControl* m_apListColumnRows[7][10] = {};

    // --- hunting panel reset, point-shop list, code panel ---
    // The hunting panel (found by BindHuntPanelControls): its two option buttons and two percent texts.
    void BindHuntPanelControls();
    // Keeps both option buttons' first look (InitializeScene, once the panel exists).
    void SaveHuntPanelButtons();
    // The panel's reset control: the hunting settings back to their defaults, the buttons to their kept look.
    void ResetHuntPanel();
    class SButton* m_pHuntOptionButtonA = nullptr;
    class SButton* m_pHuntOptionButtonB = nullptr;
    SText* m_pPotionPercentText = nullptr;
    SText* m_pMountCarePercentText = nullptr;

    // The older point-shop list panel (field_point_shop_list.cpp): MSG_PointShopPageRequest for the kept
    // category and page; the panel's controls (1 when taken); the item cells' clicks (always 0); 945 and
    // 2801 (1 for them, 0 for any other type).
    void RequestPointShopCategoryPage();
    int32_t OnPointShopListControl(int32_t nControlId);
    int32_t OnPointShopListCellClick(int32_t nGridKind, int32_t nControlId);
    int32_t OnReceivePointShopListMessage(const uint8_t* pMessage);
    // The point shop window's services the list panel calls (the trade folder holds them).
    void OpenPointShopWindow();
    void RefreshPointShopWindow();
    void OnReceivePointShopPage(const uint8_t* pMessage);

    // The code confirmation panel (field_code_panel.cpp): the server's 5269 (1), the panel drawn from the
    // kept code, and its confirm button (15766) sending the typed text back.
    void BindCodePanelControls();
    int32_t OnReceiveFieldFeature5269(const uint8_t* pMessage);
    void RefreshCodePanel();
    void OnCodePanelControl(int32_t nControlId);
    SControl* m_pCodePanel = nullptr;

    // The field's own messages after the ones every scene takes (fieldinput/field_message_routes.cpp).
    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override;

    // --- small field rules, chat line, slot move, start-up grids, scene-built controls ---
    // The leave-for-reconnect request (942, sent directly): keeps the own position, stamps the time.
    void SendLeaveForReconnect();
    uint32_t& m_nReconnectLeaveTime = m_adwPendingActionTime[1];
    // Sends the input control's text as a chat line (820) and echoes it into the list (null: no echo) in
    // one or two rows; the echo leaves out the first nPrefixLength bytes, the server gets them.
    void SendChatLine(SListBox* pList, const char* szSenderName, SControl* pInput, uint32_t dwColour,
                      int32_t nChannelValue, int32_t nPrefixLength);
    // The chat prefix the chat line's first characters chose ("-", "=", "@", "--", "@@" or empty).
    char m_szChatPrefix[kChatPrefixBufferBytes] = {};
    char* GetChatPrefixBuffer() override { return m_szChatPrefix; }
    // The slot-move highlight (m_pSlotMovePanel, 30 x 30 at (0, 0)) added to the controls, shown, coloured
    // 0x55FF0000; the item grids offer it their items.
    void BuildSlotMovePanel();
    // The equipment, bag and storage grids filled from the own record and the kept storage block.
    void FillStartupGrids();
    // The scene-built controls; the field start calls each at its own step, in this order: quiz window;
    // timer texts and zone label; chat window layout (group G bound); wing grid (with group R); then
    // FillStartupGrids; minimap dots (group S); character status window; reel panels; picker 8705 and
    // panel 8961; last the HUD bar fitting, once the HUD panels exist.
    void BuildQuizWindow();
    void BuildTimerTexts();
    void LayoutChatWindow();
    void BuildWingGrid();
    void SetUpMinimapDots();
    void SetUpCharacterStatusWindow();
    void BuildReelPanels();
    void BuildPickerPanel();
    void BindPanel8961();
    void FitHudBar();
    // The HUD bar's fitting factor: 0.90466666 of the render height over the bar's width (0 for no width).
    static float GetHudFitFactor(float fRenderHeight, float fBarWidth);
    static constexpr int kQuizAnswers = 4;
    static constexpr int kPickerButtons = 100;
    static constexpr int kPanel8961Controls = 9;
    class SPanel* m_pQuizWindow = nullptr;
    SText* m_pQuizQuestion = nullptr;
    class SButton* m_apQuizAnswers[kQuizAnswers] = {};
    // The event timer text is m_pEventCountdownText; its end value:
    uint32_t m_nEventTimerEnd = 0;
    int32_t m_nChatSizeStep = 0;
    SGridControl* m_pWingGrid = nullptr;
    class SReelPanel* m_apReelPanels[2] = {};
    class SButton* m_apPickerButtons[kPickerButtons] = {};
    SControl* m_apPanel8961Controls[kPanel8961Controls] = {};

    // --- control bindings ---
    // Binds one group ('A'..'V') of the layout's controls in its order and gives each its start state;
    // nStage picks the part of a group that the start runs at a later step (see field_bindings.h).
    void BindControlGroup(char cGroup, int32_t nStage = 0);
    // The references one per bound control id (null while the layout lacks it); ids without a role of
    // their own are kept in the group's table of the window they belong to.
    SControl* m_pWindow646 = nullptr;
    SGridControl* m_apWindow646Grids[10] = {};
    SControl* m_pHudLockPanel = nullptr;
    SControl* m_apHudLockControls[5] = {};
    SControl* m_apHudLockPairFirst[8] = {};
    SControl* m_apHudLockPairSecond[8] = {};
    SControl* m_pQuestNoticeWindow = nullptr;
    SText* m_apQuestNoticeAmountTexts[2] = {};
    SControl* m_pControl15715 = nullptr;
    SControl* m_pChatWindowFrame = nullptr;
    // Chat mode buttons 65673..65680 by id - 65673.
    class SButton* m_apChatModeButtons[8] = {};
    SControl* m_apChatBarControls[3] = {};
    SControl* m_apHudSideControls[5] = {};
    SControl* m_pHudButtonBar = nullptr;
    class SButton* m_pOption921Button = nullptr;
    // The option ToggleOption921 flips; its button shows selected while it is 0.
    int32_t m_nOption921 = 0;
    SControl* m_pControl645 = nullptr;
    SControl* m_pStepLampPanel = nullptr;
    SControl* m_apStepLamps[10] = {};
    SControl* m_pScreenPanel = nullptr;
    class SEditableText* m_pChatEditBox = nullptr;
    SControl* m_apGroupDControls[2] = {};
    SControl* m_pHoverButton65768 = nullptr;
    SControl* m_pHoverText65771 = nullptr;
    SControl* m_apGroupDTail[3] = {};
    SControl* m_apGroupEControls[7] = {};
    SControl* m_apGroupERun[10] = {};
    SControl* m_pControl255705 = nullptr;
    SText* m_apStatusPanelTexts[19] = {};
    SControl* m_apGroupFControls[2] = {};
    SControl* m_apSkillWindowCells[24] = {};
    SControl* m_apGroupFRun[12] = {};
    SControl* m_apSkillBarSlots[10] = {};
    SControl* m_apGroupFTail[5] = {};
    SControl* m_pHudBar = nullptr;
    SControl* m_pChatInputLine = nullptr;
    SControl* m_pChatSide90113 = nullptr;
    SControl* m_pChatSide90128 = nullptr;
    class SButton* m_pChatSide90114 = nullptr;
    SControl* m_pNameLabelPanel = nullptr;
    SText* m_pNameLabel = nullptr;
    SControl* m_pControl65613 = nullptr;
    SControl* m_pChatInputFrame = nullptr;
    SControl* m_pControl65787 = nullptr;
    SControl* m_apGroupIControls[13] = {};
    SControl* m_apGroupJControls[2] = {};
    SControl* m_pInventoryWindow = nullptr;
    SControl* m_pThreeSlotCombineWindow = nullptr;
    SListBox* m_pThreeSlotCombineText = nullptr;
    SControl* m_pEightSlotCombineWindow = nullptr;
    SGridControl* m_apEightSlotGrids[8] = {};
    SGridControl* m_apThreeSlotGrids[3] = {};
    SControl* m_pCasinoResultBanner = nullptr;
    SControl* m_pCasinoHistory = nullptr;
    SGridControl* m_pGrid6208 = nullptr;
    // 772..801 of the target area (773..777, 784 and 794..799 are kept a second time below).
    SControl* m_apTargetAreaControls[15] = {};
    SControl* m_pSystemMenuPanel = nullptr;
    SControl* m_pPlayerMenuPanel = nullptr;
    SControl* m_pModalWindow65885 = nullptr;
    SControl* m_apTargetPartyButtons[18] = {};
    SControl* m_pNpcShopWindow = nullptr;
    SControl* m_pNpcShopWindowBesideCargo = nullptr;
    SControl* m_pWindow576 = nullptr;
    SControl* m_pWindow2048 = nullptr;
    SControl* m_apWindow2048Controls[7] = {};
    SControl* m_pWindow65602 = nullptr;
    SControl* m_pControl65608 = nullptr;
    SControl* m_pSkillWindow = nullptr;
    SControl* m_apBagPageTabs[4] = {};
    SControl* m_apGroupOControls[2] = {};
    SControl* m_apStoragePageTabs[4] = {};
    // The auto-reconnect panel button (66818), its three-state option button (66821) and the two
    // reconnect percentage texts (66823, 66824) that the reconnect panel reads and writes.
    class SButton* m_pReconnectPanelButton = nullptr;
    class SButton* m_pReconnectOptionButton = nullptr;
    SText* m_apReconnectSettingTexts[2] = {};
    SControl* m_pControl65794 = nullptr;
    SControl* m_pHudMenuBar = nullptr;
    SControl* m_apHudMenuControls[4] = {};
    SControl* m_apHudMenuRun78001[32] = {};
    SControl* m_apHudMenuRun957001[33] = {};
    SControl* m_apHudMenuRun78042[8] = {};
    SControl* m_pControl82342 = nullptr;
    SGridControl* m_pGrid82345 = nullptr;
    SControl* m_apHudMenuTail[5] = {};
    class SProgressBar* m_pHpGauge = nullptr;
    class SProgressBar* m_pMpGauge = nullptr;
    SControl* m_apGaugeControls[3] = {};
    SControl* m_apStatusValueTexts[6] = {};
    SControl* m_pControl65636 = nullptr;
    SControl* m_pControl770 = nullptr;
    SControl* m_apPanel880Controls[5] = {};
    SControl* m_pControl65669 = nullptr;
    SControl* m_pControl65668 = nullptr;
    // Equipment grids by equipment slot (0 unused; 19 the wing grid the scene builds).
    SGridControl* m_apEquipmentGrids[20] = {};
    SGridControl* m_pKindTwentyThreeGrid = nullptr;
    SGridControl* m_pGrid65607 = nullptr;
    SGridControl* m_pGrid65598 = nullptr;
    SGridControl* m_pGrid65644 = nullptr;
    SGridControl* m_pGrid65645 = nullptr;
    SControl* m_apMinimapControls[4] = {};
    // The party window (475136) beside the party member list, and its toggle button 5742.
    SControl* m_pPartyWindow = nullptr;
    class SButton* m_pPartyWindowButton = nullptr;
    SControl* m_pNoticeWindow = nullptr;
    SListBox* m_pNoticeText = nullptr;
    SControl* m_pControl638 = nullptr;
    SControl* m_apGroupSControls[17] = {};
    SControl* m_apGroupSRun1617[3] = {};
    SControl* m_pControl15760 = nullptr;
    SControl* m_apGroupTControls[3] = {};
    SControl* m_pChannelWindow = nullptr;
    SListBox* m_pChannelList = nullptr;
    SControl* m_pPickerPanel = nullptr;
    SControl* m_pPanel8961 = nullptr;
    SControl* m_apAffectIconFrames[32] = {};
    SControl* m_pControl65798 = nullptr;
    SControl* m_apTargetAreaSecond[12] = {};
    SControl* m_apGroupVControls[3] = {};
    SControl* m_pControl1054278 = nullptr;
    // Where the reconnect's position recovery (and the automatic hunt) returns the own character.
    int32_t m_nHuntAnchorX = 0;
    int32_t m_nHuntAnchorY = 0;
    FieldReconnectFields* GetReconnectFields() override;
    FieldReconnectFields m_ReconnectFields{m_pReconnectPanelButton,
                                           m_apReconnectSettingTexts[0],
                                           m_apReconnectSettingTexts[1],
                                           m_pReconnectOptionButton,
                                           m_nHuntAnchorX,
                                           m_nHuntAnchorY};

    // --- field start ---
    // The start's parts in their order (field_start*.cpp): the steps up to the world, the world's two
    // parts around the bindings and grids, the effects and sound, the kept notice lines, the three start
    // messages. InitializeScene runs them all.
    void RunFieldStart();
    // The rebuild drops every control reference with the old container before the start runs again.
    int ReinitializeScene() override;
    void ForgetControlReferences();
    // Hands the start's world objects (own character, sun, sky, group node, weather, ground marker) to the
    // deferred deletion before a rebuild makes new ones.
    void DropStartWorld();
    void StartWorldFirstPart();
    void StartWorldSecondPart();
    void StartFieldEffects();
    void AddKeptNoticeLines();
    void SendKeptTabText();
    void StartFieldAutoReconnect(uint32_t now);
    // A test's observer of the build hooks: called with each hook's number (1..55) just before the hook
    // runs. Null in the game.
    using StartHookProbe = void (*)(KXFieldScene& rScene, int32_t nHook);
    StartHookProbe m_pfnStartHookProbe = nullptr;
    void ProbeStartHook(int32_t nHook) {
        if (m_pfnStartHookProbe != nullptr) {
            m_pfnStartHookProbe(*this, nHook);
        }
    }
    // The start tile's file names, the map attribute under the start cell, the lit step lamps asked.
    static constexpr int kStartPathBytes = 64;
    char m_szStartTrnPath[kStartPathBytes] = {};
    char m_szStartDatPath[kStartPathBytes] = {};
    uint8_t m_byStartMapAttribute = 0;
    // The start tile's terrain failed to load; reported once the own character is placed.
    int32_t m_bStartTerrainFault = 0;
    int32_t m_nStepLampCount = 0;
    // The plain group node the start adds beside the sky.
    TreeNode* m_pStartGroupNode = nullptr;
    // The build hooks of the other field windows (their folders' *_field_hooks.cpp).
    void BuildRankingPanel();
    void InitPartyListWindow();
    void BuildPlayerShopPanel();
    void BuildDropListWindow();
    void BuildCasinoRulesWindow();
    void BuildGambleRankingWindow();
    // Keeps the Tui Tong Zi window 61100 in m_pTuiTongZiWindow (null without one).
    void BuildTuiTongZiWindow();
    void BuildSlotMachineWindow();
    void BuildSicBoWindow();
    void BuildRouletteWindow();
    void BuildBlackjackWindow();
    void BuildBaccaratWindow();
    void BuildHiLoWindow();
    void BuildHorseRaceWindow();
    // The casino window's buttons on a parent (nothing without one) at design (x, y) for game nGame.
    void AddGambleRankingButton(SControl* pParent, int32_t nGame, float fX, float fY);
    void AddCasinoRulesButton(SControl* pParent, int32_t nGame, float fX, float fY);
    void AddCasinoHistoryButton(SControl* pParent, int32_t nGame, float fX, float fY);
    void BuildTitlesWindow();
    void BuildGuildWindow();
    void BuildAuctionWindow();
    void BuildPlayerShopWindow();
    void BuildActivityCenterWindow();
    void BuildQuickMenuWindow();
    void BuildFriendsWindow();
    void BuildWingWorkshopWindow();
    void BuildSkillFxWindow();
    void BuildGachaWindow();
    void BuildEnchantWindow();
    void BuildPointShopWindow();
    void BuildPetBreedingWindow();
    void BuildWorldBossWindow();
    void BuildUpgradeGuideWindow();
    void BuildPartyBoardWindow();
    void BuildHelpDeskWindow();
    void BuildScrollMacroWindow();
    void BuildTopUpButtons();
    void BuildLoadoutWindow();
    void BuildMercenaryWindow();
    void BuildDollRankingWindow();
    void BuildCharacterLookupWindow();
    void BuildBattleRoyaleRankingWindow(int32_t nKind);
    void PlaceRankingPanel();
    void CreateHudPanels();
    // The field input's services the start calls (the step lamps, the auto-hunt switch and the cooldown
    // level in fieldinput/field_start_services.cpp, the others in their own files there).
    void SetStepLights(int32_t nCount);
    void CycleCameraMode();
    void ToggleAutoHunt();
    void UpdateCooldownRefineLevel();
    void RefreshSkillBars();
    bool OnSkillBarKey(int32_t nChar, int32_t nEvent = 0);
    // The HUD's auto-hunt switch: button 312 and the step lamps of group 65648 (the start turns it on
    // once); a kill by the player clears the hunt target while it is on. Whether and how the hunting runs
    // is its mode, g_nAutoHuntMode, which the hunting controls set; a reconnect keeps both.
    uint8_t m_bAutoHunt = 0;
    // The characters' and the frame's name for the same switch: while it is on, a clicked target is kept
    // and attacked every frame, and the own character walks to it when it is out of reach.
    uint8_t& m_bAutoAttack = m_bAutoHunt;
    // The chat line's and whisper word's recall lists (newest first) and their cursors, cleared by the start.
    static constexpr int kChatHistoryRows = 5;
    int16_t m_nChatHistoryCursor = 0;
    int16_t m_nWhisperHistoryCursor = 0;
    char m_szChatHistory[kChatHistoryRows][128] = {};
    char m_szWhisperHistory[kChatHistoryRows][16] = {};

    // --- auto reconnect button, sort buttons, exit countdown, ping, dolls, attacking the picked target ---
    // Built by the field start (its build hooks 45 and 46) and refreshed whenever the reconnect state changes.
    void BuildAutoReconnectButton();
    void BuildSortButtons();
    void RefreshAutoReconnectButton();
    // 4007 and 4042 hand over the 32-bit value at +12; 4033 the whole message. 1 = consumed.
    int32_t OnReceiveAutoReconnectAllowed(int32_t nValue);
    int32_t OnReceiveSortItems(int32_t nValue);
    int32_t OnReceiveExitCountdown(const uint8_t* pMessage);
    // The exit countdown's frame part (the timed commands call it) and its stop (notice: the cancel text).
    void UpdateExitCountdown(uint32_t now);
    void StopExitCountdown(int32_t bNotice);
    // The auto-run switch (']' flips it); every new countdown value switches it off. The frame's
    // movement-key walk runs while it is on, and the destination marker stays hidden meanwhile.
    int32_t m_bAutoRun = 0;
    int32_t& m_bKeyWalk = m_bAutoRun;
    // A left click on a picked character: a plain attack (925, or 926 with a second target) within reach, else
    // a walk into reach; 0 refused (the caller tries another action), 1 used. Key state as the mouse
    // message's (MK_SHIFT); a ground height below -5000 means nothing was hit.
    int32_t AttackPickedTarget(uint32_t uKeyState, float fGroundX, float fGroundY, float fGroundZ, uint32_t now);
    // The picked character (one value with the scene base's), the last skill or attack request (one value
    // with the attack pacing stamp) and when the walk toward a target began.
    KXHuman*& m_pSelectedTarget = m_pPickedHuman;
    uint32_t& m_dwLastSkillRequest = m_dwLastAttackTime;
    uint32_t m_dwApproachStart = 0;
    // While an attack motion (4..9) of the own character plays out its length with the left button held, a
    // click neither walks nor approaches.
    bool IsAttackMotionLocked(uint32_t now) const;

    // --- quest notice, teleport list, sparring, OX quiz, hunting statistics ---
    // Build hooks 15, 16 and 37 of the field start.
    void BuildSparringWindow();
    void BuildOxQuizWindow();
    void BuildHuntStatsWindow();
    // 839, 53040, 3986, 3988, 3989, 4035 (the dispatcher checks the exact sizes first). 1 = consumed.
    int32_t OnReceiveQuestNotice(const uint8_t* pMessage);
    int32_t OnReceiveQuestText(const uint8_t* pMessage);
    int32_t OnReceiveTeleportList(const uint8_t* pMessage);
    int32_t OnReceiveSparringResult(const uint8_t* pMessage);
    int32_t OnReceiveOxQuiz(const uint8_t* pMessage);
    int32_t OnReceiveLootNotice(const uint8_t* pMessage);
    // Sparring window 61850 and OX quiz window 61860 (owned by the control container once built).
    class SFlatWindow* m_pSparringWindow = nullptr;
    class SText* m_pSparringTitle = nullptr;
    class SText* m_apSparringLines[8] = {};
    void PlaceSparringWindow();
    class SFlatWindow* m_pOxQuizWindow = nullptr;
    class SText* m_pOxQuizTitle = nullptr;
    class SText* m_apOxQuizLines[3] = {};
    float m_fOxQuizRowHeight = 0.0f;
    void PlaceOxQuizWindow();
    // The hunting statistics panel 62240: its title, eight label/value rows and the game time of its last
    // refresh (0 none). UpdateHuntStatsWindow runs every frame.
    class SFlatWindow* m_pHuntStatsWindow = nullptr;
    class SText* m_pHuntStatsTitle = nullptr;
    class SText* m_apHuntStatsLabels[8] = {};
    class SText* m_apHuntStatsValues[8] = {};
    uint32_t m_uHuntStatsRefreshTime = 0;
    // The shared list window 12544: teleport mode while the list value is non-zero and the window shows.
    int32_t m_nTeleportListCount = 0;
    int32_t IsTeleportWindowOpen();
    void LoadPortalPositions(int32_t nFirst, int32_t nLast);
    // Whether the quest subject list owns the shared list window; LoadQuestSubjects(1) fills the window from
    // the four quest subject files and shows it, (0) hides it.
    int32_t m_bQuestSubjectListShown = 0;
    void LoadQuestSubjects(int32_t nShow);
    // The item-use request waiting for a destination (cleared when a teleport list opens): the portal
    // item's use that the item grid keeps.
    uint8_t (&m_PendingUseItemMsg)[36] = g_FieldItemState.m_abyPortalUse;

    // --- message dispatcher ---
    // The kept server move (80 bytes, written by HandleServerMove while the connection is still open) that
    // the next lost connection replays, and the start time of a pending channel change (ms, 0 none).
    uint8_t m_ServerMoveMessage[80] = {};
    uint32_t m_nChannelChangeTime = 0;
    // 262, 447, 449, 712: nothing done, 0 (the walk goes on). 453, 889: nothing done, 1.
    int32_t PassMessageOn(const uint8_t* pMessage);
    int32_t ConsumeMessage(const uint8_t* pMessage);
    // The elemental-scroll macro's bookkeeping for every message past the scene base (fieldtools).
    void RecordMacroPosition();
    void RefreshScrollMacroAfterMessage();
    // The field input's message receivers (their own files in src/fieldinput).
    int32_t OnReceiveServerTextId(const uint8_t* pMessage);
    int32_t OnReceiveNpcShopList(const uint8_t* pMessage);
    int32_t OnReceiveFieldValue395(const uint8_t* pMessage);
    int32_t OnReceiveFieldNotice397(const uint8_t* pMessage);
    int32_t OnReceiveNpcShopClose(const uint8_t* pMessage);
    int32_t OnReceiveCargoClose(const uint8_t* pMessage);
    int32_t OnReceiveItemPrices450(const uint8_t* pMessage);
    int32_t OnReceiveQuizQuestion(const uint8_t* pMessage);
    int32_t OnReceiveFieldState658(const uint8_t* pMessage);
    int32_t OnReceiveChatSay(const uint8_t* pMessage);
    int32_t OnReceiveChatCommand(const uint8_t* pMessage);
    int32_t OnReceiveKillNotice(const uint8_t* pMessage);
    int32_t OnReceivePartyMemberRow(const uint8_t* pMessage);
    int32_t OnReceivePartyMemberLeft(const uint8_t* pMessage);
    int32_t OnReceivePartyStart(const uint8_t* pMessage);
    int32_t OnReceiveShopItemSold(const uint8_t* pMessage);
    int32_t OnReceiveDominationTime(const uint8_t* pMessage);
    int32_t OnReceiveFieldValue931(const uint8_t* pMessage);
    int32_t OnReceiveWindowToggle932(const uint8_t* pMessage);
    int32_t OnReceiveCloseCraftWindows(const uint8_t* pMessage);
    int32_t OnReceiveGuildWords(const uint8_t* pMessage);
    int32_t OnReceiveFieldValue940(const uint8_t* pMessage);
    int32_t OnReceiveLeaveGame(const uint8_t* pMessage);
    int32_t OnReceiveFieldValue944(const uint8_t* pMessage);
    int32_t OnReceiveFieldText946(const uint8_t* pMessage);
    int32_t OnReceiveWindowHide947(const uint8_t* pMessage);
    int32_t OnReceiveFieldCounter955(const uint8_t* pMessage);
    int32_t OnReceiveFieldCounter975(const uint8_t* pMessage);
    int32_t OnReceiveFieldCounter976(const uint8_t* pMessage);
    int32_t OnReceiveNpcShopPage(const uint8_t* pMessage);
    int32_t OnReceiveRewardDays(const uint8_t* pMessage);
    int32_t OnReceiveGuildInvite(const uint8_t* pMessage);
    int32_t OnReceiveEventTimer(const uint8_t* pMessage);
    int32_t OnReceiveFieldValues1877(const uint8_t* pMessage);
    int32_t OnReceiveFieldList1969(const uint8_t* pMessage);
    int32_t OnReceiveChannelChange(const uint8_t* pMessage);
    int32_t OnReceivePositionRecoveryFailed(const uint8_t* pMessage);
    int32_t OnReceivePartyRecoveryData(const uint8_t* pMessage);
    int32_t OnReceivePartyRecoveryFailed(const uint8_t* pMessage);
    int32_t OnReceiveTooltipRecord(const uint8_t* pMessage);
    int32_t OnReceiveEventRecord4002(const uint8_t* pMessage);
    int32_t OnReceiveEventRecord4004(const uint8_t* pMessage);
    int32_t OnReceiveFieldFlag4029(const uint8_t* pMessage);
    int32_t OnReceiveMovePacing(const uint8_t* pMessage);
    int32_t OnReceiveFieldValue4056(const uint8_t* pMessage);
    int32_t OnReceiveNpcShopList6095(const uint8_t* pMessage);
    int32_t OnReceiveCurrencyInfo(const uint8_t* pMessage);
    int32_t OnReceiveRecoveryTimer(const uint8_t* pMessage);
    int32_t OnReceivePartyRecoveryDone(const uint8_t* pMessage);
    int32_t OnReceivePartyRecoveryEnd(const uint8_t* pMessage);
    int32_t OnReceiveFieldValue43761(const uint8_t* pMessage);
    int32_t OnReceiveFieldTimer50801(const uint8_t* pMessage);
    // Receivers of the field tools' receivers (fieldtools/fieldtools_field_receivers.cpp).
    int32_t OnReceiveDropListRequest(const uint8_t* pMessage);
    int32_t OnReceiveDropListData(const uint8_t* pMessage);
    // Receivers of trade and shops (trade/trade_field_receivers.cpp).
    int32_t OnReceiveShopList3057(const uint8_t* pMessage);
    int32_t OnReceiveAuctionList(const uint8_t* pMessage);
    int32_t OnReceiveAuctionReply3970(const uint8_t* pMessage);
    int32_t OnReceiveAuctionReply3971(const uint8_t* pMessage);
    int32_t OnReceiveAuctionReply3973(const uint8_t* pMessage);
    int32_t OnReceiveAuctionReply3974(const uint8_t* pMessage);
    int32_t OnReceiveAuctionReply3975(const uint8_t* pMessage);
    int32_t OnReceiveAuctionReply3976(const uint8_t* pMessage);
    void OpenAuctionWindow();
    int32_t OnReceiveTopUpPage(const uint8_t* pMessage);
    int32_t OnReceiveTopUpResult(int32_t nValue);
    int32_t OnReceivePointShopRequest(const uint8_t* pMessage);
    int32_t OnReceivePointShopReply(const uint8_t* pMessage);
    int32_t OnReceivePlayerShop14715(const uint8_t* pMessage);
    // Receivers of character progression (progression/progression_field_receivers.cpp).
    int32_t OnReceiveWingState(const uint8_t* pMessage);
    int32_t OnReceiveSkillEffectState(const uint8_t* pMessage);
    int32_t OnReceiveWingLooks(const uint8_t* pMessage);
    int32_t OnReceiveEnchantResult(const uint8_t* pMessage);
    int32_t OnReceiveEnchantState(const uint8_t* pMessage);
    int32_t OnReceivePetState(const uint8_t* pMessage);
    int32_t OnReceivePetResult(const uint8_t* pMessage);
    int32_t OnReceiveLoadoutList(const uint8_t* pMessage);
    int32_t OnReceiveLoadoutResult(int32_t nValue);
    // Receivers of mercenaries (mercenaries/mercenaries_field_receivers.cpp).
    int32_t OnReceiveMercenaryFlags(int32_t nValue);
    int32_t OnReceiveMercenaryList(const uint8_t* pMessage);
    int32_t OnReceiveMercenaryUpdate4086(const uint8_t* pMessage);
    int32_t OnReceiveMercenaryUpdate4088(const uint8_t* pMessage);
    int32_t OnReceiveMercenaryUpdate4090(const uint8_t* pMessage);
    // Receivers of social, rankings and events (social/social_field_receivers.cpp).
    void OnReceiveInspect(const uint8_t* pMessage);
    void OnReceiveRankingPage(int32_t nValue);
    int32_t OnReceiveTitleList(const uint8_t* pMessage);
    int32_t OnReceiveGuildInfo(const uint8_t* pMessage);
    int32_t OnReceiveGuildMembers(const uint8_t* pMessage);
    int32_t OnReceiveActivityCenterState(const uint8_t* pMessage);
    int32_t OnReceiveActivityCenterListPage(const uint8_t* pMessage);
    int32_t OnReceiveFriendList(const uint8_t* pMessage);
    int32_t OnReceiveGuildRecord(const uint8_t* pMessage);
    int32_t OnReceiveWorldBossStatus(const uint8_t* pMessage);
    int32_t OnReceiveWorldBossRanking(const uint8_t* pMessage);
    int32_t OnReceiveGuildPanelValues(const uint8_t* pMessage);
    int32_t OnReceivePartyBoardPage(const uint8_t* pMessage);
    int32_t OnReceivePartyBoardEnabled(const uint8_t* pMessage);
    int32_t OnReceivePartyBoardApplication(const uint8_t* pMessage);
    int32_t OnReceiveHelpDeskMessages(const uint8_t* pMessage);
    int32_t OnReceiveWorldBossRewards(const uint8_t* pMessage);
    int32_t OnReceiveCharacterLookup(const uint8_t* pMessage);
    int32_t OnReceiveDollRanking(const uint8_t* pMessage);
    // Receivers of casino and mini-games (casino/casino_field_receivers.cpp).
    int32_t OnReceiveTuiTongZiOpen(const uint8_t* pMessage);
    int32_t OnReceiveTuiTongZiResult(const uint8_t* pMessage);
    int32_t OnReceiveSlotMachineOpen(const uint8_t* pMessage);
    int32_t OnReceiveSlotMachineResult(const uint8_t* pMessage);
    int32_t OnReceiveGambleRanking(const uint8_t* pMessage);
    int32_t OnReceiveSicBoOpen(const uint8_t* pMessage);
    int32_t OnReceiveSicBoResult(const uint8_t* pMessage);
    int32_t OnReceiveRouletteOpen(const uint8_t* pMessage);
    int32_t OnReceiveRouletteResult(const uint8_t* pMessage);
    int32_t OnReceiveBlackjackOpen(const uint8_t* pMessage);
    int32_t OnReceiveBlackjackResult(const uint8_t* pMessage);
    int32_t OnReceiveBaccaratOpen(const uint8_t* pMessage);
    int32_t OnReceiveBaccaratResult(const uint8_t* pMessage);
    int32_t OnReceiveHiLoOpen(const uint8_t* pMessage);
    int32_t OnReceiveHiLoResult(const uint8_t* pMessage);
    int32_t OnReceiveHorseRaceBetResult(const uint8_t* pMessage);
    int32_t OnReceiveCasinoHistory(const uint8_t* pMessage);
    int32_t OnReceiveGachaInfo(const uint8_t* pMessage);
    int32_t OnReceiveGachaPlayResult(const uint8_t* pMessage);
    int32_t OnReceiveGachaMultiPlayResult(const uint8_t* pMessage);

    // --- characters, monsters and ground objects entering view ---
    // 867/868 (one handler), 622, 884, 367, 930, 1002, 870/876 (one handler).
    int32_t OnReceiveCreateHuman(const uint8_t* pMessage);
    int32_t OnReceiveCreateGroundObject(const uint8_t* pMessage);
    int32_t OnReceiveObjectEffect884(const uint8_t* pMessage);
    int32_t OnReceiveRemoveObject(const uint8_t* pMessage);
    int32_t OnReceiveAreaEffect(const uint8_t* pMessage);
    int32_t OnReceiveHighlightObjects(const uint8_t* pMessage);
    int32_t OnReceiveObjectMove(const uint8_t* pMessage);
    // A party row of the member that came into view: marked on the minimap, out-of-view states cleared.
    void MarkPartyRowInView(int32_t nId);
    // The own cell as last sent or received in a move (one value with the last move's destination) and
    // the walk target (one value with the move target cell); the monster of model kind 56 / sub kind 0
    // last seen is the area boss.
    int32_t& m_nMoveCellX = m_nMoveDestX;
    int32_t& m_nMoveCellY = m_nMoveDestY;
    int32_t& m_nWalkTargetX = m_nMoveTargetX;
    int32_t& m_nWalkTargetY = m_nMoveTargetY;
    int32_t& m_nSpecialMonsterId = m_nAreaBossId;

    // --- own character and account data, item slots, model rebuild, status panel, sky state ---
    // 266, 276, 278, 825, 903, 904, 888, 373, 369, 890, 886.
    int32_t OnReceiveLoginReply(const uint8_t* pMessage);
    int32_t OnReceiveEnterWorld(const uint8_t* pMessage);
    int32_t OnReceiveBackToCharacterSelect(const uint8_t* pMessage);
    int32_t OnReceiveStorageGold(const uint8_t* pMessage);
    int32_t OnReceiveStorageGoldWithdraw(const uint8_t* pMessage);
    int32_t OnReceiveStorageGoldDeposit(const uint8_t* pMessage);
    int32_t OnReceiveSkillBarUpdate(const uint8_t* pMessage);
    int32_t OnReceiveInventorySlotUpdate(const uint8_t* pMessage);
    int32_t OnReceiveItemGoldUpdate(const uint8_t* pMessage);
    int32_t OnReceiveItemRequest890(const uint8_t* pMessage);
    int32_t OnReceiveMoveItem(const uint8_t* pMessage);
    // The status panel's texts from the own record; nFlags 0x10 and 0x01 pick the parts.
    void RefreshStatusPanel(int32_t nFlags);
    // Both weapon trails of the character for an attack with the skill's low byte.
    void SetWeaponTrailStyle(KXHuman* pHuman, uint8_t bySkill);
    // The beacon object and its two billboards raised (1) or lowered (0).
    void SetSpecialObjectsRaised(int32_t bRaised);
    // The chat-mode pair 65679 / 65675 after the server's chat-mode confirmation.
    void ToggleChatModePair(int32_t nValue);
    // The shared text-entry box opened for input codes 8, 11 and 3 (the player shop's text).
    void PromptInput8();
    void PromptInput11();
    void PromptPlayerShopText();
    // False (nothing changed) when the prompt text or the edit box is missing.
    bool OpenInputPrompt(int32_t nCode, int32_t nPromptText, int32_t nLongest);
    // A line in the second chat list (65944); the chat edit box is emptied and loses the focus.
    void ShowSystemLine(const char* szText);
    // The chat list's height and rows for m_nChatSizeStep.
    void ResizeChatList();
    // Flips picker button 0..99 of panel 8705.
    void TogglePickerButton(int32_t nIndex);
    uint8_t m_bChatMode65679 = 0;
    // The gold, storage gold and level (stored level + 1) the status panel showed last.
    int32_t m_nShownGold = 0;
    int32_t m_nShownStorageGold = 0;
    int32_t m_nShownLevel = 0;
    // Game time of the last chat list change; the characters' chat messages write the same clock.
    uint32_t& m_nLastChatTime = g_dwLastChatTime;

    // --- window family, small operations (w9-42w) ---
    // The window family: each opens or closes its window and closes those sharing its place.
    void ShowHellStoreWindow(int32_t nShow);
    void ToggleWorldMap();
    void ShowMissionWindow(int32_t nShow);
    void ShowEightSlotCombineWindow(int32_t nShow);
    void ShowThreeSlotCombineWindow(int32_t nShow);
    void ShowItemMixWindow(int32_t nShow);
    void ToggleOption307();
    void ShowTeleportListWindow(int32_t nShow, int32_t nPage);
    void ShowSkillShopWindow();
    int32_t m_nHellStoreValueA = 0;
    int32_t m_nHellStoreValueB = 0;
    int32_t m_aTeleportSelection[9] = {};
    int32_t m_bShopPriceTooltips = 0;
    // The value of message 43761; the NPC shop window's closing sends it back as 0.
    int32_t m_nFieldValue43761 = 0;
    uint32_t m_dwTradeEndTime = 0;
    // Names and bars over the characters shown (the overhead labels read it); 'n' and HUD button 307, which
    // shows the opposite, flip it.
    int32_t m_bOption307 = 1;
    // Small operations behind buttons and keys.
    void ToggleWhisperMode();
    void ToggleGuildChatMode();
    void ToggleTradeChatMode();
    void ResetGridMode();
    void CancelPetRename();
    void ToggleOption921();
    void ToggleStatusDetail();
    void SendFieldValue43761(int32_t nValue);
    // 'a' or 'A' toggles the scroll macro window (1); any other character 0.
    int32_t OnScrollMacroKey(int32_t nChar);
    void EmptyHook();
    void OpenPlayerMenu(uint32_t uNow);
    // Sends the naming request kept in m_PetRenameMessage with the typed name (texts 15..17 refuse it).
    void SendPetRename();
    // The scroll macro window's toggle (field tools) and the guild panel's page (social).
    void ToggleScrollMacroWindow();
    void ShowGuildPanelPage(int32_t nPage);
    // Camera mode 0..2 (the ground pick reads it as g_nFieldCameraMode); the skip flag 1 passes over mode
    // 1; the lock stops the cycle.
    int32_t& m_nCameraMode = g_nFieldCameraMode;
    int32_t m_bCameraSkipMode1 = 0;
    int32_t m_bCameraLocked = 0;
    int32_t m_bCameraChanged = 0;
    int32_t m_nViewToggle = 0;
    int32_t m_nPendingGridMode = 0;
    // The storage slot whose item the text-entry box marked (-1 none).
    int32_t m_nMarkedStorageSlot = -1;
    int32_t m_nPlayerMenuTargetId = 0;
    uint32_t m_dwPlayerMenuTime = 0;
    int32_t m_bPlayerMenuOpened = 0;
    char m_szPlayerMenuText[128] = {};
    uint32_t m_dwPetRenameTime = 0;

    // --- skill bars, item uses, NPC shop lists, HUD values and server tables (w9-42s) ---
    // The 52-byte naming item request (MSG_FieldRequest972) kept between PromptPetRename and SendPetRename.
    uint8_t m_PetRenameMessage[52] = {};
    // HUD values and server tables (the value of 43761 is the window family's m_nFieldValue43761): the HUD
    // counter's time and total, the guild relation byte of 936. 1009's shown flag and time are the prize
    // countdown's m_bPrizeCountdown and m_nPrizeCountdownStart.
    uint32_t m_nHudCounterTime = 0;
    int32_t m_nHudCounterTotal = 0;
    uint8_t m_byGuildRelation = 0;
    // NPC shop lists: the special merchant's flags (the price page of 1000 is the item state's paged shop)
    // and the open field shop's values that the buy request (920) sends.
    static constexpr int kPricePageEntries = 10;
    static constexpr int kPricePageEntryBytes = 16;
    static constexpr int kFieldShopSlots = 40;
    int32_t m_bSpecialMerchantClicked = 0;
    // The special merchant's shop is the one whose prices are in tokens (the item tooltips read it).
    int32_t& m_bSpecialShopOpen = g_FieldItemState.m_bTokenShop;
    uint16_t m_wOpenShopId = 0;
    int32_t m_nOpenShopValue = 0;
    int32_t m_anFieldShopPrices[kFieldShopSlots] = {};
    uint8_t m_aabyFieldShopItems[kFieldShopSlots][8] = {}; // ItemSlot bytes
    void SendShopBuy(int32_t nControlId);
    // Skill bars: a dropped skill icon on slot 0..19 (sends 888).
    void AssignSkillBarSlot(int32_t nSlot, SGridControlItem* pIcon);
    // Item uses: the item waiting for window 8705 used with the selected buttons (969), the confirmed use
    // of an item of grid 65554 (883 with the cell alone), and the naming item's text entry that keeps
    // m_PetRenameMessage for SendPetRename. The uses are 1 when a request went out.
    int32_t UseItemWithSelection();
    int32_t UseConfirmedItem(int32_t nColumn, int32_t nRow);
    void PromptPetRename(SGridControlItem* pItem, int32_t nColumn, int32_t nRow);
    // The quick-slot key Q, W, E, R or T (either case): the first bag item of the slot's code used (883);
    // the slot empties with the bags' last item of that code. 1 when an item was used.
    int32_t UseQuickSlotItem(int32_t nKey);

    // --- chat lines, party rows, kill log, invitations, minimap marks, gain texts (w9-43c) ---
    // Flipped by the party-join control: the next party start asks the server for the member's data.
    int32_t m_bPartyJoinPending = 0;
    // Set while the gain lines of the system list are switched off (the floating texts still show).
    int32_t m_bHideExpLines = 0;
    // Cleared when a kind-10 list of four texts (1969) is kept in m_aNewsLines.
    int32_t m_bNewsLinesFlag = 0;
    // The 15-character text of the field text window (946), terminated.
    char m_szFieldText[16] = {};
    // The first 52 bytes of the last guild invitation and the two question lines built from it.
    uint8_t m_abyGuildInvite[52] = {};
    char m_aszGuildInviteLines[2][128] = {};
    // Helpers of the party rows (893, 895) and the member-left un-marking (894).
    void AddPartyMemberRow(const uint8_t* pRecord, float fWidth, int32_t nDimStyle);
    void UnmarkPartyMember(int32_t nMemberId);

    // --- attack messages, damage numbers and hit points (w9-43a) ---
    // 1 while the attack message in hand came as skill 104 (handled as 39).
    uint8_t m_bAttackSkill104 = 0;

    // --- skill effects by number, boss area attacks and the push-back (w9-43e) ---

    // --- HUD panels and caption, party list window (w9-hud) ---
    // The compact status block (HUDStyle 2); m_pHudFrame is null while the classic look is in use.
    class SPanel* m_pHudFrame = nullptr;
    class SPanel* m_pHudPortrait = nullptr;
    class SPanel* m_apHudGaugeBack[3] = {};
    class SPanel* m_apHudGaugeFill[3] = {};
    class SText* m_pHudLevelText = nullptr;
    class SText* m_pHudHpText = nullptr;
    class SText* m_pHudMpText = nullptr;
    SControl* m_pHudControl69633 = nullptr;
    SControl* m_pHudControl5749 = nullptr;
    // The party list window and its paging; the page lives where the edit box and the reconnect panel
    // reach it without the scene.
    SControl* m_pListaGrupoWindow = nullptr;
    SControl*& m_pPartyListWindow = m_pListaGrupoWindow;
    static int32_t& ListaGrupoPageStore();
    static int32_t& ListaGrupoTotalPagesStore();
    int32_t& m_nListaGrupoCurrentPage = ListaGrupoPageStore();
    int32_t& m_nListaGrupoTotalPages = ListaGrupoTotalPagesStore();
    // The party board's availability (its record's one flag, set by message 4065); 'j' then opens the board.
    static bool& PartyBoardAvailableStore();
    bool& m_bPartyBoardAvailable = PartyBoardAvailableStore();
    int32_t OnListaGrupoControl(int32_t nControlId, int32_t nValue);
    int32_t OnListaGrupoKey(int32_t nChar);
    int32_t OnPartyListKey(int32_t nChar) { return OnListaGrupoKey(nChar); }
    void ListaGrupoNextPage();
    void ListaGrupoPreviousPage();
    // Empties the kept reply and the three list boxes.
    void ClearListaGrupoList();
    int32_t ReceiveListaGrupo(const uint8_t* pMessage);
    bool IsListedPartyLeader() const;

    // --- control-event routing (w10-route) ---
    // Game times (ms, 0 none) of the pending actions the timed commands run 5000 ms later; control events
    // are dropped for 6000 ms after each (m_nReconnectLeaveTime is the leave-for-reconnect one above).
    uint32_t& m_nLogoutTime = m_adwPendingActionTime[0];
    uint32_t& m_nReturnPortalTime = m_adwPendingActionTime[2];
    uint32_t m_nTimedSkillTime = 0;
    uint32_t& m_nDeferredUseItemTime = m_adwPendingActionTime[3];
    uint32_t m_nRelocateTime = 0;
    uint32_t m_nKingdomCommandTime = 0;
    // The scene's own ids, one handler per group; each answers true when the id is its own and then
    // leaves in *pResult what OnControlEvent returns. Routing asks them in this order.
    bool OnChatControl(int32_t nControlId, int32_t nValue, int32_t* pResult);        // (w10-chat)
    bool OnTextEntryControl(int32_t nControlId, int32_t nValue, int32_t* pResult);   // (w10-entry)
    bool OnQuestWindowControl(int32_t nControlId, int32_t nValue, int32_t* pResult); // quest and help windows
    bool OnHudButtonControl(int32_t nControlId, int32_t nValue, int32_t* pResult);   // (w10-hud)
    bool OnPlayerMenuControl(int32_t nControlId, int32_t nValue, int32_t* pResult);  // (w10-entry)
    bool OnFieldWindowControl(int32_t nControlId, int32_t nValue, int32_t* pResult); // quest notice, exchange, arena
    // Asked before the windows: the top-up and point-shop opening buttons (non-zero: taken), and the
    // player shop panel, which sees every event.
    int32_t OnTopUpControl(int32_t nControlId);
    int32_t OnPlayerShopControl(int32_t nControlId);
    static bool IsScrollMacroControl(int32_t nControlId);
    int32_t OnScrollMacroControl(int32_t nControlId);
    // The feature windows' controls: each test is a pure id-range test, each handler acts on an id of
    // its window and gives what OnControlEvent returns.
    static bool IsTuiTongZiControl(int32_t nControlId);
    int32_t OnTuiTongZiControl(int32_t nControlId);
    static bool IsSlotMachineControl(int32_t nControlId);
    int32_t OnSlotMachineControl(int32_t nControlId);
    static bool IsSicBoControl(int32_t nControlId);
    int32_t OnSicBoControl(int32_t nControlId);
    static bool IsRouletteControl(int32_t nControlId);
    int32_t OnRouletteControl(int32_t nControlId);
    static bool IsBlackjackControl(int32_t nControlId);
    int32_t OnBlackjackControl(int32_t nControlId);
    static bool IsBaccaratControl(int32_t nControlId);
    int32_t OnBaccaratControl(int32_t nControlId);
    static bool IsHiLoControl(int32_t nControlId);
    int32_t OnHiLoControl(int32_t nControlId);
    static bool IsHorseRaceControl(int32_t nControlId);
    int32_t OnHorseRaceControl(int32_t nControlId);
    static bool IsCasinoRulesControl(int32_t nControlId);
    int32_t OnCasinoRulesControl(int32_t nControlId);
    static bool IsCasinoHistoryControl(int32_t nControlId);
    int32_t OnCasinoHistoryControl(int32_t nControlId);
    static bool IsTitlesControl(int32_t nControlId);
    int32_t OnTitlesControl(int32_t nControlId);
    static bool IsGambleRankingControl(int32_t nControlId);
    int32_t OnGambleRankingControl(int32_t nControlId);
    static bool IsGuildControl(int32_t nControlId);
    int32_t OnGuildControl(int32_t nControlId);
    int32_t OnAuctionControl(int32_t nControlId); // its test is IsAuctionControl (trade)
    static bool IsActivityCenterControl(int32_t nControlId);
    int32_t OnActivityCenterControl(int32_t nControlId);
    static bool IsQuickMenuControl(int32_t nControlId);
    int32_t OnQuickMenuControl(int32_t nControlId);
    int32_t OnPetBreedingControl(int32_t nControlId); // its test is IsPetBreedingControl (progression)
    static bool IsFriendsControl(int32_t nControlId);
    int32_t OnFriendsControl(int32_t nControlId);
    static bool IsWingWorkshopControl(int32_t nControlId);
    int32_t OnWingWorkshopControl(int32_t nControlId);
    static bool IsSkillFxControl(int32_t nControlId);
    int32_t OnSkillFxControl(int32_t nControlId);
    static bool IsGachaControl(int32_t nControlId);
    int32_t OnGachaControl(int32_t nControlId);
    static bool IsLoadoutControl(int32_t nControlId);
    int32_t OnLoadoutControl(int32_t nControlId);
    static bool IsDollRankingControl(int32_t nControlId);
    int32_t OnDollRankingControl(int32_t nControlId);
    static bool IsMercenaryControl(int32_t nControlId);
    int32_t OnMercenaryControl(int32_t nControlId);
    static bool IsCharacterLookupControl(int32_t nControlId);
    int32_t OnCharacterLookupControl(int32_t nControlId);
    static bool IsUpgradeGuideControl(int32_t nControlId);
    int32_t OnUpgradeGuideControl(int32_t nControlId);
    static bool IsEnchantControl(int32_t nControlId);
    int32_t OnEnchantControl(int32_t nControlId);
    static bool IsPointShopControl(int32_t nControlId);
    int32_t OnPointShopControl(int32_t nControlId);
    static bool IsWorldBossControl(int32_t nControlId);
    int32_t OnWorldBossControl(int32_t nControlId);
    static bool IsPartyBoardControl(int32_t nControlId);
    int32_t OnPartyBoardControl(int32_t nControlId);
    static bool IsHelpDeskControl(int32_t nControlId);
    int32_t OnHelpDeskControl(int32_t nControlId);

    // --- chat line and slash commands (w10-chat) ---
    // Game times of the last four lines entered, newest first (the flood check).
    static constexpr int kChatSendTimes = 4;
    uint32_t m_nChatSendTimes[kChatSendTimes] = {};
    // The first word of the last slash line sent, and the caption of the chat channel chosen last.
    char m_szWhisperTarget[16] = {};
    char m_szChatChannelLabel[32] = {};
    // The relocate request the timed commands send later (state 2: m_szRelocateTarget).
    uint8_t m_nRelocateState = 0;
    char m_szRelocateTarget[256] = {};
    // The kingdom command kept whole until the timed commands send it.
    uint8_t m_bKingdomCommandPending = 0;
    uint8_t m_KingdomCommandMessage[288] = {};
    // The frag labels follow the characters' label switch.
    static int32_t& ShowKillLogStore();
    int32_t& m_bShowKillLog = ShowKillLogStore();
    // The guild word's own state while the scene has no button 299.
    uint8_t m_bGuildWordOn = 0;
    // Enter on the chat input, a slash line, and the recall keys; each answers what OnControlEvent returns.
    int32_t OnChatInputEnter();
    int32_t OnSlashLine(const char* szText);
    // After a channel line: the chat clock, and for plain lines (kind 0) the own bubble.
    void FinishChatLine(const char* szText, int32_t nKind);
    int32_t RecallChatLine(int32_t nValue);
    int32_t OnChatChannelMenu(int32_t nControlId);
    int32_t SendChatWord(int32_t nControlId);
    // The key chain's help window key: the window of control 864 shown or hidden.
    bool OnWindow864Key(int32_t nChar, int32_t nEvent);

    // --- text-entry box, player menu, party and points (w10-entry) ---
    // The feature windows' text-input hooks, asked in this order by the text-entry box's OK: each takes
    // only its own input codes (true: taken, the OK ends there).
    bool OnAuctionInput(const char* szText);
    bool OnFriendsTextInput(const char* szText);
    bool OnGuildTextInput(const char* szText);
    bool OnPartyBoardTextInput(const char* szText);
    bool OnMercenaryTextInput(const char* szText);
    bool OnHelpDeskTextInput(const char* szText);
    bool OnCharacterLookupTextInput(const char* szText);
    // The text-entry box's OK (also Enter in its field) and its close: focus cleared, panel hidden, field
    // emptied and no longer masked, the join password wiped, the chat input refocused when kept open.
    int32_t ConfirmTextEntry();
    void CloseTextEntry();
    // The gold buttons' openers (65563, 65688); 1 when the id is taken.
    int32_t OpenGoldPrompt(int32_t nControlId);
    // The text for the item being placed and the grid that waits for it (null none) and the request kept
    // for input code 13 (its 16-bit amount at +18: the shop grid's stored purchase). The 48-entry text
    // request of code 3 is the player shop's table (m_PlayerShopTable), sent whole.
    static constexpr int kPlacingTextBytes = 16;
    static constexpr int kPreparedRequestBytes = 24;
    static constexpr int kAmountRequest919Bytes = 2516;
    char m_szPlacingText[kPlacingTextBytes] = {};
    SGridControl* m_pPlacingGrid = nullptr;
    uint8_t (&m_PreparedRequest)[kPreparedRequestBytes] = g_FieldItemState.m_abyStoredPurchase;
    // The player menu's target id (one value with the menu opener's).
    int32_t& m_nMenuTargetId = m_nPlayerMenuTargetId;
    // The player menu's, trade accept's, party window's, lookup's, points' and quiz's ids; 1 when taken.
    int32_t OnPlayerMenuButton(int32_t nControlId);
    int32_t RequestTradeWithTarget();
    int32_t AcceptTrade();
    int32_t OnPartyMemberRow(int32_t nRow);
    int32_t CastOnPartyMember(int32_t nMemberId);
    int32_t OnCharacterPointButton(int32_t nControlId);
    void SendCharacterLookup(int32_t nValue);
    // The party list's cast mode (1: a click on a member casts the selected skill on it).
    int32_t m_nPartyListCastMode = 0;
    // The party board's opener, its prompt in the shared text-entry box and its party list refresh.
    void OpenPartyBoardWindow();
    void ShowPartyBoardPrompt(int32_t nInputCode, const char* szPrompt, const char* szInitial, int32_t nMaxLength);
    void OnPartyListReceived();
    // (w17-party) the help desk window's opener.
    void OpenHelpDeskWindow();

    // --- HUD buttons and option toggles (w10-hud) ---
    // Game time of the last channel list request (0 none; a request at clock 0 stores 1).
    uint32_t m_nChannelListTime = 0;
    // The shown bag page's byte is 1, the others 0.
    uint8_t m_abBagPage[kFieldBagPages] = {};
    // The storage grids are the cargo window's; the hunt mode is the hunting option button's state.
    SGridControl* (&m_apStorageGrids)[kFieldBagPages] = m_apCargoGrids;
    SGridControl*& m_pCurrentStorageGrid = m_pCurrentCargoGrid;
    int32_t& m_nHuntMode = m_nHuntButtonState;
    // The chat input takes the focus back while the chat stays open.
    void FocusChatInputIfOpen();
    // The reconnect settings back to their defaults (the hunting panel's reset) and the code panel's send.
    void ResetReconnectSettings() { ResetHuntPanel(); }
    void SendFieldFeature5269(int32_t nControlId) { OnCodePanelControl(nControlId); }
    // The first HP or MP potion of the bags used at once ('q', 'w', HUD 1045 and 1046); services in their
    // owners' folders: the chat size key, the inspect request (social) and the point shop's close (trade).
    int32_t UseFirstHpPotion();
    int32_t UseFirstMpPotion();
    int32_t OnChatSizeKey(int32_t nChar);
    void OnInspectControl(int32_t nControlId);
    void ClosePointShopWindow();

    // --- key-down keys (w10-lead) ---
    int OnKeyDownEvent(int32_t nKey) override;
    // A keypad digit (96..105) as an emote request (874); also the accelerator commands' emotes.
    int32_t OnKeypadEmote(int32_t nKey);
    // True while a control, key, character or mouse input must be dropped: within 6000 ms of the leave
    // request or of one of the seven pending-action times.
    bool IsFieldInputLocked(uint32_t uNow) const;
    // F1..F4: opens the inventory when needed and shows bag page nPage with its tab marked.
    void ShowBagPageByKey(int32_t nPage);
    // F11: the first return item of the bag pages leaves with 942 (flag 1); its 883 waits in
    // m_DeferredUseItemMsg for the timed commands.
    void UseReturnItem(uint32_t uNow);
    void ScrollChatListByKey(bool bUp);
    // The window keys of the activity center (F9), pet breeding (F10) and mercenaries (F12).
    bool OnActivityCenterKey(int32_t nKey);
    bool OnPetBreedingKey(int32_t nKey);
    bool OnMercenaryKey(int32_t nKey);
    // Game time of the last keypad emote, return item use or stand-up request (500 ms apart).
    uint32_t m_dwKeypadEmoteTime = 0;
    // Set by a keypad emote so that the digit's character message picks no skill-bar slot.
    int32_t m_bSkipNextDigit = 0;
    // 1 while a flight travel runs (StartFlightTravel to EndFlightTravel): keys and mouse are held.
    int32_t m_bTravelInProgress = 0;
    int32_t m_bDeferredUseItem = 0;
    uint8_t m_DeferredUseItemMsg[36] = {};
    uint32_t& m_dwPortalRequestTime = m_nLastItemActionTime;

    // --- right-click skill use, clicks on NPCs and player shops (w10-skill) ---
    // The selected skill-bar skill used by a right click (or by the own character arriving at a pending
    // target, or by the automatic use): 0 the click was not used, 1 used or refused silently, else the
    // ground item's answer. The screen values are not read; a picked y below -5000 means no ground hit;
    // a null target means the selected one; bWalk 1 lets the own character walk into reach.
    int32_t UseSelectedSkill(int32_t nScreenX, int32_t nScreenY, Vector3 vPicked, uint32_t now, int32_t bWalk,
                             KXHuman* pTarget);
    int32_t UseHoveredGroundItem(uint32_t now) { return UseGroundItemUnderMouse(now); }
    // One value each with the cast times, the pick-up item, the attack target and the last move's start.
    uint32_t (&m_adwSkillUsedAt)[kSkillCastSlots] = m_aSkillCastTime;
    FieldNodeRef<KXItem>& m_pWalkToItem = m_pPickUpItem;
    FieldNodeRef<KXHuman>& m_pAutoAttackTarget = m_pAttackTarget;
    int32_t& m_nMoveFromX = m_nLastMoveFromX;
    int32_t& m_nMoveFromY = m_nLastMoveFromY;
    // A left-button up on the picked character (always 1), and the parts it hands NPCs to.
    int32_t OnPickedCharacterClick(int32_t nX, int32_t nY, Vector3 vGround, uint32_t now);
    bool OnCraftingNpcClick(KXHuman* pCharacter);
    int32_t OnNpcKindClick(uint32_t now, KXHuman* pCharacter);
    int32_t OnShopNpcKind3Click(uint32_t now, KXHuman* pCharacter);
    // The merchant asked for: the tooltips' currency mode and the shop lists' special flag are the item
    // state's and the shop lists' values.
    int32_t& m_nShopCurrencyMode = g_FieldItemState.m_nShopMode;
    int32_t& m_bAltShopList = m_bSpecialMerchantClicked;
    uint16_t& m_nCurrentMerchantId = g_FieldItemState.m_wMerchantId;
    int32_t m_nMerchantPage = 0;
    int32_t m_nTalkNpcId = 0;
    // The mouse handler's press time, the click handler's frame latch (it only clears it) and the click
    // pacing, and the one-cell step toward a ground point (game time as result).
    uint32_t m_dwLeftPressTime = 0;
    int32_t m_bFrameClickLatch = 0;
    uint32_t& m_dwLastClickActionTime = g_FieldItemState.m_nLastShopRequestTime;
    uint32_t StepTowardPoint(float fGroundX, float fGroundZ);
    // Opens the player shop of the first listing (-1: the own shop, 0 another's); the trade folder's.
    void OpenPlayerShop(int32_t nOwnShop);

    // --- accelerator commands and the character-key chain (w11-keys) ---
    // Command ids of the accelerators (Alt + letter, Ctrl + plus/minus/brackets) and typed characters; 1
    // when taken. The chain's rows: each takes only its own characters (true ends the walk).
    int OnCommand(int32_t nCommandId) override;
    int OnCharEvent(int32_t nChar, uint32_t uFlags) override;
    bool OnCameraModeKey(int32_t nChar, int32_t nEvent);
    bool OnSkillAssignKey(int32_t nChar, int32_t nEvent);
    bool OnHuntStepKey(int32_t nChar, int32_t nEvent);
    bool OnOption921Key(int32_t nChar, int32_t nEvent);
    bool OnOption307Key(int32_t nChar, int32_t nEvent);
    bool OnAutoHuntKey(int32_t nChar, int32_t nEvent);
    bool OnStatusDetailKey(int32_t nChar, int32_t nEvent);
    bool OnMountFoodKey(int32_t nChar, int32_t nEvent);
    bool OnDailyKey(int32_t nChar, int32_t nEvent);
    bool OnCharacterLookupKey(int32_t nChar, int32_t nEvent);
    bool OnZoomKey(int32_t nChar, int32_t nEvent);
    bool OnHpPotionKey(int32_t nChar, int32_t nEvent);
    bool OnMpPotionKey(int32_t nChar, int32_t nEvent);
    bool OnEmptyEKey(int32_t nChar, int32_t nEvent);
    bool OnZKey(int32_t nChar, int32_t nEvent);
    bool OnOpenMenu65793Key(int32_t nChar, int32_t nEvent);
    bool OnAutoRunKey(int32_t nChar, int32_t nEvent);
    bool OnOpenMenu299Key(int32_t nChar, int32_t nEvent);
    bool OnSkillKey(int32_t nChar, int32_t nEvent);
    bool OnInventoryKey(int32_t nChar, int32_t nEvent);
    bool OnCharacterKey(int32_t nChar, int32_t nEvent);
    bool OnWorldMapKey(int32_t nChar, int32_t nEvent);
    bool OnPartyKey(int32_t nChar, int32_t nEvent);
    bool OnChatEnterKey(int32_t nChar, int32_t nEvent);
    // The other windows' keys and the lookup prompt (their folders: trade, social).
    bool OnPlayerShopKey(int32_t nChar, int32_t nEvent);
    bool OnGuildKey(int32_t nChar, int32_t nEvent);
    void PromptCharacterLookup();
    // The scene base's data-error flag: while 1 every character is taken without effect.
    int32_t& m_bDataFault = m_bCriticalDataError;

    // --- Escape: closing the top window (w11-escape) ---
    // The first open window in a fixed order closes; with none open the system menu opens or closes.
    int32_t CloseTopWindow();
    // The feature windows the order asks by name: true while the window is built and shown, and its close.
    bool IsActivityCenterWindowOpen();
    void CloseActivityCenterWindow();
    bool IsPetBreedingWindowOpen();
    void ClosePetBreedingWindow();
    bool IsGachaWindowOpen();
    void CloseGachaWindow();
    bool IsCharacterLookupWindowOpen();
    void CloseCharacterLookupWindow();
    bool IsLoadoutWindowOpen();
    void CloseLoadoutWindow();
    bool IsMercenaryWindowOpen();
    void CloseMercenaryWindow();
    bool IsEnchantWindowOpen();
    void CloseEnchantWindow();
    bool IsPointShopWindowOpen();

    // --- mouse input and picking (w11-mouse) ---
    // Every mouse message the scene graph brings: windows first, then the revive prompts, the whisper, the
    // right-click skill, the picked character, a held item, the stand-up emote and the straight walk.
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    // The attack cursor over a picked character drawn red.
    void UpdateAttackCursor(int32_t nX, int32_t nY);
    // 1 when the walk was asked for or the click is spent; 0 when it was refused.
    int32_t WalkToClickedPoint(float fGroundX, float fGroundHeight, float fGroundZ, uint32_t now);
    // The frame's auto-run step toward a point ahead (1 refused, else as the walk).
    int32_t AutoRunStep(float fTargetX, float fTargetZ, uint32_t now);
    // The picked-character click rule and the drop of the item on the cursor under their mouse-handler names.
    int32_t IsClickableNpc(KXHuman* pCharacter) { return IsPickedCharacterClickable(pCharacter); }
    void DropHeldItem(uint32_t now) { RequestDropCarriedItem(now); }
    // The three ground-click effects to a clicked ground point.
    void PlaceGroundClickEffects(float fGroundX, float fGroundZ);
    // The button begins released, so the first press of the scene takes its press time.
    uint8_t m_bLeftReleased = 1;
    int32_t m_bStraightWalk = 0;
    int32_t m_nLastMouseX = 0;
    int32_t m_nLastMouseY = 0;
    uint32_t m_dwLastMouseMoveTime = 0;
    // Replaceable by tests: the ground point under the mouse (null: PickGroundPoint).
    Vector3 (*m_pfnPickGround)(KXFieldScene& rScene) = nullptr;

    // --- quest, notice and help windows; the small windows' controls (w11-quest) ---
    // The help window's current guide sub-page (0..2) and the field text of message 946, one value each
    // with the guide page and the kept text; the teleport list's item use is spaced with the grids' item
    // uses; the picker's waiting item cell is the item state's list-window cell (-1 none).
    int32_t& m_nHelpSubPage = m_nGuidePage;
    char (&m_szFieldText946)[16] = m_szFieldText;
    uint32_t& m_nLastUseItemTime = g_FieldItemState.m_nLastItemUseTime;
    int32_t& m_nPickerCellX = g_FieldItemState.m_nListWindowColumn;
    int32_t& m_nPickerCellY = g_FieldItemState.m_nListWindowRow;
    // The arena notice (control 90631), found on first use while the start has not bound it.
    SControl* m_pArenaNotice = nullptr;
    // The quest, notice and help windows' ids, and the small windows' (each true when the id is taken).
    bool OnQuestWindowId(int32_t nControlId, int32_t nValue);
    bool OnHelpWindowId(int32_t nControlId);
    bool OnQuestNoticeControl(int32_t nControlId);
    bool OnExchangeControl(int32_t nControlId);
    bool OnTeleportListControl(int32_t nControlId, int32_t nValue);
    void ConfirmTeleportList();
    bool OnSmallWindowControl(int32_t nControlId, int32_t nValue);
    // The scripted travel to a quest row's place (the flight of that row, field_quest_travel.cpp) and the
    // auction opened from a pending notice (true: opened, the notice button does nothing else;
    // trade/auction_window.cpp).
    void StartQuestTravel(int32_t nQuestRow);
    bool OpenAuctionFromNotice();

    // --- confirm-box routing and party join; timed field commands (w11-click) ---
    // OnClick (declared with the item grids' routines) always answers 1, whatever its row did; an unlisted
    // code is kept in m_nLastConfirmCode for the window that owns it. The box's target value is its
    // m_nRequestArgument.
    // Pending flags of the countdowns the confirm box starts (the times are the route section's).
    uint8_t m_bReturnPortalPending = 0;
    uint8_t m_bTimedSkillPending = 0;
    // The skill-83 request's own stamp, and the two kept values of the last hovered ground item that the
    // 724 after it hands back (-1 none).
    uint32_t m_dwSkill83Time = 0;
    int32_t m_anHoveredGroundItem[2] = {-1, -1};
    // The mission confirmation's two values (CMission::OnConfirm takes them and does nothing with them).
    int32_t m_anMissionConfirmValues[2] = {};
    // The feature windows' confirmations (in the windows' own folders).
    void OnGuildConfirm(int32_t nRequestCode);
    void OnAuctionConfirm(int32_t nRequestCode);
    void OnPointShopConfirm();
    void OnEnchantConfirm();
    void OnLoadoutConfirm(int32_t nRequestCode);
    void OnAuctionRequestConfirm(int32_t nRequestCode);
    int32_t OnMercenaryConfirmDismiss();
    int32_t OnMercenaryConfirmBuyOut();
    void OnPlayerShopConfirmVisit(int32_t nOwnShop, int32_t nOwnerId);
    void OnPlayerShopConfirmBuy();
    void OnPlayerShopConfirmRemove(int32_t nEntry, int32_t nSlot);
    void OnThreeSlotCombineConfirm() { SendThreeSlotCombine(); }
    void OnEightSlotCombineConfirm() { SendEightSlotCombine(); }
    // The count last shown by a countdown (0xFFFFFFFF: none yet).
    uint32_t m_nShownCountdown = 0xFFFFFFFFu;
    // The deferred item use's server command (srv507 with this value, 0 none) and when it went out.
    int32_t m_nSrvCommandValue = 0;
    uint32_t m_dwSrvCommandSentAt = 0;
    // The relocate text of state 1; the leave-for-reconnect request time (3000 ms, 0 none); the channel
    // change's 25 s wait under its timed-command name.
    char m_szPreparedRelocateText[128] = {};
    uint32_t m_dwReconnectRequestTime = 0;
    uint32_t& m_dwChannelChangeTime = m_nChannelChangeTime;

    // --- server move, channel change and connection recovery (w11-move) ---
    // The channel list window's rows (channel number and shown name per row), filled by FillChannelList;
    // the channel list click keeps its choice in m_nPendingChannel until the confirm box answers (7100).
    static constexpr int32_t kChannelListRows = 11;
    int32_t m_nChannelListRowCount = 0;
    int32_t m_anChannelListNumber[kChannelListRows] = {};
    char m_aszChannelListName[kChannelListRows][48] = {};
    int32_t m_nPendingChannel = 0;
    // One value with the HUD's channel list request time: the channel change clears the request.
    uint32_t& m_nChannelListRequestTime = m_nChannelListTime;
    // Fills the channel list window (12288, list 12289) with the own group's channels and shows it.
    void FillChannelList();
    // Every frame: puts the settings SaveReconnectState kept back once the own character is back near its
    // saved place (nothing while the retry state is above 1500, or while the character moves).
    void RestoreReconnectState();

    // --- casino shell, result banner, casino music and extra pictures (w11-casino) ---

    // --- item mix and mission windows, listed texts (w12-mix) ---

    // --- chat item links (w12-links) ---

    // --- chat link rows, clicks and preview (w12-rows) ---

    // --- doll records, doll and mercenary links (w12-dolls) ---

    // --- casino rules, history and gambling ranking windows (w12-rules) ---
    // The rules window filled for game index 0..7 with the table settings last sent; other games nothing.
    void ShowCasinoRules(int32_t nGame);
    // Each table game's own rules lines (not the title, not the closing line).
    void AddBaccaratRules(CasinoRulesText& text);
    void AddHiLoRules(CasinoRulesText& text);
    void AddHorseRaceRules(CasinoRulesText& text);
    // Asks for the history window's game, filter and page (3964) and shows it loading.
    void SendCasinoHistoryRequest();
    // The one way to ask for a ranking page (3936); held while one is unanswered for 3000 ms.
    void SendGambleRankingRequest(int32_t nCurrency, int32_t nBoard, int32_t nPage);
    void RefreshGambleRankingTabs();
    // The Sic Bo and roulette tables' kept settings.
    SicBoWindowState m_SicBoWindowState;
    RouletteWindowState m_RouletteWindowState;

    // --- Tui Tong Zi and the slot machine (w12-ttzslot) ---
    TuiTongZiState m_TuiTongZi;
    SlotMachineWindowState m_SlotMachine;
    // The spins left today of the slot machine's record (negative: no daily limit).
    int32_t& m_nSlotMachineSpinsLeft = m_nSlotMachineSetting;
    // Keeps the bet within the chosen currency's limits (the maximum wins over the minimum).
    void ClampTuiTongZiBet();
    void RefreshTuiTongZiWindow();
    // Slots 0, 1 the player's tiles, 2, 3 the banker's; -1 (and anything above 9) face down, 0 the white
    // dragon, 1..9 dots.
    void SetTuiTongZiTile(int32_t nSlot, int32_t nValue);
    void ClampSlotMachineBet();
    void RefreshSlotMachineTexts();
    // Reel 0..2; a symbol outside 0..5 shows "?".
    void SetSlotMachineReel(int32_t nReel, int32_t nSymbol);

    // --- blackjack (w12-blackjack) ---
    static constexpr int kBlackjackMaxCards = 12;
    // The blackjack table's record; the root window is m_pBlackjackWindow. The controls belong to the
    // control container, which lives as long as the scene.
    struct BlackjackWindowState {
        class SPanel* m_apPlayerCardPanels[kBlackjackMaxCards] = {};
        class SPanel* m_apDealerCardPanels[kBlackjackMaxCards] = {};
        SText* m_apPlayerCardTexts[kBlackjackMaxCards] = {};
        SText* m_apDealerCardTexts[kBlackjackMaxCards] = {};
        SText* m_pDealerLine = nullptr;
        SText* m_pPlayerLine = nullptr;
        SText* m_pResultLine = nullptr;
        SText* m_pInfoLine = nullptr;
        SText* m_pBetLine = nullptr;
        class SFlatButton* m_apCurrencyButtons[3] = {};
        class SFlatButton* m_apBetStepButtons[6] = {};
        class SFlatButton* m_pDealButton = nullptr;
        class SFlatButton* m_pHitButton = nullptr;
        class SFlatButton* m_pStandButton = nullptr;
        class SFlatButton* m_pDoubleButton = nullptr;
        class SFlatButton* m_pCloseButton = nullptr;
        int32_t m_nCurrency = 0;
        int32_t m_nBet = 0;
        int32_t m_anCurrencyOpen[3] = {};
        int32_t m_anMinBet[3] = {};
        int32_t m_anMaxBet[3] = {};
        int32_t m_nBlackjackPay = 250;
        int32_t m_bDealerHitsSoft17 = 0;
        int32_t m_nReturnRate = 0;
        int32_t m_nRoundsLeft = -1;
        int32_t m_nHandState = 0;
        int32_t m_anPlayerCards[kBlackjackMaxCards] = {};
        int32_t m_anDealerCards[kBlackjackMaxCards] = {};
        int32_t m_nPlayerCardCount = 0;
        int32_t m_nDealerCardCount = 0;
        int32_t m_nPlayerCardsShown = 0;
        int32_t m_nDealerCardsShown = 0;
        int32_t m_nPlayerTotal = 0;
        int32_t m_bPlayerSoft = 0;
        int32_t m_bDoubleAllowed = 0;
        int32_t m_nStake = 0;
        int32_t m_nOutcome = 0;
        int32_t m_nPaid = 0;
        int32_t m_bStoodAutomatically = 0;
        int32_t m_nAutoStandSeconds = 0;
        int32_t m_bAwaitingReply = 0;
        int32_t m_bResultShown = 0;
        uint32_t m_uRequestSentAt = 0;
        uint32_t m_uNextRevealAt = 0;
        uint32_t m_uHandReceivedAt = 0;
        uint32_t m_uLastCountdownSecond = 0;
    };
    BlackjackWindowState m_Blackjack;
    // Keeps the bet inside the chosen currency's limits (the maximum wins over a higher minimum).
    void ClampBlackjackBet();
    void RefreshBlackjackTexts();
    // Sends action 0 deal, 1 hit, 2 stand or 3 double, unless a request sent less than 3000 ms ago is
    // still unanswered.
    void SendBlackjackAction(int32_t nAction);
    // Shows one card (0..51, negative face down) as its picture, or as its name on the plain panel.
    void ShowBlackjackCard(class SPanel* pPanel, SText* pText, int32_t nCard);
    // True while fewer cards are shown than either hand holds.
    bool IsBlackjackRevealing() const;
    // The blackjack table's settled result line and banner.
    void ShowBlackjackResult();

    // --- baccarat and Hi-Lo (w17-bacc) ---
    // The tables' texts from their records (nothing before the build).
    void RefreshBaccaratTexts();
    void RefreshHiLoTexts();
    // --- Sic Bo and the prize machine (w17-sicbo) ---
    void RefreshSicBoWindow();
    // Raises the amount to the chosen currency's minimum, then caps it at its maximum.
    void ClampSicBoBet();
    // Die 0..2 shows value 1..6 as its picture, or its number on the plain die; any other value "?".
    void SetSicBoDie(int32_t nDie, int32_t nValue);
    GachaWindowState m_Gacha;
    void RefreshGachaWindow();
    // Frame 0..35 of the machine's animation (clamped); the plain colour without the picture.
    void SetGachaMachineFrame(int32_t nFrame);
    // Frames prize cell 0..29 with the four bars; any other index hides them.
    void HighlightGachaPrize(int32_t nIndex);
    // Mode 1 a single play, 2 a multi-play.
    void SendGachaPlay(int32_t nMode);
    bool TakeGachaResult(bool bSuccess, int32_t nResult, int32_t nKind);

    // --- chat link end-to-end run (w13-linkrun) ---

    // --- item mix sample character, craft scenario and mission hook (w13-mixrun) ---

    // --- casino rules records, blackjack ranking, casino music (w13-casinorun) ---

    // --- player shop panel, lists and paging (w13-shop) ---
    // The shop's panel of listing rows, its window (6000011) and price box (565885); null when missing.
    class CapeLeilaoStore* m_pPlayerShopPanel = nullptr;
    SControl* m_pPlayerShopWindow = nullptr;
    SControl* m_pPlayerShopPriceBox = nullptr;
    // The table of listings and the time of the last show, hide or search-box action, shared with the
    // item grids and the search box that read them outside the scene.
    static struct PlayerShopTable& PlayerShopTableStore();
    static uint32_t& PlayerShopActionTimeStore();
    struct PlayerShopTable& m_PlayerShopTable = PlayerShopTableStore();
    uint32_t& m_nPlayerShopActionTime = PlayerShopActionTimeStore();
    // List (2801) and search (2812) requests with the current page and page count; 1.
    int32_t SendPlayerShopPrice(int32_t nSaleType);
    int32_t SendPlayerShopText(int32_t nSaleType, const char* szText);
    // The current local page into the sale grid and the rows; labels, toggle, caption and tints.
    void RefreshPlayerShopList();
    void RefreshPlayerShopPanel();
    int32_t GetPlayerShopLocalPageCount();
    void FormatPlayerShopPageLabel(char* szBuffer, int32_t nSize);
    void PlayerShopNextPage();
    void PlayerShopPrevPage();

    // --- player shop controls, sales and purchases (w13-sales) ---

    // --- auction house messages, amounts and texts (w13-auctionmsg) ---
    // Kinds 1-9 as MSG_AuctionRequest (MSG_AuctionRequestAlt in system-mailbox mode): kind 1 takes the
    // window's browse filters instead of a, b, c, kind 4 the picked bag slots, kinds up to 3 the page. Kind
    // 30 goes out as the board page instead. Both senders note the time for the window's throttle.
    void SendAuctionRequest(int32_t nKind, int32_t nA = 0, int32_t nB = 0, int32_t nC = 0, int64_t nD = 0,
                            int64_t nE = 0);
    // Kinds 30-42 as MSG_AuctionRequest3972; the text (may be null) is cut to 23 characters.
    void SendAuctionBoardRequest(int32_t nKind, int32_t nA, int32_t nB, int32_t nC, int32_t nD, int64_t nE,
                                 const char* szText);
    // Every auction notice: the scene's message panel for 3000 ms, shown with its sound.
    void ShowAuctionNotice(const char* szText);

    // --- auction house window, browsing, bids and collection (w13-auction) ---
    // Opens the auction on its current list kind (the player shop's "Auction" button, the activity center).
    void OpenAuctionWindowNormal();
    // Hides the auction with every window it opened; the HUD and the inventory come back as they were.
    void CloseAuctionWindow();
    // The player shop key: 1 when it closed or reopened the auction.
    int32_t ToggleAuctionFromShopKey();
    // Writes the visible flag of the HUD controls the auction covers, bypassing their own show routines.
    void SetAuctionHudVisible(int32_t nValue);
    // Asks for a text in the shared text-entry box under one of the auction's input codes.
    void AskAuctionText(int32_t nInputCode, const char* szPrompt, int32_t nLimit, const char* szInitial);
    // Every received chat record; kind 312 keeps its text as the pending auction notice.
    void NoteAuctionNotice(const uint8_t* pChatRecord);
    bool IsAuctionNoticePending() const;
    // An empty collection box withdraws the notice and, when it is still the newest, its button 875.
    void DropAuctionNotice();
    void RefreshAuctionBagTints(int32_t bClearOnly);
    // Redraws the main window from the auction's state.
    void ShowAuctionPage();
    // Moves the rows to the given offset from their built place (design units).
    void ShiftAuctionRows(float fX, float fY);

    // --- preview slots, render targets, camera and framing (w14-slots) ---

    // --- preview characters, try-on, skill-effect, drop-list and inspection previews (w14-previews) ---

    // --- guild panel, requests, pages, emblem upload and messages (w14-guild) ---
    // The Guild Panel's controls belong to the control container (which lives as long as the scene); the
    // rest of its state is the file-level GuildPanelState.
    class SFlatWindow* m_pGuildWindow = nullptr;
    SText* m_pGuildTitle = nullptr;
    SText* m_apGuildInfoLines[4] = {};
    SText* m_pGuildMembersLine = nullptr;
    SText* m_apGuildColumnHeaders[5] = {};
    class SPanel* m_apGuildRowPanels[12] = {};
    SText* m_apGuildRowCells[12][5] = {};
    class SFlatButton* m_apGuildRowActions[12] = {};
    SText* m_pGuildPageText = nullptr;
    class SFlatButton* m_pGuildPrevButton = nullptr;
    class SFlatButton* m_pGuildNextButton = nullptr;
    class SFlatButton* m_pGuildCloseXButton = nullptr;
    class SFlatButton* m_pGuildInviteButton = nullptr;
    class SFlatButton* m_pGuildNoticeButton = nullptr;
    class SFlatButton* m_pGuildLeaveButton = nullptr;
    // The community window's "Guild Panel" button (61330), made on first need.
    class SButton* m_pGuildPanelButton = nullptr;
    int32_t m_nGuildPageIndex = 0;
    uint32_t m_dwLastGuildPanelRequestTime = 0;
    void CloseGuildWindow();
    // 3925; an op 0 within 800 ms of the last one is dropped. Name and text may be null.
    void SendGuildPanelRequest(int32_t nOp, const char* szName, const char* szText);
    void OpenGuildPrompt(int32_t nInputCode, const char* szPrompt, int32_t nMaximum, const char* szStart);
    void ShowGuildMessage(const char* szText);
    void RefreshGuildWindow();
    void UpdateGuildTabs();
    void DrawGuildBrowsePage();
    int32_t OnGuildBrowseControl(int32_t nControlId);
    void StartGuildEmblemPicker();
    // szPath is a platform path (UTF-8), relative to the game folder or absolute.
    void PreviewGuildEmblem(const char* szPath);
    int32_t OnReceiveGuildList(const uint8_t* pMessage);
    int32_t OnReceiveGuildApplications(const uint8_t* pMessage);
    int32_t OnReceiveGuildPanelStatus(const uint8_t* pMessage);
    // The field scene's count of guild emblems held in the texture manager's slots.
    int32_t m_nCachedGuildEmblems = 0;

    // --- activity center window, pages, frame and launcher (w14-activity) ---
    // The titles page message (3992), straight from the dispatcher's row.
    int32_t OnReceiveActivityCenterTitles(const uint8_t* pMessage);
    // Friends window opener, called by the Activity Center's shortcuts (the guild panel's request is the
    // Guild Panel's own).
    void OpenFriendsWindow();

    // --- horse race and roulette (w17-horse) ---
    // The horse race's state message (3962), also the answer to a bet; OnReceiveHorseRaceBetResult is its
    // other name.
    int32_t OnReceiveHorseRaceState(const uint8_t* pMessage);
    void RefreshHorseRaceWindow();
    // The six horses on the track for the kept state at game-clock time now.
    void PlaceHorses(uint32_t now);
    // A flat button with the control id that reports to the control container, added to the parent.
    class SFlatButton* AddHorseRaceButton(SControl* pParent, int32_t nControlId, float fX, float fY, float fWidth,
                                          float fHeight, const char* szCaption);
    void RefreshRouletteWindow();
    // Raises the chip to the chosen currency's minimum per spot, then caps it at its maximum per round.
    void ClampRouletteChip();
    // The 46 bets summed in 64 bits.
    int64_t GetRouletteBetTotal() const;
    // The ball at an angle in degrees (0 the top, clockwise) on a radius factor of the wheel's half size.
    void PlaceRouletteBall(float fAngle, float fRadius);
    // The ball at rest on the pocket of the newest history number, or hidden without a history.
    void RestRouletteBall();

    // --- character drawing's field values ---
    // The one-frame main-light blackout that a character's darkening flash asks of the render device.
    static int32_t& LightBlackoutRequest();
    int32_t& m_bLightBlackout = LightBlackoutRequest();
    // A sky phase used instead of the clock while not 0.
    int32_t m_nSkyOverride = 0;
    // The game clock of the guardian's death show and its running flag (the sealed objects it lights are
    // the scene's beacon references).
    uint32_t m_dwGuardianShowTime = 0;
    int32_t m_bGuardianShowRunning = 0;
    // The minimap panel the characters' dots sit on (null: the control container takes them).
    SControl* m_pMinimapPanel = nullptr;
};

// The one installer of the field's tables (grid, item-action, character-window hooks and status links), run
// by the field start; each entry acts on the current field scene and answers "not mine" otherwise.
void InstallFieldGridHooks();

// The confirm box's own place, kept by the quest notice's first question (g_bRestoreConfirmBoxPos 0 → 1)
// and put back by the timed commands once the box is hidden.
extern float g_vConfirmBoxPos[2];
extern uint8_t g_bRestoreConfirmBoxPos;
