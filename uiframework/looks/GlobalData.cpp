/*
 * Fills the process-wide drawing record from a CKvoPSystemSource and supplies the framework's free
 * window helpers. The constructor runs the colour, font and work-area refreshes in that order,
 * then reads icon metrics and the system version and binds optional functions from UxTheme and
 * USER32 at run time. CleanUp frees the fonts, the light brush and those modules, and clears the
 * function pointers with them. UpdateSysColors and UpdateFonts call their registered listeners
 * last, so each listener sees a consistent record. KvoCleanUp cleans the record, runs each
 * registered handler in order, and then asks the visual manager to destroy its instance.
 */
#include "uiframework/looks/GlobalData.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cwchar>
#include "platform/Exceptions.h"
#include "platform/Module.h"
#include "uiframework/looks/VisualManager.h"

// These names are shared through the header's extern declarations. UpdateFonts copies them into
// LOGFONTW face fields, truncated to LF_FACESIZE - 1 characters.
const wchar_t kKvoFaceTahoma[] = L"Tahoma";
const wchar_t kKvoFaceMsSansSerif[] = L"MS Sans Serif";
const wchar_t kKvoFaceArial[] = L"Arial";
const wchar_t kKvoFaceMarlett[] = L"Marlett";

// ---------------------------------------------------------------- system source

COLORREF CKvoPSystemSource::GetSysColor(int index) const {
    // The defaults read straight from the live system, so each refresh of a record built on the
    // default source sees the current settings.
    return ::GetSysColor(index);
}
HBRUSH CKvoPSystemSource::GetSysColorBrush(int index) const {
    return ::GetSysColorBrush(index);
}
int CKvoPSystemSource::GetSystemMetrics(int index) const {
    return ::GetSystemMetrics(index);
}

int CKvoPSystemSource::GetScreenBitsPerPixel() const {
    HDC dc = ::GetDC(nullptr);
    // The value is BITSPIXEL times PLANES, so a planar device counts all its planes. It is 0 when
    // no screen DC could be had, and MakeLightBrush then takes the palettized branch and makes the
    // pattern brush.
    int bpp = dc ? ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES) : 0;
    if (dc) ::ReleaseDC(nullptr, dc);
    return bpp;
}

BYTE CKvoPSystemSource::GetScreenCharset() const {
    HDC dc = ::GetDC(nullptr);
    int charset = dc ? ::GetTextCharsetInfo(dc, nullptr, 0) : DEFAULT_CHARSET;
    if (dc) ::ReleaseDC(nullptr, dc);
    // A missing DC and a failing call both give DEFAULT_CHARSET. Any negative value is also mapped
    // to DEFAULT_CHARSET before the narrowing cast to BYTE.
    return charset == DEFAULT_CHARSET || charset < 0 ? (BYTE)DEFAULT_CHARSET : (BYTE)charset;
}

BOOL CKvoPSystemSource::GetNonClientMetrics(NONCLIENTMETRICSW& metrics) const {
    // The layout without the padded border field is accepted by every system version.
    constexpr UINT kLegacySize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    static_assert(kLegacySize == 500);
    // Zeroing first leaves the padded border field, and any field the system does not fill, at 0.
    ZeroMemory(&metrics, sizeof metrics);
    metrics.cbSize = kLegacySize;
    return ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kLegacySize, &metrics, 0);
}

namespace {
// EnumFontFamiliesW callback. lParam carries the wanted name and a found flag; returning 0 ends
// the enumeration at the first exact match, and 1 asks for the next family.
int CALLBACK FindFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    auto* want = reinterpret_cast<std::pair<LPCWSTR, bool>*>(lParam);
    if (std::wcscmp(lf->lfFaceName, want->first) == 0) {
        want->second = true;
        return 0;  // found: stop
    }
    return 1;
}
}  // namespace

