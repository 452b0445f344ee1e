#!/usr/bin/env python3
"""The dead-state check on a small source tree: the planted dead state and the planted functions that
only tests reach are found; the many ways of reaching state or a function indirectly (clears, partial
copies, formatting, scanf, overrides, addresses, tables, templates, marked test seams) are judged
right; and the allowlist is held to being true."""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCANNER = None

FILES = {
    "src/scenes/scene.h": """
        #pragma once
        class KXScene {
        public:
            virtual ~KXScene() = default;
            virtual int Frame() { return m_nFrames++; }
            virtual int OnKey(int nKey) { return nKey; }    // called through the base: its overrides are reached
            virtual int OnIdle() { return 0; }             // called by nothing: nor are its overrides
        protected:
            int m_nFrames = 0;
        };
    """,
    "src/demo/demo_scene.h": """
        #pragma once
        #include <cstdint>
        #include <string>
        #include <vector>
        #include "scenes/scene.h"

        extern int g_nPlantedSink;
        extern int g_nLimit;

        class KXDemoScene : public KXScene {
        public:
            explicit KXDemoScene(int nSeed);
            int Frame() override;
            void Store(int n);
            int Total() const;
            int Dead() const { return m_nPlantedDead; }

            int m_nPlantedDead = 0;                // read, never written: planted
            int32_t m_anValues[4] = {};            // written only through m_nSecond
            int32_t& m_nSecond = m_anValues[1];
            int m_nViaPointer = 0;                 // written only through a pointer
            int m_nSeed;                           // written by the constructor's parameter
            int m_nCompound = 0;                   // += only, and read
            int m_nCounter = 0;                    // ++ only
            std::vector<int> m_vItems;             // push_back, read by a const call
            std::string m_strName;                 // written through a non-const reference parameter
            int m_nLocalAlias = 0;                 // written through a local reference
            int m_anGrid[3][3] = {};               // written element-wise, read element-wise
            int m_nBytes = 0;                      // written by a memset to a value other than zero
            int m_nReadByTestOnly = 0;             // written here, read only under tests/: not a read
            int m_nByMemberPointer = 0;            // written through a member-pointer template argument
            int m_nByOffset = 0;                   // written through a table of offsets
        };

        // A small class: not one of the checked classes, so its dead member is not reported.
        struct Small {
            int m_nUnused = 0;
        };

        // Held by a global object: its members are global state and are checked.
        struct LabelSwitches {
            int m_bShowNames = 1;                  // read, never written: planted
            int m_nMode = 0;                       // written only by building the whole object
        };
        extern LabelSwitches g_Switches;
    """,
    "src/demo/demo_scene.cpp": """
        #include "demo/demo_scene.h"
        #include <cstddef>
        #include <cstring>

        int g_nPlantedSink = 0;
        int g_nLimit = 10;
        LabelSwitches g_Switches;

        static void Fill(std::string& s) { s = "name"; }

        void Poke(KXDemoScene* pScene, int n) { pScene->m_nViaPointer = n; }

        template <int KXDemoScene::*pMember> void Set(KXDemoScene& rScene, int n) { rScene.*pMember = n; }

        struct OffsetRow {
            size_t uOffset;
        };
        static const OffsetRow kRows[] = {{offsetof(KXDemoScene, m_nByOffset)}};

        KXDemoScene::KXDemoScene(int nSeed) : m_nPlantedDead(0), m_nSeed(nSeed) {
            Fill(m_strName);
            std::memset(&m_nBytes, 0xff, sizeof(m_nBytes));
        }

        int KXDemoScene::Frame() {
            m_nSecond = 7;
            m_nCompound += 2;
            ++m_nCounter;
            int& rAlias = m_nLocalAlias;
            rAlias = 3;
            for (int i = 0; i < 3; ++i) m_anGrid[i][i] = i;
            m_nReadByTestOnly = 1;
            Set<&KXDemoScene::m_nByMemberPointer>(*this, 4);
            std::memcpy(reinterpret_cast<char*>(this) + kRows[0].uOffset, &m_nSeed, sizeof(int));
            g_nPlantedSink = m_nSeed;
            g_Switches = LabelSwitches{.m_nMode = m_nSeed};  // writes m_nMode, not the defaulted m_bShowNames
            return KXScene::Frame();
        }

        void KXDemoScene::Store(int n) {
            if (static_cast<int>(m_vItems.size()) < g_nLimit) m_vItems.push_back(n);
        }

        int KXDemoScene::Total() const {
            int n = m_anValues[0] + m_anValues[1] + m_nViaPointer + m_nCompound + m_nCounter + m_nLocalAlias;
            n += static_cast<int>(m_strName.size()) + m_anGrid[1][1] + m_nBytes + m_nByMemberPointer + m_nByOffset;
            n += g_Switches.m_bShowNames + g_Switches.m_nMode;
            for (int v : m_vItems) n += v;
            return n;
        }
    """,
    "src/demo/main.cpp": """
        #include "demo/demo_scene.h"
        #include "demo/demo_functions.h"
        #include "demo/demo_blind.h"
        void Poke(KXDemoScene* pScene, int n);
        static void Raise(int* pLimit) { *pLimit += 1; }
        int main() {
            Raise(&g_nLimit);  // a non-const pointer parameter may write
            KXDemoScene scene(3);
            Poke(&scene, 2);
            scene.Store(1);
            KXScene* pScene = &scene;
            return scene.Frame() + scene.Total() + scene.Dead() + g_nLimit + pScene->OnKey(1) + RunFunctions() +
                   RunBlindSpots("12");
        }
    """,
    # Writes that leave state as it started, and writes and reads that hide behind library calls.
    "src/demo/demo_blind.h": """
        #pragma once
        #include <cstdint>
        #include <set>
        #include <vector>

        struct BlindSpots {
            int m_nMemsetOnly = 0;            // only memset to 0, and read: planted
            int m_nBracesOnly = 0;            // only `= {}`, and read: planted
            std::vector<int> m_vClearedOnly;  // only cleared, and read: planted
            int m_nBackToStart = -1;          // only set back to its start, and read: planted
            int m_nMemsetFromOne = 1;         // memset to 0 from a start of 1: a write
            int m_nZeroFromFive = 5;          // = 0 from a start of 5: a write
            uint8_t m_abyRequest[8] = {};     // only a copy into two of its bytes, and sent whole: planted
            uint8_t m_abyPieces[4] = {};      // two copies that together fill it: written
            char m_szLabel[16] = {};          // only formatted into, never read: planted
            std::set<int> m_setSeen;          // insert(...).second reads it
            std::set<int> m_setGone;          // a used erase count reads it
            int m_nParsed = 0;                // sscanf through its address writes it
            char m_szDigits[5] = {};          // a copy of four digits and a terminator: written
            char m_szCopied[8] = {};          // a copy of all but the terminator: written
        };
        extern BlindSpots g_Blind;
        int RunBlindSpots(const char* szText);
    """,
    "src/demo/demo_blind.cpp": """
        #include "demo/demo_blind.h"
        #include <cstdio>
        #include <cstring>

        BlindSpots g_Blind;

        static int Send(const uint8_t* pBytes, size_t uSize) { return uSize ? pBytes[0] : 0; }

        int RunBlindSpots(const char* szText) {
            std::memset(&g_Blind.m_nMemsetOnly, 0, sizeof(int));
            g_Blind.m_nBracesOnly = {};
            g_Blind.m_vClearedOnly.clear();
            g_Blind.m_nBackToStart = -1;
            std::memset(&g_Blind.m_nMemsetFromOne, 0, sizeof(int));
            g_Blind.m_nZeroFromFive = 0;
            uint16_t wAmount = 7;
            std::memcpy(g_Blind.m_abyRequest + 2, &wAmount, sizeof(wAmount));
            std::memcpy(g_Blind.m_abyPieces, &wAmount, 2);
            std::memcpy(&g_Blind.m_abyPieces[2], &wAmount, 2);
            std::snprintf(g_Blind.m_szLabel, sizeof(g_Blind.m_szLabel), "%d", 1);
            int n = 0;
            if (g_Blind.m_setSeen.insert(3).second)
                ++n;
            g_Blind.m_setGone.insert(4);
            if (g_Blind.m_setGone.erase(3))
                ++n;
            std::sscanf(szText, "%d", &g_Blind.m_nParsed);
            std::memcpy(g_Blind.m_szDigits, szText, 4);
            g_Blind.m_szDigits[4] = '\\0';
            std::memcpy(g_Blind.m_szCopied, szText, sizeof(g_Blind.m_szCopied) - 1);
            n += std::strlen(g_Blind.m_szDigits) + std::strlen(g_Blind.m_szCopied);
            n += g_Blind.m_nMemsetOnly + g_Blind.m_nBracesOnly + static_cast<int>(g_Blind.m_vClearedOnly.size());
            n += g_Blind.m_nBackToStart + g_Blind.m_nMemsetFromOne + g_Blind.m_nZeroFromFive + g_Blind.m_nParsed;
            return n + Send(g_Blind.m_abyRequest, sizeof(g_Blind.m_abyRequest)) + Send(g_Blind.m_abyPieces, 4);
        }
    """,
    # Functions: which count as reached by the game.
    "src/demo/demo_functions.h": """
        #pragma once
        #include "scenes/scene.h"

        int RunFunctions();
        int PlantedOnlyTests(int n);    // only a test calls it: planted
        int PlantedRecursive(int n);    // calls itself, and only a test calls it: planted

        // test seam: lets tests replace the limit
        void SetLimitForTests(int n);
        void ResetForTests();  // test seam
        int PlantedAfterSeam();  // the mark on the line above is another declaration's: planted

        struct Bag {
            int Count() const;          // reached only through a template instantiated in src/
            int Unused() const;         // in the template's pattern only, never instantiated with it: planted
            int Size() const;           // called from a generic lambda
        };

        struct Handler {
            int nCode;
            int (*pfn)(int);
        };

        class KXOtherScene : public KXScene {
        public:
            int OnKey(int nKey) override;  // an override of a called virtual: reached
            int OnIdle() override;         // an override of a virtual nothing calls: planted
        };

        namespace alpha { int Twin(); }
        namespace beta { int Twin(); }   // two functions of one name: the namespace tells them apart
        int Over(int n);
        int Over(const char* p);         // an overload: its parameters tell it apart
    """,
    "src/demo/demo_functions.cpp": """
        #include "demo/demo_functions.h"
        #include <algorithm>
        #include <vector>

        static int g_nTestLimit = 0;

        int PlantedOnlyTests(int n) { return n + 1; }
        int PlantedRecursive(int n) { return n > 0 ? PlantedRecursive(n - 1) : 0; }
        void SetLimitForTests(int n) { g_nTestLimit = n; }
        void ResetForTests() { g_nTestLimit = 0; }

        int Bag::Count() const { return 2; }
        int Bag::Unused() const { return 3; }
        template <typename T> int CountOf(const T& t) { return t.Count(); }
        template <typename T> int UnusedOf(const T& t) { return t.Unused(); }

        static int HandleOne(int n) { return n * 2; }       // a table entry
        static int Twice(int n) { return n + n; }           // its address is passed on
        static bool Less(int a, int b) { return a < b; }    // handed to a library template
        static const Handler kHandlers[] = {{1, &HandleOne}};

        static int Apply(int (*pfn)(int), int n) { return pfn(n); }

        int KXOtherScene::OnKey(int nKey) { return nKey + 1; }
        int KXOtherScene::OnIdle() { return 1; }

        int alpha::Twin() { return 1; }
        int beta::Twin() { return 2; }
        int Over(int n) { return n; }
        int Over(const char* p) { return p ? 1 : 0; }
        int Bag::Size() const { return 4; }
        int PlantedAfterSeam() { return 5; }

        int RunFunctions() {
            std::vector<int> v{3, 1, 2};
            std::sort(v.begin(), v.end(), Less);
            KXOtherScene other;
            auto each = [](auto x) { return x.Size(); };
            return CountOf(Bag{}) + each(Bag{}) + kHandlers[0].pfn(1) + Apply(&Twice, 2) + other.Frame() + g_nTestLimit +
                   alpha::Twin() + Over(1) + v[0];
        }
    """,
    # tests/ neither reads nor writes for the check: this does not rescue the planted member.
    "tests/demo/test_demo.cpp": """
        #include "demo/demo_scene.h"
        #include "demo/demo_functions.h"
        int Check() {
            KXDemoScene scene(1);
            scene.m_nPlantedDead = 5;
            g_nPlantedSink += scene.m_nReadByTestOnly;
            SetLimitForTests(2);
            ResetForTests();
            PlantedAfterSeam();
            KXOtherScene other;
            return g_nPlantedSink + PlantedOnlyTests(1) + PlantedRecursive(2) + other.OnIdle() + beta::Twin() +
                   Over("x") + Bag{}.Unused();
        }
    """,
}

