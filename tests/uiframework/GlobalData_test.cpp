/*
 * Checks CKvoPGlobalData, the record of system colours, metrics, fonts, brushes and virtual work
 * area that the framework paints with, together with the free helpers beside it. The shared
 * kvoGlobalData is compared with the live system. Other tests build their own record on a
 * FakeSource, a CKvoPSystemSource whose answers each case sets, so charset, colour depth, metrics
 * failures and monitor layouts can be varied. Further tests cover window class registration,
 * parent frame lookup, caption button size from the active visual manager, painting a parent's
 * background, the optional system bindings and KvoCleanUp.
 */
#include "uiframework/looks/GlobalData.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "platform/Module.h"
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/VisualManager.h"

namespace {

// A display the test describes: colours, depth, menu font, monitors.
class FakeSource : public CKvoPSystemSource {
public:
    // Colours the test overrides; any other index falls back to the live ::GetSysColor.
    std::map<int, COLORREF> colors;
    int bpp = 32;
    LOGFONTW menuFont{};
    LOGFONTW statusFont{};
    // When false, GetNonClientMetrics fails, as on a system whose metrics cannot be read.
    bool metricsOk = true;
    // HasFontFamily reports only Tahoma, and only while this is true.
    bool hasTahoma = true;
    BYTE screenCharset = ANSI_CHARSET;
    // Defaults to one 1024 x 768 monitor; primary (800 x 570) differs from it, so a test can tell
    // which source the work area came from.
    std::vector<CRect> monitors{CRect(0, 0, 1024, 768)};
    // When false, monitor enumeration reports failure.
    bool enumOk = true;
    CRect primary{0, 0, 800, 570};
    // Returned for SM_CYMENUCHECK; every other metric comes from the system.
    int menuCheck = 13;

    // Menu font is -12 high, normal weight and ANSI; the status font copies it but is semibold and
    // italic, so a test can tell which one a derived font started from.
    FakeSource() {
        menuFont.lfHeight = -12;
        menuFont.lfWeight = FW_NORMAL;
        menuFont.lfCharSet = ANSI_CHARSET;
        wcscpy(menuFont.lfFaceName, L"Menu Face");
        statusFont = menuFont;
        statusFont.lfWeight = FW_SEMIBOLD;
        statusFont.lfItalic = TRUE;
    }
    COLORREF GetSysColor(int index) const override {
        auto it = colors.find(index);
        return it != colors.end() ? it->second : ::GetSysColor(index);
    }
    int GetSystemMetrics(int index) const override {
        return index == SM_CYMENUCHECK ? menuCheck : ::GetSystemMetrics(index);
    }
    int GetScreenBitsPerPixel() const override { return bpp; }
    BYTE GetScreenCharset() const override { return screenCharset; }
    BOOL GetNonClientMetrics(NONCLIENTMETRICSW& m) const override {
        if (!metricsOk) return FALSE;
        // Zeroed first, so every field except the two fonts is 0.
        ZeroMemory(&m, sizeof m);
        m.lfMenuFont = menuFont;
        m.lfStatusFont = statusFont;
        return TRUE;
    }
    BOOL HasFontFamily(LPCWSTR face) const override { return hasTahoma && wcscmp(face, L"Tahoma") == 0; }
    BOOL GetMonitorWorkAreas(std::vector<CRect>& areas) const override {
        areas = monitors;
        return enumOk;
    }
    BOOL GetPrimaryWorkArea(CRect& area) const override {
        area = primary;
        return TRUE;
    }
};

// On a font without a handle GetLogFont fails, the failure is recorded, and the zero-initialised
// lf comes back.
LOGFONTW LogFontOf(const CFont& font) {
    LOGFONTW lf{};
    EXPECT_TRUE(font.GetLogFont(&lf)) << "font missing";
    return lf;
}

// A COLORREF holds blue in its high byte, so RGB(1, 2, 3) prints as 0x030201.
std::string HexColour(COLORREF c) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%06lx", (unsigned long)c);
    return buf;
}

}  // namespace

