// Control bars built from a dialog template of the resource module.
#include <gtest/gtest.h>
#include <windows.h>
#include "uiframework/frames/ControlBar.h"

namespace {

// Exposes the template name the bar is built from and the dialog size it records, for comparison
// with the template's own size.
class CTemplateBar : public CKvoPControlBar {
public:
    // The name is set before Create, which builds the bar from that template.
    explicit CTemplateBar(LPCWSTR name) { m_lpszBarTemplateName = name; }
    CSize DialogSize() const { return m_sizeDialog; }
};

}  // namespace

TEST(BarTemplate, ABarIsBuiltFromItsTemplateAsAChildOfItsParent) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CTemplateBar bar(MAKEINTRESOURCEW(931));
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 10, 10), &host, 0x5001));
    EXPECT_EQ(::GetParent(bar.m_hWnd), host.m_hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(bar.m_hWnd), &bar) << "the framework has the window";
    const DWORD style = bar.GetStyle();
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_FALSE(style & WS_POPUP);
    EXPECT_NE(style & WS_CAPTION, (DWORD)WS_CAPTION) << "the template's caption is not the bar's";
    EXPECT_EQ(bar.GetDlgCtrlID(), 0x5001);
    EXPECT_NE(::GetDlgItem(bar.m_hWnd, 1002), nullptr) << "the template's controls";
    // The template's size of 160 by 40 dialog units, mapped to pixels with the bar's own font.
    // Both the recorded size and the window width must match it, whatever the 10 by 10 creation
    // rectangle says.
    CRect units(0, 0, 160, 40);
    ::MapDialogRect(bar.m_hWnd, &units);
    EXPECT_EQ(bar.DialogSize().cx, units.Width());
    EXPECT_EQ(bar.DialogSize().cy, units.Height());
    CRect window;
    bar.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), units.Width()) << "the template's size, not the creation rectangle's";
    bar.DestroyWindow();

    // A template the resources do not have makes no window.
    CTemplateBar missing(MAKEINTRESOURCEW(939));
    EXPECT_FALSE(missing.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 0x5002));
    EXPECT_EQ(missing.m_hWnd, nullptr);
    // A failed Create must leave no child window behind under the host.
    EXPECT_EQ(::GetWindow(host.m_hWnd, GW_CHILD), nullptr);
    host.DestroyWindow();
}