BOOL CKvoPSystemSource::HasFontFamily(LPCWSTR faceName) const {
    HDC dc = ::GetDC(nullptr);
    // Without a screen DC the family counts as missing, so UpdateFonts picks MS Sans Serif.
    if (!dc) return FALSE;
    std::pair<LPCWSTR, bool> want{faceName, false};
    ::EnumFontFamiliesW(dc, nullptr, FindFamily, reinterpret_cast<LPARAM>(&want));
    ::ReleaseDC(nullptr, dc);
    return want.second;
}

namespace {
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM lParam) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose info cannot be read is skipped but enumeration continues, so the list can
    // hold fewer rectangles than there are monitors.
    if (::GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<CRect>*>(lParam)->push_back(CRect(info.rcWork));
    return TRUE;
}
}  // namespace

BOOL CKvoPSystemSource::GetMonitorWorkAreas(std::vector<CRect>& areas) const {
    // TRUE only means the enumeration ran; the list may still be empty, and UpdateWorkArea's union
    // then stays the empty rect at the origin.
    return ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&areas));
}

BOOL CKvoPSystemSource::GetPrimaryWorkArea(CRect& area) const {
    return ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
}

void CKvoPSystemSource::GetVersion(DWORD& platformId, DWORD& major, DWORD& minor) const {
    OSVERSIONINFOW info{};
    // info is zero-initialised, so the three outputs are 0 if the call fails.
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExW(&info);
#pragma GCC diagnostic pop
    platformId = info.dwPlatformId;
    major = info.dwMajorVersion;
    minor = info.dwMinorVersion;
}

CKvoPSystemSource& KvoGetSystemSource() {
    // Being a function-local static, it is built on first call. That lets the constructor of the
    // namespace-scope kvoGlobalData use it during module start-up.
    static CKvoPSystemSource source;
    return source;
}

int KvoSmallFontHeight(int height) {
    // The cast truncates toward zero. Example: -11 gives (11 + 1) x 2/3 = 8, returned as -8; 12
    // gives 13 x 2/3 = 8.67, which truncates to 8.
    int scaled = (int)((std::abs(height) + 1) * 0.6666666666666666);
    return height < 0 ? -scaled : scaled;
}

// ---------------------------------------------------------------- the record

CKvoPGlobalData kvoGlobalData;

CKvoPGlobalData::CKvoPGlobalData(const CKvoPSystemSource* source) : m_source(source ? *source : KvoGetSystemSource()) {
    // The three refreshes run before the version flags and bound functions are set; none of them
    // reads those.
    UpdateSysColors();
    UpdateFonts();
    UpdateWorkArea();

    m_sizeSmallIcon_cx = m_source.GetSystemMetrics(SM_CXSMICON);
    m_sizeSmallIcon_cy = m_source.GetSystemMetrics(SM_CYSMICON);

    DWORD platformId = 0, major = 0, minor = 0;
    m_source.GetVersion(platformId, major, minor);
    // Examples: NT 4.0 sets NT4 and clears newer; a 9x system at 4.10 counts as newer, but one at
    // 4.0 does not; NT 5.x and later count as newer. The remote-session metric is only asked on NT
    // 5 or later and is 0 otherwise.
    m_bIsWindowsNT4 = platformId == VER_PLATFORM_WIN32_NT && major < 5;
    m_bIsWindows9x = platformId == VER_PLATFORM_WIN32_WINDOWS;
    m_bIsNewerSystem = !m_bIsWindowsNT4 && (major > 4 || (major == 4 && minor != 0));
    m_bIsRemoteSession =
        platformId == VER_PLATFORM_WIN32_NT && major >= 5 ? m_source.GetSystemMetrics(SM_REMOTESESSION) : 0;

    // UxTheme is loaded at run time, so where it is absent the pointer stays null and
    // DrawParentBackground falls back to WM_ERASEBKGND. The cast through void* turns the FARPROC
    // into the typed pointer.
    m_hinstUXThemeDLL = ::LoadLibraryW(L"UxTheme.dll");
    if (m_hinstUXThemeDLL)
        m_pfDrawThemeParentBackground = reinterpret_cast<DrawThemeParentBackgroundFn>(
            reinterpret_cast<void*>(::GetProcAddress(m_hinstUXThemeDLL, "DrawThemeParentBackground")));
    if (m_bIsNewerSystem) {
        // USER32 is loaded again only on newer systems, taking a reference that CleanUp releases.
        // Elsewhere the pointer stays null and SetLayeredAttributes answers FALSE.
        m_hinstUser32 = ::LoadLibraryW(L"USER32.DLL");
        if (m_hinstUser32)
            m_pfSetLayeredWindowAttributes = reinterpret_cast<SetLayeredAttribFn>(
                reinterpret_cast<void*>(::GetProcAddress(m_hinstUser32, "SetLayeredWindowAttributes")));
    }
    m_pfNotifyWinEvent = nullptr;
    m_pfAccessibleObjectResult = nullptr;
    m_hinstAccDLL = nullptr;
    m_nMaxToolTipWidth = -1;
    m_bUseHighColorImages = TRUE;
    // The real value comes with the next colour refresh (the look's creation makes one).
    m_bIsBlackHighContrast = FALSE;
}

