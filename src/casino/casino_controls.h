// The casino windows' control helpers: labels, flat buttons and placement in design units.
#pragma once
#include <cstdint>
#include <initializer_list>

class IEventListener;
class SControl;
class SFlatButton;
class SPanel;
class SText;

constexpr int32_t kCasinoRulesButtonFirstId = 61762;
constexpr int32_t kCasinoHistoryButtonFirstId = 61570;
constexpr int32_t kGambleRankingButtonId = 61290;
constexpr int32_t kGambleRankingSecondButtonId = 61291;

// Sets the colour, then the text (at most 95 characters, cut beyond); nothing without a control.
void SetLabelText(SText* pText, const char* szText, uint32_t dwColour);
// A style-0 flat button at panel coordinates, sized as given.
SFlatButton* NewFlatButton(float fX, float fY, float fWidth, float fHeight, const char* szCaption);
// A flat button of the style with its id and listener, added to the parent after its other children.
SFlatButton* AddCasinoFlatButton(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY,
                                 float fWidth, float fHeight, const char* szCaption, int32_t nStyle = 0);
// Shows a card: extra picture nPicture when it is 0 or more and loads, else the plain panel with its name.
void ShowCasinoCard(SPanel* pPanel, SText* pText, int32_t nPicture, const char* szName);
// Moves the control to design position (x, y) on the render size; nothing without a control.
void PlaceControlScaled(SControl* pControl, float fX, float fY);

// A refusal code of a card or race table and the numbered text that tells it.
struct CasinoCodeText {
    int32_t nCode;
    int nTextId;
    const char* szDefault;
};
// The refusal text: the table's own codes first, then codes 2 to 8 that those tables share, else the fallback.
const char* GetCasinoTableCodeText(int32_t nCode, std::initializer_list<CasinoCodeText> own, int nFallbackId,
                                   const char* szFallback);