TEST(GlobalData, ColoursMetricsAndFontsComeFromTheSystem) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Each held colour is paired with its system index; the bar colours repeat system indices
    // because they start as copies of the system set.
    struct {
        int index;
        COLORREF held;
    } table[] = {
        {COLOR_BTNFACE, g.m_clrBtnFace},
        {COLOR_BTNSHADOW, g.m_clrBtnShadow},
        {COLOR_BTNHIGHLIGHT, g.m_clrBtnHilite},
        {COLOR_BTNTEXT, g.m_clrBtnText},
        {COLOR_WINDOWFRAME, g.m_clrWindowFrame},
        {COLOR_3DDKSHADOW, g.m_clrBtnDkShadow},
        {COLOR_3DLIGHT, g.m_clrBtnLight},
        {COLOR_GRAYTEXT, g.m_clrGrayedText},
        {COLOR_HIGHLIGHT, g.m_clrHilite},
        {COLOR_HIGHLIGHTTEXT, g.m_clrTextHilite},
        {COLOR_WINDOW, g.m_clrWindow},
        {COLOR_WINDOWTEXT, g.m_clrWindowText},
        {COLOR_CAPTIONTEXT, g.m_clrCaptionText},
        {COLOR_MENUTEXT, g.m_clrMenuText},
        {COLOR_ACTIVECAPTION, g.m_clrActiveCaption},
        {COLOR_INACTIVECAPTION, g.m_clrInactiveCaption},
        {COLOR_INACTIVECAPTIONTEXT, g.m_clrInactiveCaptionText},
        {COLOR_ACTIVEBORDER, g.m_clrActiveBorder},
        {COLOR_INACTIVEBORDER, g.m_clrInactiveBorder},
        // The bar set starts as the system set.
        {COLOR_BTNFACE, g.m_clrBarFace},
        {COLOR_BTNSHADOW, g.m_clrBarShadow},
        {COLOR_BTNHIGHLIGHT, g.m_clrBarHilite},
        {COLOR_3DDKSHADOW, g.m_clrBarDkShadow},
        {COLOR_3DLIGHT, g.m_clrBarLight},
        {COLOR_BTNTEXT, g.m_clrBarText},
        {COLOR_WINDOW, g.m_clrBarWindow},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.held, ::GetSysColor(row.index)) << "colour index " << row.index;
        EXPECT_EQ(g.GetSysColor(row.index), ::GetSysColor(row.index)) << "colour index " << row.index;
    }
    EXPECT_EQ(g.m_clrHotLinkText, RGB(0, 0, 255));
    EXPECT_EQ(g.GetSysColor(COLOR_SCROLLBAR), ::GetSysColor(COLOR_SCROLLBAR));  // not held: asks the system

    HDC screen = ::GetDC(nullptr);
    // Colour depth is bits per plane times the number of planes.
    EXPECT_EQ(g.m_nBitsPerPixel, ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES));
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(g.m_sizeSmallIcon_cx, ::GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(g.m_sizeSmallIcon_cy, ::GetSystemMetrics(SM_CYSMICON));

    CRect primary;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0));
    CRect both;
    // The union equals m_rectVirtual only when the primary work area lies inside it.
    both.UnionRect(g.m_rectVirtual, primary);
    EXPECT_EQ(both, g.m_rectVirtual) << "the work area covers the primary monitor's";

    NONCLIENTMETRICSW ncm;
    ASSERT_TRUE(KvoGetSystemSource().GetNonClientMetrics(ncm));
    LOGFONTW regular = LogFontOf(g.m_fontRegular);
    EXPECT_EQ(regular.lfHeight, ncm.lfMenuFont.lfHeight);
    EXPECT_EQ(LogFontOf(g.m_fontSmall).lfHeight, KvoSmallFontHeight(ncm.lfMenuFont.lfHeight));
    EXPECT_EQ(LogFontOf(g.m_fontBold).lfWeight, FW_BOLD);
    EXPECT_TRUE(LogFontOf(g.m_fontUnderline).lfUnderline);
    // One pixel less than the menu check-mark height.
    EXPECT_EQ(LogFontOf(g.m_fontMarlett).lfHeight, ::GetSystemMetrics(SM_CYMENUCHECK) - 1);
    for (const CFont* f :
         {&g.m_fontStatus, &g.m_fontBoldGui, &g.m_fontUnderlineGui, &g.m_fontVertDown, &g.m_fontVertUp})
        EXPECT_NE(f->m_hObject, nullptr);

    HDC dc = ::GetDC(nullptr);
    TEXTMETRICW tm;
    HGDIOBJ old = ::SelectObject(dc, g.m_fontRegular.m_hObject);
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    // Horizontal text height is the regular font's tmHeight plus 2 pixels.
    EXPECT_EQ(g.m_nTextHeightHorz, tm.tmHeight + 2);
    EXPECT_GT(g.m_nTextHeightVert, 2);
}

