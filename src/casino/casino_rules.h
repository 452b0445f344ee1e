// The casino rules window: the 16 lines that explain one game with the table settings the server last
// sent, the line builders the games share, and the window frame the casino's shared windows use.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "core/node_ref.h"
#include "ui/s_flat_window.h"

class SControlContainer;
class SText;

constexpr int kCasinoRulesLineCount = 16;
constexpr int kCasinoRulesLineBytes = 200;
constexpr int32_t kCasinoRulesWindowId = 61760;
constexpr int32_t kCasinoRulesCloseId = 61761;
constexpr uint32_t kCasinoBody = 0xFF1E1A16;
constexpr uint32_t kCasinoValue = 0xFFE0E0E0;
constexpr uint32_t kCasinoGrey = 0xFFA89F92;
constexpr uint32_t kCasinoGreen = 0xFF8CD46A;
constexpr uint32_t kCasinoRowOdd = 0xFF2A241D;
constexpr uint32_t kCasinoRowEven = 0xFF25201A;
// "No background" of the casino's texts.
constexpr uint32_t kCasinoNoBackground = 0x77777777;

struct CasinoRulesText {
    int32_t count = 0;
    char lines[kCasinoRulesLineCount][kCasinoRulesLineBytes] = {};

    // One line from the program's own format; dropped once 16 lines are used. A longer line is cut
    // (never inside a double-byte character).
    void AddLine(const char* szFormat, ...) __attribute__((format(printf, 2, 3)));
    // One line from text nId of the text table used as a format, with szDefault as its reference.
    void AddTextLine(int nId, const char* szDefault, ...) __attribute__((format(printf, 3, 4)));
    // Text nId added as it stands, never read as a format.
    void AddPlainLine(int nId, const char* szDefault);

private:
    void AddFormatted(const char* szCandidate, const char* szDefault, va_list args);
};

// What a table's last settings message told about it, as the rules text reads it.
struct CasinoRulesSettings {
    int32_t offered[3] = {};
    int32_t minimum[3] = {};
    int32_t maximum[3] = {};
    // Negative: no daily limit.
    int32_t roundsLeft = -1;
    // Hundredths of the stake, stake included (the game's own order).
    int32_t pays[20] = {};
    // Tenths of a percent (the game's own order).
    int32_t returns[18] = {};
    // Tui Tong Zi: fee percent and threshold in half points.
    int32_t feePercent = 0;
    int32_t feeThreshold = 0;
    // Sic Bo: big/small lose on a triple; blackjack: the dealer hits a soft 17.
    int32_t flag = 0;
    // Blackjack: total return of a blackjack in hundredths.
    int32_t blackjackPay = 250;
};

void AppendCasinoBetLimits(CasinoRulesText& text, const int32_t offered[3], const int32_t minimum[3],
                           const int32_t maximum[3]);
void AppendCasinoDailyLimit(CasinoRulesText& text, int32_t roundsLeft);
// The lines of Tui Tong Zi, the slot machine, Sic Bo, roulette and blackjack (game index 0..4); the other
// games add nothing here (their own operations do).
void AddCasinoTableRules(int32_t nGame, const CasinoRulesSettings& settings, CasinoRulesText& text);
// The slot machine symbol 0..5 as the rules and history name it (any other value counts as 0).
const char* GetCasinoSymbolText(int32_t nSymbol);
// The game's name by game index 0..7 (its table title text); empty otherwise.
const char* GetCasinoGameTitle(int32_t nGame);

// The frame of the casino's shared windows: the container owns it, and deleting it clears the window
// state's reference, so a later field scene never reaches the controls of an earlier one.
class CasinoSharedWindow : public SFlatWindow, public RefTarget {
public:
    CasinoSharedWindow(float fWidth, float fHeight);
    ~CasinoSharedWindow() override;
};

struct CasinoRulesStateFields {
    SText* title = nullptr;                   // child of root
    SText* lines[kCasinoRulesLineCount] = {}; // children of root
};
struct CasinoRulesState : CasinoRulesStateFields {
    NodeRef<CasinoSharedWindow> root;
    // Forgets the window and every field.
    void Reset() {
        root.Reset();
        static_cast<CasinoRulesStateFields&>(*this) = CasinoRulesStateFields{};
    }
};
extern CasinoRulesState g_CasinoRulesState;

// A fixed, registered, hidden window of the given size in the container (null without one).
CasinoSharedWindow* NewCasinoSharedWindow(SControlContainer* pContainer, int32_t nControlId, float fWidth,
                                          float fHeight, float fX, float fY);
// A casino text: picture -2, no background, style 1.
SText* NewCasinoText(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour,
                     int32_t nAlignment);
// Builds the rules window hidden (forgets an earlier one).
void BuildCasinoRules(SControlContainer* pContainer);
// Sets the title and the 16 lines and shows the window.
void ShowCasinoRulesText(const char* szTitle, const CasinoRulesText& text);

class KXFieldScene;
// The settings of table game 0..4 as its window kept them from its last state message.
CasinoRulesSettings ReadCasinoRulesSettings(const KXFieldScene& scene, int32_t nGame);
