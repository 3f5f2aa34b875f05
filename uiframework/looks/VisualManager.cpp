/*
 * Paints the parts of the base look (bars, menus, buttons, tabs, captions, status bar, task panes,
 * planner and calendar) with GDI calls in the colours, brushes, pens and fonts held by
 * kvoGlobalData, and keeps the one active look that callers reach through GetInstance. The active
 * look lives in s_pActive. GetInstance creates it lazily from s_pDefaultClass, and
 * SetDefaultManager switches looks by deleting the active one, running the registered look-switch
 * handlers and redrawing the main window. Most painting methods put back any DC state they change
 * (pen, font, text and background colours, background mode, clip region) before they return.
 * Several border methods take the rectangle by reference and shrink it to the area left inside the
 * border for the caller.
 */
#include "uiframework/looks/VisualManager.h"
#include <cstdio>
#include <utility>
#include <vector>
#include "platform/App.h"
#include "platform/Wnd.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"

// Dynamic creation lets SetDefaultManager store a class and lets GetInstance build a look of that
// class with CreateObject.
IMPLEMENT_DYNCREATE(CKvoPVisualManager, CObject)

CKvoPVisualManager* CKvoPVisualManager::s_pActive = nullptr;
// Null means GetInstance builds the base look.
CRuntimeClass* CKvoPVisualManager::s_pDefaultClass = nullptr;

namespace {

// A function-local static, so the list exists before the first handler is added, even when that
// happens during static initialisation. Handlers keep the order they were added in, and a handler
// added twice runs twice on each switch.
std::vector<void (*)()>& LookSwitchHandlers() {
    static std::vector<void (*)()> handlers;
    return handlers;
}

// The bar set of colours, or the system set for a part hosted by a dialog.
struct EdgeColors {
    // A light and a dark edge colour. Callers choose which edge gets which: bar borders and
    // grippers put light on the top and left, while a separator swaps them to look etched.
    COLORREF light, dark;
};
// bInDialog picks the button colours, so a part hosted in a dialog matches the dialog face instead
// of the bar face.
EdgeColors Edges(BOOL bInDialog) {
    const CKvoPGlobalData& g = kvoGlobalData;
    return bInDialog ? EdgeColors{g.m_clrBtnHilite, g.m_clrBtnShadow} : EdgeColors{g.m_clrBarHilite, g.m_clrBarShadow};
}

// Draws a one-pixel ring: topLeft on the top and left sides, bottomRight on the other two. Callers
// nest rings by deflating the rectangle by 1 between calls.
void Frame(CDC* pDC, const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
    pDC->Draw3dRect(&r, topLeft, bottomRight);
}

void Line(CDC* pDC, COLORREF color, int x1, int y1, int x2, int y2) {
    // A pen made for this one line. It is deselected before it is destroyed at the end of the
    // scope.
    CPen pen(PS_SOLID, 1, color);
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    // LineTo leaves out its end point, so a horizontal line covers x1 to x2-1.
    pDC->LineTo(x2, y2);
    pDC->SelectObject(old);
}

}  // namespace

// --- menu glyphs

// --- the look singleton

CKvoPVisualManager::CKvoPVisualManager(BOOL bTemporary) : m_bTemporary(bTemporary) {
    // A temporary look neither registers as active nor refreshes the system colours. Every look,
    // temporary or not, gets its planner base colours.
    if (!m_bTemporary) {
        // A new look becomes the active one only while there is none: looks are switched by
        // deleting the active one first (SetDefaultManager), never by stacking them.
        if (!s_pActive) s_pActive = this;
        kvoGlobalData.UpdateSysColors();
    }
    UpdateBaseColors();
}

CKvoPVisualManager::~CKvoPVisualManager() {
    // Only the registered active look clears s_pActive, so deleting a look after a switch leaves
    // the new one in place.
    if (!m_bTemporary && s_pActive == this) s_pActive = nullptr;
}

// Lazy creation: the class given to SetDefaultManager is tried first. When there is no class, or
// CreateObject yields null, the base look is used instead.
CKvoPVisualManager* CKvoPVisualManager::GetInstance() {
    if (!s_pActive) {
        CKvoPVisualManager* look = nullptr;
        if (s_pDefaultClass) look = static_cast<CKvoPVisualManager*>(s_pDefaultClass->CreateObject());
        if (!look) look = new CKvoPVisualManager();
        s_pActive = look;
        // Marks the look as made here, so DestroyInstance(TRUE) may delete it while a look the
        // program created itself survives.
        look->m_bAutoDestroy = TRUE;
        // Refreshes the new look's colours once it is registered as the active one.
        look->OnUpdateSystemColors();
    }
    return s_pActive;
}

// A missing active look is ignored. With bAutoDestroyOnly set, only a look made by GetInstance is
// deleted.
void CKvoPVisualManager::DestroyInstance(BOOL bAutoDestroyOnly) {
    if (!s_pActive) return;
    if (bAutoDestroyOnly && !s_pActive->m_bAutoDestroy) return;
    CKvoPVisualManager* look = s_pActive;
    // s_pActive is cleared before the delete, so the destructor and anything it calls see no
    // active look.
    s_pActive = nullptr;
    delete look;
}

void CKvoPVisualManager::SetDefaultManager(CRuntimeClass* pClass) {
    // A class not derived from the base look is refused and nothing changes. Null is accepted and
    // makes GetInstance build the base look again.
    if (pClass && !pClass->IsDerivedFrom(RUNTIME_CLASS(CKvoPVisualManager))) return;
    s_pDefaultClass = pClass;
    // The old look is only deleted here. The next GetInstance builds its replacement from
    // s_pDefaultClass.
    if (s_pActive) {
        CKvoPVisualManager* look = s_pActive;
        s_pActive = nullptr;
        delete look;
    }
    // Colours are refreshed before the handlers run, and the handlers run before the repaint, so
    // the repaint sees whatever they changed.
    kvoGlobalData.UpdateSysColors();
    for (auto handler : LookSwitchHandlers()) handler();
    // RDW_UPDATENOW paints at once instead of leaving the work to later WM_PAINT messages.
    RedrawAll(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CKvoPVisualManager::AddLookSwitchHandler(void (*handler)()) {
    // A null handler is ignored.
    if (handler) LookSwitchHandlers().push_back(handler);
}

void CKvoPVisualManager::SetLookOption(int option) {
    // m_nLook is read by the gripper and caption-button painters below: 0 gives two grooves and
    // always-raised double rings. RDW_FRAME also repaints non-client parts, which depend on the
    // look.
    m_nLook = option;
    for (auto handler : LookSwitchHandlers()) handler();
    RedrawAll(RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
}

void CKvoPVisualManager::RedrawAll(UINT mainFlags) {
    CWnd* main = AfxGetMainWnd();
    // Without a main window, or with one that has no handle, nothing is redrawn. RDW_ALLCHILDREN
    // in the callers' flags carries the redraw to every child window.
    if (main && main->m_hWnd) ::RedrawWindow(main->m_hWnd, nullptr, nullptr, mainFlags);
}

void CKvoPVisualManager::UpdateBaseColors() {
    // Fixed colours. OnFillPlannerTimeArea falls back to m_clrPlannerWork when no planner colour
    // is given.
    m_clrPlannerWork = RGB(255, 255, 0);
    m_clrPlannerLine = RGB(128, 128, 128);
}

void CKvoPVisualManager::OnUpdateSystemColors() {
    // The base look's only colour state of its own is the pair of base colours.
    UpdateBaseColors();
}

// --- base look painting

void CKvoPVisualManager::OnFillBarBackground(CDC* pDC, const KvoBarFacts& bar, CRect rectClient, CRect rectClip, BOOL) {
    // An empty clip rectangle means the whole client area is filled.
    if (rectClip.IsRectEmpty()) rectClip = rectClient;
    // A caption bar uses its own colour, or the bar shadow colour when its colour is -1. Every
    // other bar uses the dialog or bar face brush.
    if (bar.kind == KvoBarFacts::CaptionBar) {
        pDC->FillSolidRect(&rectClip,
                           bar.clrBackground == (COLORREF)-1 ? kvoGlobalData.m_clrBarShadow : bar.clrBackground);
        return;
    }
    pDC->FillRect(&rectClip, bar.bInDialog ? &kvoGlobalData.m_brBtnFace : &kvoGlobalData.m_brBarFace);
}

void CKvoPVisualManager::OnDrawBarBorder(CDC* pDC, const KvoBarFacts& bar, CRect& rect) {
    const DWORD sides = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
    // A floating bar, or one with none of the four border bits, is left untouched, and so is rect.
    if (bar.bFloating || !(bar.dwStyle & sides)) return;
    const EdgeColors c = Edges(bar.bInDialog);
    const COLORREF savedBk = pDC->GetBkColor();
    // Strips are placed from (0,0) using rect's width and height, so rect is treated as the bar's
    // own client area whatever its offset.
    const int w = rect.Width(), h = rect.Height();
    // Light strips go left and top, dark strips right and bottom. The left, top and bottom strips
    // stop one pixel short. For w=100, h=30 the top row covers x 0..98, the right column x=99
    // spans all 30 rows, and the bottom row covers x 0..98 at y=29.
    if (bar.dwStyle & CBRS_BORDER_LEFT) pDC->FillSolidRect(0, 0, 1, h - 1, c.light);
    if (bar.dwStyle & CBRS_BORDER_TOP) pDC->FillSolidRect(0, 0, w - 1, 1, c.light);
    if (bar.dwStyle & CBRS_BORDER_RIGHT) pDC->FillSolidRect(w - 1, 0, 1, h, c.dark);
    if (bar.dwStyle & CBRS_BORDER_BOTTOM) pDC->FillSolidRect(0, h - 1, w - 1, 1, c.dark);
    // A bar that cannot float gets a two-line etch across its top, dark then light, painted over
    // the top border.
    if (!bar.bCanFloat) {
        pDC->FillSolidRect(0, 0, w, 1, c.dark);
        pDC->FillSolidRect(0, 1, w, 1, c.light);
    }
    // Each side that was drawn takes one pixel off rect. The caller uses what remains as the area
    // for the bar's content.
    if (bar.dwStyle & CBRS_BORDER_LEFT) ++rect.left;
    if (bar.dwStyle & CBRS_BORDER_TOP) ++rect.top;
    if (bar.dwStyle & CBRS_BORDER_RIGHT) --rect.right;
    if (bar.dwStyle & CBRS_BORDER_BOTTOM) --rect.bottom;
    // Puts back the caller's background colour, saved before the fills.
    pDC->SetBkColor(savedBk);
}

void CKvoPVisualManager::OnDrawMenuBorder(CDC* pDC, CKvoPPopupMenu*, CRect rect) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Two nested rings (light/dark shadow outside, highlight/shadow inside) make a two-pixel
    // raised border.
    Frame(pDC, rect, g.m_clrBarLight, g.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
}

void CKvoPVisualManager::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect&, int nDepth,
                                          int outerBrightness, int innerBrightness, CBitmap* pBmpSaveBottom,
                                          CBitmap* pBmpSaveRight, BOOL bRTL) {
    CKvoPDrawManager dm(*pDC);
    // The colour is passed as -1. The last flag is TRUE only for a left-to-right menu.
    dm.DrawShadow(rectClient, nDepth, outerBrightness, innerBrightness, pBmpSaveBottom, pBmpSaveRight, (COLORREF)-1,
                  !bRTL);
}

void CKvoPVisualManager::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, const KvoBarFacts& bar) {
    const EdgeColors c = Edges(bar.bInDialog);
    // Look 0 draws two grooves 4 pixels apart around the middle. For a horizontal gripper spanning
    // x 0..10 the middle is 5, so the grooves start at 3 and 7, each 3 wide. Other looks draw a
    // single groove starting at middle-1.
    const bool two = m_nLook == 0;
    const int grooves = two ? 2 : 1;
    if (bHorz) {
        // Look 0 trims 2 pixels from each end of the gripper, other looks 3.
        rect.DeflateRect(0, two ? 2 : 3);
        int x = (rect.left + rect.right) / 2 - (two ? 2 : 1);
        for (int i = 0; i < grooves; ++i, x += 4) {
            pDC->Draw3dRect(x, rect.top, 3, rect.Height(), c.light, c.dark);
            // Look 0 adds one light pixel at the far end of each groove.
            if (two) pDC->SetPixel(x, rect.bottom - 1, c.light);
        }
    } else {
        // In look 0 a vertical gripper starts one pixel lower before the trim.
        if (two) rect.top += 1;
        rect.DeflateRect(two ? 2 : 3, 0);
        int y = (rect.top + rect.bottom) / 2 - (two ? 2 : 1);
        for (int i = 0; i < grooves; ++i, y += 4) {
            pDC->Draw3dRect(rect.left, y, rect.Width(), 3, c.light, c.dark);
            if (two) pDC->SetPixel(rect.right - 1, y, c.light);
        }
    }
}

void CKvoPVisualManager::OnDrawSeparator(CDC* pDC, const KvoBarFacts& bar, CRect rect, BOOL bHorz) {
    const EdgeColors c = Edges(bar.bInDialog);
    if (bHorz) {
        // The etched line is two pixels thick and centred. For bHorz it runs vertically: with left
        // 0 and width 8 it covers x 3 and 4.
        rect.left = rect.left + rect.Width() / 2 - 1;
        rect.right = rect.left + 2;
    } else {
        rect.top = rect.top + rect.Height() / 2 - 1;
        rect.bottom = rect.top + 2;
    }
    // Dark on the top and left, light on the bottom and right, so the line looks cut in.
    Frame(pDC, rect, c.dark, c.light);
}

// Fills with the active or inactive caption brush and returns the matching text colour for the
// caller's title.
COLORREF CKvoPVisualManager::OnDrawControlBarCaption(CDC* pDC, const KvoBarFacts&, BOOL bActive, CRect rect, CRect) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // const_cast because FillRect takes a non-const brush, while the globals are read through a
    // const reference.
    pDC->FillRect(&rect, bActive ? &const_cast<CKvoPGlobalData&>(g).m_brActiveCaption
                                 : &const_cast<CKvoPGlobalData&>(g).m_brInactiveCaption);
    return bActive ? g.m_clrCaptionText : g.m_clrInactiveCaptionText;
}

