// The Font Select dialog (709): edits the face, size, bold, italic and underline kind of a
// character format and previews the face name in that style. The caller fills m_format
// before the run and reads it back after OK; Cancel leaves it to be ignored.
#pragma once
#include <windows.h>
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"
#include "control/base/CharFormat.h"

class CFontSelectDlg : public CDrawExtDialog {
public:
    explicit CFontSelectDlg(CWnd* pParent = nullptr);

    // Whether a family the screen enumerates is offered: TrueType, not a vertical font
    // (a name beginning with '@'), no symbol font, and an ANSI, default, symbol, GB2312 or
    // Big5 character set.
    static bool IsOfferedFamily(const LOGFONTW& font, DWORD fontType);
    // Paints the preview of the format into the rectangle: the face name centred on white in
    // the format's style, the underline kinds drawn below it (one dot under each character
    // for the dotted kind).
    static void DrawPreview(HDC dc, const RECT& rect, const CCharFormat& format);

    CCharFormat m_format;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnFaceChange();
    void OnSizeChange();
    void OnBold();
    void OnItalic();
    void OnUnderline(UINT nID);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item);

    DECLARE_MESSAGE_MAP()

private:
    void FillFaces();
    void FillSizes();
    void ShowUnderline();
    void RedrawPreview();

    CDrawExtButton2 m_btnOK;
    CDrawExtButton2 m_btnCancel;
};
