/*
 * Implements the board elements that stand for media files: audio, video, FLC animation and Flash.
 * CMediaObjectBase registers the file in the document's media list and keeps the returned key in
 * `id`. Video, FLC and Flash objects also keep a still picture under a second key, `stillKey`, and
 * draw it in place of the media, while audio draws a shared speaker bitmap. Load and Store write a
 * record per mode: document mode pads it with zero DWORDs, and clipboard mode carries file paths
 * so that a paste can add the files again. A double click sends the host state 0, plays the media,
 * then sends state 1.
 */
#include "control/objects/MediaObjects.h"

#include <algorithm>
#include <map>

#include "control/base/Colours.h"
#include "control/base/ControlCodes.h"
#include "control/base/Dib.h"
#include "control/base/DocContext.h"
#include "control/base/DocumentHost.h"
#include "control/base/UserPort.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElementExport.h"
#include "control/objects/FlashHostWnd.h"
#include "control/objects/FlcPlayerWnd.h"
#include "control/objects/VideoHostWnd.h"
#include "control/base/HitCodes.h"
#include "control/res/StringIds.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Module.h"
#include "platform/Wnd.h"

namespace {

// Resource names of the bitmaps loaded from the language module: the speaker drawn for audio
// objects and the placeholder drawn for Flash objects that have no still.
const wchar_t kAudioBitmap[] = L"IDB_AUDIO";
const wchar_t kFlashBitmap[] = L"IDB_FLASH";
// Zero DWORDs padding document-mode records, after the still tail (video, FLC, Flash) and after
// the audio fields; Load skips exactly as many as Store writes, so the following records stay
// aligned.
constexpr int kStillDocumentZeros = 3;
constexpr int kAudioDocumentZeros = 4;

// The speaker bitmap of the bound language module (of the current resources without one),
// one per module; the modules live as long as the process uses them. Null when the module
// has none.
CDib* AudioBitmap() {
    // A module whose bitmap failed to load is cached as null, so its resource is not searched
    // again; the cached DIBs are never freed.
    static std::map<HINSTANCE, CDib*> bitmaps;
    HINSTANCE module = GetLangModule() ? GetLangModule() : AfxGetResourceHandle();
    auto it = bitmaps.find(module);
    if (it != bitmaps.end()) return it->second;
    auto dib = new CDib;
    CResourceSwitch use(module);
    if (!dib->LoadResource(kAudioBitmap)) {
        delete dib;
        dib = nullptr;
    }
    bitmaps[module] = dib;
    return dib;
}

// Reads and discards count DWORDs without checking that they are zero.
void SkipZeros(CArchive& ar, int count) {
    for (int i = 0; i < count; ++i) {
        DWORD zero;
        ar >> zero;
    }
}

// Counterpart of SkipZeros: writes count zero DWORDs.
void WriteZeros(CArchive& ar, int count) {
    for (int i = 0; i < count; ++i) ar << (DWORD)0;
}

// The file extension with its dot, "" without one.
CString ExtensionOf(const CString& path) {
    // The dot must come after the last slash of either kind, so a dot in a folder name is not
    // taken: "C:\a.b\movie" has its dot at 4 and its slash at 6, giving "", while "C:\clips\a.flc"
    // gives ".flc".
    const int dot = path.ReverseFind(L'.');
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return dot > slash ? path.Mid(dot) : CString();
}

}  // namespace

// --- common ------------------------------------------------------------------------------------

CMediaObjectBase::CMediaObjectBase(CDocContext* document, CDocElement* parent, UINT16 kind, UINT32 hitGroup)
    : CBoardElement(document, parent), m_hitGroup(hitGroup) {
    // The kind is stored in the base element's field, where the object's type is read back from.
    m_kind = kind;
}

// Fails, leaving id unchanged, when there is no media list, the path is null or empty, or Add
// returns an empty key.
bool CMediaObjectBase::TakeFile(const wchar_t* path) {
    CMediaList* media = GetMediaList();
    const CString key = media && path && *path ? media->Add(path, true) : CString();
    if (key.IsEmpty()) return false;
    id = key;
    return true;
}

