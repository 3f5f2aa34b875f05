// CKvoPVisualManager2003: the gradient look. Toolbars, menu bars, panes, captions, tabs, tasks
// panes and buttons are painted with two-colour gradients whose colours follow the visual
// style's colour scheme: for the three standard schemes (blue, olive, silver) the base
// colours come from the theme and the rest is mixed from them; otherwise the gradients are
// derived from the XP look's colours. On displays of 8 bits per pixel or fewer and under
// high contrast it paints nearly everything as the XP look does.
//
// The look rewrites the global bar colour set at every colour update, so every bar of the
// framework gets the scheme's face colour. The theme is read through the theme helper that
// the look is built on; a look given a table of theme functions reads that table instead of
// the system's theme library, which is how a test stands in for a scheme.
#pragma once
#include "uiframework/looks/ThemeHelper.h"
#include "uiframework/looks/VisualManagerXP.h"

class CKvoPVisualManager2003 : public CKvoPVisualManagerXP, public CKvoPThemeHelper {
    DECLARE_DYNCREATE(CKvoPVisualManager2003)
public:
    // Binds the system's theme library.
    CKvoPVisualManager2003();
    // Reads the theme through the given functions; bTemporary as for the XP look.
    CKvoPVisualManager2003(const KvoThemeFunctions& functions, BOOL bTemporary);
    ~CKvoPVisualManager2003() override;

    // --- the look's additions, after the XP look's, in their fixed order
    // The theme's menu-highlight colour for a standard scheme, else the bar face colour.
    virtual COLORREF GetBaseThemeColor();
    // The body of a toolbar's customize button; bHighlighted is a button state (non-zero: lit).
    virtual void OnDrawCustomizeButton(CDC* pDC, CRect rect, BOOL bIsHorz, int bHighlighted, BOOL bHasCustomizeCommand,
                                       BOOL bHasHiddenButtons);
    // The solid highlight of popup-menu items (-1 outside the standard schemes).
    virtual COLORREF GetMenuItemHighlightColor() const { return m_clrMenuHighlight; }
    // The planner colour for hours outside working time.
    virtual COLORREF GetOffHoursColor(COLORREF clr);
    // Rewrites the global bar colour set for the scheme.
    virtual void UpdateBarColors();

