// The compact HUD's picture sheet and sets, and the party list window's layout controls.
#include "sampledata/sample_hud_panels.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

// Draws the compact HUD's picture sheet in code, registers it with the UI files, and builds the
// party list window's controls and its server page. The table kCuts feeds two sides: HudSheetTexel
// paints its rectangles, and WriteHudPanelsFiles writes the same ones as texture sets, so picture
// and cut-outs stay in step. That writer goes from picture to texture list to sets to settings,
// and a failed step keeps the later ones from being written.
constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;
constexpr int kSheetTexture = 305;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kNoText = -1;
constexpr int32_t kOffScreenX = -4000;

// A rectangle in sheet pixels; left + width and top + height are the first column and row outside
// it. WriteHudPanelsFiles picks entries of the table below by position (0 to 2 backgrounds, 3 to 5
// fills, 6 skill bar, 7 button face), so a new entry belongs at the end.
struct Cut {
    int nLeft, nTop, nWidth, nHeight;
    uint32_t dwColour;
};
// The rectangles the HUD cuts, in drawing order (later ones win where they overlap).
const Cut kCuts[] = {
    {2, 210, 202, 14, 0xFF301010}, {2, 227, 202, 14, 0xFF101030}, {2, 244, 202, 4, 0xFF103010}, // backgrounds
    {2, 250, 202, 14, 0xFFE03030}, {2, 267, 202, 14, 0xFF3050E0}, {2, 284, 202, 4, 0xFF30C050}, // fills
    {1, 476, 614, 69, 0xFF404860},                                                              // skill bar
    {0, 475, 8, 1, 0x00000000},                                                                 // button face
};

// A file that cannot be opened gives an empty result, just like an empty file; both callers then
// start a new one.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PatchUITextureList(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureListN.bin");
    Bytes v = ReadAll(path);
    // The list must be exactly 1000 records, 528,000 bytes. Anything else, a missing file
    // included, is replaced by blank records that carry the letter N.
    if (v.size() != kListRecordBytes * 1000) {
        v.assign(kListRecordBytes * 1000, 0);
        for (size_t i = 0; i < 1000; ++i) {
            v[kListRecordBytes * i + kListLetterOffset] = 'N';
        }
    }
    uint8_t* pRecord = v.data() + kListRecordBytes * size_t(kSheetTexture);
    // A zero first byte means the record has no name yet. An occupied record 305 keeps its name
    // and letter, so running this again changes nothing.
    if (pRecord[0] == 0) {
        std::memcpy(pRecord, kHudSheetPicture, std::strlen(kHudSheetPicture));
        pRecord[kListLetterOffset] = 'A';
    }
    return WriteFileBytes(path, v);
}

// One set as text, lines ended by CR LF. Set 990 with the first fill gives "hud_panels_990",
// "SetIndex: 990", "ItemCount: 1" and "305,2,250,202,14,0,0"; the colour is not written.
std::string SetText(int nSet, const std::vector<Cut>& vRows) {
    std::string str = "hud_panels_" + std::to_string(nSet) + "\r\nSetIndex: " + std::to_string(nSet) +
                      "\r\nItemCount: " + std::to_string(vRows.size()) + "\r\n";
    for (const Cut& c : vRows) {
        str += std::to_string(kSheetTexture) + "," + std::to_string(c.nLeft) + "," + std::to_string(c.nTop) + "," +
               std::to_string(c.nWidth) + "," + std::to_string(c.nHeight) + ",0,0\r\n";
    }
    return str;
}

} // namespace

uint32_t HudSheetTexel(int x, int y) {
    // The portrait frame: a gold ring inside the 88 x 88 cell at (1, 328), clear inside and outside.
    const int dx = x - (1 + 44);
    const int dy = y - (328 + 44);
    const int d2 = dx * dx + dy * dy;
    // The frame's cell returns at once, so no entry of kCuts can paint over it. Squared distances
    // need no root: (85, 372) lies 40 from the centre (45, 372), and 1600 is between 1296 and
    // 1849, so it is gold; the corner (1, 328) gives 3872 and stays clear.
    if (x >= 1 && x < 89 && y >= 328 && y < 416) {
        return d2 <= 43 * 43 && d2 >= 36 * 36 ? 0xFFD0A040u : 0x00000000u;
    }
    uint32_t dw = 0x00000000;
    for (const Cut& c : kCuts) {
        if (x >= c.nLeft && x < c.nLeft + c.nWidth && y >= c.nTop && y < c.nTop + c.nHeight) {
            dw = c.dwColour;
        }
    }
    return dw;
}

Bytes BuildHudSheetPicture() {
    std::vector<uint32_t> v(size_t(kHudSheetWidth) * size_t(kHudSheetHeight));
    for (int y = 0; y < kHudSheetHeight; ++y) {
        for (int x = 0; x < kHudSheetWidth; ++x) {
            v[size_t(y) * size_t(kHudSheetWidth) + size_t(x)] = HudSheetTexel(x, y);
        }
    }
    return MakeQet(BuildTga32(uint32_t(kHudSheetWidth), uint32_t(kHudSheetHeight), v));
}

