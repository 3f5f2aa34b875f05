// CKvoPVisualManager: the active look of the framework's windows. Every bar, menu, button and
// caption asks the active look to paint each of its parts; the operations below keep a fixed
// order that the derived looks extend after the last one. The base look paints the classic
// three-dimensional style with the colours of kvoGlobalData.
//
// The windows whose parts are painted here (control bars, toolbar and menu buttons, caption
// buttons, popup menus) are described to the painters by the small plain records below: each
// holds only the facts a painter reads from its window, so the painters stand without the
// window classes.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "uiframework/looks/MenuImages.h"

// Style bits of toolbar buttons, status bar panes and control bars read by the painters.
#ifndef TBBS_CHECKED
#define TBBS_CHECKED 0x10000
#define TBBS_PRESSED 0x20000
#define TBBS_DISABLED 0x40000
#define TBBS_INDETERMINATE 0x100000
#endif
#ifndef SBPS_NOBORDERS
#define SBPS_NOBORDERS 0x100
#define SBPS_POPOUT 0x200
#endif
#ifndef CBRS_BORDER_LEFT
#define CBRS_BORDER_LEFT 0x100
#define CBRS_BORDER_TOP 0x200
#define CBRS_BORDER_RIGHT 0x400
#define CBRS_BORDER_BOTTOM 0x800
#endif

#ifndef CBRS_ALIGN_LEFT
#define CBRS_ALIGN_LEFT 0x1000
#define CBRS_ALIGN_TOP 0x2000
#define CBRS_ALIGN_RIGHT 0x4000
#define CBRS_ALIGN_BOTTOM 0x8000
#endif

class CKvoPPopupMenu;  // the popup menu window whose border or shadow is painted

// The state argument of the button painters.
enum KvoButtonState { KvoButtonNormal = 0, KvoButtonPressed = 1, KvoButtonHighlighted = 2 };

// Facts about a control bar that the painters of its background, border, gripper and
// separators read.
struct KvoBarFacts {
    BOOL bInDialog = FALSE;  // the bar's parent is a dialog: the system colours serve
    BOOL bFloating = FALSE;
    BOOL bCanFloat = TRUE;
    DWORD dwStyle = 0;  // CBRS_* bits
    // The bar's kind, for looks that paint kinds of bars differently.
    enum Kind {
        Other,
        ToolBar,
        MenuBar,
        PopupMenuBar,
        DropDownToolBar,
        DockingPane,
        StatusBar,
        CaptionBar,
        ToolBox,
        ColorBar,
        Calculator,
        CalendarBar,
        AutoHideDockBar,
        OutlookPane
    };
    Kind kind = Other;
    BOOL bInReBar = FALSE;                  // a rebar or a bar whose parent is one
    BOOL bOwnBackground = FALSE;            // colour bar: fills with the image column; outlook pane: keeps its own
    COLORREF clrBackground = (COLORREF)-1;  // a caption bar's own background; -1: the bar-shadow colour
    BOOL bPaletteMode = FALSE;              // popup menu bar shown as a palette
    BOOL bAddRemoveMode = FALSE;            // its popup menu lists the add/remove buttons
    int nClientRight = 0;                   // right edge of the bar's client area
    CSize sizeButton{0, 0};                 // a toolbar's button and image size
    CSize sizeImage{0, 0};
    int nWorkAreaWidth = 0;         // width of the frame's work area (0: not known)
    const wchar_t* pszText = L"";   // a docking pane's caption
    CRect rectMargins{0, 0, 0, 0};  // a toolbar's border margins around its client area
    // A docked toolbar painted with its non-client area: the dock bar behind it, with that
    // bar's client rectangle in the toolbar's coordinates, and the toolbar's client rectangle.
    const KvoBarFacts* pDockBar = nullptr;
    CRect rectDockBar{0, 0, 0, 0};
    CRect rectBarClient{0, 0, 0, 0};
    // Its last button when that is a customize button drawn attached to the bar.
    BOOL bCustomizeAttached = FALSE;
    CRect rectCustomize{0, 0, 0, 0};
    int nCustomizeState = 0;  // 2 highlighted or dropped, 1 pressed or checked, else 0
    BOOL bCustomizeCommand = FALSE, bCustomizeHidden = FALSE;
    CPoint* pCustomizeOffset = nullptr;  // receives the gap the button's face must cover
};

