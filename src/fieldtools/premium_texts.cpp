// The premium box, key and chest description tables, built from the numbered text table at start-up.
#include "fieldtools/premium_texts.h"

#include <cstring>
#include <memory>

#include "rules/string_table.h"

namespace {

// Fills the three global premium tables, where the array index is the item's effect 203 value.
// Each builder describes its entries as text references, resolves them through the numbered text
// table and writes them into a scratch table that then replaces the global one. The text table
// must be loaded first, because the texts are copied as they stand at that moment. Entries and
// lines that a builder leaves alone end up zeroed, which readers take as no name, no icon or a
// blank line.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kMagenta = 0xFFFF00FFu;
constexpr uint32_t kGreen = 0xFF01DA01u;
constexpr const char* kUnderscores = "______________________";

// Pairs a text id with its default. The row tables below also use id -1 as a separator mark; such
// a reference must be caught before Resolve, which would look up -1 as a real id.
struct TextRef {
    int m_nId; // 0: the default text is used as it is
    const char* m_szDefault;
};

// szOut must hold kPremiumTextSize bytes, since all of them are cleared. At most 63 bytes are
// copied, so the last one stays zero: a 70-byte text is cut to 63 and still ends properly. A null
// text gives an empty string.
void CopyText(char* szOut, const char* szText) {
    std::memset(szOut, 0, kPremiumTextSize);
    if (szText != nullptr) {
        std::memcpy(szOut, szText, strnlen(szText, kPremiumTextSize - 1));
    }
}

const char* Resolve(const TextRef& rText) {
    return rText.m_nId != 0 ? GetStringById(rText.m_nId, rText.m_szDefault) : rText.m_szDefault;
}

// nIcon is the 1-based number; GetPremiumItemIcon takes one off when it reads it.
void SetName(PremiumItemText& rEntry, const TextRef& rName, int nIcon) {
    CopyText(rEntry.m_szName, Resolve(rName));
    rEntry.m_nIcon = nIcon;
}

// nLine is not checked and must be below kPremiumTextLines.
void SetLine(PremiumItemText& rEntry, int nLine, uint32_t dwColor, const TextRef& rText) {
    rEntry.m_aLines[nLine].m_dwColor = dwColor;
    CopyText(rEntry.m_aLines[nLine].m_szText, Resolve(rText));
}

void SetSeparator(PremiumItemText& rEntry, int nLine) {
    // Id 0 keeps the single underscore out of the text table, so a table entry cannot replace it.
    SetLine(rEntry, nLine, kWhite, {0, "_"});
}

const TextRef kPremiumTag{1706, "[Item Premium]"};
const TextRef kEventTag{1714, "[Item Premium de Evento]"};

// Builds a whole table in a zeroed scratch table, then copies it over the global one at once.
template <typename Fill> void BuildTable(PremiumItemText* pTable, int nCopied, Fill fill) {
    // make_unique zeroes the array, so whatever fill does not touch is blank in the result, and
    // old contents of the copied entries do not survive. The scratch table always has room for all
    // 100 entries.
    auto pScratch = std::make_unique<PremiumItemText[]>(kPremiumTextEntries);
    fill(pScratch.get());
    // nCopied counts entries, not bytes, and must not exceed kPremiumTextEntries, the size of both
    // arrays.
    std::memcpy(pTable, pScratch.get(), sizeof(PremiumItemText) * nCopied);
}

} // namespace

bool ClearPremiumChestTexts() {
    // The empty fill makes this a plain clear of entries 0 to 9, the ones the name lookup can
    // reach. With an empty name there, GetPremiumItemName falls back to the ItemDef name.
    BuildTable(g_aPremiumChestTexts, 10, [](PremiumItemText*) {});
    return false;
}