void CKvoPVisualManager::OnDrawCaptionButton(CDC* pDC, const KvoCaptionButtonFacts& button, BOOL bActive, BOOL, BOOL,
                                             BOOL bDisabled, int nImageID) {
    const CKvoPGlobalData& g = kvoGlobalData;
    if (button.bHidden) return;  // its rectangle is empty
    CSize size;
    KvoGetCaptionButtonSize(size);
    CRect rect(button.ptPos, size);
    // An image id of -1 means the button's own glyph.
    const int glyph = nImageID == -1 ? button.nGlyph : nImageID;
    // Sunk only while pushed and also hot or dropped down. A button that stays pushed after the
    // mouse has left it is drawn unsunk.
    const bool sunk = button.bPushed && (button.bHighlighted || button.bDroppedDown);
    int tint;
    if (bDisabled) {
        tint = CKvoPMenuImages::Gray;
    } else if (button.clrCustom == (COLORREF)-1) {
        // Without a custom colour, the glyph is white on an active caption and black on an
        // inactive one.
        tint = bActive ? CKvoPMenuImages::White : CKvoPMenuImages::Black;
    } else {
        const COLORREF c = button.clrCustom;
        // A custom colour gives a white glyph only when all three channels exceed 192:
        // RGB(200,200,200) gives white, while RGB(200,200,100) gives black.
        tint = GetRValue(c) > 192 && GetGValue(c) > 192 && GetBValue(c) > 192 ? CKvoPMenuImages::White
                                                                              : CKvoPMenuImages::Black;
    }
    CRect glyphRect = rect;
    // A sunk button's glyph moves one pixel right and down.
    if (sunk) glyphRect.OffsetRect(1, 1);
    CKvoPMenuImages::Draw(pDC, glyph, glyphRect, tint);
    // A disabled button gets only its grey glyph, with no frame.
    if (bDisabled) return;
    if (sunk) {
        Frame(pDC, rect, g.m_clrBarDkShadow, g.m_clrBarLight);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, g.m_clrBarDkShadow, g.m_clrBarHilite);
    } else if (m_nLook == 0) {
        Frame(pDC, rect, g.m_clrBarLight, g.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    } else if (button.bPushed || button.bHighlighted || button.bDroppedDown) {
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    }
}

void CKvoPVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL) {
    UINT state;
    // Only minimise, close and restore are drawn, as standard caption frame controls. Any other
    // command draws nothing.
    switch (uiSystemCommand) {
    case SC_MINIMIZE: state = DFCS_CAPTIONMIN; break;
    case SC_CLOSE: state = DFCS_CAPTIONCLOSE; break;
    case SC_RESTORE: state = DFCS_CAPTIONRESTORE; break;
    default: return;
    }
    // The toolbar pressed and disabled states map onto the frame-control flags.
    if (nStyle & TBBS_PRESSED) state |= DFCS_PUSHED;
    if (nStyle & TBBS_DISABLED) state |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&rect, DFC_CAPTION, state);
}

void CKvoPVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CRect rect, UINT, UINT nStyle) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // SBPS_NOBORDERS draws nothing. A pop-out pane is drawn raised and every other pane sunk.
    if (nStyle & SBPS_NOBORDERS) return;
    if (nStyle & SBPS_POPOUT)
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    else
        Frame(pDC, rect, g.m_clrBarShadow, g.m_clrBarHilite);
}

void CKvoPVisualManager::OnDrawStatusBarProgress(CDC* pDC, CRect rectProgress, int nTotal, int nCurr, COLORREF clrBar,
                                                 COLORREF clrDest, COLORREF clrText, BOOL bProgressText) {
    // A zero total draws nothing, not even the text, and keeps the divisions below from dividing
    // by zero.
    if (nTotal == 0) return;
    CRect bar = rectProgress;
    // The filled width is proportional: 200 pixels wide with 30 of 120 done gives 50 pixels.
    bar.right = bar.left + rectProgress.Width() * nCurr / nTotal;
    // A destination colour of -1 means a solid bar. Otherwise the bar is a gradient from clrBar to
    // clrDest.
    if (clrDest == (COLORREF)-1) {
        pDC->FillSolidRect(&bar, clrBar);
    } else {
        CKvoPDrawManager dm(*pDC);
        dm.FillGradient(bar, clrBar, clrDest, FALSE);  // left to right
    }
    if (!bProgressText) return;
    wchar_t text[32];
    // The percentage is truncated: 30 of 120 gives "25%".
    swprintf(text, 32, L"%d%%", nCurr * 100 / nTotal);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const COLORREF saved = pDC->SetTextColor(kvoGlobalData.m_clrBarText);
    const int savedMode = pDC->SetBkMode(TRANSPARENT);
    CRect all = rectProgress;
    // The text is drawn twice in the same place. First it is drawn whole in the bar text colour,
    // then again clipped to the filled part in the given or highlight colour, so the characters
    // change colour where the bar covers them.
    pDC->DrawText(text, -1, &all, format);
    CRgn clip;
    clip.CreateRectRgnIndirect(&bar);
    pDC->SelectClipRgn(&clip);
    pDC->SetTextColor(clrText == (COLORREF)-1 ? kvoGlobalData.m_clrTextHilite : clrText);
    all = rectProgress;
    pDC->DrawText(text, -1, &all, format);
    // Removes the clip, then restores the mode and colour saved earlier.
    pDC->SelectClipRgn(nullptr);
    pDC->SetBkMode(savedMode);
    pDC->SetTextColor(saved);
}

void CKvoPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CRect rect) {
    // One character of the Marlett font, in the bar shadow colour, anchored at the bottom-right
    // corner and clipped to rect.
    CFont* oldFont = pDC->SelectObject(&kvoGlobalData.m_fontMarlett);
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const COLORREF oldColor = pDC->SetTextColor(kvoGlobalData.m_clrBarShadow);
    pDC->ExtTextOut(rect.right, rect.bottom, ETO_CLIPPED, &rect, L"o", 1, nullptr);
    pDC->SetTextColor(oldColor);
    pDC->SetTextAlign(oldAlign);
    // The font is put back only when selecting returned a previous one.
    if (oldFont) pDC->SelectObject(oldFont);
}

void CKvoPVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted) {
    const CKvoPGlobalData& g = kvoGlobalData;
    const COLORREF savedText = pDC->GetTextColor();
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
    // A one-colour highlight ring around the whole button.
    Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarHilite);
    // When dropped, the inner frame moves one pixel right and down and is drawn sunk. When hot, it
    // is drawn raised in place.
    if (bIsDropped) {
        rect.OffsetRect(1, 1);
        Frame(pDC, rect, g.m_clrBarShadow, g.m_clrBarHilite);
    } else if (bIsHighlighted) {
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    }
    CRect glyph = rect;
    // The arrow is always shifted by one pixel. When dropped it ends up two pixels in, because
    // rect was already offset.
    glyph.OffsetRect(1, 1);
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::DownArrow, glyph,
                          bDisabled ? CKvoPMenuImages::Gray : CKvoPMenuImages::Black);
    pDC->SetTextColor(savedText);
}

void CKvoPVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsDropped, BOOL bIsHighlighted) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Nothing is drawn unless the combo is dropped or hot. The flat menu look uses one dark ring a
    // pixel inside; otherwise a sunken ring sits on the edge.
    if (!bIsDropped && !bIsHighlighted) return;
    if (m_bMenuFlatLook) {
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, g.m_clrBarDkShadow, g.m_clrBarDkShadow);
    } else {
        Frame(pDC, rect, g.m_clrBarShadow, g.m_clrBarHilite);
    }
}

void CKvoPVisualManager::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsHighlighted) {
    // Only a highlighted edit gets a border: the standard sunken edge.
    if (bIsHighlighted) pDC->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
}

void CKvoPVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
    rect.DeflateRect(2, 1);
    // The caption colour fills a strip inset 2 pixels from the sides and 1 from the top and
    // bottom, inside the face fill.
    pDC->FillSolidRect(&rect, bIsActive ? kvoGlobalData.m_clrActiveCaption : kvoGlobalData.m_clrInactiveCaption);
}