// Facts about a toolbar, menu or outlook button.
struct KvoButtonFacts {
    UINT nStyle = 0;                     // TBBS_* bits
    BOOL bInDialog = FALSE;              // its toolbar sits in a dialog
    BOOL bOutlook = FALSE;               // a button of an outlook bar
    BOOL bShowAll = FALSE;               // the "show all items" button of a popup menu
    BOOL bMenuInPopupBar = FALSE;        // a menu button whose parent is a popup menu bar
    BOOL bDroppedDown = FALSE;           // its menu is open
    BOOL bCustomizing = FALSE;           // some toolbar is in customization mode
    BOOL bEditable = TRUE;               // may be edited in customization mode
    COLORREF clrHotText = (COLORREF)-1;  // the toolbar's hot text colour (-1: button text)
    CRect rectCheckedInset{0, 0, 0, 0};  // the toolbar's checked-interior margins
    // Menu buttons and their popup menu.
    BOOL bMenuButton = FALSE;        // a button that opens a menu
    BOOL bHorizontal = TRUE;         // it lies on a horizontal bar
    BOOL bLocked = FALSE;            // painted as in use while its toolbar is customized
    BOOL bQuickCustomizing = FALSE;  // the toolbars are customized by dragging with Alt held
    BOOL bPopupOpen = FALSE;         // its popup menu window exists
    BOOL bPopupVisible = FALSE;      // ... and is visible (or is being painted under its shadow)
    BOOL bShowsAttached = FALSE;     // a menu item that shows its submenu attached to the menu
    int nDropDirection = 0;          // KvoDropDirection of the popup
    CSize sizePopup{0, 0};           // the popup window's size
    // Menu shadows are on, the popup has no dialog frame and is not itself painting under its shadow.
    BOOL bPopupCastsShadow = FALSE;
    CRect rectPopup{0, 0, 0, 0};  // the popup menu holding this item, and its owner frame (screen)
    CRect rectOwnerFrame{0, 0, 0, 0};
    // A toolbar's customize button drawn attached to the end of its bar.
    BOOL bCustomizeButton = FALSE;
    BOOL bAttached = FALSE;
    CPoint ptOffset{0, 0};  // the gap the bar's painting stored
    int nBarClientEnd = 0;  // the bar's client right (horizontal) or bottom edge
    BOOL bHasCustomizeCommand = FALSE, bHasHiddenButtons = FALSE;
    BOOL* pbOwnGlyphs = nullptr;  // cleared when the look draws the button's glyphs
};

// The side of its button or parent item on which a popup menu opens.
enum KvoDropDirection { KvoDropDown = 0, KvoDropUp = 1, KvoDropRight = 2, KvoDropLeft = 3 };

// Facts about a popup menu whose border is painted.
struct KvoPopupMenuFacts {
    BOOL bCustomizing = FALSE;  // some toolbar is in customization mode
    // A submenu joined to its parent menu.
    BOOL bHasParentMenu = FALSE;
    BOOL bParentJoinsSubmenu = FALSE;
    BOOL bOpenerShowsAttached = FALSE;
    CRect rectWindow{0, 0, 0, 0};  // this menu's and the parent menu's windows (screen)
    CRect rectParentWindow{0, 0, 0, 0};
    int nFirstItemBottom = 0, nFirstItemHeight = 0;
    // A drop-down joined to the menu button that opened it.
    BOOL bOpenedByButton = FALSE;
    BOOL bButtonAcceptsJoin = TRUE;
    BOOL bOpenedByCustomizeButton = FALSE;
    CRect rectButton{0, 0, 0, 0};  // in the popup's client coordinates
    int nDropDirection = KvoDropDown;
};

// Facts about a caption button of a docking pane or mini frame.
struct KvoCaptionButtonFacts {
    CPoint ptPos{0, 0};
    BOOL bHidden = FALSE;
    BOOL bPushed = FALSE;
    BOOL bHighlighted = FALSE;
    BOOL bDroppedDown = FALSE;
    COLORREF clrCustom = (COLORREF)-1;  // the button's own colour
    int nGlyph = 0;                     // its glyph for the caption's orientation and size
};

