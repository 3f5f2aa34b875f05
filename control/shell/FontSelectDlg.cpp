/*
 * Implements the font dialog around the public m_format. OnInitDialog fills the face list from the
 * screen's font families and the size list from the fixed size steps, then sets the checks from
 * the format. Each control handler changes one field of m_format and invalidates the owner-drawn
 * preview, whose WM_DRAWITEM paints it through the static DrawPreview. The underline boxes form
 * one id range whose offset from the first id, plus kUnderlineSingle, is the underline kind.
 * ShowUnderline and OnUnderline therefore rely on the ids and the kinds running in the same order.
 */
#include "control/shell/FontSelectDlg.h"

#include <algorithm>

#include "control/base/Colours.h"
#include "control/base/FontSize.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/Units.h"
#include "control/res/DialogIds.h"

namespace {

// Callback for EnumFontFamiliesExW: the combo's handle travels in the LPARAM, and returning 1
// keeps the enumeration going.
int CALLBACK AddOfferedFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM list) {
    if (CFontSelectDlg::IsOfferedFamily(*font, fontType)) {
        // Families come once per character set; the list keeps one item per name.
        if (::SendMessageW((HWND)list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)font->lfFaceName) == CB_ERR)
            ::SendMessageW((HWND)list, CB_ADDSTRING, 0, (LPARAM)font->lfFaceName);
    }
    return 1;
}

// One black dot under a character between the two x positions, at the height y.
void DrawDot(HDC dc, int left, int right, int y) {
    // Centres a 2-pixel dot: for left 10 and right 20, m is (10 + 20 - 2) / 2 = 14, so the dot
    // spans 14 to 16.
    const int m = (left + right - 2) / 2;
    ::Ellipse(dc, m, y, m + 2, y + 2);
}

// Draws with the selected pen; LineTo leaves out the end point x1.
void DrawLine(HDC dc, int x0, int x1, int y) {
    ::MoveToEx(dc, x0, y, nullptr);
    ::LineTo(dc, x1, y);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFontSelectDlg, CDrawExtDialog)
ON_CONTROL(CBN_SELCHANGE, IDC_FONT_FACE, OnFaceChange)
ON_CONTROL(CBN_SELCHANGE, IDC_FONT_SIZE, OnSizeChange)
ON_CONTROL(BN_CLICKED, IDC_FONT_BOLD, OnBold)
ON_CONTROL(BN_CLICKED, IDC_FONT_ITALIC, OnItalic)
ON_COMMAND_RANGE(IDC_FONT_UNDERLINE_SINGLE, IDC_FONT_UNDERLINE_DOT, OnUnderline)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CFontSelectDlg::CFontSelectDlg(CWnd* pParent) : CDrawExtDialog(IDD_FONT_SELECT, pParent) {}

bool CFontSelectDlg::IsOfferedFamily(const LOGFONTW& font, DWORD fontType) {
    // Raster and vector fonts are never offered.
    if (!(fontType & TRUETYPE_FONTTYPE)) return false;
    // The '@' prefix is checked directly, and IsSymbolFontName decides the rest.
    if (font.lfFaceName[0] == L'@' || IsSymbolFontName(font.lfFaceName)) return false;
    switch (font.lfCharSet) {
    case ANSI_CHARSET:
    case DEFAULT_CHARSET:
    case SYMBOL_CHARSET:
    case GB2312_CHARSET:
    case CHINESEBIG5_CHARSET: return true;
    default: return false;
    }
}

void CFontSelectDlg::DoDataExchange(CDataExchange* pDX) {
    // Subclasses each button only on the first exchange; later exchanges find it attached and skip
    // it.
    if (!m_btnOK.GetSafeHwnd()) m_btnOK.SubclassWindow(pDX->PrepareCtrl(IDOK));
    if (!m_btnCancel.GetSafeHwnd()) m_btnCancel.SubclassWindow(pDX->PrepareCtrl(IDCANCEL));
}

