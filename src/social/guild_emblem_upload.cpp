// The guild emblem upload: the picker on its own thread (or the GuildEmblem folder page while the game
// runs full screen), the conversion into the 630-byte 16 x 12 emblem picture, the preview window and
// the upload.
#include <cstring>
#include <string>
#include <thread>

#include "casino/casino_pictures.h"
#include "casino/extra_picture_load.h"
#include "field/field_scene.h"
#include "models/model_device.h"
#include "platform/base/cp936.h"
#include "platform/base/file.h"
#include "platform/gfx/d3dx9_tex.h"
#include "platform/win/full_path.h"
#include "platform/win/open_file_dialog.h"
#include "platform/win/shell_open.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "social/guild_page_text.h"
#include "social/guild_panel_state.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Takes one picture from the player's disk through conversion and preview to the upload. The path
// comes either from the detached picker thread, which reports through g_szGuildEmblemPickedPath
// and g_nGuildEmblemPickState, or from the folder list kept in g_GuildPanelState.
// ConvertGuildEmblemPicture fills abyEmblem and sets bEmblemReady, and the Upload button sends
// that buffer only while the flag is set. BuildGuildEmblemPreview has to run before
// PreviewGuildEmblem can show anything, because it creates the window, texts and panels that the
// latter fills.
constexpr int32_t kPreviewWindowId = 62330;
// Places for the full picture and the converted emblem among the extra pictures. The preview
// panels address them as kExtraPictureCodeBase minus the slot.
constexpr int32_t kFullSlot = 326, kEmblemSlot = 327;
constexpr const char* kFolder = "GuildEmblem";
constexpr int32_t kEmblemWidth = 16, kEmblemHeight = 12;
// The pixels start after the 14-byte file header and the 40-byte info header. A row is 16 pixels
// of 3 bytes = 48, already a multiple of 4 as bitmap rows must be, so there is no padding: 54 + 12
// * 48 = 630.
constexpr size_t kPixelsAt = 54, kRowBytes = 48;

// Writes the low byte first, as the bitmap format wants, whatever the alignment of the target.
void PutU16(uint8_t* p, size_t u, uint32_t v) {
    p[u] = uint8_t(v);
    p[u + 1] = uint8_t(v >> 8);
}
void PutU32(uint8_t* p, size_t u, uint32_t v) {
    PutU16(p, u, v);
    PutU16(p, u + 2, v >> 16);
}

// The header every emblem picture carries, byte for byte.
const uint8_t* FixedHeader() {
    // Filled on the first call and reused after that. Fields that are not written stay 0, among
    // them the compression field at offset 30, where 0 means uncompressed.
    static uint8_t aby[kPixelsAt] = {};
    static bool bMade = false;
    if (!bMade) {
        // Stored low byte first this is 42 4D, the letters BM that open a bitmap file.
        PutU16(aby, 0, 0x4D42);
        PutU32(aby, 2, uint32_t(kGuildEmblemPictureBytes));
        PutU32(aby, 10, uint32_t(kPixelsAt));
        PutU32(aby, 14, 40);
        PutU32(aby, 18, kEmblemWidth);
        // A positive height means that the rows are stored from the bottom up, which
        // WriteGuildEmblemPicture follows.
        PutU32(aby, 22, kEmblemHeight);
        PutU16(aby, 26, 1);
        PutU16(aby, 28, 24);
        // The size of the pixel data, 12 rows of 48 bytes. The two values of 2835 after it are
        // pixels per metre, about 72 per inch.
        PutU32(aby, 34, 576);
        PutU32(aby, 38, 2835);
        PutU32(aby, 42, 2835);
        bMade = true;
    }
    return aby;
}