void CKvoPVisualManager::OnFillButtonInterior(CDC* pDC, const KvoButtonFacts& button, CRect rect,
                                              KvoButtonState state) {
    // A "show all" button gets only the highlight while hot, and nothing otherwise.
    if (button.bShowAll) {
        if (state == KvoButtonHighlighted) {
            CKvoPDrawManager dm(*pDC);
            dm.HighlightRect(rect);
        }
        return;
    }
    // Checked backgrounds are drawn only when the look enables them everywhere, or when the button
    // is a menu item in a popup bar. Outlook buttons never get one.
    if (!m_bCheckedBackgroundEverywhere && !button.bMenuInPopupBar) return;
    if (button.bOutlook) return;
    // The light fill is used only for a checked or indeterminate button that is neither hot nor
    // being customised. It is inset per side by rectCheckedInset.
    if (!button.bCustomizing && state != KvoButtonHighlighted &&
        (button.nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE))) {
        rect.DeflateRect(button.rectCheckedInset.left, button.rectCheckedInset.top, button.rectCheckedInset.right,
                         button.rectCheckedInset.bottom);
        pDC->FillRect(&rect, &kvoGlobalData.m_brLight);
    }
}

void CKvoPVisualManager::OnDrawButtonBorder(CDC* pDC, const KvoButtonFacts& button, CRect rect, KvoButtonState state) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Pressed is drawn sunk, with Outlook buttons using the darker shadow on the top-left. Hot is
    // drawn raised. Other states get no border.
    if (state == KvoButtonPressed)
        Frame(pDC, rect, button.bOutlook ? g.m_clrBarDkShadow : g.m_clrBarShadow, g.m_clrBarHilite);
    else if (state == KvoButtonHighlighted)
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
}

void CKvoPVisualManager::OnDrawButtonSeparator(CDC* pDC, const KvoButtonFacts& button, CRect rect, KvoButtonState state,
                                               BOOL) {
    // In the flat menu look a dropped-down button's separator part gets no border. Otherwise it
    // gets the same border as the button.
    if (m_bMenuFlatLook && button.bDroppedDown) return;
    OnDrawButtonBorder(pDC, button, rect, state);
}

void CKvoPVisualManager::OnHighlightMenuItem(CDC* pDC, const KvoButtonFacts&, CRect rect, COLORREF&) {
    // The highlight brush fills the item. The colour out-parameter is left as the caller set it.
    pDC->FillRect(&rect, &kvoGlobalData.m_brHilite);
}

COLORREF CKvoPVisualManager::GetMenuItemTextColor(const KvoButtonFacts&, BOOL bHighlighted, BOOL bDisabled) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Hot and disabled gives the face colour, so the text fades into the highlight. Hot gives the
    // highlight text colour. Disabled gives grey. Anything else gives button text.
    if (bHighlighted) return bDisabled ? g.m_clrBtnFace : g.m_clrTextHilite;
    return bDisabled ? g.m_clrGrayedText : g.m_clrBtnText;
}

void CKvoPVisualManager::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rect) {
    CKvoPDrawManager dm(*pDC);
    // A highlight fill with a sunken ring over it.
    dm.HighlightRect(rect);
    Frame(pDC, rect, kvoGlobalData.m_clrBarShadow, kvoGlobalData.m_clrBarHilite);
}

void CKvoPVisualManager::OnDrawMenuCheck(CDC* pDC, const KvoButtonFacts& button, CRect rect, BOOL bHighlight,
                                         BOOL bIsRadio) {
    // One pixel comes off the top and bottom.
    rect.DeflateRect(0, 1);
    KvoButtonState state = KvoButtonNormal;
    // Hot wins over checked or pressed. The state only chooses the interior fill.
    if (bHighlight)
        state = KvoButtonHighlighted;
    else if (button.nStyle & (TBBS_CHECKED | TBBS_PRESSED))
        state = KvoButtonPressed;
    CRect interior = rect;
    // The interior is one pixel narrower on the right than the area of the mark and border.
    interior.right -= 1;
    OnFillButtonInterior(pDC, button, interior, state);
    CKvoPMenuImages::Draw(pDC, bIsRadio ? CKvoPMenuImages::RadioDot : CKvoPMenuImages::CheckMark, rect,
                          (button.nStyle & TBBS_DISABLED) ? CKvoPMenuImages::Gray : CKvoPMenuImages::Black);
    // The border is always drawn as pressed, whatever state was worked out above.
    OnDrawButtonBorder(pDC, button, rect, KvoButtonPressed);
}

COLORREF CKvoPVisualManager::GetToolbarButtonTextColor(const KvoButtonFacts& button, KvoButtonState state) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // While customising, a button counts as disabled when it is not editable. Otherwise its
    // TBBS_DISABLED bit decides.
    const BOOL disabled = button.bCustomizing ? !button.bEditable : (button.nStyle & TBBS_DISABLED) != 0;
    // Outlook buttons are settled first: bar face when disabled, bar window otherwise.
    if (button.bOutlook) return disabled ? g.m_clrBarFace : g.m_clrBarWindow;
    if (disabled) return g.m_clrGrayedText;
    // A hot button uses its own hot text colour, or button text when that colour is -1.
    if (state == KvoButtonHighlighted) return button.clrHotText == (COLORREF)-1 ? g.m_clrBtnText : button.clrHotText;
    return g.m_clrBarText;
}

void CKvoPVisualManager::OnDrawHeaderCtrlSortArrow(CDC* pDC, BOOL bInDialog, CRect rect, BOOL bIsUp) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // A dialog uses the button colours, anything else the bar colours.
    const COLORREF light = bInDialog ? g.m_clrBtnHilite : g.m_clrBarHilite;
    const COLORREF dark = bInDialog ? g.m_clrBtnDkShadow : g.m_clrBarDkShadow;
    CPen penLight(PS_SOLID, 1, light), penDark(PS_SOLID, 1, dark);
    CPen* old = pDC->SelectObject(&penLight);
    const int mid = (rect.left + rect.right) / 2;
    // Up arrow: the light pen draws the base and the right slope, the dark pen the left slope.
    // Down arrow: light for the right slope, dark for the left slope and the top edge.
    if (bIsUp) {
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->LineTo(mid, rect.top);
        pDC->SelectObject(&penDark);
        pDC->LineTo(rect.left, rect.bottom);
    } else {
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(mid, rect.bottom);
        pDC->SelectObject(&penDark);
        pDC->LineTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.top);
    }
    // Restores the pen. Both pens are deselected before they are destroyed at the end of the
    // scope.
    pDC->SelectObject(old);
}

void CKvoPVisualManager::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) {
    Frame(pDC, rect, colorBox, colorBox);
    // A minus sign through the middle of the 2-pixel inset. A closed box adds the vertical stroke
    // to make a plus.
    rect.DeflateRect(2, 2);
    const CPoint mid = rect.CenterPoint();
    Line(pDC, kvoGlobalData.m_clrBarText, rect.left, mid.y, rect.right, mid.y);
    if (!bIsOpened) Line(pDC, kvoGlobalData.m_clrBarText, mid.x, rect.top, mid.x, rect.bottom);
}

void CKvoPVisualManager::OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // The focus rectangle sits on the outer edge, outside the box.
    if (bHighlighted) ::DrawFocusRect(pDC->m_hDC, &rect);
    rect.DeflateRect(1, 1);
    // Window colour when enabled, bar face when disabled. Two sunken rings follow, and the check
    // mark fills the area inside both.
    pDC->FillSolidRect(&rect, bEnabled ? g.m_clrBarWindow : g.m_clrBarFace);
    Frame(pDC, rect, g.m_clrBarDkShadow, g.m_clrBarHilite);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g.m_clrBarShadow, g.m_clrBarLight);
    if (bChecked) CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::CheckMark, rect, CKvoPMenuImages::Black);
}

int CKvoPVisualManager::GetShowAllMenuItemsHeight(CDC*, const CSize&) {
    // Glyph height plus 6 pixels. The DC and size arguments are not used.
    return CKvoPMenuImages::Size().cy + 6;
}

void CKvoPVisualManager::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, KvoButtonState) {
    // The state is ignored; the double arrow fills rect.
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::DoubleDownArrow, rect, CKvoPMenuImages::Black);
}

COLORREF CKvoPVisualManager::GetCaptionBarTextColor() const {
    return kvoGlobalData.m_clrBarWindow;
}

void CKvoPVisualManager::OnFillCaptionBar(CDC* pDC, CRect rect, COLORREF clrBackground, BOOL bFlat) {
    // A background of -1 uses the bar face brush, any other colour a temporary brush. The raised
    // ring is skipped for a flat bar.
    if (clrBackground == (COLORREF)-1) {
        pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
    } else {
        CBrush brush(clrBackground);
        pDC->FillRect(&rect, &brush);
    }
    if (!bFlat) Frame(pDC, rect, kvoGlobalData.m_clrBarHilite, kvoGlobalData.m_clrBarShadow);
}

void CKvoPVisualManager::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL, BOOL, COLORREF& clrText) {
    // The highlight and pressed flags are ignored. Only the face fill and the out text colour are
    // set.
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
    clrText = kvoGlobalData.m_clrBarText;
}

void CKvoPVisualManager::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Hot and pressed gives two sunken rings. Neither gives one raised ring. Exactly one of the
    // two gives two raised rings.
    if (bIsHighlighted && bIsPressed) {
        Frame(pDC, rect, g.m_clrBarDkShadow, g.m_clrBarFace);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, g.m_clrBarShadow, g.m_clrBarHilite);
    } else if (!bIsHighlighted && !bIsPressed) {
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    } else {
        Frame(pDC, rect, g.m_clrBarFace, g.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    }
    // rect ends 2 pixels inside after two rings and 1 after one ring, which tells the caller where
    // the content goes.
    rect.DeflateRect(1, 1);
}

void CKvoPVisualManager::OnDrawOutlookBarSplitter(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
    Frame(pDC, rect, kvoGlobalData.m_clrBarHilite, kvoGlobalData.m_clrBarShadow);
}

void CKvoPVisualManager::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText) {
    pDC->FillSolidRect(&rect, kvoGlobalData.m_clrBarShadow);
    // The caption is the bar shadow colour with highlight text.
    clrText = kvoGlobalData.m_clrBarHilite;
}

void CKvoPVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
}

void CKvoPVisualManager::OnEraseTabsButton(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
}

void CKvoPVisualManager::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, BOOL bPushed) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Pushed: a sunken ring, and the top-left moves 2 further in. With the final deflate, a pushed
    // button's content starts 4 pixels in at the left and top but 2 at the right and bottom, so it
    // looks pressed.
    if (bPushed) {
        Frame(pDC, rect, g.m_clrBarDkShadow, g.m_clrBarHilite);
        rect.left += 2;
        rect.top += 2;
    } else {
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarDkShadow);
    }
    rect.DeflateRect(2, 2);
}

BOOL CKvoPVisualManager::OnEraseTabsFrame(CDC* pDC, CRect rect, COLORREF clrActiveTab) {
    // -1 returns FALSE without drawing, leaving the erase to the caller.
    if (clrActiveTab == (COLORREF)-1) return FALSE;
    pDC->FillSolidRect(&rect, clrActiveTab);
    return TRUE;
}

