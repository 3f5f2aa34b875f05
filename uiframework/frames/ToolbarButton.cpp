/*
 * Keeps a toolbar button's stored fields, image index, size and drawing together, and carries one
 * button through global memory. The constructor and SetImage keep the image index in step with the
 * command manager: index -1 fetches the command's image, any other index is recorded for the
 * command, and a negative result turns the button into a text label. OnCalculateSize stores the
 * label size that OnDraw later uses for text below the image. Serialize writes a fixed field
 * order, with the visible flag only under a recent enough data version, and the clipboard helpers
 * reuse that stream behind a class record.
 */
#include "uiframework/frames/ToolbarButton.h"
#include <algorithm>
#include <cstdio>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Module.h"
#include "platform/Wnd.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/MenuHash.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/ToolBarImages.h"
#include "uiframework/frames/Workspace.h"

IMPLEMENT_SERIAL(CKvoPToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

BOOL CKvoPToolbarButton::s_bCustomizeMode = FALSE;
// Both flags are shared by every button. GetFacts, FillInterior and DoPaint read them.
BOOL CKvoPToolbarButton::s_bAltCustomizeMode = FALSE;

namespace {

// The data version from which the visible flag is stored.
const int kVersionVisibleFlag = 0x60410;
// Stands for "&&" while single ampersands are removed.
const wchar_t kAmpersandPlaceholder[] = L"\x01\x01";

// The format name can be set by the program. An id of 0 means the format is not yet registered.
CString s_strClipboardFormatName;
UINT s_uiClipboardFormat = 0;

// Writer and reader both ask this, so a stream reads back only under the same answer.
BOOL StoresVisibleFlag() {
    if (CKvoPMenuHash::IsActive()) return TRUE;  // the menu cache keeps every field
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    return workspace && workspace->GetDataVersion() >= kVersionVisibleFlag;
}

}  // namespace

CKvoPToolbarButton::CKvoPToolbarButton() {
    // A default-constructed button is a separator. ButtonsForIds relies on this for id 0.
    m_nStyle = TBBS_SEPARATOR;
}

// A zero id or a locked button leaves the command manager alone. Otherwise image -1 takes the
// manager's image for the id into the user or standard slot chosen by bUserButton, and a given
// image is recorded with the manager for that id.
CKvoPToolbarButton::CKvoPToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText, BOOL bUserButton, BOOL bLocked) {
    m_bLocked = bLocked;
    m_bUserButton = bUserButton;
    m_nID = uiID;
    SetImage(iImage);
    m_strText = lpszText ? lpszText : L"";
    if (m_nID != 0 && !m_bLocked) {
        CKvoPCommandManager* manager = KvoGetCommandManager();
        if (GetImage() == -1) {
            const int image = manager->GetCmdImage(m_nID, m_bUserButton);
            if (m_bUserButton)
                m_iUserImage = image;
            else
                m_iImage = image;
        } else {
            manager->SetCmdImage(m_nID, GetImage(), m_bUserButton);
        }
    }
}

CKvoPToolbarButton::~CKvoPToolbarButton() = default;

// --- storage

void CKvoPToolbarButton::Serialize(CArchive& ar) {
    // The field order written here must match the read at the next branch exactly.
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The image is written through GetImage. On reading, SetImage runs after m_bUserButton is
        // restored, so the index goes back into the same slot.
        ar << (DWORD)m_nID << (DWORD)m_nStyle << (int)GetImage() << m_strText << (DWORD)m_bUserButton
           << (DWORD)m_dwdItemData << (DWORD)m_bText << (DWORD)m_bImage;
        if (StoresVisibleFlag()) ar << (DWORD)m_bVisible;
        return;
    }
    DWORD id = 0, style = 0, userButton = 0, itemData = 0, text = 0, image = 0;
    int iImage = -1;
    ar >> id >> style >> iImage >> m_strText >> userButton >> itemData >> text >> image;
    m_nID = id;
    m_nStyle = style;
    m_bUserButton = userButton != 0;
    m_dwdItemData = itemData;
    m_bText = text != 0;
    m_bImage = image != 0;
    if (StoresVisibleFlag()) {
        DWORD visible = 1;
        ar >> visible;
        m_bVisible = visible != 0;
    }
    // Runs last, once style and user flag are known. For a separator the value is its width.
    SetImage(iImage);
}

