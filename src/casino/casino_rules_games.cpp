// Where the rules window finds each table's settings (the records the table's open message filled).
#include "casino/casino_rules.h"
#include "field/field_scene.h"

namespace {

// Turns one table's window state into the common settings that the rules text is built from. The
// game number picks the scene member to read, and AddCasinoTableRules switches on the same
// numbers, so the two must stay in step. Each handled case copies the offered, minimum and maximum
// values per currency, then the fields its own table has.
void CopyThree(int32_t aTo[3], const int32_t aFrom[3]) {
    for (int i = 0; i < 3; ++i) {
        aTo[i] = aFrom[i];
    }
}

} // namespace

CasinoRulesSettings ReadCasinoRulesSettings(const KXFieldScene& scene, int32_t nGame) {
    CasinoRulesSettings s;
    switch (nGame) {
    case 2: {
        const SicBoWindowState& r = scene.m_SicBoWindowState;
        CopyThree(s.offered, r.enabled);
        CopyThree(s.minimum, r.minBet);
        CopyThree(s.maximum, r.maxBet);
        for (int i = 0; i < 20; ++i) {
            s.pays[i] = r.pays[i];
        }
        for (int i = 0; i < 18; ++i) {
            s.returns[i] = r.returns[i];
        }
        // The flag's meaning depends on the game: here Big and Small lose on a triple, in
        // Blackjack the dealer hits a soft 17.
        s.flag = r.tripleLoses;
        s.roundsLeft = r.roundsLeft;
        break;
    }
    case 3: {
        const RouletteWindowState& r = scene.m_RouletteWindowState;
        CopyThree(s.offered, r.enabled);
        CopyThree(s.minimum, r.minPerSpot);
        CopyThree(s.maximum, r.maxPerRound);
        CopyThree(s.pays, r.pays);
        CopyThree(s.returns, r.returns);
        s.roundsLeft = r.roundsLeft;
        break;
    }
    case 0: {
        const TuiTongZiState& r = scene.m_TuiTongZi;
        CopyThree(s.offered, r.offered);
        CopyThree(s.minimum, r.minBet);
        CopyThree(s.maximum, r.maxBet);
        s.feePercent = r.feePercent;
        s.feeThreshold = r.feeThreshold;
        break;
    }
    case 1: {
        const SlotMachineWindowState& r = scene.m_SlotMachine;
        CopyThree(s.offered, r.open);
        CopyThree(s.minimum, r.minBet);
        CopyThree(s.maximum, r.maxBet);
        // Entries 0 to 5 are three of a kind by symbol, 6 is any two cherries and 7 is one cherry.
        for (int i = 0; i < 8; ++i) {
            s.pays[i] = r.payout[i];
        }
        s.returns[0] = r.returnRate;
        s.roundsLeft = scene.m_nSlotMachineSpinsLeft;
        break;
    }
    case 4: {
        const KXFieldScene::BlackjackWindowState& r = scene.m_Blackjack;
        CopyThree(s.offered, r.m_anCurrencyOpen);
        CopyThree(s.minimum, r.m_anMinBet);
        CopyThree(s.maximum, r.m_anMaxBet);
        s.blackjackPay = r.m_nBlackjackPay;
        s.flag = r.m_bDealerHitsSoft17;
        s.returns[0] = r.m_nReturnRate;
        s.roundsLeft = r.m_nRoundsLeft;
        break;
    }
    // A number without a case, such as 5, returns the settings just as they were constructed.
    default:
        break;
    }
    return s;
}
