// The field scene's message table (one row per listed type) and the small adapters for rows whose handler
// takes a value, does something first, or lives outside the scene.
#include <algorithm>
#include <cstring>

#include "core/msg_header.h"
#include "core/object_manager.h"
#include "effects/fx3d_spawn.h"
#include "field/exit_countdown.h"
#include "field/field_scene.h"
#include "fieldinput/field_dispatch.h"
#include "fieldinput/field_dispatch_pending.h"
#include "fieldinput/field_hunt_services.h"
#include "fieldtools/chat_link_state.h"
#include "fieldtools/fieldtools_field_receivers.h"
#include "social/social_field_receivers.h"
#include "trade/player_shop_state.h"

namespace {

// Routes one incoming field message by its type: a binary search over a sorted constant table
// finds the row, and that row supplies the size rule, the handler and the rule that turns the
// handler's result into the dispatcher's. Handlers share one plain function signature, so scene
// methods are wrapped by templates and the remaining cases by small adapter functions. The caller
// looks up the row, tests the size, runs the handler and reports the step through an optional
// probe. The table's order is checked at compile time because the search depends on it. The probe
// pointer is the one piece of changeable state kept here.
constexpr uint16_t kEnterWorldMinBytes = 1632;

// Turns a scene method into a plain function. The method is a template argument, so every row gets
// its own instantiation with nothing to capture, and its address fits FieldRowHandler and can
// stand in a constexpr table. The method must take the message pointer and return int32_t; one
// with another signature needs an adapter of its own, as InspectRow and AuctionOpenRow show. No
// size is tested here, so a row with the rule Any hands its method a message of unchecked length.
template <int32_t (KXFieldScene::*F)(const uint8_t*)> int32_t Call(KXFieldScene& rScene, const uint8_t* pMessage) {
    return (rScene.*F)(pMessage);
}

// Rows that hand over the 32-bit value at +12; their size rule covers it.
template <int32_t (KXFieldScene::*F)(int32_t)> int32_t CallValue(KXFieldScene& rScene, const uint8_t* pMessage) {
    // The read covers bytes 12 to 15, which is why the rows using this wrapper ask for exactly 16
    // bytes. The value is read unsigned and handed over signed, so 0xFFFFFFFF arrives as -1. The
    // method does not see the message itself; if it came to need a second field, the row would
    // have to move to Call and a larger size.
    return (rScene.*F)(static_cast<int32_t>(GetMsgU32(pMessage, 12)));
}

// Adapter of row 276, which clears the exit countdown before the scene handles the record. The
// row's rule is OwnCheck, so FieldRowSizeFits lets records of any length through and the test here
// has to be made again by hand. The limit is the same 1632 that the row carries: at 1631 bytes the
// countdown state is left as it was, at 1632 it is reset. Change both numbers together.
int32_t EnterWorldRow(KXFieldScene& rScene, const uint8_t* pMessage) {
    // A short record changes nothing here: the handler reports it with its own line.
    if (GetMsgSize(pMessage) >= kEnterWorldMinBytes) {
        // The reset comes before the handler, so whatever the handler sets up afterwards is not
        // wiped by it.
        ResetExitCountdownState();
    }
    // Called for short records too, since it is the handler that reports them. The row's rule is
    // Taken, so this result does not change what the dispatcher returns.
    return rScene.OnReceiveEnterWorld(pMessage);
}

// Row 464 ends in the same scene handler as row 380; the difference is the shop flag raised on the
// object manager beforehand. Both rows have the rule Any, so the handler gets the message without
// a size check in either case.
int32_t NpcShopListAltRow(KXFieldScene& rScene, const uint8_t* pMessage) {
    // Without an object manager there is nowhere to keep the flag, so that step is skipped and the
    // list is still handed on.
    if (g_pObjectManager != nullptr) {
        // Set before the call below, so that the handler already finds the flag raised while it
        // works on the list.
        g_pObjectManager->m_bNpcShopActive = 1;
    }
    return rScene.OnReceiveNpcShopList(pMessage);
}

// Ignores whatever the scene method returns and reports a fixed 1. Row 1159 has the rule
// ThenDefault, so the 1 is the handler's own result, while the dispatcher's result comes from the
// default route that runs afterwards.
int32_t InspectRow(KXFieldScene& rScene, const uint8_t* pMessage) {
    rScene.OnReceiveInspect(pMessage);
    return 1;
}

// Shared by rows 1320, 1321 and 1328. All three write to the same global record, so a later
// message of any of these types replaces what an earlier one left. Their rule is ThenDefault: the
// default route still runs after this adapter, and its result is the one that counts.
int32_t RankingRow(KXFieldScene& rScene, const uint8_t* pMessage) {
    // Copies from the very start of the message, header included, so offsets in the kept record
    // equal offsets in the message. The copy length is fixed and does not follow the message's
    // size field; the rows' minimum of 1784 must therefore not be smaller than
    // kRankingRecordBytes, or the copy would read past the end of a short message. Raise the rows'
    // minimum whenever the record grows.
    std::memcpy(g_abRankingRecord, pMessage, kRankingRecordBytes);
    // Byte 16 decides whether the page handler runs at all. With 0 the record is still kept,
    // because the copy has already been made, but the scene is not told. With any other value the
    // scene receives the 32-bit value at +12 and no message pointer, so anything else about the
    // ranking has to come from the kept record.
    if (pMessage[16] != 0) {
        rScene.OnReceiveRankingPage(static_cast<int32_t>(GetMsgU32(pMessage, 12)));
    }
    return 1;
}

// Gives row 1681 a handler that touches neither the scene nor the message. The rule ThenDefault
// then lets the default route decide the result, so the 0 does not mean that the dispatcher
// returns 0. Having a row at all means FindFieldDispatchRow finds the type instead of returning
// null.
int32_t NothingKeptRow(KXFieldScene&, const uint8_t*) {
    return 0;
}

// Drops the scene, which the receiver does not take. Row 3809 has the rule Any, so the message
// arrives there with its length unchecked, and the rule Taken makes the dispatcher return 1
// whatever comes back from here.
int32_t FieldTimer3809Row(KXFieldScene&, const uint8_t* pMessage) {
    return OnReceiveFieldTimer3809(pMessage);
}

// The receiver is the item roll window held inside the scene, not the scene itself, so Call cannot
// name it. The window's answer is reduced to 0 or 1 here, and the row's rule Truth leaves those
// two values as they are. The row demands at least 104 bytes before this runs.
int32_t ItemRoll3845Row(KXFieldScene& rScene, const uint8_t* pMessage) {
    return rScene.m_ItemRollWindow.OnReceiveItemRoll3845(pMessage) ? 1 : 0;
}

// Works as the 3845 adapter does, for the second message of the same window. This row asks for at
// least 218 bytes, so the two types cannot share one row even though their results are treated
// alike.
int32_t ItemRoll3846Row(KXFieldScene& rScene, const uint8_t* pMessage) {
    return rScene.m_ItemRollWindow.OnReceiveItemRoll3846(pMessage) ? 1 : 0;
}

// The message serves purely as a signal: none of its bytes are read. Row 3995 nevertheless demands
// exactly 16 bytes, so a message of 15 or 17 is consumed with a log line and the window stays
// unopened.
int32_t AuctionOpenRow(KXFieldScene& rScene, const uint8_t*) {
    rScene.OpenAuctionWindow();
    return 1;
}

// (w12-links) Another size is dropped with one log line.
int32_t LinkSnapshotRow(KXFieldScene&, const uint8_t* pMessage) {
    // Row 4045 has the rule OwnCheck, for which FieldRowSizeFits answers true whatever the length.
    // The 40 in the row is therefore not applied before this call, and the receiver has to test
    // the size before it reads any field. Its result goes through unchanged under the rule
    // Handler.
    return OnItemLinkReplyMessage(pMessage);
}

// Hands two neighbouring 32-bit values to the effect code, the first signed and the second
// unsigned. They fill bytes 12 to 15 and 16 to 19, which gives the row's exact size of 20. The
// scene is not involved, and the 1 agrees with the row's rule Taken.
int32_t EffectTimerRow(KXFieldScene&, const uint8_t* pMessage) {
    SetObjectFxLook(static_cast<int32_t>(GetMsgU32(pMessage, 12)), GetMsgU32(pMessage, 16));
    return 1;
}

// The receiver's result becomes the dispatcher's, as row 4093 has the rule Handler. The rule Any
// means that no length was tested on the way, so the receiver cannot count on a minimum size.
int32_t DropList4093Row(KXFieldScene&, const uint8_t* pMessage) {
    return OnReceiveDropList4093(pMessage);
}

// 14706 sets the own shop's open flag, 14707 the show-my-listings flag.
template <int32_t* pFlag> int32_t PlayerShopFlagRow(KXFieldScene& rScene, const uint8_t* pMessage) {
    *pFlag = static_cast<int32_t>(GetMsgU32(pMessage, 12));
    // Comes after the flag is stored, so that the panel is refreshed from the new value rather
    // than the old one. The flag takes the whole 32-bit value from +12 without reducing it to 0 or
    // 1: a message carrying 5 stores 5, so code reading these flags should compare with zero, not
    // with one. Because the flag's address is the template argument, it must name a global object.
    rScene.RefreshPlayerShopPanel();
    return 1;
}

// Adapter to a free function that takes the message alone. Under the rule Handler its 0 or 1 is
// what the dispatcher returns, unlike the rows marked Taken, where the receiver's result has no
// say.
int32_t ListaGrupoRow(KXFieldScene&, const uint8_t* pMessage) {
    return OnReceiveListaGrupo(pMessage);
}

// One adapter for the three attack types 871, 925 and 926. It does not pass on which row was hit,
// so the receiver has to tell the forms apart from the message itself. The three rows have the
// rule Any, which also leaves every length check to the receiver.
int32_t AttackRow(KXFieldScene&, const uint8_t* pMessage) {
    return HandleAttackMessage(pMessage);
}

// Reached with at least 80 bytes, as row 1322 checks the minimum first. The row's rule is Taken,
// so the dispatcher returns 1 even if the receiver should answer otherwise.
int32_t ServerMoveRow(KXFieldScene&, const uint8_t* pMessage) {
    return HandleServerMove(pMessage);
}

// clang-format off
constexpr FieldDispatchRow kFieldDispatchRows[] = {
    {261, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveServerTextId>, FieldResultRule::PassedOn}, // MSG_ServerTextId
    {262, FieldSizeRule::Any, 0, Call<&KXFieldScene::PassMessageOn>, FieldResultRule::PassedOn}, // MSG_ServerTextFormat
    {266, FieldSizeRule::CheckedMinimum, 2348, Call<&KXFieldScene::OnReceiveLoginReply>, FieldResultRule::Taken}, // MSG_LoginReply
    {276, FieldSizeRule::OwnCheck, 1632, EnterWorldRow, FieldResultRule::Taken}, // MSG_EnterWorld
    {278, FieldSizeRule::CheckedMinimum, 12, Call<&KXFieldScene::OnReceiveBackToCharacterSelect>, FieldResultRule::Taken}, // MSG_BackToCharacterSelect
    {367, FieldSizeRule::CheckedMinimum, 16, Call<&KXFieldScene::OnReceiveRemoveObject>, FieldResultRule::Taken}, // MSG_RemoveObject
    {369, FieldSizeRule::CheckedMinimum, 28, Call<&KXFieldScene::OnReceiveItemGoldUpdate>, FieldResultRule::Taken}, // MSG_ItemGoldUpdate
    {373, FieldSizeRule::CheckedMinimum, 20, Call<&KXFieldScene::OnReceiveInventorySlotUpdate>, FieldResultRule::Taken}, // MSG_InventorySlotUpdate
    {380, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveNpcShopList>, FieldResultRule::Taken}, // MSG_NpcShopList
    {395, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldValue395>, FieldResultRule::Taken}, // MSG_FieldValue395
    {397, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldNotice397>, FieldResultRule::Taken}, // MSG_FieldNotice397
    {406, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveNpcShopClose>, FieldResultRule::Taken}, // MSG_NpcShopClose
    {412, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveCargoClose>, FieldResultRule::Taken}, // MSG_CargoClose
    {447, FieldSizeRule::Any, 0, Call<&KXFieldScene::PassMessageOn>, FieldResultRule::PassedOn}, // MSG_PassOn447
    {449, FieldSizeRule::Any, 0, Call<&KXFieldScene::PassMessageOn>, FieldResultRule::PassedOn}, // MSG_PassOn449
    {450, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveItemPrices450>, FieldResultRule::Taken}, // MSG_FieldValues450
    {453, FieldSizeRule::Any, 0, Call<&KXFieldScene::ConsumeMessage>, FieldResultRule::Taken}, // MSG_Ignored453
    {454, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveQuizQuestion>, FieldResultRule::Taken}, // MSG_QuizQuestion
    {464, FieldSizeRule::Any, 0, NpcShopListAltRow, FieldResultRule::Taken}, // MSG_NpcShopListAlt
    {622, FieldSizeRule::CheckedMinimum, 30, Call<&KXFieldScene::OnReceiveCreateGroundObject>, FieldResultRule::Taken}, // MSG_CreateGroundObject
    {658, FieldSizeRule::CheckedMinimum, 18, Call<&KXFieldScene::OnReceiveFieldState658>, FieldResultRule::Taken}, // MSG_FieldState658
    {712, FieldSizeRule::Any, 0, Call<&KXFieldScene::PassMessageOn>, FieldResultRule::PassedOn}, // MSG_PassOn712
    {819, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveChatSay>, FieldResultRule::PassedOn}, // MSG_ChatSay
    {820, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveChatCommand>, FieldResultRule::Handler}, // MSG_ChatCommand
    {824, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveKillNotice>, FieldResultRule::Taken}, // MSG_KillNotice
    {825, FieldSizeRule::CheckedMinimum, 16, Call<&KXFieldScene::OnReceiveStorageGold>, FieldResultRule::Taken}, // MSG_StorageGold
    {839, FieldSizeRule::CheckedMinimum, 352, Call<&KXFieldScene::OnReceiveQuestNotice>, FieldResultRule::Handler}, // MSG_QuestNotice
    {867, FieldSizeRule::CheckedMinimum, 263, Call<&KXFieldScene::OnReceiveCreateHuman>, FieldResultRule::Handler}, // MSG_CreateHumanBrief
    {868, FieldSizeRule::CheckedMinimum, 244, Call<&KXFieldScene::OnReceiveCreateHuman>, FieldResultRule::Handler}, // MSG_CreateHumanFull
    {870, FieldSizeRule::CheckedMinimum, 12, Call<&KXFieldScene::OnReceiveObjectMove>, FieldResultRule::Handler}, // MSG_MoveStep
    {871, FieldSizeRule::Any, 0, AttackRow, FieldResultRule::Handler}, // MSG_AttackMulti
    {876, FieldSizeRule::CheckedMinimum, 12, Call<&KXFieldScene::OnReceiveObjectMove>, FieldResultRule::Handler}, // MSG_Move
    {884, FieldSizeRule::CheckedMinimum, 19, Call<&KXFieldScene::OnReceiveObjectEffect884>, FieldResultRule::Taken}, // MSG_ObjectEffect884
    {886, FieldSizeRule::CheckedMinimum, 16, Call<&KXFieldScene::OnReceiveMoveItem>, FieldResultRule::Taken}, // MSG_MoveItem
    {888, FieldSizeRule::CheckedMinimum, 32, Call<&KXFieldScene::OnReceiveSkillBarUpdate>, FieldResultRule::Taken}, // MSG_SkillBarUpdate
    {889, FieldSizeRule::Any, 0, Call<&KXFieldScene::ConsumeMessage>, FieldResultRule::Taken}, // MSG_GridRequest889
    {890, FieldSizeRule::CheckedMinimum, 18, Call<&KXFieldScene::OnReceiveItemRequest890>, FieldResultRule::Taken}, // MSG_ItemRequest890
    {893, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceivePartyMemberRow>, FieldResultRule::Taken}, // MSG_ChatListLine
    {894, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceivePartyMemberLeft>, FieldResultRule::Taken}, // MSG_PartyRequest894
    {895, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceivePartyStart>, FieldResultRule::Taken}, // MSG_PartyMemberLine
    {903, FieldSizeRule::CheckedMinimum, 16, Call<&KXFieldScene::OnReceiveStorageGoldWithdraw>, FieldResultRule::Taken}, // MSG_StorageGoldWithdraw
    {904, FieldSizeRule::CheckedMinimum, 16, Call<&KXFieldScene::OnReceiveStorageGoldDeposit>, FieldResultRule::Taken}, // MSG_StorageGoldDeposit
    {923, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveShopItemSold>, FieldResultRule::Taken}, // MSG_ShopItemSold
    {925, FieldSizeRule::Any, 0, AttackRow, FieldResultRule::Handler}, // MSG_AttackSingle
    {926, FieldSizeRule::Any, 0, AttackRow, FieldResultRule::Handler}, // MSG_AttackArea
    {929, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveDominationTime>, FieldResultRule::Taken}, // MSG_DominationTime
    {930, FieldSizeRule::CheckedMinimum, 22, Call<&KXFieldScene::OnReceiveAreaEffect>, FieldResultRule::Taken}, // MSG_AreaEffect
    {931, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldValue931>, FieldResultRule::Taken}, // MSG_FieldValue931
    {932, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveWindowToggle932>, FieldResultRule::Taken}, // MSG_WindowToggle932
    {935, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveCloseCraftWindows>, FieldResultRule::Taken}, // MSG_CloseCraftWindows
    {936, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveGuildWords>, FieldResultRule::Taken}, // MSG_FieldState936
    {940, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldValue940>, FieldResultRule::Taken}, // MSG_FieldValue940
    {942, FieldSizeRule::CheckedMinimum, 12, Call<&KXFieldScene::OnReceiveLeaveGame>, FieldResultRule::PassedOn}, // MSG_LeaveGame
    {944, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldValue944>, FieldResultRule::Taken}, // MSG_FieldValue944
    {946, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldText946>, FieldResultRule::Taken}, // MSG_FieldText946
    {947, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveWindowHide947>, FieldResultRule::Taken}, // MSG_WindowHide947
    {955, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldCounter955>, FieldResultRule::Taken}, // MSG_FieldCounter955
    {975, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldCounter975>, FieldResultRule::Taken}, // MSG_FieldCounter975
    {976, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldCounter976>, FieldResultRule::Taken}, // MSG_FieldCounter976
    {1000, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveNpcShopPage>, FieldResultRule::Taken}, // MSG_ItemList1000
    {1002, FieldSizeRule::CheckedMinimum, 86, Call<&KXFieldScene::OnReceiveHighlightObjects>, FieldResultRule::Taken}, // MSG_HighlightObjects
    {1009, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveDominationTime>, FieldResultRule::Taken}, // MSG_DominationTime1009
    {1159, FieldSizeRule::Any, 0, InspectRow, FieldResultRule::ThenDefault}, // MSG_InspectPlayer
    {1320, FieldSizeRule::CheckedMinimum, 1784, RankingRow, FieldResultRule::ThenDefault}, // MSG_RankingRequest
    {1321, FieldSizeRule::CheckedMinimum, 1784, RankingRow, FieldResultRule::ThenDefault}, // MSG_Ranking1321
    {1322, FieldSizeRule::CheckedMinimum, 80, ServerMoveRow, FieldResultRule::Taken}, // MSG_ServerMove
    {1328, FieldSizeRule::CheckedMinimum, 1784, RankingRow, FieldResultRule::ThenDefault}, // MSG_Ranking1328
    {1649, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveRewardDays>, FieldResultRule::Taken}, // MSG_RewardDays
    {1664, FieldSizeRule::Minimum, 52, Call<&KXFieldScene::OnReceiveGuildInvite>, FieldResultRule::Taken}, // MSG_GuildInvite
    {1681, FieldSizeRule::Any, 0, NothingKeptRow, FieldResultRule::ThenDefault}, // MSG_EventRecord1681
    {1712, FieldSizeRule::Minimum, 72, Call<&KXFieldScene::OnReceiveEventTimer>, FieldResultRule::Taken}, // MSG_EventTimer
    {1877, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldValues1877>, FieldResultRule::Taken}, // MSG_FieldValues1877
    {1969, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldList1969>, FieldResultRule::Taken}, // MSG_FieldList1969
    {1985, FieldSizeRule::CheckedMinimum, 16, Call<&KXFieldScene::OnReceiveChannelChange>, FieldResultRule::Taken}, // MSG_ChannelChange
    {2458, FieldSizeRule::CheckedMinimum, 12, Call<&KXFieldScene::OnReceivePositionRecoveryFailed>, FieldResultRule::ReconnectThenDefault}, // MSG_PositionRecoveryFailed
    {2459, FieldSizeRule::CheckedMinimum, 34, Call<&KXFieldScene::OnReceivePartyRecoveryData>, FieldResultRule::Taken}, // MSG_PartyRecoveryData
    {2460, FieldSizeRule::CheckedMinimum, 12, Call<&KXFieldScene::OnReceivePartyRecoveryFailed>, FieldResultRule::ReconnectThenDefault}, // MSG_PartyRecoveryFailed
    {2568, FieldSizeRule::CheckedMinimum, 16, Call<&KXFieldScene::OnReceiveDropListRequest>, FieldResultRule::Handler}, // MSG_DropListRequest
    {3057, FieldSizeRule::OwnCheck, 24, Call<&KXFieldScene::OnReceiveShopList3057>, FieldResultRule::Handler}, // MSG_ShopList3057
    {3523, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveTooltipRecord>, FieldResultRule::Taken}, // MSG_PartySlot
    {3809, FieldSizeRule::Any, 0, FieldTimer3809Row, FieldResultRule::Taken}, // MSG_FieldTimer3809
    {3845, FieldSizeRule::CheckedMinimum, 104, ItemRoll3845Row, FieldResultRule::Truth}, // MSG_ItemRoll3845
    {3846, FieldSizeRule::CheckedMinimum, 218, ItemRoll3846Row, FieldResultRule::Truth}, // MSG_ItemRoll3846
    {3904, FieldSizeRule::CheckedMinimum, 56, Call<&KXFieldScene::OnReceiveTuiTongZiOpen>, FieldResultRule::Handler}, // MSG_TuiTongZiState
    {3906, FieldSizeRule::CheckedMinimum, 60, Call<&KXFieldScene::OnReceiveTuiTongZiResult>, FieldResultRule::Handler}, // MSG_TuiTongZiResult
    {3920, FieldSizeRule::CheckedMinimum, 88, Call<&KXFieldScene::OnReceiveSlotMachineOpen>, FieldResultRule::Handler}, // MSG_SlotMachineState
    {3922, FieldSizeRule::CheckedMinimum, 56, Call<&KXFieldScene::OnReceiveSlotMachineResult>, FieldResultRule::Handler}, // MSG_SlotMachineResult
    {3923, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveTitleList>, FieldResultRule::Handler}, // MSG_TitleList
    {3926, FieldSizeRule::CheckedMinimum, 220, Call<&KXFieldScene::OnReceiveGuildInfo>, FieldResultRule::Handler}, // MSG_GuildPanelInfo
    {3927, FieldSizeRule::OwnCheck, 32, Call<&KXFieldScene::OnReceiveGuildMembers>, FieldResultRule::Handler}, // MSG_GuildMemberPage
    {3937, FieldSizeRule::CheckedMinimum, 348, Call<&KXFieldScene::OnReceiveGambleRanking>, FieldResultRule::Handler}, // MSG_GamblingRanking
    {3941, FieldSizeRule::CheckedMinimum, 208, Call<&KXFieldScene::OnReceiveSicBoOpen>, FieldResultRule::Handler}, // MSG_SicBoState
    {3943, FieldSizeRule::CheckedMinimum, 64, Call<&KXFieldScene::OnReceiveSicBoResult>, FieldResultRule::Handler}, // MSG_SicBoResult
    {3944, FieldSizeRule::CheckedMinimum, 76, Call<&KXFieldScene::OnReceiveRouletteOpen>, FieldResultRule::Handler}, // MSG_RouletteState
    {3946, FieldSizeRule::CheckedMinimum, 44, Call<&KXFieldScene::OnReceiveRouletteResult>, FieldResultRule::Handler}, // MSG_RouletteResult
    {3947, FieldSizeRule::CheckedMinimum, 68, Call<&KXFieldScene::OnReceiveBlackjackOpen>, FieldResultRule::Handler}, // MSG_BlackjackState
    {3949, FieldSizeRule::CheckedMinimum, 180, Call<&KXFieldScene::OnReceiveBlackjackResult>, FieldResultRule::Handler}, // MSG_BlackjackResult
    {3956, FieldSizeRule::CheckedMinimum, 96, Call<&KXFieldScene::OnReceiveBaccaratOpen>, FieldResultRule::Handler}, // MSG_BaccaratState
    {3958, FieldSizeRule::CheckedMinimum, 112, Call<&KXFieldScene::OnReceiveBaccaratResult>, FieldResultRule::Handler}, // MSG_BaccaratResult
    {3959, FieldSizeRule::CheckedMinimum, 68, Call<&KXFieldScene::OnReceiveHiLoOpen>, FieldResultRule::Handler}, // MSG_HiLoState
    {3961, FieldSizeRule::CheckedMinimum, 160, Call<&KXFieldScene::OnReceiveHiLoResult>, FieldResultRule::Handler}, // MSG_HiLoResult
    {3962, FieldSizeRule::CheckedMinimum, 360, Call<&KXFieldScene::OnReceiveHorseRaceBetResult>, FieldResultRule::Handler}, // MSG_HorseRaceState
    {3965, FieldSizeRule::Exact, 684, Call<&KXFieldScene::OnReceiveCasinoHistory>, FieldResultRule::Handler}, // MSG_CasinoHistory
    {3969, FieldSizeRule::CheckedExact, 680, Call<&KXFieldScene::OnReceiveAuctionList>, FieldResultRule::Handler}, // MSG_AuctionList
    {3970, FieldSizeRule::CheckedExact, 56, Call<&KXFieldScene::OnReceiveAuctionReply3970>, FieldResultRule::Handler}, // MSG_AuctionReply3970
    {3971, FieldSizeRule::CheckedExact, 100, Call<&KXFieldScene::OnReceiveAuctionReply3971>, FieldResultRule::Handler}, // MSG_AuctionReply3971
    {3973, FieldSizeRule::CheckedExact, 552, Call<&KXFieldScene::OnReceiveAuctionReply3973>, FieldResultRule::Handler}, // MSG_AuctionReply3973
    {3974, FieldSizeRule::CheckedExact, 456, Call<&KXFieldScene::OnReceiveAuctionReply3974>, FieldResultRule::Handler}, // MSG_AuctionReply3974
    {3975, FieldSizeRule::CheckedExact, 1268, Call<&KXFieldScene::OnReceiveAuctionReply3975>, FieldResultRule::Handler}, // MSG_AuctionReply3975
    {3976, FieldSizeRule::CheckedExact, 320, Call<&KXFieldScene::OnReceiveAuctionReply3976>, FieldResultRule::Handler}, // MSG_AuctionReply3976
    {3986, FieldSizeRule::Exact, 492, Call<&KXFieldScene::OnReceiveTeleportList>, FieldResultRule::Handler}, // MSG_TeleportList
    {3988, FieldSizeRule::Exact, 60, Call<&KXFieldScene::OnReceiveSparringResult>, FieldResultRule::Handler}, // MSG_SparringResult
    {3989, FieldSizeRule::Exact, 156, Call<&KXFieldScene::OnReceiveOxQuiz>, FieldResultRule::Handler}, // MSG_OxQuiz
    {3991, FieldSizeRule::Exact, 604, Call<&KXFieldScene::OnReceiveActivityCenterState>, FieldResultRule::Handler}, // MSG_ActivityCenterState
    {3992, FieldSizeRule::Exact, 1436, Call<&KXFieldScene::OnReceiveActivityCenterTitles>, FieldResultRule::Handler}, // MSG_ActivityCenterTitles
    {3993, FieldSizeRule::Exact, 1516, Call<&KXFieldScene::OnReceiveActivityCenterListPage>, FieldResultRule::Handler}, // MSG_ActivityCenterListPage
    {3995, FieldSizeRule::CheckedExact, 16, AuctionOpenRow, FieldResultRule::Taken}, // MSG_AuctionOpen
    {3997, FieldSizeRule::Exact, 744, Call<&KXFieldScene::OnReceiveFriendList>, FieldResultRule::Handler}, // MSG_FriendList
    {4002, FieldSizeRule::Exact, 720, Call<&KXFieldScene::OnReceiveEventRecord4002>, FieldResultRule::Taken}, // MSG_EventRecord4002
    {4003, FieldSizeRule::CheckedExact, 1700, Call<&KXFieldScene::OnReceiveGuildRecord>, FieldResultRule::Handler}, // MSG_GuildRecord
    {4004, FieldSizeRule::Exact, 2576, Call<&KXFieldScene::OnReceiveEventRecord4004>, FieldResultRule::Taken}, // MSG_EventRecord4004
    {4006, FieldSizeRule::CheckedExact, 1156, Call<&KXFieldScene::OnReceiveWingState>, FieldResultRule::Handler}, // MSG_WingState
    {4007, FieldSizeRule::Exact, 16, CallValue<&KXFieldScene::OnReceiveAutoReconnectAllowed>, FieldResultRule::Handler}, // MSG_AutoReconnectAllowed
    {4008, FieldSizeRule::Exact, 104, Call<&KXFieldScene::OnReceiveWorldBossStatus>, FieldResultRule::Handler}, // MSG_WorldBossState
    {4009, FieldSizeRule::Exact, 1228, Call<&KXFieldScene::OnReceiveWorldBossRanking>, FieldResultRule::Handler}, // MSG_WorldBossRanking
    {4014, FieldSizeRule::Exact, 492, Call<&KXFieldScene::OnReceiveTopUpPage>, FieldResultRule::Handler}, // MSG_TopUpPage
    {4015, FieldSizeRule::Exact, 16, CallValue<&KXFieldScene::OnReceiveTopUpResult>, FieldResultRule::Handler}, // MSG_TopUpResult
    {4020, FieldSizeRule::Exact, 2220, Call<&KXFieldScene::OnReceivePointShopRequest>, FieldResultRule::Handler}, // MSG_PointShopRequest
    {4021, FieldSizeRule::Exact, 272, Call<&KXFieldScene::OnReceivePointShopReply>, FieldResultRule::Handler}, // MSG_PointShopReply
    {4024, FieldSizeRule::Exact, 92, Call<&KXFieldScene::OnReceiveSkillEffectState>, FieldResultRule::Handler}, // MSG_SkillEffectState
    {4026, FieldSizeRule::Exact, 716, Call<&KXFieldScene::OnReceiveGachaInfo>, FieldResultRule::Handler}, // MSG_GachaState
    {4028, FieldSizeRule::Exact, 80, Call<&KXFieldScene::OnReceiveGachaPlayResult>, FieldResultRule::Handler}, // MSG_GachaResult
    {4029, FieldSizeRule::Exact, 16, Call<&KXFieldScene::OnReceiveFieldFlag4029>, FieldResultRule::Taken}, // MSG_FieldFlag4029
    {4030, FieldSizeRule::CheckedExact, 320, Call<&KXFieldScene::OnReceiveWingLooks>, FieldResultRule::Handler}, // MSG_WingLooks
    {4032, FieldSizeRule::Exact, 16, Call<&KXFieldScene::OnReceiveMovePacing>, FieldResultRule::Taken}, // MSG_MovePacing
    {4033, FieldSizeRule::Exact, 24, Call<&KXFieldScene::OnReceiveExitCountdown>, FieldResultRule::Handler}, // MSG_ExitCountdown
    {4035, FieldSizeRule::Exact, 28, Call<&KXFieldScene::OnReceiveLootNotice>, FieldResultRule::Handler}, // MSG_LootNotice
    {4038, FieldSizeRule::CheckedExact, 1836, Call<&KXFieldScene::OnReceiveGuildList>, FieldResultRule::Handler}, // MSG_GuildList
    {4039, FieldSizeRule::CheckedExact, 2032, Call<&KXFieldScene::OnReceiveGuildApplications>, FieldResultRule::Handler}, // MSG_GuildApplications
    {4040, FieldSizeRule::CheckedExact, 44, Call<&KXFieldScene::OnReceiveGuildPanelStatus>, FieldResultRule::Handler}, // MSG_GuildPanelStatus
    {4042, FieldSizeRule::Exact, 16, CallValue<&KXFieldScene::OnReceiveSortItems>, FieldResultRule::Handler}, // MSG_SortItems
    {4043, FieldSizeRule::Exact, 340, Call<&KXFieldScene::OnReceiveGachaMultiPlayResult>, FieldResultRule::Handler}, // MSG_GachaPrizes
    {4045, FieldSizeRule::OwnCheck, 40, LinkSnapshotRow, FieldResultRule::Handler}, // MSG_ItemLinkReply
    {4046, FieldSizeRule::CheckedExact, 24, Call<&KXFieldScene::OnReceiveGuildPanelValues>, FieldResultRule::Handler}, // MSG_GuildPanelValues
    {4056, FieldSizeRule::Exact, 16, Call<&KXFieldScene::OnReceiveFieldValue4056>, FieldResultRule::Taken}, // MSG_FieldValue4056
    {4057, FieldSizeRule::Exact, 1392, Call<&KXFieldScene::OnReceiveEnchantResult>, FieldResultRule::Handler}, // MSG_EnchantResult
    {4061, FieldSizeRule::Exact, 116, Call<&KXFieldScene::OnReceiveEnchantState>, FieldResultRule::Handler}, // MSG_EnchantState
    {4064, FieldSizeRule::Exact, 532, Call<&KXFieldScene::OnReceivePartyBoardPage>, FieldResultRule::Handler}, // MSG_PartyBoardPage
    {4065, FieldSizeRule::Exact, 32, Call<&KXFieldScene::OnReceivePartyBoardEnabled>, FieldResultRule::Handler}, // MSG_PartyBoardPost
    {4067, FieldSizeRule::Exact, 44, Call<&KXFieldScene::OnReceivePartyBoardApplication>, FieldResultRule::Handler}, // MSG_PartyBoardApply
    {4069, FieldSizeRule::CheckedExact, 44, Call<&KXFieldScene::OnReceivePetResult>, FieldResultRule::Handler}, // MSG_PetResult
    {4070, FieldSizeRule::CheckedExact, 76, Call<&KXFieldScene::OnReceivePetState>, FieldResultRule::Handler}, // MSG_PetState
    {4072, FieldSizeRule::Exact, 368, Call<&KXFieldScene::OnReceiveLoadoutList>, FieldResultRule::Handler}, // MSG_LoadoutList
    {4073, FieldSizeRule::Exact, 16, CallValue<&KXFieldScene::OnReceiveLoadoutResult>, FieldResultRule::Handler}, // MSG_LoadoutResult
    {4074, FieldSizeRule::Exact, 20, EffectTimerRow, FieldResultRule::Taken}, // MSG_EffectTimer
    {4078, FieldSizeRule::Exact, 1728, Call<&KXFieldScene::OnReceiveHelpDeskMessages>, FieldResultRule::Handler}, // MSG_HelpDeskMessages
    {4079, FieldSizeRule::CheckedExact, 16, CallValue<&KXFieldScene::OnReceiveMercenaryFlags>, FieldResultRule::Handler}, // MSG_MercenaryResult
    {4083, FieldSizeRule::Exact, 2336, Call<&KXFieldScene::OnReceiveWorldBossRewards>, FieldResultRule::Handler}, // MSG_WorldBossRewards
    {4084, FieldSizeRule::CheckedExact, 2216, Call<&KXFieldScene::OnReceiveMercenaryList>, FieldResultRule::Handler}, // MSG_MercenaryList
    {4085, FieldSizeRule::Exact, 200, Call<&KXFieldScene::OnReceiveCharacterLookup>, FieldResultRule::Handler}, // MSG_CharacterLookup
    {4086, FieldSizeRule::CheckedExact, 172, Call<&KXFieldScene::OnReceiveMercenaryUpdate4086>, FieldResultRule::Handler}, // MSG_MercenaryUpdate4086
    {4088, FieldSizeRule::CheckedExact, 184, Call<&KXFieldScene::OnReceiveMercenaryUpdate4088>, FieldResultRule::Handler}, // MSG_MercenaryUpdate4088
    {4089, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveDollRanking>, FieldResultRule::Handler}, // MSG_DollRanking
    {4090, FieldSizeRule::CheckedExact, 92, Call<&KXFieldScene::OnReceiveMercenaryUpdate4090>, FieldResultRule::Handler}, // MSG_MercenaryUpdate4090
    {4093, FieldSizeRule::Any, 0, DropList4093Row, FieldResultRule::Handler}, // MSG_DropList4093
    {5269, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldFeature5269>, FieldResultRule::ThenDefault}, // MSG_FieldFeature5269
    {6095, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveNpcShopList6095>, FieldResultRule::Taken}, // MSG_ItemList6095
    {8498, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveCurrencyInfo>, FieldResultRule::Taken}, // MSG_CurrencyInfo
    {14706, FieldSizeRule::CheckedMinimum, 16, PlayerShopFlagRow<&g_bPlayerShopOpen>, FieldResultRule::Taken}, // MSG_PlayerShop14706
    {14707, FieldSizeRule::CheckedMinimum, 16, PlayerShopFlagRow<&g_bPlayerShopShowMyListings>, FieldResultRule::Taken}, // MSG_PlayerShop14707
    {14715, FieldSizeRule::CheckedMinimum, 2516, Call<&KXFieldScene::OnReceivePlayerShop14715>, FieldResultRule::Handler}, // MSG_PlayerShop14715
    {16321, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveDominationTime>, FieldResultRule::Taken}, // MSG_DominationTime16321
    {20589, FieldSizeRule::CheckedMinimum, 216, Call<&KXFieldScene::OnReceiveDropListData>, FieldResultRule::Handler}, // MSG_DropListData
    {39329, FieldSizeRule::CheckedMinimum, 12, Call<&KXFieldScene::OnReceiveRecoveryTimer>, FieldResultRule::ReconnectThenDefault}, // MSG_RecoveryTimer
    {39361, FieldSizeRule::CheckedMinimum, 12, Call<&KXFieldScene::OnReceivePartyRecoveryDone>, FieldResultRule::ReconnectThenDefault}, // MSG_PartyRecoveryDone
    {39362, FieldSizeRule::CheckedMinimum, 12, Call<&KXFieldScene::OnReceivePartyRecoveryEnd>, FieldResultRule::ReconnectThenDefault}, // MSG_PartyRecoveryEnd
    {43761, FieldSizeRule::CheckedMinimum, 16, Call<&KXFieldScene::OnReceiveFieldValue43761>, FieldResultRule::Taken}, // MSG_FieldValue43761
    {50801, FieldSizeRule::Any, 0, Call<&KXFieldScene::OnReceiveFieldTimer50801>, FieldResultRule::Taken}, // MSG_FieldTimer50801
    {52657, FieldSizeRule::Any, 0, ListaGrupoRow, FieldResultRule::Handler}, // MSG_ListaGrupo
    {53040, FieldSizeRule::CheckedMinimum, 524, Call<&KXFieldScene::OnReceiveQuestText>, FieldResultRule::Handler}, // MSG_QuestText
};
// clang-format on

constexpr bool RowsSorted() {
    // Starts at the second row because each step looks one row back; an empty table or one with a
    // single row would count as sorted.
    for (size_t i = 1; i < std::size(kFieldDispatchRows); ++i) {
        // Equal types fail as well as falling ones, so a type cannot be listed twice: 261 followed
        // by 262 passes, while 262 followed by 262, or 3846 followed by 3845, does not. This
        // matters because the lookup would return the first of two equal rows and the second could
        // not be reached.
        if (kFieldDispatchRows[i - 1].wType >= kFieldDispatchRows[i].wType) {
            return false;
        }
    }
    return true;
}
// Stops the build when a row is put in the wrong place. At run time the same mistake would go
// unnoticed, as the search could miss types that are in the table. A new row must go between its
// numeric neighbours, not at the end.
static_assert(RowsSorted(), "the lookup searches the rows by type");

// Null means that nobody is listening. There is one slot, so setting a second probe replaces the
// first.
FieldDispatchProbe g_pfnFieldDispatchProbe = nullptr;

} // namespace