TEST(GlobalData, MenuFontChoosesTheFaceAndTheSmallHeight) {
    // By the cases, ANSI, DEFAULT and SYMBOL menu fonts become Tahoma when it is installed and MS
    // Sans Serif otherwise, while the Chinese charsets keep the menu face. Heights -12, 13, -1 and
    // 0 give small heights -8, 9, -1 and 0.
    struct Case {
        BYTE charset;
        bool tahomaInstalled;
        LONG height;
        const wchar_t* face;
        LONG smallHeight;
    } cases[] = {
        {ANSI_CHARSET, true, -12, L"Tahoma", -8},         {ANSI_CHARSET, false, -12, L"MS Sans Serif", -8},
        {DEFAULT_CHARSET, true, 13, L"Tahoma", 9},        {SYMBOL_CHARSET, false, -1, L"MS Sans Serif", -1},
        {GB2312_CHARSET, true, -12, L"Menu Face", -8},  // a Chinese menu font keeps its face
        {CHINESEBIG5_CHARSET, false, 0, L"Menu Face", 0},
    };
    for (const Case& c : cases) {
        FakeSource src;
        src.menuFont.lfCharSet = c.charset;
        src.menuFont.lfHeight = c.height;
        src.statusFont.lfHeight = c.height;
        src.hasTahoma = c.tahomaInstalled;
        // A GB2312 screen under menu fonts of other charsets shows that the regular font takes its
        // charset from the screen.
        src.screenCharset = GB2312_CHARSET;
        CKvoPGlobalData g(&src);
        SCOPED_TRACE(testing::Message() << "charset " << (int)c.charset << " height " << c.height);
        LOGFONTW regular = LogFontOf(g.m_fontRegular);
        EXPECT_STREQ(regular.lfFaceName, c.face);
        EXPECT_EQ(regular.lfHeight, c.height);
        EXPECT_EQ(regular.lfCharSet, GB2312_CHARSET) << "the screen's character set";
        LOGFONTW small = LogFontOf(g.m_fontSmall);
        EXPECT_EQ(small.lfHeight, c.smallHeight);
        EXPECT_STREQ(small.lfFaceName, c.face);

        LOGFONTW status = LogFontOf(g.m_fontStatus);
        EXPECT_EQ(status.lfWeight, FW_SEMIBOLD);
        EXPECT_TRUE(status.lfItalic);
        LOGFONTW underline = LogFontOf(g.m_fontUnderline);
        EXPECT_EQ(underline.lfWeight, FW_NORMAL) << "the menu font's weight comes back";
        EXPECT_FALSE(underline.lfItalic);
        EXPECT_TRUE(underline.lfUnderline);
        LOGFONTW bold = LogFontOf(g.m_fontBold);
        EXPECT_EQ(bold.lfWeight, FW_BOLD);
        EXPECT_FALSE(bold.lfUnderline);

        LOGFONTW marlett = LogFontOf(g.m_fontMarlett);
        EXPECT_STREQ(marlett.lfFaceName, L"Marlett");
        EXPECT_EQ(marlett.lfCharSet, SYMBOL_CHARSET);
        // menuCheck defaults to 13, so 13 - 1 = 12.
        EXPECT_EQ(marlett.lfHeight, 12);

        LOGFONTW down = LogFontOf(g.m_fontVertDown), up = LogFontOf(g.m_fontVertUp);
        EXPECT_STREQ(down.lfFaceName, L"Arial");
        // Escapement is in tenths of a degree: 2700 runs the text downward and 900 upward.
        EXPECT_EQ(down.lfEscapement, 2700);
        EXPECT_EQ(up.lfEscapement, 900);
        EXPECT_EQ(down.lfOrientation, 900);
        EXPECT_EQ(down.lfHeight, c.height);

        // The bold and underlined GUI fonts derive from DEFAULT_GUI_FONT, not from the menu font.
        LOGFONTW stock{};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
        LOGFONTW boldGui = LogFontOf(g.m_fontBoldGui), underGui = LogFontOf(g.m_fontUnderlineGui);
        EXPECT_STREQ(boldGui.lfFaceName, stock.lfFaceName);
        EXPECT_EQ(boldGui.lfHeight, stock.lfHeight);
        EXPECT_EQ(boldGui.lfWeight, FW_BOLD);
        EXPECT_TRUE(underGui.lfUnderline);
    }
}

