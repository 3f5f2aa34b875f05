/*
 * A colour dialog built from a preview swatch, a property sheet hosted as a child window with two
 * pages, and a screen-picking mode. Page one holds hexagon pickers for colours and greys; page two
 * holds a spectrum, a luminance bar and RGB and HLS edit fields. Each page reports a change
 * through SetNewColor and brings the other page along through SetPageOne or SetPageTwo, so the
 * preview and both pages show one colour. On screens of 7 bits per pixel or fewer the dialog hands
 * over to the system colour dialog and ends at once. Screen picking runs its own message loop
 * under a window that covers the desktop. Ctrl+C or Ctrl+Insert copies the new colour as text.
 */
#include "uiframework/frames/ColorDialog.h"
#include "uiframework/frames/ColorBar.h"
#include <algorithm>
#include <cmath>
#include <commdlg.h>
#include "platform/App.h"
#include "platform/Dc.h"
#include "platform/Module.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"

IMPLEMENT_DYNCREATE(CColorPage1, CPropertyPage)
IMPLEMENT_DYNCREATE(CColorPage2, CPropertyPage)

int CKvoPColorDialog::s_nBitsPerPixel = -1;

namespace {

// A field's value: the integer part of value x 255 + 0.5, at most 255.
int ToField(double value) {
    // Scales 0..1 to 0..255 with rounding: 0.5 gives 128 (0.5 x 255 + 0.5 = 128.0) and 1.0 gives
    // 255; anything above 1 is capped at 255.
    return std::min(255, (int)(value * 255 + 0.5));
}

// A field back to 0..1: values above 254 count as 255.
double FromField(int value) {
    if (value > 254) value = 255;
    // Half a step is added, so 0 gives about 0.002 rather than 0, and 128 gives about 0.504; 255
    // would give just over 1, so it is capped at 1.
    return std::min(1.0, (value + 0.5) / 255);
}

// The window that catches the mouse during screen picking. It neither erases nor paints, so
// the screen stays visible through it, and hands mouse moves and presses to the dialog.
class CColorPickerOverlay : public CWnd {
public:
    explicit CColorPickerOverlay(CKvoPColorDialog* pDialog) : m_pDialog(pDialog) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_ERASEBKGND: return TRUE;
        // Validating without drawing stops the system from sending WM_PAINT again for the same
        // region.
        case WM_PAINT: ::ValidateRect(m_hWnd, nullptr); return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN: {
            // The coordinates are signed 16-bit halves, mapped from the overlay's client area to
            // the dialog's. The dialog's mouse-move handler reads the cursor position itself
            // anyway.
            POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            ::MapWindowPoints(m_hWnd, m_pDialog->m_hWnd, &pt, 1);
            m_pDialog->SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
            return 0;
        }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    CKvoPColorDialog* m_pDialog;
};

// Hands an owner-draw request for one of the pickers to it.
BOOL DrawPicker(LPDRAWITEMSTRUCT lpDIS, std::initializer_list<CKvoPColorPickerCtrl*> pickers) {
    // Pickers are matched by window handle. The m_hWnd test keeps a picker that has not been
    // subclassed yet (null handle) from matching.
    for (CKvoPColorPickerCtrl* picker : pickers)
        if (picker->m_hWnd && picker->m_hWnd == lpDIS->hwndItem) {
            picker->DrawItem(lpDIS);
            return TRUE;
        }
    return FALSE;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The sheet as a child window

BOOL CPropertySheetCtrl::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    // WS_EX_CONTROLPARENT lets dialog keyboard navigation such as Tab move into the controls of
    // the pages.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    LayoutPages();
    return TRUE;
}

// The tab control fills the client area. Each created page keeps its top-left corner and is
// stretched: its width is the client width minus three edge widths (300 wide with 2-pixel edges
// gives 294), and its height reaches one edge short of the bottom.
void CPropertySheetCtrl::LayoutPages() {
    CWnd* pTab = GetTabControl();
    if (!pTab) return;
    CRect client;
    GetClientRect(&client);
    pTab->MoveWindow(0, 0, client.Width(), client.Height());
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        // Pages without a window are skipped. They are laid out once a tab change creates and
        // shows them.
        if (!pPage || !pPage->m_hWnd) continue;
        CRect rect;
        pPage->GetWindowRect(&rect);
        ScreenToClient(&rect);
        pPage->MoveWindow(rect.left, rect.top, client.Width() - 3 * ::GetSystemMetrics(SM_CXEDGE),
                          client.Height() - rect.top - ::GetSystemMetrics(SM_CYEDGE));
    }
}

