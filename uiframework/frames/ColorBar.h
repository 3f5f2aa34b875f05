// CKvoPColorBar: a toolbar of colour swatches. From top to bottom: an optional automatic-colour
// button, a grid of palette colours, an optional section of the document's own colours under
// a caption, and an optional button that opens a colour dialog, followed by a swatch of the
// last custom colour when the current colour is not among the swatches.
//
// It fills the popup of a colour menu button (the chosen colour goes back to that button and
// the menu closes) and serves as a standing palette (the chosen colour goes to every colour
// menu button of the bar's command and the command to the owner). On screens of 8 bits per
// pixel it builds a logical palette of its colours.
//
// Its record (Serialize) follows the toolbar's: columns, rows when docked horizontally,
// columns when docked vertically, automatic colour, the automatic, other and document
// caption texts, the standing flag, the command id, the system-dialog flag, the colour count
// and the colours (all 32-bit but the texts).
#pragma once
#include <windows.h>
#include <map>
#include <vector>
#include "platform/Archive.h"
#include "platform/Gdi.h"
#include "uiframework/frames/PopupMenuBar.h"

class CKvoPColorBar;
class CKvoPColorMenuButton;

// A colour list in a record: the count (32-bit) and the colours (32-bit each). Reading throws
// CArchiveException for a count below 0 or beyond the bytes left.
void KvoWriteColors(CArchive& ar, const std::vector<COLORREF>& colors);
std::vector<COLORREF> KvoReadColors(CArchive& ar);
// A logical palette (version 0x300) of the first 100 colours; FALSE without colours.
BOOL KvoCreateColorPalette(const std::vector<COLORREF>& colors, CPalette& palette);

// Asks for a colour starting on colorDefault in the system colour dialog (fully open, any colour
// allowed). bSystemDialog says whether the caller asked for the system dialog rather than the
// framework's own; the framework has no colour dialog of its own yet, so both ask the system
// dialog. TRUE with the chosen colour on OK.
BOOL KvoOpenColorDialog(HWND hwndOwner, BOOL bSystemDialog, COLORREF colorDefault, COLORREF& colorRes);

// One item of a colour bar: a swatch, the automatic or other button, or the caption of the
// document colours.
class CColorButton : public CKvoPToolbarButton {
    DECLARE_DYNCREATE(CColorButton)
public:
    CColorButton() : CColorButton((COLORREF)-1) {}
    CColorButton(COLORREF color, BOOL bIsAutomatic = FALSE, BOOL bIsOther = FALSE, LPCWSTR lpszColorName = nullptr,
                 BOOL bHighlight = FALSE, BOOL bIsDocument = FALSE, BOOL bIsOtherColor = FALSE);

    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    // The tooltip: the text of the automatic, other and caption buttons; for a swatch its name
    // in the colour-name table, else "Hex={RR,GG,BB}".
    CString GetToolTipText() const;

    // --- fields, in the order of the data model
    COLORREF m_Color = (COLORREF)-1;
    BOOL m_bHighlight = FALSE;  // selected: drawn checked
    BOOL m_bIsAutomatic = FALSE;
    BOOL m_bIsOther = FALSE;
    BOOL m_bIsLabel = FALSE;  // the document-colours caption
    BOOL m_bIsDocument = FALSE;
    BOOL m_bIsOtherColor = FALSE;  // the custom swatch
    CKvoPColorBar* m_pParentBar = nullptr;
};

class CKvoPColorBar : public CKvoPPopupMenuBar {
    DECLARE_SERIAL(CKvoPColorBar)
public:
    CKvoPColorBar();
    // The form a colour menu button's popup uses: the bar shows document colours.
    CKvoPColorBar(const std::vector<COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor, LPCWSTR lpszOtherColor,
                  LPCWSTR lpszDocColors, const std::vector<COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
                  int nColDockVert, COLORREF colorAutomatic, UINT nCommandID, CWnd* pParentBtn);
    // A standing copy of another bar (host and document-colour display are not copied).
    CKvoPColorBar(CKvoPColorBar& src, UINT uiCommandID);
    ~CKvoPColorBar() override;

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    CSize CalcSize(BOOL bVertDock) override;
    void AdjustLocations() override;
    BOOL OnButtonClick(CKvoPToolbarButton* pButton) override;
    BOOL OnKey(UINT nChar) override;
    BOOL OnUserToolTip(CKvoPToolbarButton* pButton, CString& strTTText) const override;
    int GetRowHeight() const override { return m_nRowHeight; }

