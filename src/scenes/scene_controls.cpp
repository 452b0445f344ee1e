// The scene control files: a sequence of records (a u32 control type, then the type's fixed block), each
// building one control into the scene's container; the layout override from the application's layout
// table; and the resource names of "UI\RC.bin".
#include "scenes/scene_controls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/new_app.h"
#include "core/object_manager.h"
#include "packs/game_file.h"
#include "platform/base/bytes.h"
#include "rules/client_log.h"
#include "rules/string_table.h"
#include "scenes/scene.h"
#include "ui/s_3d_obj.h"
#include "ui/s_button.h"
#include "ui/s_check_box.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

// Counts the terminator, so the longest accepted name has 127 characters. MakeControlFileName also
// demands an output buffer of at least this size, whatever the length of the name.
constexpr size_t kNameBufferSize = 128;
constexpr size_t kCaptionBytes = 128;
// No layout comes near this; a bigger file is refused rather than read.
constexpr long kMaxControlFileBytes = 16L * 1024 * 1024;
// A record with this id and the picture below keeps the layout of its file. Both values must match
// before ApplyLayoutOverride leaves the table unread.
constexpr int32_t kKeptLayoutId = 65686;
constexpr int32_t kKeptLayoutPicture = 238;
constexpr int32_t kListMinCapacity = 1;
constexpr const char* kResourceHeaderName = "UI\\KXResource.h";

// A caption or text index outside the table shows nothing; the text is copied into a caption buffer.
void CopyUIString(int32_t nIndex, char* szOut) {
    // The clear gives an empty text for an index outside the table and puts the terminator behind
    // the copied bytes. An entry must not be larger than kCaptionBytes, or the copy below would
    // overrun the buffer.
    std::memset(szOut, 0, kCaptionBytes);
    if (nIndex >= 0 && nIndex < kUIStringCount) {
        std::memcpy(szOut, g_aUIStrings[nIndex], kUIStringEntrySize - 1);
    }
}

float F(int32_t n) {
    return static_cast<float>(n);
}

// The control of a record with its (possibly overridden) layout; null for an unsupported type.
SControl* MakeControl(const ControlRecordFields& r, const ControlLayout& rLayout, const char* szFileName) {
    // The picture sits at offset 8 in every block. Position and size are taken from rLayout and
    // never from the record, because an override may have replaced them.
    const int32_t nPicture = r.At(8);
    const float fX = F(rLayout.m_nX);
    const float fY = F(rLayout.m_nY);
    const float fW = F(rLayout.m_nWidth);
    const float fH = F(rLayout.m_nHeight);
    char szCaption[kCaptionBytes];
    switch (r.m_uType) {
    case kControlRecordPanel:
        return new (std::nothrow) SPanel(nPicture, fX, fY, fW, fH, static_cast<uint32_t>(r.At(28)), r.At(32));
    case kControlRecordButton:
        CopyUIString(r.At(36), szCaption);
        return new (std::nothrow)
            SButton(nPicture, fX, fY, fW, fH, static_cast<uint32_t>(r.At(28)), r.At(32), szCaption);
    case kControlRecordCheckBox:
        return new (std::nothrow) SCheckBox(nPicture, fX, fY, fW, fH, static_cast<uint32_t>(r.At(28)));
    case kControlRecordListBox: {
        // A capacity of 0 or less becomes 1, and one above kListBoxMaxItems becomes that maximum.
        // The list is still built; the changed value only costs a log line.
        const int32_t nCapacity = std::clamp(r.At(12), kListMinCapacity, kListBoxMaxItems);
        if (nCapacity != r.At(12)) {
            WriteLogLine("List [%d] in [%s]: capacity %d kept within %d..%d\r\n", r.At(0), szFileName, r.At(12),
                         kListMinCapacity, kListBoxMaxItems);
        }
        // A value outside 0..255 becomes 0 instead of wrapping in the byte cast: 300 would
        // otherwise turn into 44.
        const int32_t nSide = r.At(48);
        return new (std::nothrow) SListBox(nPicture, nCapacity, r.At(16), fX, fY, fW, fH,
                                           static_cast<uint32_t>(r.At(36)), r.At(40), r.At(44),
                                           static_cast<uint8_t>(nSide >= 0 && nSide <= 255 ? nSide : 0), 0);
    }
    // Like the list box, this block has two ints of its own at 12 and 16 before the position,
    // which moves the fields after the layout to offset 36.
    case kControlRecordProgressBar:
        return new (std::nothrow) SProgressBar(nPicture, r.At(12), r.At(16), fX, fY, fW, fH,
                                               static_cast<uint32_t>(r.At(36)), static_cast<uint32_t>(r.At(40)),
                                               r.At(44));
    case kControlRecordText:
        CopyUIString(r.At(48), szCaption);
        return new (std::nothrow) SText(nPicture, szCaption, static_cast<uint32_t>(r.At(28)), fX, fY, fW, fH,
                                        static_cast<uint8_t>(r.At(32)), static_cast<uint32_t>(r.At(36)), r.At(40),
                                        r.At(44));
    // The initial text comes out of the record itself, not out of the string table as it does for
    // buttons and texts.
    case kControlRecordEditableText:
        return new (std::nothrow) SEditableText(nPicture, r.m_szText, r.At(48), r.At(52),
                                                static_cast<uint32_t>(r.At(28)), fX, fY, fW, fH,
                                                static_cast<uint8_t>(r.At(32)), static_cast<uint32_t>(r.At(36)),
                                                r.At(40), r.At(44));
    case kControlRecord3DObj:
        return new (std::nothrow) S3DObj(nPicture, fX, fY, fW, fH);
    case kControlRecordGrid:
        return new (std::nothrow) SGridControl(nPicture, r.At(28), r.At(32), fX, fY, fW, fH,
                                               static_cast<uint32_t>(r.At(36)));
    // Null also stands for a failed allocation, as every case uses nothrow new. BuildControl
    // treats both alike and ends the file.
    default:
        return nullptr;
    }
}