TEST(GlobalData, FontsAreMadeEvenWhenTheMetricsCannotBeRead) {
    FakeSource src;
    // Even with GetNonClientMetrics failing, the regular and small fonts get handles and the text
    // height exceeds its 2-pixel padding.
    src.metricsOk = false;
    CKvoPGlobalData g(&src);
    EXPECT_NE(g.m_fontRegular.m_hObject, nullptr);
    EXPECT_NE(g.m_fontSmall.m_hObject, nullptr);
    EXPECT_GT(g.m_nTextHeightHorz, 2);
}

TEST(GlobalData, LightBrushIsMidpointOrCheckerboardByColourDepth) {
    struct Case {
        int bpp;
        COLORREF face, hilite;
    } cases[] = {
        {32, RGB(200, 100, 0), RGB(255, 255, 255)},
        {16, RGB(255, 255, 255), RGB(0, 1, 2)},  // highlight darker than face: toward zero
        {8, RGB(212, 208, 200), RGB(255, 255, 255)},
        {4, RGB(0, 0, 0), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        FakeSource src;
        src.bpp = c.bpp;
        src.colors[COLOR_BTNFACE] = c.face;
        src.colors[COLOR_BTNHIGHLIGHT] = c.hilite;
        CKvoPGlobalData g(&src);
        SCOPED_TRACE(testing::Message() << "bpp " << c.bpp);
        DibCanvas canvas(16, 16, RGB(1, 2, 3));
        CRect all(0, 0, 16, 16);
        canvas.dc.FillRect(all, &g.m_brLight);
        // Above 8 bits per pixel the brush is one solid colour halfway from face to highlight.
        // RGB(200, 100, 0) and white give RGB(227, 177, 127); white and RGB(0, 1, 2) give RGB(128,
        // 128, 129), since (0 - 255) / 2 truncates to -127.
        if (c.bpp > 8) {
            auto mid = [](int f, int h) { return f + (h - f) / 2; };
            COLORREF want =
                RGB(mid(GetRValue(c.face), GetRValue(c.hilite)), mid(GetGValue(c.face), GetGValue(c.hilite)),
                    mid(GetBValue(c.face), GetBValue(c.hilite)));
            EXPECT_TRUE(canvas.Is(all, want, want));
        } else {
            // At 8 bits or fewer the brush is a checkerboard of face and highlight; which colour
            // starts at (0, 0) is not fixed, so the pattern is checked against that first pixel.
            COLORREF first = canvas.At(0, 0);
            EXPECT_TRUE(first == c.face || first == c.hilite) << HexColour(first);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // Where x + y is even the first pixel's colour repeats; where it is odd the
                    // other colour appears.
                    COLORREF want = ((x + y) % 2 == 0) ? first : (first == c.face ? c.hilite : c.face);
                    ASSERT_EQ(canvas.At(x, y), want) << "pixel " << x << "," << y;
                }
        }
    }
}

