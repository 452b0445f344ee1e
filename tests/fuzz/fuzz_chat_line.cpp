// Random typed lines fed to the field's chat input: byte 0 picks the control event (the input's Enter and
// recall events, the channel menu, the chat-word buttons), byte 1 the own character's step progress and
// guild rank, the rest is the typed text. Every kept text must stay terminated inside its buffer, and the
// handler must answer 0 or 1.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_start.h"
#include "fieldinput/field_chat_line.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"

namespace {

using namespace chatline;

// Each input builds a small chat field with the controls the handler looks up, then plays its
// parts in order as typed lines or button events. The parts share one field, so history, whisper
// target and cursors carry over from one to the next, and the buffers are checked after each. The
// event table is indexed by the first byte of a part, and the seeds name their events by that
// index, so reordering the table changes what existing inputs do.
struct Event {
    int32_t nControlId;
    int32_t nValue;
};
// The plain Enter event stands three times among the thirteen entries, so typed lines come up more
// often than any other event.
constexpr Event kEvents[] = {{kChatInputId, 0}, {kChatInputId, 0}, {kChatInputId, 0}, {kChatInputId, 2},
                             {kChatInputId, 4}, {kChatInputId, 6}, {90114, 0},        {90129, 0},
                             {90130, 0},        {90136, 0},        {299, 0},          {1617, 0},
                             {177566, 0}};

// The controls are constructed with id -1; the real id is set before the container receives them,
// so they can be found by it.
template <typename T> T* Add(KXFieldScene& rScene, T* p, int32_t nId) {
    p->m_nControlId = nId;
    rScene.m_pControlContainer->AddControl(p);
    return p;
}

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        own.m_nValue = 7;
        std::strcpy(own.m_szName, "Hero");
        std::strcpy(own.m_szGuildName, "Knights");
        pScene->m_pObjectGroup->AddChild(&own);
        pScene->m_pMyHuman = &own;
        pInput = Add(*pScene, new SEditableText(-1, "", 255, 0, 0xffffffff, 0, 0, 240, 16, 0, 0, 0, 0), kChatInputId);
        for (int32_t nId : {kChatListId, kSystemListId, 475138}) {
            Add(*pScene, new SListBox(-1, 200, 5, 0, 0, 300, 80, 0xffffffff, 2, 0, 0, 0), nId);
        }
        // Looked up again by id to set the scene's own pointer; the cast gives null if the control
        // is not a list box.
        pScene->m_pPartyList = dynamic_cast<SListBox*>(pScene->m_pControlContainer->FindControl(475138));
        for (int32_t nId : {kChatInputFrameId, kChatInputLineId, kChannelMenuPanelId, kQuestNoticeWindowId}) {
            Add(*pScene, new SPanel(-1, 0, 0, 10, 10, 0xffffffff, 2), nId);
        }
        for (int32_t nId = kChannelMenuButtonId; nId <= kChannelMenuLastId; ++nId) {
            Add(*pScene, new SButton(-1, 0, 0, 10, 10, 0xffffffff, 0, "Channel caption of some length"), nId);
        }
        // The slash words the seeds type, such as "gnew" and "ghand", are matched by these
        // entries, so the two have to change together.
        for (const auto& [nId, szText] : std::vector<std::pair<int, const char*>>{{234, "move"},
                                                                                  {386, "gnew"},
                                                                                  {387, "ghand"},
                                                                                  {389, "speak"},
                                                                                  {390, "gwar"},
                                                                                  {391, "gout"},
                                                                                  {496, "lock"},
                                                                                  {497, "unlock"},
                                                                                  {61, "Reply name long enough"},
                                                                                  {191, "Type here"}}) {
            SetStringTableEntry(nId, szText);
        }
    }
    // The own character is a member, not a heap object, so it is detached from the scene before
    // the members are destroyed and the scene goes first.
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        own.Unlink();
    }
    // Members are built in this order and destroyed in reverse: the manager outlives the character
    // and the scene, and pScene can only be read once field exists.
    ObjectManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
    SEditableText* pInput = nullptr;
};

// Takes the array by reference so N is its real size; the search stops there and never reads past
// a buffer that lacks its NUL.
template <size_t N> bool Terminated(const char (&sz)[N]) {
    return std::memchr(sz, 0, N) != nullptr;
}

