/*
 * Implements the base document shared by the control's document kinds, along with free helpers for
 * the save and open dialogs, the untitled-document counter and message boxes. Queries for the
 * view, canvas, edit state and objects go to the host window or to whatever page the derived class
 * answers as current, so they yield null or false while either is missing. Unit conversions scale
 * by the current page's zoom and the cached desktop resolution. Saving runs Save, then SaveAs when
 * needed, then WriteFile, the framework's OnSaveDocument and Serialize, which writes the header
 * and then the derived body; LoadFromBytes reads the header, checks it, then reads the body.
 */
#include "control/document/QivDoc.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <ctime>
#include <new>
#include <utility>
#include <vector>
#include "control/base/ColorPaint.h"
#include "control/base/ControlCodes.h"
#include "control/base/DocColor.h"
#include "control/base/EditState.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/base/UserPort.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivPage.h"
#include "control/res/StringIds.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MsgBox.h"
#include "platform/Wnd.h"

IMPLEMENT_DYNAMIC(CQivDoc, CDocument)

namespace {

// Process-wide counter shared by every document; SetDocPath formats untitled titles with its
// current value, and NextUntitledDocumentNumber pre-increments it, so the first call answers 1.
int g_untitledNumber = 0;

// The first value of the C runtime's generator seeded with the time in whole seconds,
// computed without reseeding the process's generator.
int16_t FirstRandomOfSeed(unsigned seed) {
    // Worked example: a seed of 0 gives 2531011 >> 16 = 38, masked to 38. The 0x7FFF mask keeps
    // the result in 0..32767, so a document id built from it is never negative.
    return (int16_t)(((seed * 214013u + 2531011u) >> 16) & 0x7FFF);
}

// Folder of the last path accepted in either dialog during this run; empty until then and after
// ForgetDialogFolder.
CString g_lastDialogFolder;

void RememberDialogFolder(const CString& path) {
    const int slash = path.ReverseFind(L'\\');
    // Only a backslash after the first character counts: "C:\Docs\a.qiv" keeps "C:\Docs", while a
    // path with no backslash leaves the remembered folder as it was.
    if (slash > 0) g_lastDialogFolder = path.Left(slash);
}

}  // namespace

CString SaveDialogFolder() {
    if (!g_lastDialogFolder.IsEmpty()) return g_lastDialogFolder;
    // Falls back to the shell's personal documents folder; if that call fails an empty string is
    // answered and AskSavePath passes no starting folder.
    wchar_t documents[MAX_PATH] = {};
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        return documents;
    return CString();
}

void ForgetDialogFolder() {
    g_lastDialogFolder.Empty();
}

bool AskOpenFilePath(std::initializer_list<const wchar_t*> filterParts, const wchar_t* title, CString& chosenPath) {
    // An empty answer counts as cancelled even when the port reports success, so a folder is
    // remembered only for a real choice.
    chosenPath.Empty();
    const bool chosen = GetUserPort().AskOpenPath(filterParts, title, chosenPath) && !chosenPath.IsEmpty();
    if (chosen) RememberDialogFolder(chosenPath);
    return chosen;
}

int GetUntitledDocumentNumber() {
    return g_untitledNumber;
}
void SetUntitledDocumentNumber(int number) {
    g_untitledNumber = number;
}
int NextUntitledDocumentNumber() {
    return ++g_untitledNumber;
}

bool AskSavePath(const SaveDialogKind& kind, const CString& proposedName, CString& chosenPath) {
    chosenPath.Empty();
    // The folder is held in a local so the pointer placed in initialFolder stays valid for the
    // whole dialog call.
    const CString folder = SaveDialogFolder();
    SaveDialogKind startingThere = kind;
    startingThere.initialFolder = folder.IsEmpty() ? nullptr : (LPCWSTR)folder;
    const bool chosen = GetUserPort().AskSavePath(startingThere, proposedName, chosenPath) && !chosenPath.IsEmpty();
    if (chosen) RememberDialogFolder(chosenPath);
    return chosen;
}

CQivDoc::CQivDoc() {
    // A new document starts with a presentation-kind header whose id comes from the current time
    // in whole seconds, so documents created within the same second get the same id.
    m_header = QivHeader::New(kQivKindShow, FirstRandomOfSeed((unsigned)time(nullptr)));
}

