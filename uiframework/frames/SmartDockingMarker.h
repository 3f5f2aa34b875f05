// The small top-most windows of smart docking: the four outer markers near the edges of the
// docking area, the diamond-shaped central group carrying five markers over the pane under
// the cursor, and the translucent highlight of the place where a dragged pane would land.
//
// Markers hit-test against the exact shape of their images. Where the system offers layered
// windows the shapes come from a colour key, otherwise from window regions.
#pragma once
#include <windows.h>
#include "platform/Gdi.h"
#include "platform/Wnd.h"

// The process-wide smart docking parameters.
struct KvoSmartDockingParams {
    int nCentralGroupWidth = 93;  // 88 once a central marker uses a built-in image
    int nCentralGroupHeight = 93;
    int nCentralGroupMargin = 5;  // inset of the diamond; 9 with the built-in images
    COLORREF clrTransparent = RGB(255, 0, 255);
    COLORREF clrBaseBackground = (COLORREF)-1;  // custom images' colour replaced by the tone
    COLORREF clrToneDest = (COLORREF)-1;
    UINT uiBitmapIds[5] = {0, 0, 0, 0, 0};  // custom images: left, right, top, bottom, centre
    COLORREF clrFill = (COLORREF)-1;        // -1: the look's smart-docking colours
    COLORREF clrOutline = (COLORREF)-1;
    BOOL bCaptionHighlight = FALSE;  // the highlight in the active-caption colour
};
extern KvoSmartDockingParams kvoSmartDockingParams;

// Marker indices: the outer markers and the markers of the central group.
enum KvoSmartMarker {
    KvoSDLeft = 0,
    KvoSDRight = 1,
    KvoSDTop = 2,
    KvoSDBottom = 3,
    KvoSDCentralLeft = 4,
    KvoSDCentralRight = 5,
    KvoSDCentralTop = 6,
    KvoSDCentralBottom = 7,
    KvoSDCentre = 8,
    KvoSDMarkerCount = 9
};

// The side a side marker stands for, outer or central (CBRS_ALIGN_LEFT ... CBRS_ALIGN_BOTTOM);
// 0 for the centre and for no marker.
inline DWORD KvoSmartMarkerSide(int nMarker) {
    static const DWORD sides[4] = {0x1000, 0x4000, 0x2000, 0x8000};  // left, right, top, bottom
    if (nMarker >= KvoSDLeft && nMarker <= KvoSDBottom) return sides[nMarker];
    if (nMarker >= KvoSDCentralLeft && nMarker <= KvoSDCentralBottom) return sides[nMarker - KvoSDCentralLeft];
    return 0;
}

// The window of an outer marker.
class CKvoPSDMarkerWnd : public CWnd {
public:
    HBITMAP m_hBitmap = nullptr;
    BOOL m_bDrawFrame = FALSE;  // a built-in image: a frame and shading lines around it
    BOOL m_bHighlighted = FALSE;
    COLORREF m_clrFrame = (COLORREF)-1;
    BOOL m_bVertical = FALSE;  // a top or bottom marker: shading along the left edge

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// One outer marker.
class CKvoPSmartDockingMarker : public CObject {
    DECLARE_DYNCREATE(CKvoPSmartDockingMarker)
public:
    CKvoPSmartDockingMarker() = default;
    ~CKvoPSmartDockingMarker() override;

    virtual BOOL Create(int nIndex, CWnd* pOwner);
    virtual void Destroy();
    virtual void Show(BOOL bShow);
    // Places the marker 16 pixels inside the outer rectangle (screen), centred on its edge.
    virtual void AdjustPos(CRect rectOuter);
    virtual void Highlight(BOOL bOn);
    virtual BOOL IsPtIn(CPoint ptScreen) const;
    virtual void InitImages(const KvoSmartDockingParams& params);

