// The scenes' sample files.
#include "sampledata/sample_scenes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_scenes_controls.h"

namespace sampledata {

namespace {

// Appends low byte first whatever the host's order is: 0x12345678 becomes 78 56 34 12.
void PutU32(Bytes& v, uint32_t u) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

void PutF32(Bytes& v, float f) {
    uint32_t u = 0;
    // Copies the bit pattern; a cast would convert the value instead. 1.0f is 0x3F800000 and is
    // stored as 00 00 80 3F.
    std::memcpy(&u, &f, sizeof(u));
    PutU32(v, u);
}

// A 5 x 7 pixel letter of the title; bit 4 is the leftmost column.
const uint8_t* Glyph(char c) {
    static const uint8_t kQ[7] = {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D};
    static const uint8_t kE[7] = {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F};
    static const uint8_t kL[7] = {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F};
    // Any letter other than Q and E is drawn as L, so a new title needs its letters added here.
    return c == 'Q' ? kQ : (c == 'E' ? kE : kL);
}

// A title half: a dark blue band with a gold edge and big letters, fading out to the left or right.
Bytes BuildTitlePicture(const char* szLetters, bool bLeftHalf) {
    constexpr uint32_t kWidth = 256;
    constexpr uint32_t kHeight = 128;
    constexpr int kCell = 12;
    std::vector<uint32_t> vArgb(kWidth * kHeight);
    const int nLetters = static_cast<int>(std::strlen(szLetters));
    // A letter takes six cells of 12 texels, five for its columns and one as a gap, and the gap
    // after the last letter is taken off. "QE" is 2 * 72 - 12 = 132 texels wide.
    const int nTextWidth = nLetters * 6 * kCell - kCell;
    // The left half is set flush right and the right half flush left, each 8 texels from the seam,
    // so the halves read as one word. "QE" starts at 256 - 132 - 8 = 116.
    const int nStartX = bLeftHalf ? static_cast<int>(kWidth) - nTextWidth - 8 : 8;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const uint32_t uFade = bLeftHalf ? x : kWidth - 1 - x;
            // Alpha runs from 64 at the outer side to 255 at the seam, so the two halves meet
            // fully opaque.
            const uint32_t uAlpha = 64 + uFade * 191 / (kWidth - 1);
            uint32_t dwColour = (uAlpha << 24) | 0x001A2A4A;
            if (y < 4 || y >= kHeight - 4) {
                dwColour = (uAlpha << 24) | 0x00C8A060;
            }
            vArgb[y * kWidth + x] = dwColour;
        }
    }
    // The letters are painted after the band and replace its texels, which makes them opaque even
    // where the band fades.
    for (int i = 0; i < nLetters; ++i) {
        const uint8_t* pRows = Glyph(szLetters[i]);
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 5; ++c) {
                if ((pRows[r] & (0x10 >> c)) == 0) {
                    continue;
                }
                for (int dy = 0; dy < kCell; ++dy) {
                    for (int dx = 0; dx < kCell; ++dx) {
                        const int nX = nStartX + (i * 6 + c) * kCell + dx;
                        const int nY = 22 + r * kCell + dy;
                        // Clips letters that do not fit. Four letters in the left half would start
                        // at 256 - 276 - 8 = -28, which is also why the positions are signed.
                        if (nX >= 0 && nX < static_cast<int>(kWidth) && nY >= 0 && nY < static_cast<int>(kHeight)) {
                            vArgb[static_cast<size_t>(nY) * kWidth + static_cast<size_t>(nX)] = 0xFFF0D890;
                        }
                    }
                }
            }
        }
    }
    return BuildTga32(kWidth, kHeight, vArgb);
}

// A window background: a dark fill inside a two-pixel gold frame.
Bytes BuildFramePicture(uint32_t dwFill) {
    constexpr uint32_t kSide = 64;
    std::vector<uint32_t> vArgb(kSide * kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            // Only the fill takes the caller's colour with its alpha; the frame stays opaque. The
            // bottom bar's set cuts texels 16 to 23 out of this picture, so the frame must not
            // reach that far in.
            const bool bEdge = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
            vArgb[y * kSide + x] = bEdge ? 0xFFC8A060 : dwFill;
        }
    }
    return BuildTga32(kSide, kSide, vArgb);
}