TEST(GlobalData, BlackHighContrastNeedsWhiteLightAndBlackFace) {
    // Only a white 3D light with a black face sets the flag; one unit off in either, as red 254 or
    // blue 1, leaves it clear.
    struct Case {
        COLORREF light, face;
        BOOL flag;
    } cases[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0), TRUE},
        {RGB(255, 255, 255), RGB(255, 255, 255), FALSE},
        {RGB(254, 255, 255), RGB(0, 0, 0), FALSE},
        {RGB(255, 255, 255), RGB(0, 0, 1), FALSE},
    };
    for (const Case& c : cases) {
        FakeSource src;
        src.colors[COLOR_3DLIGHT] = c.light;
        src.colors[COLOR_BTNFACE] = c.face;
        CKvoPGlobalData g(&src);
        EXPECT_FALSE(g.m_bIsBlackHighContrast) << "the flag waits for the next refresh";
        g.UpdateSysColors();
        EXPECT_EQ(g.m_bIsBlackHighContrast, c.flag) << HexColour(c.light) << " " << HexColour(c.face);
        if (c.flag) {
            // While the flag is set, high-colour images are off.
            EXPECT_FALSE(g.IsHighColorImages());
        }
    }
}

TEST(GlobalData, WorkAreaSpansAllMonitorsAndKeepsTheOrigin) {
    // The work area is the union of all monitor work areas and the point (0, 0). A left taskbar
    // starting at x 100 still yields left 0, and so does a monitor starting at x 1024. Failed
    // enumeration falls back to the primary work area.
    struct Case {
        std::vector<CRect> monitors;
        bool enumOk;
        CRect want;
    } cases[] = {
        {{CRect(100, 0, 1024, 768)}, true, CRect(0, 0, 1024, 768)},  // taskbar at the left
        {{CRect(0, 0, 1024, 740), CRect(-1280, -10, 0, 1014)}, true, CRect(-1280, -10, 1024, 1014)},
        {{CRect(1024, 0, 2048, 768)}, true, CRect(0, 0, 2048, 768)},
        {{}, false, CRect(0, 0, 800, 570)},  // no enumeration: the primary work area
    };
    for (const Case& c : cases) {
        FakeSource src;
        src.monitors = c.monitors;
        src.enumOk = c.enumOk;
        CKvoPGlobalData g(&src);
        EXPECT_EQ(g.m_rectVirtual, c.want) << g.m_rectVirtual.left << "," << g.m_rectVirtual.top << ","
                                           << g.m_rectVirtual.right << "," << g.m_rectVirtual.bottom;
    }
}

TEST(GlobalData, ListenersHearEachRefresh) {
    // Static so the captureless listener lambdas can reach them; reset because a static keeps its
    // value across repeated runs of the test.
    static int colours = 0, fonts = 0;
    colours = fonts = 0;
    FakeSource src;
    CKvoPGlobalData g(&src);
    g.AddSysColorListener([](CKvoPGlobalData&) { ++colours; });
    g.AddFontListener([](CKvoPGlobalData&) { ++fonts; });
    g.UpdateSysColors();
    g.UpdateFonts();
    g.UpdateFonts();
    // Each refresh reaches only its own kind of listener: one colour update gives 1, and two font
    // updates give 2.
    EXPECT_EQ(colours, 1);
    EXPECT_EQ(fonts, 2);
}