// Yields an empty path when the key is not in the list, for example when the file was never added.
CString CMediaObjectBase::GetFilePath() {
    CMediaList* media = GetMediaList();
    return media && media->Find(id) ? media->GetFilePath(id) : CString();
}

// Used for pasted records: the key is replaced only when the list exists, the path is non-empty
// and the key is not already in this list, so a paste into the document that still holds the file
// keeps its key.
void CMediaObjectBase::TakeRecordFile(CString& key, const CString& path) {
    CMediaList* media = GetMediaList();
    if (!media || path.IsEmpty() || media->Find(key)) return;
    // Only the media store's own extracted files are taken from a pasted record.
    const CString added = media->AddPasted(path);
    if (!added.IsEmpty()) key = added;
}

// The object's group is ORed with the part, so one hit code tells both the media kind and which
// part of the box was hit; no part means a miss.
CDocElement* CMediaObjectBase::HitTest(int px, int py, UINT32& hitCode) {
    const UINT32 part = HitBoxPart(px, py);
    if (!part) return nullptr;
    hitCode = m_hitGroup | part;
    return this;
}

void CMediaObjectBase::DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) {
    if (!pDC) return;
    // Handles go at the corners of the twips box x, y to x + cx, y + cy.
    DrawCornerHandles(pDC, zoom, xOffset, yOffset, x, y, x + cx, y + cy);
    DrawCornerButton(pDC, zoom, xOffset, yOffset);
}

// Builds "./<base>.files/<base><counter as 8 digits><ext>": with base "page", counter 3 and ".avi"
// it gives "./page.files/page00000003.avi". The counter advances even when there is no source file
// to copy. The copy overwrites an existing target, and the size is the bounds in pixels at zoom 1.
CString CMediaObjectBase::CopyForExport(CHtmlExportContext* context, int& counter, CSize& pixels) {
    const CString source = GetFilePath();
    CMediaList* media = GetMediaList();
    CEmbeddedFile* file = media ? media->Find(id) : nullptr;
    const CString extension = file ? file->GetExtension() : ExtensionOf(source);
    const CString& base = context->GetBaseName();
    CString name;
    name.Format(L"./%s.files/%s%08d%s", base.GetString(), base.GetString(), counter++, extension.GetString());
    if (!source.IsEmpty()) ::CopyFileW(source, context->ResolvePath(name), FALSE);
    CRect bounds;
    GetBoundRect(bounds);
    const CRect r = RectTwipsToPixels(context->GetDC(), 1.0, bounds.left, bounds.top, bounds.right, bounds.bottom);
    pixels = CSize(r.Width(), r.Height());
    return name;
}

// Does nothing when the element has no document or the document has no host.
void CMediaObjectBase::NotifyHost(int state) {
    if (CDocumentHost* host = m_pDocument ? m_pDocument->GetHost() : nullptr) host->NotifyDialogState(state);
}

// sound true (audio) shows the controls and status bar; false (video) hides them.
void CMediaObjectBase::WritePlayerHtml(CHtmlExportContext* context, int& counter, bool sound) {
    if (!context || !context->GetDC()) return;
    CSize r;
    const CString name = CopyForExport(context, counter, r);
    CString line;
    line.Format(
        L"<object id=\"MSMediaPlayer\"  classid=\"CLSID:22d6f312-b0f6-11d0-94ab-0080c74c7e95\"  "
        L"standby=\"Loading Microsoft Media Player components...\" type=\"application/x-oleobject\" "
        L"width=%d height=%d>\n",
        r.cx, r.cy);
    context->WriteText(line);
    line.Format(L"<param name=\"FileName\" value=\"%s\">\n", name.GetString());
    context->WriteText(line);
    context->WriteText(L"<param name=\"AutoStart\" VALUE=\"False\">\n");
    context->WriteText(L"<param name=\"AutoSize\" value=\"0\">\n");
    context->WriteText(L"<param name=\"ShowPositionControls\" value=\"0\">\n");
    context->WriteText(sound ? L"<param name=\"ShowControls\" value=\"1\">\n"
                             : L"<param name=\"ShowControls\" value=\"0\">\n");
    context->WriteText(L"<param name=\"ShowDisplay\" value=\"0\">\n");
    context->WriteText(sound ? L"<param name=\"ShowStatusBar\" value=\"1\">\n"
                             : L"<param name=\"ShowStatusBar\" value=\"0\">\n");
    context->WriteText(L"<param Name=\"AnimationAtStart\" Value=\"false\">\n");
    context->WriteText(L"<param Name=\"TransparentAtStart\" Value=\"false\">\n");
    context->WriteText(L"</object>\n");
}