BOOL CPropertySheetCtrl::PreTranslateMessage(MSG* pMsg) {
    if (m_hAccel && ::TranslateAcceleratorW(m_hWnd, m_hAccel, pMsg)) return TRUE;
    return CPropertySheet::PreTranslateMessage(pMsg);
}

LRESULT CPropertySheetCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Layout runs after the base class has handled the message, so the sheet already has its new
    // size, or the newly selected page already exists.
    const LRESULT result = CPropertySheet::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE) LayoutPages();
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) LayoutPages();
    return result;
}

// ---------------------------------------------------------------------------------------
// The standard page

CColorPage1::CColorPage1() : CPropertyPage(IDD_KVOP_COLOR_PAGE1) {}

BOOL CColorPage1::OnInitDialog() {
    // The pickers are subclassed before the base OnInitDialog, so they are already picker objects
    // when the page initializes.
    m_hexpicker.SubclassDlgItem(IDC_KVOP_COLOR_HEXAGONS, this);
    m_hexpicker_greyscale.SubclassDlgItem(IDC_KVOP_COLOR_GREYS, this);
    CPropertyPage::OnInitDialog();
    m_hexpicker.SetPalette(m_pDialog->GetPalette());
    m_hexpicker.SetType(CKvoPColorPickerCtrl::HEX);
    m_hexpicker.SetColor(m_pDialog->GetColor());
    m_hexpicker_greyscale.SetPalette(m_pDialog->GetPalette());
    m_hexpicker_greyscale.SetType(CKvoPColorPickerCtrl::HEX_GREYSCALE);
    m_hexpicker_greyscale.SetColor(m_pDialog->GetColor());
    return TRUE;
}

BOOL CColorPage1::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_KVOP_COLOR_HEXAGONS || id == IDC_KVOP_COLOR_GREYS) {
        // A double-click on either picker closes the whole dialog with IDOK, keeping the colour
        // already passed to SetNewColor.
        if (code == BN_DOUBLECLICKED) {
            m_pDialog->EndDialog(IDOK);
            return TRUE;
        }
        // The clicked picker's colour goes to the dialog preview and to page two's fields. The
        // other picker takes the same colour so both agree. SetPageOne is not needed because this
        // page updates itself.
        CKvoPColorPickerCtrl& from = id == IDC_KVOP_COLOR_HEXAGONS ? m_hexpicker : m_hexpicker_greyscale;
        CKvoPColorPickerCtrl& other = id == IDC_KVOP_COLOR_HEXAGONS ? m_hexpicker_greyscale : m_hexpicker;
        const COLORREF color = from.GetColor();
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageTwo(GetRValue(color), GetGValue(color), GetBValue(color));
        other.SetColor(color);
        other.RedrawWindow();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CColorPage1::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM && DrawPicker((LPDRAWITEMSTRUCT)lParam, {&m_hexpicker, &m_hexpicker_greyscale}))
        return TRUE;
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// The custom page

CColorPage2::CColorPage2() : CPropertyPage(IDD_KVOP_COLOR_PAGE2) {}

