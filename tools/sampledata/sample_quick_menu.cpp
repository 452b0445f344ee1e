// The HUD quick menu's pictures and anchors, and the skill window's controls the Effects page works with.
#include "sampledata/sample_quick_menu.h"

#include <cstring>
#include <string>

#include "sampledata/sample_pictures.h"
#include "sampledata/sample_skill_fx.h"

namespace sampledata {

namespace {

// A record holds a path from byte 0 and a letter at byte 510, the same layout BuildTextureListFile
// writes.
constexpr size_t kListRecordBytes = 528;
constexpr size_t kListLetterOffset = 510;
constexpr size_t kListRecords = 1000;
constexpr int32_t kMenuPanelId = 65788;
constexpr int32_t kOriginId = 44001;
constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kSkillCellFirstId = 65574;
// One face colour per icon; BuildQuickMenuIconTexels indexes it with x / 30, so the width of 360
// must not grow without more colours here.
constexpr uint32_t kHues[12] = {0xFF4B6EC8, 0xFF4BA05A, 0xFF3CAAAA, 0xFFC8A03C, 0xFFC84B4B, 0xFF9650B4,
                                0xFFDC7832, 0xFF64C864, 0xFFE6D264, 0xFF3C8CDC, 0xFF8C8C8C, 0xFFA0643C};
// The skill window's own controls the Effects page hides that are not laid out elsewhere.
constexpr int32_t kOwnControls[] = {66536, 66535, 66534, 66533, 66523, 66522, 66521, 66520, 66511,
                                    66510, 66509, 66508, 66507, 66506, 66505, 66504, 66503, 66502,
                                    66501, 66500, 66499, 66498, 66497, 66496, 65573, 65599};

bool PatchTextureRecord(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureListN.bin");
    Bytes v;
    // A list that cannot be read or has another size than 528 * 1000 bytes is replaced by one of
    // empty records, which drops what it held.
    if (!ReadFileBytes(path, v) || v.size() != kListRecordBytes * kListRecords) {
        v.assign(kListRecordBytes * kListRecords, 0);
        for (size_t i = 0; i < kListRecords; ++i) {
            v[kListRecordBytes * i + kListLetterOffset] = 'N';
        }
    }
    uint8_t* pRecord = v.data() + kListRecordBytes * size_t(kQuickMenuFirstPicture);
    // A record that already has a path is kept, and the list is then written back as it was.
    if (pRecord[0] == 0) {
        // Copies no terminator; the zeros of the empty record end the path.
        std::memcpy(pRecord, kQuickMenuPictureFile, std::strlen(kQuickMenuPictureFile));
        pRecord[kListLetterOffset] = 'N';
    }
    return WriteFileBytes(path, v);
}

bool AddIconSets(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\UITextureSetList.txt");
    Bytes v;
    ReadFileBytes(path, v);
    std::string strList(v.begin(), v.end());
    const std::string strTexture = std::to_string(kQuickMenuFirstPicture);
    for (int k = 0; k < 12; ++k) {
        const int nSet = kQuickMenuFirstPicture + k;
        // The line break belongs to the key, so a set is matched by its whole number. Each set is
        // looked up by itself, and a list with some of the twelve gets just the others.
        if (strList.find("SetIndex: " + std::to_string(nSet) + "\r\n") != std::string::npos) {
            continue;
        }
        // All twelve sets cut their cell out of the one texture 814. For k = 3 this gives set 817
        // with the row "814,90,0,30,30,0,0".
        strList += "quick_menu_" + std::to_string(k) + "\r\nSetIndex: " + std::to_string(nSet) +
                   "\r\nItemCount: 1\r\n" + strTexture + "," + std::to_string(30 * k) + ",0,30,30,0,0\r\n";
    }
    return WriteFileText(path, strList);
}

} // namespace

std::vector<uint32_t> BuildQuickMenuIconTexels() {
    std::vector<uint32_t> v(size_t(kQuickMenuIconsWidth) * kQuickMenuIconsHeight);
    for (uint32_t y = 0; y < kQuickMenuIconsHeight; ++y) {
        for (uint32_t x = 0; x < kQuickMenuIconsWidth; ++x) {
            const uint32_t k = x / 30;
            const uint32_t cx = x % 30;
            uint32_t dw = kHues[k];
            if (cx < 2 || cx >= 28 || y < 2 || y >= 28) {
                dw = 0xFF3A322A;
            } else if (cx >= 10 + k % 3 && cx < 20 - k % 2 && y >= 10 && y < 20) {
                dw = 0xFFF2EEE6;
            }
            v[size_t(y) * kQuickMenuIconsWidth + x] = dw;
        }
    }
    return v;
}

void AddQuickMenuControls(ControlFileWriter& w) {
    // Without the menu panel there is no parent for the origin, so the layout's own controls must
    // be added before this call.
    if (w.HasControl(kMenuPanelId) && !w.HasControl(kOriginId)) {
        w.Panel(kOriginId, kMenuPanelId, -1, kQuickMenuOriginX, kQuickMenuOriginY, 4, 4, 0x00000000, 4, 0);
    }
}

void AddSkillWindowControls(ControlFileWriter& w) {
    if (!w.HasControl(kSkillWindowId)) {
        return;
    }
    // Three blocks of eight cells, 90 units apart, each with six cells in its first row and two in
    // the second. Cell 15 is number 7 of block 1: x = 30 + 29 * 1 = 59 and y = 61 + 90 + 32 = 183.
    for (int32_t i = 0; i < 24; ++i) {
        const int32_t nId = kSkillCellFirstId + i;
        if (!w.HasControl(nId)) {
            const int32_t nX = 30 + 29 * ((i % 8) % 6);
            const int32_t nY = 61 + 90 * (i / 8) + 32 * ((i % 8) / 6);
            w.Grid(nId, kSkillWindowId, -1, nX, nY, 25, 25, 1, 1, 0xFFFFFFFF);
        }
    }
    int32_t k = 0;
    for (int32_t nId : kOwnControls) {
        if (!w.HasControl(nId)) {
            w.Panel(nId, kSkillWindowId, -1, 10 + 21 * (k % 10), 310 + 22 * (k / 10), 18, 18, 0xFF406080, 4, 0);
        }
        // Counts the controls the layout already has as well, so a control's place depends only on
        // its position in the table. For k = 12 that is x = 52, y = 332.
        ++k;
    }
}

bool WriteQuickMenuFiles(const std::filesystem::path& folder) {
    // WriteRenderFiles builds both lists anew without these entries, so this has to run after it.
    // The picture goes first; a failed write skips the list changes.
    const Bytes vPicture = MakeQet(BuildTga32(kQuickMenuIconsWidth, kQuickMenuIconsHeight, BuildQuickMenuIconTexels()));
    return WriteFileBytes(GameFilePath(folder, kQuickMenuPictureFile), vPicture) && PatchTextureRecord(folder) &&
           AddIconSets(folder);
}

} // namespace sampledata
