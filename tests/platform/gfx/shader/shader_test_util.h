// Helpers of the shader translator tests: assemble, translate, and check GLSL with glslangValidator when
// it is installed (scripts/deps.sh installs it; without it the syntax checks are skipped).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/gfx/shader/shader_translator.h"
#include "shaderasm/shader_asm.h"

namespace shader_test {

// Wraps the assembler, the translator and the external GLSL validator for use in tests. Source
// text or raw tokens become bytes through Assemble or Bytes, Translate turns these into a
// Translation, and its shader can go to CheckGlsl or have its text searched by ContainsInOrder.
// Assemble records a test failure but still returns the bytes of whatever tokens it has, so a test
// goes on after a bad source.
inline std::vector<uint8_t> Assemble(const std::string& strSource) {
    std::vector<uint32_t> vTokens;
    std::string strError;
    EXPECT_TRUE(shaderasm::AssembleShader(strSource, vTokens, strError)) << strError << "\n" << strSource;
    return shaderasm::TokensToBytes(vTokens);
}

inline std::vector<uint8_t> Bytes(const std::vector<uint32_t>& vTokens) {
    return shaderasm::TokensToBytes(vTokens);
}

struct Translation {
    bool bOk = false;
    plat::shader::TranslatedShader shader;
    std::vector<std::string> vDiagnostics;
    std::string Diagnostics() const {
        std::string str;
        for (const std::string& s : vDiagnostics) {
            str += s + "\n";
        }
        return str;
    }
};

inline Translation Translate(const std::vector<uint8_t>& vBytes, const plat::shader::TranslateOptions& options = {}) {
    Translation t;
    // The result is stored rather than asserted, so a test can also expect a translation to fail
    // and look at its diagnostics.
    t.bOk = plat::shader::TranslateShader(vBytes.data(), vBytes.size(), options, t.shader, t.vDiagnostics);
    return t;
}

inline bool HaveGlslang() {
    // The static keeps the answer, so the command is run once per process.
    static const bool s_bHave = std::system("glslangValidator --version > /dev/null 2>&1") == 0;
    return s_bHave;
}

// Runs glslangValidator over the sources (one per stage; two are also linked). Empty when valid.
inline std::string CheckGlsl(const std::vector<plat::shader::TranslatedShader>& vShaders) {
    static int s_nSerial = 0;
    std::string strDir = ::testing::TempDir();
    std::string strCommand = "glslangValidator";
    if (vShaders.size() > 1) {
        strCommand += " -l";
    }
    std::vector<std::string> vFiles;
    for (const plat::shader::TranslatedShader& s : vShaders) {
        const bool bPixel = s.eStage == plat::shader::ShaderStage::Pixel;
        // The process id and the serial number keep files of parallel test programs and of earlier
        // calls apart. The validator takes the shader stage from the extension.
        std::string strPath = strDir + "/qel_shader_" + std::to_string(getpid()) + "_" + std::to_string(s_nSerial++) +
                              (bPixel ? ".frag" : ".vert");
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the validator reads it.
        std::ofstream(strPath) << s.strGlsl;
        strCommand += " " + strPath;
        vFiles.push_back(strPath);
    }
    strCommand += " 2>&1";
    std::string strOutput;
    FILE* pPipe = popen(strCommand.c_str(), "r");
    if (pPipe == nullptr) {
        return "cannot run glslangValidator";
    }
    char aBuffer[512];
    size_t uRead = 0;
    // Reading to the end before pclose keeps the validator from blocking on a full pipe.
    while ((uRead = std::fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0) {
        strOutput.append(aBuffer, uRead);
    }
    const int nStatus = pclose(pPipe);
    for (const std::string& strPath : vFiles) {
        std::remove(strPath.c_str());
    }
    // Output is returned only on a non-zero status; messages from a successful run are dropped.
    return nStatus == 0 ? std::string() : strOutput;
}

// Whether each fragment occurs in the text, in the order given.
inline ::testing::AssertionResult ContainsInOrder(const std::string& strText, const std::vector<std::string>& vParts) {
    size_t uPos = 0;
    for (const std::string& strPart : vParts) {
        const size_t uFound = strText.find(strPart, uPos);
        if (uFound == std::string::npos) {
            return ::testing::AssertionFailure() << "missing (in order): " << strPart << "\n--- GLSL ---\n" << strText;
        }
        // The next search starts after this match, so parts cannot overlap: in "a b a" the parts
        // b, a are found, but b, b are not.
        uPos = uFound + strPart.size();
    }
    return ::testing::AssertionSuccess();
}

} // namespace shader_test
