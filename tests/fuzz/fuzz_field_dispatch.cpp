// Random messages fed to a current field scene's dispatcher: byte 0 picks a listed type (or, past the
// table, keeps the input's own type; 255 is a lost connection with a kept server move); the rest is the
// message with its own size field, kept within the bytes given (the receive layer guarantees that much).
// The dispatcher must answer 0 or 1 and never write into the message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_dispatch.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_field_dispatch.h"

namespace {

constexpr uint8_t kLostConnection = 255;

size_t GoodSize(const FieldDispatchRow& r) {
    return r.eSize == FieldSizeRule::Any ? 64 : r.wBytes;
}

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() { pScene->m_pMyHuman = &own; }
    ~FuzzField() { pScene->m_pMyHuman = nullptr; }
    // The field state and the server move switch scenes: the switch is not part of the bytes' decoding.
    qelfuzz::QuietManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    if (uSize < 1) {
        return;
    }
    const std::span<const FieldDispatchRow> rows = GetFieldDispatchRows();
    const uint8_t byPick = pData[0];
    if (byPick == kLostConnection) {
        rScene.m_bServerMovePending = 1;
        std::copy_n(pData + 1, std::min(uSize - 1, sizeof(rScene.m_ServerMoveMessage)), rScene.m_ServerMoveMessage);
        const int nResult = rScene.OnPacketEvent(0, nullptr);
        if (nResult != 1 || rScene.m_bServerMovePending != 0) {
            __builtin_trap();
        }
        return;
    }
    std::vector<uint8_t> v(pData + 1, pData + std::min<size_t>(uSize, 0x10000));
    v.resize(std::max<size_t>(v.size(), kMsgHeaderSize));
    if (byPick < rows.size()) {
        SetMsgType(v.data(), rows[byPick].wType);
    }
    if (GetMsgSize(v.data()) > v.size()) {
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    }
    const std::vector<uint8_t> vBefore = v;
    const int nResult = rScene.OnPacketEvent(0, v.data());
    if ((nResult != 0 && nResult != 1) || v != vBefore) {
        __builtin_trap();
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
    const std::span<const FieldDispatchRow> rows = GetFieldDispatchRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<uint8_t> v{static_cast<uint8_t>(i)};
        const sampledata::Bytes vMessage = sampledata::BuildFieldMessage(rows[i].wType, GoodSize(rows[i]), 7);
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        sink.Add("row_" + std::to_string(rows[i].wType), v);
    }
    std::vector<uint8_t> vUnlisted{254};
    const sampledata::Bytes vMessage = sampledata::BuildFieldMessage(777, 40, 7);
    vUnlisted.insert(vUnlisted.end(), vMessage.begin(), vMessage.end());
    sink.Add("unlisted_777", vUnlisted);
    std::vector<uint8_t> vMove{kLostConnection};
    const sampledata::Bytes vServerMove = sampledata::BuildFieldMessage(1322, 80, 7);
    vMove.insert(vMove.end(), vServerMove.begin(), vServerMove.end());
    sink.Add("kept_server_move", vMove);
}
