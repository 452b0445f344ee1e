// The 18 shader files of the game data, written as our own assembler sources (tools/shaderasm/samples),
// built into the tool library so the sample data generator and the tests can assemble them by name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shaderasm {

struct SampleSource {
    const char* szName;
    const char* szSource;
};

// skinmesh1..8, vseffect1..4, pseffect1..6: the order in which the render device loads them.
const std::vector<std::string>& SampleShaderNames();
// The assembler text of a sample; nullptr for an unknown name.
const char* SampleShaderSource(std::string_view strName);
// The game path of a sample's compiled file: "Shader\skinmesh1.bin".
std::string SampleShaderPath(std::string_view strName);
// Assembles a sample into the bytes of its shader file.
bool AssembleSampleShader(std::string_view strName, std::vector<uint8_t>& vBytes, std::string& strError);

} // namespace shaderasm
