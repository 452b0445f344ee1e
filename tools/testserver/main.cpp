// qel_testserver: runs the scripted test server until interrupted.
//   qel_testserver [--port N] [--profile protocol.ini] [--script FILE] [--road NAME] [--machine-id HEX]
//                  [--second-password DIGITS] [--emblem-port N]
// --road runs the scripted login road (login_road.h lists the scripts: login, refuse284, refuse285, register,
// regfail, busy, drop), then the character-select road (select_road.h), and prints what it sees, one line
// each, beginning with "road: ". --machine-id (12 hex digits) makes the road check the login request's
// machine identifier; --second-password sets the account's second password (without it any 4 to 6 digits
// pass). --emblem-port sets the guild emblems' HTTP port (default the sample GM.ini's, 5080; 0 a free one):
// runs side by side each serve their own, and the line "emblems on 127.0.0.1:N" names it.
// --script FILE (or --scenario FILE) reads a scenario file (scenario.h has the format): rules that send records
// by field or as hex on the client's messages, expectations with time windows, a second listening instance,
// the enter-world cell and the field start's checks. The older script lines "connect HEX..." (a record after
// the hello) and "on TYPE HEX..." (an answer to each message of that type) are scenario lines too.
// With --road the scenario's rules see the messages after the login reply; its hello rules need no --road.
#include "core/msg_header.h"
#include "core/protocol_profile.h"
#include "testserver/field_hunt.h"
#include "testserver/field_road.h"
#include "testserver/point_shop_road.h"
#include "testserver/field_move_road.h"
#include "sampledata/sample_field_texts.h"
#include "testserver/emblem_http.h"
#include "testserver/login_road.h"
#include "testserver/select_road.h"
#include "testserver/field_flight_record.h"
#include "testserver/field_requests.h"
#include "testserver/field_window_requests.h"
#include "testserver/test_server.h"
#include "testserver/field_start_check.h"
#include "testserver/scenario_host.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t g_bStopRequested = 0;

void OnSignal(int) {
    g_bStopRequested = 1;
}

