// The character-select scene's sample layout, class lines and descriptions, set and camera paths, and
// the sample account's character list.
#include "sampledata/sample_select_char.h"

#include <cstring>
#include <iterator>

#include "sampledata/sample_pet.h"
#include "sampledata/sample_scenes.h"
#include "sampledata/sample_scenes_controls.h"
#include "sampledata/sample_terrain.h"
#include "sampledata/sample_world_list.h"

namespace sampledata {

namespace {

constexpr uint32_t kPanelColour = 0xC0182030;
constexpr uint32_t kButtonColour = 0xFF306090;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kInputBack = 0xA0000000;

void PutU32(Bytes& v, uint32_t u) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

void PutF32(Bytes& v, float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof(u));
    PutU32(v, u);
}

void PutU16At(Bytes& v, size_t uOffset, uint16_t w) {
    v[uOffset] = static_cast<uint8_t>(w);
    v[uOffset + 1] = static_cast<uint8_t>(w >> 8);
}

// A text without a caption of its own (the scene fills it).
void Label(ControlFileWriter& w, int32_t nId, int32_t nParent, int32_t nX, int32_t nY, int32_t nWidth) {
    w.Text(nId, nParent, -2, nX, nY, nWidth, 16, kWhite, 0, 0, 1, 0, 0);
}

// A button inside a panel stands over a key picture of its own: a button with a caption draws only the
// caption, so the key under it is a panel (ids from kKeyPanelIds up, which no scene looks for). Buttons
// directly on the screen are placed by the scene and go without.
constexpr int32_t kKeyPanelIds = 0x40000000;
// The caption (a UI string) of each key; the keypad's digit keys get theirs from the scene.
int32_t CaptionOf(int32_t nId) {
    struct Caption {
        int32_t nId;
        int32_t nOffset;
    };
    static const Caption kCaptions[] = {
        {4612, 0}, {4613, 1},  {1545, 1}, {4615, 2},  {4616, 3},   {4628, 4},   {1552, 5},  {628, 6},   {65886, 6},
        {629, 7},  {65887, 7}, {5673, 8}, {66433, 9}, {66434, 10}, {66435, 11}, {5654, 12}, {5655, 13}, {5672, 14},
    };
    for (const Caption& c : kCaptions) {
        if (c.nId == nId) {
            return kSampleSelectCaptionFirst + c.nOffset;
        }
    }
    return 0;
}

void Button(ControlFileWriter& w, int32_t nId, int32_t nParent, int32_t nX, int32_t nY, int32_t nWidth) {
    if (nParent == 0) {
        w.Button(nId, nParent, -1, nX, nY, nWidth, 26, kButtonColour, 1, CaptionOf(nId));
        return;
    }
    // A later sibling is drawn first: the key written after its button lies under it, and the button's
    // see-through face (-2) lets the key show around its caption (the keypad's digits are captions too).
    w.Button(nId, nParent, -2, nX, nY, nWidth, 26, kButtonColour, 1, CaptionOf(nId));
    w.Panel(kKeyPanelIds + nId, nParent, kSceneSetButton, nX, nY, nWidth, 26, kWhite, 4, 0);
}

} // namespace