COLORREF CKvoPVisualManager::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
    // Unselected rows get the bar face and bar text colour. Selected rows get the highlight fill,
    // an inverted outline and the highlight text colour.
    if (!bIsSelected) {
        pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
        return kvoGlobalData.m_clrBarText;
    }
    pDC->FillRect(&rect, &kvoGlobalData.m_brHilite);
    rect.DeflateRect(1, 1);
    // A one-pixel outline inverted with the DC's current brush; the strips do not overlap, so
    // every outline pixel is inverted once.
    pDC->PatBlt(rect.left, rect.top, rect.Width(), 1, PATINVERT);
    pDC->PatBlt(rect.left, rect.bottom - 1, rect.Width(), 1, PATINVERT);
    pDC->PatBlt(rect.left, rect.top + 1, 1, rect.Height() - 2, PATINVERT);
    pDC->PatBlt(rect.right - 1, rect.top + 1, 1, rect.Height() - 2, PATINVERT);
    return kvoGlobalData.m_clrTextHilite;
}

void CKvoPVisualManager::OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rect, BOOL bSelected) {
    const CSize glyph = CKvoPMenuImages::Size();
    // The arrow cell sits at the right edge, and the etch is 2 pixels wide with a one-pixel gap
    // before the cell. For right 100 and a glyph 9 wide, the arrow covers x 91..99 and the etch x
    // 88..89.
    CRect cell(rect.right - glyph.cx, rect.top, rect.right, rect.bottom);
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::LargeRightArrow, cell,
                          bSelected ? CKvoPMenuImages::White : CKvoPMenuImages::Black);
    CRect etch(rect.right - glyph.cx - 3, rect.top, rect.right - glyph.cx - 1, rect.bottom);
    // The etch is shortened by 2 pixels at the top and bottom.
    etch.DeflateRect(0, 2);
    Frame(pDC, etch, kvoGlobalData.m_clrBtnShadow, kvoGlobalData.m_clrBtnHilite);
}

COLORREF CKvoPVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rect, BOOL bHoldsToolbar, BOOL bActive) {
    // A frame holding a toolbar is always painted in the active colours.
    const BOOL active = bHoldsToolbar || bActive;
    pDC->FillSolidRect(&rect, active ? kvoGlobalData.m_clrActiveCaption : kvoGlobalData.m_clrInactiveCaption);
    return active ? kvoGlobalData.m_clrCaptionText : kvoGlobalData.m_clrInactiveCaptionText;
}

void CKvoPVisualManager::OnDrawMiniFrameBorder(CDC* pDC, int nMarking, CRect rect, CRect rectBorderSize) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Markings 1 and 2 put a fixed colour into the outer and inner rings. Any other value gets the
    // normal raised double ring.
    if (nMarking == 1 || nMarking == 2) {
        const COLORREF mark = nMarking == 1 ? RGB(127, 0, 0) : RGB(0, 0, 127);
        Frame(pDC, rect, mark, g.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, g.m_clrBarHilite, mark);
    } else {
        Frame(pDC, rect, g.m_clrBarFace, g.m_clrBarDkShadow);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    }
    // Moves to face-coloured rings set by the border size, horizontally by the right border and
    // vertically by the top. With both at 4, the rect already one pixel in is inflated by -2 (3
    // pixels from the outer edge), painted, then moved to 2 pixels in and painted again.
    rect.InflateRect(2 - rectBorderSize.right, 2 - rectBorderSize.top);
    Frame(pDC, rect, g.m_clrBarFace, g.m_clrBarFace);
    rect.InflateRect(1, 1);
    Frame(pDC, rect, g.m_clrBarFace, g.m_clrBarFace);
}

void CKvoPVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CRect rect, CRect) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Three rings: face/dark shadow outside, raised highlight/shadow next, then a face ring 2
    // pixels in.
    Frame(pDC, rect, g.m_clrBarFace, g.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g.m_clrBarFace, g.m_clrBarFace);
}

void CKvoPVisualManager::OnFillHeaderCtrlBackground(BOOL bInDialog, CDC* pDC, CRect rect) {
    // A dialog uses the button face, anything else the bar face.
    pDC->FillRect(&rect, bInDialog ? &kvoGlobalData.m_brBtnFace : &kvoGlobalData.m_brBarFace);
}

void CKvoPVisualManager::OnDrawHeaderCtrlBorder(BOOL bInDialog, CDC* pDC, CRect& rect, BOOL bIsPressed, BOOL) {
    const EdgeColors c = Edges(bInDialog);
    // Pressed: a flat dark ring, and the top-left of rect moves by one, offsetting the caller's
    // content. Otherwise a raised ring.
    if (bIsPressed) {
        Frame(pDC, rect, c.dark, c.dark);
        rect.left += 1;
        rect.top += 1;
    } else {
        Frame(pDC, rect, c.light, c.dark);
    }
}

void CKvoPVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarWindow);
}

void CKvoPVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) {
    // A special group's border uses a pen in the highlight colour, every other group the bar face
    // pen.
    CPen* pen = bSpecial ? nullptr : &kvoGlobalData.m_penBarFace;
    CPen selection(PS_SOLID, 1, kvoGlobalData.m_clrHilite);
    CPen* old = pDC->SelectObject(pen ? pen : &selection);
    // Runs down the left side, along the bottom and up the right side.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.top);
    // Without a title the top is closed. With a title the last stroke ends at rect.top-1; since
    // LineTo leaves out the end point, it only paints the right side's pixel at rect.top, and the
    // top stays open under the caption.
    if (bNoTitle)
        pDC->LineTo(rect.left, rect.top);
    else
        pDC->LineTo(rect.right - 1, rect.top - 1);
    // The highlight pen is made even when the face pen is used. Only the selection is restored
    // here.
    pDC->SelectObject(old);
}

void CKvoPVisualManager::OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage, BOOL bHilited) {
    CRect fill = rect;
    // The fill reaches nBorderSize above the button, covering the border gap over it.
    fill.top -= nBorderSize;
    pDC->FillRect(&fill, &kvoGlobalData.m_brBarFace);
    // A hot button gets the highlight and a raised ring with dark shadow. The glyph iImage is
    // drawn in black in either case.
    if (bHilited) {
        CKvoPDrawManager dm(*pDC);
        dm.HighlightRect(rect);
        Frame(pDC, rect, kvoGlobalData.m_clrBarHilite, kvoGlobalData.m_clrBarDkShadow);
    }
    CKvoPMenuImages::Draw(pDC, iImage, rect, CKvoPMenuImages::Black);
}

COLORREF CKvoPVisualManager::GetWindowFaceColor(BOOL bFlat) const {
    // Flat windows use the bar colours, others the button colours.
    return bFlat ? kvoGlobalData.m_clrBarFace : kvoGlobalData.m_clrBtnFace;
}

COLORREF CKvoPVisualManager::GetWindowDarkShadowColor(BOOL bFlat) const {
    return bFlat ? kvoGlobalData.m_clrBarDkShadow : kvoGlobalData.m_clrBtnDkShadow;
}

void CKvoPVisualManager::OnDrawSplitterBorder(CDC* pDC, CRect rect) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // A sunken ring with a face-coloured ring inside it.
    Frame(pDC, rect, g.m_clrBarShadow, g.m_clrBarHilite);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g.m_clrBarFace, g.m_clrBarFace);
}

void CKvoPVisualManager::OnDrawSplitterBox(CDC* pDC, CRect& rect) {
    Frame(pDC, rect, kvoGlobalData.m_clrBarFace, kvoGlobalData.m_clrBarShadow);
}

void CKvoPVisualManager::OnFillSplitterBackground(CDC* pDC, CRect rect) {
    pDC->FillSolidRect(&rect, kvoGlobalData.m_clrBarFace);
}

COLORREF CKvoPVisualManager::OnFillInactiveCaption(CDC* pDC, CRect rect) {
    pDC->FillSolidRect(&rect, kvoGlobalData.m_clrInactiveCaption);
    Frame(pDC, rect, kvoGlobalData.m_clrInactiveBorder, kvoGlobalData.m_clrInactiveBorder);
    // Returns the inactive caption text colour to go with the fill.
    return kvoGlobalData.m_clrInactiveCaptionText;
}

void CKvoPVisualManager::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
}

void CKvoPVisualManager::OnDrawAutoHideButtonBorder(CDC* pDC, CRect r, CRect b) {
    const COLORREF savedText = pDC->GetTextColor();
    const COLORREF c = kvoGlobalData.m_clrBarShadow;
    // The border values are the widths of the edge strips, which stay inside the button.
    auto strip = [&](int l, int t, int rr, int bb) {
        const RECT edge{l, t, rr, bb};
        pDC->FillSolidRect(&edge, c);
    };
    // Only positive widths are drawn. b.left of 1 gives a column from r.left to r.left+1 over the
    // full height.
    if (b.left > 0) strip(r.left, r.top, r.left + b.left, r.bottom);
    if (b.top > 0) strip(r.left, r.top, r.right, r.top + b.top);
    if (b.right > 0) strip(r.right - b.right, r.top, r.right, r.bottom);
    if (b.bottom > 0) strip(r.left, r.bottom - b.bottom, r.right, r.bottom);
    // Puts back the text colour saved on entry.
    pDC->SetTextColor(savedText);
}

COLORREF CKvoPVisualManager::GetAutoHideButtonTextColor() const {
    return kvoGlobalData.m_clrBarText;
}

BOOL CKvoPVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, KvoButtonState state) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Always returns TRUE. Pressed gets a light fill and a sunken ring, hot a light fill and a
    // raised ring, normal only the raised ring.
    if (state == KvoButtonPressed) {
        pDC->FillRect(&rect, &kvoGlobalData.m_brLight);
        Frame(pDC, rect, g.m_clrBarShadow, g.m_clrBarHilite);
    } else if (state == KvoButtonHighlighted) {
        pDC->FillRect(&rect, &kvoGlobalData.m_brLight);
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    } else {
        Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
    }
    return TRUE;
}

void CKvoPVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rect, int nState, BOOL bHorz, CWnd*) {
    CRect first = rect, second = rect;
    // Horizontal buttons split at left plus half the width. Vertical ones split at the midpoint of
    // top and bottom: rect top 0 and bottom 21 gives halves 0..10 and 10..21.
    if (bHorz)
        first.right = second.left = rect.left + rect.Width() / 2;
    else
        first.bottom = second.top = (rect.top + rect.bottom) / 2;
    // Bit 16 of nState disables both halves. Bit 1 presses the first half, bit 2 the second.
    const UINT disabled = (nState & 16) ? DFCS_INACTIVE : 0;
    ::DrawFrameControl(pDC->m_hDC, &first, DFC_SCROLL,
                       (bHorz ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | ((nState & 1) ? DFCS_PUSHED : 0) | disabled);
    ::DrawFrameControl(pDC->m_hDC, &second, DFC_SCROLL,
                       (bHorz ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | ((nState & 2) ? DFCS_PUSHED : 0) | disabled);
}

BOOL CKvoPVisualManager::OnDrawCalculatorDisplay(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarWindow);
    Frame(pDC, rect, kvoGlobalData.m_clrBarShadow, kvoGlobalData.m_clrBarHilite);
    // The display is framed sunken and always returns TRUE.
    return TRUE;
}

BOOL CKvoPVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, KvoButtonState state) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBtnFace);
    CRect frame = rect;
    // The frame reaches one pixel past the button at the top, right and bottom. It gets a dark
    // ring, then a raised inner edge, or a sunken one when pressed.
    frame.top -= 1;
    frame.right += 1;
    frame.bottom += 1;
    Frame(pDC, frame, kvoGlobalData.m_clrBtnDkShadow, kvoGlobalData.m_clrBtnDkShadow);
    frame.DeflateRect(1, 1);
    pDC->DrawEdge(&frame, state == KvoButtonPressed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
    return TRUE;
}