// Document, snapshot and self-contained records hold the still key and reserved value, and only
// document records are followed by three zeros. Clipboard records also hold the media and still
// paths so that both files can be added again. Other modes read nothing. The order must match
// StoreStillTail.
void CMediaObjectBase::LoadStillTail(CArchive& ar, int mode, CString& key, uint32_t& reserved) {
    if (mode == kRecordModeDocument || mode == kRecordModeSnapshot || mode == kRecordModeSelfContained) {
        ar >> key >> reserved;
        if (mode == kRecordModeDocument) SkipZeros(ar, kStillDocumentZeros);
    } else if (mode == kRecordModeClipboard) {
        CString path, stillPath;
        ar >> path >> key >> reserved >> stillPath;
        // The media path goes into id and the still path into the still key, each only when that
        // key is missing.
        TakeRecordFile(id, path);
        TakeRecordFile(key, stillPath);
    }
}

void CMediaObjectBase::StoreStillTail(CArchive& ar, int mode, const CString& key, uint32_t reserved) {
    if (mode == kRecordModeDocument || mode == kRecordModeSnapshot || mode == kRecordModeSelfContained) {
        ar << key << reserved;
        if (mode == kRecordModeDocument) WriteZeros(ar, kStillDocumentZeros);
    } else if (mode == kRecordModeClipboard) {
        CMediaList* media = GetMediaList();
        // An empty still path is written when the still key is not in the list.
        ar << GetFilePath() << key << reserved << (media && media->Find(key) ? media->GetFilePath(key) : CString());
    }
}

// The media key is always marked; the still is marked only in document and self-contained modes,
// so snapshot and clipboard saves do not keep it.
void CMediaObjectBase::MarkStillUsed(int mode, const CString& key) {
    CMediaList* media = GetMediaList();
    if (!media) return;
    media->MarkUsed(id);
    if ((mode == kRecordModeDocument || mode == kRecordModeSelfContained) && !key.IsEmpty()) media->MarkUsed(key);
}

namespace {

// Null for an empty or unknown key, a file with no picture, or an empty picture, so callers then
// draw nothing.
CPicture* StillOf(CMediaList* media, const CString& key) {
    CEmbeddedFile* still = media && !key.IsEmpty() ? media->Find(key) : nullptr;
    CPicture* picture = still ? still->GetPicture() : nullptr;
    return picture && !picture->IsEmpty() ? picture : nullptr;
}

}  // namespace

// Draws nothing without a still; the board element's own drawing follows in each caller.
void CMediaObjectBase::DrawStill(CDC* pDC, double zoom, int xOffset, int yOffset, const CString& key) {
    if (CPicture* picture = StillOf(GetMediaList(), key)) {
        const CRect r = RectTwipsToPixels(pDC, zoom, x, y, x + cx, y + cy);
        picture->DrawTransparent(pDC, r.left + xOffset, r.top + yOffset, r.Width(), r.Height(), false);
    }
}

// The size is clamped to at least 1 pixel, and without a still the saved bitmap is plain
// near-white; the bitmap is deselected from the memory DC before saving.
void CMediaObjectBase::RenderStill(const CString& path, const CString& key, int width, int height) {
    const int w = std::max(width, 1), h = std::max(height, 1);
    CMemDC mem(w, h, kColourNearWhite);
    if (CPicture* picture = StillOf(GetMediaList(), key)) picture->DrawTransparent(&mem, 0, 0, w, h, false);
    mem.DeselectBitmap();
    CPictureWriter::SaveBitmap(mem.GetBitmap(), path);
}