void CColorPage2::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KVOP_COLOR_RED, m_r);
    DDX_Text(pDX, IDC_KVOP_COLOR_GREEN, m_g);
    DDX_Text(pDX, IDC_KVOP_COLOR_BLUE, m_b);
    DDX_Text(pDX, IDC_KVOP_COLOR_LUMINANCE, m_l);
    DDX_Text(pDX, IDC_KVOP_COLOR_SATURATION, m_s);
    DDX_Text(pDX, IDC_KVOP_COLOR_HUE, m_h);
}

BOOL CColorPage2::OnInitDialog() {
    m_wndLum.SubclassDlgItem(IDC_KVOP_COLOR_LUMINANCE_BAR, this);
    m_wndColorPicker.SubclassDlgItem(IDC_KVOP_COLOR_SPECTRUM, this);
    CPropertyPage::OnInitDialog();
    m_wndColorPicker.SetPalette(m_pDialog->GetPalette());
    m_wndColorPicker.SetType(CKvoPColorPickerCtrl::PICKER);
    m_wndLum.SetPalette(m_pDialog->GetPalette());
    m_wndLum.SetType(CKvoPColorPickerCtrl::LUMINANCE);
    m_wndLum.SetHLS(m_wndColorPicker.GetHue(), m_wndColorPicker.GetLuminance(), m_wndColorPicker.GetSaturation(),
                    FALSE);
    m_wndLum.SetLuminanceBarWidth(14);
    // Each spin control gets the range 0..255. The loop stops at the first missing id, so the spin
    // ids must be consecutive.
    for (UINT id = IDC_KVOP_COLOR_SPIN_FIRST; id <= IDC_KVOP_COLOR_SPIN_LAST; ++id) {
        HWND spin = ::GetDlgItem(m_hWnd, id);
        if (!spin) break;
        ::SendMessageW(spin, UDM_SETRANGE32, 0, 255);
    }
    // Until this point, EN_CHANGE notifications raised while the base class initializes are
    // ignored by OnRGBChanged and OnHLSChanged.
    m_bIsReady = TRUE;
    // m_r, m_g and m_b may already hold a colour given by SetPageTwo before this page had a
    // window. Setup now pushes that colour to the controls and fields.
    Setup(m_r, m_g, m_b);
    return TRUE;
}

// Reads three edit fields with consecutive ids starting at first. Any empty field, trailing
// non-digit or negative value gives FALSE. Values are capped at 100000, so "300" reads as 300 and
// the caller caps it at 255, while "12a" fails.
BOOL CColorPage2::ReadFields(UINT first, int& a, int& b, int& c) const {
    int* values[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        wchar_t text[16] = {};
        ::GetDlgItemTextW(m_hWnd, first + i, text, 16);
        if (!text[0]) return FALSE;
        wchar_t* end = nullptr;
        const long v = std::wcstol(text, &end, 10);
        if (*end || v < 0) return FALSE;
        *values[i] = (int)std::min(v, 100000L);
    }
    return TRUE;
}

// m_bInUpdate makes the EN_CHANGE notifications raised by UpdateData(FALSE) return early, so
// rewriting the fields does not loop back into the handlers.
void CColorPage2::ShowFields() {
    m_bInUpdate = TRUE;
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
}

void CColorPage2::HlsFieldsFrom(const CKvoPColorPickerCtrl& ctrl) {
    m_h = ToField(ctrl.GetHue());
    m_l = ToField(ctrl.GetLuminance());
    m_s = ToField(ctrl.GetSaturation());
}

void CColorPage2::OnRGBChanged() {
    if (m_bInUpdate || !m_bIsReady) return;
    int r, g, b;
    if (!ReadFields(IDC_KVOP_COLOR_RED, r, g, b)) return;
    // Values over 255 are capped. The UpdateData(FALSE) below then rewrites the fields, so a typed
    // 300 shows as 255.
    m_r = std::min(r, 255);
    m_g = std::min(g, 255);
    m_b = std::min(b, 255);
    m_bInUpdate = TRUE;
    const COLORREF color = RGB(m_r, m_g, m_b);
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    double hue, lum, sat;
    // HLS comes from the RGB colour and is shown in fields scaled by ToField; for example, a
    // luminance of 0.5 shows as 128.
    CKvoPDrawManager::RgbToHls(color, &hue, &lum, &sat);
    m_h = ToField(hue);
    m_l = ToField(lum);
    m_s = ToField(sat);
    UpdateData(FALSE);
    m_wndColorPicker.SetHLS(hue, lum, sat, TRUE);
    m_wndLum.SetHLS(hue, lum, sat, TRUE);
    m_bInUpdate = FALSE;
}

