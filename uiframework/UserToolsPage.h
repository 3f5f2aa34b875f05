// CKvoPUserToolsPage: the customization sheet's user-tools page. This declaration carries only what the sheet needs
// to build and add the page; the page's controls come with its own implementation.
#pragma once
#include <windows.h>
#include "platform/PropertySheet.h"

class CFrameWnd;

class CKvoPUserToolsPage : public CPropertyPage {
public:
    CKvoPUserToolsPage() : CPropertyPage(16928) {}
};
