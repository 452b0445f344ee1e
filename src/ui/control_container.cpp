// SControlContainer: owns the root control and the cursor.
#include "ui/control_container.h"

SControlContainer::SControlContainer() {
    m_pRootControl = new SControl(0, 0, 0, 0);
    // Built at the centre of the design area; the render scaling comes with the control base.
    m_pCursor = new SCursor(0, 512, 384, 32, 32);
}

SControlContainer::~SControlContainer() {
    delete m_pCursor;
    delete m_pRootControl;
}

void SControlContainer::AddControl(SControl* pControl) {
    m_pRootControl->AddChild(pControl);
}
