// The protocol profile: hello word, key-index mask, scramble derivations and table, read from "protocol.ini".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One per-position derivation of the scramble difference from the table amount a:
// added a x N, or subtracted a >> N.
struct ScrambleDerivation {
    bool m_bAdd = true;
    uint8_t m_byFactor = 1;
};

struct ProtocolProfile {
    uint32_t m_dwHello = 0;
    uint8_t m_byKeyMask = 0;
    ScrambleDerivation m_aDerive[4];
    // 256 pairs (start position, amount).
    uint8_t m_aPacketScrambleTable[512] = {};
    // The signed difference of each (offset mod 4, position), as a byte to add; filled by Prepare.
    uint8_t m_aabyDifference[4][256] = {};

    uint8_t StartPosition(uint8_t byKeyIndex) const { return m_aPacketScrambleTable[2 * byKeyIndex]; }
    uint8_t Amount(uint8_t byPosition) const { return m_aPacketScrambleTable[2 * byPosition + 1]; }
    // Recomputes the difference table after a field changed.
    void Prepare();
};

// Parses profile text. Keys left out keep the values already in rOut; false (with a reason) when any
// line is malformed, in which case rOut is unchanged.
bool ParseProtocolProfile(const char* pText, size_t uLength, ProtocolProfile& rOut, std::string& strError);

// The built-in profile, equal to data/protocol.ini.
const ProtocolProfile& GetDefaultProtocolProfile();
extern const char* const kDefaultProtocolProfileText;

// The profile in use. Reads "protocol.ini" from the current (game) folder on first use unless one
// was loaded or set before.
const ProtocolProfile& GetProtocolProfile();
// test seam: tests put their own in place
void SetProtocolProfile(const ProtocolProfile& rProfile);
// Loads a profile file into the profile in use: a missing file gives the defaults (true); a malformed one
// is logged and gives the defaults (false).
bool LoadProtocolProfile(const char* szPath = "protocol.ini");
