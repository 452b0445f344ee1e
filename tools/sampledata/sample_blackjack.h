// The blackjack table's sample files: the card pictures "UI\Blackjack\card_00".."card_51" and "card_back"
// (Targa) and the table's numbered texts in "UI\strdef.txt".
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sampledata {

constexpr uint32_t kBlackjackCardWidth = 70;
constexpr uint32_t kBlackjackCardHeight = 95;
constexpr uint32_t kBlackjackCardFace = 0xFFFFFDF4;
constexpr uint32_t kBlackjackCardBack = 0xFF24408C;

// The texels (ARGB, row by row) of card 0..51, or of the card back for any other value: a framed face
// with the rank's count of pips in the suit's colour (red hearts and diamonds, black spades and clubs).
std::vector<uint32_t> BuildBlackjackCardTexels(int32_t nCard);
// Writes the 53 pictures and the texts (each only where no other writer filled the entry).
bool WriteBlackjackFiles(const std::filesystem::path& folder);

} // namespace sampledata
