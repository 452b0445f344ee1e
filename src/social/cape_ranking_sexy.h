// CapeRankingSexy: the HUD's ranking panel (the scene base's m_pRankingPanel once built). Least form until
// the panel's rows and tabs are built: a plain panel whose reset has nothing to clear yet.
#pragma once
#include "ui/s_panel.h"

class CapeRankingSexy : public SPanel {
public:
    using SPanel::SPanel;
    // Back to the first tab and page with empty rows.
    void Reset();
};
