// Mercenary operations the state, the names and the dolls rely on (reply notices, plates, gold services,
// recycling, valued synthesis, chain synthesis, the challenge). The plain formulas over the stores are in
// mercenary_seams.cpp; the others are defined with the pages that own them.
#pragma once
#include <cstdint>
#include <string>

class SFlatWindow;

// The index 0..2 of the first out slot in use that holds mercenary m, else -1.
int32_t FindMercenaryDeploySlot(int32_t nMercenary);
// Seconds until mercenary m stands up; 0 when it is not fallen or m is outside 0..5.
int32_t GetFallenSecondsLeft(int32_t nMercenary);
// Settings received and option bit 0x1000 set: buy-out and revival for gold.
bool AreGoldServicesOpen();
// The buy-out price in gold of mercenary m (0 outside 0..5), capped at 2,000,000,000.
int64_t GetBuyOutPrice(int32_t nMercenary);

// The gear action lock: busy for 3000 ms of game clock after it is set, or until a reply releases it.
void SetGearActionBusy();
bool IsGearActionBusy();
void ReleaseGearActionBusy();

// The recycle figures of the doll chosen for recycling; doll -1 (and nothing else filled) when none is.
struct RecycleInfo {
    int32_t m_nDoll = -1;
    int32_t m_nPlainDoll = 0;
    int32_t m_nTier = 0;
    int32_t m_nCoinsPerDoll = 0;
    int32_t m_nOwned = 0;
    int32_t m_nKeep = 0;
    int32_t m_nCoinsNow = 0;
    int32_t m_nMost = 0;
    uint8_t m_byShiny = 0;
    uint8_t m_byKeep = 0;
};
RecycleInfo GetRecycleInfo();

// The notice of a MSG_MercenaryList reply; it also routes challenge replies and clears the last action.
void ShowMercenaryReplyNotice(const uint8_t* pMessage);
// The plates of the mercenaries that are out, after every list and at every window update.
void RefreshOutPlates();
// The name of valued look n (second doll generation); "" for a line without one.
std::string GetValuedLookName(int32_t nLook);
// The valued-doll synthesis request of the Synthesis page.
void SendValuedSynthesis();
// Chain synthesis takes its step result from every MSG_MercenaryList.
void OnChainSynthesisReply(const uint8_t* pMessage);
// The challenge keeps the in-room state of a MSG_MercenaryUpdate4090 with sub-code 1.
void KeepChallengeState(const uint8_t* pMessage);
// Takes a MSG_MercenaryList that answers a challenge request (true: it showed its own notice).
bool OnChallengeReply(const uint8_t* pMessage);
// The opening reply forgets the challenge information requests (the choice the player changed stays).
void ResetChallengeInfoRequests();

// The window's side, defined with the window: ask for a redraw; the window panel, null before the build.
void RequestMercenaryRedraw();
SFlatWindow* GetMercenaryWindowPanel();