PLANTED = {
    "KXDemoScene::m_nPlantedDead read-never-written src/demo/demo_scene.h:18",
    "LabelSwitches::m_bShowNames read-never-written src/demo/demo_scene.h:42",
    "KXDemoScene::m_nReadByTestOnly written-never-read src/demo/demo_scene.h:30",
    "g_nPlantedSink written-never-read src/demo/demo_scene.cpp:5",
    # blind spots
    "BlindSpots::m_nMemsetOnly read-never-written src/demo/demo_blind.h:7",
    "BlindSpots::m_nBracesOnly read-never-written src/demo/demo_blind.h:8",
    "BlindSpots::m_vClearedOnly read-never-written src/demo/demo_blind.h:9",
    "BlindSpots::m_nBackToStart read-never-written src/demo/demo_blind.h:10",
    "BlindSpots::m_abyRequest read-never-written src/demo/demo_blind.h:13",
    "BlindSpots::m_szLabel written-never-read src/demo/demo_blind.h:15",
    # functions
    "PlantedOnlyTests unreferenced src/demo/demo_functions.cpp:7",
    "PlantedRecursive unreferenced src/demo/demo_functions.cpp:8",
    "Bag::Unused unreferenced src/demo/demo_functions.cpp:13",
    "UnusedOf unreferenced src/demo/demo_functions.cpp:15",
    "KXScene::OnIdle unreferenced src/scenes/scene.h:7",
    "KXOtherScene::OnIdle unreferenced src/demo/demo_functions.cpp:25",
    "beta::Twin unreferenced src/demo/demo_functions.cpp:28",
    "Over(const char*) unreferenced src/demo/demo_functions.cpp:30",
    "PlantedAfterSeam unreferenced src/demo/demo_functions.cpp:32",
}