bool BuildPremiumKeyTexts() {
    // One row per key; the row number becomes the entry index, so the order of kRows must match
    // the effect 203 values. Good Luck Key III is row 2 and is shown for effect value 2.
    struct KeyRow {
        TextRef m_name;
        int m_nIcon;
        const TextRef* m_pTag;
        TextRef m_aLines[3]; // lines 3..5; id 0 with a null default is blank, -1 a separator
    };
    const TextRef kUse{1707, "Use este item para abrir a Caixa Good Luck"};
    const TextRef kRandom{1709, "e obter aleatoriamente"};
    const TextRef kRandomItem{1718, "e obter aleatoriamente um item."};
    const TextRef kBlank{0, nullptr};
    const TextRef kSeparator{-1, nullptr};
    const KeyRow kRows[10] = {
        {{2000, "Good Luck Key I"}, 1431, &kPremiumTag, {kUse, {1708, "e obter recompensas variadas."}, kBlank}},
        {{2001, "Good Luck Key II"}, 1432, &kPremiumTag, {kUse, kRandom, {1710, "uma gema do nv. 3."}}},
        {{2002, "Good Luck Key III"}, 1432, &kPremiumTag, {kUse, kRandom, {1711, "uma gema do nv. 4."}}},
        {{2003, "Good Luck Key IV"}, 1432, &kPremiumTag, {kUse, kRandom, {1712, "uma gema do nv. 5."}}},
        {{2004, "Good Luck Key V"}, 1432, &kPremiumTag, {kUse, kRandom, {1713, "uma gema do nv. 6."}}},
        {{2005, "Christmas Chest Key"},
         1436,
         &kEventTag,
         {{1715, "Use esta chave para abrir o Bau de Natal"},
          {1716, "e obter aleatoriamente um item natalino."},
          kBlank}},
        {{2006, "Wonder Chest Key"},
         947,
         &kEventTag,
         {{1717, "Use esta chave para abrir o Bau das Maravilhas"}, kRandomItem, kSeparator}},
        {{2007, "January Chest Key"},
         1447,
         &kEventTag,
         {{1719, "Use esta chave para abrir o Bau de Janeiro"}, kRandomItem, kSeparator}},
        {{2008, "Carnival Chest Key"},
         1449,
         &kEventTag,
         {{1720, "Use esta chave para abrir o Bau de Carnaval"}, kRandomItem, kSeparator}},
        {{2009, "Easter Chest Key"},
         1450,
         &kEventTag,
         {{1721, "Use esta chave para abrir o Bau de Pascoa"}, kRandomItem, kSeparator}},
    };
    // Capturing by reference is fine because BuildTable runs the lambda before it returns, while
    // kRows still exists.
    BuildTable(g_aPremiumKeyTexts, kPremiumTextEntries, [&](PremiumItemText* pTable) {
        for (int i = 0; i < 10; ++i) {
            PremiumItemText& rEntry = pTable[i];
            SetName(rEntry, kRows[i].m_name, kRows[i].m_nIcon);
            SetSeparator(rEntry, 0);
            SetLine(rEntry, 1, kMagenta, *kRows[i].m_pTag);
            SetSeparator(rEntry, 2);
            for (int k = 0; k < 3; ++k) {
                const TextRef& rLine = kRows[i].m_aLines[k];
                // Tested before the default, because a separator also has a null default and would
                // otherwise be skipped as blank.
                if (rLine.m_nId == -1) {
                    SetSeparator(rEntry, 3 + k);
                } else if (rLine.m_szDefault != nullptr) {
                    // A blank reference reaches neither branch, so its line keeps colour 0 and
                    // empty text from the scratch table.
                    SetLine(rEntry, 3 + k, kWhite, rLine);
                }
            }
        }
    });
    return true;
}