// --- audio -------------------------------------------------------------------------------------

CAudioObject::CAudioObject(CDocContext* document, CDocElement* parent, const wchar_t* path, uint32_t reserved_,
                           int32_t start_, int32_t end_)
    : CMediaObjectBase(document, parent, kKindAudio, hit::kAudioGroup), reserved(reserved_), start(start_), end(end_) {
    // With no path, id stays unset and no thumbnail is prepared.
    if (path && *path) {
        TakeFile(path);
        PrepareThumbnail();
    }
}

// The audio thumbnail is the shared speaker bitmap; this only loads it into the cache, and returns
// 1 whatever the outcome.
int CAudioObject::PrepareThumbnail() {
    AudioBitmap();
    return 1;
}

// abs because a DIB stored with top-down rows has a negative height; 1 x 1 when the module has no
// bitmap.
void CAudioObject::GetNaturalSize(CSize& size) {
    CDib* dib = AudioBitmap();
    size = dib ? CSize(dib->GetWidth(), std::abs(dib->GetHeight())) : CSize(1, 1);
}

// Field order reserved, start, end, then the mode tail; it must match Store.
void CAudioObject::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    ar >> reserved >> start >> end;
    if (mode == kRecordModeDocument) {
        SkipZeros(ar, kAudioDocumentZeros);
    } else if (mode == kRecordModeClipboard) {
        CString path;
        ar >> path;
        TakeRecordFile(id, path);
    }
    // Runs after every load so the speaker bitmap is cached before the first drawing.
    PrepareThumbnail();
}

void CAudioObject::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    ar << reserved << start << end;
    if (mode == kRecordModeDocument)
        WriteZeros(ar, kAudioDocumentZeros);
    else if (mode == kRecordModeClipboard)
        ar << GetFilePath();
}

void CAudioObject::MarkMediaUsed(int) {
    if (CMediaList* media = GetMediaList()) media->MarkUsed(id);
}

// The bitmap is stretched to the object's box converted to pixels at this zoom and shifted by the
// offset.
void CAudioObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC) return;
    if (CDib* dib = AudioBitmap()) {
        const CRect r = RectTwipsToPixels(pDC, zoom, x, y, x + cx, y + cy);
        dib->Draw(pDC, r.left + xOffset, r.top + yOffset, r.Width(), r.Height());
    }
    CBoardElement::Draw(pDC, zoom, xOffset, yOffset, flag, tc);
}

bool CAudioObject::EditProperties() {
    return RunObjectPropertiesDialog(LoadLangString(IDS_AUDIO_PROPERTIES));
}

// hitCode is set to 1, and the host gets state 0 before and 1 after playing the range start to
// end.
CDocElement* CAudioObject::OnDblClick(int, int, UINT32& hitCode) {
    NotifyHost(0);
    hitCode = 1;
    GetUserPort().PlayAudio(GetFilePath(), start, end);
    NotifyHost(1);
    return this;
}

void CAudioObject::ExportHtml(CHtmlExportContext* context, int& counter) {
    WritePlayerHtml(context, counter, true);
}

// --- video -------------------------------------------------------------------------------------

CVideoObject::CVideoObject(CDocContext* document, CDocElement* parent, const wchar_t* path, int32_t width,
                           int32_t height, const wchar_t* stillPath)
    : CMediaObjectBase(document, parent, kKindVideo, hit::kVideoGroup), nativeWidth(width), nativeHeight(height) {
    // A given still path becomes the still key directly; otherwise a thumbnail is grabbed from the
    // video.
    if (!path || !*path) return;
    TakeFile(path);
    CMediaList* media = GetMediaList();
    if (media && stillPath && *stillPath)
        stillKey = media->Add(stillPath, true);
    else
        PrepareThumbnail();
}