def allowlist(skip=None):
    """An allowlist that lets every planted finding pass, each with a reason."""
    rows = [f.rsplit(" ", 2) for f in sorted(PLANTED)]
    return "".join("%s  %s  the server never sends its writer\n" % (name, kind)
                   for name, kind, _ in rows if name != skip)


class DeadStateFixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="deadstate_test.")
        root = self.tmp.name
        self.root = root
        for rel, text in FILES.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(text).lstrip())
        self.build = os.path.join(root, "build")
        os.makedirs(self.build)
        db = [
            {
                "directory": self.build,
                "file": os.path.join(root, rel),
                "command": "c++ -std=c++20 -I%s/src -c %s -o x.o" % (root, os.path.join(root, rel)),
            }
            for rel in FILES
            if rel.endswith(".cpp")
        ]
        with open(os.path.join(self.build, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(db, f)
        self.allowlist = os.path.join(root, "allowlist.txt")
        self.findings = os.path.join(root, "findings.txt")

    def tearDown(self):
        self.tmp.cleanup()

    def check(self, allowlist_text=None):
        if allowlist_text is not None:
            with open(self.allowlist, "w", encoding="utf-8") as f:
                f.write(allowlist_text)
        p = subprocess.run(
            [sys.executable, os.path.join(HERE, "deadstate.py"), "--scanner", SCANNER, "--root", self.root,
             "--build-dir", self.build, "--allowlist", self.allowlist, "--findings", self.findings, "--jobs", "2"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        found = set()
        if os.path.exists(self.findings):
            with open(self.findings, encoding="utf-8") as f:
                found = {line.replace("  (allowlisted)", "").strip() for line in f if line.strip()}
        return p.returncode, p.stdout, found

    def test_finds_exactly_the_planted_seams(self):
        rc, out, found = self.check()
        self.assertEqual(rc, 1, out)
        self.assertEqual(found, PLANTED, out)
        for name in ("m_nPlantedDead", "m_nReadByTestOnly", "g_nPlantedSink"):
            self.assertIn(name, out)

    def test_passes_when_every_finding_has_a_reason(self):
        rc, out, _ = self.check("# name  kind  reason\n" + allowlist())
        self.assertEqual(rc, 0, out)

    def test_allowlist_must_stay_true(self):
        cases = [
            ("a stale entry", allowlist() + "KXDemoScene::m_nSeed  written-never-read  once dead, now used\n",
             "m_nSeed is allowlisted but is no longer"),
            ("a wrong kind", allowlist().replace("m_nPlantedDead  read-never-written", "m_nPlantedDead  never-used"),
             "allowlisted as never-used"),
            ("no reason", allowlist().replace("m_nPlantedDead  read-never-written  the server never sends its writer",
                                              "m_nPlantedDead  read-never-written"),
             "needs a name, a kind and a reason"),
            ("one finding left out", allowlist(skip="g_nPlantedSink"), "g_nPlantedSink is written-never-read"),
            ("a name listed twice", allowlist() + "g_nPlantedSink  written-never-read  again\n", "listed twice"),
            ("a function that is called", allowlist() + "Twice  unreferenced  no caller\n",
             "Twice is allowlisted but is no longer unreferenced"),
            ("a marked test seam listed too", allowlist() + "SetLimitForTests  unreferenced  a test seam\n",
             "SetLimitForTests is allowlisted but is no longer unreferenced"),
            ("a function left out", allowlist(skip="Over(const char*)"), "Over(const char*) is unreferenced"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                rc, out, _ = self.check(text)
                self.assertEqual(rc, 1, out)
                self.assertIn(message, out)

    def test_a_file_that_does_not_parse_fails_the_check(self):
        with open(os.path.join(self.root, "src/demo/demo_scene.cpp"), "a", encoding="utf-8") as f:
            f.write("int Broken( {\n")
        rc, out, _ = self.check()
        self.assertEqual(rc, 2, out)
        self.assertIn("did not parse", out)


if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("--scanner", required=True)
    args, rest = ap.parse_known_args()
    SCANNER = os.path.abspath(args.scanner)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
