/*
 * Fills zeroed buffers of a chosen size with sample server messages for a party board and a help
 * desk, and holds the texts of both. A builder calls Start for the size and type, then places its
 * fields at fixed offsets with Put and PutText. Those two leave out what lies beyond the buffer,
 * so a smaller uBytes yields a shortened message without writing past its end. SamplePartyPosts
 * and SampleTickets supply records for the two list messages. The text table takes a separate
 * path, through WritePartyBoardFiles into AddMissingStrdefTexts.
 */
#include "sampledata/sample_party_board.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// Puts the size into bytes 0 and 1 and the type into bytes 4 and 5, low byte first: 532 becomes 14
// 02, type 4064 becomes E0 0F. A buffer under 6 bytes gets no header and stays zero. The size
// field holds 16 bits, so uBytes should not exceed 65535.
Bytes Start(uint16_t wType, size_t uBytes) {
    Bytes v(uBytes, 0);
    if (uBytes >= 6) {
        v[0] = uint8_t(uBytes);
        v[1] = uint8_t(uBytes >> 8);
        v[4] = uint8_t(wType);
        v[5] = uint8_t(wType >> 8);
    }
    return v;
}
// Writes the whole value or nothing: a field that crosses the end of the buffer stays zero. The
// bytes are in the host's order, which matches Start on a little-endian machine.
void Put(Bytes& v, size_t uOffset, int32_t n) {
    if (uOffset + 4 <= v.size()) {
        std::memcpy(v.data() + uOffset, &n, 4);
    }
}
// The text's bytes, at most uField of them, without a terminator; only what fits in the message.
void PutText(Bytes& v, size_t uOffset, const std::string& str, size_t uField) {
    // Unlike Put, this writes as much as fits. "Poster07" in a field of 16 leaves 8 of Start's
    // zeros behind it; a text that fills its field has no zero after it.
    for (size_t i = 0; i < str.size() && i < uField && uOffset + i < v.size(); ++i) {
        v[uOffset + i] = uint8_t(str[i]);
    }
}

// Each row pairs a text number with its text. Where a text has several parts they are divided by
// '|', so a part inserted in the middle shifts the ones after it.
constexpr std::pair<int, const char*> kPartyBoardTexts[] = {
    {2807, "Parties|Back to board|Private (password)|Open to all|Summon|Follow|Join"},
    {2808, "Leader|Status|Members|Free|Private|No parties yet.|Page %d/%d|Enter the party password"},
    {2871, "Party Board"},
    {2872, "All|Practice|World Boss|Dungeon|Quest|PK / Battle|Other"},
    {2873, "Lacks my class|Level fits me|Refresh|Prev|Next|Post|Remove mine|Apply|Back|Post it|Any class|Party "
           "Board|Accept automatically|Auto"},
    {2874, "Poster|Activity|Level|Members|Needs"},
    {2875, "WR|CS|CJ|RG"},
    {2876, "%s  Lv.%d  wants to join: %s"},
    {2877, "Accept and invite|Decline|Party application"},
    {2878, "%d posts   page %d/%d|No posts yet."},
    {2879, "Activity|Classes missing (none = any)|Level range|Lowest level (1-500)|Highest level (1-500)"},
    {3200, "Solmar Support"},
    {3201, "Bug report|Account / top-up|Report a player|Suggestion|Other"},
    {3202, "Write a message|Click here to type your message|Send|Refresh|My messages|No messages yet.|NEW"},
    {3203, "Sent. Solmar Support will reply here."},
    {3204, "Please wait a moment before sending again."},
    {3205, "Daily limit reached, try again tomorrow."},
    {3206, "Your message is too short."},
    {3207, "The service is closed."},
    {3208, "Could not send, try again later."},
    {3209, "Please do not write passwords. Your message goes to the operations team."},
    {3210, "Type your message (no passwords)"},
    {3211, "Solmar Support replied:|Your message:|Waiting|Replied|Closed|View"},
};

} // namespace

Bytes BuildPartyBoardPageMessage(const std::vector<SamplePartyPost>& vPosts, int32_t nPostCount, int32_t nPageIndex,
                                 const SampleOwnPost& own, int32_t nReferenceLevel, int32_t nPagePosts, size_t uBytes) {
    Bytes v = Start(4064, uBytes);
    Put(v, 12, nPostCount);
    Put(v, 16, nPageIndex);
    // A negative nPagePosts stands for the number of posts written: 12 posts give 10. Any other
    // value is stored as given, so a message can announce a count that differs from its entries.
    Put(v, 20, nPagePosts < 0 ? int32_t(vPosts.size() < 10 ? vPosts.size() : 10) : nPagePosts);
    // Without an own post these fields stay zero, whatever else the struct holds.
    if (own.bHasPost) {
        Put(v, 24, 1);
        Put(v, 28, own.nActivity);
        Put(v, 32, own.nClassMask);
        Put(v, 36, own.nMinLevel);
        Put(v, 40, own.nMaxLevel);
    }
    Put(v, 44, nReferenceLevel);
    for (size_t i = 0; i < vPosts.size() && i < 10; ++i) {
        const SamplePartyPost& p = vPosts[i];
        // Entries of 48 bytes start at byte 52, so the tenth begins at 484 and ends at 532, the
        // full size. The last 4 bytes of an entry stay zero.
        const size_t u = 52 + 48 * i;
        PutText(v, u, p.strPoster, 16);
        Put(v, u + 16, p.nPostId);
        Put(v, u + 20, p.nActivity);
        Put(v, u + 24, p.nClassMask);
        Put(v, u + 28, p.nMinLevel);
        Put(v, u + 32, p.nMaxLevel);
        Put(v, u + 36, p.nMembers);
        Put(v, u + 40, p.nPartySize);
    }
    return v;
}

