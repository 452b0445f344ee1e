// shaderasm: assembles a shader source file, or the built-in samples, into shader token files.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shaderasm/shader_asm.h"
#include "shaderasm/shader_samples.h"

namespace {

// Turns assembler text into a binary token file in one of three ways: from one named built-in
// sample, from the whole list of samples, or from a source file given by path. Each way assembles
// in memory first and opens an output only once that has succeeded, so a source error leaves an
// existing output as it was. The exit code is 0 for success, 1 for a failed assembly or file and 2
// for wrong arguments.
bool WriteFile(const std::string& strPath, const std::vector<uint8_t>& vBytes) {
    std::ofstream file(strPath, std::ios::binary);
    file.write(reinterpret_cast<const char*>(vBytes.data()), std::streamsize(vBytes.size()));
    // A failed open makes the write fail too, so this one result covers both.
    return bool(file);
}

int Usage() {
    std::fprintf(stderr, "usage: shaderasm IN.asm OUT.bin\n"
                         "       shaderasm --sample NAME OUT.bin\n"
                         "       shaderasm --samples DIR   (writes DIR/<name>.bin for the 18 samples)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> vArgs(argv + 1, argv + argc);
    std::string strError;
    std::vector<uint8_t> vBytes;
    // Two arguments also fit the IN OUT form, so this has to be tested before it.
    if (vArgs.size() == 2 && vArgs[0] == "--samples") {
        for (const std::string& strName : shaderasm::SampleShaderNames()) {
            if (!shaderasm::AssembleSampleShader(strName, vBytes, strError) ||
                !WriteFile(vArgs[1] + "/" + strName + ".bin", vBytes)) {
                std::fprintf(stderr, "shaderasm: %s: %s\n", strName.c_str(), strError.c_str());
                return 1;
            }
        }
        return 0;
    }
    if (vArgs.size() == 3 && vArgs[0] == "--sample") {
        if (!shaderasm::AssembleSampleShader(vArgs[1], vBytes, strError) || !WriteFile(vArgs[2], vBytes)) {
            std::fprintf(stderr, "shaderasm: %s\n", strError.c_str());
            return 1;
        }
        return 0;
    }
    // The test for a leading -- keeps an incomplete option, such as --sample NAME, from being
    // taken for an input path.
    if (vArgs.size() != 2 || vArgs[0].rfind("--", 0) == 0) {
        return Usage();
    }
    std::ifstream in(vArgs[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "shaderasm: cannot read %s\n", vArgs[0].c_str());
        return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string strSource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint32_t> vTokens;
    if (!shaderasm::AssembleShader(strSource, vTokens, strError)) {
        std::fprintf(stderr, "%s:%s\n", vArgs[0].c_str(), strError.c_str() + 4); // "line N: ..." -> "N: ..."
        return 1;
    }
    if (!WriteFile(vArgs[1], shaderasm::TokensToBytes(vTokens))) {
        std::fprintf(stderr, "shaderasm: cannot write %s\n", vArgs[1].c_str());
        return 1;
    }
    return 0;
}
