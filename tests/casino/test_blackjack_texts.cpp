// The blackjack table's card names, hand values and the dealer's count.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "casino/blackjack.h"

namespace {

// Runs three text and count helpers of the blackjack table over rows of cases, each row holding an
// input and the exact result expected. The helpers are called directly with plain values and
// caller-owned buffers, so no window or shared state is involved and the cases can run in any
// order.
struct CardCase {
    int32_t nCard;
    const char* szName;
    int32_t nPicture;
};
class BlackjackCardName : public ::testing::TestWithParam<CardCase> {};

TEST_P(BlackjackCardName, NamesRankAndSuitAndPicksThePicture) {
    char sz[16] = "untouched";
    FormatBlackjackCardName(sz, sizeof(sz), GetParam().nCard);
    EXPECT_STREQ(sz, GetParam().szName);
    EXPECT_EQ(GetBlackjackCardPicture(GetParam().nCard), GetParam().nPicture);
}

// A card is suit times 13 plus rank, and its picture is 200 plus the card: 27 is 2 x 13 + 1, so
// "2D" and 227. A negative card is named "?" like one past the deck, but gets the back's picture
// instead of none.
INSTANTIATE_TEST_SUITE_P(Cases, BlackjackCardName,
                         ::testing::Values(CardCase{0, "AS", 200}, CardCase{9, "10S", 209}, CardCase{12, "KS", 212},
                                           CardCase{13, "AH", 213}, CardCase{27, "2D", 227}, CardCase{48, "10C", 248},
                                           CardCase{51, "KC", 251},
                                           // Past the deck: no picture (252 is the back, 299 another game's).
                                           CardCase{52, "?", -1}, CardCase{99, "?", -1}, CardCase{INT_MAX, "?", -1},
                                           // Face down.
                                           CardCase{-1, "?", 252}, CardCase{INT_MIN, "?", 252}));

TEST(BlackjackCardNameBuffer, CutsToTheBufferAndEightCharacters) {
    // Two characters and the terminator fit, so "10S" loses its suit.
    char sz[3] = "xx";
    FormatBlackjackCardName(sz, sizeof(sz), 9);
    EXPECT_STREQ(sz, "10");
    // With room for one byte the terminator alone is written, replacing the 'x'.
    char szOne[1] = {'x'};
    FormatBlackjackCardName(szOne, sizeof(szOne), 9);
    EXPECT_EQ(szOne[0], '\0');
}

struct ValueCase {
    int32_t nTotal;
    int32_t bSoft;
    const char* szText;
};
class BlackjackHandValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(BlackjackHandValue, ShowsBothCountsOfASoftHandUpTo20) {
    char sz[48];
    FormatBlackjackHandValue(sz, sizeof(sz), GetParam().nTotal, GetParam().bSoft);
    EXPECT_STREQ(sz, GetParam().szText);
}

// The low count of a soft hand is the total less 10, so 17 reads "7/17"; a soft 21 or more shows
// one number. For INT_MIN the subtraction needs a type wider than 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, BlackjackHandValue,
                         ::testing::Values(ValueCase{17, 1, "7/17"}, ValueCase{20, 1, "10/20"}, ValueCase{21, 1, "21"},
                                           ValueCase{12, 1, "2/12"}, ValueCase{17, 0, "17"}, ValueCase{25, 0, "25"},
                                           // A hostile total: no wrap below the smallest value.
                                           ValueCase{INT_MIN, 1, "-2147483658/-2147483648"},
                                           ValueCase{INT_MAX, 1, "2147483647"}));

struct CountCase {
    const char* szName;
    std::vector<int32_t> vCards;
    int32_t nTotal;
};
class BlackjackDealerCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(BlackjackDealerCount, CountsFaceUpCardsWithSoftAces) {
    const CountCase& c = GetParam();
    EXPECT_EQ(CountBlackjackCards(c.vCards.data(), int32_t(c.vCards.size())), c.nTotal);
}

// Each ace counts 1, and one of them rises to 11 if the hand stays within 21: three aces and an
// eight make 11, then 21, while ace, six and king stay at 17. Negative cards add nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlackjackDealerCount,
    ::testing::Values(CountCase{"none", {}, 0}, CountCase{"two_aces", {0, 13}, 12}, CountCase{"ace_king", {0, 12}, 21},
                      CountCase{"ace_ace_nine", {0, 26, 8}, 21}, CountCase{"three_aces_eight", {0, 13, 26, 7}, 21},
                      CountCase{"ace_six_king", {0, 5, 12}, 17}, CountCase{"faces_count_ten", {10, 24, 38}, 30},
                      CountCase{"face_down_left_out", {9, -1}, 10}, CountCase{"only_face_down", {-5}, 0},
                      CountCase{"two_to_nine", {1, 8}, 11}),
    [](const auto& info) { return std::string(info.param.szName); });

} // namespace
