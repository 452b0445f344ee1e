// ControlFileWriter and the sample server-select layout.
#include "sampledata/sample_scenes_controls.h"

#include <cstring>
#include <iterator>

#include "sampledata/sample_scenes.h"

namespace sampledata {

namespace {

// The generated picture a plain control of this size and colour wears; -1 when it stays plain (no colour,
// or white: a white plain panel is a picture holder the scene fills).
int32_t DressedPicture(uint32_t dwColour, int32_t nWidth, int32_t nHeight, int32_t nLargeSet) {
    // Only the top byte decides "no colour": 0x00FF0000 counts as none and stays plain, while
    // 0x60000000 has 0x60 there and is dressed.
    if ((dwColour >> 24) == 0 || dwColour == 0xFFFFFFFFu) {
        return -1;
    }
    // Both sides must reach 40 for the large picture. A 40 by 40 control gets nLargeSet, a 300 by
    // 24 strip gets the slot.
    return nWidth >= 40 && nHeight >= 40 ? nLargeSet : kSceneSetSlot;
}

} // namespace

// Goes through unsigned and shifts the low byte out first, so the file is little-endian on any
// host: -2 becomes FE FF FF FF.
void ControlFileWriter::Int(int32_t n) {
    const auto u = static_cast<uint32_t>(n);
    for (int i = 0; i < 4; ++i) {
        m_vBytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

// Writes the 16-byte head that starts each typed record and notes the id for HasControl. A
// repeated id is still written again in full; only the set keeps it once.
void ControlFileWriter::Begin(uint32_t uType, int32_t nId, int32_t nParent, int32_t nPicture) {
    m_setIds.insert(nId);
    Int(static_cast<int32_t>(uType));
    Int(nId);
    Int(nParent);
    Int(nPicture);
}

ControlFileWriter& ControlFileWriter::Panel(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY,
                                            int32_t nWidth, int32_t nHeight, uint32_t dwColour, int32_t nSpriteKind,
                                            int32_t bDraggable) {
    // The picture must be settled before Begin, which writes it into the head. Only -1 is
    // replaced, so a caller's -2 or a real set number goes out unchanged.
    if (m_bDress && nPicture == -1) {
        nPicture = DressedPicture(dwColour, nWidth, nHeight, kSceneSetWindow);
    }
    Begin(1, nId, nParent, nPicture);
    // The order in the braces is the order in the file. The colour needs its cast because a braced
    // list refuses the narrowing from uint32_t; its bits stay the same. Head and seven values make
    // 44 bytes.
    for (int32_t n : {nX, nY, nWidth, nHeight, static_cast<int32_t>(dwColour), nSpriteKind, bDraggable}) {
        Int(n);
    }
    return *this;
}

ControlFileWriter& ControlFileWriter::Button(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY,
                                             int32_t nWidth, int32_t nHeight, uint32_t dwColour, int32_t bClickSound,
                                             int32_t nCaption) {
    // Unlike DressedPicture, this looks at neither size nor white: a small or white button without
    // a caption gets the key picture too. Caption -1 or 1000 passes the test, 0 and 999 do not.
    if (m_bDress && nPicture == -1 && (nCaption < 0 || nCaption >= 1000) && (dwColour >> 24) != 0) {
        nPicture = kSceneSetButton;
    }
    Begin(2, nId, nParent, nPicture);
    for (int32_t n : {nX, nY, nWidth, nHeight, static_cast<int32_t>(dwColour), bClickSound, nCaption}) {
        Int(n);
    }
    return *this;
}

ControlFileWriter& ControlFileWriter::CheckBox(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY,
                                               int32_t nWidth, int32_t nHeight, uint32_t dwColour) {
    // Check boxes are never dressed, so a -1 reaches the file even while m_bDress is on.
    Begin(3, nId, nParent, nPicture);
    for (int32_t n : {nX, nY, nWidth, nHeight, static_cast<int32_t>(dwColour)}) {
        Int(n);
    }
    return *this;
}

ControlFileWriter& ControlFileWriter::ListBox(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nCapacity,
                                              int32_t nRows, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight,
                                              uint32_t dwColour, int32_t nSpriteKind, int32_t bTakesMouse,
                                              int32_t nScrollBarSide) {
    // A list narrower or lower than 40 falls back to the slot picture, not the list ground.
    if (m_bDress && nPicture == -1) {
        nPicture = DressedPicture(dwColour, nWidth, nHeight, kSceneSetList);
    }
    // Capacity and row count come before the rectangle here, so x is the third value after the
    // head and not the first as in Panel.
    Begin(6, nId, nParent, nPicture);
    for (int32_t n : {nCapacity, nRows, nX, nY, nWidth, nHeight, static_cast<int32_t>(dwColour), nSpriteKind,
                      bTakesMouse, nScrollBarSide}) {
        Int(n);
    }
    return *this;
}

ControlFileWriter& ControlFileWriter::ProgressBar(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nValue,
                                                  int32_t nMaximum, int32_t nX, int32_t nY, int32_t nWidth,
                                                  int32_t nHeight, uint32_t dwBarColour, uint32_t dwPanelColour,
                                                  int32_t nDirection) {
    // Value and maximum precede the rectangle, and the bar colour precedes the panel colour.
    // Nothing is checked, so a value above the maximum is written as given.
    Begin(10, nId, nParent, nPicture);
    for (int32_t n : {nValue, nMaximum, nX, nY, nWidth, nHeight, static_cast<int32_t>(dwBarColour),
                      static_cast<int32_t>(dwPanelColour), nDirection}) {
        Int(n);
    }
    return *this;
}

ControlFileWriter& ControlFileWriter::Text(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY,
                                           int32_t nWidth, int32_t nHeight, uint32_t dwColour, int32_t bBackground,
                                           uint32_t dwBackground, int32_t nStyle, int32_t nAlignment, int32_t nText) {
    // The last value is the number of a UI string, not the characters, so the record keeps a fixed
    // 56 bytes however long the text is.
    Begin(12, nId, nParent, nPicture);
    for (int32_t n : {nX, nY, nWidth, nHeight, static_cast<int32_t>(dwColour), bBackground,
                      static_cast<int32_t>(dwBackground), nStyle, nAlignment, nText}) {
        Int(n);
    }
    return *this;
}

ControlFileWriter& ControlFileWriter::EditBox(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY,
                                              int32_t nWidth, int32_t nHeight, uint32_t dwColour, int32_t bBackground,
                                              uint32_t dwBackground, int32_t nStyle, int32_t nAlignment,
                                              int32_t nMaxLength, int32_t bPassword, const std::string& strInitial) {
    Begin(13, nId, nParent, nPicture);
    for (int32_t n : {nX, nY, nWidth, nHeight, static_cast<int32_t>(dwColour), bBackground,
                      static_cast<int32_t>(dwBackground), nStyle, nAlignment, nMaxLength, bPassword}) {
        Int(n);
    }
    // Zeroed first, so a short text is padded with zeros and the record is the same 188 bytes each
    // time: 16 head, 44 values, 128 text.
    uint8_t abyText[128] = {};
    // Copies at most 128 bytes; a longer text is cut there without notice.
    std::memcpy(abyText, strInitial.data(), strInitial.size() < sizeof(abyText) ? strInitial.size() : sizeof(abyText));
    m_vBytes.insert(m_vBytes.end(), std::begin(abyText), std::end(abyText));
    return *this;
}

ControlFileWriter& ControlFileWriter::View3D(int32_t nId, int32_t nParent, int32_t nObject, int32_t nX, int32_t nY,
                                             int32_t nWidth, int32_t nHeight) {
    // The object number takes the head's picture place, so this record has no picture of its own.
    Begin(15, nId, nParent, nObject);
    for (int32_t n : {nX, nY, nWidth, nHeight}) {
        Int(n);
    }
    return *this;
}

ControlFileWriter& ControlFileWriter::Grid(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY,
                                           int32_t nWidth, int32_t nHeight, int32_t nRows, int32_t nColumns,
                                           uint32_t dwSlotMask) {
    Begin(16, nId, nParent, nPicture);
    for (int32_t n : {nX, nY, nWidth, nHeight, nRows, nColumns, static_cast<int32_t>(dwSlotMask)}) {
        Int(n);
    }
    return *this;
}

// No head is added and no length is checked. Records written afterwards start right where these
// bytes end.
ControlFileWriter& ControlFileWriter::Raw(const Bytes& vBytes) {
    m_vBytes.insert(m_vBytes.end(), vBytes.begin(), vBytes.end());
    return *this;
}

namespace {

// UI string indexes of the sample layouts.
enum : int32_t {
    // Counts up from 700 to 708, just below the character-select captions at 710. Only 709 is free
    // before the two ranges collide.
    kStrServers = 700,
    kStrChannels,
    kStrAccount,
    kStrPassword,
    kStrLogin,
    kStrAuto,
    kStrBack,
    kStrLoginTitle,
    kStrVersion,
};

// The character-select keys' captions (sample_select_char.cpp names them by these numbers).
enum : int32_t {
    // Runs from 710 to 724 in the order the header lists. A name inserted in the middle would
    // shift each later number.
    kStrEnter = kSampleSelectCaptionFirst,
    kStrCreate,
    kStrDelete,
    kStrPutBack,
    kStrIme,
    kStrPreviewBack,
    kStrOk,
    kStrCancel,
    kStrLeave,
    kStrConfirm,
    kStrClose,
    kStrChange,
    kStrNew,
    kStrInfo,
    kStrWorld,
};

// Each row carries its own index, so a new enumerator also needs a row here to have a text.
const SampleUIString kUIStrings[] = {
    {kStrServers, "Servers"},
    {kStrChannels, "Channels"},
    {kStrAccount, "Account"},
    {kStrPassword, "Password"},
    {kStrLogin, "Login"},
    {kStrAuto, "Auto"},
    {kStrBack, "Back"},
    {kStrLoginTitle, "Log_in"},
    {kStrVersion, "QEL_sample_data"},
    {kStrEnter, "Enter"},
    {kStrCreate, "Create"},
    {kStrDelete, "Delete"},
    {kStrPutBack, "Put_back"},
    {kStrIme, "IME"},
    {kStrPreviewBack, "Back"},
    {kStrOk, "OK"},
    {kStrCancel, "Cancel"},
    {kStrLeave, "Leave"},
    {kStrConfirm, "Confirm"},
    {kStrClose, "Close"},
    {kStrChange, "Change"},
    {kStrNew, "New"},
    {kStrInfo, "Info"},
    {kStrWorld, "World"},
};

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kLabel = 0xFFE8E0C8;

} // namespace

// pnCount is written unconditionally and must not be null. The returned array is static, so
// callers neither free nor copy it.
const SampleUIString* SampleSceneUIStrings(int* pnCount) {
    *pnCount = static_cast<int>(std::size(kUIStrings));
    return kUIStrings;
}

// Dressing stays off here, so the -1 of the lists and inputs goes out unchanged. Child positions
// count from the parent's corner: the version text at y 4 lies in the bar at y 740.
Bytes BuildSelectServerControls() {
    ControlFileWriter w;
    // Full-screen picture (background kind 4 only), the bottom bar and its text, the two title halves.
    w.Panel(516, 0, kSceneSetPanel, 0, 0, 1024, 768, kWhite, 4, 0);
    w.Panel(769, 0, kSceneSetBar, 0, 740, 1024, 24, kWhite, 4, 0);
    w.Text(2131093, 769, -2, 8, 4, 400, 16, 0xFFB0B0B0, 0, 0, 1, 0, kStrVersion);
    // The halves meet at x 512 and together span 256 to 768, the middle of the 1024 width.
    w.Panel(311, 0, kSceneSetTitleLeft, 256, 10, 256, 128, kWhite, 2, 0);
    w.Panel(312, 0, kSceneSetTitleRight, 512, 10, 256, 128, kWhite, 2, 0);
    // The server panel with its labels and the two lists.
    w.Panel(65537, 0, kSceneSetPanel, 362, 300, 300, 300, kWhite, 4, 0);
    w.Text(5635, 65537, -2, 14, 6, 130, 16, kLabel, 0, 0, 1, 0, kStrServers);
    w.Text(5636, 65537, -2, 146, 6, 130, 16, kLabel, 0, 0, 1, 0, kStrChannels);
    // The lists span 10 to 140 and 157 to 290 in the 300-wide panel, which leaves 10 free at
    // either side.
    w.ListBox(65542, 65537, -1, 10, 10, 10, 30, 130, 250, 0x60000000, 4, 1, 0);
    w.ListBox(65543, 65537, -1, 10, 10, 157, 30, 133, 250, 0x60000000, 4, 1, 0);
    // The login panel: its title, two labels, the inputs and the three buttons.
    w.Panel(65870, 0, kSceneSetLogin, 352, 284, 320, 200, kWhite, 4, 0);
    w.Text(65878, 65870, -2, 0, 10, 320, 16, kWhite, 0, 0, 1, 1, kStrLoginTitle);
    w.Text(65876, 65870, -2, 20, 50, 90, 16, kLabel, 0, 0, 1, 0, kStrAccount);
    w.Text(65877, 65870, -2, 20, 90, 90, 16, kLabel, 0, 0, 1, 0, kStrPassword);
    w.EditBox(65871, 65870, -1, 110, 48, 190, 20, kWhite, 1, 0xA0000000, 1, 0, 12, 0, "");
    w.EditBox(65872, 65870, -1, 110, 88, 190, 20, kWhite, 1, 0xA0000000, 1, 0, 11, 1, "");
    // A button with a caption draws only its caption: each stands over a key picture (a panel whose id no
    // scene looks for). A later sibling is drawn first, so each key is written after its button, and the
    // button's see-through face (-2) lets it show around the caption.
    const int32_t anCaptions[3] = {kStrLogin, kStrAuto, kStrBack};
    // Paired with anCaptions by position, and deliberately not ascending: Auto is 65875 and Back
    // is 65874.
    const int32_t anIds[3] = {65873, 65875, 65874};
    for (int i = 0; i < 3; ++i) {
        // Gives 20, 118 and 216: keys 84 wide with gaps of 14, the last ending at 300, as far from
        // the right edge as the first is from the left.
        const int32_t nX = 20 + 98 * i;
        w.Button(anIds[i], 65870, -2, nX, 150, 84, 28, 0xFF306090, 1, anCaptions[i]);
        // Adding nX keeps the three ids distinct, and the high base keeps them apart from the
        // layout's other ids while still fitting int32_t.
        w.Panel(0x40000000 + 65870 + nX, 65870, kSceneSetButton, nX, 150, 84, 28, kWhite, 4, 0);
    }
    // GetBytes gives a reference into the local writer; returning by value copies the bytes out
    // before w is destroyed.
    return w.GetBytes();
}

} // namespace sampledata
