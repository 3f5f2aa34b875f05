/*
 * Tests CKvoPThemeHelper against FakeEngine, a set of static functions passed in as
 * KvoThemeFunctions in place of the system theme library; one test also uses the
 * default-constructed helper. The fake records every class name opened and counts closes. It
 * paints each background as a solid RGB(part, state, 7), so reading one DibCanvas pixel tells
 * which part and state the helper asked for. Its static fields are shared across tests, so each
 * test calls Reset first and then changes only what it needs. The scheme tests give the name query
 * and the button-colour query chosen results and check the number the helper derives.
 */
#include "uiframework/looks/ThemeHelper.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/GlobalData.h"

namespace {

// A theme engine that knows the classes listed in `known` and paints each themed part as a
// solid rectangle whose colour tells the part and state.
struct FakeEngine {
    // Every name passed to Open, in call order, across helpers until the next Reset.
    static std::vector<std::wstring> opened;
    // Open returns a handle only for these names; any other name gets null, as for a class the
    // theme lacks.
    static std::vector<std::wstring> known;
    // Number of Close calls.
    static int closed;
    static std::wstring file, colour;
    // What Name returns; a failure here is expected to make the helper answer -1.
    static HRESULT nameResult;
    static COLORREF buttonColour;
    // What Colour returns; it still writes buttonColour when it reports failure.
    static HRESULT colourResult;