// A key of five 64 x 24 frames stacked from the top: normal, hovered, pressed, selected and disabled,
// each a filled face with a light upper and a dark lower edge (sunk when pressed).
Bytes BuildButtonPicture() {
    constexpr uint32_t kWidth = 64;
    constexpr uint32_t kFrame = 24;
    // The order of the frames is fixed by BuildSceneTextureSets, which takes frame f from y = 24 *
    // f; another order or height here has to be matched there.
    constexpr uint32_t kFaces[5] = {0xFF2C5C8C, 0xFF3C78B0, 0xFF24496E, 0xFF8C6C2C, 0xFF505050};
    std::vector<uint32_t> vArgb(kWidth * kFrame * 5);
    for (uint32_t f = 0; f < 5; ++f) {
        const bool bSunk = f == 2;
        for (uint32_t y = 0; y < kFrame; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                uint32_t c = kFaces[f];
                const bool bTop = y < 2 || x < 2;
                const bool bBottom = y >= kFrame - 2 || x >= kWidth - 2;
                // The upper left edge is tested first and wins in the corners both edges share,
                // such as texel (63, 0).
                if (bTop) {
                    c = bSunk ? 0xFF101820 : 0xFFB0C8E0;
                } else if (bBottom) {
                    c = bSunk ? 0xFFB0C8E0 : 0xFF101820;
                }
                vArgb[(f * kFrame + y) * kWidth + x] = c;
            }
        }
    }
    return BuildTga32(kWidth, kFrame * 5, vArgb);
}

// A framed window: an opaque dark blue ground (the world's moving lights must not show through the HUD) inside a dark
// line, a two-pixel gold edge and a bronze inner line; 128 texels wide so the edge stays thin when the picture is
// stretched over a window.
Bytes BuildWindowPicture() {
    constexpr uint32_t kSide = 128;
    std::vector<uint32_t> vArgb(kSide * kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            // The distance to the nearest side picks the ring: 0 is the outer line, 1 and 2 the
            // gold edge, 3 the inner line. Texel (60, 2) has distance 2 and is gold.
            const uint32_t uEdge = std::min(std::min(x, y), std::min(kSide - 1 - x, kSide - 1 - y));
            uint32_t c = 0xFF141C2C;
            if (uEdge == 0) {
                c = 0xFF080808;
            } else if (uEdge <= 2) {
                c = 0xFFC8A060;
            } else if (uEdge == 3) {
                c = 0xFF604830;
            } else if (y < 14) {
                c = 0xFF1E2A3C; // the title band, where a window is dragged
            }
            vArgb[y * kSide + x] = c;
        }
    }
    return BuildTga32(kSide, kSide, vArgb);
}

// A list's ground: dark and opaque, with a thin blue-grey line round it.
Bytes BuildListPicture() {
    constexpr uint32_t kSide = 64;
    std::vector<uint32_t> vArgb(kSide * kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            // The line is a single texel wide, so the ground starts at (1, 1).
            const bool bEdge = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
            vArgb[y * kSide + x] = bEdge ? 0xFF506070 : 0xFF080C14;
        }
    }
    return BuildTga32(kSide, kSide, vArgb);
}

// A sunk slot: a dark face with a shadowed upper left and a lit lower right edge.
Bytes BuildSlotPicture() {
    constexpr uint32_t kSide = 32;
    std::vector<uint32_t> vArgb(kSide * kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            uint32_t c = 0xFF202834;
            // The shadow is tested before the light, so the corners (31, 0) and (0, 31) are dark.
            if (x < 2 || y < 2) {
                c = 0xFF0C1014;
            } else if (x >= kSide - 2 || y >= kSide - 2) {
                c = 0xFF687888;
            }
            vArgb[y * kSide + x] = c;
        }
    }
    return BuildTga32(kSide, kSide, vArgb);
}