void CKvoPVisualManager::OnDrawOutlookPaneScrollButtons(CDC* pDC, CRect rect, BOOL bHorz, UINT nState) {
    const CKvoPGlobalData& g = kvoGlobalData;
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
    Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarHilite);
    CRect first = rect, second = rect;
    if (bHorz) {
        // The halves have a one-pixel gap between them: width 21 starting at 0 gives 0..10 and
        // 11..21.
        first.right = first.left + rect.Width() / 2;
        second.left = first.right + 1;
    } else {
        first.bottom = first.top + rect.Height() / 2;
        second.top = first.bottom + 1;
    }
    // Bit 0x10 greys both arrows.
    const int tint = (nState & 0x10) ? CKvoPMenuImages::Gray : CKvoPMenuImages::Black;
    CKvoPMenuImages::Draw(pDC, bHorz ? CKvoPMenuImages::LeftArrow : CKvoPMenuImages::UpArrow, first, tint);
    CKvoPMenuImages::Draw(pDC, bHorz ? CKvoPMenuImages::RightArrow : CKvoPMenuImages::DownArrow, second, tint);
    // The low two bits choose the pressed half: 1 the first, 2 the second. 0 or 3 leaves both
    // raised.
    const UINT pressed = nState & 3;
    Frame(pDC, first, pressed == 1 ? g.m_clrBarShadow : g.m_clrBarHilite,
          pressed == 1 ? g.m_clrBarHilite : g.m_clrBarShadow);
    Frame(pDC, second, pressed == 2 ? g.m_clrBarShadow : g.m_clrBarHilite,
          pressed == 2 ? g.m_clrBarHilite : g.m_clrBarShadow);
}

BOOL CKvoPVisualManager::OnFillToolBoxButton(CDC* pDC, CRect rect, BOOL bSelected) {
    // Only a selected button gets the light fill, inset 1. It always returns TRUE.
    if (bSelected) {
        rect.DeflateRect(1, 1);
        pDC->FillRect(&rect, &kvoGlobalData.m_brLight);
    }
    return TRUE;
}

BOOL CKvoPVisualManager::OnDrawToolBoxButtonBorder(CDC* pDC, CRect& rect, BOOL bSelected, BOOL bHighlighted) {
    // Selected is drawn sunk, hot raised, anything else with no border. It always returns TRUE.
    if (bSelected)
        Frame(pDC, rect, kvoGlobalData.m_clrBarShadow, kvoGlobalData.m_clrBarHilite);
    else if (bHighlighted)
        Frame(pDC, rect, kvoGlobalData.m_clrBarHilite, kvoGlobalData.m_clrBarShadow);
    return TRUE;
}

void CKvoPVisualManager::GetSmartDockingHighlightColors(COLORREF& clrBase, COLORREF& clrBorder) {
    // Fills both out-parameters with the bar face and bar shadow colours.
    clrBase = kvoGlobalData.m_clrBarFace;
    clrBorder = kvoGlobalData.m_clrBarShadow;
}

COLORREF CKvoPVisualManager::GetSmartDockingBaseColor() const {
    return kvoGlobalData.m_clrActiveCaption;
}

COLORREF CKvoPVisualManager::OnFillPlannerCaption(CDC* pDC, CRect rect, BOOL bIsCurrent, BOOL bIsSelected,
                                                  BOOL bNoLine) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // A one-pixel ring around the caption is left unpainted.
    rect.DeflateRect(1, 1);
    // The current caption gets the face, the light brush over it and a shadow line along the
    // bottom, whatever bNoLine says. It returns button text.
    if (bIsCurrent) {
        pDC->FillRect(&rect, &kvoGlobalData.m_brBtnFace);
        pDC->FillRect(&rect, &kvoGlobalData.m_brLight);
        Line(pDC, g.m_clrBarShadow, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
        return g.m_clrBtnText;
    }
    COLORREF text;
    // A selected caption gets the highlight and highlight text, any other the face and button
    // text. A bottom line follows unless bNoLine.
    if (bIsSelected) {
        pDC->FillRect(&rect, &kvoGlobalData.m_brHilite);
        text = g.m_clrTextHilite;
    } else {
        pDC->FillRect(&rect, &kvoGlobalData.m_brBtnFace);
        text = g.m_clrBtnText;
    }
    if (!bNoLine) Line(pDC, g.m_clrBtnShadow, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return text;
}

void CKvoPVisualManager::OnFillPlannerTimeArea(CDC* pDC, int nViewKind, COLORREF clrPlanner, CRect rect,
                                               BOOL bWorkingHours) {
    // The checkerboard brush is created on the first call and kept in m_brLook. Later calls reuse
    // it.
    if (!m_brLook.m_hObject) {
        // The 50% checkerboard, made once and kept by the look.
        static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        // One WORD per row, since monochrome bitmap rows are word aligned. Only the low 8 bits of
        // each row are used.
        HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, rows);
        m_brLook.Attach(::CreatePatternBrush(bitmap));
        ::DeleteObject(bitmap);
    }
    // Black high contrast ignores the planner colour, as if none had been given.
    COLORREF colour = kvoGlobalData.m_bIsBlackHighContrast ? (COLORREF)-1 : clrPlanner;
    const COLORREF savedText = pDC->GetTextColor(), savedBk = pDC->GetBkColor();
    // Kinds 0 and 1 use the pattern brush, which paints in the DC's text and background colours.
    // These are set to the planner colour (or m_clrPlannerWork) and to white in working hours or
    // grey outside them.
    if (nViewKind == 0 || nViewKind == 1) {
        pDC->SetTextColor(colour == (COLORREF)-1 ? m_clrPlannerWork : colour);
        pDC->SetBkColor(bWorkingHours ? RGB(255, 255, 255) : RGB(128, 128, 128));
        pDC->FillRect(&rect, &m_brLook);
    } else if (!bWorkingHours) {
        pDC->FillRect(&rect, &kvoGlobalData.m_brBtnFace);
    } else if (colour == (COLORREF)-1) {
        pDC->FillRect(&rect, &kvoGlobalData.m_brBarWindow);
    } else {
        CBrush brush(colour);
        pDC->FillRect(&rect, &brush);
    }
    // Puts back the text and background colours changed for the pattern.
    pDC->SetTextColor(savedText);
    pDC->SetBkColor(savedBk);
}

void CKvoPVisualManager::OnDrawPlannerHeader(CDC* pDC, CRect rect) {
    // A black fill with a shadow line along the bottom.
    pDC->FillRect(&rect, &kvoGlobalData.m_brBlack);
    Line(pDC, kvoGlobalData.m_clrBarShadow, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

void CKvoPVisualManager::OnDrawPlannerExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) {
    // Same picture as OnDrawExpandingBox.
    OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
}

void CKvoPVisualManager::OnFillPlannerBackground(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBtnFace);
}

void CKvoPVisualManager::OnDrawPlannerBorder(CDC* pDC, CRect rect) {
    // A raised ring in the button highlight and dark shadow colours.
    Frame(pDC, rect, kvoGlobalData.m_clrBtnHilite, kvoGlobalData.m_clrBtnDkShadow);
}

COLORREF CKvoPVisualManager::GetPlannerLightColor() const {
    return kvoGlobalData.m_clrBtnLight;
}

