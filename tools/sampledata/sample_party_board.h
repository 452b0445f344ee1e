// The party board and help desk texts and sample server messages, for the tests, the fuzz seeds and the
// test server's scenarios (w17-party).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sampledata/sample_data.h"

namespace sampledata {

struct SamplePartyPost {
    std::string strPoster{};
    int32_t nPostId = 1;
    int32_t nActivity = 0;
    int32_t nClassMask = 0; // bit 4: accepted automatically
    int32_t nMinLevel = 1;
    int32_t nMaxLevel = 60;
    int32_t nMembers = 1;
    int32_t nPartySize = 6;
};
struct SampleOwnPost {
    bool bHasPost = false;
    int32_t nActivity = 0;
    int32_t nClassMask = 0;
    int32_t nMinLevel = 0;
    int32_t nMaxLevel = 0;
};

// 4064 of uBytes (532 in full): the post count, page index, the posts (at most 10 written, the page's
// count as given or their number when negative), the own post and the reference level.
Bytes BuildPartyBoardPageMessage(const std::vector<SamplePartyPost>& vPosts, int32_t nPostCount, int32_t nPageIndex,
                                 const SampleOwnPost& own, int32_t nReferenceLevel, int32_t nPagePosts = -1,
                                 size_t uBytes = 532);
// 4065 of uBytes (32 in full): the sub-code and its value.
Bytes BuildPartyBoardPostMessage(int32_t nSubCode, int32_t nValue, size_t uBytes = 32);
// 4067 of uBytes (44 in full): an application (sub-code 1) by the name with its class, level and activity.
Bytes BuildPartyBoardApplicationMessage(const std::string& strName, int32_t nClass, int32_t nLevel, int32_t nActivity,
                                        int32_t nSubCode = 1, size_t uBytes = 44);
// Posts "Poster00".. of the activities 0..5 in turn, ids from nFirstId, levels rising.
std::vector<SamplePartyPost> SamplePartyPosts(int32_t n, int32_t nFirstId = 100);

struct SampleTicket {
    int32_t nId = 1;
    int32_t nCategory = 1;
    int32_t nState = 0; // 0 waiting, 1 replied, 2 closed
    int32_t nNewReply = 0;
    std::string strMessage{};
    std::string strReply{};
};
// 4078 of uBytes (1728 in full): the open flag, the last request's result, the tickets (at most 5 written)
// and the count (their number when negative).
Bytes BuildHelpDeskMessagesMessage(const std::vector<SampleTicket>& vTickets, int32_t nOpen, int32_t nResult,
                                   int32_t nCount = -1, size_t uBytes = 1728);
// Three tickets: a waiting one, a replied one with a new reply of several lines, a closed one.
std::vector<SampleTicket> SampleTickets();

// Texts 2807, 2808 and 2871..2879 of the party board and 3200..3211 of the help desk.
bool WritePartyBoardFiles(const std::filesystem::path& folder);

} // namespace sampledata