// The mouse cursor: a white arrow with a black outline, its tip at the top left texel (the pointer).
Bytes BuildCursorPicture() {
    constexpr uint32_t kSide = 32;
    std::vector<uint32_t> vArgb(kSide * kSide, 0x00000000);
    // Inside the arrow: below the diagonal and left of the slanted right side, the tail a short stem.
    auto Inside = [](int x, int y) {
        // Texels beyond the top and left sides count as outside; without this the arrow's left
        // side at x = 0 would get no black outline.
        if (y < 0 || x < 0) {
            return false;
        }
        if (y <= 18) {
            // The head widens from one texel at y = 0 to the columns 0 to 11 at y = 18.
            return x <= y * 11 / 18;
        }
        // The stem is four texels wide and moves one to the right every two rows: columns 5 to 8
        // at y = 19, 9 to 12 at y = 27.
        return y <= 27 && x >= 5 + (y - 19) / 2 && x <= 8 + (y - 19) / 2;
    };
    for (int y = 0; y < int(kSide); ++y) {
        for (int x = 0; x < int(kSide); ++x) {
            if (Inside(x, y)) {
                // A texel is outline when one of its four direct neighbours is outside, so the
                // outline lies within the shape and does not enlarge it.
                const bool bBorder = !Inside(x - 1, y) || !Inside(x + 1, y) || !Inside(x, y - 1) || !Inside(x, y + 1);
                vArgb[size_t(y) * kSide + size_t(x)] = bBorder ? 0xFF000000 : 0xFFFFFFFF;
            }
        }
    }
    return BuildTga32(kSide, kSide, vArgb);
}

// The two HUD icons side by side, each on an opaque dark tile with a grey edge (nothing of the world shows
// through them): a parchment scroll with written lines (the quest notice) and a blue shield with a gold
// rim (the badge).
Bytes BuildHudIconsPicture() {
    constexpr uint32_t kWidth = 64;
    constexpr uint32_t kHeight = 32;
    std::vector<uint32_t> vArgb(kWidth * kHeight, 0x00000000);
    // Takes coordinates within one icon, 0 to 31, for both of them; the second icon's offset of 32
    // is added only when the texel is stored.
    auto Tile = [](uint32_t x, uint32_t y) {
        return x == 0 || y == 0 || x == 31 || y == 31 ? 0xFF586878u : 0xFF182030u;
    };
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < 32; ++x) {
            uint32_t c = Tile(x, y);
            if (x >= 4 && x < 28 && y >= 3 && y < 29) {
                c = (y < 6 || y >= 26) ? 0xFF8C6428 : 0xFFE8D8A8;
                // The remainder test gives four written lines, at y = 9, 13, 17 and 21, clear of
                // the darker strips at the top and bottom.
                if (y >= 9 && y < 24 && (y % 4) == 1 && x >= 8 && x < 24) {
                    c = 0xFF604020;
                }
            }
            vArgb[y * kWidth + x] = c;
        }
        for (uint32_t x = 0; x < 32; ++x) {
            const int dx = int(x) - 16;
            // Half the shield's width: 13 down to y = 18, then narrowing to a point. At y = 24 it
            // is 13 - 6 * 13 / 12 = 7 and at y = 29 it is 2.
            const int nHalf = y < 18 ? 13 : 13 - (int(y) - 18) * 13 / 12;
            uint32_t c = Tile(x, y);
            if (y >= 2 && y < 30 && dx >= -nHalf && dx <= nHalf) {
                // The rim moves in with the narrowing sides because it is measured from nHalf.
                const bool bRim = y < 4 || dx <= -nHalf + 1 || dx >= nHalf - 1;
                c = bRim ? 0xFFD0A040 : 0xFF2850A0;
            }
            vArgb[y * kWidth + 32 + x] = c;
        }
    }
    return BuildTga32(kWidth, kHeight, vArgb);
}

} // namespace

// Pads the level to three places and masks the colour to its low 24 bits, so an alpha byte cannot
// lengthen the six digits. Level 1 in white begins with "  1 FFFFFF ".
std::string QuestLine(int nLevel, uint32_t dwColour, const char* szText) {
    char szHead[32];
    std::snprintf(szHead, sizeof(szHead), "%3d %06X", nLevel, dwColour & 0xFFFFFF);
    return std::string(szHead) + " " + szText + "\r\n";
}

