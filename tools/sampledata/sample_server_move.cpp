/*
 * Builds raw messages and a server list in memory, and adds texts to two string files on disk.
 * Each message starts in Header, which sizes and zeroes the buffer; the builder then writes its
 * own fields from offset 12 up, and bytes it does not set stay zero. BuildServerMoveMessages calls
 * these builders with one shared id to gather a named set. The file work runs through
 * WriteServerMoveFiles, which patches the binary table first.
 */
#include "sampledata/sample_server_move.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/msg_header.h"
#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

const std::pair<int, const char*> kTableTexts[] = {
    {1832, "Houve uma falha ao recuperar o grupo... tentando novamente"},
    {1833, "Houve uma falha ao recuperar a posicao... tentando novamente"},
};
const std::pair<const char*, const char*> kLooseTexts[] = {
    {"2062", "Changing channel..."},
    {"2063", "(current)"},
};

// uSize counts the whole message including its 12-byte header and is also stored in the first
// word, so it must be at least 12 and fit in 16 bits.
Bytes Header(uint16_t wType, uint16_t wId, size_t uSize) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), wId);
    return v;
}

// Copies at most uWidth - 1 characters and relies on the zeroed buffer to end the text: the
// six-byte password field takes "12345" whole but would cut a sixth character. uWidth must be at
// least 1, since 0 would wrap around.
void PutText(Bytes& v, size_t uAt, size_t uWidth, const std::string& str) {
    std::memcpy(v.data() + uAt, str.data(), std::min(str.size(), uWidth - 1));
}

bool PatchTable(const std::filesystem::path& path) {
    return AddMissingStrdefBinTexts(path, kTableTexts);
}

bool AppendLooseTexts(const std::filesystem::path& path) {
    Bytes v;
    ReadFileBytes(path, v);
    std::string strText(v.begin(), v.end());
    for (const auto& [szId, szText] : kLooseTexts) {
        const std::string strKey = std::string(szId) + "\t";
        // The key with its tab must open the text or follow a line feed, so 2062 is not mistaken
        // for part of 12062 or 20621. An id that is found keeps its text, which lets the function
        // run repeatedly.
        if (strText.rfind(strKey, 0) == 0 || strText.find("\n" + strKey) != std::string::npos) {
            continue;
        }
        // Without this break the new key would join an unfinished last line and not be found there
        // on the next run.
        if (!strText.empty() && strText.back() != '\n') {
            strText += "\r\n";
        }
        strText += strKey + szText + "\r\n";
    }
    return WriteFileBytes(path, Bytes(strText.begin(), strText.end()));
}

} // namespace

Bytes BuildServerMoveMessage(uint16_t wId, const std::string& strAccount, const std::string& strServer) {
    Bytes v = Header(1322, wId, 80);
    PutText(v, 12, 16, strAccount);
    PutText(v, 28, 52, strServer);
    return v;
}

Bytes BuildChannelChangeMessage(uint16_t wId, int32_t nStep) {
    Bytes v = Header(1985, wId, 16);
    SetMsgU32(v.data(), 12, static_cast<uint32_t>(nStep));
    return v;
}

Bytes BuildFieldState658Message(uint16_t wId, int16_t nCode) {
    Bytes v = Header(658, wId, 18);
    SetMsgU16(v.data(), 16, static_cast<uint16_t>(nCode));
    return v;
}

Bytes BuildPartyRecoveryDataMessage(uint16_t wId, const std::string& strPassword, const std::string& strLeader) {
    Bytes v = Header(2459, wId, 34);
    PutText(v, 12, 6, strPassword);
    PutText(v, 18, 16, strLeader);
    return v;
}

Bytes BuildRecoveryHeaderMessage(uint16_t wType, uint16_t wId) {
    return Header(wType, wId, 12);
}

std::vector<SampleServerMoveMessage> BuildServerMoveMessages(uint16_t wId) {
    std::vector<SampleServerMoveMessage> v = {
        {"move_server_2", BuildServerMoveMessage(wId, "sampleuser", "*2")},
        {"move_server_11", BuildServerMoveMessage(wId, "sampleuser", "*11")},
        {"move_no_star", BuildServerMoveMessage(wId, "sampleuser", "2")},
        {"channel_step_0", BuildChannelChangeMessage(wId, 0)},
        {"channel_step_1", BuildChannelChangeMessage(wId, 1)},
        {"channel_step_2", BuildChannelChangeMessage(wId, 2)},
        {"channel_step_9", BuildChannelChangeMessage(wId, 9)},
        {"state_15", BuildFieldState658Message(wId, 15)},
        {"state_22", BuildFieldState658Message(wId, 22)},
        {"state_9", BuildFieldState658Message(wId, 9)},
        {"party_data", BuildPartyRecoveryDataMessage(wId, "12345", "SampleLeader")},
    };
    // These types carry no fields after the header, so the type number alone tells their names
    // apart, as in "header_2458".
    for (uint16_t wType : {2458, 2460, 39329, 39361, 39362, 942}) {
        v.push_back({"header_" + std::to_string(wType), BuildRecoveryHeaderMessage(wType, wId)});
    }
    return v;
}

Bytes BuildServerMoveServerList(int nPort, int nSecondPort) {
    constexpr size_t kEntry = interop::kServerListKeySize;
    Bytes v(10 * 11 * kEntry, 0);
    const std::string strMain = "127.0.0.1:" + std::to_string(nPort);
    const std::string strSecond = "127.0.0.1:" + std::to_string(nSecondPort);
    const struct {
        int nGroup;
        int nIndex;
        std::string str;
    } aEntries[] = {{0, 0, "QEL Local"},  {0, 1, strMain}, {0, 2, strSecond},
                    {1, 0, "QEL Second"}, {1, 1, strMain}, {1, 2, strSecond}};
    for (const auto& r : aEntries) {
        // With 11 entries a group, {1, 2} is entry 13 and starts at byte 832. The text goes in
        // without its terminator, which the zeroed buffer supplies.
        std::memcpy(v.data() + (static_cast<size_t>(r.nGroup) * 11 + static_cast<size_t>(r.nIndex)) * kEntry,
                    r.str.data(), r.str.size());
    }
    // Byte k of each entry is stored raised by key byte 63 - k.
    for (size_t i = 0; i < v.size(); ++i) {
        const int k = static_cast<int>(i % kEntry);
        v[i] = static_cast<uint8_t>(v[i] + interop::ServerListKeyByte(interop::kServerListKeySize - 1 - k));
    }
    return v;
}

bool WriteServerMoveFiles(const std::filesystem::path& folder) {
    // The loose texts are left untouched when patching the table fails.
    return PatchTable(GameFilePath(folder, "UI\\strdef.bin")) && AppendLooseTexts(folder / "UI" / "strdef.txt");
}

} // namespace sampledata
