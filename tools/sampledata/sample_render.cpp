// The renderer's sample files: texture lists, texture sets, pictures, the font file and the shader files.
#include "sampledata/sample_render.h"
#include "sampledata/sample_scenes.h"

#include <cstdio>
#include <cstring>

#include "sampledata/sample_models.h"
#include "sampledata/sample_models2.h"
#include "sampledata/sample_pictures.h"
#include "shaderasm/shader_samples.h"

namespace sampledata {

namespace {

// Every list is an array of records of this size: the path from byte 0, the letter at byte 510.
// The position of a record is the texture's index.
constexpr size_t kEntryBytes = 528;
constexpr size_t kLetterOffset = 510;

// Opaque and translucent colours of the sample pictures.
constexpr uint32_t kPanelColor = 0x80336699;
// In the 565 layout red has the top five bits and blue the low five.
constexpr uint16_t kRed565 = 0xF800;
constexpr uint16_t kBlue565 = 0x001F;

bool WriteAt(const std::filesystem::path& folder, const char* szGamePath, const Bytes& vBytes) {
    return WriteFileBytes(GameFilePath(folder, szGamePath), vBytes);
}

} // namespace

const std::vector<SampleTextureEntry>& SampleUITextures() {
    // The indices have gaps; BuildTextureListFile leaves the records between them empty.
    static const std::vector<SampleTextureEntry> s_v = {
        {0, "UI\\panel.qet", 'A'},     {1, "UI\\button.qes", 'C'},         {2, "UI\\itemicon_v01.qet", 'N'},
        {3, "UI\\icons.qes", 'N'},     {4, "UI\\minimap.qet", 'N'},        {393, "UI\\Timer.qet", 'A'},
        {394, "UI\\mascots.qet", 'A'}, {395, "UI\\mascoticon01.qet", 'A'}, {396, "UI\\select06.qet", 'A'},
    };
    return s_v;
}

const std::vector<SampleTextureEntry>& SampleEffectTextures() {
    // Built once on the first call and then handed out by reference, so the joined list is not put
    // together again for each caller.
    static const std::vector<SampleTextureEntry> s_v = [] {
        std::vector<SampleTextureEntry> v = {{0, "Effect\\spark.qet", 'A'}, {1, "Effect\\glow.qes", 'a'}};
        v.insert(v.end(), SampleModels2EffectPictures().begin(), SampleModels2EffectPictures().end());
        return v;
    }();
    return s_v;
}

const std::vector<SampleTextureEntry>& SampleModelTextures() {
    static const std::vector<SampleTextureEntry> s_v = [] {
        std::vector<SampleTextureEntry> v = {
            {0, "Mesh\\body.qes", 'N'}, {12, "Mesh\\armor.qes", 'N'}, {13, "Mesh\\cape.qet", 'A'}};
        // and the pictures of the sample meshes
        v.insert(v.end(), SampleMeshPictures().begin(), SampleMeshPictures().end());
        v.insert(v.end(), SampleModels2Pictures().begin(), SampleModels2Pictures().end());
        return v;
    }();
    return s_v;
}

const std::vector<SampleTextureEntry>& SampleEnvTextures() {
    static const std::vector<SampleTextureEntry> s_v = {{0, "Env\\sky.qet", 'N'}, {1, "Env\\water.qes", 'N'}};
    return s_v;
}

// Lays out nCount empty records and then places each entry at its own index, so the order of
// vEntries does not matter. Indices should be unique: a second entry writes over the first without
// clearing it, and a shorter path would keep the tail of the longer one.
Bytes BuildTextureListFile(const std::vector<SampleTextureEntry>& vEntries, int nCount) {
    Bytes v(kEntryBytes * size_t(nCount), 0);
    // Empty records carry a letter too, so it is set everywhere before the entries put in their
    // own.
    for (int i = 0; i < nCount; ++i) {
        v[kEntryBytes * size_t(i) + kLetterOffset] = 'N';
    }
    for (const SampleTextureEntry& rEntry : vEntries) {
        if (rEntry.nIndex < 0 || rEntry.nIndex >= nCount) {
            continue; // a short list keeps only the records it has room for
        }
        uint8_t* pRecord = v.data() + kEntryBytes * size_t(rEntry.nIndex);
        // No terminator is copied; the zero fill ends the path, which must stay shorter than the
        // 510 bytes before the letter.
        std::memcpy(pRecord, rEntry.szPath, std::strlen(rEntry.szPath));
        pRecord[kLetterOffset] = uint8_t(rEntry.cLetter);
    }
    return v;
}

std::string BuildTextureSetListText() {
    // Set 0 is the mouse cursor's picture: the arrow of UI texture 609 (the scenes' cursor picture).
    return "cursor\r\nSetIndex: 0\r\nItemCount: 2\r\n"
           "609,0,0,32,32,0,0\r\n"
           "609,0,0,32,32,0,0\r\n"
           "minimap_panel\r\nSetIndex: 11\r\nItemCount: 1\r\n"
           "4,0,0,128,128,0,0\r\n"
           "icon_grid\r\nSetIndex: 526\r\nItemCount: 3\r\n"
           "3,1,1,1,1,0,0\r\n"
           "3,1,1,1,1,2,0\r\n"
           "3,1,1,1,1,4,0\r\n";
}

// Eight bytes with no instruction between the two tokens, each stored low byte first. Version
// 0xFFFE0101 gives 01 01 FE FF FF FF 00 00. WriteRenderFiles does not use it and takes its shaders
// from the assembler.
Bytes BuildShaderFile(uint32_t dwVersion) {
    Bytes v;
    for (uint32_t dw : {dwVersion, 0x0000FFFFu}) {
        for (int i = 0; i < 4; ++i) {
            v.push_back(uint8_t(dw >> (8 * i)));
        }
    }
    return v;
}

bool WriteRenderFiles(const std::filesystem::path& folder) {
    std::vector<SampleTextureEntry> vUITextures = SampleUITextures();
    // Both iterators must come from one vector; SampleSceneUITextures returns a reference to its
    // static list, so the two calls agree.
    vUITextures.insert(vUITextures.end(), SampleSceneUITextures().begin(), SampleSceneUITextures().end());
    // The record counts matter: an entry whose index is not below its list's count is dropped
    // without an error, and PatchTextureRecord replaces a UI list that does not have exactly 1000
    // records. The set text of the scenes is appended directly, which works because the first part
    // ends with a line break.
    bool bOk = WriteAt(folder, "UI\\UITextureListN.bin", BuildTextureListFile(vUITextures, 1000)) &&
               WriteAt(folder, "Effect\\EffectTextureList.bin", BuildTextureListFile(SampleEffectTextures(), 512)) &&
               WriteAt(folder, "Mesh\\MeshTextureList.bin", BuildTextureListFile(SampleModelTextures(), 3200)) &&
               WriteAt(folder, "Env\\EnvTextureList3.bin", BuildTextureListFile(SampleEnvTextures(), 512)) &&
               WriteFileText(GameFilePath(folder, "UI\\UITextureSetList.txt"),
                             BuildTextureSetListText() + BuildSceneTextureSets()) &&
               WriteFileText(folder / "font.txt", "Microsoft YaHei\r\n400\r\n");

    // One encoded picture serves all nine paths; only the files' names differ. The scenes'
    // pictures named in the UI list are not written here but by WriteSceneFiles.
    const Bytes vPanel = MakeQet(BuildSolidTga32(32, 32, kPanelColor));
    for (const char* szPath :
         {"UI\\panel.qet", "UI\\itemicon_v01.qet", "UI\\Timer.qet", "UI\\mascots.qet", "UI\\mascoticon01.qet",
          "UI\\select06.qet", "Effect\\spark.qet", "Mesh\\cape.qet", "Env\\sky.qet"}) {
        // With bOk tested first, nothing more is written after the first failure, here and in the
        // lines below.
        bOk = bOk && WriteAt(folder, szPath, vPanel);
    }
    // The minimap is also the template of every text label texture: 512 x 128.
    bOk = bOk && WriteAt(folder, "UI\\minimap.qet", MakeQet(BuildSolidTga32(512, 128, 0xFF000000)));
    bOk = bOk && WriteAt(folder, "UI\\button.qes", MakeQes(BuildDxtDds(32, 32, 1, true, kRed565, kBlue565, 0)));
    // The item icon exists in both forms, as .qet from the loop above and as .qes here, although
    // the UI list names only the .qet.
    bOk = bOk && WriteAt(folder, "UI\\itemicon_v01.qes", MakeQes(BuildDxtDds(16, 16, 1, false, kRed565, kBlue565, 0)));
    bOk = bOk && WriteAt(folder, "UI\\icons.qes", MakeQes(BuildDxtDds(64, 64, 1, false, kRed565, kBlue565, 0)));
    // Uses the two colours in the opposite order to the button, as the water does below.
    bOk = bOk && WriteAt(folder, "Effect\\glow.qes", MakeQes(BuildDxtDds(32, 32, 1, true, kBlue565, kRed565, 0)));
    bOk = bOk && WriteAt(folder, "Mesh\\body.qes", MakeQes(BuildDxtDds(64, 64, 1, false, kRed565, kBlue565, 0)));
    bOk = bOk && WriteAt(folder, "Mesh\\armor.qes", MakeQes(BuildDxtDds(512, 512, 10, false, kRed565, kBlue565, 0)));
    bOk = bOk && WriteAt(folder, "Env\\water.qes", MakeQes(BuildDxtDds(32, 32, 1, false, kBlue565, kRed565, 0)));

    // Shader files: our own assembler sources of the 18 shaders, in the order the render device loads them.
    for (const std::string& strName : shaderasm::SampleShaderNames()) {
        Bytes vShader;
        std::string strError;
        // Once bOk is false no further shader is assembled, so only the first assembler error is
        // printed.
        if (bOk && !shaderasm::AssembleSampleShader(strName, vShader, strError)) {
            std::fprintf(stderr, "sampledata: %s\n", strError.c_str());
            bOk = false;
        }
        // After a failure this short-circuits too, so an empty vShader is not written over a file.
        bOk = bOk && WriteAt(folder, shaderasm::SampleShaderPath(strName).c_str(), vShader);
    }
    return bOk;
}

} // namespace sampledata
