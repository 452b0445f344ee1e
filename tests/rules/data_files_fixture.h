// Fixture of the data file loader tests: a fresh game folder with the sample data, the client log open in
// it, the loaders' tables saved and restored, and message boxes recorded instead of shown.
#pragma once
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/path.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/win/message_box.h"
#include "rules/client_log.h"
#include "rules/data_files.h"
#include "rules/map_attribute.h"
#include "rules_fixture.h"
#include "sampledata/sample_data.h"

namespace qeltest {

// Gives a loader test its own game folder and puts the process-wide state back afterwards. SetUp
// copies the global tables, swaps in a message box backend that records, writes the sample data
// and opens the log; TearDown undoes this, closing the log first. The recorder holds a pointer
// into the fixture, so it has to be replaced before m_vShown goes away. Tests change files through
// the helpers here, which also clear the path cache so that loaders see the change.
class RecordingMessageBox : public plat::MessageBoxBackend {
public:
    explicit RecordingMessageBox(std::vector<std::pair<std::string, std::string>>* pShown) : m_pShown(pShown) {}
    int Show(void*, const char* szText, const char* szCaption, unsigned uType) override {
        // Building a std::string from a null pointer is undefined, so null is recorded as an empty
        // text. The pair is text first, caption second.
        m_pShown->emplace_back(szText != nullptr ? szText : "", szCaption != nullptr ? szCaption : "");
        return plat::DefaultMessageBoxAnswer(uType);
    }

private:
    std::vector<std::pair<std::string, std::string>>* m_pShown;
};

class DataFiles : public RulesTables {
protected:
    void SetUp() override {
        RulesTables::SetUp();
        m_pSavedServers = Save(g_aServerList);
        m_pSavedIcons = Save(g_aItemIcons);
        m_pSavedEffects = Save(g_aEffectStrings);
        m_pSavedSubEffects = Save(g_aEffectSubStrings);
        m_pSavedAttributes = Save(g_aAttributeMap);
        m_pOldBox = plat::SetMessageBoxBackend(std::make_unique<RecordingMessageBox>(&m_vShown));
        // A failed assertion here skips the test body, yet TearDown still runs, so the tables and
        // the old backend have to be saved before this line.
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        plat::ClearPathCache();
        ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    }
    void TearDown() override {
        CloseClientLog();
        plat::SetMessageBoxBackend(std::move(m_pOldBox));
        Restore(g_aServerList, m_pSavedServers);
        Restore(g_aItemIcons, m_pSavedIcons);
        Restore(g_aEffectStrings, m_pSavedEffects);
        Restore(g_aEffectSubStrings, m_pSavedSubEffects);
        Restore(g_aAttributeMap, m_pSavedAttributes);
        RulesTables::TearDown();
    }

    // Replaces a file of the game folder (native path) and forgets cached folder listings.
    void WriteFile(const std::string& strNative, const std::vector<uint8_t>& vBytes) {
        ScopedGameFolder::Write(strNative, vBytes);
        plat::ClearPathCache();
    }
    void WriteFile(const std::string& strNative, const std::string& strText) {
        ScopedGameFolder::Write(strNative, strText);
        plat::ClearPathCache();
    }
    void RemoveFile(const std::string& strNative) {
        std::filesystem::remove(strNative);
        plat::ClearPathCache();
    }
    // Reads the file afresh on each call, so a test sees the entries written so far while the log
    // is still open.
    static std::string Log() { return ScopedGameFolder::Read("clientlogs.log"); }
    static bool LogHas(const std::string& str) { return Log().find(str) != std::string::npos; }

    ScopedGameFolder m_folder;
    std::vector<std::pair<std::string, std::string>> m_vShown;

private:
    // T is deduced as the whole array type, so sizeof(T) covers the full table and not a pointer.
    // The bytes are copied raw, which suits plain data only.
    template <typename T> static std::unique_ptr<uint8_t[]> Save(const T& rTable) {
        auto p = std::make_unique<uint8_t[]>(sizeof(T));
        std::memcpy(p.get(), &rTable, sizeof(T));
        return p;
    }
    template <typename T> static void Restore(T& rTable, const std::unique_ptr<uint8_t[]>& p) {
        std::memcpy(&rTable, p.get(), sizeof(T));
    }

    std::unique_ptr<uint8_t[]> m_pSavedServers, m_pSavedIcons, m_pSavedEffects, m_pSavedSubEffects, m_pSavedAttributes;
    std::unique_ptr<plat::MessageBoxBackend> m_pOldBox;
};

} // namespace qeltest
