// CKvoPColorMenuButton: a toolbar or menu button that carries a colour, shows it as a strip
// under its image and drops down a colour bar (CColorPopup) instead of a menu. All colour
// buttons of one command share their colour; a process-wide table keeps the last colour
// chosen for each command id.
//
// Its record (Serialize) follows the menu button's: colour count and colours, columns,
// vertical-dock columns, horizontal-dock rows, the automatic, other and document switches
// (32-bit each), the automatic, other and document labels, the automatic colour and the
// system-dialog switch. The colour itself is not stored: a loaded button takes the colour of
// another colour button of its command.
#pragma once
#include <windows.h>
#include <map>
#include <vector>
#include "platform/Gdi.h"
#include "uiframework/frames/ColorBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolbarMenuButton.h"

// Sent to the top-level frame before a colour popup opens: wParam the command id, lParam a
// std::vector<COLORREF>* to fill with the colours the current document uses.
extern UINT KVO_TOOLBAR_GETDOCUMENTCOLORS;

class CKvoPColorMenuButton : public CKvoPToolbarMenuButton {
    DECLARE_SERIAL(CKvoPColorMenuButton)
public:
    CKvoPColorMenuButton();
    CKvoPColorMenuButton(UINT uiCmdID, LPCWSTR lpszText, CPalette* pPalette = nullptr);
    ~CKvoPColorMenuButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    CKvoPPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }

    // --- added operations
    // Stores the colour and records it for the command; with bNotify every other colour
    // button of the command takes it and every colour bar of the command selects it.
    virtual void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);

    COLORREF GetColor() const { return m_Color; }
    COLORREF GetAutomaticColor() const { return m_colorAutomatic; }
    void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }
    void EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void EnableDocumentColors(LPCWSTR lpszLabel, BOOL bEnable = TRUE);
    // The colour drawn in the strip: the button-shadow colour when disabled, the automatic
    // colour when the colour is none.
    COLORREF GetStripColor() const;
    // The strip under the image for a button drawn in rect.
    CRect GetStripRect(const CRect& rect, const CSize& sizeImage) const;

    // The last colour chosen for a command; -1 when none was.
    static COLORREF GetColorByCmdID(UINT uiCmdID);
    static void SetColorByCmdID(UINT uiCmdID, COLORREF color);

    // --- fields, in the order of the data model
    COLORREF m_Color = (COLORREF)-1;
    COLORREF m_colorAutomatic = 0;
    std::vector<COLORREF> m_Colors;
    CPalette m_Palette;
    int m_nColumns = -1;
    int m_nVertDockColumns = -1;
    int m_nHorzDockRows = -1;
    BOOL m_bIsAutomaticButton = FALSE;
    BOOL m_bIsOtherButton = FALSE;
    BOOL m_bIsDocumentColors = FALSE;
    CString m_strAutomaticButtonLabel;
    CString m_strOtherButtonLabel;
    CString m_strDocumentColorsLabel;
    BOOL m_bStdColorDlg = FALSE;

protected:
    static std::map<UINT, COLORREF>& ColorsByID();
};

// The popup of a colour menu button: a popup menu window whose only content is a colour bar.
class CColorPopup : public CKvoPPopupMenu {
    DECLARE_DYNAMIC(CColorPopup)
public:
    CColorPopup(const std::vector<COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor, LPCWSTR lpszOtherColor,
                LPCWSTR lpszDocColors, const std::vector<COLORREF>& lstDocColors, int nColumns, int nHorzDockRows,
                int nVertDockColumns, COLORREF colorAutomatic, UINT uiCommandID, BOOL bStdColorDlg = FALSE);
    ~CColorPopup() override;

    CKvoPPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
    CKvoPColorBar* GetColorBar() { return &m_wndColorBar; }
    CKvoPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) override;

    // --- fields
    CKvoPColorBar m_wndColorBar;
    BOOL m_bEnabledInCustomizeMode = FALSE;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};
