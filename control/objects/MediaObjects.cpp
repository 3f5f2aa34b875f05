#include "control/objects/MediaObjects.h"

#include <algorithm>
#include <map>

#include "control/base/ControlCodes.h"
#include "control/base/Dib.h"
#include "control/base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElementExport.h"
#include "control/base/HitCodes.h"
#include "control/res/StringIds.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Module.h"
#include "platform/Wnd.h"

namespace {

const wchar_t kAudioBitmap[] = L"IDB_AUDIO";
constexpr COLORREF kRenderFill = RGB(0xFE, 0xFE, 0xFE);
constexpr int kVideoDocumentZeros = 3;
constexpr int kAudioDocumentZeros = 4;

// The speaker bitmap of the bound language module (of the current resources without one),
// one per module; the modules live as long as the process uses them. Null when the module
// has none.
CDib* AudioBitmap() {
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

void SkipZeros(CArchive& ar, int count) {
    for (int i = 0; i < count; ++i) {
        DWORD zero;
        ar >> zero;
    }
}

void WriteZeros(CArchive& ar, int count) {
    for (int i = 0; i < count; ++i) ar << (DWORD)0;
}

// The file extension with its dot, "" without one.
CString ExtensionOf(const CString& path) {
    const int dot = path.ReverseFind(L'.');
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return dot > slash ? path.Mid(dot) : CString();
}

}  // namespace

// --- common ------------------------------------------------------------------------------------

CMediaObjectBase::CMediaObjectBase(CDocContext* document, CDocElement* parent, UINT16 kind, UINT32 hitGroup)
    : CBoardElement(document, parent), m_hitGroup(hitGroup) {
    m_kind = kind;
}

bool CMediaObjectBase::TakeFile(const wchar_t* path) {
    CMediaList* media = GetMediaList();
    const CString key = media && path && *path ? media->Add(path, true) : CString();
    if (key.IsEmpty()) return false;
    id = key;
    return true;
}

CString CMediaObjectBase::GetFilePath() {
    CMediaList* media = GetMediaList();
    return media && media->Find(id) ? media->GetFilePath(id) : CString();
}

void CMediaObjectBase::TakeRecordFile(CString& key, const CString& path) {
    CMediaList* media = GetMediaList();
    if (!media || path.IsEmpty() || media->Find(key)) return;
    // Only the media store's own extracted files are taken from a pasted record.
    const CString added = media->AddPasted(path);
    if (!added.IsEmpty()) key = added;
}

CDocElement* CMediaObjectBase::HitTest(int px, int py, UINT32& hitCode) {
    const CPoint point(px, py);
    CRect corner;
    GetCornerBox(corner);
    UINT32 part = 0;
    if (IsBoardMode() && corner.PtInRect(point))
        part = hit::kMediaCorner;
    else if (HitHandle(point, x, y))
        part = hit::kMediaTopLeft;
    else if (HitHandle(point, x + cx, y + cy))
        part = hit::kMediaBottomRight;
    else if (px >= x && px <= x + cx && py >= y && py <= y + cy)
        part = hit::kMediaBody;
    if (!part) return nullptr;
    hitCode = m_hitGroup | part;
    return this;
}

void CMediaObjectBase::DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) {
    if (!pDC) return;
    DrawCornerHandles(pDC, zoom, xOffset, yOffset, x, y, x + cx, y + cy);
    DrawCornerButton(pDC, zoom, xOffset, yOffset);
}