Bytes BuildSelectCharControls() {
    ControlFileWriter w;
    // The list view: its panel with the enter, put-back and delete buttons, the side buttons by their anchor.
    w.Panel(1281, 0, kSceneSetPanel, 20, 600, 300, 120, kWhite, 4, 0);
    Button(w, 4612, 1281, 10, 10, 130);
    Button(w, 4616, 1281, 160, 10, 130);
    Button(w, 4615, 1281, 10, 50, 130);
    Button(w, 5673, 1281, 160, 50, 130);
    w.Panel(1054274, 0, -1, 0, 0, 160, 100, 0x40000000, 4, 0);
    Button(w, 5654, 0, 0, 0, 130);
    Button(w, 4613, 5654, 0, 0, 130);
    Button(w, 5655, 0, 0, 0, 130);
    Button(w, 5672, 0, 0, 0, 130);
    w.Panel(1283, 0, -1, 0, 0, 1024, 40, 0x30000000, 4, 0);
    Label(w, 5656, 1283, 10, 10, 300);
    Button(w, 4628, 0, 980, 10, 30);
    // The info panel.
    w.Panel(1282, 0, kSceneSetPanel, 514, 35, 300, 420, kWhite, 4, 0);
    const int32_t anInfoTexts[] = {1286, 1288, 1289, 1296, 1312, 1313, 1314, 1315,
                                   1316, 1317, 1318, 1319, 1321, 1322, 1323, 1324};
    int32_t nRow = 0;
    for (int32_t nId : anInfoTexts) {
        Label(w, nId, 1282, 10, 10 + 20 * nRow++, 280);
    }
    for (int32_t i = 0; i < 4; ++i) {
        Label(w, 5648 + i, 1282, 10, 340 + 18 * i, 280);
    }
    w.Panel(1377, 1282, -1, 240, 10, 48, 48, kWhite, 4, 0);
    // The creation view: five panels, the class panel, the name input and the create button.
    for (int32_t i = 0; i < 5; ++i) {
        w.Panel(1537 + i, 0, kSceneSetLogin, 20 + 200 * i, 700, 190, 40, kWhite, 4, 0);
    }
    w.EditBox(4626, 1537, -1, 10, 10, 170, 20, kWhite, 1, kInputBack, 1, 0, 15, 0, "");
    Button(w, 1545, 1538, 10, 7, 170);
    w.Panel(1543, 0, -1, 0, 0, 10, 10, 0x00000000, 4, 0);
    w.Panel(1544, 0, -1, 0, 0, 10, 10, 0x00000000, 4, 0);
    w.Panel(1542, 0, kSceneSetPanel, 514, 35, 300, 400, kWhite, 4, 0);
    Label(w, 5666, 1542, 10, 10, 280);
    for (int32_t i = 0; i < 4; ++i) {
        Label(w, 1562 + i, 1542, 10, 40 + 24 * i, 40);
        w.Panel(5667 + i, 1542, -1, 60, 42 + 24 * i, 80, 12, 0xFFC08020, 4, 0);
    }
    w.ListBox(5671, 1542, -1, 100, 10, 10, 150, 280, 200, 0x60000000, 4, 1, 0);
    Button(w, 1552, 1542, 10, 364, 130);
    // The delete-name panel and the delete password panel.
    w.Panel(1568, 0, kSceneSetPanel, 362, 300, 300, 100, kWhite, 4, 0);
    w.EditBox(1569, 1568, -1, 20, 20, 260, 20, kWhite, 1, kInputBack, 1, 0, 15, 0, "");
    Button(w, 628, 1568, 20, 60, 120);
    Button(w, 629, 1568, 160, 60, 120);
    w.Panel(65885, 0, kSceneSetPanel, 362, 300, 300, 100, kWhite, 4, 0);
    w.EditBox(65889, 65885, -1, 20, 20, 260, 20, kWhite, 1, kInputBack, 1, 0, 15, 1, "");
    Button(w, 65886, 65885, 20, 60, 120);
    Button(w, 65887, 65885, 160, 60, 120);
    w.Panel(66128, 0, -1, 0, 0, 200, 60, kPanelColour, 4, 0);
    // The keypad: its text line, confirm, close and change buttons and the ten digit buttons.
    w.Panel(66432, 0, kSceneSetPanel, 0, 0, 240, 250, kWhite, 4, 0);
    Label(w, 66447, 66432, 10, 10, 220);
    for (int32_t i = 0; i < 10; ++i) {
        Button(w, 66437 + i, 66432, 10 + 56 * (i % 4), 40 + 34 * (i / 4), 50);
    }
    Button(w, 66433, 66432, 10, 210, 70);
    Button(w, 66434, 66432, 85, 210, 70);
    Button(w, 66435, 66432, 160, 210, 70);
    return w.GetBytes();
}

std::string BuildSelCharText() {
    // face, helmet, body, back piece, second hand, first hand, refine, wing
    return "1,1101,1102,0,1005,1001,0,0\n"
           "; archer below\n"
           "11,0,1102,0,0,1003,2,0\n"
           "21,1101,1102,0,0,1004,4\n"
           "1,1101,1102,0,0,1002,6,0\n";
}

Bytes BuildCameraPathFile(const SampleCameraKey* pKeys, size_t uCount) {
    Bytes v;
    PutU32(v, static_cast<uint32_t>(uCount));
    for (size_t i = 0; i < uCount; ++i) {
        const SampleCameraKey& k = pKeys[i];
        PutU32(v, k.uTime);
        PutU32(v, 0);
        PutF32(v, k.fX);
        PutF32(v, k.fHeight);
        PutF32(v, k.fZ);
        PutF32(v, k.fYaw);
        PutF32(v, k.fPitch);
    }
    return v;
}

