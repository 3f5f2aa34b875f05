// CKvoPVisualManagerXP: the flat look. Popup menus sit on a light background with a shaded
// image column, hot items and buttons are flat rectangles in a blend of the selection colour
// framed by the selection colour, toolbars lie on a lightened face colour, grippers are dotted
// and separators single lines. Everything not overridden here is painted by the base look.
//
// The colours are computed once per colour update (OnUpdateSystemColors) from the global
// data; painting never computes colours. On displays of 8 bits per pixel or fewer and under
// high contrast the colours come from a reduced table of system colours.
#pragma once
#include "uiframework/looks/VisualManager.h"

class CKvoPVisualManagerXP : public CKvoPVisualManager {
    DECLARE_DYNCREATE(CKvoPVisualManagerXP)
public:
    // bTemporary: a look that does not become the active one and leaves the global colours
    // as they are (a look the program makes for one painting).
    explicit CKvoPVisualManagerXP(BOOL bTemporary = FALSE);
    ~CKvoPVisualManagerXP() override;

    // --- the look's additions to the painting interface, in their fixed order
    // An open menu-bar button: filled with the image column and framed in the menu border.
    virtual void OnFillOpenedMenuItem(CDC* pDC, CRect rect, const KvoButtonFacts& button);
    // A caption button's glyph in the tint that contrasts with the button's background.
    virtual void DrawCaptionButtonGlyph(CDC* pDC, const KvoCaptionButtonFacts& button, int nGlyph, BOOL bActive,
                                        BOOL bDisabled, const CRect& rect);
    virtual void CreateGripperBrushes();
    // Lengthens an open menu button's rectangle toward its popup menu.
    virtual void ExtendMenuButtonRect(const KvoButtonFacts& button, CRect& rect);
    virtual COLORREF GetMenuBackgroundBaseColor();
    // Every highlight fill of the look goes through here; the button may be null.
    virtual void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, const KvoButtonFacts* pButton);

    // --- base painting replaced by this look
    void OnUpdateSystemColors() override;
    void OnFillBarBackground(CDC* pDC, const KvoBarFacts& bar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    void OnDrawBarBorder(CDC* pDC, const KvoBarFacts& bar, CRect& rect) override;
    void OnDrawMenuBorder(CDC* pDC, CKvoPPopupMenu* pMenu, CRect rect) override;
    void OnDrawPopupMenuBorder(CDC* pDC, const KvoPopupMenuFacts& menu, CRect rect) override;
    void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectOwner, int nDepth, int outerBrightness,
                          int innerBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, const KvoBarFacts& bar) override;
    void OnDrawSeparator(CDC* pDC, const KvoBarFacts& bar, CRect rect, BOOL bHorz) override;
    COLORREF OnDrawControlBarCaption(CDC* pDC, const KvoBarFacts& bar, BOOL bActive, CRect rectCaption,
                                     CRect rectButtons) override;
    void OnDrawCaptionButton(CDC* pDC, const KvoCaptionButtonFacts& button, BOOL bActive, BOOL bHorz, BOOL bMaximized,
                             BOOL bDisabled, int nImageID = -1) override;
    void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CRect rectPane, UINT uiID, UINT nStyle) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    void OnFillButtonInterior(CDC* pDC, const KvoButtonFacts& button, CRect rect, KvoButtonState state) override;
    void OnDrawButtonBorder(CDC* pDC, const KvoButtonFacts& button, CRect rect, KvoButtonState state) override;
    void OnHighlightMenuItem(CDC* pDC, const KvoButtonFacts& button, CRect rect, COLORREF& clrText) override;
    void OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rectRarelyUsed) override;
    COLORREF GetToolbarButtonTextColor(const KvoButtonFacts& button, KvoButtonState state) override;
    void OnEraseTabsArea(CDC* pDC, CRect rect) override;
    void OnEraseTabsAreaOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const KvoTabFacts& tab) override;
    void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                   const KvoTabFacts& tab) override;
    void OnEraseTabsButton(CDC* pDC, CRect rect) override;
    void OnEraseTabsButtonOf(CDC* pDC, CRect rect, const KvoTabsButtonFacts& button, const KvoTabFacts& tab) override;
    void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, BOOL bPushed) override;
    void OnDrawTabsButtonBorderOf(CDC* pDC, CRect& rect, const KvoTabsButtonFacts& button,
                                  const KvoTabFacts& tab) override;
    COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    void OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rectCommand, BOOL bSelected) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, BOOL bHoldsToolbar, BOOL bActive) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize) override;
    void OnDrawTasksGroupCaption(CDC* pDC, const KvoTasksGroupFacts& group, BOOL bIsHighlighted, BOOL bIsSelected,
                                 BOOL bCanCollapse) override;
    void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) override;
    void OnDrawTask(CDC* pDC, const KvoTaskFacts& task, CRect rect, BOOL bIsHighlighted, BOOL bIsSelected) override;
    void OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage, BOOL bHilited) override;
    COLORREF GetWindowFaceColor(BOOL bFlat) const override;
    COLORREF GetWindowDarkShadowColor(BOOL bFlat) const override;
    void OnDrawSplitterBorder(CDC* pDC, CRect rect) override;
    void OnDrawSplitterBox(CDC* pDC, CRect& rect) override;
    void GetCalendarColors(COLORREF colours[5]) override;
    COLORREF GetAutoHideButtonTextColor() const override;
    int GetMenuImageMargin() const override { return 3; }
    BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, KvoButtonState state) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, KvoButtonState state) override;
    void OnDrawOutlookPaneScrollButtons(CDC* pDC, CRect rect, BOOL bHorz, UINT nState) override;
    void OnDrawAppBarBorder(CDC* pDC, CRect rect, CRect rectBorderSize) override;
    void GetSmartDockingHighlightColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder) override;
    void OnFillPanelBackground(CDC* pDC, CRect rect) override;
    void OnDrawPanelBorder(CDC* pDC, CRect rect) override;
    COLORREF OnFillPanelCaption(CDC* pDC, CRect rect) override;
    COLORREF OnFillPlannerCaption(CDC* pDC, CRect rect, BOOL bIsCurrent, BOOL bIsSelected, BOOL bNoLine) override;
    void OnDrawPlannerHeader(CDC* pDC, CRect rect) override;
    BOOL IsMenuLookOptionsAllowed() const override { return FALSE; }

    // --- the colour set
    COLORREF GetImageColumnColor() const { return m_clrImageColumn; }
    COLORREF GetRarelyUsedColor() const { return m_clrRarelyUsed; }
    COLORREF GetMenuBackgroundColor() const { return m_clrMenuBackground; }
    COLORREF GetDarkFaceColor() const { return m_clrDarkFace; }
    COLORREF GetLightFaceColor() const;
    COLORREF GetHighlightColor() const { return m_clrHighlight; }
    COLORREF GetPressedHighlightColor() const { return m_clrPressedHighlight; }
    COLORREF GetCheckedColor() const { return m_clrChecked; }
    COLORREF GetGripperColor() const { return m_clrGripper; }
    COLORREF GetSeparatorColor() const { return m_clrSeparator; }
    COLORREF GetStatusPaneBorderColor() const { return m_clrStatusPaneBorder; }
    COLORREF GetMenuBorderColor() const { return m_clrMenuBorder; }
    COLORREF GetHighlightFrameColor() const { return m_clrHighlightFrame; }
    COLORREF GetFloatingFrameColor() const;
    COLORREF GetShadowColorArgument() const { return m_clrShadowArgument; }
    BOOL HasGripperBrushes() const { return m_brGripperHorz.m_hObject != nullptr; }

    // The width of the images in menus, which the toolbars set; the image column of popup
    // menus is measured from it.
    static void SetMenuImageWidth(int cx) { s_nMenuImageWidth = cx; }
    static int GetMenuImageWidth() { return s_nMenuImageWidth; }

