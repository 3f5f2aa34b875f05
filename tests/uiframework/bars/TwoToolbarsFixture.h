// Two framework toolbars docked on one hidden frame, each with a copy of the same button at its
// start: the setting for buttons that keep the buttons of one command in step.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "control/res/MenuIds.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/ToolBar.h"

template <class Frame, class Button>
class TwoToolbarsFixture : public ::testing::Test {
protected:
    // The button each toolbar gets a copy of.
    virtual std::unique_ptr<Button> MakeButton() = 0;

    void SetUp() override {
        CKvoPToolBar::CleanUpImages();
        KvoGetCommandManager()->ClearAllCmdImages();
        frame = new Frame;
        ASSERT_TRUE(frame->Create(nullptr, L"two toolbars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 300)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(
                bars[i].CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0x3301 + i));
            ASSERT_TRUE(bars[i].LoadToolBar(IDR_STANDARD_BAR));
            bars[i].EnableDocking(CBRS_ALIGN_ANY);
            std::unique_ptr<Button> button = MakeButton();
            ASSERT_GE(bars[i].InsertButton(*button, 0), 0);
            frame->DockControlBar(&bars[i], AFX_IDW_DOCKBAR_TOP);
        }
        frame->RecalcLayout();
        Pump();
    }
    void TearDown() override {
        frame->DestroyWindow();
        Pump();
    }
    Button* First(int bar) { return dynamic_cast<Button*>(bars[bar].GetButton(0)); }
    // The button paints itself as a 300 x 24 row of the customization sheet's commands list
    // over a dark background; the colour at (x, 12) afterwards, and the width it answered.
    COLORREF CustomizeListPixel(CKvoPToolbarButton& button, int x, int& width) {
        CClientDC screen(frame);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 300, 24);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(CRect(0, 0, 300, 24), RGB(1, 2, 3));
        width = button.OnDrawOnCustomizeList(&dc, CRect(0, 0, 300, 24), FALSE);
        const COLORREF pixel = dc.GetPixel(x, 12);
        dc.SelectObject(old);
        return pixel;
    }

    Frame* frame = nullptr;  // deletes itself with its window
    CKvoPToolBar bars[2];
};
