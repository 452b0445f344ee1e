// The field scene's handler targets' shared set-up.
#include "fuzz/seeds/field_handler_support.h"

#include <algorithm>

#include "core/game_clock.h"
#include "core/msg_header.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace qelfuzz {

// The shortest accepted input is one pick byte plus a whole header, so the type and size fields
// can be written and read without leaving the message.
const FieldHandlerRow* PickFieldHandler(std::span<const FieldHandlerRow> vRows, const uint8_t* pData, size_t uSize,
                                        std::vector<uint8_t>& vMessage) {
    if (vRows.empty() || uSize < 1 + kMsgHeaderSize) {
        return nullptr;
    }
    // The modulo gives every byte value a row: with 3 rows, byte 7 picks row 1.
    const FieldHandlerRow& rRow = vRows[pData[0] % vRows.size()];
    // The cut is at input offset 0xFFFF with the pick byte counted, so the message has at most
    // 0xFFFE bytes and its length fits the 16-bit size field.
    vMessage.assign(pData + 1, pData + std::min<size_t>(uSize, 0xFFFF));
    SetMsgType(vMessage.data(), rRow.wType);
    // Only a size field that claims more than the bytes present is lowered; a smaller claim stays
    // as the input gave it.
    if (GetMsgSize(vMessage.data()) > vMessage.size()) {
        SetMsgU16(vMessage.data(), 0, static_cast<uint16_t>(vMessage.size()));
    }
    return &rRow;
}

// The scene is constructed while the previous one is still current, and becomes the current one
// only in the body.
FuzzFieldScene::FuzzFieldScene() : pScene(new KXFieldScene()), m_pOld(g_pCurrentScene) {
    g_pCurrentScene = pScene;
}

FuzzFieldScene::~FuzzFieldScene() {
    // Deleted while still current, so whatever the scene's destructor runs finds it in
    // g_pCurrentScene; the old pointer goes back only afterwards.
    delete pScene;
    g_pCurrentScene = m_pOld;
}

void RunFieldFrames(KXFieldScene& scene) {
    const uint32_t uStart = g_nGameTime;
    for (const uint32_t uLater : {0u, 1000u, 60000u}) {
        // Each offset counts from the start, not from the frame before: a clock of 5000 gives
        // frames at 5000, 6000 and 65000.
        g_nGameTime = uStart + uLater;
        scene.FrameUpdate(g_nGameTime);
    }
    g_nGameTime = uStart;
}

SGridControl* FuzzFieldScene::AddGrid(int32_t nId, int nRows, int nColumns) {
    // Cells are 35 units square, so 2 rows of 4 columns make a grid 140 wide and 70 high.
    auto* p = new SGridControl(-1, nRows, nColumns, 0, 0, 35.0f * float(nColumns), 35.0f * float(nRows), 0);
    p->m_nControlId = nId;
    pScene->m_pControlContainer->AddControl(p);
    return p;
}

void FuzzFieldScene::AddTexts(std::initializer_list<int32_t> ids) {
    for (int32_t nId : ids) {
        // The texts are empty and differ only in their control id.
        auto* p = new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
        p->m_nControlId = nId;
        pScene->m_pControlContainer->AddControl(p);
    }
}

int FindFieldHandler(std::span<const FieldHandlerRow> vRows, uint16_t wType) {
    for (size_t i = 0; i < vRows.size(); ++i) {
        if (vRows[i].wType == wType) {
            return int(i);
        }
    }
    return -1;
}

void AddFieldHandlerSeeds(SeedSink& sink, const std::string& strName, uint8_t byPick,
                          const std::vector<uint8_t>& vMessage) {
    std::vector<uint8_t> v{byPick};
    v.insert(v.end(), vMessage.begin(), vMessage.end());
    sink.Add(strName, v);
    std::vector<uint8_t> vShort = v;
    // The message's size field sits at offset 1 of the seed, behind the pick byte. Only the claim
    // shrinks and no byte is removed, so PickFieldHandler passes the short claim on unchanged.
    SetMsgU16(vShort.data() + 1, 0, uint16_t(vMessage.size() - 1));
    sink.Add(strName + "_short", vShort);
}

std::vector<uint8_t> BuildSizedMessage(const SizedMessageType& type, uint8_t bySizeMode, const uint8_t* pBody,
                                       size_t uBody) {
    std::vector<uint8_t> v(pBody, pBody + std::min<size_t>(uBody, 0x10000));
    // This start value serves mode 3. For a type of 20 bytes and a body of 8, modes 0, 1 and 2
    // claim 20, 19 and 21 bytes.
    size_t uWanted = std::max<size_t>(v.size(), kMsgHeaderSize);
    switch (bySizeMode % 4) {
    case 0:
        uWanted = type.uSize;
        break;
    case 1:
        uWanted = type.uSize - 1;
        break;
    case 2:
        uWanted = type.uSize + 1;
        break;
    default:
        break;
    }
    // The buffer grows but never shrinks, so a body longer than the claimed size keeps its extra
    // bytes. The header minimum keeps the two writes below inside the buffer.
    v.resize(std::max(v.size(), std::max<size_t>(uWanted, kMsgHeaderSize)));
    // A body of 0x10000 bytes in mode 3 would wrap to a size of 0 in 16 bits; it claims 0xFFFF
    // instead.
    SetMsgU16(v.data(), 0, uint16_t(std::min<size_t>(uWanted, 0xFFFF)));
    SetMsgType(v.data(), type.wType);
    return v;
}

void DispatchUnchanged(KXFieldScene& scene, std::vector<uint8_t>& vMessage) {
    // The copy is taken before the call so that the comparison covers the whole message, header
    // included.
    const std::vector<uint8_t> vBefore = vMessage;
    if (scene.OnPacketEvent(0, vMessage.data()) != 1 || vMessage != vBefore) {
        __builtin_trap();
    }
}

std::vector<uint8_t> SizedInput(uint8_t byPick, uint8_t bySizeMode, const std::vector<uint8_t>& vMessage) {
    std::vector<uint8_t> v{byPick, bySizeMode};
    v.insert(v.end(), vMessage.begin(), vMessage.end());
    return v;
}

void AddSizedSeed(SeedSink& sink, const std::string& strName, uint8_t byPick, uint8_t bySizeMode,
                  const std::vector<uint8_t>& vMessage) {
    sink.Add(strName, SizedInput(byPick, bySizeMode, vMessage));
}

void AddSizedSeeds(SeedSink& sink, const std::string& strName, uint8_t byPick, const std::vector<uint8_t>& vMessage) {
    AddSizedSeed(sink, strName, byPick, 0, vMessage);
    AddSizedSeed(sink, strName + "_short", byPick, 1, vMessage);
    AddSizedSeed(sink, strName + "_long", byPick, 2, vMessage);
}

} // namespace qelfuzz