TEST(GlobalData, WindowClassIsRegisteredOnceUnderItsName) {
    CString first = KvoRegisterWindowClass(L"KvoTestBar");
    CString second = KvoRegisterWindowClass(L"KvoTestBar");  // would throw if registered again
    EXPECT_STREQ(first, second);
    CString want;
    // The name joins the base, the instance handle, the class style, the cursor handle and the
    // background brush with colons, writing numbers in hex. The 8 and 10 are CS_DBLCLKS and
    // COLOR_BTNFACE + 1, matching the class checks below.
    want.Format(L"KvoTestBar:%llx:8:%llx:10", (unsigned long long)(ULONG_PTR)AfxGetInstanceHandle(),
                (unsigned long long)(ULONG_PTR)::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_STREQ(first, want);
    WNDCLASSW wc{};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), first, &wc));
    EXPECT_EQ(wc.style, (UINT)CS_DBLCLKS);
    EXPECT_EQ(wc.hbrBackground, (HBRUSH)(COLOR_BTNFACE + 1));
    EXPECT_EQ(wc.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
    HWND w =
        ::CreateWindowExW(0, first, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
    EXPECT_NE(w, nullptr);
    ::DestroyWindow(w);
    // A different base name gives a different class.
    EXPECT_STRNE(KvoRegisterWindowClass(L"KvoTestOther"), first);
}

namespace {
// Counts as a frame only because it says so through IsFrameWnd.
class CTestFrame : public CWnd {
public:
    BOOL IsFrameWnd() const override { return TRUE; }
};
// Read by the captureless lookup lambda: the mini frame window and the frame that created it.
HWND g_miniFrame = nullptr, g_miniFrameCreator = nullptr;
}  // namespace

TEST(GlobalData, ParentFrameFollowsParentsAndMiniFrameCreators) {
    CTestFrame frame, otherFrame;
    CWnd child, grandChild, loose, mini, inMini;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(otherFrame.CreateEx(0, nullptr, L"frame2", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 50, 50, frame.m_hWnd, nullptr));
    ASSERT_TRUE(grandChild.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, child.m_hWnd, nullptr));
    ASSERT_TRUE(loose.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(mini.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_TRUE(inMini.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, mini.m_hWnd, nullptr));

    g_miniFrame = mini.m_hWnd;
    g_miniFrameCreator = otherFrame.m_hWnd;
    // The lookup names a creator only for the mini frame; for every other window it returns null.
    KvoSetMiniFrameCreatorLookup(
        [](CWnd* w) -> HWND { return w->m_hWnd == g_miniFrame ? g_miniFrameCreator : nullptr; });

    // The walk goes up the parents to the first frame above the start, so a frame itself gets
    // null. When the walk reaches the mini frame, the lookup's creator is the answer, both for the
    // mini frame and for a child inside it.
    struct Case {
        const char* name;
        CWnd* start;
        CWnd* want;
    } cases[] = {
        {"grandchild", &grandChild, &frame},
        {"child", &child, &frame},
        {"frame itself has no frame above", &frame, nullptr},
        {"loose popup", &loose, nullptr},
        {"mini frame", &mini, &otherFrame},
        {"bar in a mini frame", &inMini, &otherFrame},
        {"null", nullptr, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(KvoGetParentFrame(c.start), c.want) << c.name;

    CWnd noWindow;
    // A CWnd with no window gives null.
    EXPECT_EQ(KvoGetParentFrame(&noWindow), nullptr);
    KvoSetMiniFrameCreatorLookup(nullptr);
    EXPECT_EQ(KvoGetParentFrame(&inMini), nullptr) << "without the lookup the mini frame is a plain popup";
    // Children are destroyed before their parents.
    for (CWnd* w : std::initializer_list<CWnd*>{&inMini, &mini, &loose, &grandChild, &child, &otherFrame, &frame})
        w->DestroyWindow();
}

namespace {
class CWideCaptionLook : public CKvoPVisualManager {
public:
    // Extra border added to each caption button; the test below sees it on top of the base size.
    CSize GetCaptionButtonExtraBorder() const override { return CSize(2, 3); }
};
}  // namespace

TEST(GlobalData, CaptionButtonSizeFollowsTheActiveLook) {
    // Starts with no look, so the next size query must make one.
    CKvoPVisualManager::DestroyInstance();
    CSize size;
    KvoGetCaptionButtonSize(size);
    EXPECT_EQ(size, CSize(15, 17)) << "the base look, made on demand";
    EXPECT_TRUE(CKvoPVisualManager::GetInstance()->IsAutoDestroy());
    {
        // A look made while another is active does not take over, and going away it
        // leaves the active one in place.
        CWideCaptionLook bystander;
        EXPECT_NE(CKvoPVisualManager::GetInstance(), &bystander);
    }
    KvoGetCaptionButtonSize(size);
    EXPECT_EQ(size, CSize(15, 17)) << "still the base look";
    CKvoPVisualManager::DestroyInstance();
    {
        CWideCaptionLook look;
        EXPECT_EQ(CKvoPVisualManager::GetInstance(), &look);
        KvoGetCaptionButtonSize(size);
        // The base 15 x 17 plus the extra border 2 x 3 gives 17 x 20.
        EXPECT_EQ(size, CSize(17, 20));
    }
    // Leaves no look behind, so later tests make the base one on demand.
    CKvoPVisualManager::DestroyInstance();
}

namespace {
// A parent that paints red with a blue square at (10, 20)-(20, 30) of its client area.
LRESULT CALLBACK PaintingParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        HDC dc = (HDC)wParam;
        RECT all{0, 0, 100, 100}, square{10, 20, 20, 30};
        HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0)), blue = ::CreateSolidBrush(RGB(0, 0, 255));
        ::FillRect(dc, &all, red);
        ::FillRect(dc, &square, blue);
        ::DeleteObject(red);
        ::DeleteObject(blue);
        // Returning 1 reports the background as erased.
        return 1;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}
}  // namespace