void CKvoPToolbarButton::CopyFrom(const CKvoPToolbarButton& src) {
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserButton = src.m_bUserButton;
    m_nStyle = src.m_nStyle;
    SetImage(src.GetImage());
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bWrap = src.m_bWrap;
    // Item data is cleared rather than copied. The parent window and the extra-size flag are not
    // copied either.
    m_dwdItemData = 0;
    m_bVisible = src.m_bVisible;
}

// --- images

void CKvoPToolbarButton::SetImage(int iImage) {
    // A separator keeps its width here. OnCalculateSize falls back to 8 when the width is not
    // positive.
    if (m_nStyle & TBBS_SEPARATOR) {
        m_iImage = iImage;  // the separator's width
        return;
    }
    if (m_bUserButton)
        m_iUserImage = iImage;
    else
        m_iImage = iImage;

    // For an unlocked command button, -1 refetches both slots and switches to the slot that has an
    // image. For example, a user button whose command has standard image 5 and no user image gets
    // m_iUserImage -1 and m_iImage 5, and m_bUserButton turns FALSE.
    if (!m_bLocked && m_nID != 0) {
        CKvoPCommandManager* manager = KvoGetCommandManager();
        if (iImage == -1) {
            m_iImage = manager->GetCmdImage(m_nID, FALSE);
            m_iUserImage = manager->GetCmdImage(m_nID, TRUE);
            if (m_iImage == -1 && !m_bUserButton)
                m_bUserButton = TRUE;
            else if (m_iUserImage == -1 && m_bUserButton)
                m_bUserButton = FALSE;
        } else {
            manager->SetCmdImage(m_nID, iImage, m_bUserButton);
        }
    }
    // With no image the button becomes a text label.
    if (GetImage() < 0) {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

void CKvoPToolbarButton::ResetImageToDefault() {
    // User buttons are skipped. The int cast also skips ids of 0x80000000 and above along with 0.
    if (m_bUserButton || (int)m_nID <= 0) return;
    const int image = KvoGetCommandManager()->GetCmdImage(m_nID, FALSE);
    if (image >= 0) {
        SetImage(image);
        return;
    }
    // With no default image, a button that showed an image switches to text, taking the command's
    // tooltip text if it has none.
    if (m_bImage) {
        m_bImage = FALSE;
        m_bText = TRUE;
        if (m_strText.IsEmpty()) m_strText = CommandTooltipText(m_nID);
    }
}

// Returns the part of the command's string resource after the first newline, so "Open a
// file\nOpen" gives "Open". Id 0, id -1, a missing string or a string without a newline all give
// an empty string.
CString CKvoPToolbarButton::CommandTooltipText(UINT uiCmd) {
    CString str;
    if (uiCmd == 0 || uiCmd == (UINT)-1 || !str.LoadString(uiCmd)) return CString();
    const int lf = str.Find(L'\n');
    return lf < 0 ? CString() : str.Mid(lf + 1);
}

BOOL CKvoPToolbarButton::FillMenuButton(CKvoPToolbarButton* pMenuButton) {
    // Only fills text the menu button lacks, and always returns TRUE.
    if (pMenuButton && m_strText.IsEmpty() && m_nID != 0) pMenuButton->m_strText = CommandTooltipText(m_nID);
    return TRUE;
}

BOOL CKvoPToolbarButton::IsEditable() const {
    const UINT id = m_nID;
    if (id >= 0xE110 && id <= 0xE11F) return FALSE;  // recent files
    if (id >= 0xF000 && id <= 0xF1EF) return FALSE;  // system commands
    if (id >= 0xE210 && id <= 0xE21F) return FALSE;  // MDI window list
    if (id >= 0xFF00) return FALSE;
    return TRUE;
}

void CKvoPToolbarButton::OnChangeParentWnd(CWnd* pWndParent) {
    m_pWndParent = pWndParent;
    // A toolbar that allows the look's extra border sets the flag again after this call.
    m_bExtraSize = FALSE;
}

// --- embedded controls

void CKvoPToolbarButton::EnableWindow(BOOL bEnable) {
    // A button without its own window ignores the call.
    if (HWND hwnd = GetHwnd()) ::EnableWindow(hwnd, bEnable);
}

BOOL CKvoPToolbarButton::IsWindowVisible() {
    HWND hwnd = GetHwnd();
    // Only the button window's own WS_VISIBLE bit is read, so a child hidden with its parent still
    // counts as visible.
    return hwnd && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
}

BOOL CKvoPToolbarButton::IsOwnerOf(HWND hwnd) {
    HWND own = GetHwnd();
    // True for the button's window itself or any window nested inside it.
    return own && hwnd && (own == hwnd || ::IsChild(own, hwnd));
}

BOOL CKvoPToolbarButton::HasFocus() const {
    // GetHwnd is not const, hence the cast.
    HWND own = const_cast<CKvoPToolbarButton*>(this)->GetHwnd();
    HWND focus = ::GetFocus();
    return own && focus && (own == focus || ::IsChild(own, focus));
}

// --- measuring and painting

CString CKvoPToolbarButton::StripMnemonics(const CString& text) {
    // Escaped ampersands survive while mnemonic markers go. "Save && &Exit" becomes "Save & Exit".
    // This assumes the text never contains the placeholder.
    CString s = text;
    s.Replace(L"&&", kAmpersandPlaceholder);
    s.Remove(L'&');
    s.Replace(kAmpersandPlaceholder, L"&");
    return s;
}

SIZE CKvoPToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // An invisible button takes no space at all.
    if (!m_bVisible) return CSize(0, 0);
    CSize size = sizeDefault;
    // A horizontal separator takes its stored width or 8, and a vertical one is 8 high. The other
    // dimension keeps the default.
    if (m_nStyle & TBBS_SEPARATOR) {
        if (bHorz)
            size.cx = m_iImage > 0 ? m_iImage : 8;
        else
            size.cy = 8;
        return size;
    }
    const BOOL bImage = m_bImage && GetImage() >= 0;
    // Without an image, the length along the bar starts from the look's extra border alone, or 0
    // when m_bExtraSize is off, and text then adds to it.
    if (!bImage) {
        const CSize extra = m_bExtraSize ? CKvoPVisualManager::GetInstance()->GetButtonExtraBorder() : CSize(0, 0);
        if (bHorz)
            size.cx = extra.cx;
        else
            size.cy = extra.cy;
    }
    // The label sizes are reset on every call. OnDraw centres text below the image using the
    // values from the last call.
    m_nLabelWidth = m_nLabelHeight = 0;
    if (m_strText.IsEmpty() || !pDC) return size;
    // For a default size of 23x22 and a wrapped label of 40x16 (wrapping limited to three default
    // widths): m_nLabelWidth is 46, cx = max(23, 46) + 12 = 58, and cy = 22 + 16 + 1 = 39.
    if (m_bTextBelow && bHorz) {
        CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
        pDC->DrawText(m_strText.GetString(), m_strText.GetLength(), &rectText, DT_CENTER | DT_CALCRECT | DT_WORDBREAK);
        m_nLabelWidth = rectText.Width() + 6;
        m_nLabelHeight = rectText.Height();
        size.cx = std::max<int>(size.cx, m_nLabelWidth) + 12;
        size.cy += m_nLabelHeight + 1;
    } else if (m_bText) {
        const CString label = StripMnemonics(m_strText);
        SIZE extent{};
        ::GetTextExtentPoint32W(*pDC, label.GetString(), label.GetLength(), &extent);
        // Text beside the image is measured without mnemonic ampersands, plus 6 pixels with an
        // image or 9 without.
        const int grow = extent.cx + (bImage ? 6 : 9);
        if (bHorz)
            size.cx += grow;
        else
            size.cy += grow;
    }
    return size;
}

KvoButtonFacts CKvoPToolbarButton::GetFacts() const {
    KvoButtonFacts facts;
    facts.nStyle = m_nStyle;
    facts.bCustomizing = s_bCustomizeMode;
    facts.bEditable = IsEditable();
    facts.bDroppedDown = IsDroppedDown();
    return facts;
}

void CKvoPToolbarButton::FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight) {
    if (m_bDisableFill || !pDC) return;
    KvoButtonState state = KvoButtonNormal;
    if (bHighlight)
        state = KvoButtonHighlighted;
    else if (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))
        state = KvoButtonPressed;
    // An unlocked button under the plain customize look is always filled as normal.
    if (s_bCustomizeMode && !s_bAltCustomizeMode && !m_bLocked) state = KvoButtonNormal;
    CKvoPVisualManager::GetInstance()->OnFillButtonInterior(pDC, GetFacts(), rect, state);
}

void CKvoPToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    if (!pDC) return;
    m_bHorz = bHorz;
    FillInterior(pDC, rect, bHighlight);
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();

    const CSize sizeImage = pImages ? pImages->GetImageSize() : CSize(0, 0);
    CRect rectInternal = rect;
    // The extra border is split evenly between both sides.
    if (m_bExtraSize) {
        const CSize extra = look->GetButtonExtraBorder();
        rectInternal.DeflateRect(extra.cx / 2, extra.cy / 2);
    }

    const BOOL bImage = m_bImage && GetImage() >= 0 && pImages;
    const CString label = StripMnemonics(m_strText);
    int nTextWidth = 0;
    // Text width counts only for text beside the image, with 3 extra pixels when there is no
    // image.
    if (m_bText && !m_strText.IsEmpty() && !(m_bTextBelow && bHorz)) {
        SIZE extent{};
        ::GetTextExtentPoint32W(*pDC, label.GetString(), label.GetLength(), &extent);
        nTextWidth = extent.cx + (bImage ? 0 : 3);
    }

    // Side by side, the image area loses the text width at the right. With text below, it becomes
    // a top band of image height plus 6. Vertically, it loses the text length at the bottom.
    CRect rectImage = rectInternal;
    if (bHorz && !m_bTextBelow)
        rectImage.right -= nTextWidth;
    else if (bHorz)
        rectImage.bottom = rectImage.top + sizeImage.cy + 6;
    else
        rectImage.bottom -= nTextWidth;

    CPoint ptImage(rectImage.left + (rectImage.Width() - sizeImage.cx) / 2,
                   rectImage.top + (rectImage.Height() - sizeImage.cy) / 2);
    int xText = 3, yText = 3;
    TEXTMETRICW tm{};
    ::GetTextMetricsW(*pDC, &tm);
    // With text beside the image, the text line is centred across the bar and the image moves 3
    // pixels toward the start.
    if (nTextWidth > 0) {
        if (bHorz) {
            yText = (rectImage.Height() - tm.tmHeight - 1) / 2;
            ptImage.x -= 3;
        } else {
            xText = (rectImage.Width() - tm.tmHeight + 1) / 2;
            ptImage.y -= 3;
        }
    }

    const BOOL pressedOrChecked = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    // The shadow is used only for a hot, enabled, unpressed, unchecked button outside customize
    // mode that is not dropped down, and only when the look supports it.
    const BOOL bShadow = bHighlight && !bCustomizeMode && !IsDroppedDown() && look->IsShadowHighlightedImage() &&
                         !(m_nStyle & (TBBS_CHECKED | TBBS_PRESSED | TBBS_DISABLED));
    // A pressed or checked button shifts its image one pixel down and right, and its text follows,
    // one pixel left in the vertical layout.
    if (pressedOrChecked && !bCustomizeMode && !look->IsShadowHighlightedImage() && look->IsOffsetPressedButton()) {
        ptImage.Offset(1, 1);
        yText++;
        xText += bHorz ? 1 : -1;
    }
    const BOOL bFadeImage = !bHighlight && look->IsFadeInactiveImage();
    // A disabled button that is also pressed is not drawn disabled.
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) && !(m_nStyle & TBBS_PRESSED) && !bCustomizeMode;

    if (bImage) {
        // Graying happens only when DoPaint asked for it, that is, when no disabled strip was
        // used.
        if (bDisabled && bGrayDisabledButtons) {
            pImages->Draw(pDC, ptImage.x, ptImage.y, GetImage(), TRUE, FALSE, bFadeImage);
        } else if (bShadow) {
            // The shadow is drawn at the normal place, and the image one pixel up and left of it.
            pImages->Draw(pDC, ptImage.x, ptImage.y, GetImage(), FALSE, TRUE, bFadeImage);
            pImages->Draw(pDC, ptImage.x - 1, ptImage.y - 1, GetImage(), FALSE, FALSE, bFadeImage);
        } else {
            pImages->Draw(pDC, ptImage.x, ptImage.y, GetImage(), FALSE, FALSE, bFadeImage);
        }
    }

    if ((m_bTextBelow && bHorz) || (m_bText && !m_strText.IsEmpty())) {
        KvoButtonState state = KvoButtonNormal;
        if (bHighlight)
            state = KvoButtonHighlighted;
        else if (pressedOrChecked)
            state = KvoButtonPressed;
        const COLORREF oldColor = pDC->SetTextColor(look->GetToolbarButtonTextColor(GetFacts(), state));
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        // Text below the image is wrapped and centred in the label width from OnCalculateSize.
        // This and the horizontal branch pass the raw text without DT_NOPREFIX, so ampersands show
        // as mnemonic underlines.
        if (m_bTextBelow && bHorz) {
            CRect rectText = rectInternal;
            rectText.top += sizeImage.cy + 3;
            rectText.left = rectInternal.left + (rectInternal.Width() - m_nLabelWidth) / 2;
            rectText.right = rectText.left + m_nLabelWidth;
            if (m_bExtraSize) rectText.OffsetRect(0, look->GetButtonExtraBorder().cy / 2);
            pDC->DrawText(m_strText.GetString(), m_strText.GetLength(), &rectText, DT_CENTER | DT_WORDBREAK);
        } else if (bHorz) {
            CRect rectText = rectInternal;
            rectText.left = bImage ? rectInternal.left + xText + sizeImage.cx + 3 : rectInternal.left + 4;
            rectText.top = rectInternal.top + yText;
            pDC->DrawText(m_strText.GetString(), m_strText.GetLength(), &rectText, DT_SINGLELINE);
        } else {
            CRect rectText(rectInternal.right - xText, rectInternal.top + yText + (bImage ? sizeImage.cy : 0) + 3,
                           rectInternal.right, rectInternal.bottom);
            // DT_NOCLIP lets the vertical label run past this narrow rectangle.
            pDC->DrawText(label.GetString(), label.GetLength(), &rectText, DT_SINGLELINE | DT_NOCLIP);
        }
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldColor);
    }

    // Borders appear only outside customize mode, when the button has a hot border and the bar
    // draws borders. Pressed or checked buttons get the pressed border. Hot buttons get the
    // highlighted one unless they are checked, disabled or indeterminate.
    if (!bCustomizeMode && HaveHotBorder() && bDrawBorder) {
        if (pressedOrChecked) {
            look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonPressed);
        } else if (bHighlight && !(m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE))) {
            look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonHighlighted);
        }
    }
}

