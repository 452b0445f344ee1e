// Random chat, status, affect and value messages fed to a character of a field scene that has the chat
// list, the chat toggles, a party entry for the character, the notice and quest lists and the status panel:
// the first byte chooses the own character, riding, the toggles, the party entry, the auto-attack target
// and death; the rest is one message, its id and size field made the character's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_chat_msgs.h"
#include "characters/kx_human_status_msgs.h"
#include "characters/kx_human_value_msgs.h"
#include "characters/test_human_value_builders.h"
#include "core/core_services.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "rules/character_record.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

// Sends one message to a character in a scene filled with the lists, toggles, bars and texts that
// the chat, status and value handlers look up by control id. The controls come first, then the
// character and its flags, then the single OnPacketEvent call. Afterwards the message must be
// unchanged and the rows of the three text lists must fit a chat line. Global state is reset or
// saved before the run and put back after it, so one input does not colour the next.
constexpr uint16_t kId = 7;

// Gives the control its id before the container takes it, and returns the pointer with its own
// type so that callers can set fields on the result.
template <class T> T* Add(KXFieldScene& rScene, T* p, int32_t nId) {
    p->SetControlId(nId);
    rScene.m_pControlContainer->AddControl(p);
    return p;
}

SListBox* AddList(KXFieldScene& rScene, int32_t nId) {
    return Add(rScene, new SListBox(-1, 100, 10, 0, 0, 280, 160, 0xFFFFFFFF, 0, 0, 0, 0), nId);
}