// Picks the outline by shape: flat trapezoid, slanted clipped polygon, stepped staircase polygon,
// or rectangle. Each branch fills and outlines the tab and sets content. After that the clip is
// cleared and OnDrawTabContent paints the label. The slanted and rectangular branches return early
// for a tab that barely shows inside the tab area.
void CKvoPVisualManager::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, const KvoTabFacts& tab) {
    const CKvoPGlobalData& g = kvoGlobalData;
    CRect content = rect;
    if (tab.shape == KvoTabFacts::Flat) {
        // Flat tab sides slant across half the tabs height: tabs 20 high give sides 10 pixels
        // wide.
        const int half = tab.nTabsHeight / 2;
        POINT pts[4];
        if (tab.bTabsOnTop) {
            pts[0] = {rect.left + half, rect.top + 1};
            pts[1] = {rect.left, rect.bottom};
            pts[2] = {rect.right, rect.bottom};
            pts[3] = {rect.right - half, rect.top + 1};
            content.top += 1;
            content.left += 2;
        } else {
            pts[0] = {rect.left, rect.top};
            pts[1] = {rect.left + half, rect.bottom - 1};
            pts[2] = {rect.right - half, rect.bottom - 1};
            pts[3] = {rect.right, rect.top};
            content.bottom -= 1;
        }
        CBrush own;
        CBrush* old = nullptr;
        // An inactive tab with its own colour gets a temporary brush. Other tabs use the DC's
        // current brush. The outline always uses the current pen.
        if (!bIsActive && tab.clrTab != (COLORREF)-1) {
            own.CreateSolidBrush(tab.clrTab);
            old = pDC->SelectObject(&own);
        }
        pDC->Polygon(pts, 4);
        if (old) pDC->SelectObject(old);
    } else if (tab.shape == KvoTabFacts::Slanted || tab.shape == KvoTabFacts::Slanted2) {
        const CRect area = tab.rectArea;
        const int height = rect.Height();
        // An inactive tab after the first (except Slanted2) lies partly under its left neighbour's
        // slope. Its visibility test therefore starts height pixels further right.
        const int testLeft =
            !bIsActive && iTab != 0 && tab.shape != KvoTabFacts::Slanted2 ? rect.left + height : rect.left;
        // Nothing is drawn when less than 10 pixels would show inside the area: area right 300 and
        // testLeft 295 draw nothing.
        if (testLeft + 10 > area.right || rect.right - 10 <= area.left) return;
        // Eight points clockwise from the bottom left: a small rounded foot, the slope up to the
        // top at left+height, a rounded top-right corner, then down the right side.
        POINT p[8] = {{rect.left, rect.bottom},           {rect.left + 2, rect.bottom - 1},
                      {rect.left + 4, rect.bottom - 2},   {rect.left + height, rect.top + 2},
                      {rect.left + height + 4, rect.top}, {rect.right - 2, rect.top},
                      {rect.right, rect.top + 2},         {rect.right, rect.bottom}};
        bool cut = false;
        for (POINT& pt : p) {
            // Points past the area's right edge are clamped to it and mark the tab as cut, so it
            // gets a straight vertical end instead of its corner.
            if (pt.x > area.right) {
                pt.x = area.right;
                cut = true;
            }
            // Tabs at the bottom are mirrored: y becomes top+bottom-1-y, so with top 0 and bottom
            // 20 a point at y 2 moves to y 17.
            if (!tab.bTabsOnTop) pt.y = rect.bottom + rect.top - pt.y - 1;
        }
        CRgn region;
        // The fill is clipped to the polygon. OnFillTab paints the whole rect, but only the tab's
        // shape shows.
        region.CreatePolygonRgn(p, 8, WINDING);
        pDC->SelectClipRgn(&region);
        CBrush brush(tab.clrTab == (COLORREF)-1 ? g.m_clrBtnFace : tab.clrTab);
        OnFillTab(pDC, rect, &brush, iTab, bIsActive, tab);
        pDC->SelectClipRgn(nullptr);
        // Keep the outline off the space left of the tab area and, for a tab lying under its
        // left neighbour, off the neighbour's slope.
        pDC->ExcludeClipRect(area.left - 0x4000, area.top - 0x4000, area.left - 1, area.bottom + 0x4000);
        if (!bIsActive && iTab != 0 && iTab != tab.nFirstShownTab)
            pDC->ExcludeClipRect(area.left, area.top - (tab.bTabsOnTop ? 0 : 1), rect.left + height - 10,
                                 area.bottom + (tab.bTabsOnTop ? 1 : 0));
        pDC->Polyline(p, 8);
        if (cut) {
            pDC->MoveTo(area.right, rect.top);
            pDC->LineTo(area.right, rect.bottom);
        }
        // The part of the area right of this tab is excluded before the highlight lines are drawn.
        // The exclusion reaches 0x4000 pixels above and below the area.
        pDC->ExcludeClipRect(rect.right, area.top - 0x4000, area.right, area.bottom + 0x4000);
        CPen penLit(PS_SOLID, 1, g.m_clrBarHilite), penShadow(PS_SOLID, 1, g.m_clrBarShadow);
        CPen* old = pDC->SelectObject(&penLit);
        auto line = [pDC](int x1, int y1, int x2, int y2) {
            pDC->MoveTo(x1, y1);
            pDC->LineTo(x2, y2);
        };
        // For tabs on top, light lines follow the slope, the rounded corner and the top edge one
        // pixel inside the outline.
        if (tab.bTabsOnTop) {
            line(p[2].x, p[2].y + 1, p[3].x + 1, p[3].y);
            line(p[3].x + 1, p[3].y + 1, p[3].x + 2, p[3].y + 1);
            line(p[3].x + 2, p[3].y, p[3].x + 4, p[3].y);
            line(p[4].x, p[4].y + 1, p[5].x + 1, p[5].y + 1);
            // An inactive, uncut tab with three-colour edges gets a shadow pixel near its
            // top-right corner.
            if (!bIsActive && !cut && m_bThreeColourTabEdges) {
                pDC->SelectObject(&penShadow);
                line(p[6].x - 2, p[6].y - 1, p[6].x - 1, p[6].y - 1);
            }
            line(p[6].x - 1, p[6].y, p[7].x - 1, p[7].y);
        } else if (!cut) {
            // A bottom tab gets only the inner right line, and only when uncut. An active tab's
            // line is one pixel shorter.
            line(p[6].x - 1, p[6].y, p[7].x - 1, bIsActive ? p[7].y - 1 : p[7].y);
        }
        pDC->SelectObject(old);
        // An active tab gets a 2-pixel strip over the seam to its page, in the tab colour or
        // white.
        if (bIsActive) {
            CRect strip(rect.left + 2, tab.bTabsOnTop ? rect.bottom : rect.top - 2, rect.right + 1,
                        tab.bTabsOnTop ? rect.bottom + 2 : rect.top);
            pDC->FillSolidRect(&strip, tab.clrTab == (COLORREF)-1 ? RGB(255, 255, 255) : tab.clrTab);
        }
        content = rect;
        // An active Slanted2 tab's content starts 3/4 of the height in, plus 4 with an icon or
        // image. Other tabs start after the whole slope: height 20 gives left+15 versus left+20.
        if (bIsActive && tab.shape == KvoTabFacts::Slanted2) {
            content.left += 3 * height / 4;
            content.right -= 3;
            if (tab.hIcon || (tab.hImages && tab.nImage >= 0)) content.OffsetRect(4, 0);
        } else {
            content.left += height;
            content.right -= 4;
        }
        // Content never reaches closer than 2 pixels to the area's right edge.
        if (content.right > area.right - 2) content.right = area.right - 2;
    } else if (tab.shape == KvoTabFacts::Stepped) {
        // The outline is built for tabs at the bottom, down the left side and up the right one.
        std::vector<POINT> left, right;
        left.push_back({rect.left, rect.top});
        left.push_back({rect.left, rect.top + 2});
        int x = rect.left + 1, y = rect.top + 2;
        // Steps go one pixel across for every two down while y < bottom-4. With top 0, bottom 20
        // and left 0, the points run x 1..7 over y 2..14 and leave x 8, y 16. For a bottom tab,
        // content.left becomes 7.
        for (; y < rect.bottom - 4; x += 1, y += 2) {
            left.push_back({x, y});
            left.push_back({x, y + 2});
        }
        // For tabs on top the content starts one pixel further out.
        if (tab.bTabsOnTop) x -= 1;
        content.left = x - 1;
        // Then one across for each one down to the base. On the row above the base a 2-pixel run
        // is added. In the example that run is (11,19) to (13,19), and the edge ends at (13,20).
        for (; y < rect.bottom - 1; x += 1, y += 1) {
            left.push_back({x, y});
            left.push_back({x + 1, y + 1});
            if (y + 2 == rect.bottom) {
                left.push_back({x + 1, y + 1});
                left.push_back({x + 3, y + 1});
            }
        }
        left.push_back({x + 2, rect.bottom});
        right.push_back({rect.right, rect.top});
        right.push_back({rect.right, rect.top + 2});
        // The right edge repeats the steps inward from rect.right-1.
        x = rect.right - 1;
        y = rect.top + 2;
        for (; y < rect.bottom - 4; x -= 1, y += 2) {
            right.push_back({x, y});
            right.push_back({x, y + 2});
        }
        if (tab.bTabsOnTop) x += 1;
        content.right = x + 1;
        for (; y < rect.bottom - 1; x -= 1, y += 1) {
            right.push_back({x, y});
            right.push_back({x - 1, y + 1});
            if (y + 2 == rect.bottom) {
                right.push_back({x - 1, y + 1});
                right.push_back({x - 3, y + 1});
            }
        }
        right.push_back({x - 2, rect.bottom});
        // The polygon is the left edge followed by the right edge reversed, so it runs down the
        // left side, along the base and up the right side.
        std::vector<POINT> pts = left;
        pts.insert(pts.end(), right.rbegin(), right.rend());
        // Tabs on top are flipped with y becoming top+bottom-y, which moves the base to rect.top.
        if (tab.bTabsOnTop)
            for (POINT& p : pts) p.y = rect.top + rect.bottom - p.y;
        CRgn region;
        region.CreatePolygonRgn(pts.data(), (int)pts.size(), WINDING);
        pDC->SelectClipRgn(&region);
        CBrush brush(tab.clrTab == (COLORREF)-1 ? g.m_clrBtnFace : tab.clrTab);
        OnFillTab(pDC, rect, &brush, iTab, bIsActive, tab);
        pDC->SelectClipRgn(nullptr);
        CPen pen(PS_SOLID, 1, g.m_clrBarShadow);
        CPen* old = pDC->SelectObject(&pen);
        const int middle = (rect.left + rect.right) / 2;
        // The outline is drawn as segments of consecutive point pairs. The left list has an odd
        // count, so its last point pairs with the right list's last (the base line), and every
        // other pair is one of the pairs pushed together above.
        for (size_t i = 0; i + 1 < pts.size(); i += 2) {
            POINT a = pts[i], b = pts[i + 1];
            // Each segment is drawn top to bottom, whatever order the flip left it in.
            if (b.y < a.y) std::swap(a, b);
            // Segments on the right half move one pixel left, so the right edge, which starts at
            // rect.right, is drawn one pixel in.
            const int shift = a.x > middle ? -1 : 0;
            pDC->MoveTo(a.x + shift, a.y);
            pDC->LineTo(b.x + shift, b.y);
        }
        pDC->SelectObject(old);
    } else {
        // Rectangular tabs; a tab hardly inside the tab area is not drawn at all.
        if (rect.left + 10 > tab.rectArea.right || rect.right - 10 <= tab.rectArea.left) return;
        // Trims one column on each side and one row on the side facing away from the page.
        rect.DeflateRect(1, 0);
        if (tab.bTabsOnTop)
            rect.top += 1;
        else
            rect.bottom -= 1;
        // The tab is cut at the area's right edge.
        if (rect.right > tab.rectArea.right) rect.right = tab.rectArea.right;
        // An uncoloured tab is filled only when the look fills uncoloured tabs. Otherwise the
        // background shows through.
        if (tab.clrTab != (COLORREF)-1 || m_bFillUncolouredTabs) {
            CBrush brush(tab.clrTab == (COLORREF)-1 ? g.m_clrBtnFace : tab.clrTab);
            OnFillTab(pDC, rect, &brush, iTab, bIsActive, tab);
        }
        // Three-colour edges use dark shadow outside, highlight on the lit side and shadow inside.
        // Otherwise the outer and lit pens are both shadow.
        const COLORREF outer = m_bThreeColourTabEdges ? g.m_clrBarDkShadow : g.m_clrBarShadow;
        const COLORREF lit = m_bThreeColourTabEdges ? g.m_clrBarHilite : g.m_clrBarShadow;
        CPen penOuter(PS_SOLID, 1, outer), penLit(PS_SOLID, 1, lit), penInner(PS_SOLID, 1, g.m_clrBarShadow);
        CPen* old = pDC->SelectObject(&penOuter);
        // Tabs on top: from the base up the right side, with 2-pixel chamfers at both corners,
        // then the top and left in the lit pen. An active tab's right side starts at rect.bottom,
        // an inactive one's a pixel above.
        if (tab.bTabsOnTop) {
            const int base = bIsActive ? rect.bottom : rect.bottom - 1;
            pDC->MoveTo(rect.right, base);
            pDC->LineTo(rect.right, rect.top + 2);
            pDC->LineTo(rect.right - 2, rect.top);
            pDC->SelectObject(&penLit);
            pDC->LineTo(rect.left + 2, rect.top);
            pDC->LineTo(rect.left, rect.top + 2);
            pDC->LineTo(rect.left, rect.bottom);
            if (m_bThreeColourTabEdges) {
                pDC->SelectObject(&penInner);
                pDC->MoveTo(rect.right - 1, base);
                pDC->LineTo(rect.right - 1, rect.top + 1);
            }
        } else {
            // Tabs at the bottom: the lit left side, then the outer pen along the chamfered base
            // and up the right side. The right side ends at rect.top-1 so that rect.top itself is
            // painted.
            pDC->SelectObject(&penLit);
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.left, rect.bottom - 2);
            pDC->SelectObject(&penOuter);
            pDC->LineTo(rect.left + 2, rect.bottom);
            pDC->LineTo(rect.right - 2, rect.bottom);
            pDC->LineTo(rect.right, rect.bottom - 2);
            pDC->LineTo(rect.right, rect.top - 1);
            if (m_bThreeColourTabEdges) {
                pDC->SelectObject(&penInner);
                pDC->MoveTo(rect.left + 3, rect.bottom - 1);
                pDC->LineTo(rect.right - 2, rect.bottom - 1);
                pDC->LineTo(rect.right - 1, rect.bottom - 2);
                pDC->LineTo(rect.right - 1, rect.top - 1);
            }
        }
        pDC->SelectObject(old);
        if (bIsActive) {
            // The strip that joins the active tab to its page.
            CRect strip(rect.left, tab.bTabsOnTop ? rect.bottom : rect.top - 2, rect.right,
                        tab.bTabsOnTop ? rect.bottom + 2 : rect.top);
            if (tab.clrTab == (COLORREF)-1)
                pDC->FillRect(&strip, &kvoGlobalData.m_brBarFace);
            else
                pDC->FillSolidRect(&strip, tab.clrTab);
        }
        // Rectangular tabs put their content in the trimmed rect.
        content = rect;
    }
    // Clears the clip region, including every exclusion above, before the content is drawn.
    pDC->SelectClipRgn(nullptr);
    COLORREF savedText = (COLORREF)-1;
    // An inactive tab with its own text colour sets it in the DC. Passing -1 to OnDrawTabContent
    // keeps that colour, and it is restored afterwards.
    if (!bIsActive && tab.clrText != (COLORREF)-1) savedText = pDC->SetTextColor(tab.clrText);
    OnDrawTabContent(pDC, content, iTab, bIsActive, tab, (COLORREF)-1);
    if (savedText != (COLORREF)-1) pDC->SetTextColor(savedText);
}

