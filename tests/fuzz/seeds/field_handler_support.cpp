// The field scene's handler targets' shared set-up.
#include "fuzz/seeds/field_handler_support.h"

#include <algorithm>

#include "core/msg_header.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace qelfuzz {

const FieldHandlerRow* PickFieldHandler(std::span<const FieldHandlerRow> vRows, const uint8_t* pData, size_t uSize,
                                        std::vector<uint8_t>& vMessage) {
    if (vRows.empty() || uSize < 1 + kMsgHeaderSize) {
        return nullptr;
    }
    const FieldHandlerRow& rRow = vRows[pData[0] % vRows.size()];
    vMessage.assign(pData + 1, pData + std::min<size_t>(uSize, 0xFFFF));
    SetMsgType(vMessage.data(), rRow.wType);
    if (GetMsgSize(vMessage.data()) > vMessage.size()) {
        SetMsgU16(vMessage.data(), 0, static_cast<uint16_t>(vMessage.size()));
    }
    return &rRow;
}

FuzzFieldScene::FuzzFieldScene() : pScene(new KXFieldScene()), m_pOld(g_pCurrentScene) {
    g_pCurrentScene = pScene;
}

FuzzFieldScene::~FuzzFieldScene() {
    delete pScene;
    g_pCurrentScene = m_pOld;
}

SGridControl* FuzzFieldScene::AddGrid(int32_t nId, int nRows, int nColumns) {
    auto* p = new SGridControl(-1, nRows, nColumns, 0, 0, 35.0f * float(nColumns), 35.0f * float(nRows), 0);
    p->m_nControlId = nId;
    pScene->m_pControlContainer->AddControl(p);
    return p;
}

void FuzzFieldScene::AddTexts(std::initializer_list<int32_t> ids) {
    for (int32_t nId : ids) {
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
    SetMsgU16(vShort.data() + 1, 0, uint16_t(vMessage.size() - 1));
    sink.Add(strName + "_short", vShort);
}

} // namespace qelfuzz
