/*
 * Gives a fuzz process a private folder to work in and turns input bytes into files there or into
 * streams. The folder is made on first need: the file helpers resolve their paths through
 * EnterGameFolder, so the first write also selects the quiet back ends. Later calls only return
 * the stored path. Memory streams do not use the folder.
 */
#include "fuzz/seeds/fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "platform/audio/audio_output.h"
#include "platform/gfx/d3d9.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"

namespace qelfuzz {

namespace {

// An empty string means that the folder has not been made yet; both EnterGameFolder and
// RemoveFolder test for that.
std::string& FolderPath() {
    static std::string s_str;
    return s_str;
}

void RemoveFolder() {
    std::error_code ec;
    if (!FolderPath().empty()) {
        // The error code keeps a failed removal from throwing out of an exit handler, which would
        // end the process through std::terminate.
        std::filesystem::remove_all(FolderPath(), ec);
    }
}

// Message boxes answer at once and print nothing: a fuzz run shows thousands of them.
class QuietBox final : public plat::MessageBoxBackend {
public:
    int Show(void*, const char*, const char*, unsigned uType) override { return plat::DefaultMessageBoxAnswer(uType); }
};

std::filesystem::path NativePath(const std::string& strGamePath) {
    std::string str = strGamePath;
    for (char& c : str) {
        c = c == '\\' ? '/' : c;
    }
    return std::filesystem::path(EnterGameFolder()) / str;
}

} // namespace

const std::string& EnterGameFolder() {
    if (!FolderPath().empty()) {
        return FolderPath();
    }
    const char* szTmp = std::getenv("TMPDIR");
    std::string strTemplate = std::string(szTmp != nullptr && *szTmp != '\0' ? szTmp : "/tmp") + "/qelfuzz_XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer with its own
    // terminating zero.
    std::vector<char> vName(strTemplate.begin(), strTemplate.end());
    vName.push_back('\0');
    if (mkdtemp(vName.data()) == nullptr || chdir(vName.data()) != 0) {
        std::perror("qelfuzz: cannot make the game folder");
        std::abort();
    }
    // Stored only once the folder exists and is current. The string was constructed before the
    // exit handler is registered, so at exit the handler runs before the string is destroyed.
    FolderPath() = vName.data();
    std::atexit(RemoveFolder);
    plat::SelectWindowBackend(plat::WindowBackendKind::Headless);
    plat::SelectGfxBackend(plat::GfxBackendKind::Null);
    plat::SelectAudioDriver(plat::AudioDriverKind::Dummy);
    plat::SetMessageBoxBackend(std::make_unique<QuietBox>());
    return FolderPath();
}

void WriteGameFile(const std::string& strGamePath, const uint8_t* pData, size_t uSize) {
    const std::filesystem::path path = NativePath(strGamePath);
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    // Truncation makes the file hold just these bytes, even when an earlier input wrote a longer
    // one to the same path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(uSize));
}

void WriteGameFile(const std::string& strGamePath, const Bytes& vBytes) {
    WriteGameFile(strGamePath, vBytes.data(), vBytes.size());
}

void RemoveGameFile(const std::string& strGamePath) {
    std::error_code ec;
    std::filesystem::remove(NativePath(strGamePath), ec);
}

Stream MemoryStream(const uint8_t* pData, size_t uSize) {
    FILE* pFile = std::tmpfile();
    if (pFile == nullptr) {
        std::abort();
    }
    if (uSize != 0) {
        std::fwrite(pData, 1, uSize, pFile);
    }
    // Besides moving to byte 0, the rewind is needed between writing and reading on the same
    // stream.
    std::rewind(pFile);
    return Stream(pFile);
}

Bytes ToBytes(const std::string& str) {
    return Bytes(str.begin(), str.end());
}

} // namespace qelfuzz