// These types get the container as listener after they were placed under their parent. The grid is
// left out because BuildControl connects it before it is placed.
bool TakesListener(uint32_t uType) {
    return uType == kControlRecordButton || uType == kControlRecordCheckBox || uType == kControlRecordListBox ||
           uType == kControlRecordProgressBar || uType == kControlRecordEditableText;
}

// 1 when built (or left out after its log line because its parent is missing), 0 on a failure that ends the
// file.
bool BuildControl(KXScene& rScene, SControlContainer& rContainer, const ControlRecordFields& r,
                  const char* szFileName) {
    // The list box and its fields: x and y sit 8 bytes further on than in the other blocks.
    const size_t uLayout = r.m_uType == kControlRecordListBox || r.m_uType == kControlRecordProgressBar ? 20 : 12;
    // For a button x, y, width and height are read at 12, 16, 20 and 24; for a list box at 20, 24,
    // 28 and 32. The picture goes along only for the kept-layout test.
    ControlLayout layout{r.At(0), r.At(uLayout), r.At(uLayout + 4), r.At(uLayout + 8), r.At(uLayout + 12), r.At(8)};
    // This has to run before MakeControl, since the constructors and CenterOnScreen below both
    // work with the final position and size.
    rScene.ApplyLayoutOverride(&layout);
    SControl* pControl = MakeControl(r, layout, szFileName);
    if (pControl == nullptr) {
        WriteLogLine("Can't Create [%d] in Scene [%d]\r\n", r.At(0), rScene.m_nSceneId);
        return false;
    }
    pControl->SetControlId(r.At(0));
    pControl->CenterOnScreen(r.At(0), F(layout.m_nX), F(layout.m_nY), F(layout.m_nWidth), F(layout.m_nHeight));
    if (r.m_uType == kControlRecordGrid) {
        pControl->SetEventListener(&rContainer);
    }
    // Parent 0 means a top-level control. Any other parent must already be in the container, so
    // within a file a parent's record comes before those of its children.
    const int32_t nParent = r.At(4);
    if (nParent != 0) {
        SControl* pParent = rContainer.FindControl(nParent);
        if (pParent == nullptr) {
            // It would never be shown; it is not kept either.
            WriteLogLine("No parent [%d] for control [%d] in [%s]\r\n", nParent, r.At(0), szFileName);
            // Neither a parent nor the container has taken the control yet, so it is still owned
            // here. Returning true lets the records after it be built.
            delete pControl;
            return true;
        }
        pParent->AddChild(pControl);
    } else {
        rContainer.AddControl(pControl);
    }
    if (TakesListener(r.m_uType)) {
        pControl->SetEventListener(&rContainer);
    }
    // The drag flag is the last int of the 40-byte panel block and is not a constructor argument,
    // so it is set afterwards.
    if (r.m_uType == kControlRecordPanel) {
        static_cast<SPanel*>(pControl)->m_bDraggable = r.At(36);
    }
    return true;
}

} // namespace