// Facts about a tab window and the tab being painted.
struct KvoTabFacts {
    enum Shape { Rectangular, Flat, Slanted, Slanted2, Stepped };
    Shape shape = Rectangular;
    BOOL bTabsOnTop = TRUE;  // the tab window's location: tabs above the page
    int nTabsHeight = 0;
    CRect rectArea{0, 0, 0, 0};       // the tab area of the window
    COLORREF clrTab = (COLORREF)-1;   // the tab's own colour
    COLORREF clrText = (COLORREF)-1;  // the tab's own text colour
    const wchar_t* pszLabel = L"";
    BOOL bHideMnemonics = FALSE;
    CSize sizeImage{0, 0};
    HICON hIcon = nullptr;
    HIMAGELIST hImages = nullptr;
    int nImage = -1;
    int nFirstShownTab = 0;                // the first tab its scrolling shows
    BOOL bPlainFace = FALSE;               // the tab window keeps the plain system face
    BOOL bColored = FALSE;                 // its tabs are coloured
    BOOL bHot = FALSE;                     // the painted tab is under the mouse
    BOOL bNextIsActive = FALSE;            // the tab right of it is the active one
    BOOL bLastVisible = FALSE;             // it is the last visible tab
    COLORREF clrActiveTab = (COLORREF)-1;  // the active tab's own colour
    BOOL bIsTabWnd = TRUE;                 // a tab window of the framework's own tab class
    CRect rectStrip{0, 0, 0, 0};           // the client strip that holds the tabs, in the painted DC
};

// Facts about a scroll or close button of a tab window.
struct KvoTabsButtonFacts {
    BOOL bHighlighted = FALSE;
    BOOL bPushed = FALSE;
};

// Facts about a task group of a tasks pane or tool box, and about its pane.
struct KvoTasksGroupFacts {
    CRect rectCaption{0, 0, 0, 0};
    BOOL bInToolBox = FALSE;
    BOOL bSpecial = FALSE;
    BOOL bCollapsed = FALSE;
    const wchar_t* pszName = L"";
    HICON hIcon = nullptr;
    CSize sizeIcon{0, 0};
    COLORREF clrText = (COLORREF)-1, clrTextHot = (COLORREF)-1;
    int nCaptionHorzOffset = -1, nCaptionVertOffset = -1;  // the pane's; -1: the look's
};

// Facts about one task of a tasks pane.
struct KvoTaskFacts {
    BOOL bSeparator = FALSE;
    BOOL bHasCommand = FALSE;
    BOOL bEnabled = TRUE;
    BOOL bBold = FALSE;  // asks for the bold font (tasks without a command)
    BOOL bWrap = FALSE;  // the pane wraps this kind of task
    HIMAGELIST hImages = nullptr;
    int nImage = -1;
    int nIconGap = -1;  // the pane's gap after the image; -1: the look's
    COLORREF clrText = (COLORREF)-1, clrTextHot = (COLORREF)-1;
    const wchar_t* pszLabel = L"";
};

// The colours a tab window frames its tabs and page with.
struct KvoTabFrameColors {
    COLORREF clrDark = 0, clrBlack = 0, clrHighlight = 0, clrFace = 0, clrDarkShadow = 0, clrLight = 0;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
};

class CKvoPVisualManager : public CObject {
    DECLARE_DYNCREATE(CKvoPVisualManager)
public:
    // A look that is not temporary becomes the active one when none is, and refreshes the
    // global colours; going away it clears the active look only if that is itself.
    explicit CKvoPVisualManager(BOOL bTemporary = FALSE);
    ~CKvoPVisualManager() override;