CKvoPGlobalData::~CKvoPGlobalData() {
    CleanUp();
    // The wrappers delete the remaining fonts, pens and brushes.
}

void CKvoPGlobalData::CleanUp() {
    m_brLight.DeleteObject();
    for (CFont* font : {&m_fontRegular, &m_fontBold, &m_fontUnderline, &m_fontVertDown, &m_fontVertUp, &m_fontStatus})
        font->DeleteObject();
    // The theme function lives in the module freed here, so its address goes too.
    m_pfDrawThemeParentBackground = nullptr;
    m_pfSetLayeredWindowAttributes = nullptr;
    m_pfNotifyWinEvent = nullptr;
    m_pfAccessibleObjectResult = nullptr;
    // Each module handle is nulled after it is freed, so a second CleanUp (from KvoCleanUp and
    // then the destructor) frees nothing twice.
    for (HMODULE* module : {&m_hinstUXThemeDLL, &m_hinstUser32, &m_hinstAccDLL}) {
        if (*module) ::FreeLibrary(*module);
        *module = nullptr;
    }
}

void CKvoPGlobalData::UpdateSysColors() {
    const CKvoPSystemSource& s = m_source;
    // Each system/bar pair is loaded from the same index, so the two sets are equal until a look
    // overwrites the bar set.
    m_clrBtnFace = m_clrBarFace = s.GetSysColor(COLOR_BTNFACE);
    m_clrBtnShadow = m_clrBarShadow = s.GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnHilite = m_clrBarHilite = s.GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBtnText = m_clrBarText = s.GetSysColor(COLOR_BTNTEXT);
    m_clrWindowFrame = s.GetSysColor(COLOR_WINDOWFRAME);
    m_clrBtnDkShadow = m_clrBarDkShadow = s.GetSysColor(COLOR_3DDKSHADOW);
    m_clrBtnLight = m_clrBarLight = s.GetSysColor(COLOR_3DLIGHT);
    m_clrGrayedText = s.GetSysColor(COLOR_GRAYTEXT);
    m_clrHilite = s.GetSysColor(COLOR_HIGHLIGHT);
    m_clrTextHilite = s.GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrWindow = m_clrBarWindow = s.GetSysColor(COLOR_WINDOW);
    // The hot link colour is a fixed blue, not a system colour, so a scheme change leaves it
    // alone.
    m_clrHotLinkText = RGB(0, 0, 255);

    m_clrWindowText = s.GetSysColor(COLOR_WINDOWTEXT);
    m_clrCaptionText = s.GetSysColor(COLOR_CAPTIONTEXT);
    m_clrMenuText = s.GetSysColor(COLOR_MENUTEXT);
    m_clrActiveCaption = s.GetSysColor(COLOR_ACTIVECAPTION);
    m_clrInactiveCaption = s.GetSysColor(COLOR_INACTIVECAPTION);
    m_clrInactiveCaptionText = s.GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    m_clrActiveBorder = s.GetSysColor(COLOR_ACTIVEBORDER);
    m_clrInactiveBorder = s.GetSysColor(COLOR_INACTIVEBORDER);

    // These are the system's own cached brushes; the record never deletes them. Only the CBrush
    // and CPen members below are owned.
    m_hbrBtnHighlight = s.GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    m_hbrBtnShadow = s.GetSysColorBrush(COLOR_BTNSHADOW);
    m_hbrWindow = s.GetSysColorBrush(COLOR_WINDOW);

    // CreateSolidBrush/CreatePen replace the object the wrapper held.
    m_brBtnFace.CreateSolidBrush(m_clrBtnFace);
    m_brBarFace.CreateSolidBrush(m_clrBarFace);
    m_brActiveCaption.CreateSolidBrush(m_clrActiveCaption);
    m_brInactiveCaption.CreateSolidBrush(m_clrInactiveCaption);
    m_brHilite.CreateSolidBrush(m_clrHilite);
    // The "black" brush uses the 3D dark-shadow colour, not literal black.
    m_brBlack.CreateSolidBrush(m_clrBtnDkShadow);
    m_brBarWindow.CreateSolidBrush(m_clrBarWindow);
    m_penHilite.CreatePen(PS_SOLID, 1, m_clrHilite);
    m_penBarFace.CreatePen(PS_SOLID, 1, m_clrBarFace);
    m_penBarShadow.CreatePen(PS_SOLID, 1, m_clrBarShadow);

    // The depth is re-read before MakeLightBrush because that function chooses between a solid
    // brush and a pattern brush by it.
    m_nBitsPerPixel = s.GetScreenBitsPerPixel();
    MakeLightBrush();

    // Black high contrast is recognised only by this exact pair: white 3D light and black button
    // face. Both are read fresh from the source, not from the cached fields.
    m_bIsBlackHighContrast =
        s.GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) && s.GetSysColor(COLOR_BTNFACE) == RGB(0, 0, 0);

    for (Listener fn : m_sysColorListeners) fn(*this);
}