void CColorPage2::OnHLSChanged() {
    if (m_bInUpdate || !m_bIsReady) return;
    int l, s, h;
    // The fields are read in the order luminance, saturation, hue, so those ids must be
    // consecutive in that order; the range check in OnCommand relies on this too.
    if (!ReadFields(IDC_KVOP_COLOR_LUMINANCE, l, s, h)) return;
    const double lum = FromField(l), sat = FromField(s), hue = FromField(h);
    const COLORREF color = CKvoPDrawManager::HlsToRgb(hue, lum, sat);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    // The HLS fields are capped at 255 here, while the colour was computed from the uncapped
    // values through FromField, which caps them at 1.
    m_l = std::min(l, 255);
    m_s = std::min(s, 255);
    m_h = std::min(h, 255);
    ShowFields();
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    m_wndColorPicker.SetHLS(hue, lum, sat, TRUE);
    m_wndLum.SetHLS(hue, lum, sat, TRUE);
}

void CColorPage2::OnLuminance() {
    // Only luminance comes from the bar. The spectrum's resulting colour then sets the RGB and HLS
    // fields, page one and the preview.
    m_wndColorPicker.SetHLS(-1, m_wndLum.GetLuminance(), -1, TRUE);
    HlsFieldsFrom(m_wndColorPicker);
    const COLORREF color = m_wndColorPicker.GetColor();
    m_pDialog->SetNewColor(color);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    ShowFields();
}

void CColorPage2::OnColour() {
    const COLORREF color = m_wndColorPicker.GetColor();
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    // The luminance bar follows the spectrum's hue and saturation; luminance is passed as -1.
    m_wndLum.SetHLS(m_wndColorPicker.GetHue(), -1, m_wndColorPicker.GetSaturation(), TRUE);
    RedrawWindow();
    HlsFieldsFrom(m_wndColorPicker);
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    ShowFields();
}

void CColorPage2::Setup(int R, int G, int B) {
    m_r = R;
    m_g = G;
    m_b = B;
    double hue, lum, sat;
    CKvoPDrawManager::RgbToHls(RGB(R, G, B), &hue, &lum, &sat);
    // Controls are redrawn only if their windows exist, because SetPageTwo can call Setup before
    // this page is created.
    m_wndColorPicker.SetHLS(hue, lum, sat, m_wndColorPicker.m_hWnd != nullptr);
    m_wndLum.SetHLS(hue, lum, sat, m_wndLum.m_hWnd != nullptr);
    m_h = ToField(hue);
    m_l = ToField(lum);
    m_s = ToField(sat);
    // Without a page window the values stay in the members until OnInitDialog shows them.
    if (m_hWnd) ShowFields();
}

BOOL CColorPage2::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        // The comma operator runs the handler and then returns TRUE. Both ranges rely on
        // consecutive ids.
        if (id >= IDC_KVOP_COLOR_RED && id <= IDC_KVOP_COLOR_BLUE) return OnRGBChanged(), TRUE;
        if (id >= IDC_KVOP_COLOR_LUMINANCE && id <= IDC_KVOP_COLOR_HUE) return OnHLSChanged(), TRUE;
    }
    // Notification code 0 is BN_CLICKED, sent by the luminance bar.
    if (id == IDC_KVOP_COLOR_LUMINANCE_BAR && code == 0) return OnLuminance(), TRUE;
    if (id == IDC_KVOP_COLOR_SPECTRUM) {
        if (code == BN_DOUBLECLICKED) {
            m_pDialog->EndDialog(IDOK);
            return TRUE;
        }
        if (code == 0) return OnColour(), TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CColorPage2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM && DrawPicker((LPDRAWITEMSTRUCT)lParam, {&m_wndLum, &m_wndColorPicker})) return TRUE;
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// The dialog