Bytes BuildSampleCharacterList() {
    Bytes v(968, 0);
    for (int s = 0; s < kSampleSelectCharacterCount; ++s) {
        const SampleSelectCharacter& c = kSampleSelectCharacters[s];
        const auto u = static_cast<size_t>(s);
        PutU16At(v, 0 + 2 * u, c.m_wMapX);
        PutU16At(v, 8 + 2 * u, c.m_wMapY);
        std::memcpy(v.data() + 16 + 16 * u, c.m_szName, std::strlen(c.m_szName));
        PutU16At(v, 80 + 48 * u, static_cast<uint16_t>(c.m_nLevel));
        // Full health: a slot character without it stands in the lying pose and cannot be picked.
        for (size_t k : {16u, 24u}) {
            PutU16At(v, 80 + 48 * u + k, 100);
        }
        for (int i = 0; i < 4; ++i) {
            PutU16At(v, 80 + 48 * u + 32 + 2 * static_cast<size_t>(i), static_cast<uint16_t>(10 + 2 * i + s));
        }
        const int16_t anItems[8] = {c.m_nFace, c.m_nHelmet, c.m_nBody,      c.m_nBody,
                                    c.m_nBody, c.m_nBody,   c.m_nRightHand, c.m_nLeftHand};
        for (size_t k = 0; k < 8; ++k) {
            PutU16At(v, 272 + 160 * u + 8 * k, static_cast<uint16_t>(anItems[k]));
        }
    }
    PutSamplePetMount(v, kSampleSelectCharacterCount);
    return v;
}

bool WriteSelectCharFiles(const std::filesystem::path& folder) {
    const std::filesystem::path ui = folder / "UI";
    const SampleCameraKey aList[] = {{0, 2040.0f, 3.0f, 2040.0f, 0.785f, 0.1f},
                                     {1500, 2044.0f, 2.0f, 2044.0f, 0.785f, 0.0f}};
    const SampleCameraKey aInfoIn[] = {{0, 2044.0f, 2.0f, 2044.0f, 0.785f, 0.0f},
                                       {600, 2046.0f, 1.6f, 2046.0f, 0.785f, 0.0f}};
    const SampleCameraKey aInfoOut[] = {{0, 2046.0f, 1.6f, 2046.0f, 0.785f, 0.0f},
                                        {600, 2044.0f, 2.0f, 2044.0f, 0.785f, 0.0f}};
    const SampleCameraKey aCreate[] = {{0, 2044.0f, 2.0f, 2044.0f, 0.785f, 0.0f},
                                       {1500, 2072.0f, 5.5f, 2072.0f, 0.785f, 0.0f}};
    const auto Flat = [](int, int) { return SampleTerrainVertex{}; };
    std::string strDescriptions[4] = {"FFFFFF A sturdy fighter.\n", "AAFFAA A patient archer.\n",
                                      "AACCFF A learned mage.\n", "FFCC88 A heavy blade.\n"};
    bool bOk = WriteFileBytes(ui / "SelCharScene2.bin", BuildSelectCharControls()) &&
               WriteFileText(ui / "selchar.txt", BuildSelCharText()) &&
               WriteFileBytes(ui / "SelCamAction.bin", BuildCameraPathFile(aList, std::size(aList))) &&
               WriteFileBytes(ui / "SelCamAction2.bin", BuildCameraPathFile(aInfoIn, std::size(aInfoIn))) &&
               WriteFileBytes(ui / "SelCamAction3.bin", BuildCameraPathFile(aInfoOut, std::size(aInfoOut))) &&
               WriteFileBytes(ui / "CreCamAction.bin", BuildCameraPathFile(aCreate, std::size(aCreate))) &&
               WriteFileBytes(GameFilePath(folder, "env\\character.trn"),
                              BuildTerrainFile("character", kSelectSetTileX, kSelectSetTileY, Flat)) &&
               WriteFileBytes(GameFilePath(folder, "env\\character.dat"), BuildObjectListFile({}));
    for (int i = 0; i < 4 && bOk; ++i) {
        bOk = WriteFileText(ui / ("chardesc" + std::to_string(i) + ".txt"), strDescriptions[i]);
    }
    return bOk;
}

} // namespace sampledata