void CMediaObjectBase::WritePlayerHtml(CHtmlExportContext* context, int& counter, bool sound) {
    if (!context || !context->GetDC()) return;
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
    CString line;
    line.Format(
        L"<object id=\"MSMediaPlayer\"  classid=\"CLSID:22d6f312-b0f6-11d0-94ab-0080c74c7e95\"  "
        L"standby=\"Loading Microsoft Media Player components...\" type=\"application/x-oleobject\" "
        L"width=%d height=%d>\n",
        r.Width(), r.Height());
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

// --- audio -------------------------------------------------------------------------------------

CAudioObject::CAudioObject(CDocContext* document, CDocElement* parent, const wchar_t* path, uint32_t reserved_,
                           int32_t start_, int32_t end_)
    : CMediaObjectBase(document, parent, kKindAudio, hit::kAudioGroup), reserved(reserved_), start(start_), end(end_) {
    if (path && *path) {
        TakeFile(path);
        PrepareThumbnail();
    }
}

int CAudioObject::PrepareThumbnail() {
    AudioBitmap();
    return 1;
}

void CAudioObject::GetNaturalSize(CSize& size) {
    CDib* dib = AudioBitmap();
    size = dib ? CSize(dib->GetWidth(), std::abs(dib->GetHeight())) : CSize(1, 1);
}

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

void CAudioObject::ExportHtml(CHtmlExportContext* context, int& counter) {
    WritePlayerHtml(context, counter, true);
}

// --- video -------------------------------------------------------------------------------------

CVideoObject::CVideoObject(CDocContext* document, CDocElement* parent, const wchar_t* path, int32_t width,
                           int32_t height, const wchar_t* stillPath)
    : CMediaObjectBase(document, parent, kKindVideo, hit::kVideoGroup), nativeWidth(width), nativeHeight(height) {
    if (!path || !*path) return;
    TakeFile(path);
    CMediaList* media = GetMediaList();
    if (media && stillPath && *stillPath) stillKey = media->Add(stillPath, true);
}

void CVideoObject::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    ar >> nativeWidth >> nativeHeight >> duration >> startTime >> endTime >> reserved;
    if (mode == kRecordModeDocument || mode == kRecordModeSnapshot || mode == kRecordModeSelfContained) {
        ar >> stillKey >> reserved2;
        if (mode == kRecordModeDocument) SkipZeros(ar, kVideoDocumentZeros);
    } else if (mode == kRecordModeClipboard) {
        CString path, stillPath;
        ar >> path >> stillKey >> reserved2 >> stillPath;
        TakeRecordFile(id, path);
        TakeRecordFile(stillKey, stillPath);
    }
}

void CVideoObject::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    ar << nativeWidth << nativeHeight << duration << startTime << endTime << reserved;
    if (mode == kRecordModeDocument || mode == kRecordModeSnapshot || mode == kRecordModeSelfContained) {
        ar << stillKey << reserved2;
        if (mode == kRecordModeDocument) WriteZeros(ar, kVideoDocumentZeros);
    } else if (mode == kRecordModeClipboard) {
        CMediaList* media = GetMediaList();
        ar << GetFilePath() << stillKey << reserved2
           << (media && media->Find(stillKey) ? media->GetFilePath(stillKey) : CString());
    }
}

void CVideoObject::MarkMediaUsed(int mode) {
    CMediaList* media = GetMediaList();
    if (!media) return;
    media->MarkUsed(id);
    if ((mode == kRecordModeDocument || mode == kRecordModeSelfContained) && !stillKey.IsEmpty())
        media->MarkUsed(stillKey);
}

void CVideoObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC) return;
    CMediaList* media = GetMediaList();
    CEmbeddedFile* still = media && !stillKey.IsEmpty() ? media->Find(stillKey) : nullptr;
    CPicture* picture = still ? still->GetPicture() : nullptr;
    if (picture && !picture->IsEmpty()) {
        const CRect r = RectTwipsToPixels(pDC, zoom, x, y, x + cx, y + cy);
        picture->DrawTransparent(pDC, r.left + xOffset, r.top + yOffset, r.Width(), r.Height(), false);
    }
    CBoardElement::Draw(pDC, zoom, xOffset, yOffset, flag, tc);
}

bool CVideoObject::EditProperties() {
    return RunObjectPropertiesDialog(LoadLangString(IDS_VIDEO_PROPERTIES));
}

void CVideoObject::RenderToPicture(const CString& path) {
    const int w = std::max(nativeWidth, 1), h = std::max(nativeHeight, 1);
    CMemDC mem(w, h, kRenderFill);
    CMediaList* media = GetMediaList();
    CEmbeddedFile* still = media && !stillKey.IsEmpty() ? media->Find(stillKey) : nullptr;
    CPicture* picture = still ? still->GetPicture() : nullptr;
    if (picture && !picture->IsEmpty()) picture->DrawTransparent(&mem, 0, 0, w, h, false);
    mem.DeselectBitmap();
    CPictureWriter::SaveBitmap(mem.GetBitmap(), path);
}

void CVideoObject::ExportHtml(CHtmlExportContext* context, int& counter) {
    WritePlayerHtml(context, counter, false);
}
