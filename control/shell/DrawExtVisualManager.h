// CDrawExtVisualManager: the control's own look, the framework's 2003 look under the
// control's light-blue colours. The control module makes it the default look at start-up,
// so every bar, menu and button of the control is painted by it.
#pragma once
#include "uiframework/VisualManager2003.h"

class CDrawExtVisualManager : public CKvoPVisualManager2003 {
    DECLARE_DYNCREATE(CDrawExtVisualManager)
public:
    CDrawExtVisualManager() = default;
    ~CDrawExtVisualManager() override = default;
};