    static KvoThemeHandle WINAPI Open(HWND, LPCWSTR name) {
        opened.push_back(name);
        for (size_t i = 0; i < known.size(); ++i)
            if (known[i] == name) return reinterpret_cast<KvoThemeHandle>(0x100 + i);
        return nullptr;
    }
    static HRESULT WINAPI Close(KvoThemeHandle) {
        ++closed;
        return S_OK;
    }
    static HRESULT WINAPI Draw(KvoThemeHandle, HDC dc, int part, int state, const RECT* r, const RECT* clip) {
        // The helper is expected never to pass a clip rectangle.
        EXPECT_EQ(clip, nullptr);
        HBRUSH b = ::CreateSolidBrush(RGB(part, state, 7));
        ::FillRect(dc, r, b);
        ::DeleteObject(b);
        return S_OK;
    }
    static HRESULT WINAPI Colour(KvoThemeHandle, int part, int state, int prop, COLORREF* c) {
        // The helper is expected to ask only this one part, state and property.
        EXPECT_EQ(part, 1);
        EXPECT_EQ(state, 0);
        EXPECT_EQ(prop, 3823);
        *c = buttonColour;
        return colourResult;
    }
    static HRESULT WINAPI Name(LPWSTR f, int nf, LPWSTR c, int nc, LPWSTR size, int) {
        // The helper is expected not to ask for the size name.
        EXPECT_EQ(size, nullptr);
        wcsncpy(f, file.c_str(), nf);
        wcsncpy(c, colour.c_str(), nc);
        return nameResult;
    }
    static KvoThemeFunctions All() {
        KvoThemeFunctions fn;
        fn.pfOpenThemeData = Open;
        fn.pfCloseThemeData = Close;
        fn.pfDrawThemeBackground = Draw;
        fn.pfGetThemeColor = Colour;
        fn.pfGetCurrentThemeName = Name;
        return fn;
    }
    static void Reset() {
        opened.clear();
        // All 16 class names the helper opens, so by default every theme opens.
        known = {L"TOOLBAR",  L"REBAR",   L"BUTTON",    L"STATUS",      L"WINDOW",   L"COMBOBOX",
                 L"PROGRESS", L"HEADER",  L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW", L"STARTPANEL",
                 L"TASKBAND", L"TASKBAR", L"SPIN",      L"TAB"};
        closed = 0;
        file = L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles";
        colour = L"NormalColor";
        nameResult = S_OK;
        buttonColour = RGB(1, 2, 3);
        colourResult = S_OK;
    }
};
std::vector<std::wstring> FakeEngine::opened, FakeEngine::known;
int FakeEngine::closed = 0;
std::wstring FakeEngine::file, FakeEngine::colour;
HRESULT FakeEngine::nameResult = S_OK, FakeEngine::colourResult = S_OK;
COLORREF FakeEngine::buttonColour = 0;

// The colour Draw paints for a part and state, used as the expected pixel.
COLORREF Part(int part, int state) {
    return RGB(part, state, 7);
}

TEST(ThemeHelper, OpensTheClassesInOrderAndClosesThemOnUpdateAndExit) {
    FakeEngine::Reset();
    // Only two of the 16 opens get a handle.
    FakeEngine::known = {L"BUTTON", L"TAB"};
    {
        CKvoPThemeHelper helper(FakeEngine::All());
        const std::vector<std::wstring> order = {
            L"TOOLBAR",   L"BUTTON",      L"STATUS",   L"WINDOW",     L"REBAR",    L"COMBOBOX", L"PROGRESS", L"HEADER",
            L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW", L"STARTPANEL", L"TASKBAND", L"TASKBAR",  L"SPIN",     L"TAB"};
        EXPECT_EQ(FakeEngine::opened, order);
        EXPECT_NE(helper.GetTheme(CKvoPThemeHelper::Button), nullptr);
        EXPECT_EQ(helper.GetTheme(CKvoPThemeHelper::Toolbar), nullptr) << "a class the theme lacks";
        // UpdateThemes closes only the two open handles (closed is 2), then opens all 16 names
        // again, making 32.
        helper.UpdateThemes();
        EXPECT_EQ(FakeEngine::closed, 2);
        EXPECT_EQ(FakeEngine::opened.size(), 32u);
    }
    // The destructor closes the two handles reopened by UpdateThemes, making 4.
    EXPECT_EQ(FakeEngine::closed, 4);

    // Without the drawing function nothing is opened.
    FakeEngine::Reset();
    KvoThemeFunctions noDraw = FakeEngine::All();
    // Without a drawing function the helper opens no theme at all.
    noDraw.pfDrawThemeBackground = nullptr;
    CKvoPThemeHelper helper(noDraw);
    EXPECT_TRUE(FakeEngine::opened.empty());
}

TEST(ThemeHelper, DrawsThroughTheThemeInEachState) {
    FakeEngine::Reset();
    CKvoPThemeHelper helper(FakeEngine::All());
    struct Case {
        const char* name;
        BOOL (*draw)(CKvoPThemeHelper&, CDC*);
        COLORREF want;
    } cases[] = {
        {"check box",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawCheckBox(dc, CRect(0, 0, 8, 8), FALSE, FALSE, TRUE); },
         Part(3, 1)},
        {"highlighted check box",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawCheckBox(dc, CRect(0, 0, 8, 8), TRUE, FALSE, TRUE); },
         Part(3, 2)},
        {"checked check box",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawCheckBox(dc, CRect(0, 0, 8, 8), FALSE, TRUE, TRUE); },
         Part(3, 5)},
        {"highlighted checked check box",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawCheckBox(dc, CRect(0, 0, 8, 8), TRUE, TRUE, TRUE); },
         Part(3, 6)},
        {"disabled check box",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawCheckBox(dc, CRect(0, 0, 8, 8), TRUE, FALSE, FALSE); },
         Part(3, 4)},
        {"disabled checked check box",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawCheckBox(dc, CRect(0, 0, 8, 8), FALSE, TRUE, FALSE); },
         Part(3, 8)},
        {"combo button",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawComboDropButton(dc, CRect(0, 0, 8, 8), FALSE, FALSE, FALSE); },
         Part(1, 1)},
        {"highlighted combo button",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawComboDropButton(dc, CRect(0, 0, 8, 8), FALSE, FALSE, TRUE); },
         Part(1, 2)},
        {"dropped combo button",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawComboDropButton(dc, CRect(0, 0, 8, 8), FALSE, TRUE, TRUE); },
         Part(1, 3)},
        {"disabled combo button",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawComboDropButton(dc, CRect(0, 0, 8, 8), TRUE, TRUE, TRUE); },
         Part(1, 4)},
        {"push button, pressed under the mouse",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawPushButton(dc, CRect(0, 0, 8, 8), nullptr, TRUE, TRUE); },
         Part(1, 3)},
        {"push button, highlighted",
         [](CKvoPThemeHelper& h, CDC* dc) {
             // Either flag alone gives state 2. Both calls must succeed, and the second call's
             // paint is the one checked.
             return (BOOL)(h.DrawPushButton(dc, CRect(0, 0, 8, 8), nullptr, TRUE, FALSE) &&
                           h.DrawPushButton(dc, CRect(0, 0, 8, 8), nullptr, FALSE, TRUE));
         },
         Part(1, 2)},
        {"push button, at rest",
         [](CKvoPThemeHelper& h, CDC* dc) { return h.DrawPushButton(dc, CRect(0, 0, 8, 8), nullptr, FALSE, FALSE); },
         Part(1, 1)},
    };
    for (const Case& c : cases) {
        DibCanvas dib(8, 8, RGB(255, 255, 255));
        EXPECT_TRUE(c.draw(helper, &dib.dc)) << c.name;
        // Tolerance 0: every pixel of the 8x8 canvas must be exactly the expected colour.
        EXPECT_TRUE(dib.Is(CRect(0, 0, 8, 8), c.want, 0)) << c.name;
    }

    // The progress: the frame, then the chunk inside 3 pixels cut to the share.
    DibCanvas dib(40, 12, RGB(255, 255, 255));
    // Total 4 and share 1: the frame (part 1) covers all 40x12, and the chunk (part 3) sits 3
    // pixels in. The inside is 40 - 6 = 34 wide, so a quarter is 34 / 4 = 8 in integer division,
    // covering x 3 to 10.
    EXPECT_TRUE(helper.DrawStatusBarProgress(&dib.dc, CRect(0, 0, 40, 12), 4, 1, 0, 0, 0, FALSE));
    EXPECT_EQ(dib.At(0, 0), Part(1, 0));
    EXPECT_EQ(dib.At(3, 3), Part(3, 0));
    EXPECT_EQ(dib.At(10, 8), Part(3, 0));
    EXPECT_EQ(dib.At(11, 8), Part(1, 0)) << "34 pixels inside, a quarter is 8";
    // Row 9 lies in the bottom 3-pixel margin (12 - 3), so it shows only the frame.
    EXPECT_EQ(dib.At(3, 9), Part(1, 0));

    // The combo border: a selection-coloured frame one pixel in, when active only.
    DibCanvas border(10, 10, RGB(255, 255, 255));
    EXPECT_TRUE(helper.DrawComboBorder(&border.dc, CRect(0, 0, 10, 10), FALSE, FALSE, FALSE));
    // Inactive, the border draws nothing yet still reports TRUE.
    EXPECT_EQ(border.CountOther(CRect(0, 0, 10, 10), RGB(255, 255, 255)), 0);
    EXPECT_TRUE(helper.DrawComboBorder(&border.dc, CRect(0, 0, 10, 10), FALSE, TRUE, FALSE));
    // Active, the frame is one pixel in: corners (1,1) and (8,8) take the highlight colour, while
    // the outer pixel (0,0) stays white.
    EXPECT_EQ(border.At(1, 1), kvoGlobalData.m_clrHilite);
    EXPECT_EQ(border.At(8, 8), kvoGlobalData.m_clrHilite);
    EXPECT_EQ(border.At(0, 0), RGB(255, 255, 255));
}