    // --- XP and base painting replaced by this look
    void OnFillOpenedMenuItem(CDC* pDC, CRect rect, const KvoButtonFacts& button) override;
    COLORREF GetMenuBackgroundBaseColor() override;
    void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, const KvoButtonFacts* pButton) override;

    void OnUpdateSystemColors() override;
    BOOL IsWindowsThemed() const override { return m_hThemes[Window] != nullptr; }
    void OnFillBarBackground(CDC* pDC, const KvoBarFacts& bar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    void OnDrawBarBorder(CDC* pDC, const KvoBarFacts& bar, CRect& rect) override;
    void OnDrawPopupMenuBorder(CDC* pDC, const KvoPopupMenuFacts& menu, CRect rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, const KvoBarFacts& bar) override;
    void OnDrawSeparator(CDC* pDC, const KvoBarFacts& bar, CRect rect, BOOL bHorz) override;
    COLORREF OnDrawControlBarCaption(CDC* pDC, const KvoBarFacts& bar, BOOL bActive, CRect rectCaption,
                                     CRect rectButtons) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CRect rectPane, UINT uiID, UINT nStyle) override;
    void OnDrawStatusBarProgress(CDC* pDC, CRect rectProgress, int nProgressTotal, int nProgressCurr, COLORREF clrBar,
                                 COLORREF clrProgressBarDest, COLORREF clrProgressText, BOOL bProgressText) override;
    void OnDrawStatusBarSizeBox(CDC* pDC, CRect rectSizeBox) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    void OnFillButtonInterior(CDC* pDC, const KvoButtonFacts& button, CRect rect, KvoButtonState state) override;
    void OnDrawButtonBorder(CDC* pDC, const KvoButtonFacts& button, CRect rect, KvoButtonState state) override;
    void OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rectRarelyUsed) override;
    COLORREF GetToolbarDisabledColor() const override { return m_clrDisabledImage; }
    void OnFillCaptionBar(CDC* pDC, CRect rect, COLORREF clrBackground, BOOL bFlat) override;
    void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                 COLORREF& clrText) override;
    void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed) override;
    void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) override;
    COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    void OnDrawHeaderCtrlBorder(BOOL bInDialog, CDC* pDC, CRect& rect, BOOL bIsPressed, BOOL bIsHighlighted) override;
    void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) override;
    COLORREF GetWindowFaceColor(BOOL bFlat) const override { return CKvoPVisualManager::GetWindowFaceColor(bFlat); }
    COLORREF GetWindowDarkShadowColor(BOOL bFlat) const override {
        return CKvoPVisualManager::GetWindowDarkShadowColor(bFlat);
    }
    void GetCalendarColors(COLORREF colours[5]) override;
    void OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled) override;
    void OnDrawCalendarBorder(HWND hwndCalendar) override;
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, KvoButtonState state) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, KvoButtonState state) override;
    BOOL DrawPushButtonWinXP(CDC* pDC, CRect rect, HWND hwndButton, KvoButtonState state) override;
    BOOL DrawComboDropButtonWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) override;
    BOOL DrawComboBorderWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) override;
    BOOL OnFillToolBoxButton(CDC* pDC, CRect rect, BOOL bSelected) override;
    BOOL OnDrawToolBoxButtonBorder(CDC* pDC, CRect& rect, BOOL bSelected, BOOL bHighlighted) override;
    void GetSmartDockingHighlightColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder) override;
    COLORREF GetSmartDockingBaseColor() const override;
    void OnFillPanelBackground(CDC* pDC, CRect rect) override;
    void OnDrawPanelBorder(CDC* pDC, CRect rect) override;
    COLORREF OnFillPanelCaption(CDC* pDC, CRect rect) override;
    int GetCustomizeButtonGlyphMargin() const override { return 1; }
    BOOL IsOffsetPressedButton() const override { return FALSE; }
    int GetShowAllMenuItemsHeight(CDC* pDC, const CSize& size) override;
    void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, KvoButtonState state) override;

    // --- tab windows, tasks panes and planners
    void OnEraseTabsArea(CDC* pDC, CRect rect) override;
    void OnEraseTabsAreaOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const KvoTabFacts& tab) override;
    void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                   const KvoTabFacts& tab) override;
    void OnEraseTabsButtonOf(CDC* pDC, CRect rect, const KvoTabsButtonFacts& button, const KvoTabFacts& tab) override;
    void GetTabFrameColors(BOOL bInDialog, BOOL bSlanted, COLORREF clrActiveTab, KvoTabFrameColors& colors) override;
    BOOL OnEraseTabsFrame(CDC* pDC, CRect rect, COLORREF clrActiveTab) override;
    BOOL OnEraseTabsFrameOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) override;
    BOOL GetTabWindowLookFlag() const override { return TRUE; }
    BOOL GetTabbedBarTabsOption() const override { return FALSE; }
    void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) override;
    void OnDrawTasksGroupCaption(CDC* pDC, const KvoTasksGroupFacts& group, BOOL bIsHighlighted, BOOL bIsSelected,
                                 BOOL bCanCollapse) override;
    void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) override;
    void OnDrawTask(CDC* pDC, const KvoTaskFacts& task, CRect rect, BOOL bIsHighlighted, BOOL bIsSelected) override;
    void OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage, BOOL bHilited) override;
    COLORREF OnFillPlannerCaption(CDC* pDC, CRect rect, BOOL bIsCurrent, BOOL bIsSelected, BOOL bNoLine) override;
    void OnFillPlannerTimeArea(CDC* pDC, int nViewKind, COLORREF clrPlanner, CRect rect, BOOL bWorkingHours) override;
    COLORREF GetPlannerHourLineColorOf(COLORREF clrView, BOOL bWorkingHours, BOOL bHourLine) override;
    void OnDrawPlannerHeader(CDC* pDC, CRect rect) override;
    void OnDrawPlannerExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) override;
    void OnFillPlannerBackground(CDC* pDC, CRect rect) override;
    void OnDrawPlannerBorder(CDC* pDC, CRect rect) override;
    // The menu highlight, or the XP highlight outside the standard schemes.
    COLORREF GetPlannerLightColor() const override {
        return m_clrMenuHighlight == (COLORREF)-1 ? m_clrHighlight : m_clrMenuHighlight;
    }

    // --- the colour set
    int GetScheme() const { return m_nScheme; }
    BOOL IsStandardScheme() const { return m_bStandardScheme; }
    COLORREF GetLightWashColor() const { return m_clrLightWash; }
    COLORREF GetLightWashPartnerColor() const { return m_clrLightWashPartner; }
    COLORREF GetBarDarkColor() const { return m_clrBarDark; }
    COLORREF GetBarLightColor() const { return m_clrBarLight; }
    COLORREF GetVertBarDarkColor() const { return m_clrVertBarDark; }
    COLORREF GetCustomizeButtonDarkColor() const { return m_clrCustomizeDark; }
    COLORREF GetCustomizeButtonLightColor() const { return m_clrCustomizeLight; }
    COLORREF GetToolbarShadowColor() const { return m_clrToolbarShadow; }
    COLORREF GetHighlightTopColor() const { return m_clrHighlightTop; }
    COLORREF GetHighlightBottomColor() const { return m_clrHighlightBottom; }
    COLORREF GetPressedTopColor() const { return m_clrPressedTop; }
    COLORREF GetPressedBottomColor() const { return m_clrPressedBottom; }
    COLORREF GetCheckedTopColor() const { return m_clrCheckedTop; }
    COLORREF GetCheckedBottomColor() const { return m_clrCheckedBottom; }
    COLORREF GetGripperDotColor() const { return m_clrGripperDot; }
    COLORREF GetCaptionBandLightColor() const { return m_clrCaptionBandLight; }
    COLORREF GetCaptionBandDarkColor() const { return m_clrCaptionBandDark; }
    COLORREF GetTasksPaneTopColor() const { return m_clrTasksPaneTop; }
    COLORREF GetTasksPaneBottomColor() const { return m_clrTasksPaneBottom; }
    COLORREF GetGroupCaptionLeftColor() const { return m_clrGroupCaptionLeft; }
    COLORREF GetGroupCaptionRightColor() const { return m_clrGroupCaptionRight; }
    COLORREF GetSpecialGroupLeftColor() const { return m_clrSpecialGroupLeft; }
    COLORREF GetSpecialGroupRightColor() const { return m_clrSpecialGroupRight; }
    COLORREF GetGroupBorderColor() const { return m_clrGroupBorder; }
    COLORREF GetPlannerAccentColor() const { return m_clrPlannerAccent; }