    // The active look; when there is none it is made from the default look class (the base
    // look without one), marked automatic and given its colours.
    static CKvoPVisualManager* GetInstance();
    // Destroys the active look; with bAutoDestroyOnly only one that was made automatically.
    static void DestroyInstance(BOOL bAutoDestroyOnly = FALSE);
    // Chooses the class of the next look; a class that is not a look is ignored. The active
    // look is deleted, the global colours refreshed and every window redrawn.
    static void SetDefaultManager(CRuntimeClass* pClass);
    static CRuntimeClass* GetDefaultManager() { return s_pDefaultClass; }
    // Hooks run after a look switch, before the windows are redrawn: the docking and toolbar
    // layers register theirs to re-read the look's settings.
    static void AddLookSwitchHandler(void (*handler)());

    void SetLookOption(int option);
    int GetLookOption() const { return m_nLook; }

    // --- painting interface, in its fixed order
    virtual BOOL IsWindowsThemed() const { return FALSE; }
    virtual void OnUpdateSystemColors();
    virtual void OnFillBarBackground(CDC* pDC, const KvoBarFacts& bar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    virtual void OnDrawBarBorder(CDC* pDC, const KvoBarFacts& bar, CRect& rect);
    virtual void OnDrawMenuBorder(CDC* pDC, CKvoPPopupMenu* pMenu, CRect rect);
    virtual void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectOwner, int nDepth,
                                  int outerBrightness, int innerBrightness, CBitmap* pBmpSaveBottom,
                                  CBitmap* pBmpSaveRight, BOOL bRTL);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, const KvoBarFacts& bar);
    virtual void OnDrawSeparator(CDC* pDC, const KvoBarFacts& bar, CRect rect, BOOL bHorz);
    virtual COLORREF OnDrawControlBarCaption(CDC* pDC, const KvoBarFacts& bar, BOOL bActive, CRect rectCaption,
                                             CRect rectButtons);
    virtual void OnDrawCaptionButton(CDC* pDC, const KvoCaptionButtonFacts& button, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CRect rectPane, UINT uiID, UINT nStyle);
    virtual void OnDrawStatusBarProgress(CDC* pDC, CRect rectProgress, int nProgressTotal, int nProgressCurr,
                                         COLORREF clrBar, COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                         BOOL bProgressText);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CRect rectSizeBox);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnFillButtonInterior(CDC* pDC, const KvoButtonFacts& button, CRect rect, KvoButtonState state);
    virtual void OnDrawButtonBorder(CDC* pDC, const KvoButtonFacts& button, CRect rect, KvoButtonState state);
    virtual void OnDrawButtonSeparator(CDC* pDC, const KvoButtonFacts& button, CRect rect, KvoButtonState state,
                                       BOOL bHorz);
    virtual void OnHighlightMenuItem(CDC* pDC, const KvoButtonFacts& button, CRect rect, COLORREF& clrText);
    virtual BOOL IsHighlightWholeMenuItem() const { return FALSE; }
    virtual COLORREF GetMenuItemTextColor(const KvoButtonFacts& button, BOOL bHighlighted, BOOL bDisabled);
    virtual void OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rectRarelyUsed);
    virtual void OnDrawMenuCheck(CDC* pDC, const KvoButtonFacts& button, CRect rect, BOOL bHighlight, BOOL bIsRadio);
    virtual COLORREF GetToolbarButtonTextColor(const KvoButtonFacts& button, KvoButtonState state);
    virtual COLORREF GetToolbarDisabledColor() const { return (COLORREF)-1; }

    virtual COLORREF GetCaptionBarTextColor() const;
    virtual void OnFillCaptionBar(CDC* pDC, CRect rect, COLORREF clrBackground, BOOL bFlat);
    virtual void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                         COLORREF& clrText);
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter);
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const KvoTabFacts& tab);
    virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive, const KvoTabFacts& tab);
    virtual void OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const KvoTabFacts& tab,
                                  COLORREF clrText);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect);
    // bPushed: the button is pressed under the mouse or its state says so.
    virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, BOOL bPushed);
    // bSlanted: the tab window has slanted tabs; clrActiveTab: the active tab's own colour.
    virtual void GetTabFrameColors(BOOL bInDialog, BOOL bSlanted, COLORREF clrActiveTab, KvoTabFrameColors& colors);
    // clrActiveTab: the active tab's own colour (-1: none).
    virtual BOOL OnEraseTabsFrame(CDC* pDC, CRect rect, COLORREF clrActiveTab);
    virtual BOOL GetTabWindowLookFlag() const { return FALSE; }
    virtual BOOL IsTabWindowLookFlagForced() const { return FALSE; }
    virtual int GetMDITabsParameter() const { return -1; }
    virtual int GetTabbedBarTabsLocation() const { return -1; }
    virtual BOOL GetTabbedBarTabsOption() const { return TRUE; }
    virtual COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected);
    virtual void OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rectCommand, BOOL bSelected);
    virtual CSize GetButtonExtraBorder() const { return CSize(0, 0); }
    // Extra size of the caption buttons of docking panes and mini frames (0 in the base look).
    virtual CSize GetCaptionButtonExtraBorder() const { return CSize(0, 0); }
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, BOOL bHoldsToolbar, BOOL bActive);
    // nMarking: the mini frame's marking mode (1 red, 2 blue, otherwise none).
    virtual void OnDrawMiniFrameBorder(CDC* pDC, int nMarking, CRect rectBorder, CRect rectBorderSize);
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize);
    virtual void OnFillHeaderCtrlBackground(BOOL bInDialog, CDC* pDC, CRect rect);
    virtual void OnDrawHeaderCtrlBorder(BOOL bInDialog, CDC* pDC, CRect& rect, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnDrawHeaderCtrlSortArrow(CDC* pDC, BOOL bInDialog, CRect rect, BOOL bIsUp);
    virtual void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, const KvoTasksGroupFacts& group, BOOL bIsHighlighted,
                                         BOOL bIsSelected, BOOL bCanCollapse);
    virtual void OnFillTasksGroupInterior(CDC*, CRect, BOOL) {}
    virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle);
    virtual void OnDrawTask(CDC* pDC, const KvoTaskFacts& task, CRect rect, BOOL bIsHighlighted, BOOL bIsSelected);
    virtual void OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage, BOOL bHilited);
    // rectWorkArea: the work area in the slider's client coordinates; dwAlignment: CBRS_ALIGN_*.
    virtual void OnDrawSlider(CDC* pDC, const KvoBarFacts& slider, CRect rect, BOOL bAutoHideMode, DWORD dwAlignment,
                              CRect rectWorkArea);
    virtual void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    // bFlat: the window's flat flag.
    virtual COLORREF GetWindowFaceColor(BOOL bFlat) const;
    virtual COLORREF GetWindowDarkShadowColor(BOOL bFlat) const;
    virtual void OnDrawSplitterBorder(CDC* pDC, CRect rect);
    virtual void OnDrawSplitterBox(CDC* pDC, CRect& rect);
    virtual void OnFillSplitterBackground(CDC* pDC, CRect rect);
    virtual COLORREF OnFillInactiveCaption(CDC* pDC, CRect rect);
    // Face, text, face, text and the selection colour of a calendar.
    virtual void GetCalendarColors(COLORREF colours[5]);
    virtual void OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled);
    // Paints the calendar window's frame in its non-client area, over its whole window rectangle.
    virtual void OnDrawCalendarBorder(HWND hwndCalendar);
    virtual BOOL GetAutoHideButtonOption() const { return FALSE; }
    virtual void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect);
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize);
    virtual COLORREF GetAutoHideButtonTextColor() const;
    virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, KvoButtonState state);
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect);
    // The two arrows of a spin control over rect (upper and lower halves, or left and right
    // with bHorz); nState: 1 up pressed, 2 down pressed, 4 up hot, 8 down hot, 16 disabled.
    virtual void OnDrawSpinButtons(CDC* pDC, CRect rect, int nState, BOOL bHorz, CWnd* pSpinCtrl);
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, KvoButtonState state);
    // nState: bits 0-1 the pressed button (1 first, 2 second), 0x10 disabled.
    virtual void OnDrawOutlookPaneScrollButtons(CDC* pDC, CRect rect, BOOL bHorz, UINT nState);
    // rectBorderSize: the widths of the border strips along the four edges.
    virtual void OnDrawAppBarBorder(CDC* pDC, CRect rect, CRect rectBorderSize);
    virtual void OnDrawAppBarCaption(CDC* pDC, CRect rectCaption, const wchar_t* pszCaption);
    virtual BOOL DrawPushButtonWinXP(CDC*, CRect, HWND, KvoButtonState) { return FALSE; }
    virtual BOOL DrawComboDropButtonWinXP(CDC*, CRect, BOOL, BOOL, BOOL) { return FALSE; }
    virtual BOOL DrawComboBorderWinXP(CDC*, CRect, BOOL, BOOL, BOOL) { return FALSE; }
    virtual BOOL OnFillToolBoxButton(CDC* pDC, CRect rect, BOOL bSelected);
    virtual BOOL OnDrawToolBoxButtonBorder(CDC* pDC, CRect& rect, BOOL bSelected, BOOL bHighlighted);
    virtual void GetSmartDockingHighlightColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder);
    virtual COLORREF GetSmartDockingBaseColor() const;
    virtual void OnFillPanelBackground(CDC* pDC, CRect rect);
    virtual void OnDrawPanelBorder(CDC* pDC, CRect rect);
    virtual COLORREF OnFillPanelCaption(CDC* pDC, CRect rect);
    // bFaceFilled: the button's own fill flag; rectParent: the parent's client rect mapped into
    // the button.
    virtual void OnErasePanelButton(CDC* pDC, CRect rect, BOOL bFaceFilled, CRect rectParent);
    virtual void OnDrawPanelButtonBorder(CDC* pDC, CRect rect, BOOL bPressedAndHighlighted);
    virtual int GetPanelOption() const { return 0; }
    // nViewKind: 0 day, 1 week, other kinds after; clrPlanner the planner's own colour (-1: none).
    virtual COLORREF OnFillPlannerCaption(CDC* pDC, CRect rect, BOOL bIsCurrent, BOOL bIsSelected, BOOL bNoLine);
    virtual void OnFillPlannerTimeArea(CDC* pDC, int nViewKind, COLORREF clrPlanner, CRect rect, BOOL bWorkingHours);
    virtual COLORREF GetPlannerHourLineColor() const { return m_clrPlannerLine; }
    virtual void OnDrawPlannerHeader(CDC* pDC, CRect rect);
    virtual void OnDrawPlannerExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void OnFillPlannerBackground(CDC* pDC, CRect rect);
    virtual void OnDrawPlannerBorder(CDC* pDC, CRect rect);
    virtual COLORREF GetPlannerLightColor() const;
    virtual int GetMenuImageMargin() const { return 2; }
    virtual BOOL IsMenuLookOptionsAllowed() const { return TRUE; }
    virtual int GetCustomizeButtonGlyphMargin() const { return 2; }
    virtual BOOL IsOffsetPressedButton() const { return TRUE; }
    virtual BOOL IsRedrawParentOnSubmenu() const { return m_bRedrawParentOnSubmenu; }
    virtual int GetPopupMenuBorderSize() const { return m_nPopupMenuBorderSize; }
    virtual int GetShowAllMenuItemsHeight(CDC* pDC, const CSize& size);
    virtual void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, KvoButtonState state);
    // --- slots that take the facts of the painted window (the base look forwards them)
    virtual void OnDrawPopupMenuBorder(CDC* pDC, const KvoPopupMenuFacts& menu, CRect rect);
    virtual void OnEraseTabsAreaOf(CDC* pDC, CRect rect, const KvoTabFacts& tab);
    virtual void OnEraseTabsButtonOf(CDC* pDC, CRect rect, const KvoTabsButtonFacts& button, const KvoTabFacts& tab);
    virtual BOOL OnEraseTabsFrameOf(CDC* pDC, CRect rect, const KvoTabFacts& tab);
    virtual void OnDrawTabsButtonBorderOf(CDC* pDC, CRect& rect, const KvoTabsButtonFacts& button,
                                          const KvoTabFacts& tab);
    // clrView: the planner view's colour; bHourLine: the line of a full hour.
    virtual COLORREF GetPlannerHourLineColorOf(COLORREF clrView, BOOL bWorkingHours, BOOL bHourLine);

    BOOL IsTemporary() const { return m_bTemporary; }
    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }
    int GetMenuShadowDepth() const { return m_nMenuShadowDepth; }
    BOOL IsMenuFlatLook() const { return m_bMenuFlatLook; }
    BOOL IsShadowHighlightedImage() const { return m_bShadowHighlightedImage; }
    BOOL IsEmbossDisabledImage() const { return m_bEmbossDisabledImage; }
    BOOL IsFadeInactiveImage() const { return m_bFadeInactiveImage; }
    void SetFadeInactiveImage(BOOL bFade) { m_bFadeInactiveImage = bFade; }
    COLORREF GetPlannerDefaultColor() const { return m_clrPlannerWork; }
    int GetTasksMetric(int index) const { return m_nTasksMetrics[index]; }

