// The title tests' fakes: picture files by path with their sizes (textures are tokens), a recording of the
// plate's sprites, the tick count held still, and a message 4047 written record by record.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/gfx/d3d9.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "sampledata/sample_render.h"
#include "social/title_messages.h"
#include "social/title_pictures.h"

namespace titletest {

// Time for the title code stands still until a test assigns a new value here; SetUp installs
// HeldTicks as the tick source and sets the value to 0.
inline uint32_t g_uTicks = 0;
inline uint32_t HeldTicks() {
    return g_uTicks;
}

// One sprite as the plate code asked for it. The texture is a token to compare by address, not to
// be dereferenced.
struct SpriteCall {
    plat::IDirect3DTexture9* pTexture;
    plat::RECT source;
    float fX, fY, fScaleX, fScaleY;
    uint32_t dwColour;
};
// Filled in drawing order, so a test can check which layer lies over which; SetUp empties it.
inline std::vector<SpriteCall> g_vSprites;
inline void RecordSprite(plat::IDirect3DTexture9* pTexture, const plat::RECT& rSource, float fX, float fY,
                         float fScaleX, float fScaleY, uint32_t dwColour) {
    g_vSprites.push_back({pTexture, rSource, fX, fY, fScaleX, fScaleY, dwColour});
}

// Files "UI\RankTitle\<name>.<ext>" that exist, with their sizes; every probe and every font is recorded.
class FakeRankTitleFiles : public RankTitleFiles {
public:
    bool HasDevice() override { return bDevice; }
    plat::HRESULT GetImageInfo(const char* szPath, plat::D3DXIMAGE_INFO* pInfo) override {
        // Noted before the lookup, so failed probes are listed too and the search order can be
        // checked.
        vProbed.push_back(szPath);
        auto it = mFiles.find(szPath);
        if (it == mFiles.end()) {
            // A negative result is a failure code, which tells the caller that the file does not
            // exist.
            return -1;
        }
        pInfo->Width = plat::UINT(it->second.first);
        pInfo->Height = plat::UINT(it->second.second);
        return 0;
    }
    plat::HRESULT CreateTexture(const char* szPath, plat::IDirect3DTexture9** ppTexture) override {
        // A path gets one token at its first load and the same one afterwards, so equal pointers
        // mean the same file. Whether the path is in mFiles is not checked here.
        auto it = mTokens.find(szPath);
        if (it == mTokens.end()) {
            it = mTokens.emplace(szPath, std::make_unique<int>(int(mTokens.size()))).first;
        }
        *ppTexture = reinterpret_cast<plat::IDirect3DTexture9*>(it->second.get());
        return 0;
    }
    // Releases of real pointers are counted, null ones are not. The token itself stays in mTokens,
    // so it can still be compared afterwards.
    void ReleaseTexture(plat::IDirect3DTexture9* pTexture) override {
        if (pTexture != nullptr) {
            ++nReleased;
        }
    }
    // The request is recorded in either case; a real font is made just when bRealFonts is set,
    // otherwise the caller has to cope with null.
    plat::HFONT CreateTextFont(int nHeight, int nWeight, const char16_t* szFace) override {
        vFontHeights.push_back(nHeight);
        vFontWeights.push_back(nWeight);
        vFontFaces.push_back(szFace);
        return bRealFonts ? RankTitleFiles::CreateTextFont(nHeight, nWeight, szFace) : nullptr;
    }
    // The wanted size is recorded and null returned, so rendering a text through this fake yields
    // no bitmap.
    plat::IDirect3DTexture9* CreateTextTexture(int32_t nWidth, int32_t nHeight) override {
        vTextTextures.push_back({nWidth, nHeight});
        return nullptr;
    }
    // The texture a file loads as.
    plat::IDirect3DTexture9* TextureOf(const std::string& strPath) {
        auto it = mTokens.find(strPath);
        return it == mTokens.end() ? nullptr : reinterpret_cast<plat::IDirect3DTexture9*>(it->second.get());
    }
    // The key is the full path with backslashes and must match the probed path exactly, extension
    // included.
    void Add(const std::string& strName, int nWidth, int nHeight, const char* szExtension = "png") {
        mFiles[std::string("UI\\RankTitle\\") + strName + "." + szExtension] = {nWidth, nHeight};
    }