// A row's text must be shorter than kChatLineBytes, which leaves room for the terminator.
void CheckRows(SListBox* pList) {
    for (int32_t i = 0; i < pList->GetItemCount(); ++i) {
        if (std::strlen(pList->GetItem(i)->GetText()) >= kChatLineBytes) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize < 1 + kMsgHeaderSize) {
        return 0;
    }
    const uint8_t byFlags = pData[0];
    // The count includes the flag byte, so at most 0xFFFE message bytes remain and the size field
    // cannot wrap.
    std::vector<uint8_t> v(pData + 1, pData + std::min<size_t>(uSize, 0xFFFF));
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    SetMsgId(v.data(), kId);

    g_HumanStatusLinks = HumanStatusLinks{};
    g_HumanStatusLinks.m_acQuestLevelCode[2] = 'a';
    // A copy by value: handlers may write to the own character's record, which outlives the scene,
    // and the copy is written back at the end.
    const CharacterRecord savedRecord = GetOwnCharacterRecord();
    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    SListBox* pChat = AddList(*pScene, kFieldChatListId);
    pScene->m_pChatList = pChat;
    // Bits 2 and 3 switch the two chat toggles separately, so 0x0C turns on both and 0x04 only the
    // first.
    Add(*pScene, new SButton(-1, 0, 0, 20, 20, 0xFFFFFFFF, 0, ""), kChatToggleId)->m_bSelected = (byFlags >> 2) & 1;
    Add(*pScene, new SButton(-1, 0, 0, 20, 20, 0xFFFFFFFF, 0, ""), kDashChatToggleId)->m_bSelected = (byFlags >> 3) & 1;
    SListBox* pParty = AddList(*pScene, kPartyListId);
    if (byFlags & 0x10) {
        // The list gets a party row with the character's id and a plain row of another type, so
        // code that walks the list meets both.
        pParty->AddItem(new SListBoxPartyItem("member", 0xFFFFFFFF, 0, 0, 100, 16, kId, 0, 0, 1, 100));
        pParty->AddItem(new SListBoxItem("other", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
    }
    SListBox* pNotices = AddList(*pScene, kNoticeListId);
    SListBox* pQuests = AddList(*pScene, kQuestListId);
    Add(*pScene, new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0), kNoticePanelId);
    Add(*pScene, new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0), kQuestNotePanelId);
    for (int32_t nId : {kStatusHpBarId, kStatusMpBarId, kStatusMountBarId, kStatusMountBar2Id}) {
        Add(*pScene, new SProgressBar(-1, 0, 100, 0, 0, 50, 8, 0xFFFFFFFF, 0, 0), nId);
    }
    for (int32_t nId : {kStatusHpTextId, kStatusMaxHpTextId, kStatusMpTextId, kStatusMaxMpTextId, kStatusMountTextId,
                        kStatusMountMaxTextId, kStatusNameTextId}) {
        Add(*pScene, new SText(-2, "", 0xFFFFFFFF, 0, 0, 50, 16, 0, 0, 0, 0), nId);
    }

    auto* p = new KXHuman(pScene);
    p->m_nValue = kId;
    // Fills the name to its last byte with no terminator, so a handler that reads the name has to
    // stop at the size of the field.
    std::memset(p->m_szName, 'N', sizeof(p->m_szName));
    pScene->m_pObjectGroup->AddChild(p);
    if (byFlags & 1) {
        pScene->m_pMyHuman = p;
    }
    p->m_bMounted = (byFlags >> 1) & 1;
    // Bit 5 makes the character the target of the running auto-attack, even when bit 0 has also
    // made it the own character.
    if (byFlags & 0x20) {
        pScene->m_bAutoAttack = 1;
        pScene->m_pAttackTarget = p;
    }
    p->m_bDead = (byFlags >> 6) & 1;

    const std::vector<uint8_t> vBefore = v;
    p->OnPacketEvent(GetMsgType(v.data()), v.data());
    if (v != vBefore) {
        __builtin_trap();
    }
    CheckRows(pChat);
    CheckRows(pNotices);
    CheckRows(pQuests);
    // Both pointers refer to the character in this scene, so they are cleared before the scene is
    // torn down.
    pScene->m_pMyHuman = nullptr;
    pScene->m_pAttackTarget = nullptr;
    delete pScene;
    g_pCurrentScene = pOld;
    GetOwnCharacterRecord() = savedRecord;
    g_HumanStatusLinks = HumanStatusLinks{};
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Seed = [&](const std::string& strName, uint8_t byFlags, const std::vector<uint8_t>& vMessage) {
        std::vector<uint8_t> v{byFlags};
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        sink.Add(strName, v);
    };
    // The two-byte character sits at offsets 39 and 40 of 121 bytes, so a cut after 40 bytes would
    // split it.
    const std::string strLong = std::string(39, 'a') + "\xB0\xA1" + std::string(80, 'b');
    Seed("say_plain", 0x0C, humanmsg::Say(kId, "hello"));
    Seed("say_long_cp936", 0x0C, humanmsg::Say(kId, strLong));
    Seed("say_star", 0x0C, humanmsg::Say(kId, "*" + std::string(127, 'c')));
    Seed("command_dash", 0x0C, humanmsg::Command(kId, "Bob", "--secret"));
    Seed("command_party", 0x1C, humanmsg::Command(kId, "Bob", "=party"));
    // The two leading signs move the two-byte character to offsets 41 and 42, which tries the cut
    // at another place.
    Seed("command_at", 0x0C, humanmsg::Command(kId, std::string(16, 'S'), "@@" + strLong));
    Seed("command_notice", 0x00, humanmsg::Command(kId, "Server", "!notice", 312));
    Seed("command_grey_long", 0x0C, humanmsg::Command(kId, "Bob", strLong, 7));
    humanmsg::StatusArgs status;
    status.score.m_nLevel = 1;
    status.score.m_nMaxHp = 100;
    // Hit points of 500 against a maximum of 100 give the handler a value above its bound.
    status.score.m_nHp = 500;
    status.wGroupSign = 0x1234;
    status.awAffects[0] = 0x0310;
    // 0x13 is 0x10 + 2 + 1: the party entry, riding and the own character.
    Seed("status_own", 0x13, humanmsg::Status(kId, status));
    status.wGroupSign = 0;
    status.n136 = 1;
    // The same status object is used again, so the score and the affect carry over; only the group
    // sign and n136 differ.
    Seed("status_other", 0x10, humanmsg::Status(kId, status));
    HumanAffectTimer aTimers[kHumanAffects] = {};
    aTimers[0] = {8, 0, 0x1F, 1000};
    Seed("own_affects", 0x01, humanmsg::OwnAffects(kId, aTimers));
    // 0x23 is 0x20 + 2 + 1: the own character, riding, and also the auto-attack target.
    Seed("bars_own_riding", 0x23, humanmsg::Values(385, kId, 28, {0, 5, 7, 9}));
    // 0x40 sets only death, so the message brings hit points to a dead character.
    Seed("bars_revive", 0x40, humanmsg::Values(385, kId, 28, {5, 5}));
    Seed("heal_own", 0x01, humanmsg::Values(394, kId, 18, {50, 0x0000FFFF}));
    Seed("hostile", 0x00, humanmsg::Values(403, kId, 16, {4}));
    Seed("amount", 0x01, humanmsg::Values(463, kId, 16, {77}));
    Seed("gold", 0x01, humanmsg::Values(943, kId, 16, {1000}));
    humanmsg::ProgressArgs progress;
    progress.dwLearned = 0x0F;
    progress.nGold = 5;
    Seed("progress", 0x01, humanmsg::Progress(kId, progress));
}