protected:
    // The base look's colour set-up, run by the constructor without the virtual slot.
    void UpdateBaseColors();
    // The calendar frame on a DC: popup windows get a flat shadow frame, others a sunken one.
    void DrawCalendarFrame(CDC* pDC, CRect rect, BOOL bPopup);
    // Calls paint(CDC*, CRect) with the window's own DC and its whole window rectangle.
    template <class Paint>
    static void PaintInWindowDC(HWND hwnd, Paint paint) {
        if (!hwnd) return;
        RECT window;
        ::GetWindowRect(hwnd, &window);
        HDC hdc = ::GetWindowDC(hwnd);
        if (!hdc) return;
        CDC dc;
        dc.Attach(hdc);
        paint(&dc, CRect(0, 0, window.right - window.left, window.bottom - window.top));
        dc.Detach();
        ::ReleaseDC(hwnd, hdc);
    }
    // The band of a tool-box group's caption in the colour, with the expand box of a group
    // that can collapse placed in the band (bBoxInBand) or in the whole caption; answers where
    // the text starts (-1: where the label puts it).
    int DrawToolBoxGroupBand(CDC* pDC, const KvoTasksGroupFacts& group, COLORREF colour, BOOL bCanCollapse,
                             BOOL bBoxInBand);
    // The border strips of the widths in rectBorderSize along the rect's edges in the outer
    // brush, then both rectangles deflated by 2 and their strips, one pixel shorter at each
    // end, in the inner brush.
    static void DrawTwoRingBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CBrush* pOuter, CBrush* pInner);
    // A task group's icon (when it fits) at iconX and its bold caption text; the text starts
    // at textLeft, or after the icon (or the pane's horizontal offset) when that is -1.
    void DrawTasksGroupLabel(CDC* pDC, const KvoTasksGroupFacts& group, int iconX, int textLeft, COLORREF colour,
                             BOOL bCanCollapse, UINT format);
    // The arrow at the right end of a collapsible group's caption, framed while it is hot.
    void DrawTasksGroupArrow(CDC* pDC, const KvoTasksGroupFacts& group, BOOL bIsHighlighted);
    friend class CalendarFrameProbe;
    // Redraws the main window, the toolbars and the mini frames after a change of the look.
    static void RedrawAll(UINT mainFlags);

    int m_nLook = 0;
    int m_nMenuShadowDepth = 6;
    BOOL m_bMenuFlatLook = FALSE;
    BOOL m_bShadowHighlightedImage = FALSE;
    BOOL m_bEmbossDisabledImage = TRUE;
    BOOL m_bFadeInactiveImage = FALSE;
    BOOL m_bCheckedBackgroundEverywhere = TRUE;
    BOOL m_bTemporary;
    int m_nTasksMetrics[9] = {12, 12, 15, 25, 13, 7, 12, 5, 4};
    int m_nLookParameterD = 1;
    BOOL m_bRedrawParentOnSubmenu = FALSE;
    int m_nPopupMenuBorderSize = 2;
    BOOL m_bFillUncolouredTabs = FALSE;
    BOOL m_bThreeColourTabEdges = TRUE;
    COLORREF m_clrPlannerWork = RGB(255, 255, 0);
    COLORREF m_clrPlannerLine = RGB(128, 128, 128);
    CBrush m_brLook;
    BOOL m_bAutoDestroy = FALSE;

private:
    static CKvoPVisualManager* s_pActive;
    static CRuntimeClass* s_pDefaultClass;
};
