// CTavlix50PropPage: the control's one property page ("General", template 200): a line
// of text and no editable property.
#pragma once
#include "platform/OlePropertyPage.h"

class CTavlix50PropPage : public COlePropertyPage {
    DECLARE_DYNCREATE(CTavlix50PropPage)
public:
    CTavlix50PropPage();
};