bool ParseHexBytes(const std::string& strHex, std::vector<uint8_t>& vOut) {
    std::string strDigits;
    for (char c : strHex) {
        if (c != ' ' && c != '\t') {
            strDigits += c;
        }
    }
    if (strDigits.size() % 2 != 0) {
        return false;
    }
    for (size_t i = 0; i < strDigits.size(); i += 2) {
        char* pEnd = nullptr;
        std::string strByte = strDigits.substr(i, 2);
        long nValue = std::strtol(strByte.c_str(), &pEnd, 16);
        if (pEnd == nullptr || *pEnd != '\0') {
            return false;
        }
        vOut.push_back(static_cast<uint8_t>(nValue));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int nPort = 0;
    const char* szProfile = "protocol.ini";
    const char* szScript = nullptr;
    const char* szRoad = nullptr;
    const char* szMachineId = nullptr;
    const char* szSecondPassword = nullptr;
    int nEmblemPort = sampledata::kSampleEmblemHttpPort;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            nPort = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc) {
            szProfile = argv[++i];
        } else if ((std::strcmp(argv[i], "--script") == 0 || std::strcmp(argv[i], "--scenario") == 0) &&
                   i + 1 < argc) {
            szScript = argv[++i];
        } else if (std::strcmp(argv[i], "--road") == 0 && i + 1 < argc) {
            szRoad = argv[++i];
        } else if (std::strcmp(argv[i], "--machine-id") == 0 && i + 1 < argc) {
            szMachineId = argv[++i];
        } else if (std::strcmp(argv[i], "--second-password") == 0 && i + 1 < argc) {
            szSecondPassword = argv[++i];
        } else if (std::strcmp(argv[i], "--emblem-port") == 0 && i + 1 < argc) {
            nEmblemPort = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--port N] [--profile protocol.ini] [--script FILE] [--road NAME] "
                         "[--machine-id HEX] [--second-password DIGITS] [--emblem-port N]\n",
                         argv[0]);
            return 2;
        }
    }
    if (nPort < 0 || nPort > 65535) {
        std::fprintf(stderr, "bad port %d\n", nPort);
        return 2;
    }
    if (!LoadProtocolProfile(szProfile)) {
        std::fprintf(stderr, "malformed profile %s, using the built-in one\n", szProfile);
    }
    testserver::TestServer server(GetProtocolProfile());
    testserver::Scenario scenario;
    if (szScript != nullptr) {
        std::string strError;
        if (!testserver::ReadScenarioFile(szScript, scenario, strError)) {
            std::fprintf(stderr, "%s: %s\n", szScript, strError.c_str());
            return 2;
        }
    }
    if (szRoad != nullptr) {
        // The login road takes the main instance's hooks: plain answers (the older script lines) become the
        // server's own replies, which it sends whatever the road does; the other rules see the messages after
        // the login reply, and hello rules have nothing to see.
        std::vector<testserver::ScenarioRule> vRules;
        for (testserver::ScenarioRule& rRule : scenario.vRules) {
            if (testserver::IsPlainReplyRule(rRule)) {
                for (const testserver::ScenarioStep& rStep : rRule.vSteps) {
                    server.AddReply(rRule.bHello ? 0 : rRule.wType, rStep.vHex);
                }
            } else if (rRule.bHello && rRule.nInstance == 1) {
                std::fprintf(stderr, "%s:%d: a hello rule needs no --road; left out\n", szScript, rRule.nLine);
            } else {
                vRules.push_back(std::move(rRule));
            }
        }
        scenario.vRules = std::move(vRules);
    }
    const bool bSecondInstance = scenario.bSecondInstance;
    const bool bStartChecks = scenario.bCheckReconnect || scenario.nExpectedFaultCode >= 0;
    testserver::FieldStartCheck startCheck(
        testserver::FieldStartOptions{scenario.bCheckReconnect, scenario.nExpectedFaultCode});
    testserver::ScenarioVariables vars;
    vars.wOwnId = testserver::kEnterWorldClientId;
    vars.wCellX = scenario.bStartCell ? scenario.wStartCellX : testserver::kEnterWorldCellX;
    vars.wCellY = scenario.bStartCell ? scenario.wStartCellY : testserver::kEnterWorldCellY;
    auto printLine = [](const std::string& strLine) {
        std::printf("road: %s\n", strLine.c_str());
        std::fflush(stdout);
    };
    testserver::ScenarioHost host(server, scenario, vars, szRoad == nullptr, printLine);
    testserver::ScenarioRunner& runner = host.Runner();
    int nStartConnection = 0;
    std::unique_ptr<testserver::SelectRoad> pSelectRoad;
    testserver::FieldRoad fieldRoad(testserver::kEnterWorldClientId);
    testserver::HuntRoad huntRoad;
    testserver::FieldMoveRoad moveRoad(testserver::kEnterWorldClientId);
    std::unique_ptr<testserver::LoginRoad> pRoad;
    if (szRoad != nullptr) {
        testserver::LoginRoadOptions options;
        if (!testserver::ParseLoginScript(szRoad, options.eScript)) {
            std::fprintf(stderr, "unknown road %s\n", szRoad);
            return 2;
        }
        if (szMachineId != nullptr) {
            std::vector<uint8_t> vId;
            if (!ParseHexBytes(szMachineId, vId) || vId.size() != sizeof(options.abyMachineId)) {
                std::fprintf(stderr, "--machine-id needs 12 hex digits\n");
                return 2;
            }
            options.bCheckMachineId = true;
            std::memcpy(options.abyMachineId, vId.data(), vId.size());
        }
        options.vCharacterBlock = testserver::BuildSampleCharacterList();
        options.vStorageBlock = testserver::BuildSampleStorageBlock();
        pRoad = std::make_unique<testserver::LoginRoad>(server, options, [](const std::string& strLine) {
            std::printf("road: %s\n", strLine.c_str());
            std::fflush(stdout);
        });
        testserver::SelectRoadOptions selectOptions;
        selectOptions.strSecondPassword = szSecondPassword != nullptr ? szSecondPassword : "";
        selectOptions.dwServerClock = options.dwServerClock;
        selectOptions.wStartCellX = vars.wCellX;
        selectOptions.wStartCellY = vars.wCellY;
        pSelectRoad = std::make_unique<testserver::SelectRoad>(selectOptions);
        pRoad->SetAfterLoginHook([&server, &pSelectRoad, &fieldRoad, &huntRoad, &moveRoad, &startCheck,
                                  &runner, &nStartConnection](const testserver::ReceivedMessage& rMessage) {
            testserver::HandleHuntRoad(server, huntRoad, rMessage.vBytes);
            for (std::vector<uint8_t>& vAnswer : pSelectRoad->Handle(rMessage.vBytes)) {
                server.Send(std::move(vAnswer));
            }
            for (const std::string& strLine : pSelectRoad->TakeLines()) {
                std::printf("road: %s\n", strLine.c_str());
            }
            if (const std::string strField = testserver::RecordFieldRequest(rMessage.vBytes); !strField.empty()) {
                std::printf("road: %s\n", strField.c_str());
            }
            if (const std::string strFlight = testserver::RecordFlightReport(rMessage.vBytes); !strFlight.empty()) {
                std::printf("road: %s\n", strFlight.c_str());
            }
            if (const std::string strWindow = testserver::RecordWindowRequest(rMessage.vBytes); !strWindow.empty()) {
                std::printf("road: %s\n", strWindow.c_str());
            }
            for (const std::string& strLine : fieldRoad.Handle(rMessage.vBytes)) {
                std::printf("road: %s\n", strLine.c_str());
            }
            testserver::RunPointShopRoad(rMessage.vBytes, server);
            for (const std::string& strLine : moveRoad.Handle(rMessage.vBytes)) {
                std::printf("road: %s\n", strLine.c_str());
            }
            // A new connection or a new entry into the world starts the field start's order afresh.
            if (rMessage.nConnection != nStartConnection ||
                GetMsgType(rMessage.vBytes.data()) == testserver::kMsgSelectCharacter) {
                nStartConnection = rMessage.nConnection;
                startCheck.Restart();
            }
            for (const std::string& strLine : startCheck.Handle(rMessage.vBytes)) {
                std::printf("road: %s\n", strLine.c_str());
            }
            std::fflush(stdout);
            runner.OnMessage(1, rMessage.vBytes);
        });
    }
    if (!server.Start(static_cast<uint16_t>(nPort))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", nPort);
        return 1;
    }
    // The sample GM.ini names the default port for the guild emblems.
    testserver::EmblemHttpResponder emblems;
    if (nEmblemPort < 0 || nEmblemPort > 65535 || !emblems.Start(static_cast<uint16_t>(nEmblemPort))) {
        std::fprintf(stderr, "cannot serve guild emblems on 127.0.0.1:%d\n", nEmblemPort);
    } else {
        std::printf("emblems on 127.0.0.1:%u\n", static_cast<unsigned>(emblems.GetPort()));
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (bSecondInstance) {
        if (!host.StartSecond()) {
            std::fprintf(stderr, "cannot listen on a second port\n");
            return 1;
        }
        std::printf("second instance listening on 127.0.0.1:%u\n", static_cast<unsigned>(host.GetSecondPort()));
    }
    std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.GetPort()));
    std::fflush(stdout);
    while (g_bStopRequested == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    server.Stop();
    host.StopSecond();
    runner.Finish();
    if (bStartChecks) {
        for (const std::string& strLine : startCheck.Finish()) {
            printLine(strLine);
        }
    }
    return 0;
}