// Only the part after the last dot counts, in upper or lower case: "a.b.PNG" passes, and a name
// without a dot fails. The content of the file is not looked at here.
bool HasPictureExtension(const std::string& strName) {
    const size_t uDot = strName.rfind('.');
    if (uDot == std::string::npos) {
        return false;
    }
    std::string strExt = strName.substr(uDot);
    for (char& c : strExt) {
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return strExt == ".png" || strExt == ".jpg" || strExt == ".jpeg" || strExt == ".bmp" || strExt == ".tga";
}

void Hide(SControl* p) {
    if (p != nullptr) {
        p->SetVisible(0);
    }
}

// The panel starts without a picture and lets the mouse through; PreviewGuildEmblem gives it its
// picture later.
SPanel* PicturePanel(SControl* pParent, float fX, float fY, float fW, float fH) {
    auto* p = new SPanel(-2, fX, fY, fW, fH, 0xFFFFFFFF, 4);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

} // namespace

// pOut must have room for kGuildEmblemPictureBytes. pBits must hold 12 rows of 16 pixels in
// A8R8G8B8, with row starts nPitch bytes apart.
void WriteGuildEmblemPicture(uint8_t* pOut, const uint8_t* pBits, int32_t nPitch) {
    std::memset(pOut, 0, kGuildEmblemPictureBytes);
    std::memcpy(pOut, FixedHeader(), kPixelsAt);
    for (int32_t y = 0; y < kEmblemHeight; ++y) {
        // The pitch of a locked texture may be larger than the 64 bytes of a row, so rows are
        // found by pitch and not by width.
        const uint8_t* pRow = pBits + size_t(nPitch) * size_t(y);
        // Turns the picture over for the bottom-up format: the top row, y = 0, goes to 54 + 11 *
        // 48 = 582, and the last one, y = 11, to 54.
        uint8_t* pDest = pOut + kPixelsAt + size_t(kEmblemHeight - 1 - y) * kRowBytes;
        for (int32_t x = 0; x < kEmblemWidth; ++x) {
            uint32_t dwPixel;
            std::memcpy(&dwPixel, pRow + 4 * x, 4);
            const uint32_t uAlpha = dwPixel >> 24;
            // The emblem has no alpha channel, so each colour is blended onto black: 200 at alpha
            // 128 gives 200 * 128 / 255 = 100, and alpha 0 gives black. The low byte of the pixel
            // is blue, and 24-bit bitmaps store blue, green, red, so the order stays the same.
            pDest[3 * x] = uint8_t((dwPixel & 0xFF) * uAlpha / 255);
            pDest[3 * x + 1] = uint8_t(((dwPixel >> 8) & 0xFF) * uAlpha / 255);
            pDest[3 * x + 2] = uint8_t(((dwPixel >> 16) & 0xFF) * uAlpha / 255);
        }
    }
}

// All 54 bytes must match, so a bitmap of another size or colour depth fails. The caller must pass
// at least that many readable bytes, or null, which gives false.
bool HasGuildEmblemHeader(const uint8_t* pPicture) {
    return pPicture != nullptr && std::memcmp(pPicture, FixedHeader(), kPixelsAt) == 0;
}

// The current directory is taken as the game folder, so the answer depends on it staying there.
bool IsInsideGameFolder(const char* szPath) {
    return szPath != nullptr && plat::IsInsideFolder(szPath, plat::GetCurrentDirectory().c_str());
}

// Rounding up keeps the text from saying 0 min while seconds remain: 1 s gives (1 + 59) / 60 = 1.
// The sum is made in 64 bits so that a very large count cannot overflow.
void FormatGuildEmblemWait(char* szOut, size_t uSize, int32_t nSeconds) {
    // Whole minutes, rounded up: 59 s is 0 h 1 min, 3541 s is 1 h 0 min.
    const int64_t nMinutes = (int64_t(nSeconds) + 59) / 60;
    const char* szDefault = "You can change the emblem in %d h %d min.";
    FormatDataText(szOut, uSize, GetStringById(2187, szDefault), szDefault, int(nMinutes / 60), int(nMinutes % 60));
}

// Runs beside the game and hands its result back through the path buffer and the pick state. State
// 2 means that a path is ready, 3 that nothing usable was chosen; StartGuildEmblemPicker sets 1
// before the thread starts.
uint32_t GuildEmblemPickerThread(void*) {
    plat::OpenFileRequest request;
    const std::string strTitle = plat::Cp936ToUtf8(GetStringById(2192, "Choose a guild emblem picture"));
    request.strTitle = strTitle.substr(0, 128 * 3);
    request.strFilterName = "PNG / JPG / BMP / TGA";
    request.vPatterns = {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.tga"};
    request.strStartFolder = plat::GetFullPath(kFolder);
    std::string strPicked;
    if (plat::GetOpenFileName(request, strPicked) && !strPicked.empty()) {
        const std::string strGamePath = plat::Utf8ToCp936(strPicked);
        // Strictly smaller, because the copy takes the closing zero as well. A path that is too
        // long counts as no choice instead of being cut to a wrong file name.
        if (strGamePath.size() < kGuildPickedPathBytes) {
            std::memcpy(g_szGuildEmblemPickedPath, strGamePath.c_str(), strGamePath.size() + 1);
            // Must come after the copy: a reader that sees 2 in the atomic state then also sees
            // the finished path.
            g_nGuildEmblemPickState.store(2);
            return 0;
        }
    }
    g_nGuildEmblemPickState.store(3);
    return 0;
}

// Rebuilds both lists from nothing. They grow together, so the same index gives the path and the
// shown name of one file; if the search fails, both stay empty.
void ListGuildEmblemFolder() {
    GuildPanelState& st = g_GuildPanelState;
    st.vEmblemPaths.clear();
    st.vEmblemNames.clear();
    plat::MakeDirectory(kFolder);
    std::vector<plat::FindData> vFound;
    if (!plat::FindFiles("GuildEmblem\\*", vFound)) {
        return;
    }
    for (const plat::FindData& f : vFound) {
        if (f.bDirectory || !HasPictureExtension(f.strName) || f.strName.size() > 256) {
            continue;
        }
        const std::string strPath = std::string(kFolder) + "\\" + f.strName;
        // A link that leads out of the game folder is not offered.
        if (!IsInsideGameFolder(strPath.c_str())) {
            continue;
        }
        char szName[41];
        // Only the shown name is clipped. The path keeps the full name, so the entry still leads
        // to the right file.
        CopyTextClipped(szName, sizeof(szName), f.strName.c_str(), 40);
        st.vEmblemPaths.push_back(strPath);
        st.vEmblemNames.emplace_back(szName);
        if (int32_t(st.vEmblemPaths.size()) >= kGuildMostEmblemFiles) {
            break;
        }
    }
}

// Returns true only when both preview textures exist. The ready flag drops first, so each early
// exit leaves the Upload button with nothing to send, even if abyEmblem still holds an earlier
// picture.
bool ConvertGuildEmblemPicture(const char* szPath) {
    GuildPanelState& st = g_GuildPanelState;
    st.bEmblemReady = 0;
    plat::Device9* pDevice = g_pRenderDevice != nullptr ? ModelDevice() : nullptr;
    if (pDevice == nullptr || szPath == nullptr) {
        return false;
    }
    if (!IsInsideGameFolder(szPath)) {
        WriteLogLine("Guild emblem picture outside the game folder refused\r\n");
        return false;
    }
    plat::D3DXIMAGE_INFO info{};
    // Gives the original size before any scaling; it is needed later for the preview text.
    if (plat::D3DXGetImageInfoFromFileA(szPath, &info) < 0 || info.Width == 0 || info.Height == 0) {
        return false;
    }
    plat::IDirect3DTexture9* pScratch = nullptr;
    // Squeezes the picture to 16 x 12 without keeping its proportions. The scratch pool is used
    // because its textures can be locked and read by the processor, and the triangle filter lets
    // all source pixels count in the reduction.
    if (plat::D3DXCreateTextureFromFileExA(pDevice, szPath, kEmblemWidth, kEmblemHeight, 1, 0, plat::D3DFMT_A8R8G8B8,
                                           plat::D3DPOOL_SCRATCH, plat::D3DX_FILTER_TRIANGLE, plat::D3DX_FILTER_NONE, 0,
                                           nullptr, nullptr, &pScratch) < 0 ||
        pScratch == nullptr) {
        return false;
    }
    plat::D3DLOCKED_RECT lr{};
    if (pScratch->LockRect(0, &lr, nullptr, plat::D3DLOCK_READONLY) < 0 || lr.pBits == nullptr) {
        plat::SafeRelease(pScratch);
        return false;
    }
    WriteGuildEmblemPicture(st.abyEmblem, static_cast<const uint8_t*>(lr.pBits), lr.Pitch);
    pScratch->UnlockRect(0);
    plat::SafeRelease(pScratch);
    plat::IDirect3DTexture9* pFull = nullptr;
    plat::IDirect3DTexture9* pEmblem = nullptr;
    // The result codes of this load and the next are not needed: a failed one leaves its pointer
    // null, and the ready flag tests both.
    plat::D3DXCreateTextureFromFileExA(pDevice, szPath, plat::D3DX_DEFAULT_NONPOW2, plat::D3DX_DEFAULT_NONPOW2, 1, 0,
                                       plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, plat::D3DX_FILTER_LINEAR,
                                       plat::D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &pFull);
    // The emblem is read back from the bytes that will be uploaded, not taken from the scratch
    // texture, so the preview shows the blending onto black as well.
    plat::D3DXCreateTextureFromFileInMemoryEx(pDevice, st.abyEmblem, plat::UINT(kGuildEmblemPictureBytes), kEmblemWidth,
                                              kEmblemHeight, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED,
                                              plat::D3DX_FILTER_POINT, plat::D3DX_FILTER_NONE, 0, nullptr, nullptr,
                                              &pEmblem);
    // The original size travels with the picture, and PreviewGuildEmblem fetches it from the slot.
    SetExtraPicture(kFullSlot, pFull, int32_t(info.Width), int32_t(info.Height));
    SetExtraPicture(kEmblemSlot, pEmblem, kEmblemWidth, kEmblemHeight);
    st.bEmblemReady = pFull != nullptr && pEmblem != nullptr ? 1 : 0;
    return st.bEmblemReady != 0;
}

// Creates the window once, hidden and with empty texts. Without a control container nothing is
// made, and PreviewGuildEmblem then stops before it uses the texts and panels.
void BuildGuildEmblemPreview(KXFieldScene& r) {
    GuildPanelState& st = g_GuildPanelState;
    if (r.m_pControlContainer == nullptr) {
        return;
    }
    auto* pWindow = new SFlatWindow(0, 0, 346, 300, 30, 0xFF1E1A16);
    pWindow->SetControlId(kPreviewWindowId);
    MakePanelFixed(pWindow);
    RegisterTopWindow(pWindow);
    r.m_pControlContainer->AddControl(pWindow);
    MoveNodeAfter(pWindow, r.m_pGuildWindow);
    st.pPreviewWindow = pWindow;
    st.apPreviewTexts[0] = MakeGuildText(pWindow, 10, 8, 300, 0xFFF0C878, 0);
    st.apPreviewTexts[1] = MakeGuildText(pWindow, 16, 40, 150, 0xFFA89F92, 0);
    st.apPreviewTexts[2] = MakeGuildText(pWindow, 180, 40, 160, 0xFFA89F92, 0);
    st.apPreviewTexts[3] = MakeGuildText(pWindow, 16, 172, 320, 0xFFA89F92, 0);
    st.apPreviewTexts[4] = MakeGuildText(pWindow, 16, 200, 320, 0xFFBFB5A5, 0);
    // 128 x 96 is eight times 16 x 12, so the second panel enlarges the emblem evenly. The third
    // panel shows it at its true size.
    st.apPreviewPictures[0] = PicturePanel(pWindow, 16, 62, 128, 96);
    st.apPreviewPictures[1] = PicturePanel(pWindow, 180, 62, 128, 96);
    st.apPreviewPictures[2] = PicturePanel(pWindow, 110, 174, 16, 12);
    IEventListener* pListener = r.m_pControlContainer.get();
    MakeGuildButton(pWindow, pListener, 62331, 60, 254, 100, 28, GetStringById(2919, "Upload"), true);
    MakeGuildButton(pWindow, pListener, 62332, 186, 254, 100, 28, GetStringById(2532, "Close"), true);
    MakeGuildButton(pWindow, pListener, 62333, 312, 6, 26, 22, "X", true);
    pWindow->SetVisible(0);
}

// A running cooldown comes first and ends in a message, so neither the folder page nor the picker
// opens while the guild has to wait.
void KXFieldScene::StartGuildEmblemPicker() {
    GuildPanelState& st = g_GuildPanelState;
    const int32_t nCooldown = GuildStatusI32(guildstatus::kCooldown);
    if (nCooldown > 0) {
        char sz[256];
        FormatGuildEmblemWait(sz, sizeof(sz), nCooldown);
        ShowGuildMessage(sz);
        return;
    }
    if (g_pRenderDevice != nullptr && g_pRenderDevice->m_nFullscreen != 0) {
        ListGuildEmblemFolder();
        st.nBrowseMode = kGuildPageEmblems;
        // The page index is shared with the other guild pages, so it has to start again at 0 for
        // the emblem list.
        m_nGuildPageIndex = 0;
        RefreshGuildWindow();
        return;
    }
    int32_t nExpected = 0;
    // Only the step from 0 to 1 starts a picker. While one is open (1) or its result has not been
    // taken (2 or 3), another click does nothing.
    if (!g_nGuildEmblemPickState.compare_exchange_strong(nExpected, 1)) {
        return;
    }
    try {
        // Detached because nobody waits for the thread; the pick state is the only sign that it
        // has ended.
        std::thread(GuildEmblemPickerThread, nullptr).detach();
    } catch (...) {
        WriteLogLine("Guild emblem picker could not start\r\n");
        // std::thread throws when no thread can be made. Without going back to 0, the exchange
        // above would refuse each later click.
        g_nGuildEmblemPickState.store(0);
    }
}

// A picture that cannot be converted ends in a message, and the preview window stays as it was.
void KXFieldScene::PreviewGuildEmblem(const char* szPath) {
    GuildPanelState& st = g_GuildPanelState;
    if (!ConvertGuildEmblemPicture(szPath)) {
        ShowGuildMessage(GetStringById(2188, "This picture cannot be read."));
        return;
    }
    if (st.pPreviewWindow == nullptr) {
        return;
    }
    int32_t nWidth = 0, nHeight = 0;
    GetExtraPicture(kFullSlot, &nWidth, &nHeight);
    SetGuildText(st.apPreviewTexts[0], GetStringById(2914, "Upload guild emblem"), 0);
    SetGuildText(st.apPreviewTexts[1], SayGuild(2915, "Original %d x %d", nWidth, nHeight), 0);
    SetGuildText(st.apPreviewTexts[2], GetStringById(2916, "In game 16 x 12 (zoomed)"), 0);
    SetGuildText(st.apPreviewTexts[3], GetStringById(2917, "Actual size:"), 0);
    SetGuildText(st.apPreviewTexts[4], GetStringById(2918, "Everyone will see the new emblem."), 0);
    st.apPreviewPictures[0]->SetPicture(kExtraPictureCodeBase - kFullSlot);
    st.apPreviewPictures[1]->SetPicture(kExtraPictureCodeBase - kEmblemSlot);
    st.apPreviewPictures[2]->SetPicture(kExtraPictureCodeBase - kEmblemSlot);
    // 173 is half the window width of 346, which centres the window across the screen.
    st.pPreviewWindow->SetPosition(GetRenderWidth() * 0.5f - 173, GetRenderHeight() * 0.25f);
    MoveNodeAfter(st.pPreviewWindow, m_pGuildWindow);
    st.pPreviewWindow->SetVisible(1);
}

void OnGuildEmblemControl(KXFieldScene& r, int32_t nId) {
    GuildPanelState& st = g_GuildPanelState;
    switch (nId) {
    case 62331:
        // The window closes below whether or not the upload went out. After a successful one, the
        // local cooldown of 1 s makes StartGuildEmblemPicker answer with 0 h 1 min.
        if (st.bEmblemReady != 0 && SendGuildEmblemUpload(st.abyEmblem)) {
            // The tab shows the waiting message until the server's next status.
            PutU32(st.abyStatus, guildstatus::kCooldown, 1);
        }
        Hide(st.pPreviewWindow);
        break;
    case 62332:
    case 62333:
        Hide(st.pPreviewWindow);
        break;
    case 62306: {
        // Made first, so that there is a folder to open even before the first picture was put
        // there.
        plat::MakeDirectory(kFolder);
        const std::string strFull = plat::GetFullPath(kFolder);
        if (!strFull.empty()) {
            plat::ShellOpen(strFull.c_str());
        }
        break;
    }
    default:
        break;
    }
    (void)r;
}