    bool bDevice = true;
    bool bRealFonts = false;
    std::map<std::string, std::pair<int, int>> mFiles;
    std::map<std::string, std::unique_ptr<int>> mTokens;
    std::vector<std::string> vProbed;
    std::vector<int> vFontHeights;
    std::vector<int> vFontWeights;
    std::vector<std::u16string> vFontFaces;
    std::vector<std::pair<int32_t, int32_t>> vTextTextures;
    int nReleased = 0;
};

// A title table message of the given size: count at 12, records from 16.
class TitleTable {
public:
    // The header holds the size at 0 and the type at 4, low byte first: 4047 is 0x0FCF, so byte 4
    // is 0xCF and byte 5 is 0x0F.
    explicit TitleTable(size_t uSize = kTitleTableMinSize) : m_v(uSize, 0) {
        m_v[0] = uint8_t(uSize);
        m_v[1] = uint8_t(uSize >> 8);
        m_v[4] = uint8_t(4047 & 0xFF);
        m_v[5] = uint8_t(4047 >> 8);
    }
    // The count is written unchecked and apart from the records, so a test can send a negative or
    // too large one.
    TitleTable& Count(int32_t n) {
        std::memcpy(m_v.data() + 12, &n, 4);
        return *this;
    }
    // Records lie 44 bytes apart: slot 2 starts at 16 + 88 = 104. The slot has to fit the size
    // given to the constructor.
    TitleTable& Record(int nSlot, const TitleRecord& r) {
        std::memcpy(m_v.data() + 16 + size_t(nSlot) * 44, &r, sizeof(r));
        return *this;
    }
    const uint8_t* Data() const { return m_v.data(); }
    std::vector<uint8_t>& Bytes() { return m_v; }

private:
    std::vector<uint8_t> m_v;
};

inline TitleRecord MakeRecord(int16_t nIndex, uint8_t byStyle, const char* szText = "Hero") {
    TitleRecord r{};
    r.index = nIndex;
    r.plateStyle = byStyle;
    r.middleLook = 1;
    r.fontHeight = 15;
    // Pads the rest of the field with zeros; a text that fills the field is stored without a
    // terminator.
    std::strncpy(r.text, szText, sizeof(r.text));
    return r;
}

// SetUp puts the fake files, the sprite recorder and the held clock in place of the real ones and
// empties the table and the picture cache; TearDown undoes this.
class TitleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::SelectGfxBackend(plat::GfxBackendKind::Null));
        g_nLogFile = plat::OpenFd(
            "clientlogs.log", plat::kO_WRONLY | plat::kO_CREAT | plat::kO_APPEND | plat::kO_BINARY, plat::kS_IWRITE);
        ASSERT_TRUE(sampledata::WriteRenderFiles(m_folder.Path()));
        m_pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        ASSERT_EQ(m_pDevice->Init(nullptr), 1);
        // The setters hand back what was installed before, which TearDown needs to restore it.
        m_pOldFiles = SetRankTitleFiles(&m_files);
        m_pOldSink = SetTitleSpriteSink(RecordSprite);
        m_pOldTicks = plat::SetTickCountSource(HeldTicks);
        g_uTicks = 0;
        g_vSprites.clear();
        ClearTitlePictures();
        for (TitleEntry& r : g_aTitleTable) {
            r = TitleEntry{};
        }
    }
    void TearDown() override {
        // Entries and pictures are cleared while the fake files are still installed, since their
        // textures may be tokens that a real release could not handle.
        for (TitleEntry& r : g_aTitleTable) {
            ResetTitleEntry(r);
        }
        ClearTitlePictures();
        plat::SetTickCountSource(m_pOldTicks);
        SetTitleSpriteSink(m_pOldSink);
        SetRankTitleFiles(m_pOldFiles);
        m_pDevice.reset();
        CloseClientLog();
    }
    // A title in the table with a text bitmap of the given width already rendered.
    void LoadTitle(int16_t nIndex, uint8_t byStyle, int32_t nTextWidth, uint8_t byEmblem = 0) {
        TitleEntry& r = g_aTitleTable[nIndex];
        r.loaded = 1;
        r.record = MakeRecord(nIndex, byStyle);
        r.record.emblemLook = byEmblem;
        // Marks the text as already tried, so a width of 0 gives a title whose rendering yielded
        // no bitmap.
        r.textTried = 1;
        if (nTextWidth > 0) {
            r.textTexture = reinterpret_cast<plat::IDirect3DTexture9*>(&m_nTextToken);
            r.textWidth = nTextWidth;
            r.textHeight = 38;
        }
    }
    // Adds the left, middle and right pieces of a layer, 80 high. Style 2 with layer "a" gives
    // look_s2_N_a, look_s2_M_a and look_s2_R_a; szLeft replaces the N.
    void AddLayer(int nStyle, const char* szLayer, int nLeft, int nMiddle, int nRight, const char* szLeft = "N") {
        const std::string strPrefix = "look_s" + std::to_string(nStyle) + "_";
        m_files.Add(strPrefix + szLeft + "_" + szLayer, nLeft, 80);
        m_files.Add(strPrefix + "M_" + szLayer, nMiddle, 80);
        m_files.Add(strPrefix + "R_" + szLayer, nRight, 80);
    }

    qeltest::ScopedGameFolder m_folder;
    std::unique_ptr<RenderDevice> m_pDevice;
    FakeRankTitleFiles m_files;
    // Just its address is used, as the text texture's token.
    int m_nTextToken = 0;
    RankTitleFiles* m_pOldFiles = nullptr;
    TitleSpriteSink m_pOldSink = nullptr;
    plat::MsClockSource m_pOldTicks = nullptr;
};

} // namespace titletest