// Nothing is done once a still exists or without a media list. On success the duration and end
// time come from the host, and the temporary JPEG, named with a new GUID in the temp folder, is
// deleted after being added.
int CVideoObject::PrepareThumbnail() {
    CMediaList* media = GetMediaList();
    if (!stillKey.IsEmpty() || !media) return 1;
    const CString file = GetFilePath();
    CString still;
    still.Format(L"%s\\Video%s.jpg", GetTempDir().GetString(), NewGuidString().GetString());
    if (file.IsEmpty()) return 1;
    CVideoHostWnd host;
    if (host.MakeThumbnail(file, still, nativeWidth, nativeHeight, startTime)) {
        duration = endTime = host.GetDuration();
        stillKey = media->Add(still, true);
        DeleteFileForced(still);
    }
    return 1;
}

// Field order nativeWidth, nativeHeight, duration, startTime, endTime, reserved, then the still
// tail; it must match Store.
void CVideoObject::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    ar >> nativeWidth >> nativeHeight >> duration >> startTime >> endTime >> reserved;
    LoadStillTail(ar, mode, stillKey, reserved2);
}

void CVideoObject::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    ar << nativeWidth << nativeHeight << duration << startTime << endTime << reserved;
    StoreStillTail(ar, mode, stillKey, reserved2);
}

void CVideoObject::MarkMediaUsed(int mode) {
    MarkStillUsed(mode, stillKey);
}

void CVideoObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC) return;
    // The duration is probed only while both endTime and duration are zero. A failure sets
    // m_probeFailed so repaints do not probe again. Success sets endTime to the full length.
    if (endTime == 0.0f && duration == 0.0f && !m_probeFailed) {
        CVideoHostWnd host;
        if (host.ProbeDuration(GetFilePath(), duration))
            endTime = duration;
        else
            m_probeFailed = true;
    }
    DrawStill(pDC, zoom, xOffset, yOffset, stillKey);
    CBoardElement::Draw(pDC, zoom, xOffset, yOffset, flag, tc);
}

bool CVideoObject::EditProperties() {
    return RunObjectPropertiesDialog(LoadLangString(IDS_VIDEO_PROPERTIES));
}

// The still is rendered at the video's native size.
void CVideoObject::RenderToPicture(const CString& path) {
    RenderStill(path, stillKey, nativeWidth, nativeHeight);
}

void CVideoObject::ExportHtml(CHtmlExportContext* context, int& counter) {
    WritePlayerHtml(context, counter, false);
}

CDocElement* CVideoObject::OnDblClick(int, int, UINT32& hitCode) {
    NotifyHost(0);
    hitCode = 1;
    GetUserPort().PlayVideo(GetFilePath(), startTime, endTime);
    NotifyHost(1);
    return this;
}

// --- animation ---------------------------------------------------------------------------------

CFlcObject::CFlcObject(CDocContext* document, CDocElement* parent, const wchar_t* path, int32_t width, int32_t height,
                       uint32_t reserved_, int32_t start, int32_t end)
    : CMediaObjectBase(document, parent, kKindFlc, hit::kVideoGroup),
      reserved(reserved_),
      startFrame(start),
      endFrame(end),
      nativeWidth(width),
      nativeHeight(height) {
    // Emptied so that with no path, or a failed TakeFile, the object holds no key.
    id.Empty();
    if (path && *path) TakeFile(path);
}

// The header's size is taken only when both given dimensions are at most 1; an unreadable header
// keeps them, and the thumbnail is attempted either way.
bool CFlcObject::TakeFile(const wchar_t* path) {
    if (!CMediaObjectBase::TakeFile(path)) return false;
    CMemFileReader reader;
    FlcHeader header;
    if (nativeWidth <= 1 && nativeHeight <= 1 && reader.Open(path) && CFlcPlayerWnd::ReadHeader(reader, header)) {
        nativeWidth = header.width;
        nativeHeight = header.height;
    }
    PrepareThumbnail();
    return true;
}

// The thumbnail is the frame at startFrame drawn by the player; the returned bitmap belongs to
// this method and is deleted here.
int CFlcObject::PrepareThumbnail() {
    CMediaList* media = GetMediaList();
    if (!stillKey.IsEmpty() || !media) return 1;
    const CString file = GetFilePath();
    if (file.IsEmpty()) return 1;
    CFlcPlayerWnd player;
    CBitmap* bitmap = player.MakeThumbnail(file, startFrame);
    if (!bitmap) return 1;
    CString still;
    still.Format(L"%s\\Flc%s.jpg", GetTempDir().GetString(), NewGuidString().GetString());
    // A failed save leaves stillKey empty; the temporary file is deleted in both cases.
    if (CPictureWriter::SaveBitmap(bitmap, still)) stillKey = media->Add(still, true);
    delete bitmap;
    DeleteFileForced(still);
    return 1;
}

