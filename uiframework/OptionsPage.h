// CKvoPOptionsPage: the customization sheet's options page (display options). This declaration carries only what the
// sheet needs to build and add the page; the page's controls come with its own implementation.
#pragma once
#include <windows.h>
#include "platform/PropertySheet.h"

class CFrameWnd;

class CKvoPOptionsPage : public CPropertyPage {
public:
    explicit CKvoPOptionsPage(BOOL = FALSE) : CPropertyPage(16137) {}
};
