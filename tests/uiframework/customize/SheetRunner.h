// Runs a property sheet for a page test without showing it: a modeless sheet that is never
// activated, so taking it down costs nothing under a bare X server.
#pragma once
#include <windows.h>
#include <functional>
#include "platform/PropertySheet.h"

// Creates the sheet (hidden), runs body, then destroys the sheet.
inline void RunHiddenSheet(CPropertySheet& sheet, const std::function<void()>& body) {
    ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU));
    body();
    sheet.DestroyWindow();
}