// Plays one part: an event byte, a byte for the own character, then the text. Parts under two
// bytes are skipped without moving the clock.
void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    if (uSize < 2) {
        return;
    }
    // Far enough apart that the flood check lets most lines through.
    g_nGameTime += 1500;
    const Event& rEvent = kEvents[pData[0] % std::size(kEvents)];
    // The low four bits give a progress from 0 to 1 and the high four a rank from 0 to 15: 0x08 is
    // about 0.53 with rank 0, 0x90 is standing still with rank 9.
    rFuzz.own.m_fStepProgress = float(pData[1] & 0x0f) / 15.0f;
    rFuzz.own.m_nGuildRank = int16_t(pData[1] >> 4);
    const std::string strText(reinterpret_cast<const char*>(pData + 2), uSize - 2);
    // Passed as a C string, so the text ends at its first zero byte even if the part goes on.
    rFuzz.pInput->SetInputText(strText.c_str());
    // Starts outside the allowed answers, so a handler that never sets the result traps.
    int32_t nResult = -1;
    rScene.OnChatControl(rEvent.nControlId, rEvent.nValue, &nResult);
    if (nResult != 0 && nResult != 1) {
        __builtin_trap();
    }
    bool bTerminated = Terminated(rScene.m_szWhisperTarget) && Terminated(rScene.m_szChatPrefix) &&
                       Terminated(rScene.m_szChatChannelLabel) && Terminated(rScene.m_szRelocateTarget) &&
                       Terminated(g_szTabText) && Terminated(g_szTabOwnerName);
    for (int i = 0; i < KXFieldScene::kChatHistoryRows; ++i) {
        bTerminated = bTerminated && Terminated(rScene.m_szChatHistory[i]) && Terminated(rScene.m_szWhisperHistory[i]);
    }
    // Both recall cursors must stay between 0 and 4, whichever way the recall events move them.
    if (!bTerminated || rScene.m_nChatHistoryCursor < 0 || rScene.m_nChatHistoryCursor >= 5 ||
        rScene.m_nWhisperHistoryCursor < 0 || rScene.m_nWhisperHistoryCursor >= 5) {
        __builtin_trap();
    }
    // Nothing sends the deferred commands here; the next kingdom line may be kept again.
    rScene.m_bKingdomCommandPending = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // Lives for the whole input, so a recall part can bring back a line that an earlier part
    // typed.
    FuzzField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Seed = [&sink](const char* szName, uint8_t byEvent, uint8_t byOwn, const std::string& strText) {
        std::vector<uint8_t> v{byEvent, byOwn};
        v.insert(v.end(), strText.begin(), strText.end());
        sink.Add(szName, v);
    };
    Seed("plain", 0, 0, "hello there");
    // The two-byte character sits at offsets 39 and 40, so a cut after 40 bytes would split it.
    Seed("plain_long_double_byte", 0, 0, std::string(39, 'a') + "\xB0\xA1" + std::string(100, 'b'));
    Seed("whisper", 1, 0, "/Bob are you there");
    // The name after the slash is 17 bytes, 13 letters and two pairs; cutting it to 16 would leave
    // half of the second pair.
    Seed("whisper_long_word", 2, 0, "/" + std::string(13, 'k') + "\xB0\xA1\xB0\xA1 hi");
    // Five bytes and 54 letters put the pair at offsets 59 and 60, so a cut after 60 bytes falls
    // inside it.
    Seed("slash_split", 0, 0, "/Bob " + std::string(54, 's') + "\xB0\xA1" + "q");
    Seed("relocate", 0, 0, "/relo " + std::string(200, 'h'));
    Seed("king_walking", 0, 0x08, "/king north");
    Seed("guild_create", 0, 0x00, "/gnew Knights");
    Seed("guild_handover", 0, 0x90, "/ghand Ann");
    Seed("tab", 0, 0, "/tab Knights");
    Seed("party_empty", 0, 0, "=team");
    Seed("channels", 0, 0, "--all");
    Seed("local_word", 0, 0, "hidekill");
    Seed("slash_only", 0, 0, "/");
    // From here the first number matters more than the text: 3 and 4 are the input's events 2 and
    // 4, while 8, 9 and 10 are controls 90130, 90136 and 299.
    Seed("recall", 3, 0, "");
    Seed("whisper_recall", 4, 0, "");
    Seed("menu_whisper", 8, 0, "");
    Seed("menu_speaker", 9, 0, "");
    Seed("guild_word", 10, 0, "");
}