void CKvoPGlobalData::MakeLightBrush() {
    m_brLight.DeleteObject();
    if (m_nBitsPerPixel > 8) {
        COLORREF face = m_clrBtnFace, hi = m_clrBtnHilite;
        // The integer halving truncates toward zero. Examples: face 192 and highlight 255 give 192
        // + 63/2 = 223; face 255 and highlight 0 give 255 - 127 = 128.
        auto mid = [](int f, int h) { return f + (h - f) / 2; };
        m_brLight.CreateSolidBrush(RGB(mid(GetRValue(face), GetRValue(hi)), mid(GetGValue(face), GetGValue(hi)),
                                       mid(GetBValue(face), GetBValue(hi))));
        return;
    }
    // A checkerboard of face (bit 0) and 3D highlight (bit 1) for palettized screens.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
        DWORD rows[8];
    } dib{};
    dib.header.biSize = sizeof dib.header;
    dib.header.biWidth = 8;
    dib.header.biHeight = 8;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 1;
    dib.header.biCompression = BI_RGB;
    COLORREF c0 = m_clrBtnFace, c1 = m_source.GetSysColor(COLOR_BTNHIGHLIGHT);
    // RGBQUAD stores blue first, the reverse of COLORREF's channel order, so the channels are
    // swapped when copied.
    dib.colors[0] = RGBQUAD{GetBValue(c0), GetGValue(c0), GetRValue(c0), 0};
    dib.colors[1] = RGBQUAD{GetBValue(c1), GetGValue(c1), GetRValue(c1), 0};
    // Even and odd rows alternate between two bit words.
    for (int i = 0; i < 8; ++i) dib.rows[i] = (i % 2 == 0) ? 0x5555AAAAu : 0xAAAA5555u;
    LOGBRUSH lb{BS_DIBPATTERNPT, DIB_RGB_COLORS, reinterpret_cast<ULONG_PTR>(&dib)};
    m_brLight.CreateBrushIndirect(&lb);
}

