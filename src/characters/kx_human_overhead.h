// The overhead labels and bars of a character, placed once per drawn frame (KXHuman::PlaceOverheadLabels,
// KXHuman::PlaceStaticMeshLabels, KXHuman::PlaceTitleAndPicture), and the switches of the field scene they
// read. The switches stand here until the field scene carries them; the names switch is the field scene's
// m_bOption307, the no-name area the frame update's g_bInHoldArea and the allied guild the object manager's
// m_nAllyGuildWord.
#pragma once
#include <cstdint>

class SControl;

struct FieldLabelSwitches {
    // The frag labels follow this ("hidekill" toggles it).
    int32_t m_bShowKills = 0;
    // The field layout's two riding controls (ids 0x10059 and 0x1005a); either may be missing.
    SControl* m_apRidingControls[2] = {};
};
extern FieldLabelSwitches g_FieldLabelSwitches;
constexpr int32_t kRidingControlIds[2] = {0x10059, 0x1005a};

// Fill colours of the bars.
constexpr uint32_t kBarRed = 0xFFFF0000;
constexpr uint32_t kBarGrey = 0xFF737373;
constexpr uint32_t kBarDarkGreen = 0xFF1E821E;
constexpr uint32_t kBarDeepGreen = 0xFF006400;
constexpr uint32_t kBarGreen = 0xFF00FF00;
constexpr uint32_t kBarMpBlue = 0xFF6495ED;
constexpr uint32_t kBarStaticMpBlue = 0xFF0000FF;
constexpr uint32_t kBarAffect49 = 0xFF483D8B;

// Where the HP and extra bars stand for one resolution type, riding or on foot. A bar's x is
// X - w x sx / 2 with w = SW(value) for a fixed width, else n x value (n the name's length); its y is
// Y - SW(value) x sy. The chat bubble stands m_nChatRise pixels above Y.
struct OverheadBarRow {
    bool m_bFixedWidth;
    float m_fHpLong;
    float m_fHpShort;
    float m_fHpY;
    float m_fExtraLong;
    float m_fExtraShort;
    float m_fExtraYLong;
    float m_fExtraYShort;
    int32_t m_nChatRise;
};
// Rows for resolution types 1..5; null outside them.
const OverheadBarRow* GetOverheadBarRow(int32_t nResolutionType, bool bRiding);
// Names of this many bytes or more use the long columns.
constexpr int kLongNameLength = 7;

// The pulsing name colour at a game time (ms): black to red and back every 2000 ms.
uint32_t NamePulseColour(uint32_t uTime);
