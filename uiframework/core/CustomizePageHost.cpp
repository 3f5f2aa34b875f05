/*
 * Gives a command's prompt, which is the part of its string resource before the first newline.
 */
#include "uiframework/core/CustomizePageHost.h"

CString KvoGetCommandPrompt(UINT uiCmd) {
    CString text;
    if (uiCmd && text.LoadString(uiCmd)) {
        const int end = text.Find(L'\n');
        if (end >= 0) text = text.Left(end);
    }
    return text;
}