CKvoPColorDialog::CKvoPColorDialog(COLORREF clrInit, DWORD, CWnd* pParentWnd, HPALETTE hPal)
    : CKvoPDialog(IDD_KVOP_COLOR_DIALOG, pParentWnd), m_CurrentColor(clrInit), m_NewColor(clrInit) {
    // A palette from the caller is wrapped but marked as not owned, so it is never rebuilt or
    // deleted here.
    if (hPal) {
        m_pPalSys = CPalette::FromHandle(hPal);
        m_bIsMyPalette = FALSE;
    }
}

CKvoPColorDialog::~CKvoPColorDialog() {
    // Only the pages and an owned palette are deleted here.
    delete m_pColourSheetOne;
    delete m_pColourSheetTwo;
    if (m_bIsMyPalette) delete m_pPalSys;
}

int CKvoPColorDialog::BitsPerPixel() const {
    // A positive s_nBitsPerPixel overrides the screen's depth.
    if (s_nBitsPerPixel > 0) return s_nBitsPerPixel;
    CClientDC dc(nullptr);
    return dc.GetDeviceCaps(BITSPIXEL);
}

void CKvoPColorDialog::RebuildPalette() {
    if (!m_bIsMyPalette) return;
    delete m_pPalSys;
    m_pPalSys = new CPalette;
    // LOGPALETTE holds a single entry, so 255 more are appended to make room for all 256
    // system-palette entries.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[255];
    } pal{};
    pal.header.palVersion = 0x300;
    pal.header.palNumEntries = 256;
    CClientDC dc(nullptr);
    ::GetSystemPaletteEntries(dc.m_hDC, 0, 256, pal.header.palPalEntry);
    m_pPalSys->CreatePalette(&pal.header);
}

BOOL CKvoPColorDialog::OnInitDialog() {
    m_btnColorSelect.SubclassDlgItem(IDC_KVOP_COLOR_SELECT, this);
    m_wndStaticPlaceHolder.SubclassDlgItem(IDC_KVOP_COLOR_SHEET, this);
    m_wndColors.SubclassDlgItem(IDC_KVOP_COLOR_PREVIEW, this);
    CKvoPDialog::OnInitDialog();
    if (CWnd* main = AfxGetMainWnd())
        if (main->GetExStyle() & WS_EX_LAYOUTRTL) ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    // On a screen of 7 bits per pixel or fewer, the system dialog replaces this one and this
    // dialog ends with its result.
    if (BitsPerPixel() <= 7) {
        RunCommonDialog();
        return TRUE;
    }
    // A palette is built only if the caller gave none.
    if (!m_pPalSys) RebuildPalette();
    m_wndColors.SetType(CKvoPColorPickerCtrl::PREVIEW);
    m_wndColors.SetPalette(m_pPalSys);
    m_wndColors.SetStartingColor(m_CurrentColor);
    m_wndColors.SetColor(m_NewColor);

    m_pPropSheet = new CPropertySheetCtrl(L"", this);
    m_pColourSheetOne = new CColorPage1;
    m_pColourSheetOne->m_pDialog = this;
    m_pColourSheetTwo = new CColorPage2;
    m_pColourSheetTwo->m_pDialog = this;
    m_pPropSheet->AddPage(m_pColourSheetOne);
    m_pPropSheet->AddPage(m_pColourSheetTwo);
    CRect rect;
    m_wndStaticPlaceHolder.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // If the sheet cannot be created it is discarded and the dialog runs without pages. The page
    // pointers stay set.
    if (m_pPropSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS)) {
        m_pPropSheet->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        delete m_pPropSheet;
        m_pPropSheet = nullptr;
    }

    // Both pages start from the current colour. Page two only stores it until its window is
    // created.
    SetPageOne(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));
    SetPageTwo(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));
    if (HBITMAP hbmp = (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_KVOP_COLOR_SELECT),
                                             IMAGE_BITMAP, 0, 0, 0))
        m_btnColorSelect.SetImage(hbmp, TRUE);
    // The cursor may fail to load; every use checks it for null.
    m_hcurPicker = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_KVOP_CURSOR_PICK));
    return TRUE;
}

