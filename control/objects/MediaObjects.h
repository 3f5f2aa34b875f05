// The board objects that carry a sound, a video, an animation or a Flash file on a page:
// CAudioObject (kind 17), CVideoObject (kind 19), CFlcObject (kind 20, FLI/FLC) and
// CFlashObject (kind 30, a still of the movie, or the module's "IDB_FLASH" bitmap while the
// Flash player cannot make one). Each keeps its file in the
// document's media store and holds only the file's key as its element id. On the page an audio object shows the
// module's speaker bitmap ("IDB_AUDIO"), a video or animation object its still picture (a second entry of the store; an
// animation makes it from its start frame), each with the caption below. Both move by their body and resize by their
// top-left and bottom-right corners.
//
// A double click plays a sound in the small audio player, a video and an animation in their
// full-screen players, each with the host told that a dialog is open. A video without a still
// picture of its own grabs one through the video host (Video for Windows for ".AVI" and
// ".MPG", else the media player control); until one exists it shows only its caption and
// frame.
//
// Records after the base record, little-endian:
//   video: native width, native height (i32 each), duration, start and end time (f32
//          seconds), a reserved u32; modes 1, 2 and 5 add the still key (string) and a
//          reserved u32, mode 1 then three zero u32; mode 3 adds instead the file path,
//          the still key, the reserved u32 and the still path (strings of the store's
//          extracted files), from which a paste embeds the files again.
//   animation: the file's key again (string), native width, native height, a reserved
//          u32, start and end frame (i32), then the same tail as a video.
//   Flash: the still frame (u32), then the video's tail with the keep-still flag in place
//          of the reserved word.
//   audio: a reserved u32, start and end (i32 milliseconds); mode 1 adds four zero u32,
//          mode 3 the file path.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/drawing/BoardElement.h"

class CMediaObjectBase : public CBoardElement {
public:
    // Family of the hit codes: body, top-left and bottom-right corner, and in board mode
    // the corner button.
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    void DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) override;
    // Embeds the file and makes its key the id; false when the store takes no such file.
    bool TakeFile(const wchar_t* path) override;

    // The path of the store's extracted file; empty when the store has no such key.
    CString GetFilePath();

protected:
    CMediaObjectBase(CDocContext* document, CDocElement* parent, UINT16 kind, UINT32 hitGroup);
    // A clipboard record names a file the store does not know: embed it again.
    void TakeRecordFile(CString& key, const CString& path);
    // HTML: the file copied into the export's picture folder under the page's numbering,
    // and the player object naming it, sized as the object; controls shown for sound.
    void WritePlayerHtml(CHtmlExportContext* context, int& counter, bool sound);
    // The file copied for an HTML export under the page's numbering: its name in the
    // page, and the object's size in pixels.
    CString CopyForExport(CHtmlExportContext* context, int& counter, CSize& pixels);
    // Tells the host that a player opens (0) or has closed (1).
    void NotifyHost(int state);
    // The still picture of a video or an animation: its tail of the record, its drawing
    // over the object and its rendering at the native size.
    void LoadStillTail(CArchive& ar, int mode, CString& stillKey, uint32_t& reserved);
    void StoreStillTail(CArchive& ar, int mode, const CString& stillKey, uint32_t reserved);
    void MarkStillUsed(int mode, const CString& stillKey);
    void DrawStill(CDC* pDC, double zoom, int xOffset, int yOffset, const CString& stillKey);
    void RenderStill(const CString& path, const CString& stillKey, int width, int height);

private:
    UINT32 m_hitGroup;
};

class CAudioObject : public CMediaObjectBase {
public:
    // With a path, the file enters the media store and its key becomes the id.
    CAudioObject(CDocContext* document, CDocElement* parent, const wchar_t* path = L"", uint32_t reserved = 0,
                 int32_t start = 0, int32_t end = 0);

    bool IsAudio() const override { return true; }
    // The speaker bitmap's size (100 x 100 in the shipped modules).
    void GetNaturalSize(CSize& size) override;
    // Loads the speaker bitmap of the bound module when it is not loaded yet; always 1.
    int PrepareThumbnail() override;
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void MarkMediaUsed(int mode) override;
    // The speaker bitmap stretched over the object, then the caption.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    // The speaker and the caption over the object's rectangle, 32-pixel rounded.
    void RenderToPicture(const CString& path) override { RenderRectToPicture(path); }
    bool EditProperties() override;
    void ExportHtml(CHtmlExportContext* context, int& counter) override;
    // Plays the sound in the small player, the host told of the dialog around it.
    CDocElement* OnDblClick(int x, int y, UINT32& hitCode) override;

