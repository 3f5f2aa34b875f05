/*
 * Turns an apparatus id into a shape that draws a metafile picture taken from the control's own
 * resources. The id-to-name table drives both the factory and the id list. The constructor runs
 * LoadMetafile, which copies the resource bytes through a temporary file into the document's media
 * store and keeps only the returned key. Load and Store carry that key in the shape record.
 * DrawShape and AspectRef look the picture up again through the key on each call, and
 * MarkMediaUsed flags the key's item as used.
 */
#include "control/shapes/chemistry/InstrumentPicture.h"

#include <algorithm>
#include <cstdlib>

#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/base/Picture.h"
#include "control/shapes/chemistry/Glassware.h"
#include "platform/Archive.h"

namespace {

// One id's resource name. The table below is searched linearly, so an id absent from it has no
// picture.
struct PictureName {
    UINT16 id;
    const wchar_t* name;
};

// Kept in ascending id order, because InstrumentPictureIds returns the ids in this order and
// promises them ascending. Each id must appear once, since NameOf stops at the first match.
constexpr PictureName kPictures[] = {
    {0x1c02, L"IDR_SHIGUAN2"},     {0x1c08, L"IDR_LIANGTONG"},    {0x1c0a, L"IDR_SHUICAO"},
    {0x1c0b, L"IDR_GANGUO"},       {0x1c0c, L"IDR_GANGUOQIAN"},   {0x1c0d, L"IDR_JIQIPING"},
    {0x1c0e, L"IDR_ZHUIXINGPING"}, {0x1c0f, L"IDR_XIQIPING"},     {0x1c10, L"IDR_SUANSHIDDG"},
    {0x1c11, L"IDR_JIANSHIDDG"},   {0x1c12, L"IDR_ANQUANLOUDOU"}, {0x1c13, L"IDR_FENYELOUDOU"},
    {0x1c14, L"IDR_LOUDOU"},       {0x1c15, L"IDR_LOUDOU2"},      {0x1c17, L"IDR_LIANJIEGUAN"},
    {0x1c18, L"IDR_CHONGJIEGUAN"}, {0x1c19, L"IDR_WANDAOGUAN"},   {0x1c1a, L"IDR_WANDAOGUAN2"},
    {0x1c1b, L"IDR_WANDAOGUAN3"},  {0x1c1c, L"IDR_UGGANZAOGUAN"}, {0x1c1e, L"IDR_JIAOTOUDIGUAN"},
    {0x1c20, L"IDR_PINGGAI"},      {0x1c21, L"IDR_PINGGAI2"},     {0x1c22, L"IDR_ZHENGFAMIN"},
    {0x1c23, L"IDR_BIAOMIANMIN"},  {0x1c24, L"IDR_GANZAOQI"},     {0x1c25, L"IDR_LONGNINGGUAN"},
    {0x1c26, L"IDR_SHIGUANJIA"},   {0x1c27, L"IDR_MUZHISGJ"},     {0x1c28, L"IDR_SHIMIANWANG"},
    {0x1c29, L"IDR_SANJIAOJIA"},   {0x1c2a, L"IDR_NISANJIAO"},    {0x1c2b, L"IDR_QIPUFASHENGQI"},
    {0x1c2c, L"IDR_JIUJINGDONG"},  {0x1c2d, L"IDR_HUOYAN"},       {0x1c2e, L"IDR_HUOYAN2"},
    {0x1c2f, L"IDR_HUOYAN3"},      {0x1c30, L"IDR_JJPD"},         {0x1c31, L"IDR_JJPDHUOYAN"},
    {0x1c32, L"IDR_TIEJIATAI"},    {0x1c33, L"IDR_TIEJIA"},       {0x1c34, L"IDR_PINGMIANTQ"},
    {0x1c35, L"IDR_RANSHAOSHAO"},  {0x1c36, L"IDR_YAOSHAO"},      {0x1c37, L"IDR_TIANPING"},
    {0x1c38, L"IDR_MUKUAI"},       {0x1c39, L"IDR_QIPAO"},        {0x1c3a, L"IDR_SHUIDI"},
};

constexpr wchar_t kResourceType[] = L"QIVINST";
// Compared with the first four bytes of a file, read as a little-endian 32-bit word.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
// Count of 32-bit words written as zeros after the media key in document records and skipped on
// load. Load and Store must agree on it.
constexpr int kReservedWords = 4;

const wchar_t* NameOf(UINT16 id) {
    for (const PictureName& p : kPictures)
        if (p.id == id) return p.name;
    return nullptr;
}

// The bytes of the named picture among the control's own resources (its Chinese language
// first, then whatever language the system finds); empty when it is missing.
std::vector<BYTE> ReadPictureResource(const wchar_t* name) {
    HMODULE module = GetOwnResourceHandle();
    // The simplified Chinese language is tried first. FindResourceW then lets the system pick
    // whichever language it finds for the same name and type.
    HRSRC found = FindResourceExW(module, kResourceType, name, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    if (!found) found = FindResourceW(module, name, kResourceType);
    if (!found) return {};
    const DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // A resource that fails to load or lock, or has zero size, is reported like a missing one, so
    // callers only test for an empty vector.
    if (!data || size == 0) return {};
    const BYTE* bytes = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(bytes, bytes + size);
}

// True for an existing regular file that starts with the placeable metafile key.
bool IsPlaceableMetafile(const CString& path) {
    // An empty path, a missing entry, a directory or a device all count as not a metafile, before
    // any file is opened.
    if (path.IsEmpty()) return false;
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return false;
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BYTE head[4] = {};
    DWORD read = 0;
    const BOOL ok = ReadFile(file, head, sizeof head, &read, nullptr);
    // The handle is closed right after the read, whatever the read returned; the result is judged
    // afterwards.
    CloseHandle(file);
    const uint32_t key = (uint32_t)head[0] | (uint32_t)head[1] << 8 | (uint32_t)head[2] << 16 | (uint32_t)head[3] << 24;
    // A file shorter than four bytes fails the byte-count test even when ReadFile succeeds.
    return ok && read == sizeof head && key == kPlaceableKey;
}

}  // namespace

CShapeElement* CreateInstrumentPicture(UINT16 id, CDocContext* d, CDocElement* p) {
    // Only ids listed in the picture table get a shape; others yield null so a caller can try
    // another family.
    return NameOf(id) ? new CShapeInstrumentPicture(d, p, id) : nullptr;
}

CShapeElement* CreateApparatus(UINT16 id, CDocContext* d, CDocElement* p) {
    // Glassware is asked first, so an id served by both families would become a drawn vessel; the
    // ids in the two shown tables do not overlap.
    if (CShapeElement* vessel = CreateGlassware(id, d, p)) return vessel;
    return CreateInstrumentPicture(id, d, p);
}

const std::vector<UINT16>& InstrumentPictureIds() {
    // Built from the table on the first call only. The function-local static is initialised once,
    // even with concurrent callers, and the returned reference stays valid.
    static const std::vector<UINT16> ids = [] {
        std::vector<UINT16> all;
        for (const PictureName& p : kPictures) all.push_back(p.id);
        return all;
    }();
    return ids;
}

CShapeInstrumentPicture::CShapeInstrumentPicture(CDocContext* d, CDocElement* p, UINT16 id) : CPresetShape(d, p, id) {
    // The picture is in the media store from construction on, so a newly placed shape can draw at
    // once.
    LoadMetafile();
}

CString& CShapeInstrumentPicture::GetResourceName(CString& name) const {
    const wchar_t* own = NameOf(shapeId);
    // Returns its argument so a call can be tested in place, as LoadMetafile does with IsEmpty.
    name = own ? own : L"";
    return name;
}

void CShapeInstrumentPicture::LoadMetafile() {
    // Cleared first, so every early return below leaves the shape with no picture rather than a
    // stale key.
    mediaKey.Empty();
    CString name;
    CMediaList* list = GetMediaList();
    if (GetResourceName(name).IsEmpty() || !list) return;
    const std::vector<BYTE> bytes = ReadPictureResource(name);
    // No empty media item stands for a missing picture: it would only be saved along.
    if (bytes.empty()) return;
    CString path;
    // The temporary file is named after the resource, with a .wmf extension, inside the temporary
    // directory.
    path.Format(L"%s\\%s.wmf", (const wchar_t*)GetTempDir(), (const wchar_t*)name);
    if (!WriteWholeFile(path, bytes)) return;
    mediaKey = list->Add(path, false);
    // The temporary file is removed once Add has returned, whether or not a key came back.
    DeleteFileForced(path);
}

void CShapeInstrumentPicture::Load(CArchive& ar, int mode) {
    CShapeElement::Load(ar, mode);
    // Stream order must match Store: the shape record, the key, then the mode's extra fields.
    ar >> mediaKey;
    if (mode == kRecordModeDocument) {
        // A loaded lesson always shows the control's own picture.
        LoadMetafile();
        // The reserved words are read only to move past them; their values are ignored. The key
        // just read has already been replaced by LoadMetafile.
        uint32_t reserved;
        for (int i = 0; i < kReservedWords; ++i) ar >> reserved;
    } else if (mode == kRecordModeClipboard) {
        CString path;
        ar >> path;
        CMediaList* list = GetMediaList();
        // A key already present in this document's store is kept and the path ignored. Without a
        // media list the key stays as read.
        if (list && !list->Find(mediaKey)) {
            // A pasted block names the file to take in: only a media store's own temporary
            // file that holds a placeable metafile is accepted.
            mediaKey =
                CMediaList::IsStoreTempFile(path) && IsPlaceableMetafile(path) ? list->Add(path, false) : CString();
        }
    }
}

void CShapeInstrumentPicture::Store(CArchive& ar, int mode) {
    CShapeElement::Store(ar, mode);
    // Store writes exactly what Load reads; other modes carry only the key.
    ar << mediaKey;
    if (mode == kRecordModeDocument) {
        for (int i = 0; i < kReservedWords; ++i) ar << (uint32_t)0;
    } else if (mode == kRecordModeClipboard) {
        CMediaList* list = GetMediaList();
        // Without a media list an empty path is written, which cannot pass the metafile check on
        // load.
        ar << (list ? list->GetFilePath(mediaKey) : CString());
    }
}

void CShapeInstrumentPicture::MarkMediaUsed(int mode) {
    CShapeElement::MarkMediaUsed(mode);
    // A shape without a picture has nothing to mark.
    if (mediaKey.IsEmpty()) return;
    if (CMediaList* list = GetMediaList()) list->MarkUsed(mediaKey);
}

void CShapeInstrumentPicture::AspectRef(CSize& size) {
    size = CSize(1, 1);
    CMediaList* list = GetMediaList();
    CEmbeddedFile* file = list && !mediaKey.IsEmpty() ? list->Find(mediaKey) : nullptr;
    if (!file) return;
    // The picture is fetched before its size is read. The 1 x 1 default stays only when the list,
    // the key or the item is missing.
    file->GetPicture();
    size = file->GetPictureSize();
}

void CShapeInstrumentPicture::DrawShape(CDC* pDC, double, CPointList* pts, UINT16, COLORREF, UINT16, COLORREF) {
    // Shapes without a key, and boxes of zero width or height, draw nothing.
    if (!pDC || !pts || pts->GetCount() < 2 || mediaKey.IsEmpty()) return;
    const POINT a = ListPoint(pts, 0), b = ListPoint(pts, 1);
    const int cx = std::abs(a.x - b.x), cy = std::abs(a.y - b.y);
    if (cx == 0 || cy == 0) return;
    CMediaList* list = GetMediaList();
    CEmbeddedFile* file = list ? list->Find(mediaKey) : nullptr;
    CPicture* picture = file ? file->GetPicture() : nullptr;
    if (!picture || picture->IsEmpty()) return;
    // The box is given by its top-left corner and size, while a and b go in drag order so the
    // picture can be mirrored or flipped to match.
    picture->DrawTransparentPart(pDC, std::min(a.x, b.x), std::min(a.y, b.y), cx, cy, a.x, a.y, b.x, b.y, true);
}