void CKvoPGlobalData::UpdateFonts() {
    // All ten fonts are deleted before any is made, so a creation that fails leaves that font
    // empty rather than stale.
    for (CFont* font : {&m_fontRegular, &m_fontStatus, &m_fontBold, &m_fontBoldGui, &m_fontUnderline,
                        &m_fontUnderlineGui, &m_fontVertDown, &m_fontVertUp, &m_fontSmall, &m_fontMarlett})
        font->DeleteObject();

    NONCLIENTMETRICSW ncm;
    if (!m_source.GetNonClientMetrics(ncm)) {
        // Without the metrics the stock GUI font stands in for the menu font.
        ZeroMemory(&ncm, sizeof ncm);
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONTW), &ncm.lfMenuFont);
        ncm.lfStatusFont = ncm.lfMenuFont;
    }
    LOGFONTW lf{};
    // Only height, weight, italic and face come from the menu font, and the charset comes from the
    // screen DC. All other fields stay zero from lf{}.
    lf.lfHeight = ncm.lfMenuFont.lfHeight;
    lf.lfWeight = ncm.lfMenuFont.lfWeight;
    lf.lfItalic = ncm.lfMenuFont.lfItalic;
    std::wcsncpy(lf.lfFaceName, ncm.lfMenuFont.lfFaceName, LF_FACESIZE - 1);
    lf.lfCharSet = m_source.GetScreenCharset();

    BYTE menuCharset = ncm.lfMenuFont.lfCharSet;
    // Menu fonts in the ANSI, default or symbol charset get Tahoma when it is installed, else MS
    // Sans Serif; other charsets keep the system face. The buffer is zeroed first so the copied
    // name stays terminated.
    if (menuCharset == ANSI_CHARSET || menuCharset == DEFAULT_CHARSET || menuCharset == SYMBOL_CHARSET) {
        LPCWSTR face = m_source.HasFontFamily(kKvoFaceTahoma) ? kKvoFaceTahoma : kKvoFaceMsSansSerif;
        ZeroMemory(lf.lfFaceName, sizeof lf.lfFaceName);
        std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    }

    m_fontRegular.CreateFontIndirect(&lf);

    // The small font differs only in height. The regular height is restored afterwards, so the
    // status font starts from it.
    LONG height = lf.lfHeight;
    lf.lfHeight = KvoSmallFontHeight(height);
    m_fontSmall.CreateFontIndirect(&lf);
    lf.lfHeight = height;

    NONCLIENTMETRICSW ncmStatus;
    // The metrics are asked for a second time; when that fails, the status font keeps the menu
    // font's weight and italic.
    if (m_source.GetNonClientMetrics(ncmStatus)) {
        lf.lfWeight = ncmStatus.lfStatusFont.lfWeight;
        lf.lfItalic = ncmStatus.lfStatusFont.lfItalic;
    }
    m_fontStatus.CreateFontIndirect(&lf);

    // Weight and italic go back to the menu font's, undoing the status values, before the
    // underline and bold variants are made.
    lf.lfWeight = ncm.lfMenuFont.lfWeight;
    lf.lfItalic = ncm.lfMenuFont.lfItalic;
    lf.lfUnderline = TRUE;
    m_fontUnderline.CreateFontIndirect(&lf);
    lf.lfUnderline = FALSE;
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);

    BYTE charset = lf.lfCharSet;
    lf.lfCharSet = SYMBOL_CHARSET;
    lf.lfWeight = 0;
    // The Marlett glyph font is one pixel shorter than the menu check mark and uses the symbol
    // charset with the default weight.
    lf.lfHeight = m_source.GetSystemMetrics(SM_CYMENUCHECK) - 1;
    ZeroMemory(lf.lfFaceName, sizeof lf.lfFaceName);
    std::wcsncpy(lf.lfFaceName, kKvoFaceMarlett, LF_FACESIZE - 1);
    m_fontMarlett.CreateFontIndirect(&lf);
    lf.lfCharSet = charset;

    LOGFONTW gui{};
    // The vertical fonts start from the stock GUI font, then take the menu height, weight and
    // italic and the Arial face. Escapement 2700 runs text downward and 900 upward, while
    // orientation is 900 for both. If the stock font cannot be read, both stay empty and the
    // vertical text height stays 0.
    if (::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui)) {
        gui.lfHeight = ncm.lfMenuFont.lfHeight;
        gui.lfWeight = ncm.lfMenuFont.lfWeight;
        gui.lfItalic = ncm.lfMenuFont.lfItalic;
        ZeroMemory(gui.lfFaceName, sizeof gui.lfFaceName);
        std::wcsncpy(gui.lfFaceName, kKvoFaceArial, LF_FACESIZE - 1);
        gui.lfOrientation = 900;
        gui.lfEscapement = 2700;
        m_fontVertDown.CreateFontIndirect(&gui);
        gui.lfEscapement = 900;
        m_fontVertUp.CreateFontIndirect(&gui);
    }

    // The stock font is read again, so the GUI underline and bold variants keep its own height and
    // face, not the menu font's or Arial.
    if (::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui)) {
        gui.lfUnderline = TRUE;
        m_fontUnderlineGui.CreateFontIndirect(&gui);
        gui.lfUnderline = FALSE;
        gui.lfWeight = FW_BOLD;
        m_fontBoldGui.CreateFontIndirect(&gui);
    }

    // Each text height is the font's tmHeight plus 2; for example, 13 gives 15. A height stays 0
    // when no screen DC or metrics are available. The original font is selected back before the DC
    // is released.
    m_nTextHeightHorz = m_nTextHeightVert = 0;
    if (HDC dc = ::GetDC(nullptr)) {
        TEXTMETRICW tm;
        HGDIOBJ old = ::SelectObject(dc, m_fontRegular.m_hObject);
        if (::GetTextMetricsW(dc, &tm)) m_nTextHeightHorz = tm.tmHeight + 2;
        if (m_fontVertDown.m_hObject) {
            ::SelectObject(dc, m_fontVertDown.m_hObject);
            if (::GetTextMetricsW(dc, &tm)) m_nTextHeightVert = tm.tmHeight + 2;
        }
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
    }

    // Listeners run last, after the fonts and text heights are all rebuilt.
    for (Listener fn : m_fontListeners) fn(*this);
}