TEST(ThemeHelper, WithoutTheEngineEveryDrawingIsLeftToTheCaller) {
    FakeEngine::Reset();
    // Every Open now returns null, which is what an engine without an active theme reports.
    FakeEngine::known.clear();  // the engine runs, but no theme is active
    CKvoPThemeHelper unthemed(FakeEngine::All());
    // Empty function table: no theme library at all.
    CKvoPThemeHelper absent{KvoThemeFunctions{}};
    for (CKvoPThemeHelper* h : {&unthemed, &absent}) {
        DibCanvas dib(8, 8, RGB(255, 255, 255));
        EXPECT_FALSE(h->DrawCheckBox(&dib.dc, CRect(0, 0, 8, 8), TRUE, TRUE, TRUE));
        EXPECT_FALSE(h->DrawComboDropButton(&dib.dc, CRect(0, 0, 8, 8), FALSE, FALSE, FALSE));
        EXPECT_FALSE(h->DrawComboBorder(&dib.dc, CRect(0, 0, 8, 8), FALSE, TRUE, FALSE));
        EXPECT_FALSE(h->DrawPushButton(&dib.dc, CRect(0, 0, 8, 8), nullptr, FALSE, FALSE));
        EXPECT_FALSE(h->DrawStatusBarProgress(&dib.dc, CRect(0, 0, 8, 8), 2, 1, 0, 0, 0, TRUE));
        // Each drawing returns FALSE and leaves the canvas untouched, so the caller must draw it.
        EXPECT_EQ(dib.CountOther(CRect(0, 0, 8, 8), RGB(255, 255, 255)), 0);
    }
    // The name query works without open themes; with the default name and colour it yields 1.
    EXPECT_EQ(unthemed.GetStandardWinXPScheme(), 1) << "the name query still answers";
    // With no name function there is no scheme, so the answer is -1.
    EXPECT_EQ(absent.GetStandardWinXPScheme(), -1);

    // The library of the running system, bound at run time: whatever it offers, a drawing
    // answers TRUE exactly when its theme is open.
    CKvoPThemeHelper system;
    DibCanvas dib(8, 8, RGB(255, 255, 255));
    // Uses only the relation between a drawing's result and the open theme, so it holds whatever
    // the running system offers.
    EXPECT_EQ(system.DrawCheckBox(&dib.dc, CRect(0, 0, 8, 8), FALSE, TRUE, TRUE),
              system.GetTheme(CKvoPThemeHelper::Button) != nullptr);
    EXPECT_EQ(system.DrawComboDropButton(&dib.dc, CRect(0, 0, 8, 8), FALSE, TRUE, TRUE),
              system.GetTheme(CKvoPThemeHelper::ComboBox) != nullptr);
    const int scheme = system.GetStandardWinXPScheme();
    EXPECT_TRUE(scheme >= -1 && scheme <= 3);
}

