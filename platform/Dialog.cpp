#include "platform/Dialog.h"
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include "platform/Exceptions.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

std::function<void(CDialog&)>& Hook() {
    static std::function<void(CDialog&)> hook;
    return hook;
}

// Posted at the end of WM_INITDIALOG while a test hook is set; it arrives once the modal
// loop runs, before the loop first runs out of messages and shows the dialog.
UINT HookMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TavlixDialogTestHook");
    return message;
}

CDialog* DialogOf(HWND hWnd) {
    return DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
}

CString TextOf(HWND hWnd) {
    CString text;
    int length = ::GetWindowTextLengthW(hWnd);
    wchar_t* buffer = text.GetBuffer(length);
    buffer[0] = 0;
    ::GetWindowTextW(hWnd, buffer, length + 1);
    text.ReleaseBuffer();
    return text;
}

// Whole decimal numbers with an optional sign, blanks around them allowed.
bool ParseInt(const wchar_t* text, int& value) {
    while (*text == L' ' || *text == L'\t') ++text;
    wchar_t* end = nullptr;
    errno = 0;
    long long parsed = std::wcstoll(text, &end, 10);
    if (end == text || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    while (*end == L' ' || *end == L'\t') ++end;
    if (*end) return false;
    value = (int)parsed;
    return true;
}

void Report(CException* e) {
    CString text = e->GetErrorMessage();
    if (text.IsEmpty()) text = L"The operation could not be completed.";
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

bool IsRadioButton(HWND hWnd) {
    return (::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

// The template's initial list items: the resource of type 240 under the template's id in
// the current resource module, records of (u16 control id, u16 message, u32 byte count,
// that many bytes of 8-bit text), closed by a u16 zero. Combo-box (0x0403) and list-box
// (0x0401) items are added in record order; a record that runs past the resource ends the
// list there, and other messages are skipped.
void AddInitialListItems(HWND hWnd, UINT templateId) {
    constexpr WORD kComboAdd = 0x0403, kListAdd = 0x0401;
    HINSTANCE resources = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(resources, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(240));
    HGLOBAL loaded = found ? ::LoadResource(resources, found) : nullptr;
    const auto* data = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const size_t size = data ? ::SizeofResource(resources, found) : 0;
    size_t at = 0;
    while (at + 8 <= size) {
        WORD control = 0, message = 0;
        DWORD count = 0;
        memcpy(&control, data + at, 2);
        memcpy(&message, data + at + 2, 2);
        memcpy(&count, data + at + 4, 4);
        if (control == 0 || count > size - at - 8) return;
        const auto* text = reinterpret_cast<const char*>(data + at + 8);
        at += 8 + count;
        if (message != kComboAdd && message != kListAdd) continue;
        int length = 0;
        while (length < (int)count && text[length]) ++length;
        std::wstring item(length, L'\0');
        if (length) item.resize(::MultiByteToWideChar(CP_ACP, 0, text, length, item.data(), length));
        ::SendDlgItemMessageW(hWnd, control, message == kComboAdd ? CB_ADDSTRING : LB_ADDSTRING, 0,
                              (LPARAM)item.c_str());
    }
}

// The dialog procedure the system calls from its dialog handling, after the framework's
// window procedure and the message map have passed a message on.
INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    CDialog* dialog = DialogOf(hWnd);
    if (!dialog) return FALSE;
    if (message == WM_INITDIALOG) {
        // Nothing may unwind through the system's dialog handling: a failed initialisation
        // is reported and ends the dialog.
        BOOL result = FALSE;
        AddInitialListItems(hWnd, dialog->GetTemplateId());
        try {
            result = dialog->OnInitDialog();
        } catch (CException* e) {
            Report(e);
            e->Delete();
            ::EndDialog(hWnd, -1);
            return FALSE;
        } catch (const std::bad_alloc&) {
            CMemoryException memory(false);
            Report(&memory);
            ::EndDialog(hWnd, -1);
            return FALSE;
        }
        if (Hook()) ::PostMessageW(hWnd, HookMessage(), 0, 0);
        return result;
    }
    if (message == HookMessage()) {
        // A copy, so that a hook may replace itself while it answers.
        if (auto hook = Hook()) hook(*dialog);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void AfxSetDialogHook(std::function<void(CDialog& dialog)> hook) {
    Hook() = std::move(hook);
}

// --- CDataExchange -------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (!control) Fail();
    m_hWndLastControl = control;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        // An edit shows what was refused selected.
        ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw Failure{};
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = TextOf(control);
    else
        ::SetWindowTextW(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int parsed = 0;
        if (!ParseInt(TextOf(control), parsed)) {
            AfxMessageBox(L"Please enter a whole number.", MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = parsed;
    } else {
        CString text;
        text.Format(L"%d", value);
        ::SetWindowTextW(control, text);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageW(control, BM_GETCHECK, 0, 0);
    else
        ::SendMessageW(control, BM_SETCHECK, (WPARAM)value, 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND button = control; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
        if (button != control && (::GetWindowLongPtrW(button, GWL_STYLE) & WS_GROUP)) break;
        if (!IsRadioButton(button)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (value < 0 && ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessageW(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageW(control, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageW(control, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageW(control, LB_GETCURSEL, 0, 0);
    else
        ::SendMessageW(control, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString text;
    text.Format(L"Please enter a number from %d to %d.", minVal, maxVal);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// --- CDialog -------------------------------------------------------------------------

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
    if (m_hWnd) return -1;  // already running
    HINSTANCE resources = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(resources, MAKEINTRESOURCEW(m_nIDTemplate), (LPCWSTR)RT_DIALOG);
    HGLOBAL loaded = found ? ::LoadResource(resources, found) : nullptr;
    auto* dialogTemplate = loaded ? static_cast<LPCDLGTEMPLATEW>(::LockResource(loaded)) : nullptr;
    if (!dialogTemplate) return -1;

    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
    // A child window cannot own a dialog; its top-level window does.
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);

    INT_PTR result = -1;
    AfxCreateHooked(this, [&] {
        result = ::DialogBoxIndirectParamW(AfxGetInstanceHandle(), dialogTemplate, owner, &DialogProc, 0);
    });
    return result;
}

void CDialog::EndDialog(int nResult) {
    if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}