// A size must be added here together with a case in MakeControl. No size may exceed
// kControlBlockMaxSize, the size of the buffer that CreateControlsFromBytes reads a block into.
size_t GetControlBlockSize(uint32_t uType) {
    switch (uType) {
    case kControlRecordPanel:
    case kControlRecordButton:
    case kControlRecordGrid:
        return 40;
    case kControlRecordCheckBox:
        return 32;
    case kControlRecordListBox:
    case kControlRecordText:
        return 52;
    case kControlRecordProgressBar:
        return 48;
    case kControlRecordEditableText:
        // 14 ints of 4 bytes make 56, and the initial text adds 128.
        return 184;
    case kControlRecord3DObj:
        return 28;
    default:
        return 0;
    }
}

ControlRecordFields DecodeControlBlock(uint32_t uType, const uint8_t* pBlock, size_t uBlockSize) {
    ControlRecordFields fields;
    fields.m_uType = uType;
    // A null block is read as an empty one, which leaves every field at zero.
    plat::ByteReader reader(pBlock, pBlock != nullptr ? uBlockSize : 0);
    // Blocks shorter than 56 bytes end the loop early and the remaining words stay 0. A 3D
    // object's 28 bytes fill words 0 to 6.
    for (int32_t& rnWord : fields.m_anWords) {
        if (!reader.ReadI32(rnWord)) {
            break;
        }
    }
    // Only after all 14 words were read does the reader stand at offset 56, where the text begins.
    if (uType == kControlRecordEditableText) {
        reader.ReadBytes(fields.m_szText, kControlInitialTextBytes);
    }
    // The array has one byte more than the text, so a text that fills all 128 bytes keeps its last
    // character.
    fields.m_szText[kControlInitialTextBytes] = '\0';
    return fields;
}

bool MakeControlFileName(const char* szLayoutName, char* szOut, size_t uCapacity) {
    if (szLayoutName == nullptr || szOut == nullptr || uCapacity < kNameBufferSize) {
        return false;
    }
    const size_t uLength = std::strlen(szLayoutName);
    if (uLength >= kNameBufferSize) {
        return false;
    }
    std::memcpy(szOut, szLayoutName, uLength + 1);
    if (std::strchr(szOut, '_') != nullptr) {
        // "<name>_xx.txt" loses the language code with the extension.
        if (uLength < 7) {
            return false;
        }
        // Five bytes are written, terminator included. "login_us.txt" has 12 characters, so ".bin"
        // lands at 5 and gives "login.bin". The place of the "_" does not count: "a_b_login.txt"
        // becomes "a_b_lo.bin".
        std::memcpy(szOut + uLength - 7, ".bin", 5);
    } else {
        if (uLength < 3) {
            return false;
        }
        // The dot stays where it is: "login.txt" has 9 characters, "bin" goes to position 6, and
        // the result is "login.bin".
        std::memcpy(szOut + uLength - 3, "bin", 4);
    }
    return true;
}

int CreateControlsFromBytes(KXScene& rScene, const uint8_t* pData, size_t uSize, const char* szFileName) {
    SControlContainer* pContainer = rScene.m_pControlContainer.get();
    // The container has to exist beforehand. LoadControlFile creates it; CreateSceneControls on
    // its own does not.
    if (pContainer == nullptr) {
        return 0;
    }
    const char* szFile = szFileName != nullptr ? szFileName : "";
    plat::ByteReader reader(pData, pData != nullptr ? uSize : 0);
    for (;;) {
        uint32_t uType = 0;
        // Running out of data at a record's start is the normal end. An empty file therefore
        // succeeds without building anything.
        if (!reader.ReadU32(uType)) {
            return 1;
        }
        // The length of an unknown type is not known either, so the record cannot be skipped and
        // reading stops.
        const size_t uBlock = GetControlBlockSize(uType);
        if (uBlock == 0) {
            WriteLogLine("Not Support Control Type [%d]\r\n", static_cast<int>(uType));
            return 0;
        }
        uint8_t abyBlock[kControlBlockMaxSize] = {};
        if (!reader.ReadBytes(abyBlock, uBlock)) {
            WriteLogLine("Can't Read Resource Data[%d] in [%s]\r\n", static_cast<int>(uType), szFile);
            return 0;
        }
        if (!BuildControl(rScene, *pContainer, DecodeControlBlock(uType, abyBlock, uBlock), szFile)) {
            return 0;
        }
    }
}