Bytes BuildPartyBoardPostMessage(int32_t nSubCode, int32_t nValue, size_t uBytes) {
    Bytes v = Start(4065, uBytes);
    Put(v, 12, nSubCode);
    Put(v, 16, nValue);
    return v;
}

Bytes BuildPartyBoardApplicationMessage(const std::string& strName, int32_t nClass, int32_t nLevel, int32_t nActivity,
                                        int32_t nSubCode, size_t uBytes) {
    Bytes v = Start(4067, uBytes);
    Put(v, 12, nSubCode);
    // The name takes bytes 16..31, and the class follows directly at 32.
    PutText(v, 16, strName, 16);
    Put(v, 32, nClass);
    Put(v, 36, nLevel);
    Put(v, 40, nActivity);
    return v;
}

std::vector<SamplePartyPost> SamplePartyPosts(int32_t n, int32_t nFirstId) {
    std::vector<SamplePartyPost> v;
    for (int32_t i = 0; i < n; ++i) {
        char sz[24];
        // The remainder keeps the number to two digits, so names repeat after 100 posts while the
        // ids go on rising.
        std::snprintf(sz, sizeof(sz), "Poster%02d", i % 100);
        // The post with i = 4 has activity 4, class mask 20, which includes bit 4, levels 41 to 81
        // and 5 members. Members run from 1 to 5, so no party reaches its size of 6.
        v.push_back(SamplePartyPost{.strPoster = sz,
                                    .nPostId = nFirstId + i,
                                    .nActivity = i % 6,
                                    .nClassMask = (i * 5) % 32,
                                    .nMinLevel = 1 + 10 * i,
                                    .nMaxLevel = 41 + 10 * i,
                                    .nMembers = 1 + i % 5,
                                    .nPartySize = 6});
    }
    return v;
}

Bytes BuildHelpDeskMessagesMessage(const std::vector<SampleTicket>& vTickets, int32_t nOpen, int32_t nResult,
                                   int32_t nCount, size_t uBytes) {
    Bytes v = Start(4078, uBytes);
    Put(v, 12, nOpen);
    Put(v, 16, nResult);
    // Same rule as the page message's count, with a limit of 5 tickets.
    Put(v, 24, nCount < 0 ? int32_t(vTickets.size() < 5 ? vTickets.size() : 5) : nCount);
    for (size_t i = 0; i < vTickets.size() && i < 5; ++i) {
        const SampleTicket& t = vTickets[i];
        // Tickets of 340 bytes start at byte 28, so the fifth ends at 1728, the full size. The
        // 80-byte message field ends where the 240-byte reply begins.
        const size_t u = 28 + 340 * i;
        Put(v, u, t.nId);
        Put(v, u + 4, t.nCategory);
        Put(v, u + 8, t.nState);
        Put(v, u + 12, t.nNewReply);
        PutText(v, u + 20, t.strMessage, 80);
        PutText(v, u + 100, t.strReply, 240);
    }
    return v;
}

std::vector<SampleTicket> SampleTickets() {
    // The three tickets cover the states 0, 1 and 2; the middle one alone has a reply. Line breaks
    // inside the texts are single '\n' bytes and count towards the field lengths.
    return {SampleTicket{.nId = 1201,
                         .nCategory = 1,
                         .nState = 0,
                         .strMessage = "The bridge at the harbour has no "
                                       "floor."},
            SampleTicket{.nId = 1202,
                         .nCategory = 2,
                         .nState = 1,
                         .nNewReply = 1,
                         .strMessage = "My top-up of yesterday\nis not in my account.",
                         .strReply = "Thank you for writing.\nThe top-up arrived late and is in your account now."
                                     "\nPlease check your balance.\nHave a good day."},
            SampleTicket{.nId = 1203, .nCategory = 4, .nState = 2, .strMessage = "A map of the caves please."}};
}

bool WritePartyBoardFiles(const std::filesystem::path& folder) {
    return AddMissingStrdefTexts(folder, kPartyBoardTexts);
}

} // namespace sampledata