void CKvoPVisualManager::OnFillTab(CDC* pDC, CRect rect, CBrush* pbrFill, int, BOOL bIsActive, const KvoTabFacts& tab) {
    const bool shaped =
        tab.shape == KvoTabFacts::Slanted || tab.shape == KvoTabFacts::Slanted2 || tab.shape == KvoTabFacts::Stepped;
    // An active, uncoloured tab of a shaped kind is filled white outside black high contrast.
    // Every other case uses the given brush. The caller's clip limits either fill to the tab's
    // outline.
    if (bIsActive && !kvoGlobalData.m_bIsBlackHighContrast && shaped && tab.clrTab == (COLORREF)-1)
        pDC->FillSolidRect(&rect, RGB(255, 255, 255));
    else
        pDC->FillRect(&rect, pbrFill);
}

void CKvoPVisualManager::OnDrawTabContent(CDC* pDC, CRect rect, int, BOOL, const KvoTabFacts& tab, COLORREF clrText) {
    const UINT prefix = tab.bHideMnemonics ? DT_NOPREFIX : 0;
    const int savedMode = pDC->SetBkMode(TRANSPARENT);
    // Flat tabs get only a centred label, without an image.
    if (tab.shape == KvoTabFacts::Flat) {
        pDC->DrawText(tab.pszLabel, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | prefix);
        pDC->SetBkMode(savedMode);
        return;
    }
    const bool hasImage = tab.hIcon || (tab.hImages && tab.nImage >= 0);
    const int imageWidth = hasImage ? tab.sizeImage.cx : 0;
    // Too narrow for the image plus 4 pixels draws nothing: a 20-wide tab with a 16-pixel image
    // shows no content at all.
    if (rect.Width() < imageWidth + 4) {
        pDC->SetBkMode(savedMode);
        return;
    }
    // Vertically centred on the image height, even when there is no image.
    const int y = rect.top + (rect.Height() - tab.sizeImage.cy) / 2;
    // An icon wins over an image-list entry.
    if (tab.hIcon)
        ::DrawStateW(pDC->m_hDC, nullptr, nullptr, (LPARAM)tab.hIcon, 0, rect.left + 4, y, tab.sizeImage.cx,
                     tab.sizeImage.cy, DST_ICON | DSS_NORMAL);
    else if (hasImage)
        ::ImageList_Draw(tab.hImages, tab.nImage, pDC->m_hDC, rect.left + 4, y, ILD_TRANSPARENT);
    CRect label = rect;
    // The label starts after the image plus 6 pixels (22 in with a 16-pixel image), or 6 in
    // without one.
    label.left += imageWidth + 6;
    COLORREF saved = (COLORREF)-1;
    // -1 keeps the DC's text colour.
    if (clrText != (COLORREF)-1) saved = pDC->SetTextColor(clrText);
    const bool slanted = tab.shape == KvoTabFacts::Slanted || tab.shape == KvoTabFacts::Slanted2;
    // Slanted labels are centred, others left aligned. All of them end in an ellipsis when too
    // long.
    pDC->DrawText(tab.pszLabel, -1, &label,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | prefix | (slanted ? DT_CENTER : 0));
    if (saved != (COLORREF)-1) pDC->SetTextColor(saved);
    pDC->SetBkMode(savedMode);
}

void CKvoPVisualManager::OnDrawSlider(CDC* pDC, const KvoBarFacts& slider, CRect rect, BOOL bAutoHideMode,
                                      DWORD dwAlignment, CRect rectWorkArea) {
    CRect client = rect;
    // The fill area is widened to the work area's left edge when that lies further left. rect is
    // passed as the clip, so only the slider is painted.
    client.left = rect.left < rectWorkArea.left ? rect.left : rectWorkArea.left;
    OnFillBarBackground(pDC, slider, client, rect);
    // Only auto-hide mode adds the edge line.
    if (!bAutoHideMode) return;
    const CKvoPGlobalData& g = kvoGlobalData;
    // A line on the edge that faces the docked side.
    if (dwAlignment & CBRS_ALIGN_LEFT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), g.m_clrBarDkShadow);
    else if (dwAlignment & CBRS_ALIGN_RIGHT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), g.m_clrBarHilite);
    else if (dwAlignment & CBRS_ALIGN_TOP)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, g.m_clrBarDkShadow);
    else if (dwAlignment & CBRS_ALIGN_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, g.m_clrBarHilite);
}

void CKvoPVisualManager::GetCalendarColors(COLORREF colours[5]) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Five slots: face and text colours in slots 0-1 and again in 2-3, and a fixed colour in slot
    // 4.
    colours[0] = g.m_clrBtnFace;
    colours[1] = g.m_clrBtnText;
    colours[2] = g.m_clrBtnFace;
    colours[3] = g.m_clrBtnText;
    colours[4] = RGB(187, 85, 3);
}

void CKvoPVisualManager::OnFillPanelBackground(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
}

void CKvoPVisualManager::OnDrawPanelBorder(CDC* pDC, CRect rect) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // A two-ring raised panel border.
    Frame(pDC, rect, g.m_clrBarLight, g.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g.m_clrBarHilite, g.m_clrBarShadow);
}

COLORREF CKvoPVisualManager::OnFillPanelCaption(CDC* pDC, CRect rect) {
    pDC->FillSolidRect(&rect, kvoGlobalData.m_clrActiveCaption);
    // Returns the caption text colour to go with the fill.
    return kvoGlobalData.m_clrCaptionText;
}

void CKvoPVisualManager::OnDrawPanelButtonBorder(CDC* pDC, CRect rect, BOOL bPressedAndHighlighted) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Pressed and hot gives two sunken rings. Otherwise it is the normal panel border.
    if (bPressedAndHighlighted) {
        Frame(pDC, rect, g.m_clrBarDkShadow, g.m_clrBarLight);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, g.m_clrBarShadow, g.m_clrBarHilite);
    } else {
        OnDrawPanelBorder(pDC, rect);
    }
}

void CKvoPVisualManager::OnDrawTasksGroupCaption(CDC* pDC, const KvoTasksGroupFacts& group, BOOL bIsHighlighted, BOOL,
                                                 BOOL bCanCollapse) {
    const CKvoPGlobalData& g = kvoGlobalData;
    CRect caption = group.rectCaption;
    int textLeft = -1;
    // A group in a tool box gets a band in bar shadow, whose return value says where the text
    // starts (-1 when there is no box). Other groups fill the caption in the highlight colour when
    // special, the bar face otherwise.
    if (group.bInToolBox) {
        textLeft = DrawToolBoxGroupBand(pDC, group, g.m_clrBarShadow, bCanCollapse, FALSE);
    } else {
        pDC->FillSolidRect(&caption, group.bSpecial ? g.m_clrHilite : g.m_clrBarFace);
    }
    COLORREF colour;
    // Tool box text is the bar window colour. Other groups use their hot colour only when hot and
    // collapsible. A colour of -1 falls back to bar window for special groups and window text for
    // the rest.
    if (group.bInToolBox) {
        colour = g.m_clrBarWindow;
    } else {
        colour = bIsHighlighted && bCanCollapse ? group.clrTextHot : group.clrText;
        if (colour == (COLORREF)-1) colour = group.bSpecial ? g.m_clrBarWindow : g.m_clrWindowText;
    }
    DrawTasksGroupLabel(pDC, group, caption.left + 1, textLeft, colour, bCanCollapse, DT_SINGLELINE | DT_VCENTER);
    // The arrow is drawn only for a collapsible group outside a tool box that has a non-empty
    // name.
    if (group.bInToolBox || !bCanCollapse || !group.pszName || !group.pszName[0]) return;
    DrawTasksGroupArrow(pDC, group, bIsHighlighted);
}

int CKvoPVisualManager::DrawToolBoxGroupBand(CDC* pDC, const KvoTasksGroupFacts& group, COLORREF colour,
                                             BOOL bCanCollapse, BOOL bBoxInBand) {
    CRect band = group.rectCaption;
    // The band is one pixel in at the left, right and bottom. The top is kept.
    band.DeflateRect(1, 0, 1, 1);
    pDC->FillSolidRect(&band, colour);
    // -1 tells the label to place its text itself.
    if (!bCanCollapse) return -1;
    const CRect& place = bBoxInBand ? band : group.rectCaption;
    const int mid = (place.top + place.bottom) / 2;
    // A 9x9 box 6 pixels from the left, centred vertically. With caption top 0 and bottom 20, mid
    // is 10 and the box covers y 6..15. The text then starts at box.right+6, i.e. left+21. With
    // bBoxInBand it is measured on the band instead of the caption.
    CRect box(place.left + 6, mid - 4, place.left + 15, mid + 5);
    pDC->FillRect(&box, &kvoGlobalData.m_brBarFace);
    OnDrawExpandingBox(pDC, box, !group.bCollapsed, kvoGlobalData.m_clrBarText);
    return box.right + 6;
}

void CKvoPVisualManager::DrawTasksGroupLabel(CDC* pDC, const KvoTasksGroupFacts& group, int iconX, int textLeft,
                                             COLORREF colour, BOOL bCanCollapse, UINT format) {
    const CRect caption = group.rectCaption;
    // The icon is drawn only when it is narrower than the caption width minus its height, the
    // square kept for the arrow. It is bottom aligned.
    const bool icon = group.hIcon && group.sizeIcon.cx < caption.Width() - caption.Height();
    if (icon)
        ::DrawIconEx(pDC->m_hDC, iconX, caption.bottom - group.sizeIcon.cy, group.hIcon, group.sizeIcon.cx,
                     group.sizeIcon.cy, 0, nullptr, DI_NORMAL);
    // Offsets of -1 take metrics 4 and 5 of the look.
    const int horz = group.nCaptionHorzOffset == -1 ? m_nTasksMetrics[4] : group.nCaptionHorzOffset;
    const int vert = group.nCaptionVertOffset == -1 ? m_nTasksMetrics[5] : group.nCaptionVertOffset;
    CRect text = caption;
    // Text starts at textLeft when given, else after the icon plus 5, or after the horizontal
    // offset: iconX 1 with a 16-pixel icon gives 21.
    text.left = textLeft != -1 ? textLeft : iconX - 1 + (icon ? group.sizeIcon.cx + 5 : horz);
    text.top += vert;
    // A collapsible group leaves a caption-height square at the right: width 200 and height 24
    // give right 176. The width is never allowed below zero.
    text.right = bCanCollapse ? caption.right - caption.Height() : caption.right - horz;
    if (text.right < text.left) text.right = text.left;
    CFont* oldFont = pDC->SelectObject(&kvoGlobalData.m_fontBold);
    const COLORREF oldColour = pDC->SetTextColor(colour);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // A null name draws as empty text.
    pDC->DrawText(group.pszName ? group.pszName : L"", -1, &text, format);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
    if (oldFont) pDC->SelectObject(oldFont);
}