// The FLC record holds the key after the board fields, and it is read into id over whatever the
// base Load set.
void CFlcObject::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    // The record carries the key again; it is the id, also in a pasted record.
    ar >> id;
    ar >> nativeWidth >> nativeHeight >> reserved >> startFrame >> endFrame;
    LoadStillTail(ar, mode, stillKey, reserved2);
}

void CFlcObject::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    ar << id << nativeWidth << nativeHeight << reserved << startFrame << endFrame;
    StoreStillTail(ar, mode, stillKey, reserved2);
}

void CFlcObject::MarkMediaUsed(int mode) {
    MarkStillUsed(mode, stillKey);
}

// Only the still is drawn; the animation plays only through a double click.
void CFlcObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC) return;
    DrawStill(pDC, zoom, xOffset, yOffset, stillKey);
    CBoardElement::Draw(pDC, zoom, xOffset, yOffset, flag, tc);
}

bool CFlcObject::EditProperties() {
    return RunObjectPropertiesDialog(LoadLangString(IDS_FLC_PROPERTIES));
}

// Plays the frame range startFrame to endFrame, with the host told 0 before and 1 after.
CDocElement* CFlcObject::OnDblClick(int, int, UINT32& hitCode) {
    NotifyHost(0);
    hitCode = 1;
    GetUserPort().PlayAnimation(GetFilePath(), startFrame, endFrame);
    NotifyHost(1);
    return this;
}

void CFlcObject::RenderToPicture(const CString& path) {
    RenderStill(path, stillKey, nativeWidth, nativeHeight);
}

// --- Flash -------------------------------------------------------------------------------------

CFlashObject::CFlashObject(CDocContext* document, CDocElement* parent, const wchar_t* path)
    : CMediaObjectBase(document, parent, kKindFlash, hit::kVideoGroup) {
    if (path && *path) TakeFile(path);
}

void CFlashObject::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    ar >> stillFrame;
    LoadStillTail(ar, mode, stillKey, keepStill);
}

void CFlashObject::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    ar << stillFrame;
    StoreStillTail(ar, mode, stillKey, keepStill);
}

void CFlashObject::MarkMediaUsed(int mode) {
    MarkStillUsed(mode, stillKey);
}

// The area is filled white first, so a still with transparent parts, or a missing placeholder,
// shows white.
void CFlashObject::DrawMovie(CDC* pDC, int left, int top, int width, int height) {
    const CRect r(left, top, left + width, top + height);
    ::FillRect(pDC->GetSafeHdc(), &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    CMediaList* media = GetMediaList();
    // A grab that fails is tried again at later drawings, a few times a session.
    if (stillKey.IsEmpty() && media && m_grabsLeft > 0 && CFlashHostWnd::CheckFlashInstalled()) {
        // m_grabsLeft limits how many grabs are tried; each attempt uses one whether it succeeds
        // or not.
        --m_grabsLeft;
        CString still;
        still.Format(L"%s\\Flash%s.jpg", GetTempDir().GetString(), NewGuidString().GetString());
        // The grab position is clamped to non-negative values, then turned from canvas client
        // coordinates into screen coordinates when a canvas exists.
        CPoint screen(std::max(left, 0), std::max(top, 0));
        CDocumentHost* host = m_pDocument ? m_pDocument->GetHost() : nullptr;
        if (CWnd* canvas = host ? host->GetCanvas() : nullptr) ::ClientToScreen(canvas->GetSafeHwnd(), &screen);
        const SIZE grab = CFlashHostWnd::GrabSize(width, height);
        CFlashHostWnd player;
        if (player.MakeThumbnail(GetFilePath(), still, screen.x, screen.y, grab.cx, grab.cy, (int)stillFrame)) {
            stillKey = media->Add(still, true);
            DeleteFileForced(still);
        }
    }
    // A still is stretched over the area and the placeholder is skipped.
    if (CPicture* picture = StillOf(media, stillKey)) {
        picture->DrawTransparent(pDC, left, top, width, height, false);
        return;
    }
    // Without a still, the placeholder is loaded from the language module, or the current
    // resources, at every drawing.
    CResourceSwitch use(GetLangModule() ? GetLangModule() : AfxGetResourceHandle());
    CDib placeholder;
    if (placeholder.LoadResource(kFlashBitmap)) placeholder.Draw(pDC, left, top, width, height);
}

void CFlashObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC) return;
    const CRect r = RectTwipsToPixels(pDC, zoom, x, y, x + cx, y + cy);
    DrawMovie(pDC, r.left + xOffset, r.top + yOffset, r.Width(), r.Height());
    CBoardElement::Draw(pDC, zoom, xOffset, yOffset, flag, tc);
}