BOOL CFontSelectDlg::OnInitDialog() {
    const BOOL result = CDrawExtDialog::OnInitDialog();
    FillFaces();
    FillSizes();
    CheckDlgButton(IDC_FONT_BOLD, m_format.bold ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FONT_ITALIC, m_format.italic ? BST_CHECKED : BST_UNCHECKED);
    ShowUnderline();
    return result;
}

void CFontSelectDlg::FillFaces() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FONT_FACE);
    if (!list) return;
    HDC dc = ::GetDC(m_hWnd);
    // DEFAULT_CHARSET enumerates the families of every character set, so one name can arrive
    // several times.
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(dc, &all, AddOfferedFamily, (LPARAM)list, 0);
    ::ReleaseDC(m_hWnd, dc);
    // The exact face, compared without case; a face no family has shows no selection.
    const LRESULT item = ::SendMessageW(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCWSTR)m_format.face);
    ::SendMessageW(list, CB_SETCURSEL, item == CB_ERR ? (WPARAM)-1 : (WPARAM)item, 0);
}

void CFontSelectDlg::FillSizes() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FONT_SIZE);
    if (!list) return;
    // The largest step first; the list shows the step nearest to the format's size.
    const int shown = SnapFontSize(m_format.size);
    // Item 0 stays selected when no step value equals the snapped size.
    int selected = 0;
    for (int k = FontSizeCount() - 1; k >= 0; --k) {
        const CString name = FontSizeName(k);
        const LRESULT item = ::SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)name);
        // A failed add returns CB_ERR or CB_ERRSPACE, both negative, and skips that step.
        if (item < 0) continue;
        ::SendMessageW(list, CB_SETITEMDATA, (WPARAM)item, (LPARAM)FontSizeValue(k));
        // The item data holds the step value that OnSizeChange reads back; the list text is only
        // shown.
        if (FontSizeValue(k) == shown) selected = (int)item;
    }
    ::SendMessageW(list, CB_SETCURSEL, (WPARAM)selected, 0);
}

void CFontSelectDlg::ShowUnderline() {
    // A box's kind is its id minus the first id plus kUnderlineSingle; for example, the second box
    // stands for kUnderlineSingle + 1.
    for (UINT id = IDC_FONT_UNDERLINE_SINGLE; id <= IDC_FONT_UNDERLINE_DOT; ++id)
        CheckDlgButton(
            id, m_format.underline == id - IDC_FONT_UNDERLINE_SINGLE + kUnderlineSingle ? BST_CHECKED : BST_UNCHECKED);
}

void CFontSelectDlg::RedrawPreview() {
    if (HWND preview = ::GetDlgItem(m_hWnd, IDC_FONT_PREVIEW)) ::InvalidateRect(preview, nullptr, TRUE);
}

void CFontSelectDlg::OnFaceChange() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FONT_FACE);
    const LRESULT item = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    // Without a selection the face stays unchanged.
    if (item == CB_ERR) return;
    const LRESULT length = ::SendMessageW(list, CB_GETLBTEXTLEN, (WPARAM)item, 0);
    if (length == CB_ERR) return;
    CString face;
    ::SendMessageW(list, CB_GETLBTEXT, (WPARAM)item, (LPARAM)face.GetBuffer((int)length + 1));
    face.ReleaseBuffer();
    m_format.face = face;
    RedrawPreview();
}

void CFontSelectDlg::OnSizeChange() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FONT_SIZE);
    const LRESULT item = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (item == CB_ERR) return;
    // Takes the step value that FillSizes stored as item data, cut to 16 bits.
    m_format.size = (int16_t)::SendMessageW(list, CB_GETITEMDATA, (WPARAM)item, 0);
    RedrawPreview();
}

void CFontSelectDlg::OnBold() {
    // Toggles the stored flag rather than reading the box, then sets the box to match.
    m_format.bold = m_format.bold ? 0 : 1;
    CheckDlgButton(IDC_FONT_BOLD, m_format.bold ? BST_CHECKED : BST_UNCHECKED);
    RedrawPreview();
}

