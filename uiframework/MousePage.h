// CKvoPMousePage: the customization sheet's mouse page (double-click actions of the views). This declaration carries
// only what the sheet needs to build and add the page; the page's controls come with its own implementation.
#pragma once
#include <windows.h>
#include "platform/PropertySheet.h"

class CFrameWnd;

class CKvoPMousePage : public CPropertyPage {
public:
    CKvoPMousePage() : CPropertyPage(16135) {}
};