bool CFlashObject::EditProperties() {
    return RunObjectPropertiesDialog(LoadLangString(IDS_FLASH_PROPERTIES));
}

// The size is cx, cy converted from twips with the desktop DC at zoom 1, at least 1 pixel;
// DrawMovie may grab a still during this.
void CFlashObject::RenderToPicture(const CString& path) {
    CWindowDC desktop(CWnd::GetDesktopWindow());
    const int w = std::max(TwipsToPixels(&desktop, 1.0, cx), 1), h = std::max(TwipsToPixels(&desktop, 1.0, cy), 1);
    CMemDC mem(w, h, kColourNearWhite);
    DrawMovie(&mem, 0, 0, w, h);
    mem.DeselectBitmap();
    CPictureWriter::SaveBitmap(mem.GetBitmap(), path);
}

// Writes object and embed tags that both point at the copied file and use its size in pixels.
void CFlashObject::ExportHtml(CHtmlExportContext* context, int& counter) {
    if (!context || !context->GetDC()) return;
    CSize size;
    const CString name = CopyForExport(context, counter, size);
    CString line;
    context->WriteText(L"<object classid=clsid:D27CDB6E-AE6D-11cf-96B8-444553540000 \n");
    context->WriteText(
        L"codeBase=http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,29,0 \n");
    line.Format(L"width=%d height=%d>\n", size.cx, size.cy);
    context->WriteText(line);
    line.Format(L"<param name=\"movie\" value=\"%s\">\n", name.GetString());
    context->WriteText(line);
    context->WriteText(L"<param name=\"quality\" VALUE=\"high\">\n");
    line.Format(L"<embed src=\"%s\" quality=\"high\" \n", name.GetString());
    context->WriteText(line);
    context->WriteText(L"pluginspage=\"http://www.macromedia.com/go/getflashplayer\" \n");
    context->WriteText(L"type=\"application/x-shockwave-flash\" \n");
    line.Format(L"width=%d height=%d></embed>", size.cx, size.cy);
    context->WriteText(line);
    context->WriteText(L"</object>\n");
}

// The top byte of the hit code is masked off to leave the part. Releasing a corner handle of a
// video-group hit clears the still unless keepStill is set, so the next drawing grabs again at the
// new size. Always returns 1.
int CFlashObject::OnMouseUp(int, int, UINT32 hitCode) {
    const UINT32 part = hitCode & ~0xFF000000u;
    if (hit::Group(hitCode) == hit::kVideoGroup && (part == hit::kMediaTopLeft || part == hit::kMediaBottomRight) &&
        !keepStill)
        stillKey.Empty();
    return 1;
}

// The player is given the desktop's full client rectangle and the desktop as its parent window.
CDocElement* CFlashObject::OnDblClick(int, int, UINT32& hitCode) {
    NotifyHost(0);
    hitCode = 1;
    RECT screen{};
    ::GetClientRect(::GetDesktopWindow(), &screen);
    CFlashHostWnd player;
    player.Play(screen, ::GetDesktopWindow(), GetFilePath());
    NotifyHost(1);
    return this;
}
