/*
 * Draws a bottom-docked bar as a row of panes. SetIndicators builds the pane records, and each
 * pane setter changes one record, then lays the panes out again or repaints the one pane.
 * RecalcLayout turns each record's text width, icon width and style into a rectangle, and OnPaint
 * draws every pane through the visual manager into a memory DC. Each pane owns its heap text
 * copies and image list, and FreePane releases them when panes are reassigned, on WM_DESTROY and
 * on destruction. An animated pane runs a window timer whose id is the pane's command id, so
 * OnTimer finds the pane through CommandToIndex.
 */
#include "uiframework/frames/StatusBar.h"
#include <algorithm>
#include <cwchar>
#include "platform/Controls.h"
#include "uiframework/frames/BaseToolBar.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNAMIC(CKvoPStatusBar, CKvoPControlBar)

BEGIN_MESSAGE_MAP(CKvoPStatusBar, CKvoPControlBar)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
ON_MESSAGE(WM_SYSCOMMAND, OnSysCommand)
ON_WM_SIZE()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
ON_MESSAGE(WM_STYLECHANGED, OnStyleChanged)
ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Room between a pane's border and its content, and between panes.
constexpr int kPaneMargin = 3;
// RecalcLayout adds kPaneGap to the fixed width for every pane after the first, and moves x on by
// each pane's width plus the gap.
constexpr int kPaneGap = 2;

// A heap copy of a text, null for an empty one; *failed is set when the copy cannot be made.
LPWSTR CopyText(LPCWSTR text, bool* failed) {
    *failed = false;
    // Null or empty text gives null without setting *failed, so callers can tell empty text from a
    // failed copy; panes store empty text as null.
    if (!text || !*text) return nullptr;
    LPWSTR copy = _wcsdup(text);
    if (!copy) *failed = true;
    return copy;
}

// Null and the empty string count as equal, matching CopyText's rule that empty text is stored as
// null, so setting "" on a pane with no text changes nothing.
bool SameText(LPCWSTR a, LPCWSTR b) {
    const bool emptyA = !a || !*a, emptyB = !b || !*b;
    if (emptyA || emptyB) return emptyA && emptyB;
    return wcscmp(a, b) == 0;
}

// Reads the size from the icon's bitmaps. A monochrome icon has only a mask that stacks its two
// halves vertically, so its height is halved. A null icon or a failed GetIconInfo gives 0x0.
CSize IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info)) return CSize(0, 0);
    BITMAP bitmap{};
    CSize size(0, 0);
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap))
        size = CSize(bitmap.bmWidth, bitmap.bmHeight);
    else if (info.hbmMask && ::GetObjectW(info.hbmMask, sizeof(bitmap), &bitmap))
        size = CSize(bitmap.bmWidth, bitmap.bmHeight / 2);
    // GetIconInfo creates both bitmaps for the caller, so they are deleted on every path that got
    // past it.
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    return size;
}

}  // namespace

// Releases the text, tooltip and image list each pane owns; StopAnimation skips KillTimer once the
// window is gone.
CKvoPStatusBar::~CKvoPStatusBar() {
    for (auto& pane : m_panes) FreePane(pane);
}

// The grip width is fixed here from the vertical scroll bar width, before the window exists;
// OnStyleChanged later keeps it in step with the window style.
BOOL CKvoPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    m_cxSizeBox = (dwStyle & SBARS_SIZEGRIP) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    // Only the high-word window styles and SBARS_SIZEGRIP reach the window; every other low-word
    // bit of dwStyle is dropped.
    if (!CKvoPControlBar::Create(nullptr, dwStyle & (0xFFFF0000 | SBARS_SIZEGRIP), CRect(0, 0, 0, 0), pParentWnd, nID,
                                 0))
        return FALSE;
    // Forces bottom alignment with a top border, whatever alignment the base Create left.
    SetBarStyle((GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP);
    // Only a parent that is a framework frame takes the bar into its control bar list.
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, pParentWnd)) frame->AddControlBar(this);
    return TRUE;
}