CQivDoc::~CQivDoc() = default;

void CQivDoc::SetModifiedFlag(BOOL modified) {
    CDocument::SetModifiedFlag(modified);
}

CWnd* CQivDoc::GetView() {
    return m_pHost ? m_pHost->GetView() : nullptr;
}

CWnd* CQivDoc::GetCanvas() {
    return m_pHost ? m_pHost->GetCanvas() : nullptr;
}

CEditState* CQivDoc::GetEditState() {
    CQivPage* page = GetCurrentPage();
    return page ? page->GetEditState() : nullptr;
}

CBoardElementList* CQivDoc::GetObjectList() {
    CQivPage* page = GetCurrentPage();
    return page ? page->GetObjectList() : nullptr;
}

void CQivDoc::PushPageUndo() {
    if (CQivPage* page = GetCurrentPage()) page->PushUndo();
}

bool CQivDoc::GetPageRect(CRect& rect) {
    CQivPage* page = GetCurrentPage();
    // Without a current page the rect is left untouched and false is answered.
    if (!page) return false;
    page->GetPageRect(rect);
    return true;
}

int CQivDoc::GetScreenResolution() {
    // Zero marks "not measured yet": the desktop DC is queried once and the value reused, and a
    // non-positive reading falls back to 96.
    if (!m_screenResolution) {
        HWND desktop = GetDesktopWindow();
        HDC dc = GetDC(desktop);
        m_screenResolution = GetDeviceCaps(dc, LOGPIXELSX);
        ReleaseDC(desktop, dc);
        if (m_screenResolution <= 0) m_screenResolution = 96;
    }
    return m_screenResolution;
}

namespace {
double ZoomOf(CQivDoc* doc) {
    CEditState* state = doc->GetEditState();
    // A missing edit state or a non-positive zoom counts as 1.0, which also keeps PixelsToTwips
    // from dividing by zero.
    return state && state->zoom > 0 ? state->zoom : 1.0;
}
}  // namespace

int CQivDoc::PixelsToTwips(int pixels) {
    // Example at 96 DPI: 100 pixels at zoom 1.0 give 100 * 1440 / 96 = 1500 twips; at zoom 2.0
    // they give 750.
    return TruncToInt((double)pixels / ZoomOf(this) * 1440.0 / GetScreenResolution());
}

int CQivDoc::TwipsToPixels(int twips) {
    // Example at 96 DPI and zoom 1.0: 1500 twips give 100 pixels, while 7 twips give 0.47 and so 0
    // pixels.
    return TruncToInt((double)twips * ZoomOf(this) * GetScreenResolution() / 1440.0);
}

void CQivDoc::PixelsToTwipsPair(CPoint& out, int x, int y) {
    out.x = PixelsToTwips(x);
    out.y = PixelsToTwips(y);
}

void CQivDoc::TwipsToPixelsPair(CPoint& out, int x, int y) {
    out.x = TwipsToPixels(x);
    out.y = TwipsToPixels(y);
}

void CQivDoc::PixelsToTwipsRect(CRect& out, int left, int top, int right, int bottom) {
    out.SetRect(PixelsToTwips(left), PixelsToTwips(top), PixelsToTwips(right), PixelsToTwips(bottom));
}

void CQivDoc::TwipsToPixelsRect(CRect& out, int left, int top, int right, int bottom) {
    out.SetRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(right), TwipsToPixels(bottom));
}

COLORREF CQivDoc::ResolveColor(DWORD colour) const {
    // Only the two automatic markers are replaced; the final mask drops the top byte of any other
    // value, so 0x80000003 becomes 3.
    if (colour == kColourAutoForeground)
        colour = (DWORD)m_autoForeColor;
    else if (colour == kColourAutoBackground)
        colour = (DWORD)m_autoBackColor;
    return colour & 0xFFFFFF;
}

COLORREF CQivDoc::ResolveColorEx(DWORD colour, COLORREF base) const {
    return ResolveShadowColor(this, colour, base);
}