    // --- added operations
    // Takes the colours of the palette (the 20 system colours without one) unless the bar has
    // colours, then creates the toolbar window.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette = nullptr, int nColumns = 0,
                        int nRowsDockHorz = 0, int nColDockVert = 0);
    // A standing palette control filling the rectangle of a (dialog) parent, which becomes its
    // owner and command target.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns = -1,
                               CPalette* pPalette = nullptr);
    // Asks for a further colour; TRUE with the chosen colour on OK.
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);
    virtual void Rebuild();

    // Nothing when unchanged; else checks the matching button and shows or hides the custom
    // swatch.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_ColorSelected; }
    void SetDocumentColors(LPCWSTR lpszCaption, const std::vector<COLORREF>& lstDocColors,
                           BOOL bShowWhenDocked = FALSE);
    void SetOtherButton(LPCWSTR lpszText, BOOL bUseColorDialog = TRUE, BOOL bShow = TRUE);
    void SetAutomaticButton(LPCWSTR lpszText, COLORREF colorAutomatic, BOOL bShow = TRUE);
    void SetVertMargin(int nVertMargin);
    void SetHorzMargin(int nHorzMargin);
    void SetCommandID(UINT nCommandID) { m_nCommandID = nCommandID; }
    UINT GetCommandID() const { return m_nCommandID; }
    const std::vector<COLORREF>& GetColors() const { return m_colors; }
    int GetColumns() const { return m_nNumColumns; }
    CSize GetCellSize() const { return CSize(m_BoxSize); }
    // The columns and rows of the palette grid as laid out now.
    int GetEffectiveColumns(BOOL bVertDock) const;
    CPalette* GetPalette() { return m_Palette.GetSafeHandle() ? &m_Palette : nullptr; }
    // The colour bar's palette for painting: made from the first 100 colours on a screen of
    // 8 bits per pixel (nBitsPerPixel; -1 asks the screen), none otherwise.
    CPalette* SelectPalette(CDC* pDC, int nBitsPerPixel = -1);
    void RebuildPalette(int nBitsPerPixel = -1);
    BOOL IsStanding() const { return m_bIsTearOff; }

    // The process-wide names of colours shown as tooltips.
    static std::map<COLORREF, CString>& ColorNames();
    // Takes the colours of a palette (all its entries).
    static void InitColors(CPalette* pPalette, std::vector<COLORREF>& arColors);

    // --- fields, in the order of the data model
    int m_nNumColumns = 0;
    int m_nNumRowsHorz = 0;
    int m_nNumColumnsVert = 0;
    std::vector<COLORREF> m_colors;
    CPalette m_Palette;
    CSize m_BoxSize{0, 0};
    int m_nRowHeight = 0;  // the automatic and other buttons' height
    COLORREF m_ColorSelected = (COLORREF)-1;
    COLORREF m_ColorAutomatic = (COLORREF)-1;
    CString m_strAutoColor, m_strOtherColor, m_strDocColors;
    std::vector<COLORREF> m_lstDocColors;
    UINT m_nCommandID = 0;
    BOOL m_bStdColorDlg = FALSE;
    BOOL m_bIsEnabled = TRUE;
    BOOL m_bIsTearOff = TRUE;  // a standing bar
    BOOL m_bShowDocColorsWhenDocked = FALSE;
    CWnd* m_pParentBtn = nullptr;  // the host, null in every construction here
    BOOL m_bInternal = FALSE;      // takes the mouse while customizing
    int m_nHorzOffset = 0, m_nVertOffset = 0;
    int m_nVertMargin = 4, m_nHorzMargin = 4;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryNewPalette(WPARAM, LPARAM);
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM);
    // The colour menu button whose popup holds this bar, or null.
    CKvoPColorMenuButton* GetParentMenuButton() const;
    // Grows or shrinks the cells until the bar fills the client rectangle, square and centred.
    void FitToRectangle(BOOL bSquare = TRUE, BOOL bCentre = TRUE);
    BOOL IsDockedBar() const;
    BOOL ShowsDocumentColors() const;

    DECLARE_MESSAGE_MAP()
};