void CKvoPVisualManager::DrawTasksGroupArrow(CDC* pDC, const KvoTasksGroupFacts& group, BOOL bIsHighlighted) {
    const CKvoPGlobalData& g = kvoGlobalData;
    const CRect caption = group.rectCaption;
    const CSize glyph = CKvoPMenuImages::Size();
    const int h = caption.Height();
    // Centres the glyph in the h-by-h square at the caption's right and bottom. Right 200, h 24
    // and a glyph 9 wide give x = 200-5-12 = 183.
    int x = caption.right - (glyph.cx + 1) / 2 - (h + 1) / 2;
    int y = caption.bottom - (glyph.cy + 1) / 2 - (h + 1) / 2;
    // Clamped to the caption's top-left. A glyph that still does not fit inside the caption is not
    // drawn.
    if (x < caption.left) x = caption.left;
    if (y < caption.top) y = caption.top;
    CRect cell(CPoint(x, y), glyph);
    if (cell.right > caption.right || cell.bottom > caption.bottom) return;
    if (bIsHighlighted) Frame(pDC, cell, g.m_clrBarWindow, g.m_clrBarShadow);
    // A collapsed group shows a down arrow, an expanded one an up arrow.
    CKvoPMenuImages::Draw(pDC, group.bCollapsed ? CKvoPMenuImages::DownArrow : CKvoPMenuImages::UpArrow, cell,
                          CKvoPMenuImages::Black);
}

void CKvoPVisualManager::OnDrawTask(CDC* pDC, const KvoTaskFacts& task, CRect rect, BOOL bIsHighlighted, BOOL) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // A separator is a bar-face line across the middle, with no text.
    if (task.bSeparator) {
        CPen* old = pDC->SelectObject(&kvoGlobalData.m_penBarFace);
        const int y = (rect.top + rect.bottom) / 2;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        pDC->SelectObject(old);
        return;
    }
    int imageWidth = 0, imageHeight = 0;
    // The image is drawn at the top-left only when there is a list, the index is not negative and
    // the size query succeeds with a positive width. Otherwise the width counts as 0 and the text
    // starts at the gap.
    if (task.hImages && task.nImage >= 0 && ::ImageList_GetIconSize(task.hImages, &imageWidth, &imageHeight) &&
        imageWidth > 0)
        ::ImageList_Draw(task.hImages, task.nImage, pDC->m_hDC, rect.left, rect.top, ILD_TRANSPARENT);
    else
        imageWidth = 0;
    CRect text = rect;
    // A gap of -1 takes metric 7 of the look.
    text.left += imageWidth + (task.nIconGap == -1 ? m_nTasksMetrics[7] : task.nIconGap);

    CFont* font = &kvoGlobalData.m_fontRegular;
    COLORREF colour;
    // Command tasks are grey when disabled and use the underlined font with the hot colour when
    // hot. Plain tasks may be bold.
    if (task.bHasCommand) {
        if (!task.bEnabled) {
            colour = g.m_clrGrayedText;
        } else if (bIsHighlighted) {
            font = &kvoGlobalData.m_fontUnderline;
            colour = task.clrTextHot;
        } else {
            colour = task.clrText;
        }
    } else {
        if (task.bBold) font = &kvoGlobalData.m_fontBold;
        colour = task.clrText;
    }
    // A colour of -1 falls back to window text.
    if (colour == (COLORREF)-1) colour = g.m_clrWindowText;
    CFont* oldFont = pDC->SelectObject(font);
    const COLORREF oldColour = pDC->SetTextColor(colour);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // Wrapped text breaks at words without vertical centring. Otherwise it is a single centred
    // line cut with an ellipsis.
    pDC->DrawText(task.pszLabel, -1, &text, task.bWrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
    if (oldFont) pDC->SelectObject(oldFont);
}

void CKvoPVisualManager::GetTabFrameColors(BOOL bInDialog, BOOL bSlanted, COLORREF clrActiveTab, KvoTabFrameColors& c) {
    CKvoPGlobalData& g = kvoGlobalData;
    // Only slanted tabs with an active colour take it as the face. Others use the dialog or bar
    // face.
    if (bSlanted && clrActiveTab != (COLORREF)-1)
        c.clrFace = clrActiveTab;
    else
        c.clrFace = bInDialog ? g.m_clrBtnFace : g.m_clrBarFace;
    if (bInDialog) {
        c.clrDark = g.m_clrBtnShadow;
        c.clrBlack = g.m_clrBtnText;
        c.clrHighlight = g.m_clrBtnHilite;
        c.clrDarkShadow = g.m_clrBtnDkShadow;
        c.clrLight = g.m_clrBtnLight;
        c.pbrFace = &g.m_brBtnFace;
    } else {
        c.clrDark = g.m_clrBarShadow;
        c.clrBlack = g.m_clrBarText;
        c.clrHighlight = g.m_clrBarHilite;
        c.clrDarkShadow = g.m_clrBarDkShadow;
        c.clrLight = g.m_clrBarLight;
        c.pbrFace = &g.m_brBarFace;
    }
    // The black brush is the same for both sets.
    c.pbrBlack = &g.m_brBlack;
}

void CKvoPVisualManager::OnDrawAppBarBorder(CDC* pDC, CRect r, CRect b) {
    // An outer ring in button face and an inner one in the light brush.
    DrawTwoRingBorder(pDC, r, b, &kvoGlobalData.m_brBtnFace, &kvoGlobalData.m_brLight);
}

void CKvoPVisualManager::DrawTwoRingBorder(CDC* pDC, CRect r, CRect b, CBrush* pOuter, CBrush* pInner) {
    CBrush* old = pDC->SelectObject(pOuter);
    // Outer strips with widths taken from b: b.left pixels along the left side over the full
    // height, and likewise for the other sides.
    pDC->PatBlt(r.left, r.top, b.left, r.Height(), PATCOPY);
    pDC->PatBlt(r.left, r.top, r.Width(), b.top, PATCOPY);
    pDC->PatBlt(r.right - b.right, r.top, b.right, r.Height(), PATCOPY);
    pDC->PatBlt(r.left, r.bottom - b.bottom, r.Width(), b.bottom, PATCOPY);
    // The inner strips: both rectangles deflated by 2, each strip one pixel shorter at its ends.
    b.DeflateRect(2, 2);
    r.DeflateRect(2, 2);
    pDC->SelectObject(pInner);
    pDC->PatBlt(r.left, r.top + 1, b.left, r.Height() - 2, PATCOPY);
    pDC->PatBlt(r.left + 1, r.top, r.Width() - 2, b.top, PATCOPY);
    pDC->PatBlt(r.right - b.right, r.top + 1, b.right, r.Height() - 2, PATCOPY);
    pDC->PatBlt(r.left + 1, r.bottom - b.bottom, r.Width() - 2, b.bottom, PATCOPY);
    // Restores the brush found on entry.
    pDC->SelectObject(old);
}

void CKvoPVisualManager::OnDrawAppBarCaption(CDC* pDC, CRect rect, const wchar_t* pszCaption) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
    CFont* oldFont = pDC->SelectObject(&kvoGlobalData.m_fontBold);
    const COLORREF oldColour = pDC->SetTextColor(kvoGlobalData.m_clrBarText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect text = rect;
    text.DeflateRect(2, 0);
    // A bold caption inset 2 pixels at the sides. A null caption draws as empty text.
    pDC->DrawText(pszCaption ? pszCaption : L"", -1, &text, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
    if (oldFont) pDC->SelectObject(oldFont);
}

void CKvoPVisualManager::OnDrawCalendarBorder(HWND hwnd) {
    // A null window counts as not a popup. Otherwise the WS_POPUP style bit decides.
    const BOOL popup = hwnd && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP) != 0;
    // The frame is painted through PaintInWindowDC, with DrawCalendarFrame doing the drawing.
    PaintInWindowDC(hwnd, [&](CDC* pDC, CRect rect) { DrawCalendarFrame(pDC, rect, popup); });
}

void CKvoPVisualManager::DrawCalendarFrame(CDC* pDC, CRect rect, BOOL bPopup) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // A popup gets a flat shadow ring, anything else a sunken ring. Both get a window-coloured
    // ring inside.
    if (bPopup)
        Frame(pDC, rect, g.m_clrBarShadow, g.m_clrBarShadow);
    else
        Frame(pDC, rect, g.m_clrBarDkShadow, g.m_clrBarHilite);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g.m_clrBarWindow, g.m_clrBarWindow);
}

void CKvoPVisualManager::OnErasePanelButton(CDC* pDC, CRect rect, BOOL bFaceFilled, CRect rectParent) {
    // Without a face fill, the whole parent panel's background is repainted rather than just the
    // button.
    if (bFaceFilled)
        pDC->FillRect(&rect, &kvoGlobalData.m_brBtnFace);
    else
        OnFillPanelBackground(pDC, rectParent);
}

// --- slots with the facts of the painted window

void CKvoPVisualManager::OnDrawPopupMenuBorder(CDC* pDC, const KvoPopupMenuFacts&, CRect rect) {
    // The popup facts are unused. The border is the same as OnDrawMenuBorder's, with no menu
    // passed.
    OnDrawMenuBorder(pDC, nullptr, rect);
}

// Forwards to the plain method, dropping the facts it does not use.
void CKvoPVisualManager::OnEraseTabsAreaOf(CDC* pDC, CRect rect, const KvoTabFacts&) {
    OnEraseTabsArea(pDC, rect);
}

void CKvoPVisualManager::OnEraseTabsButtonOf(CDC* pDC, CRect rect, const KvoTabsButtonFacts&, const KvoTabFacts&) {
    OnEraseTabsButton(pDC, rect);
}

BOOL CKvoPVisualManager::OnEraseTabsFrameOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) {
    // Only the tab's active colour decides whether the frame is erased here.
    return OnEraseTabsFrame(pDC, rect, tab.clrActiveTab);
}

void CKvoPVisualManager::OnDrawTabsButtonBorderOf(CDC* pDC, CRect& rect, const KvoTabsButtonFacts& button,
                                                  const KvoTabFacts&) {
    // Only the pushed state of the button is passed on.
    OnDrawTabsButtonBorder(pDC, rect, button.bPushed);
}

COLORREF CKvoPVisualManager::GetPlannerHourLineColorOf(COLORREF, BOOL, BOOL) {
    // All three arguments are ignored.
    return GetPlannerHourLineColor();
}