    uint32_t reserved = 0;
    int32_t start = 0;  // milliseconds
    int32_t end = 0;
};

class CVideoObject : public CMediaObjectBase {
public:
    // With a path, the file enters the media store and its key becomes the id; the still
    // path, when given, becomes the still picture.
    CVideoObject(CDocContext* document, CDocElement* parent, const wchar_t* path = L"", int32_t nativeWidth = 1,
                 int32_t nativeHeight = 1, const wchar_t* stillPath = L"");

    bool IsVideo() const override { return true; }
    void GetNaturalSize(CSize& size) override { size = CSize(nativeWidth, nativeHeight); }
    // Without a still, grabs the frame at the start time through the video host and keeps
    // it as a JPEG in the store, the duration and end time taken from the file; always 1.
    int PrepareThumbnail() override;
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    // The file; for documents (modes 1 and 5) the still too.
    void MarkMediaUsed(int mode) override;
    // The still over the object when the store has it, then the caption. While duration and
    // end time are both 0 the duration is probed first, once a session when it fails.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    bool EditProperties() override;
    // The still at the native size on the near-white fill.
    void RenderToPicture(const CString& path) override;
    void ExportHtml(CHtmlExportContext* context, int& counter) override;
    // Plays the file from the start to the end time in the full-screen player, the host
    // told of the dialog around it.
    CDocElement* OnDblClick(int x, int y, UINT32& hitCode) override;

    float duration = 0.0f;  // seconds
    float startTime = 0.0f;
    float endTime = 0.0f;
    uint32_t reserved = 0;
    int32_t nativeWidth = 1;  // pixels
    int32_t nativeHeight = 1;
    CString stillKey;
    uint32_t reserved2 = 0;

private:
    bool m_probeFailed = false;  // not stored: a failed probe is not repeated this session
};

class CFlcObject : public CMediaObjectBase {
public:
    // With a path, the file enters the media store, its key becomes the id and the start
    // frame becomes the still.
    CFlcObject(CDocContext* document, CDocElement* parent, const wchar_t* path = L"", int32_t nativeWidth = 1,
               int32_t nativeHeight = 1, uint32_t reserved = 0, int32_t startFrame = 0, int32_t endFrame = 0);

    bool IsVideo() const override { return true; }
    // Also takes the animation's size and makes the still.
    bool TakeFile(const wchar_t* path) override;
    void GetNaturalSize(CSize& size) override { size = CSize(nativeWidth, nativeHeight); }
    // Without a still, draws the start frame and keeps it as a JPEG in the store; always 1.
    int PrepareThumbnail() override;
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void MarkMediaUsed(int mode) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    bool EditProperties() override;
    void RenderToPicture(const CString& path) override;
    // Plays the file in the full-screen player, the host told of the dialog around it.
    CDocElement* OnDblClick(int x, int y, UINT32& hitCode) override;

    uint32_t reserved = 0;
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    int32_t nativeWidth = 1;  // pixels
    int32_t nativeHeight = 1;
    CString stillKey;
    uint32_t reserved2 = 0;
};

class CFlashObject : public CMediaObjectBase {
public:
    // With a path, the file enters the media store; the still is made at the first drawing.
    CFlashObject(CDocContext* document, CDocElement* parent, const wchar_t* path = L"");

    bool IsVideo() const override { return true; }
    void GetNaturalSize(CSize& size) override { size = CSize(400, 300); }
    int GetPointsNeeded() override { return 2; }
    int PrepareThumbnail() override { return 1; }
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void MarkMediaUsed(int mode) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    bool EditProperties() override;
    void RenderToPicture(const CString& path) override;
    void ExportHtml(CHtmlExportContext* context, int& counter) override;
    // Plays the movie over the screen, the host told of it; at once without the player.
    CDocElement* OnDblClick(int x, int y, UINT32& hitCode) override;
    // The end of a drag: a movie resized by a corner handle forgets its still, unless it keeps
    // it, so that the next drawing grabs one at the new size.
    int OnMouseUp(int x, int y, UINT32 hitCode) override;
    // White, then the still, or the "IDB_FLASH" bitmap without one; a still is grabbed
    // first when the Flash player is there.
    void DrawMovie(CDC* pDC, int left, int top, int width, int height);

    CString stillKey;
    uint32_t keepStill = 0;
    uint32_t stillFrame = 0;

private:
    int m_grabsLeft = 3;  // not stored
};