void CKvoPGlobalData::UpdateWorkArea() {
    std::vector<CRect> areas;
    if (m_source.GetMonitorWorkAreas(areas)) {
        // Because the union starts at 0,0,0,0, the origin is always inside it. Example: monitors
        // (0,0,1920,1040) and (-1280,0,0,1024) give (-1280,0,1920,1040). If both queries fail,
        // m_rectVirtual keeps its previous value.
        CRect r(0, 0, 0, 0);
        for (const CRect& a : areas) {
            r.left = std::min(r.left, a.left);
            r.top = std::min(r.top, a.top);
            r.right = std::max(r.right, a.right);
            r.bottom = std::max(r.bottom, a.bottom);
        }
        m_rectVirtual = r;
    } else {
        CRect r;
        if (m_source.GetPrimaryWorkArea(r)) m_rectVirtual = r;
    }
}

COLORREF CKvoPGlobalData::GetSysColor(int index) const {
    switch (index) {
    case COLOR_BTNFACE: return m_clrBtnFace;
    case COLOR_BTNSHADOW: return m_clrBtnShadow;
    case COLOR_BTNHIGHLIGHT: return m_clrBtnHilite;
    case COLOR_BTNTEXT: return m_clrBtnText;
    case COLOR_WINDOWFRAME: return m_clrWindowFrame;
    case COLOR_3DDKSHADOW: return m_clrBtnDkShadow;
    case COLOR_3DLIGHT: return m_clrBtnLight;
    case COLOR_GRAYTEXT: return m_clrGrayedText;
    case COLOR_HIGHLIGHT: return m_clrHilite;
    case COLOR_HIGHLIGHTTEXT: return m_clrTextHilite;
    case COLOR_WINDOW: return m_clrBarWindow;
    case COLOR_WINDOWTEXT: return m_clrWindowText;
    case COLOR_CAPTIONTEXT: return m_clrCaptionText;
    case COLOR_MENUTEXT: return m_clrMenuText;
    case COLOR_ACTIVECAPTION: return m_clrActiveCaption;
    case COLOR_INACTIVECAPTION: return m_clrInactiveCaption;
    case COLOR_INACTIVECAPTIONTEXT: return m_clrInactiveCaptionText;
    case COLOR_ACTIVEBORDER: return m_clrActiveBorder;
    case COLOR_INACTIVEBORDER: return m_clrInactiveBorder;
    // Uncached indexes go to the source, so they give the live value rather than the one from the
    // last refresh.
    default: return m_source.GetSysColor(index);
    }
}

