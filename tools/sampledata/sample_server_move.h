// The server move's sample data: the messages of the server move, the channel change, the field state 658
// and the recovery (fuzz seeds and test fixtures), a server list whose sample group holds two local
// servers, and the texts the handlers show.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

// 1322 of 80 bytes: the account (16 bytes at +12) and the server text (52 at +28), cut to their fields.
Bytes BuildServerMoveMessage(uint16_t wId, const std::string& strAccount, const std::string& strServer);
// 1985 of 16 bytes with the step at +12.
Bytes BuildChannelChangeMessage(uint16_t wId, int32_t nStep);
// 658 of 18 bytes with the state code at +16.
Bytes BuildFieldState658Message(uint16_t wId, int16_t nCode);
// 2459 of 34 bytes: the party password at +12 (6 bytes), the leader at +18 (16 bytes).
Bytes BuildPartyRecoveryDataMessage(uint16_t wId, const std::string& strPassword, const std::string& strLeader);
// A 12-byte header of the type (2458, 2460, 39329, 39361, 39362, 942).
Bytes BuildRecoveryHeaderMessage(uint16_t wType, uint16_t wId);

struct SampleServerMoveMessage {
    std::string strName;
    Bytes vBytes;
};
// One well-formed message of each type the server move's handlers take, a few of each kind.
std::vector<SampleServerMoveMessage> BuildServerMoveMessages(uint16_t wId);

// "./serverlist.bin" with servers 1 and 2 of both sample groups on 127.0.0.1 at the two ports.
Bytes BuildServerMoveServerList(int nPort, int nSecondPort);

// Fills the empty text entries the server move shows (1832, 1833; 2062, 2063 in "UI\strdef.txt").
bool WriteServerMoveFiles(const std::filesystem::path& folder);

} // namespace sampledata
