// The top-up page: the buttons on the older point-shop panel, the request for the page's address, opening
// it in the browser, and whether the server offers top-up at all.
#pragma once
#include <cstddef>
#include <cstdint>

class TreeNode;
class SFlatButton;
class SControl;

constexpr uint16_t MSG_TopUpRequest = 4013;
constexpr uint16_t MSG_TopUpPage = 4014;
constexpr uint16_t MSG_TopUpResult = 4015;
constexpr size_t kTopUpPageBytes = 492;
constexpr size_t kTopUpAddressAt = 12;
constexpr size_t kTopUpAddressBytes = 480;
constexpr int32_t kTopUpNormalEffectsId = 62206;
constexpr int32_t kTopUpButtonId = 62250;
constexpr uint32_t kTopUpRequestGapMs = 3000;
constexpr uint32_t kTopUpNoticeMs = 4000;

// An address the browser may be given: http:// or https:// (any case) and no blank, control byte, DEL,
// double quote, "<" or ">".
bool IsSafeTopUpAddress(const char* szText);
// Puts the control last among its siblings, so that it is drawn over them.
void MoveNodeToEnd(TreeNode* pControl);
// Whether the server said it offers top-up (the point shop window shows its button by it).
bool IsTopUpEnabled();
// Back to a fresh start: top-up not offered, no request sent, no buttons.
// test seam: tests go back to the program's start state
void ResetTopUpState();
// The panel's button with that control id (Normal Effects or Top-up), null when it has none.
SFlatButton* FindTopUpButton(SControl* pPanel, int32_t nId);
