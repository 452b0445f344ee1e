// The party board's page (4064), availability (4065) and applications (4067) and the help desk's ticket
// list (4078) fed through the field's dispatcher to built windows: byte 0 picks the type, byte 1 whether
// the size field is the type's size, one less, one more or the input's own; the rest is the body. After
// each message the board's list is clicked through its rows and pages and the help desk's rows are
// viewed. The dispatcher never writes into the message; the kept page shows at most ten posts, at most
// eight applications wait, the ticket count stays within 0..5 and the kept texts end inside their fields.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fieldinput/party_list_request.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_party_board.h"
#include "social/help_desk.h"
#include "social/party_board.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{4064, 532}, {4065, 32}, {4067, 44}, {4078, 1728}};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        ResetState();
        pScene->m_pMyHuman = &own;
        pScene->BuildPartyBoardWindow();
        pScene->BuildHelpDeskWindow();
    }
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        ResetState();
    }
    static void ResetState() {
        g_PartyBoardState = PartyBoardState{};
        g_ListaGrupoReply = {};
    }
    qelfuzz::QuietManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

void Check() {
    const PartyBoardState& p = g_PartyBoardState;
    if (p.pageReceived && (KeptPartyBoardPage().m_nPagePosts < 0 || KeptPartyBoardPage().m_nPagePosts > 10)) {
        __builtin_trap();
    }
    if (p.applications.size() > size_t(kPartyBoardApplicationsMax) || p.pendingLeader[16] != '\0') {
        __builtin_trap();
    }
    for (const PartyBoardApplication& a : p.applications) {
        if (a.name[15] != '\0') {
            __builtin_trap();
        }
    }
    const HelpDeskWindowState& h = g_HelpDeskWindowState;
    if (h.hasList) {
        const MsgHelpDeskMessages& m = KeptHelpDeskMessages();
        if (m.m_nCount < 0 || m.m_nCount > kHelpDeskTickets) {
            __builtin_trap();
        }
        for (const HelpDeskTicket& t : m.m_aTickets) {
            if (t.m_szMessage[79] != '\0' || t.m_szReply[239] != '\0') {
                __builtin_trap();
            }
        }
    }
    if (h.selectedRow < 0 || h.selectedRow >= kHelpDeskTickets || h.draft[kHelpDeskDraftBytes - 1] != '\0') {
        __builtin_trap();
    }
}

void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    if (uSize < 2) {
        return;
    }
    const qelfuzz::SizedMessageType& type = kTypes[pData[0] % kTypeCount];
    const uint8_t bySizeMode = pData[1] % 4;
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, pData + 2, uSize - 2);
    qelfuzz::DispatchUnchanged(rScene, v);
    // The board is opened while offered, in the list mode, so the page's rows are drawn and clicked.
    rScene.OpenPartyBoardWindow();
    for (int32_t nId = 62627; nId <= 62636; ++nId) {
        rScene.OnPartyBoardControl(nId);
    }
    rScene.OnPartyBoardControl(62624);
    rScene.OnPartyBoardControl(62625);
    rScene.OnPartyBoardControl(62646);
    rScene.OnPartyBoardControl(62648);
    rScene.OnHelpDeskControl(62945);
    for (int32_t nId = 62939; nId <= 62943; ++nId) {
        rScene.OnHelpDeskControl(nId);
    }
    Check();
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
    using namespace sampledata;
    const SampleOwnPost own{.bHasPost = true, .nActivity = 2, .nClassMask = 0x13, .nMinLevel = 40, .nMaxLevel = 70};
    qelfuzz::AddSizedSeeds(sink, "page_23", 0, BuildPartyBoardPageMessage(SamplePartyPosts(10), 23, 0, own, 55));
    qelfuzz::AddSizedSeed(sink, "page_11_posts", 0, 0,
                          BuildPartyBoardPageMessage(SamplePartyPosts(10), 23, 0, {}, 55, 11));
    qelfuzz::AddSizedSeed(sink, "page_empty", 0, 0, BuildPartyBoardPageMessage({}, 0, 0, {}, -3));
    qelfuzz::AddSizedSeeds(sink, "enabled", 1, BuildPartyBoardPostMessage(3, 1));
    qelfuzz::AddSizedSeed(sink, "disabled", 1, 0, BuildPartyBoardPostMessage(3, 0));
    qelfuzz::AddSizedSeed(sink, "post_other", 1, 0, BuildPartyBoardPostMessage(1, 1));
    qelfuzz::AddSizedSeeds(sink, "application", 2, BuildPartyBoardApplicationMessage("Brenna", 2, 33, 1));
    qelfuzz::AddSizedSeed(sink, "application_far", 2, 0,
                          BuildPartyBoardApplicationMessage("ABCDEFGHIJKLMNOP", -7, 9, 99));
    qelfuzz::AddSizedSeeds(sink, "tickets", 3, BuildHelpDeskMessagesMessage(SampleTickets(), 1, 1));
    qelfuzz::AddSizedSeed(sink, "tickets_closed", 3, 0, BuildHelpDeskMessagesMessage(SampleTickets(), 0, 5));
    qelfuzz::AddSizedSeed(sink, "tickets_count_6", 3, 0, BuildHelpDeskMessagesMessage(SampleTickets(), 1, 9, 6));
    qelfuzz::AddSizedSeed(sink, "tickets_full_texts", 3, 0,
                          BuildHelpDeskMessagesMessage({SampleTicket{.nId = 7,
                                                                     .nCategory = 9,
                                                                     .nState = -1,
                                                                     .nNewReply = 1,
                                                                     .strMessage = std::string(80, '\xD6'),
                                                                     .strReply = std::string(240, 'r')}},
                                                       1, 0));
}