const std::vector<SampleTextureEntry>& SampleSceneUITextures() {
    // WriteRenderFiles puts these entries into the UI texture list, while WriteSceneFiles writes
    // the pictures under paths of its own; a path changed here must be changed there as well.
    static const std::vector<SampleTextureEntry> s_v = {
        {kSceneTextureTitleLeft, "UI\\selserver_title_l.qet", 'A'},
        {kSceneTextureTitleRight, "UI\\selserver_title_r.qet", 'A'},
        {kSceneTexturePanel, "UI\\selserver_panel.qet", 'A'},
        {kSceneTextureLogin, "UI\\selserver_login.qet", 'A'},
        {kSceneTextureButton, "UI\\qel_button.qet", 'A'},
        {kSceneTextureWindow, "UI\\qel_window.qet", 'A'},
        {kSceneTextureList, "UI\\qel_list.qet", 'A'},
        {kSceneTextureSlot, "UI\\qel_slot.qet", 'A'},
        {kSceneTextureCursor, "UI\\qel_cursor.qet", 'A'},
        {kSceneTextureHudIcons, "UI\\qel_hud_icons.qet", 'A'},
    };
    return s_v;
}

std::string BuildSceneTextureSets() {
    std::string str;
    // nSrc is used for both x and y, so this helper only reaches source rectangles on the
    // diagonal.
    auto Set = [&](const char* szName, int nSet, int nTexture, int nSrc, int nWidth, int nHeight) {
        str += std::string(szName) + "\r\nSetIndex: " + std::to_string(nSet) + "\r\nItemCount: 1\r\n" +
               std::to_string(nTexture) + "," + std::to_string(nSrc) + "," + std::to_string(nSrc) + "," +
               std::to_string(nWidth) + "," + std::to_string(nHeight) + ",0,0\r\n";
    };
    Set("selserver_title_left", kSceneSetTitleLeft, kSceneTextureTitleLeft, 0, 256, 128);
    Set("selserver_title_right", kSceneSetTitleRight, kSceneTextureTitleRight, 0, 256, 128);
    Set("selserver_panel", kSceneSetPanel, kSceneTexturePanel, 0, 64, 64);
    Set("selserver_login", kSceneSetLogin, kSceneTextureLogin, 0, 64, 64);
    // The bottom bar: the panel picture's dark middle.
    Set("selserver_bar", kSceneSetBar, kSceneTexturePanel, 16, 8, 8);
    Set("qel_window", kSceneSetWindow, kSceneTextureWindow, 0, 128, 128);
    Set("qel_list", kSceneSetList, kSceneTextureList, 0, 64, 64);
    Set("qel_slot", kSceneSetSlot, kSceneTextureSlot, 0, 32, 32);
    Set("qel_hud_notice", kSceneSetHudNotice, kSceneTextureHudIcons, 0, 32, 32);
    // Written out by hand because the badge starts at (32, 0), which Set cannot express.
    str += "qel_hud_badge\r\nSetIndex: " + std::to_string(kSceneSetHudBadge) + "\r\nItemCount: 1\r\n" +
           std::to_string(kSceneTextureHudIcons) + ",32,0,32,32,0,0\r\n";
    // The button and the choice are two sets over the same five frames, the row of frame 3 being
    // its cell at (0, 72).
    for (const auto& [szName, nSet] : {std::pair<const char*, int>{"qel_button", kSceneSetButton},
                                       std::pair<const char*, int>{"qel_choice", kSceneSetChoice}}) {
        str += std::string(szName) + "\r\nSetIndex: " + std::to_string(nSet) + "\r\nItemCount: 5\r\n";
        for (int f = 0; f < 5; ++f) {
            str += std::to_string(kSceneTextureButton) + ",0," + std::to_string(24 * f) + ",64,24,0,0\r\n";
        }
    }
    return str;
}

