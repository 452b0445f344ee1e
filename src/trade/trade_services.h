// Services of the trade windows offered to the other subsystems.
#pragma once
#include <cstdint>

// The auction house's controls (a pure id-range test).
bool IsAuctionControl(int32_t nControlId);