protected:
    // The colour computation, run by the constructor without the virtual slot.
    void UpdateXPColors();
    // A reduced display: 8 bits per pixel or fewer, or the black high-contrast scheme.
    static BOOL IsReducedDisplay();
    // The black or white text on the highlight colour: black only when every channel is above 128.
    COLORREF TextOnHighlight(COLORREF clrHighlight) const;
    void DrawSeparatorLine(CDC* pDC, int x1, int y1, int x2, int y2);
    // The glyph of a menu system button for its command (-1: none).
    static int SystemButtonGlyph(UINT uiSystemCommand);

    CBrush m_brGripperHorz, m_brGripperVert;
    COLORREF m_clrImageColumn = 0;
    CBrush m_brImageColumn;
    COLORREF m_clrRarelyUsed = 0;
    CBrush m_brRarelyUsed;
    COLORREF m_clrMenuBackground = 0;
    CBrush m_brMenuBackground;
    COLORREF m_clrDarkFace = 0;
    CBrush m_brLightFace;
    COLORREF m_clrHighlight = 0;
    CBrush m_brHighlight;
    COLORREF m_clrPressedHighlight = 0;
    CBrush m_brPressedHighlight;
    COLORREF m_clrChecked = 0;
    CBrush m_brChecked;
    COLORREF m_clrGripper = 0;
    CPen m_penSeparator;
    COLORREF m_clrSeparator = 0;
    COLORREF m_clrStatusPaneBorder = 0;
    COLORREF m_clrMenuBorder = 0;
    COLORREF m_clrHighlightFrame = 0;
    CBrush m_brFloatingFrame;
    BOOL m_bJoinButtonAndMenu = TRUE;
    COLORREF m_clrShadowArgument = (COLORREF)-1;
    BOOL m_bButtonCastsShadow = TRUE;
    BOOL m_bSeparatorAfterLastTab = TRUE;

private:
    static int s_nMenuImageWidth;
};
