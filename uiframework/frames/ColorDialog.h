// The framework's colour chooser: a preview of the new and the starting colour, a property
// sheet with a standard page (colour and grey hexagons) and a custom page (spectrum,
// luminance bar, RGB and HLS fields), and a button that picks a colour from anywhere on the
// screen. Ctrl+C (or Ctrl+Insert) copies the new colour as the text "RGB (r, g, b)". On
// screens of 7 bits per pixel or fewer it hands over to the common colour dialog.
#pragma once
#include <windows.h>
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/PropertySheet.h"
#include "uiframework/controls/Button.h"
#include "uiframework/controls/ColorPickerCtrl.h"
#include "uiframework/frames/FrameworkDialog.h"

class CKvoPColorDialog;

// A property sheet living as a child window; it deletes itself when its window goes.
class CPropertySheetCtrl : public CPropertySheet {
public:
    CPropertySheetCtrl(LPCWSTR pszCaption, CWnd* pParentWnd) : CPropertySheet(pszCaption, pParentWnd) {}
    HACCEL m_hAccel = nullptr;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The tab control fills the sheet; each page fills the tab control's display area.
    void LayoutPages();

protected:
    void PostNcDestroy() override { delete this; }
};

// The standard page: colour and grey hexagons.
class CColorPage1 : public CPropertyPage {
    DECLARE_DYNCREATE(CColorPage1)
public:
    CColorPage1();
    CKvoPColorDialog* m_pDialog = nullptr;
    CKvoPColorPickerCtrl m_hexpicker;
    CKvoPColorPickerCtrl m_hexpicker_greyscale;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The custom page: spectrum, luminance bar and the six fields.
class CColorPage2 : public CPropertyPage {
    DECLARE_DYNCREATE(CColorPage2)
public:
    CColorPage2();
    void Setup(int R, int G, int B);

    CKvoPColorDialog* m_pDialog = nullptr;
    CKvoPColorPickerCtrl m_wndLum;
    CKvoPColorPickerCtrl m_wndColorPicker;
    int m_r = 0, m_b = 0, m_g = 0, m_l = 0, m_h = 0, m_s = 0;
    BOOL m_bIsReady = FALSE;
    BOOL m_bInUpdate = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnRGBChanged();
    void OnHLSChanged();
    void OnLuminance();
    void OnColour();
    // Reads the three fields from first; FALSE when one is empty or no number.
    BOOL ReadFields(UINT first, int& a, int& b, int& c) const;
    void ShowFields();
    // The fields of hue, luminance and saturation from the spectrum's values.
    void HlsFieldsFrom(const CKvoPColorPickerCtrl& ctrl);
};

class CKvoPColorDialog : public CKvoPDialog {
public:
    // The flags are not used. With a palette the dialog uses it without owning it.
    CKvoPColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr, HPALETTE hPal = nullptr);
    ~CKvoPColorDialog() override;

    void SetCurrentColor(COLORREF rgb) { m_CurrentColor = m_NewColor = rgb; }
    COLORREF GetColor() const { return m_NewColor; }
    void SetNewColor(COLORREF rgb);
    void SetPageOne(BYTE R, BYTE G, BYTE B);
    void SetPageTwo(BYTE R, BYTE G, BYTE B);
    CPalette* GetPalette() const { return m_pPalSys; }
    BOOL IsPicking() const { return m_bPickerMode; }
    CColorPage1* GetPage1() const { return m_pColourSheetOne; }
    CColorPage2* GetPage2() const { return m_pColourSheetTwo; }
    CPropertySheetCtrl* GetSheet() const { return m_pPropSheet; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The depth the dialog decides by; -1 asks the screen. For tests of the palette paths.
    static int s_nBitsPerPixel;

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Screen picking: the overlay, the capture and a message loop of its own.
    void OnColorSelect();
    // Ends the dialog with the common colour dialog's answer.
    void RunCommonDialog();
    void RebuildPalette();
    int BitsPerPixel() const;

    CKvoPButton m_btnColorSelect;
    CStatic m_wndStaticPlaceHolder;
    CKvoPColorPickerCtrl m_wndColors;
    CPropertySheetCtrl* m_pPropSheet = nullptr;
    CColorPage1* m_pColourSheetOne = nullptr;
    CColorPage2* m_pColourSheetTwo = nullptr;
    COLORREF m_CurrentColor;
    COLORREF m_NewColor;
    CPalette* m_pPalSys = nullptr;
    BOOL m_bIsMyPalette = TRUE;
    BOOL m_bPickerMode = FALSE;
    HCURSOR m_hcurPicker = nullptr;
    // Set when the dialog ends at its start (the common dialog answered for it).
    BOOL m_bEndAtStart = FALSE;
};