protected:
    // The settings and colours of a new look.
    void Init();
    // The colour computation, run by the constructor without the virtual slot.
    void Update2003Colors();
    // Colours that some painters read before the first full update (a look made in a reduced
    // display): derived from the global bar colours.
    void SetStartColors();
    // The theme's system colour n through the WINDOW (sys) or BUTTON (sysB) class, else the
    // system's.
    COLORREF Sys(int n) const;
    COLORREF SysB(int n) const;
    // A theme colour; the fallback when the class is not open or the theme cannot answer.
    COLORREF ThemeColor(ThemeClass cls, int part, int state, int prop, COLORREF fallback) const;
    BOOL DrawThemePart(ThemeClass cls, CDC* pDC, int part, int state, const CRect& rect);
    void Gradient(CDC* pDC, CRect rect, COLORREF first, COLORREF second, BOOL bHorz = TRUE, int nFlat = 0);
    // The dotted gripper band or splitter dots: 2 x 2 squares in the system highlight colour
    // one pixel right and below a square in the gripper dot colour.
    void DrawDot(CDC* pDC, int x, int y, int size);

    int m_nScheme = -1;
    COLORREF m_clrLightWash = 0, m_clrLightWashPartner = 0, m_clrBarDark = 0, m_clrBarLight = 0, m_clrDisabledImage = 0,
             m_clrVertBarLight = 0, m_clrVertBarDark = 0, m_clrCustomizeDark = 0, m_clrCustomizeLight = 0,
             m_clrToolbarShadow = 0, m_clrToolbarCornerLight = 0, m_clrToolbarCornerDark = 0;
    COLORREF m_clrMenuHighlight = (COLORREF)-1;
    COLORREF m_clrHighlightTop = 0, m_clrHighlightBottom = 0, m_clrPressedTop = 0, m_clrPressedBottom = 0,
             m_clrCheckedTop = 0, m_clrCheckedBottom = 0;
    CPen m_penBarHighlight;
    COLORREF m_clrGripperDot = 0, m_clrCaptionBandLight = 0, m_clrCaptionBandDark = 0;
    CBrush m_brBarFace2003;
    COLORREF m_clrTasksPaneBottom = 0, m_clrTasksPaneTop = 0, m_clrGroupCaptionRight = 0, m_clrGroupCaptionLeft = 0,
             m_clrSpecialGroupLeft = 0, m_clrSpecialGroupRight = 0, m_clrGroupInteriorTop = 0,
             m_clrGroupInteriorBottom = 0, m_clrGroupBorder = 0;
    CPen m_penGroupBorder, m_penExpandBoxLight, m_penExpandBoxDark;
    COLORREF m_clrPlannerAccent = 0;
    CPen m_penPlannerAccent;
    BOOL m_bStandardScheme = FALSE;
};