void CKvoPColorDialog::RunCommonDialog() {
    COLORREF chosen = m_CurrentColor;
    // The system dialog is owned by this dialog's parent. m_NewColor changes only on OK.
    const BOOL ok = KvoOpenColorDialog(GetParent() ? GetParent()->m_hWnd : nullptr, TRUE, m_CurrentColor, chosen);
    if (ok) m_NewColor = chosen;
    EndDialog(ok ? IDOK : IDCANCEL);
}

void CKvoPColorDialog::SetNewColor(COLORREF rgb) {
    m_NewColor = rgb;
    // On an 8-bit screen the preview shows the nearest palette entry, while m_NewColor keeps the
    // exact colour.
    if (BitsPerPixel() == 8 && m_pPalSys && m_pPalSys->m_hObject) {
        const UINT index = ::GetNearestPaletteIndex((HPALETTE)m_pPalSys->m_hObject, rgb);
        PALETTEENTRY entry{};
        ::GetPaletteEntries((HPALETTE)m_pPalSys->m_hObject, index, 1, &entry);
        m_wndColors.SetColor(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    } else {
        m_wndColors.SetColor(rgb);
    }
    // The preview is redrawn at once because the picking loop may not let a normal paint through.
    if (m_wndColors.m_hWnd) m_wndColors.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKvoPColorDialog::SetPageOne(BYTE R, BYTE G, BYTE B) {
    // Null before OnInitDialog, or when the system dialog was used instead of the pages.
    if (!m_pColourSheetOne) return;
    m_pColourSheetOne->m_hexpicker.SetColor(RGB(R, G, B));
    m_pColourSheetOne->m_hexpicker_greyscale.SetColor(RGB(R, G, B));
}

void CKvoPColorDialog::SetPageTwo(BYTE R, BYTE G, BYTE B) {
    if (m_pColourSheetTwo) m_pColourSheetTwo->Setup(R, G, B);
}

void CKvoPColorDialog::OnColorSelect() {
    // The loop below dispatches messages, so a second click on the button must not start a nested
    // loop.
    if (m_bPickerMode) return;
    m_bPickerMode = TRUE;
    if (m_hcurPicker) ::SetCursor(m_hcurPicker);

    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    auto* overlay = new CColorPickerOverlay(this);
    LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS, m_hcurPicker, (HBRUSH)(COLOR_BTNFACE + 1));
    // The overlay covers the desktop rectangle and shows the picker cursor.
    if (!overlay->CreateEx(0, cls, L"", WS_POPUP | WS_VISIBLE, desktop, nullptr, 0)) {
        delete overlay;
        m_bPickerMode = FALSE;
        return;
    }
    ::SetForegroundWindow(m_hWnd);
    ::BringWindowToTop(m_hWnd);
    // With capture set, mouse messages come to the dialog, whose WM_MOUSEMOVE and WM_LBUTTONDOWN
    // handlers sample and commit.
    SetCapture();
    // Kept so that Escape can restore the colour from before picking began.
    const COLORREF remembered = m_NewColor;

    // The loop runs until a click (WM_LBUTTONDOWN clears the flag), Escape, Return or WM_QUIT.
    while (m_bPickerMode) {
        MSG msg;
        // WaitMessage keeps the loop from spinning while the queue is empty.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The application is ending: the quit goes on to the outer loop.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        // Every key press is swallowed. Return ends picking with the sampled colour in the
        // preview, but unlike a click it does not call SetPageOne or SetPageTwo.
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE) {
                SetNewColor(remembered);
                m_bPickerMode = FALSE;
            } else if (msg.wParam == VK_RETURN) {
                m_bPickerMode = FALSE;
            }
            continue;
        }
        CWinApp* app = AfxGetApp();
        const BOOL handled = app ? app->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg);
        if (!handled) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // OnIdle lets idle-time updates run while this loop replaces the application's loop.
        if (app) app->OnIdle(0);
    }

    ::ReleaseCapture();
    overlay->DestroyWindow();
    delete overlay;
    // Cleared again because a WM_QUIT leaves the loop with the flag still set.
    m_bPickerMode = FALSE;
}