TEST(GlobalData, ParentBackgroundIsPaintedUnderTheChild) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PaintingParentProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KvoTestPaintingParent";
    ::RegisterClassW(&wc);
    HWND parent =
        ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
    // The child sits at (10, 20) in the parent, so the parent's blue square covers the child's (0,
    // 0)-(10, 10).
    HWND childHwnd =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 20, 40, 30, parent, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(parent && childHwnd);
    CWnd child;
    // Attached so the child window can be passed where a CWnd is expected.
    child.Attach(childHwnd);

    FakeSource src;
    CKvoPGlobalData themed(&src), plain(&src);
    plain.CleanUp();  // drops the theme binding: the message path paints
    EXPECT_EQ(plain.m_pfDrawThemeParentBackground, nullptr);

    const CRect blueInChild(0, 0, 10, 10);
    for (CKvoPGlobalData* g : {&themed, &plain}) {
        SCOPED_TRACE(g == &plain ? "through WM_ERASEBKGND" : "through the theme binding when present");
        DibCanvas canvas(40, 30);
        EXPECT_TRUE(g->DrawParentBackground(&child, &canvas.dc));
        // Both paths must give the same picture: blue in the child's top-left 10 x 10 and red
        // beyond it.
        EXPECT_TRUE(canvas.Is(blueInChild, RGB(0, 0, 255), RGB(255, 0, 0)));
    }
    // Clipped to a rectangle: nothing outside it changes, and the clip is removed afterwards.
    DibCanvas canvas(40, 30);
    CRect clip(5, 5, 40, 30);
    EXPECT_TRUE(plain.DrawParentBackground(&child, &canvas.dc, clip));
    // (4, 4) lies outside the clip and keeps the canvas's starting white. (5, 5) is the first
    // clipped pixel and falls inside the blue square; (10, 10) is past the square and red.
    EXPECT_EQ(canvas.At(4, 4), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(10, 10), RGB(255, 0, 0));
    // GetClipRgn returns 0 when the DC has no clip region.
    EXPECT_EQ(::GetClipRgn(canvas.dc.m_hDC, ::CreateRectRgn(0, 0, 0, 0)), 0) << "no clip region left";

    CWnd orphan;
    // A CWnd with no window has no parent to paint, so the call fails.
    EXPECT_FALSE(plain.DrawParentBackground(&orphan, &canvas.dc));
    // Detached so the CWnd no longer refers to the child when destroying the parent takes the
    // child with it.
    child.Detach();
    ::DestroyWindow(parent);
}