// Fails when the default creation fails. Tooltips are switched on for every bar, as SetTipText
// also does.
int CKvoPStatusBar::OnCreate(LPCREATESTRUCT) {
    if (Default() == -1) return -1;
    m_dwStyle |= CBRS_TOOLTIPS;
    return 0;
}

BOOL CKvoPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    // Bad arguments are rejected before any pane is touched, so a failed call leaves the old panes
    // as they were.
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    for (auto& pane : m_panes) FreePane(pane);
    // assign value-initializes every record, so rectangles, icon sizes, text pointers and cxText
    // start at zero or null.
    m_panes.assign(nIDCount, CKvoPStatusBarPaneInfo{});
    // Without a window there is no DC, so text widths stay 0 until SetPaneWidth sets them. The
    // bar's font is selected so that measured widths match what OnPaint draws.
    CClientDC* dc = m_hWnd ? new CClientDC(this) : nullptr;
    HGDIOBJ oldFont = dc ? dc->SelectObject(GetFont()) : nullptr;
    for (int i = 0; i < nIDCount; ++i) {
        CKvoPStatusBarPaneInfo& pane = m_panes[i];
        pane.nID = lpIDArray[i];
        // The first pane stretches without borders to fill the leftover width; every other pane
        // gets the normal bordered style.
        pane.nStyle = i == 0 ? (SBPS_STRETCH | SBPS_NOBORDERS) : SBPS_NORMAL;
        CString text;
        // Id 0, and any id without a string resource, leaves the pane with no text and cxText 0.
        if (pane.nID != 0 && text.LoadString(pane.nID)) {
            bool failed = false;
            pane.lpszText = CopyText(text, &failed);
            if (dc) {
                CSize size;
                ::GetTextExtentPoint32W(dc->GetSafeHdc(), text, text.GetLength(), &size);
                pane.cxText = size.cx;
            }
        }
    }
    // The previous font goes back into the DC before the DC is deleted.
    if (dc) {
        dc->SelectObject(oldFont);
        delete dc;
    }
    // RecalcLayout returns at once without a window, so panes set before Create get their
    // rectangles on the first OnSize.
    RecalcLayout();
    if (m_hWnd) RedrawWindow();
    return TRUE;
}

// --- Panes --------------------------------------------------------------------------------

int CKvoPStatusBar::ResolveIndex(int nIndex) const {
    // Example: with panes {0, 10, 20} where only pane 0 has SBPS_STRETCH, ResolveIndex(255) gives
    // 0. With 300 panes, 255 is an ordinary index.
    const int count = GetCount();
    if (nIndex == kStretchIndex && count >= 1 && count <= 254) {
        for (int i = 0; i < count; ++i)
            if (m_panes[i].nStyle & SBPS_STRETCH) return i;
        // No stretching pane means 255 names nothing.
        return -1;
    }
    return nIndex >= 0 && nIndex < count ? nIndex : -1;
}

// The pointer points into m_panes and stays valid only until SetIndicators assigns the vector
// again.
CKvoPStatusBarPaneInfo* CKvoPStatusBar::GetPaneRecord(int nIndex) {
    const int index = ResolveIndex(nIndex);
    return index < 0 ? nullptr : &m_panes[index];
}

// Linear search that returns the first pane with the id, or -1 when none has it.
int CKvoPStatusBar::CommandToIndex(UINT nIDFind) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[i].nID == nIDFind) return i;
    return -1;
}

// StopAnimation runs first and already kills the timer and destroys an animation list; the destroy
// below only meets a static icon's list.
void CKvoPStatusBar::FreePane(CKvoPStatusBarPaneInfo& pane) {
    StopAnimation(pane);
    free(pane.lpszText);
    pane.lpszText = nullptr;
    free(pane.lpszToolTip);
    pane.lpszToolTip = nullptr;
    if (pane.hImage) ::ImageList_Destroy(pane.hImage);
    pane.hImage = nullptr;
    pane.cxIcon = pane.cyIcon = 0;
}