COLORREF CQivDoc::ResolveColorHex(DWORD colour) const {
    COLORREF c = ResolveColor(colour);
    // Exchanges the low and high bytes: 0x123456 becomes 0x563412.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

void CQivDoc::GetPageSize(int& width, int& height) const {
    width = m_pageWidth;
    height = m_pageHeight;
}

void CQivDoc::SetPageSize(int width, int height) {
    m_pageWidth = width;
    m_pageHeight = height;
}

void CQivDoc::SetDocPath(const CString& path) {
    if (path.IsEmpty()) {
        // An empty path means no file yet, so Save must ask for one; only word and presentation
        // kinds get an untitled title, other kinds keep theirs.
        m_needsSaveAs = true;
        UINT id = IsWordDoc() ? IDS_DOCUMENT_NAME : IsShowDoc() ? IDS_PRESENTATION_NAME : 0;
        if (id) {
            CString title;
            title.Format(LoadLangString(id), GetUntitledDocumentNumber());
            SetTitle(title);
        }
        return;
    }
    CString ending = path.Right(4);
    ending.MakeUpper();
    // Example: "C:\Work\Notes.qiv" upper-cases to ".QIV", so plain Save may reuse it;
    // "C:\Work\Notes.doc" forces Save As. Both titles become "Notes".
    m_needsSaveAs = ending != L".QIV";
    CString name = path.Mid(path.ReverseFind(L'\\') + 1);
    // std::max turns a name shorter than four characters into an empty title instead of a negative
    // count.
    SetTitle(name.Left(std::max(0, name.GetLength() - 4)));
    // The framework's path setter would make the file name the title.
    CString title = GetTitle();
    CDocument::SetPathName(path);
    SetTitle(title);
}

bool CQivDoc::Save() {
    // m_writeFailed is cleared before each attempt so PromptSaveYesNo sees only this attempt's
    // outcome.
    m_writeFailed = false;
    if (m_needsSaveAs) return SaveAs();
    return WriteFile(GetPathName());
}

bool CQivDoc::SaveAs() {
    m_writeFailed = false;
    CString path;
    CString label = LoadLangString(IDS_FILTER_QIV);
    CString title = LoadLangString(IDS_SAVE);
    // A cancelled dialog answers false with m_writeFailed still false, which ends the retry loop
    // in PromptSaveYesNo.
    if (!AskSavePath({label, L"*.qiv", L"qiv", title}, GetTitle(), path)) return false;
    // Path and title change only once the file is written.
    if (!WriteFile(path)) return false;
    SetDocPath(path);
    return true;
}

bool CQivDoc::WriteFile(const CString& path) {
    // OnSaveDocument is the framework's save, which opens the file and calls Serialize; its
    // failure is recorded for the retry loop.
    m_writeFailed = !OnSaveDocument(path);
    if (m_writeFailed) return false;
    // WriteHeader already wrote these values into the file; setting them here makes the in-memory
    // header match it only after success.
    m_header.version = kQivCurrentVersion;
    m_header.reserved = 0;
    return true;
}

void CQivDoc::ReportSaveLoadException(LPCWSTR path, CException* e, BOOL saving) {
    CString text;
    text.Format(LoadLangString(saving ? IDS_FILE_NOT_SAVED : IDS_FILE_CANNOT_READ), path);
    // The system words the reason in its own language; the framework's texts are not shown.
    auto* fileError = dynamic_cast<CFileException*>(e);
    // Only a file exception carrying an operating-system error code gets the system's reason
    // appended on a new line.
    if (fileError && fileError->m_lOsError > 0) {
        wchar_t* reason = nullptr;
        DWORD length = ::FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            (DWORD)fileError->m_lOsError, 0, (LPWSTR)&reason, 0, nullptr);
        if (length && reason) {
            CString system(reason);
            // System messages end with a line break, which TrimRight removes before appending.
            system.TrimRight();
            text += L"\n";
            text += system;
        }
        // FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate the text, so any pointer that
        // came back is released with LocalFree.
        if (reason) ::LocalFree(reason);
    }
    DocumentMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

int DocumentMessageBox(const CString& text, UINT type) {
    return GetUserPort().ShowMessage(text, type);
}

bool CQivDoc::PromptSave() {
    if (!IsModified()) return true;
    CString text;
    text.Format(LoadLangString(IDS_SAVE_MODIFIED), (LPCWSTR)GetTitle());
    // Yes answers whatever Save answers, so a cancelled Save As or a failed write keeps the
    // document.
    switch (DocumentMessageBox(text, MB_YESNOCANCEL)) {
    case IDYES: return Save();
    case IDNO: return true;
    default: return false;
    }
}

bool CQivDoc::PromptSaveYesNo() {
    if (!IsModified()) return true;
    CString text;
    text.Format(LoadLangString(IDS_SAVE_MODIFIED), (LPCWSTR)GetTitle());
    switch (DocumentMessageBox(text, MB_YESNO)) {
    case IDYES: break;
    case IDNO: return true;
    default: return false;  // the box was closed without an answer (Escape)
    }
    // The document goes away after this: a file that could not be written is not the end
    // of the user's work while another place can be chosen.
    if (Save()) return true;
    // Each SaveAs clears m_writeFailed first; the loop repeats only while the chosen path cannot
    // be written and ends with false once the dialog is cancelled.
    while (m_writeFailed)
        if (SaveAs()) return true;
    return false;
}

void CQivDoc::StoreBodyLists(CArchive& ar, int mode) {
    // A reader must take the three tables in this same order; the palette is stored without the
    // record mode.
    m_mediaList.Store(ar, mode);
    m_charFormats.Store(ar, mode);
    m_palette.Store(ar);
}

void CQivDoc::WriteHeader(CArchive& ar, int16_t kind) {
    // Works on a copy, so the document's own header keeps its version and reserved byte until
    // WriteFile succeeds.
    QivHeader header = m_header;
    header.version = kQivCurrentVersion;
    header.reserved = 0;
    header.kind = kind;
    header.Store(ar);
}

int16_t CQivDoc::ReadHeader(CArchive& ar) {
    // Loaded into a local first, so a header that throws partway leaves m_header as it was.
    QivHeader header;
    header.Load(ar);
    m_header = header;
    return header.kind;
}

QivOpenError CQivDoc::LoadFromBytes(std::vector<BYTE>& bytes, int16_t kind) {
    try {
        // The memory file reads the vector's own buffer, so the vector must outlive the archive;
        // 4096 is the archive's buffer size.
        CMemFile file(bytes.data(), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load, 4096);
        ReadHeader(ar);
        // The header has already replaced m_header, so a rejected file still leaves its header
        // fields in the document.
        QivOpenError error = CheckQivHeader(GetHeader(), kind);
        if (error != QivOpenError::none) return error;
        ReadBody(ar);
        ar.Close();
    } catch (CException* e) {
        // Framework exceptions are heap objects released with Delete; any read failure, like
        // running out of memory, is answered as a damaged file.
        e->Delete();
        return QivOpenError::damaged;
    } catch (const std::bad_alloc&) {
        return QivOpenError::damaged;
    }
    return QivOpenError::none;
}

void CQivDoc::SwapLoadedContent(CQivDoc& other) {
    // Only the two palette rows are exchanged, not the whole palette object.
    std::swap(m_header, other.m_header);
    std::swap(m_palette.firstRow, other.m_palette.firstRow);
    std::swap(m_palette.secondRow, other.m_palette.secondRow);
    m_mediaList.Swap(other.m_mediaList);
    m_charFormats.Swap(other.m_charFormats);
    std::swap(m_pageWidth, other.m_pageWidth);
    std::swap(m_pageHeight, other.m_pageHeight);
    std::swap(m_autoForeColor, other.m_autoForeColor);
    std::swap(m_autoBackColor, other.m_autoBackColor);
}

void CQivDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The header kind follows IsWordDoc: 1 for word documents, 2 for every other kind.
        WriteHeader(ar, IsWordDoc() ? kQivKindWord : kQivKindShow);
        StoreBody(ar, kRecordModeDocument);
    } else {
        // Loading takes the header fields as read; the magic and kind checks happen in
        // LoadFromBytes.
        ReadHeader(ar);
        ReadBody(ar);
    }
}

CWnd* GetGrandParentWnd(CWnd* wnd) {
    // A window without a handle, or lacking a parent or grandparent, gives null; CWnd::FromHandle
    // may answer a temporary wrapper that should not be kept.
    if (!wnd || !wnd->GetSafeHwnd()) return nullptr;
    HWND parent = GetParent(wnd->GetSafeHwnd());
    HWND grand = parent ? GetParent(parent) : nullptr;
    return grand ? CWnd::FromHandle(grand) : nullptr;
}