// The container is created on the first call and kept after that, so a further file adds its
// controls to those already there.
int KXScene::LoadControlFile(const char* szLayoutName) {
    if (m_pControlContainer == nullptr) {
        m_pControlContainer = std::make_unique<SControlContainer>(this);
    }
    char szName[kNameBufferSize] = {};
    if (!MakeControlFileName(szLayoutName, szName, sizeof(szName))) {
        WriteLogLine("Bad scene layout name [%s]\r\n", szLayoutName != nullptr ? szLayoutName : "");
        return 0;
    }
    return CreateSceneControls(szName);
}

int KXScene::CreateSceneControls(const char* szFileName) {
    FILE* pFile = nullptr;
    // A file that does not open gives 0 without a log line, while a failed read further down is
    // logged.
    if (szFileName == nullptr || OpenGameFileS(&pFile, szFileName, "rb") != 0 || pFile == nullptr) {
        return 0;
    }
    std::vector<uint8_t> vBytes;
    // Each step runs only if the one before it succeeded, and all outcomes meet at the fclose, so
    // the file is closed on every path.
    bool bRead = std::fseek(pFile, 0, SEEK_END) == 0;
    const long nSize = bRead ? std::ftell(pFile) : -1;
    bRead = bRead && nSize >= 0 && nSize <= kMaxControlFileBytes && std::fseek(pFile, 0, SEEK_SET) == 0;
    if (bRead) {
        vBytes.resize(static_cast<size_t>(nSize));
        // For an empty file both sides are 0, which counts as read.
        bRead = std::fread(vBytes.data(), 1, vBytes.size(), pFile) == vBytes.size();
    }
    std::fclose(pFile);
    if (!bRead) {
        WriteLogLine("Can't Read Resource Data[%d] in [%s]\r\n", 0, szFileName);
        return 0;
    }
    return CreateControlsFromBytes(*this, vBytes.data(), vBytes.size(), szFileName);
}

void KXScene::ApplyLayoutOverride(ControlLayout* pLayout) {
    if (pLayout == nullptr || (pLayout->m_nControlId == kKeptLayoutId && pLayout->m_nPicture == kKeptLayoutPicture) ||
        g_pApp == nullptr) {
        return;
    }
    // Entries are keyed by the rank of the scene kind and the control id. The first match wins,
    // and without a match the layout stays as the file gave it.
    const int32_t nRank = GetSceneKindRank(m_nSceneId);
    for (const LayoutRecord& rEntry : g_pApp->m_vLayout) {
        if (rEntry.m_anKeys[0] == nRank && rEntry.m_anKeys[1] == pLayout->m_nControlId) {
            pLayout->m_nX = rEntry.m_nX;
            pLayout->m_nY = rEntry.m_nY;
            pLayout->m_nWidth = rEntry.m_nWidth;
            pLayout->m_nHeight = rEntry.m_nHeight;
            return;
        }
    }
}

int KXScene::GetResourceId(const char* szName) {
    if (szName == nullptr) {
        return 0;
    }
    // "NONE" gives 0 silently. A name that is not found also gives 0, but is logged.
    if (std::strcmp(szName, "NONE") == 0) {
        return 0;
    }
    if (g_pObjectManager != nullptr) {
        for (const ResourceEntry& rEntry : g_pObjectManager->m_aResourceTable) {
            // The comparison covers the whole fixed field, so an entry need not be terminated. The
            // length test then rejects a longer name that merely begins with a full entry.
            if (std::strncmp(rEntry.m_szName, szName, sizeof(rEntry.m_szName)) == 0 &&
                std::strlen(szName) < sizeof(rEntry.m_szName)) {
                return rEntry.m_nId;
            }
        }
    }
    WriteLogLine("Cannot Match Resource ID [%s] in [%s].\r\n", szName, kResourceHeaderName);
    return 0;
}