const std::vector<SampleNumberedText>& SampleSceneTexts() {
    // These numbers all lie below the table's entry count. The ones left out stay empty, and
    // FillEmptyTexts later fills some of them.
    static const std::vector<SampleNumberedText> s_v = {
        {2, "Leave the login?"},
        {3, "The account needs 4 characters or more."},
        {4, "The account takes 12 characters at most."},
        {5, "The password needs 4 characters or more."},
        {7, "Connecting..."},
        {8, "The server cannot be reached."},
        {11, "Back to the server list?"},
        {12, "The login was refused."},
        {13, "The connection to the server was lost."},
        {14, "No character in that slot."},
        {22, "Quit the game?"},
        {23, "Reading the server status..."},
        {24, "Choose a channel."},
        {25, "The channel is full."},
        {66, "Server %d"},
        {68, "Server %d-%d"},
        {70, "-"},
        {132, "Another session was closed."},
        {446, " on"},
        {447, " off"},
        {448, "Whisper"},
        {449, "Citizen chat"},
        {450, "Guild chat"},
        {451, "Kingdom chat"},
    };
    return s_v;
}

// Places the texts as plain bytes first, then encodes the whole table and appends the check value.
// The order matters: the check is taken over the encoded bytes, and the result is four bytes
// longer than the text part.
Bytes BuildStrdefBin(const std::vector<SampleNumberedText>& vTexts) {
    Bytes v(kStrdefBinTextBytes, 0);
    for (const SampleNumberedText& r : vTexts) {
        // Numbers outside the table are left out without an error; such texts need
        // "UI\strdef.txt".
        if (r.m_nId < 0 || r.m_nId >= kStrdefBinEntryCount) {
            continue;
        }
        // A longer text is cut one byte short of the entry's size, so its last byte stays zero.
        const size_t uLength = std::strlen(r.m_szText);
        std::memcpy(v.data() + static_cast<size_t>(r.m_nId) * kStringTableEntrySize, r.m_szText,
                    uLength < kStringTableEntrySize - 1 ? uLength : kStringTableEntrySize - 1);
    }
    // Covers the unused bytes too, so an empty entry decodes to zeros, which is what
    // FillEmptyTexts tests for.
    for (uint8_t& rby : v) {
        rby ^= interop::kDataFileXorByte;
    }
    // The check value is computed before PutU32 appends to v, so the four new bytes are not part
    // of it.
    PutU32(v, static_cast<uint32_t>(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes)));
    return v;
}

std::string BuildUIStringText() {
    // Starts at 0 and is set by the call below, which returns the first string and reports the
    // number through the pointer.
    int nCount = 0;
    const SampleUIString* pStrings = SampleSceneUIStrings(&nCount);
    std::string str;
    for (int i = 0; i < nCount; ++i) {
        str += std::to_string(pStrings[i].m_nIndex) + " " + pStrings[i].m_szText + "\r\n";
    }
    return str;
}

// Writes the number of keys and then 28 bytes for each: the time, a zero and five floats. Three
// keys make 4 + 3 * 28 = 88 bytes. The fields are put one by one, so the layout does not depend on
// how the compiler arranges Key.
Bytes BuildDemoCameraPath() {
    struct Key {
        uint32_t uTime;
        float fX, fHeight, fZ, fYaw, fPitch;
    };
    // A slow turn over the login background.
    const Key aKeys[] = {{0, 2112.55f, 2.0f, 2088.0f, 4.71f, 0.26f},
                         {20000, 2112.55f, 2.5f, 2090.0f, 5.2f, 0.2f},
                         {40000, 2112.55f, 2.0f, 2088.0f, 4.71f, 0.26f}};
    Bytes v;
    PutU32(v, static_cast<uint32_t>(std::size(aKeys)));
    for (const Key& k : aKeys) {
        PutU32(v, k.uTime);
        PutU32(v, 0); // not relative, reserved half
        PutF32(v, k.fX);
        PutF32(v, k.fHeight);
        PutF32(v, k.fZ);
        PutF32(v, k.fYaw);
        PutF32(v, k.fPitch);
    }
    return v;
}