    int GetIndex() const { return m_nIndex; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsBuiltInImage() const { return m_bBuiltIn; }
    BOOL IsLayered() const { return m_bLayered; }
    CSize GetSize() const { return CSize(m_cx, m_cy); }
    CWnd* GetWnd() { return &m_wnd; }

    // The image kind of a marker index: 0 left, 1 right, 2 top, 3 bottom, 4 centre.
    static int ImageKind(int nIndex);

protected:
    // Builds the region of the image's visible pixels and takes its size.
    void MakeRegion(COLORREF clrTransparent);

    int m_nIndex = -1;
    CKvoPSDMarkerWnd m_wnd;
    CBitmap m_bmpImage, m_bmpFaded;
    CRgn m_rgn;
    int m_cx = -1, m_cy = -1;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bLayered = FALSE;
    BOOL m_bBuiltIn = TRUE;
};

class CKvoPSDCentralGroup;
class CKvoPSDCentralGroupWnd;

// One of the five markers of the central group; it has no window of its own and is painted
// by the group's window.
class CKvoPSDCentralGroupMarker : public CKvoPSmartDockingMarker {
public:
    BOOL Create(int, CWnd*) override { return TRUE; }
    void Destroy() override {}
    void Show(BOOL) override {}
    void AdjustPos(CRect) override {}
    void Highlight(BOOL bOn) override;
    BOOL IsPtIn(CPoint ptScreen) const override;

    virtual void CreateInGroup(int nIndex, CKvoPSDCentralGroupWnd* pGroupWnd);
    virtual void DestroyInGroup();
    virtual void Draw(CDC* pDC);

    void SetVisible(BOOL bVisible, BOOL bRedraw);
    BOOL IsVisible() const { return m_bVisible; }
    CPoint GetOffset() const { return CPoint(m_nOffsetX, m_nOffsetY); }
    const CRgn& Region() const { return m_rgn; }

private:
    CKvoPSDCentralGroupWnd* m_pGroupWnd = nullptr;
    CPen m_penNormal, m_penHot;
    int m_nOffsetX = 0, m_nOffsetY = 0;
    BOOL m_bVisible = TRUE;
};

// The window of the central group.
class CKvoPSDCentralGroupWnd : public CWnd {
public:
    CKvoPSDCentralGroupWnd();
    CKvoPSDCentralGroup* m_pGroup = nullptr;
    CBrush m_brFill, m_brOutline;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// The diamond of the central group with its five markers.
class CKvoPSDCentralGroup : public CObject {
    DECLARE_DYNCREATE(CKvoPSDCentralGroup)
public:
    CKvoPSDCentralGroup();
    ~CKvoPSDCentralGroup() override;

    virtual BOOL Create(CWnd* pOwner);
    virtual void Destroy();
    virtual void Show(BOOL bShow);
    // Centres the group on the rectangle (screen); nCentre 0 or 1 switches the centre marker
    // off or on, other values leave it. FALSE when the group already stood there.
    virtual BOOL ShowAt(CRect rect, int nCentre);
    // Markers 4 to 8; null for any other index.
    virtual CKvoPSDCentralGroupMarker* GetMarker(int nIndex);

    BOOL IsCentreOn() const { return m_bCentreOn; }
    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsLayered() const { return m_bLayered; }
    CWnd* GetWnd() { return &m_wnd; }
    const CRgn& Diamond() const { return m_rgnDiamond; }
    void Paint(CDC* pDC, const CRect& rectClient);

private:
    CKvoPSDCentralGroupWnd m_wnd;
    CKvoPSDCentralGroupMarker m_markers[5];
    CRgn m_rgnDiamond;
    BOOL m_bCreated = FALSE;
    BOOL m_bCentreOn = FALSE;
    BOOL m_bLayered = FALSE;
};

// The translucent place where the dragged pane would land, optionally with a tab.
class CKvoPSDHighlightWnd : public CWnd {
public:
    BOOL Create(CWnd* pOwner);
    void ShowRect(CRect rect);
    // rectTab: for tabs at the top above rect, for tabs at the bottom below it (screen).
    void ShowTabbedRect(CRect rect, CRect rectTab, BOOL bTabsOnTop);
    void Hide();
    void SetSecondWindow(CWnd* pWnd) { m_pSecondWnd = pWnd; }

    BOOL IsShown() const { return m_bShown; }
    BOOL IsTabShaped() const { return m_bTabbed; }
    BOOL IsLayered() const { return m_bLayered; }
    CRect GetRect() const { return m_rect; }
    CRect GetTabRect() const { return m_rectTab; }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ShowAt(const CRect& rectWindow);

    CWnd* m_pOwner = nullptr;
    CWnd* m_pSecondWnd = nullptr;
    CRect m_rect{0, 0, 0, 0}, m_rectTab{0, 0, 0, 0};
    BOOL m_bTabbed = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bLayered = FALSE;
    BOOL m_bCaptionColour = FALSE;
};

// The one window class of the smart docking windows.
LPCWSTR KvoSmartDockingWindowClass();
