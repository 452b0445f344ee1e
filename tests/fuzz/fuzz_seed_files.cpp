/*
 * Runs a target's seed function against a sink that turns each seed into a file of its own. Adding
 * a seed returns nothing, so the sink keeps the first error and ignores the seeds after it, and
 * the error is read once the seed function is done. Files from an earlier run under other names
 * stay in the folder.
 */
#include "fuzz/fuzz_seed_files.h"

#include <fstream>
#include <set>
#include <system_error>

namespace qelfuzz {

namespace {

class FolderSink final : public SeedSink {
public:
    explicit FolderSink(const std::filesystem::path& folder) : m_folder(folder) {}

    void Add(std::string_view strName, const std::vector<uint8_t>& vBytes) override {
        if (!m_strError.empty()) {
            return;
        }
        // Seed names are plain file names: no folders, nothing hidden.
        if (strName.empty() || strName.find_first_of("/\\") != std::string_view::npos || strName[0] == '.') {
            m_strError = "bad seed name '" + std::string(strName) + "'";
            return;
        }
        // Without this check a second seed of the same name would truncate the first one's file
        // and the loss would go unnoticed.
        if (!m_names.insert(std::string(strName)).second) {
            m_strError = "two seeds named '" + std::string(strName) + "'";
            return;
        }
        // Binary mode keeps line-end bytes as they are on Windows.
        std::ofstream file(m_folder / std::string(strName), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(vBytes.data()), static_cast<std::streamsize>(vBytes.size()));
        // The stream state also covers a failed open, since the write then fails as well.
        if (!file) {
            m_strError = "cannot write seed '" + std::string(strName) + "'";
        }
    }

    const std::string& Error() const { return m_strError; }
    size_t Count() const { return m_names.size(); }

private:
    std::filesystem::path m_folder;
    std::set<std::string> m_names;
    std::string m_strError;
};

} // namespace

bool WriteSeedFolder(SeedFunction pfnSeeds, const std::filesystem::path& folder, std::string& strError) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code decides, as create_directories also returns false for a folder that already
    // exists.
    if (ec) {
        strError = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    FolderSink sink(folder);
    pfnSeeds(sink);
    if (!sink.Error().empty()) {
        strError = sink.Error();
        return false;
    }
    if (sink.Count() == 0) {
        strError = "no seeds";
        return false;
    }
    return true;
}

} // namespace qelfuzz