bool BuildPremiumBoxTexts() {
    const TextRef kRoulette{1736, "Use este item para abrir a roleta e testar"};
    const TextRef kUnit{1737, "sua sorte. Cada uso consome uma unidade"};
    const TextRef kNeedsKey{1738, "deste item. Necessita da chave para abrir."};
    const TextRef kFullOf{1734, "Bau cheio de itens exclusivos para voce"};
    // Entries 0 to 4 are the boxes, 5 the Christmas chest, 6 the Wonder chest and 7 to 9 the
    // chests that share a layout.
    BuildTable(g_aPremiumBoxTexts, kPremiumTextEntries, [&](PremiumItemText* pTable) {
        static const char* const kBoxNames[5] = {"Good Luck Box I", "Good Luck Box II", "Good Luck Box III",
                                                 "Good Luck Box IV", "Good Luck Box V"};
        for (int i = 0; i < 5; ++i) {
            PremiumItemText& rEntry = pTable[i];
            // Name ids run on from 2010, so i = 3 takes 2013. Only the first box has icon 1441.
            SetName(rEntry, {2010 + i, kBoxNames[i]}, i == 0 ? 1441 : 1442);
            SetSeparator(rEntry, 0);
            SetLine(rEntry, 1, kMagenta, kPremiumTag);
            SetSeparator(rEntry, 2);
            SetLine(rEntry, 3, kWhite, {1722, "Use este item para abrir a roleta e"});
            SetLine(rEntry, 4, kWhite, {1723, "testar sua sorte. Cada uso consome"});
            SetLine(rEntry, 5, kWhite, {1724, "uma unidade deste item."});
        }
        PremiumItemText& rChristmas = pTable[5];
        SetName(rChristmas, {2015, "Christmas Chest"}, 1428);
        const TextRef kChristmasLines[6] = {
            {1725, "A magia do Natal esta no ar! Esse bau"},
            {1726, "reune todos os itens festivos natalinos de "},
            {1727, "todos os anos dentro dele, incluindo itens "},
            {1728, "novos excluvisos deste ano! Sendo trajes de "},
            {1729, "personagem, skin de montaria, montarias "},
            {1730, "temporarias e armas com tematica natalina."},
        };
        for (int k = 0; k < 6; ++k) {
            SetLine(rChristmas, k, kGreen, kChristmasLines[k]);
        }
        PremiumItemText& rWonder = pTable[6];
        SetName(rWonder, {2016, "Wonder Chest"}, 1437);
        SetLine(rWonder, 0, kWhite, {0, kUnderscores});
        SetLine(rWonder, 1, kWhite, {1731, "Bau repleto de maravilhas!"});
        SetLine(rWonder, 2, kWhite, {0, kUnderscores});
        SetLine(rWonder, 3, kWhite, {1732, "Teste sua sorte ao abrir o bau e veja"});
        SetLine(rWonder, 4, kWhite, {1733, "quais maravilhas te aguardam!"});
        SetSeparator(rWonder, 5);
        struct ChestRow {
            int nEntry;
            TextRef name;
            int nIcon;
            TextRef aFirst[3]; // lines 0..2; id -1 is a separator
        };
        const TextRef kSeparator{-1, nullptr};
        const ChestRow kChests[3] = {
            {7,
             {2017, "January Chest"},
             1440,
             {kFullOf, {1735, "comecar o ano e o verao no melhor estilo!"}, kSeparator}},
            {8, {2018, "Carnival Chest"}, 1448, {kFullOf, {1739, "aproveitar o Carnaval na maior festa!"}, kSeparator}},
            {9,
             {2019, "February Chest"},
             1439,
             {{1740, "Bau cheio de itens de ferreiro! Utilize e"},
              {1741, "comece seu caminho para se tornar um grande"},
              {1742, "ferreiro!"}}},
        };
        for (const ChestRow& rRow : kChests) {
            PremiumItemText& rEntry = pTable[rRow.nEntry];
            SetName(rEntry, rRow.name, rRow.nIcon);
            for (int k = 0; k < 3; ++k) {
                // Must be tested before SetLine, which would pass id -1 on to the text table.
                if (rRow.aFirst[k].m_nId == -1) {
                    SetSeparator(rEntry, k);
                } else {
                    SetLine(rEntry, k, kWhite, rRow.aFirst[k]);
                }
            }
            SetLine(rEntry, 3, kWhite, kRoulette);
            SetLine(rEntry, 4, kWhite, kUnit);
            SetLine(rEntry, 5, kWhite, kNeedsKey);
        }
    });
    return true;
}
