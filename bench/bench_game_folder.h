// A temporary game folder for a benchmark: the sample files it needs are written into it, it is the current
// directory while it lives, and it is removed afterwards.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/base/file.h"

namespace benchsupport {

class GameFolder {
public:
    explicit GameFolder(const std::function<bool(const std::string&)>& writeFiles) {
        m_strPrevious = std::filesystem::current_path().string();
        char szTemplate[] = "/tmp/qelbench_XXXXXX";
        m_strFolder = mkdtemp(szTemplate) != nullptr ? szTemplate : "";
        m_bReady = !m_strFolder.empty() && writeFiles(m_strFolder);
        if (!m_strFolder.empty()) {
            plat::SetCurrentDirectory(m_strFolder.c_str());
        }
    }
    ~GameFolder() {
        plat::SetCurrentDirectory(m_strPrevious.c_str());
        if (!m_strFolder.empty()) {
            std::error_code error;
            std::filesystem::remove_all(m_strFolder, error);
        }
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
    bool Ready() const { return m_bReady; }
    const std::string& Path() const { return m_strFolder; }

private:
    std::string m_strPrevious;
    std::string m_strFolder;
    bool m_bReady = false;
};

} // namespace benchsupport