// Fills a fixed grid of 10 groups with 11 entries each; entry 0 of a group is its name and entry 1
// an address. Both groups lead to the same local port.
Bytes BuildLocalServerList(int nPort) {
    constexpr size_t kEntry = interop::kServerListKeySize;
    Bytes v(10 * 11 * kEntry, 0);
    const std::string strAddress = "127.0.0.1:" + std::to_string(nPort);
    const struct {
        int nGroup;
        int nIndex;
        std::string str;
    } aEntries[] = {{0, 0, "QEL Local"}, {0, 1, strAddress}, {1, 0, "QEL Second"}, {1, 1, strAddress}};
    for (const auto& r : aEntries) {
        // The entry's number is group * 11 + index, so the address of group 1 is entry 12. No
        // terminator is copied, and a text has to be shorter than kEntry or it would run into the
        // next entry.
        std::memcpy(v.data() + (static_cast<size_t>(r.nGroup) * 11 + static_cast<size_t>(r.nIndex)) * kEntry,
                    r.str.data(), r.str.size());
    }
    // Byte k of each entry is stored raised by key byte 63 - k.
    for (size_t i = 0; i < v.size(); ++i) {
        // Restarts with each entry, so every entry is encoded alike, whatever its position in the
        // file.
        const int k = static_cast<int>(i % kEntry);
        // The sum wraps at 256, which a reader undoes by subtracting the same key byte. The zero
        // padding is raised as well, so unused entries are not zero in the file.
        v[i] = static_cast<uint8_t>(v[i] + interop::ServerListKeyByte(interop::kServerListKeySize - 1 - k));
    }
    return v;
}

bool WriteSceneFiles(const std::filesystem::path& folder) {
    const std::filesystem::path ui = folder / "UI";
    // Stops at the first write that fails and leaves the files before it in place. "strdef.bin" is
    // made anew here, so FillEmptyTexts must run afterwards or its texts are lost. The title's two
    // pictures carry "QE" and "L", which join at the seam.
    return WriteFileBytes(ui / "SelServerScene2.bin", BuildSelectServerControls()) &&
           WriteFileBytes(ui / "strdef.bin", BuildStrdefBin(SampleSceneTexts())) &&
           WriteFileText(ui / "UIString.txt", BuildUIStringText()) &&
           WriteFileBytes(ui / "DemoCamAction.bin", BuildDemoCameraPath()) &&
           WriteFileBytes(ui / "selserver_title_l.qet", MakeQet(BuildTitlePicture("QE", true))) &&
           WriteFileBytes(ui / "selserver_title_r.qet", MakeQet(BuildTitlePicture("L", false))) &&
           WriteFileBytes(ui / "selserver_panel.qet", MakeQet(BuildFramePicture(0xD0101828))) &&
           WriteFileBytes(ui / "selserver_login.qet", MakeQet(BuildFramePicture(0xE0182038))) &&
           WriteFileBytes(ui / "qel_button.qet", MakeQet(BuildButtonPicture())) &&
           WriteFileBytes(ui / "qel_window.qet", MakeQet(BuildWindowPicture())) &&
           WriteFileBytes(ui / "qel_list.qet", MakeQet(BuildListPicture())) &&
           WriteFileBytes(ui / "qel_slot.qet", MakeQet(BuildSlotPicture())) &&
           WriteFileBytes(ui / "qel_cursor.qet", MakeQet(BuildCursorPicture())) &&
           WriteFileBytes(ui / "qel_hud_icons.qet", MakeQet(BuildHudIconsPicture())) &&
           WriteFileText(ui / "QuestSubjects.txt", QuestLine(1, 0xFFFFFF, "Meet the guard at the gate") +
                                                       QuestLine(10, 0xAAFFAA, "Clear the fields of slimes") +
                                                       QuestLine(351, 0xFFAAAA, "The second road")) &&
           WriteFileText(ui / "QuestMessage.txt",
                         QuestLine(1, 0xFFFFFF, "Speak to the guard standing at the town gate.") +
                             QuestLine(10, 0xAAFFAA, "Twenty slimes roam the fields east of town."));
}

} // namespace sampledata
