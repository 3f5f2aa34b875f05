/*
 * Builds and draws the 288 clock pictures. Initialize loads the face and hand strips and checks
 * that the hand strip holds 24 cells of the faces' cell size. It then draws every picture side by
 * side into one bitmap and turns that into an image list with white as the mask colour. Both
 * drawing methods and GetIconSize call Initialize first: it returns at once after a success and
 * tries again after a failure. The scope holders release the bitmaps and memory DCs on every
 * return path.
 */
#include "uiframework/planner/PlannerClockIcons.h"
#include "platform/Module.h"

IMPLEMENT_DYNCREATE(CKvoPPlannerClockIcons, CObject)

namespace {

constexpr int kFaces = 48;
constexpr int kHands = 24;
// 24 hours times 12 five-minute steps.
constexpr int kPictures = 288;

// Owns a GDI object or a DC until the end of the scope.
struct Bitmap {
    HBITMAP handle = nullptr;
    ~Bitmap() {
        if (handle) DeleteObject(handle);
    }
};
struct MemoryDC {
    HDC handle = nullptr;
    HGDIOBJ old = nullptr;
    ~MemoryDC() {
        // The DC's earlier bitmap is put back before DeleteDC. old is cleared after a manual
        // reselect so this is not done twice.
        if (handle && old) SelectObject(handle, old);
        if (handle) DeleteDC(handle);
    }
};

HBITMAP LoadStrip(UINT id) {
    return (HBITMAP)LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
}

}  // namespace

CKvoPPlannerClockIcons::~CKvoPPlannerClockIcons() {
    if (m_hImages) ImageList_Destroy(m_hImages);
}

BOOL CKvoPPlannerClockIcons::Initialize() {
    if (m_bInitialized) return TRUE;
    Bitmap faces, hands, strip;
    faces.handle = LoadStrip(IDB_KVOP_PLANNER_CLOCK_FACES);
    hands.handle = LoadStrip(IDB_KVOP_PLANNER_CLOCK_HANDS);
    if (!faces.handle || !hands.handle) return FALSE;
    BITMAP faceInfo{}, handInfo{};
    GetObjectW(faces.handle, sizeof faceInfo, &faceInfo);
    GetObjectW(hands.handle, sizeof handInfo, &handInfo);
    // The cell width is the face strip's width divided by 48. Example: a strip 768 pixels wide
    // gives 16-pixel cells.
    int width = faceInfo.bmWidth / kFaces, height = faceInfo.bmHeight;
    // The hands must come in the faces' cell size.
    if (width <= 0 || height <= 0 || handInfo.bmWidth < width * kHands || handInfo.bmHeight < height) return FALSE;

    HDC screen = GetDC(nullptr);
    MemoryDC target, faceDC, handDC;
    target.handle = CreateCompatibleDC(screen);
    faceDC.handle = CreateCompatibleDC(screen);
    handDC.handle = CreateCompatibleDC(screen);
    strip.handle = CreateCompatibleBitmap(screen, width * kPictures, height);
    ReleaseDC(nullptr, screen);
    if (!target.handle || !faceDC.handle || !handDC.handle || !strip.handle) return FALSE;
    target.old = SelectObject(target.handle, strip.handle);
    faceDC.old = SelectObject(faceDC.handle, faces.handle);
    handDC.old = SelectObject(handDC.handle, hands.handle);
    SetBkColor(target.handle, RGB(255, 255, 255));
    SetTextColor(target.handle, RGB(0, 0, 0));

    // Each hour has one face for the minutes 0-20 and one with the hour hand further on for
    // 25-55; the minute hand goes over it by AND in the morning and by OR in the afternoon.
    for (int hour = 0, x = 0; hour < 24; ++hour) {
        for (int step = 0; step < 12; ++step, x += width) {
            // Example: hour 14, step 7 (minutes 35-39) uses face 29 and hand 19, combined by OR,
            // and becomes picture 175 = 14 × 12 + 7.
            int face = 2 * hour + (step > 4 ? 1 : 0);
            int hand = hour < 12 ? step : step + 12;
            BitBlt(target.handle, x, 0, width, height, faceDC.handle, face * width, 0, SRCCOPY);
            BitBlt(target.handle, x, 0, width, height, handDC.handle, hand * width, 0, hour < 12 ? SRCAND : SRCPAINT);
        }
    }
    // The strip is taken out of the target DC before it is added to the image list, and old is
    // cleared so the holder does not select it again.
    SelectObject(target.handle, target.old);
    target.old = nullptr;

    HIMAGELIST images = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, kPictures, 0);
    if (!images) return FALSE;
    if (ImageList_AddMasked(images, strip.handle, RGB(255, 255, 255)) < 0 ||
        ImageList_GetImageCount(images) != kPictures) {
        ImageList_Destroy(images);
        return FALSE;
    }
    m_hImages = images;
    m_nIconWidth = width;
    m_nIconHeight = height;
    // The flag is set only on full success, so every failed attempt is repeated on the next use.
    m_bInitialized = TRUE;
    return TRUE;
}

void CKvoPPlannerClockIcons::DrawIcon(CDC* dc, const CPoint& point, int hour, int minute) {
    Initialize();
    if (!m_hImages || !dc || !dc->GetSafeHdc()) return;
    // Example: 9:47 gives 9 × 12 + 9 = 117. An hour outside 0-23 falls outside the list and draws
    // nothing.
    int index = hour * 12 + minute / 5;
    if (index < 0 || index >= ImageList_GetImageCount(m_hImages)) return;
    ImageList_Draw(m_hImages, index, dc->GetSafeHdc(), point.x, point.y, ILD_NORMAL);
}

void CKvoPPlannerClockIcons::DrawIcon(CDC* dc, const CPoint& point, const COleDateTime& time) {
    Initialize();
    if (!m_hImages || !dc || !dc->GetSafeHdc()) return;
    DrawIcon(dc, point, time.GetHour(), time.GetMinute());
}

CSize CKvoPPlannerClockIcons::GetIconSize() {
    Initialize();
    return CSize(m_nIconWidth, m_nIconHeight);
}