Bytes BuildListaGrupoPage(int32_t nCount, const std::vector<SampleListaGrupoLeader>& vLeaders, int32_t nTotalPages,
                          uint8_t byUpdate, uint16_t uSize) {
    // The buffer is 424 bytes whatever uSize says, so a page can claim a size that differs from
    // its real length. Numbers are stored low byte first.
    Bytes v(424, 0);
    auto fnPut32 = [&v](size_t uOffset, int32_t n) {
        for (int i = 0; i < 4; ++i) {
            v[uOffset + size_t(i)] = uint8_t(uint32_t(n) >> (8 * i));
        }
    };
    v[0] = uint8_t(uSize);
    v[1] = uint8_t(uSize >> 8);
    v[4] = uint8_t(52657 & 0xFF);
    v[5] = uint8_t(52657 >> 8);
    fnPut32(12, nCount);
    // Ten entries of 40 bytes from offset 16 end at 416, where the update flag sits; an eleventh
    // would run into it.
    for (size_t i = 0; i < vLeaders.size() && i < 10; ++i) {
        const size_t uEntry = 16 + 40 * i;
        const SampleListaGrupoLeader& r = vLeaders[i];
        // A name of 16 bytes or more fills its field with no zero after it; a shorter one is
        // followed by the buffer's zeros. The password works the same way.
        std::memcpy(v.data() + uEntry, r.strName.data(), std::min<size_t>(16, r.strName.size()));
        std::memcpy(v.data() + uEntry + 16, r.strPassword.data(), std::min<size_t>(16, r.strPassword.size()));
        fnPut32(uEntry + 32, r.nOpen);
        fnPut32(uEntry + 36, r.nMembers);
    }
    v[416] = byUpdate;
    fnPut32(420, nTotalPages);
    return v;
}

std::string BuildCompactHudSettingsText() {
    return "HUDStyle=2\r\nMaxFPS=60\r\n";
}

void AddHudPanelsControls(ControlFileWriter& w) {
    // The two controls the compact HUD puts under its gauges; off screen until it does.
    if (!w.HasControl(69633)) {
        w.Panel(69633, 0, -1, kOffScreenX, 120, 24, 24, 0xFF806020, 4, 0);
    }
    if (!w.HasControl(5749)) {
        w.Panel(5749, 0, -1, kOffScreenX, 100, 24, 16, 0xFF208060, 4, 0);
    }
    // The window's panel stands for all its controls: if the layout has it, none of the children
    // below are added.
    if (w.HasControl(19930)) {
        return;
    }
    // The party list window: three parallel lists, the filter box, paging and the party commands.
    w.Panel(19930, 0, -1, 300, 150, 330, 300, 0xE0182030, 4, 1);
    w.ListBox(19931, 19930, -1, 10, 10, 10, 40, 160, 200, 0x00000000, 4, 1, 0);
    w.ListBox(19951, 19930, -1, 10, 10, 10, 40, 300, 200, 0x00000000, 4, 0, 0);
    w.ListBox(19961, 19930, -1, 10, 10, 10, 40, 300, 200, 0x00000000, 4, 0, 0);
    w.EditBox(19932, 19930, -1, 10, 12, 200, 18, kWhite, 1, 0xFF000000, 1, 0, 15, 0, "");
    w.Button(19933, 19930, -1, 220, 10, 40, 20, 0xFF306090, 1, kNoText);
    w.Button(19935, 19930, -1, 80, 250, 30, 20, 0xFF306090, 1, kNoText);
    w.Text(19936, 19930, -2, 115, 252, 40, 16, kWhite, 0, 0, 1, 1, kNoText);
    w.Button(19934, 19930, -1, 160, 250, 30, 20, 0xFF306090, 1, kNoText);
    for (int i = 0; i < 4; ++i) {
        w.Button(19944 + i, 19930, -1, 10 + 80 * i, 275, 70, 20, 0xFF506030, 1, kNoText);
    }
}

bool WriteHudPanelsFiles(const std::filesystem::path& folder) {
    bool bOk = WriteFileBytes(GameFilePath(folder, kHudSheetPicture), BuildHudSheetPicture());
    bOk = bOk && PatchUITextureList(folder);
    const std::filesystem::path setList = GameFilePath(folder, "UI\\UITextureSetList.txt");
    const Bytes vSets = ReadAll(setList);
    std::string strSets(vSets.begin(), vSets.end());
    // The name line of set 990 marks that all nine sets are present, so a second run does not
    // append them again.
    if (strSets.find("hud_panels_990\r\n") == std::string::npos) {
        for (int i = 0; i < 3; ++i) {
            // Fills become sets 990 to 992 and backgrounds 993 to 995, the reverse of their order
            // in kCuts.
            strSets += SetText(990 + i, {kCuts[3 + i]});
            strSets += SetText(993 + i, {kCuts[i]});
        }
        strSets += SetText(996, {{1, 328, 88, 88, 0}});
        strSets += SetText(997, {kCuts[6]});
        strSets += SetText(998, std::vector<Cut>(5, kCuts[7]));
        bOk = bOk && WriteFileText(setList, strSets);
    }
    return bOk && WriteFileText(GameFilePath(folder, kCompactHudSettingsFile), BuildCompactHudSettingsText());
}

} // namespace sampledata
