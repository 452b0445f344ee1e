// Random messages fed to the character-select scene (without its layout): the first byte picks the second
// password's state and the slot-delete mode, the rest is one message with its size field set to its length.
// Entering the world is left to the unit tests: it replaces the current scene.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/core_messages.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_select_char.h"
#include "scenes/login_state.h"
#include "scenes/select_char_messages.h"
#include "scenes/select_char_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize < 1 + kMsgHeaderSize) {
        return 0;
    }
    // The replay program runs other targets in the same process: a manager lives only for one input.
    std::unique_ptr<ObjectManager> pOwnManager;
    if (g_pObjectManager == nullptr) {
        pOwnManager = std::make_unique<ObjectManager>();
    }
    ObjectManager& rManager = *g_pObjectManager;
    const uint8_t byFlags = pData[0];
    std::vector<uint8_t> v(pData + 1, pData + std::min<size_t>(uSize, 0xFFFF));
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    if (GetMsgType(v.data()) == MSG_EnterWorld && v.size() >= kEnterWorldMinSize) {
        SetMsgType(v.data(), 0);
    }
    g_nSecondPasswordState = byFlags & 1;
    g_bSlotDeleteMode = (byFlags >> 1) & 1;
    const sampledata::Bytes vList = sampledata::BuildSampleCharacterList();
    std::memcpy(rManager.m_abyCharacterList, vList.data(), vList.size());

    auto* pScene = new KXSelectCharScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    const std::vector<uint8_t> vBefore = v;
    pScene->OnPacketEvent(GetMsgType(v.data()), v.data());
    if (v != vBefore || pScene->m_bDeletePending < 0 || pScene->m_bDeletePending > 1) {
        __builtin_trap();
    }
    delete pScene;
    g_pCurrentScene = pOld;
    g_nSecondPasswordState = 0;
    g_bSlotDeleteMode = 0;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byFlags, uint16_t wType, size_t uSize,
                   const std::vector<std::pair<size_t, uint32_t>>& vFields) {
        std::vector<uint8_t> v(uSize, 0);
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
        SetMsgType(v.data(), wType);
        for (const auto& [uOffset, uValue] : vFields) {
            SetMsgU32(v.data(), uOffset, uValue);
        }
        if (wType == MSG_CharacterListA || wType == MSG_CharacterListB) {
            const sampledata::Bytes vList = sampledata::BuildSampleCharacterList();
            std::memcpy(v.data() + 16, vList.data(), std::min(vList.size(), uSize - 16));
        }
        std::vector<uint8_t> vOut{byFlags};
        vOut.insert(vOut.end(), v.begin(), v.end());
        sink.Add(strName, vOut);
    };
    Add("list_a", 1, MSG_CharacterListA, 984, {});
    Add("list_b", 1, MSG_CharacterListB, 984, {});
    Add("list_short", 1, MSG_CharacterListA, 983, {});
    Add("enter_short", 1, MSG_EnterWorld, 1631, {});
    Add("slot_effect", 1, MSG_CharacterSlotEffect, 16, {{12, 2}});
    Add("slot_effect_outside", 1, MSG_CharacterSlotEffect, 16, {{12, 7}});
    Add("slot_position", 1, MSG_CharacterSlotPosition, 16, {{12, 1}});
    Add("delete_done", 1, MSG_CharacterDelete, 20, {{12, 0}, {16, 1}});
    Add("delete_name", 1, MSG_CharacterDelete, 20, {{12, 1}, {16, 0}});
    Add("delete_outside", 1, MSG_CharacterDelete, 20, {{12, 0}, {16, 9}});
    Add("error_281", 1, MSG_CharacterError281, 12, {});
    Add("flag_1961", 3, MSG_CharacterFlag1961, 12, {});
}
