// The renderer's sample files: the four texture lists, "UI\UITextureSetList.txt", a few pictures of
// each kind, "font.txt" and the 18 shader files that RenderDevice::Init loads.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

struct SampleTextureEntry {
    int nIndex;
    const char* szPath;
    char cLetter;
};

// The entries written into each list (every other record is empty).
const std::vector<SampleTextureEntry>& SampleUITextures();
const std::vector<SampleTextureEntry>& SampleEffectTextures();
const std::vector<SampleTextureEntry>& SampleModelTextures();
const std::vector<SampleTextureEntry>& SampleEnvTextures();

// A list file of nCount 528-byte records.
Bytes BuildTextureListFile(const std::vector<SampleTextureEntry>& vEntries, int nCount);
std::string BuildTextureSetListText();
// A shader file: the version token and the end token.
Bytes BuildShaderFile(uint32_t dwVersion);

bool WriteRenderFiles(const std::filesystem::path& folder);

} // namespace sampledata