BOOL CKvoPGlobalData::SetLayeredAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags) const {
    if (!m_pfSetLayeredWindowAttributes) return FALSE;
    return m_pfSetLayeredWindowAttributes(hwnd, crKey, bAlpha, dwFlags);
}

BOOL CKvoPGlobalData::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect) const {
    // Without a real window handle and DC handle nothing is painted.
    if (!pWnd || !pWnd->m_hWnd || !pDC || !pDC->m_hDC) return FALSE;
    HDC dc = pDC->m_hDC;
    HRGN clip = nullptr;
    if (lpRect) {
        // SelectClipRgn copies the region into the DC, so the region object is deleted once
        // clipping is removed below.
        clip = ::CreateRectRgnIndirect(lpRect);
        ::SelectClipRgn(dc, clip);
    }
    BOOL painted = FALSE;
    // Only S_OK counts as painted; any other result falls through to the erase message.
    if (m_pfDrawThemeParentBackground) painted = m_pfDrawThemeParentBackground(pWnd->m_hWnd, dc, lpRect) == S_OK;
    if (!painted) {
        HWND parent = ::GetParent(pWnd->m_hWnd);
        if (parent) {
            // The window origin is moved by the child's position in the parent, so the parent's
            // erase handler paints its own coordinates into the child's area. Example: a child at
            // (10, 20) makes parent point (10, 20) land at the DC's 0, 0. The old origin is
            // restored afterwards.
            POINT origin{0, 0};
            ::MapWindowPoints(pWnd->m_hWnd, parent, &origin, 1);
            POINT old;
            ::OffsetWindowOrgEx(dc, origin.x, origin.y, &old);
            painted = (BOOL)::SendMessageW(parent, WM_ERASEBKGND, (WPARAM)dc, 0);
            ::SetWindowOrgEx(dc, old.x, old.y, nullptr);
        }
    }
    if (clip) {
        ::SelectClipRgn(dc, nullptr);
        ::DeleteObject(clip);
    }
    return painted;
}

void CKvoPGlobalData::NotifyAccessibilityEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) const {
    if (m_pfNotifyWinEvent) m_pfNotifyWinEvent(event, hwnd, idObject, idChild);
}

LRESULT CKvoPGlobalData::GetAccessibleObjectResult(WPARAM wParam, LPARAM lParam) const {
    // Answers 0 while no function is bound.
    return m_pfAccessibleObjectResult ? m_pfAccessibleObjectResult(wParam, lParam) : 0;
}

// ---------------------------------------------------------------- free helpers

