// CKvoPMenuPage: the customization sheet's menu page (menus of the frame and the context menus). This declaration
// carries only what the sheet needs to build and add the page; the page's controls come with its own implementation.
#pragma once
#include <windows.h>
#include "platform/PropertySheet.h"

class CFrameWnd;

class CKvoPMenuPage : public CPropertyPage {
public:
    explicit CKvoPMenuPage(CFrameWnd* = nullptr, BOOL = FALSE) : CPropertyPage(16134) {}
};