// Only an animated pane (nFrameCount > 0) owns a timer and a frame list; a static icon's list is
// kept, so SetPaneIcon can reuse it.
void CKvoPStatusBar::StopAnimation(CKvoPStatusBarPaneInfo& pane) {
    if (pane.nFrameCount > 0 && m_hWnd) KillTimer(pane.nID);
    if (pane.nFrameCount > 0 && pane.hImage) {
        ::ImageList_Destroy(pane.hImage);
        pane.hImage = nullptr;
        pane.cxIcon = pane.cyIcon = 0;
    }
    // Resetting the counters makes a second call do nothing: it neither kills a timer nor destroys
    // a list.
    pane.nFrameCount = 0;
    pane.nCurrFrame = 0;
}

BOOL CKvoPStatusBar::SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL bUpdate) {
    CKvoPStatusBarPaneInfo* pane = GetPaneRecord(nIndex);
    if (!pane) return FALSE;
    // Unchanged text returns TRUE without a copy or a repaint.
    if (SameText(pane->lpszText, lpszNewText)) return TRUE;
    bool failed = false;
    LPWSTR copy = CopyText(lpszNewText, &failed);
    // When the copy fails, the old text stays and FALSE is returned.
    if (failed) return FALSE;
    free(pane->lpszText);
    pane->lpszText = copy;
    // A text change never relayouts; longer text is cut with an ellipsis at the pane's current
    // width. nIndex is resolved again because it may be 255.
    if (bUpdate) InvalidatePaneContent(ResolveIndex(nIndex));
    return TRUE;
}

CString CKvoPStatusBar::GetPaneText(int nIndex) const {
    const int index = ResolveIndex(nIndex);
    // Null text, which means empty, and an index that names no pane both give an empty string.
    return index >= 0 && m_panes[index].lpszText ? CString(m_panes[index].lpszText) : CString();
}

void CKvoPStatusBar::SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate) {
    const int index = ResolveIndex(nIndex);
    if (index < 0) return;
    CKvoPStatusBarPaneInfo& pane = m_panes[index];
    // An icon replaces any animation. StopAnimation also drops the frame list, so the branch below
    // finds hImage null and builds a fresh one-image list.
    StopAnimation(pane);
    // A null icon removes the image, and the relayout narrows the pane.
    if (!hIcon) {
        if (pane.hImage) ::ImageList_Destroy(pane.hImage);
        pane.hImage = nullptr;
        pane.cxIcon = pane.cyIcon = 0;
        RecalcLayout();
    } else {
        const CSize size = IconSize(hIcon);
        // Only a new list is sized from this icon and relayouts. An existing list takes the icon
        // as image 0 at the list's size, so the pane keeps its first icon's width and height.
        if (!pane.hImage) {
            pane.cxIcon = size.cx;
            pane.cyIcon = size.cy;
            pane.hImage = ::ImageList_Create(size.cx, size.cy, ILC_MASK | ILC_COLORDDB, 1, 0);
            if (pane.hImage) ::ImageList_AddIcon(pane.hImage, hIcon);
            RecalcLayout();
        } else {
            ::ImageList_ReplaceIcon(pane.hImage, 0, hIcon);
        }
    }
    // The repaint uses the resolved index.
    if (bUpdate) InvalidatePaneContent(index);
}

