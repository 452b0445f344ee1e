// The LeakSanitizer suppressions of the test preset and the run script: they name other projects'
// libraries only, and a leak in our own code is still reported with them in force.
#include "e2e/client_process.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Checks the suppression file twice: as text, rule by rule, and in use, by running a probe program
// under it and expecting its leak to be reported.
const std::string kThirdPartyLeaks = QEL_SOURCE_DIR "/scripts/lsan_third_party.supp";

TEST(LeakSuppressions, NameSharedLibrariesThatAreNotOurs) {
    std::istringstream in(e2e::ReadFile(kThirdPartyLeaks));
    int nRules = 0;
    for (std::string strLine; std::getline(in, strLine);) {
        if (strLine.empty() || strLine[0] == '#') {
            continue;
        }
        ++nRules;
        // rfind from position 0 can match only at the start, so this is a prefix test; a failure
        // ends the test before the substr below.
        ASSERT_EQ(strLine.rfind("leak:lib", 0), 0u) << "not a library: " << strLine;
        // Drops the five characters of "leak:", so "leak:libfoo.so" leaves "libfoo.so".
        const std::string strLibrary = strLine.substr(5);
        EXPECT_NE(strLibrary.find(".so"), std::string::npos) << strLine;
        EXPECT_EQ(strLibrary.find('*'), std::string::npos) << "no wildcard can reach our code: " << strLine;
        for (const char* szOurs : {"qel", "QEL", "Qel"}) {
            EXPECT_EQ(strLibrary.find(szOurs), std::string::npos) << strLine;
        }
    }
    // A file of only comments and blank lines would skip every check above and pass without this.
    EXPECT_GT(nRules, 0);
}

#ifdef QEL_LEAK_PROBE
TEST(LeakSuppressions, OurOwnLeakIsStillReported) {
    e2e::TempFolder folder;
    e2e::ClientProcess probe(QEL_LEAK_PROBE, {}, folder.Path(),
                             {{"LSAN_OPTIONS", "suppressions=" + kThirdPartyLeaks}, {"ASAN_OPTIONS", "detect_leaks=1"}},
                             folder.Path(), "probe");
    int nExit = 0;
    ASSERT_TRUE(probe.Wait(30000, &nExit));
    EXPECT_NE(nExit, 0);
    EXPECT_NE(probe.Stderr().find("ERROR: LeakSanitizer"), std::string::npos) << probe.Stderr();
    EXPECT_NE(probe.Stderr().find("4242 byte(s)"), std::string::npos) << probe.Stderr();
    // LeakSanitizer prints this heading when a rule matched, so its absence shows that no leak of
    // the probe was suppressed.
    EXPECT_EQ(probe.Stderr().find("Suppressions used"), std::string::npos) << probe.Stderr();
}
#endif

} // namespace
