// The two panes of the calculator frame's splitter: CCalcInputWnd edits the input line and
// owns the keyboard and the caret; CCalcOutputWnd shows the result line. Both draw their
// line at zoom 1.0 through one off-screen bitmap and wrap it to their width less 20 pixels.
#pragma once
#include "platform/View.h"

class CCalcMain;
class CCalcRow;

// What both panes share.
class CCalcPane : public CScrollView {
    DECLARE_DYNAMIC(CCalcPane)
public:
    CCalcMain* GetCalcFrame() const;
    // The line the pane shows.
    virtual CCalcRow* GetRow() const = 0;
    // Brings the scroll size up to date (only when the line's height changed) and repaints.
    void Refresh();

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

protected:
    // The line's height the scroll size was last set for, one per kind of pane.
    virtual int& RememberedHeight() = 0;
    // After the line was drawn into the pane's DC (the input pane places its caret).
    virtual void AfterDraw() {}

    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};

class CCalcInputWnd : public CCalcPane {
    DECLARE_DYNCREATE(CCalcInputWnd)
public:
    CCalcRow* GetRow() const override;
    // Re-checks the input line, refreshes both panes and clears the result.
    void AfterEdit();
    void OnInitialUpdate() override;

protected:
    int& RememberedHeight() override;
    void AfterDraw() override;

    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnKillFocus(CWnd* pNewWnd);
    void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()
};

class CCalcOutputWnd : public CCalcPane {
    DECLARE_DYNCREATE(CCalcOutputWnd)
public:
    CCalcRow* GetRow() const override;

protected:
    int& RememberedHeight() override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    // Thumb positions sent with the position in the message (the input pane's wheel) scroll
    // there; everything else as any scroll view.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    DECLARE_MESSAGE_MAP()
};

// What a character typed into the input pane does.
enum class CalcCharAction { kNothing, kInsert, kParentheses, kBrackets, kSquare, kCube, kFraction };
// The action for a typed character; for kInsert the character to insert (plain digits,
// ".", "%", "+", the minus sign, times, divide, pi).
CalcCharAction CalcCharActionOf(wchar_t typed, wchar_t& insert);