CString KvoRegisterWindowClass(LPCWSTR lpszClassNamePrefix) {
    HINSTANCE instance = AfxGetInstanceHandle();
    HCURSOR cursor = ::LoadCursorW(nullptr, IDC_ARROW);
    const UINT style = CS_DBLCLKS;
    // COLOR_BTNFACE + 1 is the system-colour form of hbrBackground, so there is no brush to create
    // or free.
    const ULONG_PTR background = COLOR_BTNFACE + 1;
    // Handles are written in full (pointer width), without leading zeros.
    CString name;
    // Two calls with the same prefix build the same string. The second call finds the class
    // through GetClassInfoW and skips registration. Example: style CS_DBLCLKS shows as 8 and the
    // background as 10.
    name.Format(L"%s:%llx:%x:%llx:%llx", lpszClassNamePrefix ? lpszClassNamePrefix : L"",
                (unsigned long long)(ULONG_PTR)instance, style, (unsigned long long)(ULONG_PTR)cursor,
                (unsigned long long)background);
    WNDCLASSW wc{};
    if (!::GetClassInfoW(instance, name, &wc)) {
        wc = WNDCLASSW{};
        wc.style = style;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = instance;
        wc.hCursor = cursor;
        wc.hbrBackground = (HBRUSH)background;
        // The class name points into name, which lives until the function returns, after
        // RegisterClassW.
        wc.lpszClassName = name;
        if (!::RegisterClassW(&wc)) AfxThrowResourceException();
    }
    return name;
}

namespace {
HWND (*g_miniFrameCreator)(CWnd*) = nullptr;
std::vector<void (*)()>& CleanUpHandlers() {
    // Being a function-local static, the list is built on first use, even when a handler registers
    // during another object's static initialisation.
    static std::vector<void (*)()> handlers;
    return handlers;
}
}  // namespace

void KvoSetMiniFrameCreatorLookup(HWND (*lookup)(CWnd* pWnd)) {
    // Null removes the lookup; KvoGetParentFrame then steps by parent only.
    g_miniFrameCreator = lookup;
}

void KvoGetNonClientRects(const CWnd* pWnd, CRect& rectWindow, CRect& rectClient) {
    pWnd->GetWindowRect(&rectWindow);
    pWnd->GetClientRect(&rectClient);
    pWnd->ClientToScreen(&rectClient);
    // The client rect is shifted by the window's screen corner before that corner is itself moved
    // to 0, 0, so this order matters. Example: a window at (100,50) with its client area at screen
    // (104,80) gives a client rect starting at (4,30).
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
}

CWnd* KvoGetParentFrame(CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd) return nullptr;
    // The starting window is never returned, even when it is a frame; the search begins one step
    // above it.
    CWnd* current = pWnd;
    // A chain never needs more steps than there are windows; the bound stops a cycle of
    // owners set up by mistake.
    for (int steps = 0; steps < 4096; ++steps) {
        HWND creator = g_miniFrameCreator ? g_miniFrameCreator(current) : nullptr;
        // A creator handle without a permanent CWnd gives null and ends the search.
        CWnd* next = creator ? CWnd::FromHandlePermanent(creator) : current->GetParent();
        if (!next) return nullptr;
        if (next->IsFrameWnd()) return next;
        current = next;
    }
    return nullptr;
}

void KvoGetCaptionButtonSize(CSize& size) {
    // The caption button's own margins and the menu-glyph cell.
    constexpr int kMarginX = 3, kMarginY = 4, kGlyphCx = 9, kGlyphCy = 9;
    CSize extra = CKvoPVisualManager::GetInstance()->GetCaptionButtonExtraBorder();
    // Example: with no extra border, the size is 3 x 2 + 9 = 15 wide and 4 x 2 + 9 = 17 high.
    size.cx = extra.cx + 2 * kMarginX + kGlyphCx;
    size.cy = extra.cy + 2 * kMarginY + kGlyphCy;
}

void KvoAddCleanUpHandler(void (*handler)()) {
    // Duplicates are kept, so a handler added twice runs twice.
    CleanUpHandlers().push_back(handler);
}

void KvoCleanUp() {
    // The record is cleaned first, then the handlers run in order, and the look instance goes
    // last.
    kvoGlobalData.CleanUp();
    for (auto handler : CleanUpHandlers()) handler();
    CKvoPVisualManager::DestroyInstance(TRUE);
}
