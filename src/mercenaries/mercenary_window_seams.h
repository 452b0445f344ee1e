// What the companion window calls of its pages, overlays, chain synthesis and challenge (each defined in
// its own file of this folder).
#pragma once
#include <cstdint>

// The doll ranking window's toggle, which the companion window's button calls.
#include "social/doll_ranking_window.h"

class KXFieldScene;

// Chain synthesis: the command kinds 31..36, the per-frame step, the stop with a reason text, the picker.
void ResetChainSynthesis();
void OnChainSynthesisCommand(int32_t nKind, int32_t nValue, int32_t nValue2);
void StepChainSynthesis();
void StopChainSynthesis(int32_t nTextId);
void AutoFillSynthesisMaterials();

// The mercenary challenge: open test, command kinds 48..50, its two windows and per-frame requests.
void ResetMercenaryChallenge();
// A state was received, the mercenary part is on, settings were received with option bit 0x10.
bool IsChallengeOpen();
void OnChallengeCommand(int32_t nKind, int32_t nValue, int32_t nValue2);
void OnChallengeWindowControl(int32_t nControlId);
void BuildChallengeWindows(KXFieldScene& rScene);
void UpdateChallengeRoomWindow();
void UpdateChallengeResultWindow();
void UpdateChallengeRequests(uint32_t now);
// The Challenge tab forgets the information requests and the player's own choice.
void ResetChallengeRequestsForTab();

// The pages and the overlay screens, drawn with the kit.
void DrawMercenaryPage();
void DrawMercenarySkillsPage();
void DrawMercenaryQuestsPage();
void DrawMercenaryShopPage();
void DrawDollPage();
void DrawValuedDollPage();
void DrawDollSynthesisPage();
void DrawValuedDollSynthesisPage();
void DrawDollCollectionPage();
void DrawValuedDollCollectionPage();
void DrawMercenaryChallengePage();
void DrawMercenaryOverlay();

// Shows or hides the four gear slot grids, only when the wish differs from the last one.
void SetGearGridsVisible(bool bShow);