TEST(ThemeHelper, SchemeFromTheThemeNameAndColour) {
    struct Case {
        const char* name;
        const wchar_t* file;
        const wchar_t* colour;
        HRESULT nameResult;
        COLORREF button;
        HRESULT colourResult;
        int want;
    } cases[] = {
        {"blue", L"C:\\Themes\\Luna\\Luna.msstyles", L"NormalColor", S_OK, RGB(1, 2, 3), S_OK, 1},
        {"olive", L"C:\\Themes\\luna.msstyles", L"homestead", S_OK, RGB(1, 2, 3), S_OK, 2},
        {"silver", L"LUNA.msstyles", L"Metallic", S_OK, RGB(1, 2, 3), S_OK, 3},
        {"another Luna scheme", L"C:\\Luna.msstyles", L"Royale", S_OK, RGB(1, 2, 3), S_OK, 0},
        {"another theme", L"C:\\Themes\\Aero\\Aero.msstyles", L"NormalColor", S_OK, RGB(1, 2, 3), S_OK, 0},
        {"a Luna folder, another file", L"C:\\Luna\\Royale.msstyles", L"NormalColor", S_OK, RGB(1, 2, 3), S_OK, 0},
        {"button colour exactly 1", L"C:\\Luna.msstyles", L"NormalColor", S_OK, 1, S_OK, 0},
        {"button colour unreadable", L"C:\\Luna.msstyles", L"NormalColor", S_OK, RGB(1, 2, 3), E_FAIL, 0},
        {"name query fails", L"C:\\Luna.msstyles", L"NormalColor", E_FAIL, RGB(1, 2, 3), S_OK, -1},
    };
    for (const Case& c : cases) {
        FakeEngine::Reset();
        FakeEngine::file = c.file;
        FakeEngine::colour = c.colour;
        FakeEngine::nameResult = c.nameResult;
        FakeEngine::buttonColour = c.button;
        FakeEngine::colourResult = c.colourResult;
        CKvoPThemeHelper helper(FakeEngine::All());
        EXPECT_EQ(helper.GetStandardWinXPScheme(), c.want) << c.name;
    }
    // Without the button theme the colour check is skipped.
    FakeEngine::Reset();
    // Only TOOLBAR opens, so no button theme exists.
    FakeEngine::known = {L"TOOLBAR"};
    FakeEngine::buttonColour = 1;
    CKvoPThemeHelper helper(FakeEngine::All());
    // With no button theme the colour is never read, so a colour of 1 no longer turns the answer
    // to 0.
    EXPECT_EQ(helper.GetStandardWinXPScheme(), 1);
}

}  // namespace