// --- clipboard form

void KvoSetButtonClipboardFormatName(LPCWSTR lpszName) {
    s_strClipboardFormatName = lpszName ? lpszName : L"";
    // Clearing the cached id makes the next KvoGetButtonClipboardFormat register the new name.
    s_uiClipboardFormat = 0;
}

UINT KvoGetButtonClipboardFormat() {
    if (s_uiClipboardFormat == 0) {
        CString name = s_strClipboardFormatName;
        if (name.IsEmpty()) {
            wchar_t buffer[64];
            // With no name set, the module's instance handle in hex becomes part of the format
            // name.
            swprintf(buffer, 64, L"KvoToolbarButton%llx", (unsigned long long)(UINT_PTR)AfxGetInstanceHandle());
            name = buffer;
        }
        // Registered format ids lie in 0xC000 to 0xFFFF, so the WORD cast keeps them. A failed
        // registration returns 0 and is retried on the next call.
        s_uiClipboardFormat = (WORD)::RegisterClipboardFormatW(name.GetString());
    }
    return s_uiClipboardFormat;
}

HGLOBAL KvoSaveButtonToGlobal(const CKvoPToolbarButton& button) {
    // A button that cannot be stored gives no handle.
    if (!button.CanBeStored()) return nullptr;
    try {
        CSharedFile file;
        CArchive ar(&file, CArchive::store);
        // The class goes first so that KvoCreateButtonFromGlobal can create the same subclass.
        ar.WriteClass(button.GetRuntimeClass());
        const_cast<CKvoPToolbarButton&>(button).Serialize(ar);
        ar.Close();
        // Detach hands the memory handle to the caller.
        return file.Detach();
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
}

CKvoPToolbarButton* KvoCreateButtonFromGlobal(HGLOBAL hGlobal) {
    if (!hGlobal) return nullptr;
    CKvoPToolbarButton* button = nullptr;
    try {
        const SIZE_T size = ::GlobalSize(hGlobal);
        const BYTE* data = static_cast<const BYTE*>(::GlobalLock(hGlobal));
        if (!data) return nullptr;
        // The bytes are copied so the handle is unlocked before parsing starts.
        std::vector<BYTE> copy(data, data + size);
        ::GlobalUnlock(hGlobal);
        CMemFile file(copy.data(), (UINT)copy.size());
        CArchive ar(&file, CArchive::load);
        // ReadClass checks the class against CKvoPToolbarButton, and a mismatch ends in the catch
        // below.
        CRuntimeClass* cls = ar.ReadClass(RUNTIME_CLASS(CKvoPToolbarButton));
        if (!cls) return nullptr;
        button = static_cast<CKvoPToolbarButton*>(cls->CreateObject());
        if (!button) return nullptr;
        button->Serialize(ar);
        ar.Close();
        return button;
    } catch (CException* e) {
        e->Delete();
        // A partly read button is freed here.
        delete button;
        return nullptr;
    }
}

int CKvoPToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    const COLORREF text = look->OnFillCommandsListBackground(pDC, rect, bSelected);
    const CSize image = CKvoPToolBar::GetMenuImageSize();
    const int column = image.cx + 6;
    // With no own image, the command manager's standard image for the id is shown.
    const int index = GetImage() >= 0 ? GetImage() : KvoGetCmdImage(m_nID, FALSE);
    CKvoPToolBarImages* images = CKvoPToolBar::GetImages();
    if (index >= 0 && images && images->GetImageWell()) {
        CKvoPDrawState ds;
        if (images->BeginDraw(ds, image)) {
            images->Draw(pDC, rect.left + 3, rect.top + (rect.Height() - image.cy) / 2, index);
            images->EndDraw(ds);
        }
    }
    CRect textRect = rect;
    textRect.left += column + 3;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(text);
    CString label = m_strText;
    const int tab = label.Find(L'\t');
    // Text from the first tab on is dropped from the list entry.
    if (tab >= 0) label = label.Left(tab);
    pDC->DrawText(label, textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Returns the label's width in the DC's current font.
    return pDC->GetTextExtent(label).cx;
}