std::span<const FieldDispatchRow> GetFieldDispatchRows() {
    // The span refers to the constant table itself, without a copy. The table has static storage,
    // so the span and pointers to its rows stay valid for the whole run.
    return kFieldDispatchRows;
}

// Binary search by type; a null result tells the caller that the type has no row here. The
// returned pointer leads into the constant table, so it may be kept and must not be freed.
const FieldDispatchRow* FindFieldDispatchRow(uint16_t wType) {
    const auto* pEnd = std::end(kFieldDispatchRows);
    // Finds the first row whose type is not below wType. Both sides of the comparison are unsigned
    // 16-bit, and this has to stay so: as a signed 16-bit number 52657 would be -12879 and would
    // sort before 261, which contradicts the table's order.
    const auto* p = std::lower_bound(std::begin(kFieldDispatchRows), pEnd, wType,
                                     [](const FieldDispatchRow& r, uint16_t w) { return r.wType < w; });
    // The search gives a position even for an unlisted type, so the type is compared once more.
    // Looking for 448 stops at the row of 449 and yields null. Looking for 60000 runs to the end,
    // and testing for the end first keeps the code from reading a row that does not exist.
    return p != pEnd && p->wType == wType ? p : nullptr;
}

// Answers yes or no and does not log. The silent and the logged variants of a rule share one
// comparison, so the caller has to look at eSize again to decide whether a refusal gets its log
// line. uSize counts the whole message, header included, as the rows' offsets do.
bool FieldRowSizeFits(const FieldDispatchRow& rRow, size_t uSize) {
    switch (rRow.eSize) {
    case FieldSizeRule::Exact:
    case FieldSizeRule::CheckedExact:
        // Longer messages are refused just like shorter ones: for row 3965 with its 684 bytes,
        // both 683 and 685 fail.
        return uSize == rRow.wBytes;
    case FieldSizeRule::Minimum:
    case FieldSizeRule::CheckedMinimum:
        // Extra bytes are accepted, so a form with an optional tail still passes: row 868 asks for
        // 244 bytes, and a message of 292 fits.
        return uSize >= rRow.wBytes;
    case FieldSizeRule::Any:
    // wBytes is not looked at for these two rules. For OwnCheck it merely records the limit that
    // the handler applies, so changing the number in the row alone changes nothing here.
    case FieldSizeRule::OwnCheck:
        break;
    }
    // A rule added to the enum without a case of its own would also end here and let messages of
    // every size through.
    return true;
}

// Takes effect with the next reported step. Whoever sets a probe has to pass null before the
// function or the data it uses goes away, because the pointer is kept until it is replaced.
void SetFieldDispatchProbe(FieldDispatchProbe pfnProbe) {
    g_pfnFieldDispatchProbe = pfnProbe;
}

// Forwards one step to the probe, within the caller's own call, so the probe has finished before
// dispatching goes on. The probe returns nothing and receives its arguments by value, so it cannot
// change the result through them.
void NoteFieldDispatch(uint16_t wType, FieldDispatchStep eStep, int32_t nResult) {
    // With no probe set the call costs one comparison and has no effect, so the dispatcher can
    // report its steps without asking first.
    if (g_pfnFieldDispatchProbe != nullptr) {
        g_pfnFieldDispatchProbe(wType, eStep, nResult);
    }
}
