// The button image editor: a small modal paint dialog for one toolbar image. It shows the
// image enlarged on a pixel grid, an actual-size preview, a tools bar (pencil, flood fill,
// line, rectangle, ellipse, pick colour) and a colour palette; its commands copy the image to
// the clipboard, paste a bitmap from it and clear it.
//
// The editor changes the caller's bitmap in place, so Cancel does not undo: a caller that
// needs Cancel edits a copy and takes it only after OK.
#pragma once
#include <windows.h>
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "uiframework/frames/ColorBar.h"
#include "uiframework/frames/FrameworkDialog.h"
#include "uiframework/frames/ToolBar.h"

class CKvoPButtonImageEditor;

// The tools bar: a locked toolbar without the look's extra button border.
class CKvoPEditorToolBar : public CKvoPToolBar {
public:
    BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
};

// The enlarged image: one grid cell per image pixel, drawn and edited with the mouse.
class CKvoPPixelGrid : public CButton {
public:
    enum Tool { Pencil = 0, Fill = 1, Line = 2, Rectangle = 3, Ellipse = 4, Pick = 5, ToolCount = 6 };

    explicit CKvoPPixelGrid(CKvoPButtonImageEditor* pOwner = nullptr) : m_pOwner(pOwner) {}
    ~CKvoPPixelGrid() override;

    // The bitmap to edit (null: none; the grid then draws no cells). The cell size follows
    // the client size.
    void SetBitmap(CBitmap* pBitmap);
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    void SetMode(int nTool) { m_nTool = nTool; }
    int GetMode() const { return m_nTool; }
    CSize GetCellSize() const { return CSize(m_nCellWidth, m_nCellHeight); }
    // The grid's area in client coordinates (the cells, inside a one-pixel frame).
    CRect GetGridRect() const;
    // The image pixel under a client point, clamped to the image.
    CPoint PixelAt(CPoint point) const;
    void SetPreviewRect(const CRect& rect) { m_rectPreview = rect; }
    // Paints the grid for the parent's owner-draw request.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(CPoint point);
    void DrawPixel(CPoint pixel);
    // The rubber band from the drag's start to its end, drawn by inverting.
    void DrawRubberBand();
    void AfterDrawing();
    void InvalidatePreview();

    CRect m_rectPreview;
    COLORREF m_color = RGB(0, 0, 0);
    CDC m_memDC;
    int m_nBitmapWidth = 0;
    int m_nBitmapHeight = 0;
    CBitmap* m_pBitmap = nullptr;
    int m_nTool = Pencil;
    HCURSOR m_hCursors[ToolCount] = {};
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    CKvoPButtonImageEditor* m_pOwner;
    CPen m_penDraw;
    CPen m_penTrack;
    CRect m_rectDrag{0, 0, 0, 0};
    BOOL m_bDragging = FALSE;
};

class CKvoPButtonImageEditor : public CKvoPDialog {
    DECLARE_DYNAMIC(CKvoPButtonImageEditor)
public:
    // nBitsPerPixel -1 takes the bitmap's own depth.
    CKvoPButtonImageEditor(CBitmap* pBitmap, CWnd* pParent, int nBitsPerPixel = -1);

    // The palette shows the colour, the grid paints with it and the tool returns to the
    // pencil.
    void SetColor(COLORREF color);
    CKvoPPixelGrid& GetGrid() { return m_wndLargeDrawArea; }
    CKvoPColorBar& GetPalette() { return m_wndPalette; }
    CKvoPEditorToolBar& GetToolBar() { return m_wndToolbar; }
    CRect GetPreviewRect() const { return m_rectPreviewImage; }
    // Brings the tool buttons' checks and enabled states up to date.
    void UpdateToolBar();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    // A placeholder control's rectangle in client coordinates, 2 pixels in on every side.
    CRect PlaceholderRect(CWnd& placeholder) const;

    void OnToolPencil();
    void OnToolFill();
    void OnToolLine();
    void OnToolRect();
    void OnToolEllipse();
    void OnToolPick();
    void OnUpdateTool(CCmdUI* pCmdUI);
    void OnEditCopy();
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnEditClear();
    void OnColors();

    CStatic m_wndPaletteBarLocation;
    CStatic m_wndToolbarLocation;
    CStatic m_wndPreview;
    CKvoPPixelGrid m_wndLargeDrawArea{this};
    CBitmap* m_pBitmap;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitsPerPixel;
    CRect m_rectPreviewFrame;
    CRect m_rectPreviewImage;
    CKvoPEditorToolBar m_wndToolbar;
    CKvoPColorBar m_wndPalette;

    DECLARE_MESSAGE_MAP()
};