BOOL CKvoPColorDialog::PreTranslateMessage(MSG* pMsg) {
    // The high bit of GetKeyState means Ctrl is down. The key message still goes on to the base
    // class afterwards.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT) &&
        (::GetKeyState(VK_CONTROL) & 0x8000)) {
        if (::OpenClipboard(m_hWnd)) {
            ::EmptyClipboard();
            CString text;
            text.Format(L"RGB (%d, %d, %d)", GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
            // Includes the terminator: "RGB (0, 0, 0)" is 13 characters, so 28 bytes.
            const size_t bytes = (text.GetLength() + 1) * sizeof(wchar_t);
            if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
                if (void* p = ::GlobalLock(block)) {
                    memcpy(p, (LPCWSTR)text, bytes);
                    ::GlobalUnlock(block);
                    // Once SetClipboardData succeeds the clipboard owns the block; otherwise the
                    // block is freed here.
                    if (!::SetClipboardData(CF_UNICODETEXT, block)) ::GlobalFree(block);
                } else {
                    ::GlobalFree(block);
                }
            }
            ::CloseClipboard();
        }
    }
    return CKvoPDialog::PreTranslateMessage(pMsg);
}

LRESULT CKvoPColorDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_KVOP_COLOR_SELECT && HIWORD(wParam) == BN_CLICKED) {
            OnColorSelect();
            return 0;
        }
        break;
    case WM_DRAWITEM:
        if (DrawPicker((LPDRAWITEMSTRUCT)lParam, {&m_wndColors})) return TRUE;
        break;
    case WM_SETCURSOR:
        if (m_bPickerMode && m_hcurPicker) {
            ::SetCursor(m_hcurPicker);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_bPickerMode) {
            POINT pt;
            ::GetCursorPos(&pt);
            HDC screen = ::GetDC(nullptr);
            // The pixel is read at the cursor's screen position. GetPixel returns CLR_INVALID on
            // failure, and that value leaves the colour unchanged.
            const COLORREF color = ::GetPixel(screen, pt.x, pt.y);
            ::ReleaseDC(nullptr, screen);
            if (color != CLR_INVALID) SetNewColor(color);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        if (m_bPickerMode) {
            // A click commits the sampled colour to both pages, and clearing the flag ends the
            // picking loop.
            m_bPickerMode = FALSE;
            SetPageOne(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
            SetPageTwo(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
            return 0;
        }
        break;
    case WM_SYSCOLORCHANGE:
        kvoGlobalData.UpdateSysColors();
        // This applies only to an owned palette. It is rebuilt from the new system palette, or, if
        // the screen now has 7 bits per pixel or fewer, the dialog hides and hands over to the
        // system dialog.
        if (m_bIsMyPalette) {
            if (BitsPerPixel() > 7) {
                RebuildPalette();
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            } else {
                ShowWindow(SW_HIDE);
                RunCommonDialog();
            }
        }
        break;
    case WM_DESTROY:
        if (m_bIsMyPalette) {
            // Nulled so the destructor's delete of an owned palette does not free it twice.
            delete m_pPalSys;
            m_pPalSys = nullptr;
        }
        break;
    }
    return CKvoPDialog::WindowProc(message, wParam, lParam);
}