void CKvoPStatusBar::SetPaneAnimation(int nIndex, HIMAGELIST hList, UINT nFrameRate, BOOL bUpdate) {
    const int index = ResolveIndex(nIndex);
    if (index < 0) return;
    CKvoPStatusBarPaneInfo& pane = m_panes[index];
    // The timer id is the pane id, so this ends any earlier animation of the pane.
    if (m_hWnd) KillTimer(pane.nID);
    // Any earlier icon or frame list is dropped, so the pane starts empty whatever it showed
    // before.
    if (pane.hImage) ::ImageList_Destroy(pane.hImage);
    pane.hImage = nullptr;
    pane.nFrameCount = 0;
    pane.nCurrFrame = 0;
    pane.cxIcon = pane.cyIcon = 0;
    const int frames = hList ? ::ImageList_GetImageCount(hList) : 0;
    // A null or empty list leaves the pane with no image at all, still laid out and repainted.
    if (frames <= 0) {
        RecalcLayout();
        if (bUpdate) InvalidatePaneContent(index);
        return;
    }
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(hList, &cx, &cy);
    // Frames are copied into a list this pane owns, so the caller keeps ownership of hList.
    pane.hImage = ::ImageList_Create(cx, cy, ILC_MASK | ILC_COLORDDB, frames, 0);
    // If the list cannot be made, the pane stays empty with no relayout, repaint or timer.
    if (!pane.hImage) return;
    for (int i = 0; i < frames; ++i) {
        HICON icon = ::ImageList_GetIcon(hList, i, ILD_TRANSPARENT);
        ::ImageList_AddIcon(pane.hImage, icon);
        // ImageList_GetIcon makes a new icon each time; it is destroyed once the pane's list has
        // added it.
        if (icon) ::DestroyIcon(icon);
    }
    pane.cxIcon = cx;
    pane.cyIcon = cy;
    pane.nFrameCount = frames;
    RecalcLayout();
    if (bUpdate) InvalidatePaneContent(index);
    // Without a window no timer starts: the frames are kept, but the pane stays on frame 0.
    if (m_hWnd) SetTimer(pane.nID, nFrameRate);
}

void CKvoPStatusBar::SetTipText(int nIndex, LPCWSTR pszTipText) {
    CKvoPStatusBarPaneInfo* pane = GetPaneRecord(nIndex);
    if (!pane) return;
    if (!SameText(pane->lpszToolTip, pszTipText)) {
        bool failed = false;
        LPWSTR copy = CopyText(pszTipText, &failed);
        if (failed) return;
        free(pane->lpszToolTip);
        pane->lpszToolTip = copy;
    }
    // Tooltips are switched on even when the text was unchanged or cleared.
    m_dwStyle |= CBRS_TOOLTIPS;
}

CString CKvoPStatusBar::GetTipText(int nIndex) const {
    const int index = ResolveIndex(nIndex);
    return index >= 0 && m_panes[index].lpszToolTip ? CString(m_panes[index].lpszToolTip) : CString();
}

void CKvoPStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    const int index = ResolveIndex(nIndex);
    // An unchanged style returns early, with no relayout or redraw.
    if (index < 0 || m_panes[index].nStyle == nStyle) return;
    m_panes[index].nStyle = nStyle;
    RecalcLayout();
    if (m_hWnd) RedrawWindow();
}

UINT CKvoPStatusBar::GetPaneStyle(int nIndex) const {
    const int index = ResolveIndex(nIndex);
    return index < 0 ? 0 : m_panes[index].nStyle;
}

void CKvoPStatusBar::SetPaneWidth(int nIndex, int cx) {
    const int index = ResolveIndex(nIndex);
    if (index < 0) return;
    // Negative widths become 0. For the stretching pane this is only a minimum, since RecalcLayout
    // gives it at least the leftover width.
    m_panes[index].cxText = std::max(0, cx);
    RecalcLayout();
    if (m_hWnd) RedrawWindow();
}

// An index that names no pane yields an empty rectangle; lpRect is always written.
void CKvoPStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    const int index = ResolveIndex(nIndex);
    *lpRect = index < 0 ? RECT{} : m_panes[index].rect;
}

// A bordered pane loses one pixel on each side for its border; a borderless pane instead reaches
// one pixel higher.
CRect CKvoPStatusBar::ContentRect(const CKvoPStatusBarPaneInfo& pane) const {
    CRect rect = pane.rect;
    if (pane.nStyle & SBPS_NOBORDERS)
        rect.top -= 1;
    else
        rect.DeflateRect(1, 1);
    return rect;
}

// Erases and repaints only the content part, at once through UpdateWindow, so the change shows
// before the caller continues.
void CKvoPStatusBar::InvalidatePaneContent(int nIndex) {
    const int index = ResolveIndex(nIndex);
    if (index < 0 || !m_hWnd) return;
    CRect rect = ContentRect(m_panes[index]);
    InvalidateRect(&rect, TRUE);
    UpdateWindow();
}

