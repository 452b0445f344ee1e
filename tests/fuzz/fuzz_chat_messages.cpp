// Random chat, party, kill-log and invitation messages fed to a field scene that has its chat, system and
// notice lists, a party list and characters under the ids the messages name: byte 0 picks the type, the
// rest is the message with its own size field (kept within the bytes given). Handlers must answer 0 or 1,
// never write into the message and keep the lists within their capacity.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_chat_messages.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_field_dispatch.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"

namespace {

constexpr uint16_t kTypes[] = {261, 819, 820, 824, 893, 895, 894, 1664, 397, 946, 947, 454, 1969};
constexpr size_t kSizes[] = {20, 144, 288, 32, 38, 38, 16, 52, 12, 32, 12, 268, 528};

SListBox* AddList(KXFieldScene& rScene, int32_t nId) {
    auto* p = new SListBox(-1, 200, 5, 0, 0, 300, 80, 0xffffffff, 2, 0, 0, 0);
    p->m_nControlId = nId;
    rScene.m_pControlContainer->AddControl(p);
    return p;
}

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        own.m_nValue = 7;
        pScene->m_pObjectGroup->AddChild(&own);
        pScene->m_pMyHuman = &own;
        pScene->m_pChatList = AddList(*pScene, 65667);
        pScene->m_pPartyList = AddList(*pScene, 475138);
        AddList(*pScene, chatmsg::kSystemListId);
        AddList(*pScene, chatmsg::kNoticeListId);
        for (int32_t nId : {5, 6, 1200}) {
            auto* p = new KXHuman(pScene);
            p->m_nValue = nId;
            pScene->m_pObjectGroup->AddChild(p);
        }
    }
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        own.Unlink();
    }
    ObjectManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    if (uSize < 1) {
        return;
    }
    // Nothing updates the effects here, so each run starts without the last run's.
    if (TreeNode* pEffects = rScene.GetEffectGroup()) {
        while (TreeNode* p = pEffects->GetFirstChild()) {
            p->Unlink();
            delete p;
        }
    }
    // Keep a party to leave, join and talk in.
    if (rScene.m_pPartyList->GetItemCount() < 2) {
        for (int32_t nId : {5, 300}) {
            rScene.m_pPartyList->AddItem(new SListBoxPartyItem("m", 0xffffffff, 0, 0, 114, 20, nId, 0, 0, 0, 0));
        }
    }
    std::vector<uint8_t> v(pData + 1, pData + std::min<size_t>(uSize, 0x10000));
    v.resize(std::max<size_t>(v.size(), kMsgHeaderSize));
    SetMsgType(v.data(), kTypes[pData[0] % std::size(kTypes)]);
    if (GetMsgSize(v.data()) > v.size()) {
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    }
    const std::vector<uint8_t> vBefore = v;
    const int nResult = rScene.OnPacketEvent(0, v.data());
    if ((nResult != 0 && nResult != 1) || v != vBefore) {
        __builtin_trap();
    }
    for (SListBox* p : {rScene.m_pChatList, rScene.m_pPartyList}) {
        if (p->GetItemCount() > p->m_nCapacity) {
            __builtin_trap();
        }
    }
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
    for (size_t i = 0; i < std::size(kTypes); ++i) {
        std::vector<uint8_t> v{static_cast<uint8_t>(i)};
        sampledata::Bytes vMessage = sampledata::BuildFieldMessage(kTypes[i], kSizes[i], 300);
        // A text where the texts lie, a member id and a kind that lead into the handlers' paths.
        const char szText[] = "=hello party";
        if (vMessage.size() >= 40) {
            std::memcpy(vMessage.data() + 28, szText, sizeof(szText));
            vMessage[16] = 1;
            vMessage[20] = 5;
        }
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        sink.Add("type_" + std::to_string(kTypes[i]), v);
    }
}
