// Our own writer of scene control files (records of a u32 control type and the type's fixed block, all
// little-endian) and the sample server-select layout built with it.
#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "sampledata/sample_data.h"

namespace sampledata {

class ControlFileWriter {
public:
    // x, y, width and height in design units.
    ControlFileWriter& Panel(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY, int32_t nWidth,
                             int32_t nHeight, uint32_t dwColour, int32_t nSpriteKind, int32_t bDraggable);
    ControlFileWriter& Button(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY, int32_t nWidth,
                              int32_t nHeight, uint32_t dwColour, int32_t bClickSound, int32_t nCaption);
    ControlFileWriter& CheckBox(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY, int32_t nWidth,
                                int32_t nHeight, uint32_t dwColour);
    ControlFileWriter& ListBox(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nCapacity, int32_t nRows,
                               int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight, uint32_t dwColour,
                               int32_t nSpriteKind, int32_t bTakesMouse, int32_t nScrollBarSide);
    ControlFileWriter& ProgressBar(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nValue, int32_t nMaximum,
                                   int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight, uint32_t dwBarColour,
                                   uint32_t dwPanelColour, int32_t nDirection);
    ControlFileWriter& Text(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY, int32_t nWidth,
                            int32_t nHeight, uint32_t dwColour, int32_t bBackground, uint32_t dwBackground,
                            int32_t nStyle, int32_t nAlignment, int32_t nText);
    // The initial text is written into its 128-byte field as given (a text of 128 bytes has no terminator).
    ControlFileWriter& EditBox(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY, int32_t nWidth,
                               int32_t nHeight, uint32_t dwColour, int32_t bBackground, uint32_t dwBackground,
                               int32_t nStyle, int32_t nAlignment, int32_t nMaxLength, int32_t bPassword,
                               const std::string& strInitial);
    ControlFileWriter& View3D(int32_t nId, int32_t nParent, int32_t nObject, int32_t nX, int32_t nY, int32_t nWidth,
                              int32_t nHeight);
    ControlFileWriter& Grid(int32_t nId, int32_t nParent, int32_t nPicture, int32_t nX, int32_t nY, int32_t nWidth,
                            int32_t nHeight, int32_t nRows, int32_t nColumns, uint32_t dwSlotMask);
    // From here on, panels, list boxes and buttons written without a picture (-1) but with a visible colour
    // get the sample's generated window, list, slot or key picture instead, so no window shows as a flat
    // quad. A button keeps -1 when it has a caption (0..999), since a button with a picture hides it.
    // DressPlainControls(false) stops it again, for windows whose plain colour is their picture.
    ControlFileWriter& DressPlainControls(bool bDress = true) {
        m_bDress = bDress;
        return *this;
    }
    // Raw bytes (a hostile tail, an unknown type).
    ControlFileWriter& Raw(const Bytes& vBytes);

    const Bytes& GetBytes() const { return m_vBytes; }
    // Whether a control of this id has been written (raw bytes are not looked into).
    bool HasControl(int32_t nId) const { return m_setIds.count(nId) != 0; }

private:
    void Int(int32_t n);
    void Begin(uint32_t uType, int32_t nId, int32_t nParent, int32_t nPicture);
    Bytes m_vBytes;
    std::set<int32_t> m_setIds;
    bool m_bDress = false;
};

// "UI\SelServerScene2.bin": the server panel with the server and channel lists, the login panel with the
// account and password inputs and its three buttons, the title pictures and the labels the scene moves.
Bytes BuildSelectServerControls();
// The first of the character-select keys' captions among the UI strings, in this order: enter, create,
// delete, put back, IME, back (from the class preview), OK, cancel, leave, confirm, close, change, and the
// side keys' new, info and world.
constexpr int32_t kSampleSelectCaptionFirst = 710;
// The UI strings the sample layouts name (index, text).
struct SampleUIString {
    int m_nIndex;
    const char* m_szText;
};
const SampleUIString* SampleSceneUIStrings(int* pnCount);

} // namespace sampledata