// Returns the first pane whose rectangle holds the client point; the gaps between panes and the
// grip hit nothing.
CKvoPStatusBarPaneInfo* CKvoPStatusBar::HitTestPane(CPoint point) {
    for (auto& pane : m_panes)
        if (::PtInRect(&pane.rect, point)) return &pane;
    return nullptr;
}

HFONT CKvoPStatusBar::GetFont() const {
    // A font set through WM_SETFONT wins; otherwise the framework's regular font is used.
    return m_hFont ? m_hFont : (HFONT)kvoGlobalData.m_fontRegular.GetSafeHandle();
}

// --- Layout and painting --------------------------------------------------------------------

CSize CKvoPStatusBar::CalcFixedLayout(BOOL, BOOL) {
    // The height is the font's line height, or 0 before the window exists, raised to the tallest
    // pane icon.
    int height = 0;
    if (m_hWnd) {
        CClientDC dc(this);
        HGDIOBJ old = dc.SelectObject(GetFont());
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        dc.SelectObject(old);
        height = tm.tmHeight;
    }
    for (const auto& pane : m_panes) height = std::max(height, pane.cyIcon);
    CRect inside(0, 0, 0, 0);
    // CalcInsideRect shrinks the empty rectangle by the bar's borders, so its negative height
    // added back gives that room. Example: 16-pixel text, no icons, borders taking 4: 16 + 6 + 2 +
    // 4 = 28.
    CalcInsideRect(inside, TRUE);
    // The panes' borders and margins, plus what the bar's own borders take.
    return CSize(32767, height + 2 * kPaneMargin + 2 - inside.Height());
}

void CKvoPStatusBar::RecalcLayout() {
    if (!m_hWnd) return;
    CRect inner;
    GetClientRect(&inner);
    CalcInsideRect(inner, TRUE);
    // The size grip's width is kept clear at the right edge.
    const int right = inner.right - m_cxSizeBox;
    int fixedWidth = 0, stretching = -1;
    // A pane's natural width is its text width, plus the icon and a margin when there is an icon,
    // plus a margin on each side. Example: cxText 50 with a 16-pixel icon gives 50 + 19 + 6 = 75.
    auto widthOf = [](const CKvoPStatusBarPaneInfo& pane) {
        return pane.cxText + (pane.cxIcon > 0 ? pane.cxIcon + kPaneMargin : 0) + 2 * kPaneMargin;
    };
    for (int i = 0; i < GetCount(); ++i) {
        // Only the first SBPS_STRETCH pane stretches; any later one counts as fixed.
        if ((m_panes[i].nStyle & SBPS_STRETCH) && stretching < 0)
            stretching = i;
        else
            fixedWidth += widthOf(m_panes[i]);
        // The gaps between panes count as fixed width too.
        if (i > 0) fixedWidth += kPaneGap;
    }
    int x = inner.left;
    for (int i = 0; i < GetCount(); ++i) {
        CKvoPStatusBarPaneInfo& pane = m_panes[i];
        int width = widthOf(pane);
        // The stretching pane takes what the fixed panes leave, but never less than its natural
        // width, so on a narrow bar the later panes are pushed toward the grip.
        if (i == stretching) width = std::max(width, (int)(right - inner.left) - fixedWidth);
        // Panes are clipped at the grip and collapse to zero width rather than invert; OnDrawPane
        // skips empty rectangles.
        pane.rect = CRect(x, inner.top, std::min(x + width, (int)right), inner.bottom);
        if (pane.rect.right < pane.rect.left) pane.rect.right = pane.rect.left;
        x += width + kPaneGap;
    }
}

// Background erase is suppressed, since OnPaint fills the whole client area through the memory DC.
BOOL CKvoPStatusBar::OnEraseBkgnd(CDC*) {
    return TRUE;
}

