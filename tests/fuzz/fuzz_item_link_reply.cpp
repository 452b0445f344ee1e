// Random MSG_ItemLinkReply messages (the size field says how many bytes arrived: only 40 is handled) and
// the link codes found anywhere in the same bytes: a code that reads as valid must write back byte for byte,
// and the link state's queues never pass their bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "fieldtools/chat_link_state.h"
#include "fuzz/fuzz_target.h"

// Uses the same bytes in two ways: first as a reply message given to the handler, then as text
// searched for link codes at every offset. Each valid code is written back for comparison and its
// link id is queued for fetching. UpdateChatLinks then runs once, and the counts and the next
// snapshot index are checked against their limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    const size_t uBytes = std::min<size_t>(uSize, 0xffff);
    // The buffer never drops below a header, so the type can be set even for tiny inputs. Three
    // input bytes still give a size field of 3.
    std::vector<uint8_t> v(std::max<size_t>(uBytes, kMsgHeaderSize), 0);
    std::copy(pData, pData + uBytes, v.begin());
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uBytes));
    SetMsgType(v.data(), MSG_ItemLinkReply);
    OnItemLinkReplyMessage(v.data());

    const char* pText = reinterpret_cast<const char*>(pData);
    for (size_t i = 0; i < uSize; ++i) {
        int32_t nLinkId = 0;
        int32_t nItemCode = 0;
        // The reader is told how many bytes remain, since the input has no terminator and a code
        // may be cut off at its end.
        if (!ReadChatLinkCode(pText + i, uSize - i, &nLinkId, &nItemCode)) {
            continue;
        }
        char acCode[kChatLinkCodeBytes];
        WriteChatLinkCode(acCode, nLinkId, nItemCode);
        if (std::memcmp(acCode, pText + i, sizeof(acCode)) != 0 || nItemCode < 1 || nItemCode > 9999 || nLinkId < 1) {
            __builtin_trap();
        }
        // Nothing limits the number of codes in an input, so a long one can ask for more fetches
        // than the queue holds.
        QueueLinkSnapshotFetch(nLinkId);
    }
    UpdateChatLinks();
    const ChatLinkState& s = GetChatLinkState();
    if (s.fetchCount > kLinkFetchQueueMax || s.expiredCount > kLinkExpiredMax || s.labelCount < 0 ||
        s.labelCount > kChatLinkMaxLabels || s.nextSnapshot < 0 || s.nextSnapshot >= kLinkSnapshotSlots) {
        __builtin_trap();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Reply = [](int32_t nMode, int32_t nResult, int32_t nLinkId, int16_t nCode, int32_t nKind, size_t uSize) {
        // At least 40 bytes are allocated so that the field writes fit; the resize then cuts or
        // extends the message to the wanted size.
        std::vector<uint8_t> v(std::max<size_t>(uSize, 40), 0);
        SetMsgU16(v.data(), 0, uint16_t(uSize));
        SetMsgType(v.data(), MSG_ItemLinkReply);
        SetMsgU32(v.data(), 12, uint32_t(nMode));
        SetMsgU32(v.data(), 16, uint32_t(nResult));
        SetMsgU32(v.data(), 20, uint32_t(nLinkId));
        SetMsgU32(v.data(), 24, uint32_t(nKind));
        SetMsgU16(v.data(), 32, uint16_t(nCode));
        v.resize(uSize);
        return v;
    };
    sink.Add("status_open", Reply(0, 1, 0, 0, 0, 40));
    sink.Add("created", Reply(1, 1, 42, 501, 0, 40));
    sink.Add("refused_doll", Reply(1, -2, 0, 0, 3, 40));
    sink.Add("fetched_doll", Reply(2, 1, 0x200001, 7700, 3, 40));
    sink.Add("not_ready", Reply(2, -1, 43, 0, 0, 40));
    sink.Add("expired", Reply(2, -3, 44, 0, 0, 40));
    sink.Add("short_39", Reply(1, 1, 42, 501, 0, 39));
    sink.Add("long_41", Reply(1, 1, 42, 501, 0, 41));
    char acCode[kChatLinkCodeBytes];
    WriteChatLinkCode(acCode, 0x00002A, 501);
    sink.AddText("code_in_text", "look " + std::string(acCode, sizeof(acCode)) + " here");
    // Spells the same values as the code above, 0x2A and 501 (hex 01F5), but with one lower-case
    // digit.
    sink.AddText("lowercase_code", "\x1bL00002a01F5");
    sink.AddText("cut_code", "\x1bL00002A01");
}