void CFontSelectDlg::OnItalic() {
    // Same toggle as bold: the flag leads and the box follows.
    m_format.italic = m_format.italic ? 0 : 1;
    CheckDlgButton(IDC_FONT_ITALIC, m_format.italic ? BST_CHECKED : BST_UNCHECKED);
    RedrawPreview();
}

void CFontSelectDlg::OnUnderline(UINT nID) {
    // A box turns its own kind off again and replaces any other kind.
    const uint8_t kind = (uint8_t)(nID - IDC_FONT_UNDERLINE_SINGLE + kUnderlineSingle);
    m_format.underline = m_format.underline == kind ? kUnderlineNone : kind;
    ShowUnderline();
    RedrawPreview();
}

void CFontSelectDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item) {
    if (nIDCtl == IDC_FONT_PREVIEW) {
        // Only the preview is painted here; other owner-drawn items go to the base.
        DrawPreview(item->hDC, item->rcItem, m_format);
        return;
    }
    CDrawExtDialog::OnDrawItem(nIDCtl, item);
}

void CFontSelectDlg::DrawPreview(HDC dc, const RECT& rect, const CCharFormat& format) {
    HBRUSH white = (HBRUSH)::GetStockObject(WHITE_BRUSH);
    ::FillRect(dc, &rect, white);

    LOGFONTW description{};
    // The pixel height comes from the format's size through TwipsToPixels for this DC.
    description.lfHeight = TwipsToPixels(CDC::FromHandle(dc), 1, format.size);
    description.lfWeight = format.bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = format.italic ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    // lstrcpynW cuts a longer face to LF_FACESIZE - 1 characters and terminates it.
    lstrcpynW(description.lfFaceName, format.face, LF_FACESIZE);
    HFONT font = ::CreateFontIndirectW(&description);
    HGDIOBJ oldFont = ::SelectObject(dc, font);

    // The sample text is the face name itself.
    const CString& text = format.face;
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
    // Centres the text: a 200-pixel-wide rectangle at left 0 with a 120-pixel extent gives x = 40.
    const int x = (rect.right - rect.left - extent.cx) / 2 + rect.left;
    const int y = (rect.bottom - rect.top - extent.cy) / 2 + rect.top;
    // Every underline kind sits 4 pixels below the bottom of the text.
    const int lineY = y + extent.cy + 4;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);

    if (format.underline == kUnderlineDots) {
        HPEN pen = ::CreatePen(PS_SOLID, 2, kColourBlack);
        HBRUSH brush = ::CreateSolidBrush(kColourBlack);
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        HGDIOBJ oldBrush = ::SelectObject(dc, brush);
        // The per-character loop is capped at 1023 characters.
        const int count = std::min(text.GetLength(), 1023);
        int left = x;
        for (int i = 0; i < count; ++i) {
            const wchar_t c = text[i];
            SIZE size{};
            ::GetTextExtentPoint32W(dc, &c, 1, &size);
            ::TextOutW(dc, left, y, &c, 1);
            // Each character is measured and drawn alone, so its dot lands under its own centre.
            DrawDot(dc, left, left + size.cx, lineY);
            left += size.cx;
        }
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(brush);
        ::DeleteObject(pen);
    } else {
        ::TextOutW(dc, x, y, text, text.GetLength());
        if (format.underline == kUnderlineSingle || format.underline == kUnderlineDouble) {
            HPEN pen = ::CreatePen(PS_SOLID, 1, kColourBlack);
            HGDIOBJ oldPen = ::SelectObject(dc, pen);
            DrawLine(dc, x, x + extent.cx, lineY);
            if (format.underline == kUnderlineDouble) DrawLine(dc, x, x + extent.cx, lineY + 2);
            ::SelectObject(dc, oldPen);
            ::DeleteObject(pen);
        }
    }
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}
