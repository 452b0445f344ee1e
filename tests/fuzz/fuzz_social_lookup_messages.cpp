// The friend list (3997), the character lookup answer (4085), the inspect reply (1159) and the HUD lock
// state (3888) fed through the field's dispatcher to built Friends and lookup windows and a lock window:
// byte 0 picks the type, byte 1 whether the size field is the type's size, one less, one more or the
// input's own (kept within the bytes given); the rest is the body. The dispatcher never writes into the
// message; the kept friend count stays within 0..30, the page on a page, the shown name ends inside its
// buffer and the lock flags follow only a whole lock state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_social_lookup.h"
#include "social/character_lookup_window.h"
#include "social/friends_window.h"
#include "social/hud_lock.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{3997, 744}, {4085, 200}, {1159, 240}, {3888, 20}};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        ResetState();
        pScene->m_pMyHuman = &own;
        pScene->BuildFriendsWindow();
        pScene->BuildCharacterLookupWindow();
    }
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        ResetState();
    }
    static void ResetState() {
        g_FriendsWindowState = FriendsWindowState{};
        g_CharacterLookupWindowState = CharacterLookupWindowState{};
        ResetHudLockState();
    }
    qelfuzz::QuietManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

void Check(size_t uSize, uint16_t wType, const uint8_t* pMessage) {
    const FriendsWindowState& f = g_FriendsWindowState;
    if (f.hasList && (KeptFriendList().m_nCount < 0 || KeptFriendList().m_nCount > kFriendListMaximum)) {
        __builtin_trap();
    }
    if (f.page < 0 || f.page > 2) {
        __builtin_trap();
    }
    const CharacterLookupWindowState& l = g_CharacterLookupWindowState;
    if (l.name[16] != '\0' || (l.replyReceived && !l.hasRecord)) {
        __builtin_trap();
    }
    if (wType == 3888 && uSize < 20 && g_HudLockState.lockedAny) {
        __builtin_trap();
    }
    (void)pMessage;
}

void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    if (uSize < 2) {
        return;
    }
    const qelfuzz::SizedMessageType& type = kTypes[pData[0] % kTypeCount];
    const uint8_t bySizeMode = pData[1] % 4;
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, pData + 2, uSize - 2);
    if (type.wType == 3888) {
        ResetHudLockState();
    }
    const std::vector<uint8_t> vBefore = v;
    rScene.OnPacketEvent(0, v.data());
    if (v != vBefore) {
        __builtin_trap();
    }
    Check(GetMsgSize(v.data()), type.wType, v.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byType, uint8_t bySizeMode, const sampledata::Bytes& vMessage) {
        qelfuzz::AddSizedSeed(sink, strName, byType, bySizeMode, vMessage);
    };
    using namespace sampledata;
    Add("friends_11", 0, 0, BuildFriendListMessage(SampleFriends(11), 1, 1));
    Add("friends_30", 0, 0, BuildFriendListMessage(SampleFriends(30), 1, 2));
    Add("friends_31", 0, 0, BuildFriendListMessage(SampleFriends(30), 1, 1, 31));
    Add("friends_full_name", 0, 0, BuildFriendListMessage({SampleFriend{"ABCDEFGHIJKLMNOP", 1, 9, 7}}, 1, 1));
    Add("lookup", 1, 0, BuildCharacterLookupMessage("Aldric", 1, 0x7F));
    Add("lookup_status0", 1, 0, BuildCharacterLookupMessage("Aldric", 0, 0x7F));
    Add("inspect", 2, 0,
        BuildInspectReplyMessage("Aldric", 3, 70, {{1, 500, 7}, {6, 502, 242}, {14, 2365}, {19, 700, 238}}));
    Add("inspect_short", 2, 3, BuildInspectReplyMessage("Aldric", 3, 70, {}, 239));
    Add("inspect_stage_big", 2, 0, BuildInspectReplyMessage("ABCDEFGHIJKLMNOP", 0x7FFFFFFF, -1, {{3, -1}}));
    const uint8_t abyLocked[8] = {1, 0, 0, 2, 0, 0, 0, 1};
    Add("lock", 3, 0, BuildHudLockStateMessage(abyLocked));
    Add("lock_short", 3, 3, BuildHudLockStateMessage(abyLocked, 19));
}