TEST(GlobalData, LayeredAttributesOnlyThroughTheBinding) {
    FakeSource src;
    CKvoPGlobalData g(&src);
    HWND w =
        ::CreateWindowExW(WS_EX_LAYERED, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The layered call is checked only where the system is newer and the binding is expected;
    // after CleanUp it fails on every system.
    if (g.m_bIsNewerSystem) {
        ASSERT_NE(g.m_pfSetLayeredWindowAttributes, nullptr);
        EXPECT_TRUE(g.SetLayeredAttributes(w, 0, 128, LWA_ALPHA));
    }
    g.CleanUp();
    EXPECT_FALSE(g.SetLayeredAttributes(w, 0, 128, LWA_ALPHA));
    // With the bindings dropped, the accessibility helpers answer 0 and do nothing.
    EXPECT_EQ(g.GetAccessibleObjectResult(1, 2), 0);
    g.NotifyAccessibilityEvent(1, w, 0, 0);  // inert
    ::DestroyWindow(w);
}

namespace {
// Counts CCountedLook destructions during the cleanup test.
int g_lookDestroyed = 0;
class CCountedLook : public CKvoPVisualManager {
public:
    // m_bAutoDestroy decides whether KvoCleanUp may delete this look.
    explicit CCountedLook(BOOL automatic) { m_bAutoDestroy = automatic; }
    ~CCountedLook() override { ++g_lookDestroyed; }
};
}  // namespace

TEST(GlobalData, CleanUpRunsHandlersAndDropsOnlyAnAutomaticLook) {
    static int handled = 0;
    handled = 0;
    g_lookDestroyed = 0;
    // The handler stays registered and runs on every KvoCleanUp: once here, and again at the
    // second call.
    KvoAddCleanUpHandler([] { ++handled; });

    CKvoPVisualManager::DestroyInstance();
    // The pointer is not kept: a look made while none is active becomes the instance, and
    // KvoCleanUp deletes it because it is automatic.
    new CCountedLook(TRUE);
    KvoCleanUp();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(g_lookDestroyed, 1) << "an automatic look goes";
    // KvoCleanUp also releases kvoGlobalData's fonts and brushes.
    EXPECT_EQ(kvoGlobalData.m_fontRegular.m_hObject, nullptr);
    EXPECT_EQ(kvoGlobalData.m_brLight.m_hObject, nullptr);

    CCountedLook* own = new CCountedLook(FALSE);
    KvoCleanUp();
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(g_lookDestroyed, 1) << "the program's own look stays";
    EXPECT_EQ(CKvoPVisualManager::GetInstance(), own);
    // KvoCleanUp left this look alone, so the test deletes it itself.
    delete own;

    // The rest of the run paints with a refreshed record again.
    kvoGlobalData.UpdateSysColors();
    kvoGlobalData.UpdateFonts();
    EXPECT_NE(kvoGlobalData.m_fontRegular.m_hObject, nullptr);
}