// Draws in the order background, panes, grip, so the grip lies on top. Font, mode and color are
// restored before the memory DC goes.
void CKvoPStatusBar::OnPaint() {
    CPaintDC paint(this);
    CKvoPMemDC memDC(paint, this);
    CDC* pDC = &memDC.GetDC();
    CRect client;
    GetClientRect(&client);
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(pDC, GetFacts(), client, client);
    HGDIOBJ oldFont = pDC->SelectObject(GetFont());
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->SetTextColor(kvoGlobalData.m_clrBarText);
    for (auto& pane : m_panes) OnDrawPane(pDC, pane);
    if (m_cxSizeBox > 0) {
        CRect box = client;
        box.left = box.right - m_cxSizeBox;
        CKvoPVisualManager::GetInstance()->OnDrawStatusBarSizeBox(pDC, box);
    }
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

// Virtual so a derived bar can draw its panes differently. The icon sits at the content's left,
// centered vertically, and the text follows it after a margin.
void CKvoPStatusBar::OnDrawPane(CDC* pDC, CKvoPStatusBarPaneInfo& pane) {
    CRect rect = pane.rect;
    if (rect.IsRectEmpty()) return;
    CKvoPVisualManager::GetInstance()->OnDrawStatusBarPaneBorder(pDC, rect, pane.nID, pane.nStyle);
    CRect content = ContentRect(pane);
    // The content is inset by one less than the margin on the left and right.
    content.DeflateRect(kPaneMargin - 1, 0);
    if (pane.hImage) {
        const int frame = pane.nFrameCount > 0 ? pane.nCurrFrame : 0;
        ::ImageList_Draw(pane.hImage, frame, pDC->GetSafeHdc(), content.left,
                         content.top + (content.Height() - pane.cyIcon) / 2, ILD_TRANSPARENT);
        content.left += pane.cxIcon + kPaneMargin;
    }
    if (pane.lpszText)
        ::DrawTextW(pDC->GetSafeHdc(), pane.lpszText, -1, &content,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// --- Messages -----------------------------------------------------------------------------

void CKvoPStatusBar::OnTimer(UINT_PTR nIDEvent) {
    // Default runs first. The event id is a pane id, so timers with ids of no pane, or of panes
    // that are not animated, are ignored.
    Default();
    const int index = CommandToIndex((UINT)nIDEvent);
    if (index < 0) return;
    CKvoPStatusBarPaneInfo& pane = m_panes[index];
    if (pane.nFrameCount <= 0) return;
    // Example: with 4 frames, current frame 3 becomes (3 + 1) % 4 = 0, back to the first.
    pane.nCurrFrame = (pane.nCurrFrame + 1) % pane.nFrameCount;
    CRect icon = ContentRect(pane);
    // Only the icon part is redrawn, and never past the content's right edge.
    icon.right = std::min(icon.right, icon.left + kPaneMargin + pane.cxIcon);
    RedrawWindow(&icon, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CKvoPStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The command is posted, not sent, so it runs after this handler and the base handling; it
    // goes to the owner, or else to the parent.
    if (m_bPaneDoubleClick) {
        if (CKvoPStatusBarPaneInfo* pane = HitTestPane(point)) {
            CWnd* target = GetOwner();
            if (!target) target = GetParent();
            if (target) target->PostMessage(WM_COMMAND, pane->nID);
        }
    }
    CKvoPControlBar::OnLButtonDblClk(nFlags, point);
}

LRESULT CKvoPStatusBar::OnNcHitTest(WPARAM, LPARAM lParam) {
    // A point in the grip square at the bottom corner reports a bottom-corner sizing edge;
    // right-to-left layouts mirror it to the left corner.
    if (m_cxSizeBox > 0) {
        CRect inner;
        GetClientRect(&inner);
        CalcInsideRect(inner, TRUE);
        ClientToScreen(&inner);
        // The grip is no wider than the inside height, so it stays square on a short bar.
        const int width = std::min(m_cxSizeBox - 1, inner.Height());
        // Screen coordinates are sign-extended from 16 bits, so points on monitors left of or
        // above the primary one stay negative.
        const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        const BOOL rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CRect grip = inner;
        if (rtl)
            grip.right = grip.left + width;
        else
            grip.left = grip.right - width;
        if (grip.PtInRect(pt)) return rtl ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    return Default();
}

LRESULT CKvoPStatusBar::OnSysCommand(WPARAM wParam, LPARAM lParam) {
    // SC_ values use only the high 12 bits, hence the mask. Without a grip, a size command on the
    // bar goes to the parent frame instead.
    if (m_cxSizeBox == 0 && (wParam & 0xFFF0) == SC_SIZE) {
        if (CWnd* frame = KvoGetParentFrame(this)) frame->SendMessage(WM_SYSCOMMAND, wParam, lParam);
        return 0;
    }
    return Default();
}

void CKvoPStatusBar::OnSize(UINT nType, int cx, int cy) {
    CKvoPControlBar::OnSize(nType, cx, cy);
    // The stretching pane's width depends on the client width, so every size change lays out the
    // panes again and redraws the whole bar.
    RecalcLayout();
    RedrawWindow();
}

LRESULT CKvoPStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam) {
    // The handle is only stored, not owned; a null handle falls back to the regular font in
    // GetFont. LOWORD(lParam) is WM_SETFONT's redraw flag.
    m_hFont = (HFONT)wParam;
    RecalcLayout();
    if (LOWORD(lParam)) RedrawWindow();
    return 0;
}

LRESULT CKvoPStatusBar::OnGetFont(WPARAM, LPARAM) {
    return (LRESULT)GetFont();
}

LRESULT CKvoPStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    // The window text is the text of the pane with id 0; the handler returns -1 when no pane has
    // that id or the copy fails, and 0 otherwise.
    const int index = CommandToIndex(0);
    if (index < 0) return -1;
    return SetPaneText(index, reinterpret_cast<LPCWSTR>(lParam), TRUE) ? 0 : -1;
}

LRESULT CKvoPStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    const int size = (int)wParam;
    auto* buffer = reinterpret_cast<LPWSTR>(lParam);
    if (size <= 0 || !buffer) return 0;
    const int index = CommandToIndex(0);
    LPCWSTR text = index >= 0 && m_panes[index].lpszText ? m_panes[index].lpszText : L"";
    // Copies at most size - 1 characters and always terminates the buffer. Example: size 5 with
    // text "Ready" copies "Read" and returns 5.
    const int length = std::min((int)wcslen(text), size - 1);
    wmemcpy(buffer, text, length);
    buffer[length] = 0;
    return length + 1;
}

LRESULT CKvoPStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    const int index = CommandToIndex(0);
    // Length in characters without the terminator; 0 when no pane has id 0 or its text is empty.
    return index >= 0 && m_panes[index].lpszText ? (LRESULT)wcslen(m_panes[index].lpszText) : 0;
}

LRESULT CKvoPStatusBar::OnStyleChanged(WPARAM wParam, LPARAM lParam) {
    LRESULT result = Default();
    auto* styles = reinterpret_cast<const STYLESTRUCT*>(lParam);
    // Only window-style changes matter. The grip width follows SBARS_SIZEGRIP in the new style,
    // and the panes are laid out again only when the grip appears.
    if (wParam == (WPARAM)GWL_STYLE && styles) {
        m_cxSizeBox = (styles->styleNew & SBARS_SIZEGRIP) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
        if ((styles->styleNew & SBARS_SIZEGRIP) && !(styles->styleOld & SBARS_SIZEGRIP)) RecalcLayout();
    }
    return result;
}

LRESULT CKvoPStatusBar::OnSettingChange(WPARAM wParam, LPARAM lParam) {
    LRESULT result = CKvoPControlBar::OnSettingChange(wParam, lParam);
    // The panes are laid out again after the base handling.
    RecalcLayout();
    return result;
}

void CKvoPStatusBar::OnDestroy() {
    // Panes are freed while the window still exists, so StopAnimation can kill their timers; the
    // emptied records stay, with their ids and styles.
    for (auto& pane : m_panes) FreePane(pane);
    CKvoPControlBar::OnDestroy();
}
