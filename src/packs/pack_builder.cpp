// The pack building mode: gathers the source folders, writes one scrambled pack per language.
#include "packs/pack_builder.h"

#include "packs/game_file.h"
#include "packs/language.h"
#include "platform/base/bytes.h"
#include "platform/base/file.h"
#include "platform/win/message_box.h"

#include <cstdio>
#include <map>

namespace {

// The reader stops at the first name longer than this, losing every record after it.
constexpr size_t kMaxPackNameLength = 511;

// Builds a whole pack in memory; false when it cannot be expressed in the format's 32-bit
// offsets.
bool ComposePack(const std::map<std::string, std::string>& mFiles, std::vector<uint8_t>& vHead,
                 std::vector<uint8_t>& vData) {
    // The index size has to be known before any offset is written: 12 bytes of head (8 of
    // signature, 4 of count), then per entry 2 bytes of name length, the name, 4 of offset and 4
    // of size. Names of 5 and 7 bytes give 12 + 15 + 17 = 44. Changing a field written below means
    // changing the 12 or the 10 here.
    uint64_t uIndexSize = 12;
    for (const auto& [strName, strSource] : mFiles) {
        uIndexSize += strName.size() + 10;
    }
    plat::ByteWriter head;
    // Seven characters plus the terminator make up the 8 signature bytes.
    head.WriteBytes("QELPAK1", 8);
    head.WriteU32(static_cast<uint32_t>(mFiles.size()));
    vData.clear();
    for (const auto& [strName, strSource] : mFiles) {
        std::vector<uint8_t> vContent;
        if (!ReadWholeFile(strSource.c_str(), vContent)) {
            vContent.clear(); // an unreadable source becomes an empty entry
        }
        // Offsets count from the start of the pack file, not of the data. With an index of 44
        // bytes and a first content of 100 bytes, the entries lie at 44 and 144. The sum is kept
        // in 64 bits so that the limit check sees it before it is narrowed.
        uint64_t uOffset = uIndexSize + vData.size();
        if (uOffset + vContent.size() > UINT32_MAX) {
            return false;
        }
        // The length fits 16 bits because BuildLanguagePacks drops names above kMaxPackNameLength.
        head.WriteU16(static_cast<uint16_t>(strName.size()));
        head.WriteBytes(strName.data(), strName.size());
        head.WriteU32(static_cast<uint32_t>(uOffset));
        head.WriteU32(static_cast<uint32_t>(vContent.size()));
        vData.insert(vData.end(), vContent.begin(), vContent.end());
    }
    vHead = head.Take();
    // The signature stays in the clear and scrambling begins at position 8. The data continues at
    // position vHead.size(), its place in the finished file, because the keystream depends on the
    // absolute file position; another start would make the contents unreadable.
    ScramblePackBytes(vHead.data() + 8, static_cast<uint32_t>(vHead.size() - 8), 8);
    ScramblePackBytes(vData.data(), static_cast<uint32_t>(vData.size()), static_cast<uint32_t>(vHead.size()));
    return true;
}

bool WritePack(const std::string& strPath, const std::vector<uint8_t>& vHead, const std::vector<uint8_t>& vData) {
    FILE* pFile = plat::OpenStream(strPath.c_str(), "wb");
    if (pFile == nullptr) {
        return false;
    }
    // When every entry is empty there is no data, and the second write is skipped.
    bool bOk = fwrite(vHead.data(), 1, vHead.size(), pFile) == vHead.size() &&
               (vData.empty() || fwrite(vData.data(), 1, vData.size(), pFile) == vData.size());
    // fclose stands on the left so that it runs even after a short write; its result counts
    // because buffered bytes may reach the disk only then.
    bOk = fclose(pFile) == 0 && bOk;
    return bOk;
}

} // namespace

void CollectPackFiles(const std::string& strRoot, const std::string& strRelative, std::vector<PackSourceFile>& vList) {
    std::vector<plat::FindData> vFound;
    // A folder that is missing or yields nothing adds no files and is not an error.
    if (!plat::FindFiles((strRoot + strRelative + "*").c_str(), vFound)) {
        return;
    }
    for (const plat::FindData& found : vFound) {
        // Following these two entries would recurse without end.
        if (found.strName == "." || found.strName == "..") {
            continue;
        }
        if (found.bDirectory) {
            CollectPackFiles(strRoot, strRelative + found.strName + "\\", vList);
        } else {
            // The name leaves out strRoot, so the same relative path below common and below a
            // language folder gives the same key, which is what lets one replace the other.
            vList.push_back(
                {NormalisePackName((strRelative + found.strName).c_str()), strRoot + strRelative + found.strName});
        }
    }
}

int BuildLanguagePacks() {
    std::string strSummary;
    for (int nLanguage = 0; nLanguage < kLanguageCount; ++nLanguage) {
        const char* szCode = GetLanguageCode(nLanguage);
        std::vector<PackSourceFile> vList;
        CollectPackFiles("GM_Lang\\common\\", "", vList);
        CollectPackFiles(std::string("GM_Lang\\") + szCode + "\\", "", vList);
        // A language without source files is passed over, and a pack already on disk for it stays
        // untouched.
        if (vList.empty()) {
            continue;
        }
        // Ordered byte-wise by name; the language folder's file replaces the common one.
        std::map<std::string, std::string> mFiles;
        for (PackSourceFile& file : vList) {
            if (file.strName.size() > kMaxPackNameLength) {
                continue; // the reader could never serve it, and would drop every entry after it
            }
            mFiles.insert_or_assign(std::move(file.strName), std::move(file.strSource));
        }
        std::vector<uint8_t> vHead;
        std::vector<uint8_t> vData;
        if (!ComposePack(mFiles, vHead, vData)) {
            continue;
        }
        plat::MakeDirectory("Lang");
        std::string strPackPath = std::string("Lang\\") + szCode + ".pak";
        // Only a pack that was written completely gets a line in the summary.
        if (WritePack(strPackPath, vHead, vData)) {
            char szLine[512];
            snprintf(szLine, sizeof(szLine), "%s : %u files\n", strPackPath.c_str(),
                     static_cast<unsigned>(mFiles.size()));
            strSummary += szLine;
        }
    }
    if (strSummary.empty()) {
        strSummary = "GM_Lang folder not found.\n";
    }
    plat::MessageBoxA(nullptr, strSummary.c_str(), "QEL Language Pack",
                      plat::kMB_OK | plat::kMB_TOPMOST | plat::kMB_SETFOREGROUND);
    return 0;
}
