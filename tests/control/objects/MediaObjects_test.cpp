// The sound, video and animation objects: their records in every mode, the stills of a
// video and an animation, hit codes, drawing, and the player object of an HTML export.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "control/base/Units.h"
#include "control/drawing/BoardElementExport.h"
#include "control/base/HitCodes.h"
#include "control/objects/FlashHostWnd.h"
#include "control/objects/MediaObjects.h"
#include "control/objects/StrokeAnimObject.h"
#include "control/document/QivPage.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/FlcFiles.h"
#include "tests/control/objects/ObjectWorld.h"
#include "tests/control/objects/VideoFiles.h"

namespace {

// Fixture that adds media files in its own temporary folder to ObjectTest's two documents, and
// helpers that put sound, video and animation objects on the first page's list. gtest runs SetUp
// before each test, so every test gets these files written again.
class MediaObjectTest : public ObjectTest {
protected:
    // What the objects' HTML export of the page "lesson" writes, its files folder made; the
    // counter numbers the objects on.
    std::wstring ExportedHtml(CDC* dc, std::initializer_list<CBoardElement*> objects, int& counter) {
        // The archive writes into this memory file. The inner block ends the archive's scope
        // before the text is read back.
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // The context gets the page name and the folder with a trailing separator. Exported
            // files are named from the page name, for example "lesson.files/lesson00000004.wav".
            CHtmlExportContext context(dc, &ar, L"lesson", m_folder / L"");
            ::CreateDirectoryW((m_folder / L"lesson.files").c_str(), nullptr);
            // Each object takes one number from the shared counter. In
            // HtmlExportCopiesTheFileAndWritesAPlayer the sound and video start at 4 and leave it
            // at 6, so their files are numbered 4 and 5.
            for (CBoardElement* object : objects) object->ExportHtml(&context, counter);
            // Closing flushes the archive's buffer into the memory file. Without this, the length
            // read below could miss the last bytes.
            ar.Close();
        }
        // The text is wide characters of two bytes each. A buffer of 200 bytes therefore becomes
        // 100 characters, and the whole byte length is read into that buffer.
        std::wstring html((size_t)file.GetLength() / 2, L'\0');
        file.SeekToBegin();
        file.Read(html.data(), (UINT)file.GetLength());
        return html;
    }
    void SetUp() override {
        ObjectTest::SetUp();
        m_sound = m_folder / L"bell.wav";
        m_clip = m_folder / L"clip.avi";
        m_still = m_folder / L"still.bmp";
        // The sound and clip are only a RIFF tag and a few bytes, not playable media. The tests
        // compare their bytes through FileText, so each file's content must be distinct.
        ASSERT_TRUE(picfiles::WriteFile(m_sound, Bytes{'R', 'I', 'F', 'F', 1, 2, 3}));
        ASSERT_TRUE(picfiles::WriteFile(m_clip, Bytes{'R', 'I', 'F', 'F', 4, 5, 6, 7}));
        ASSERT_TRUE(picfiles::WriteFile(m_still, picfiles::Bmp24(40, 30)));
        // An animation of 40 x 30 whose frames are plain red, green and blue.
        m_animation = m_folder / L"rgb.flc";
        // Frame k fills every pixel with palette index k + 1, so frame 0 is red, frame 1 green and
        // frame 2 blue. A start frame of 1 therefore shows green.
        std::vector<flcfiles::Frame> frames(3);
        for (int k = 0; k < 3; ++k) {
            frames[k].pixels.assign(40 * 30, (uint8_t)(k + 1));
            frames[k].palette[1] = {255, 0, 0};
            frames[k].palette[2] = {0, 255, 0};
            frames[k].palette[3] = {0, 0, 255};
        }
        // The frames are 40 x 30, which becomes the animation's natural size. A failed write stops
        // the test before any object refers to the file.
        ASSERT_TRUE(picfiles::WriteFile(m_animation, flcfiles::Encode(frames, 40, 30, false, 50)));
    }
    CFlcObject* AddAnimation(int start = 1, int end = 3) {
        // start and end are the frame range that is stored and passed to the player, 1 and 3 by
        // default.
        auto* animation = new CFlcObject(m_doc.doc(), m_list, m_animation.c_str(), 1, 1, 0, start, end);
        // The rectangle is left, top, right and bottom in twips: 1500 x 1125. That is 4:3, the
        // same shape as the 40 x 30 frames.
        animation->SetRect(1440, 1440, 2940, 2565);
        m_list->Add(animation);
        return animation;
    }
    CAudioObject* AddSound() {
        auto* sound = new CAudioObject(m_doc.doc(), m_list, m_sound.c_str(), 0, 0, 0);
        // A 1500-twip square. HitCodesOfTheTwoFamilies places its probe points relative to these
        // edges.
        sound->SetRect(1440, 1440, 2940, 2940);
        m_list->Add(sound);
        return sound;
    }
    CVideoObject* AddVideo(bool withStill = true) {
        // When withStill is false the still path is empty. The object then has no still key, and
        // drawing shows nothing but its caption.
        auto* video =
            new CVideoObject(m_doc.doc(), m_list, m_clip.c_str(), 320, 240, withStill ? m_still.c_str() : L"");
        // 3000 x 2250 twips, 4:3 like the 320 x 240 native size given to the constructor.
        video->SetRect(1440, 1440, 4440, 3690);
        m_list->Add(video);
        return video;
    }
    // The list's record in the given mode as bytes. Storing a loaded copy must reproduce these
    // bytes exactly.
    Bytes StoreList(CBoardElementList& list, int mode) {
        return StoredBytes([&](CArchive& ar) { list.Store(ar, mode); });
    }

    picfiles::Folder m_folder;
    std::wstring m_sound, m_clip, m_still, m_animation;
};

std::string FileText(const CString& path) {
    FILE* f = _wfopen(path, L"rb");
    if (!f) return "<none>";
    std::string s;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) s.append(buffer, n);
    fclose(f);
    return s;
}

}  // namespace

// Sound and video records must load back equal in modes 1 and 2. A mode 3 record loaded into a
// second document must embed the referenced files there again.
TEST_F(MediaObjectTest, RecordsRoundTripAndAClipboardCopyReEmbedsTheFiles) {
    CAudioObject* sound = AddSound();
    CVideoObject* video = AddVideo();
    ASSERT_NE(m_media.Find(sound->id), nullptr);
    ASSERT_NE(m_media.Find(video->id), nullptr);
    // Constructing a video with a still path puts that picture into the media list under stillKey.
    ASSERT_NE(m_media.Find(video->stillKey), nullptr) << "the still path is the still";
    sound->start = 1500;
    video->startTime = 2.5f;
    video->SetCaption(L"Clip", 1);
    // For each mode the list is stored, loaded into a fresh list of the same document, checked
    // field by field, then stored again. That second store must match byte for byte.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const Bytes first = StoreList(*m_list, mode);
        CBoardElementList copy(m_doc.doc());
        LoadFromBytes(first, [&](CArchive& ar) { copy.Load(ar, mode); });
        ASSERT_EQ(copy.GetCount(), 2);
        auto* s = dynamic_cast<CAudioObject*>(copy.GetElement(0));
        auto* v = dynamic_cast<CVideoObject*>(copy.GetElement(1));
        ASSERT_NE(s, nullptr);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(s->id, sound->id);
        EXPECT_EQ(s->start, 1500);
        EXPECT_EQ(v->stillKey, video->stillKey);
        EXPECT_EQ(v->startTime, 2.5f);
        EXPECT_EQ(v->nativeWidth, 320);
        EXPECT_EQ(v->GetCaption(), CString(L"Clip"));
        EXPECT_EQ(StoreList(copy, mode), first);
        // The loaded objects are deleted before the copy list leaves scope.
        copy.DeleteAll();
    }
    // A document record of a sound ends with four zero words, of a video with the still
    // key, a reserved word and three zero words.
    const Bytes soundRecord = StoredBytes([&](CArchive& ar) { sound->Store(ar, 1); });
    // The last 16 bytes of a sound's mode 1 record are four zero DWORDs.
    EXPECT_EQ(Bytes(soundRecord.end() - 16, soundRecord.end()), Bytes(16, 0));
    const Bytes videoRecord = StoredBytes([&](CArchive& ar) { video->Store(ar, 1); });
    // The expected video tail is built with the same archive operators: the still key, then four
    // DWORDs of zero. The reserved word is zero here.
    const Bytes stillTail =
        StoredBytes([&](CArchive& ar) { ar << video->stillKey << (DWORD)0 << (DWORD)0 << (DWORD)0 << (DWORD)0; });
    ASSERT_GT(videoRecord.size(), stillTail.size());
    EXPECT_EQ(Bytes(videoRecord.end() - stillTail.size(), videoRecord.end()), stillTail);

    // The clipboard record names the store's files; another document embeds both again.
    const Bytes clip = StoreList(*m_list, 3);
    // m_doc2 has its own media list, m_media2. Loading there shows what a paste into another
    // document embeds.
    CBoardElementList other(m_doc2.doc());
    LoadFromBytes(clip, [&](CArchive& ar) { other.Load(ar, 3); });
    ASSERT_EQ(other.GetCount(), 2);
    auto* pasted = dynamic_cast<CVideoObject*>(other.GetElement(1));
    ASSERT_NE(pasted, nullptr);
    // Three entries: the clip, its still and the sound.
    EXPECT_EQ(m_media2.GetCount(), 3);
    EXPECT_EQ(FileText(pasted->GetFilePath()), FileText(m_clip.c_str()));
    EXPECT_NE(m_media2.Find(pasted->stillKey), nullptr);
    EXPECT_EQ(FileText(static_cast<CAudioObject*>(other.GetElement(0))->GetFilePath()), FileText(m_sound.c_str()));
    other.DeleteAll();

    // Only the store's own files are taken from a pasted record.
    const Bytes foreign = StoredBytes([&](CArchive& ar) {
        CAudioObject stray(m_doc2.doc(), nullptr);
        stray.Store(ar, 2);
        ar << CString(m_sound.c_str());
    });
    CAudioObject loaded(m_doc2.doc(), nullptr);
    LoadFromBytes(foreign, [&](CArchive& ar) { loaded.Load(ar, 3); });
    // Loading does not take that path, so the object ends up with an empty file path.
    EXPECT_EQ(loaded.GetFilePath(), CString()) << "a file outside the store is not embedded";
}

TEST_F(MediaObjectTest, AVideoWithoutAStillShowsOnlyItsCaption) {
    CVideoObject* video = AddVideo(false);
    EXPECT_TRUE(video->stillKey.IsEmpty()) << "no player makes one";
    // With no still key, PrepareThumbnail still returns 1.
    EXPECT_EQ(video->PrepareThumbnail(), 1);
    CSize natural;
    video->GetNaturalSize(natural);
    EXPECT_EQ(natural, CSize(320, 240));
    DrawCanvas canvas(400, 300);
    video->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    // No caption is set, so nothing is drawn. All 400 x 300 = 120000 pixels stay white.
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 400 * 300);

    CVideoObject* shown = AddVideo(true);
    DrawCanvas second(400, 300);
    shown->Draw(second.dc(), 1.0, 0, 0, 0, nullptr);
    // The object's rectangle converted to canvas pixels at zoom 1.0, used to count pixels inside
    // and beside it.
    const CRect r = RectTwipsToPixels(second.dc(), 1.0, shown->x, shown->y, shown->x + shown->cx, shown->y + shown->cy);
    // The still fills the rectangle, so no white pixel remains inside it.
    EXPECT_EQ(second.Count(RGB(255, 255, 255), r.left, r.top, r.right, r.bottom), 0) << "the still covers the object";
    // The strip left of the object, r.left columns by 300 rows, stays fully white.
    EXPECT_EQ(second.Count(RGB(255, 255, 255), 0, 0, r.left, 300), r.left * 300) << "and nothing beside it";

    const std::wstring out = m_folder / L"render.bmp";
    // The render takes the native size, 320 x 240, not the object's on-page size.
    shown->RenderToPicture(out.c_str());
    CPicture back;
    ASSERT_TRUE(back.Load(out.c_str()));
    EXPECT_EQ(back.GetSize(), CSize(320, 240));
}

TEST_F(MediaObjectTest, ASoundShowsTheSpeakerOfTheLanguageModule) {
    CAudioObject* sound = AddSound();
    CSize natural;
    sound->GetNaturalSize(natural);
    // A sound's natural size is 100 x 100, whatever the file holds.
    EXPECT_EQ(natural, CSize(100, 100));
    DrawCanvas canvas(300, 300);
    sound->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    const CRect r = RectTwipsToPixels(canvas.dc(), 1.0, sound->x, sound->y, sound->x + sound->cx, sound->y + sound->cy);
    const int inside = (r.Width()) * (r.Height());
    // Fewer white pixels than the rectangle's area means the speaker picture was drawn inside it.
    EXPECT_LT(canvas.Count(RGB(255, 255, 255), r.left, r.top, r.right, r.bottom), inside) << "the speaker is drawn";
    // Everything right of the object, from r.right to 300, stays white.
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255), r.right, 0, 300, 300), (300 - r.right) * 300);
}

// A sound and a stroke animation render their own rectangle (the caption under it left
// out) at 100 %, the width rounded up to 32 pixels; the added strip stays near-white.
TEST_F(MediaObjectTest, SoundsAndStrokeAnimationsRenderTheirRectangleRoundedTo32Pixels) {
    CAudioObject* sound = AddSound();
    auto* animation = new CStrokeAnimObject(m_doc.doc(), m_list);
    // One stroke of four points tracing a square, so the render has something to draw.
    animation->strokes.strokeCount = 1;
    animation->strokes.strokes[0].pointCount = 4;
    const POINT square[] = {{10, 10}, {86, 10}, {86, 86}, {10, 86}};
    for (int i = 0; i < 4; ++i) animation->strokes.strokes[0].points[i] = square[i];
    // Placed at 1440, 4320, 1500 x 1035 twips.
    animation->SetRect(1440, 4320, 2940, 5355);
    m_list->Add(animation);
    for (CBoardElement* object : std::initializer_list<CBoardElement*>{sound, animation}) {
        SCOPED_TRACE(object == sound ? "sound" : "stroke animation");
        const CString path = (m_folder / L"rendered.bmp").c_str();
        object->RenderToPicture(path);
        CPicture picture;
        ASSERT_TRUE(picture.Load(path));
        // RenderToPicture takes no device context, so the expected pixel size comes from the
        // desktop window.
        const CRect r = WndRectTwipsToPixels(CWnd::GetDesktopWindow(), 1.0, object->x, object->y,
                                             object->x + object->cx, object->y + object->cy);
        // The assertion keeps the rounding case meaningful. A width that is already a multiple of
        // 32 would leave no strip to check.
        ASSERT_NE(r.Width() % 32, 0) << "a width that needs rounding";
        // The width rounds up to the next multiple of 32 and the height is unchanged. A 100-pixel
        // width gives (100 + 31) / 32 * 32 = 128.
        const CSize size((r.Width() + 31) / 32 * 32, r.Height());
        ASSERT_EQ(picture.GetSize(), size);
        DrawCanvas canvas(size.cx, size.cy);
        picture.Draw(canvas.dc(), 0, 0, size.cx, size.cy);
        // Every pixel of the strip from r.Width() to the rounded width is RGB(0xFE, 0xFE, 0xFE).
        EXPECT_EQ(canvas.Count(RGB(0xFE, 0xFE, 0xFE), r.Width(), 0, size.cx, size.cy), (size.cx - r.Width()) * size.cy);
        // Fewer near-white pixels in the object's own columns than their full count means the
        // object was drawn there.
        EXPECT_LT(canvas.Count(RGB(0xFE, 0xFE, 0xFE), 0, 0, r.Width(), size.cy), r.Width() * size.cy)
            << "the object is drawn";
    }
}

TEST_F(MediaObjectTest, HitCodesOfTheTwoFamilies) {
    CAudioObject* sound = AddSound();  // 1440..2940 both ways
    // One probe point: whether board mode is on, and the part code expected, with 0 meaning no
    // hit.
    struct Case {
        const char* what;
        bool board;
        CPoint at;
        UINT32 part;
    };
    // The handle probes lie 40 twips outside a corner. The corner button probe lies 100 twips
    // beyond the top right and counts only in board mode.
    const Case cases[] = {
        {"body", false, {2000, 2000}, hit::kMediaBody},
        {"top left", false, {1440 - 40, 1440 - 40}, hit::kMediaTopLeft},
        {"bottom right", false, {2940 + 40, 2940 + 40}, hit::kMediaBottomRight},
        {"corner button in board mode", true, {2940 + 100, 1440 - 100}, hit::kMediaCorner},
        {"corner button's place outside board mode", false, {2940 + 100, 1440 - 100}, 0},
        {"outside", false, {3500, 2000}, 0},
    };
    // A video built from only its document and list, given the same square as the sound.
    CVideoObject* video = new CVideoObject(m_doc.doc(), m_list);
    video->SetRect(1440, 1440, 2940, 2940);
    m_list->Add(video);
    CFlcObject* animation = AddAnimation();
    // The animation's rectangle is reset to the same square so that every case applies to all
    // three objects.
    animation->SetRect(1440, 1440, 2940, 2940);
    for (CBoardElement* object : {static_cast<CBoardElement*>(sound), static_cast<CBoardElement*>(video),
                                  static_cast<CBoardElement*>(animation)}) {
        // The sound answers with the audio group. The video and the animation both answer with the
        // video group, since IsAudio is false for them.
        const UINT32 family = object->IsAudio() ? hit::kAudioGroup : hit::kVideoGroup;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (object->IsAudio() ? " (sound)" : " (video)"));
            // The board mode flag is global, so it is saved and restored around each probe.
            // Otherwise later cases and tests would see the changed flag.
            const int saved = IsBoardMode();
            SetBoardModeFlag(c.board ? 1 : 0);
            // A marker value. A miss must leave the code untouched, while a hit returns the group
            // ORed with the part.
            UINT32 code = 0xDEAD;
            CDocElement* hit = object->HitTest(c.at.x, c.at.y, code);
            SetBoardModeFlag(saved);
            EXPECT_EQ(code, c.part ? family | c.part : 0xDEADu) << "no hit leaves the code";
            EXPECT_EQ(hit, c.part ? object : nullptr);
        }
    }
    // The body moves the object, the corners resize it.
    State().dragPoint = CPoint(2000, 2000);
    sound->OnMouseMove(2100, 2050, hit::kAudioGroup | hit::kMediaBody);
    EXPECT_EQ(sound->GetRect(), CRect(1540, 1490, 3040, 2990));
    // The bottom-right handle puts that corner at the pointer and keeps the top-left corner,
    // giving 1540, 1490, 4000, 4000.
    sound->OnMouseMove(4000, 4000, hit::kAudioGroup | hit::kMediaBottomRight);
    EXPECT_EQ(sound->GetRect(), CRect(1540, 1490, 4000, 4000));
}

TEST_F(MediaObjectTest, HtmlExportCopiesTheFileAndWritesAPlayer) {
    CAudioObject* sound = AddSound();
    CVideoObject* video = AddVideo();
    DrawCanvas canvas(10, 10);
    // Numbering starts at 4, so the sound's file is lesson00000004.wav, the video's is
    // lesson00000005.avi, and the counter ends at 6.
    int counter = 4;
    const std::wstring html = ExportedHtml(canvas.dc(), {sound, video}, counter);
    EXPECT_EQ(counter, 6);
    // The sound's 1500-twip square in canvas pixels. These are the width and height the player tag
    // is expected to carry.
    const CRect r = RectTwipsToPixels(canvas.dc(), 1.0, 1440, 1440, 2940, 2940);
    const std::wstring soundOpen =
        L"<object id=\"MSMediaPlayer\"  classid=\"CLSID:22d6f312-b0f6-11d0-94ab-0080c74c7e95\"  "
        L"standby=\"Loading Microsoft Media Player components...\" type=\"application/x-oleobject\" width=" +
        std::to_wstring(r.Width()) + L" height=" + std::to_wstring(r.Height()) +
        L">\n"
        L"<param name=\"FileName\" value=\"./lesson.files/lesson00000004.wav\">\n"
        L"<param name=\"AutoStart\" VALUE=\"False\">\n"
        L"<param name=\"AutoSize\" value=\"0\">\n"
        L"<param name=\"ShowPositionControls\" value=\"0\">\n"
        L"<param name=\"ShowControls\" value=\"1\">\n"
        L"<param name=\"ShowDisplay\" value=\"0\">\n"
        L"<param name=\"ShowStatusBar\" value=\"1\">\n"
        L"<param Name=\"AnimationAtStart\" Value=\"false\">\n"
        L"<param Name=\"TransparentAtStart\" Value=\"false\">\n"
        L"</object>\n";
    // The sound's fragment comes first and must match exactly, parameters and line breaks
    // included.
    EXPECT_EQ(html.substr(0, soundOpen.size()), soundOpen);
    EXPECT_NE(html.find(L"value=\"./lesson.files/lesson00000005.avi\">\n"), std::wstring::npos);
    // The video's player is written with controls hidden, unlike the sound's, which shows them.
    EXPECT_NE(html.find(L"<param name=\"ShowControls\" value=\"0\">\n"), std::wstring::npos) << "no controls on video";
    // The export copies each media file byte for byte into the files folder under its numbered
    // name.
    EXPECT_EQ(FileText((m_folder / L"lesson.files\\lesson00000004.wav").c_str()), FileText(m_sound.c_str()));
    EXPECT_EQ(FileText((m_folder / L"lesson.files\\lesson00000005.avi").c_str()), FileText(m_clip.c_str()));
    ::DeleteFileW((m_folder / L"lesson.files\\lesson00000004.wav").c_str());
    ::DeleteFileW((m_folder / L"lesson.files\\lesson00000005.avi").c_str());
    ::RemoveDirectoryW((m_folder / L"lesson.files").c_str());
}

TEST_F(MediaObjectTest, AnAnimationShowsItsStartFrameAndKeepsItsFilesInEveryRecord) {
    // Frames 1 to 3. The start frame, 1, is the green one.
    CFlcObject* animation = AddAnimation(1, 3);
    ASSERT_NE(m_media.Find(animation->id), nullptr);
    CSize natural;
    animation->GetNaturalSize(natural);
    // The natural size comes from the file's 40 x 30 frames.
    EXPECT_EQ(natural, CSize(40, 30)) << "the size of the file's frames";
    EXPECT_TRUE(animation->IsVideo());
    CEmbeddedFile* still = m_media.Find(animation->stillKey);
    // The constructor decodes the start frame and stores it as the still.
    ASSERT_NE(still, nullptr) << "the start frame became the still";
    ASSERT_NE(still->GetPicture(), nullptr);
    EXPECT_EQ(still->GetPicture()->GetSize(), CSize(40, 30));
    DrawCanvas canvas(300, 300);
    animation->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    const CRect r = RectTwipsToPixels(canvas.dc(), 1.0, animation->x, animation->y, animation->x + animation->cx,
                                      animation->y + animation->cy);
    // The centre pixel of the drawn rectangle. The loose bounds of 60 and 200 allow for scaling
    // the 40 x 30 still up to the object's size.
    const COLORREF middle = canvas.Pixel(r.CenterPoint().x, r.CenterPoint().y);
    EXPECT_LT(GetRValue(middle), 60);
    EXPECT_GT(GetGValue(middle), 200) << "frame 1 is green";
    EXPECT_LT(GetBValue(middle), 60);

    // Records: the key is stored again after the base record; the document tail is the
    // still key, a reserved word and three zero words.
    animation->SetCaption(L"Loop", 1);
    // The same round trip as for sound and video: load in modes 1 and 2, check the key, frames and
    // width, and store again to the same bytes.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const Bytes first = StoredBytes([&](CArchive& ar) { m_list->Store(ar, mode); });
        CBoardElementList copy(m_doc.doc());
        LoadFromBytes(first, [&](CArchive& ar) { copy.Load(ar, mode); });
        ASSERT_EQ(copy.GetCount(), 1);
        auto* loaded = dynamic_cast<CFlcObject*>(copy.GetElement(0));
        ASSERT_NE(loaded, nullptr) << "the factory makes kind 20";
        EXPECT_EQ(loaded->id, animation->id);
        EXPECT_EQ(loaded->stillKey, animation->stillKey);
        EXPECT_EQ(loaded->startFrame, 1);
        EXPECT_EQ(loaded->endFrame, 3);
        EXPECT_EQ(loaded->nativeWidth, 40);
        EXPECT_EQ(StoredBytes([&](CArchive& ar) { copy.Store(ar, mode); }), first);
        copy.DeleteAll();
    }
    const Bytes record = StoredBytes([&](CArchive& ar) { animation->Store(ar, 1); });
    // The expected mode 1 tail is built with the archive operators: the id, width 40, height 30, a
    // zero DWORD, start 1, end 3, the still key, then four zero DWORDs.
    const Bytes tail = StoredBytes([&](CArchive& ar) {
        ar << animation->id << (int32_t)40 << (int32_t)30 << (DWORD)0 << (int32_t)1 << (int32_t)3 << animation->stillKey
           << (DWORD)0 << (DWORD)0 << (DWORD)0 << (DWORD)0;
    });
    ASSERT_GT(record.size(), tail.size());
    EXPECT_EQ(Bytes(record.end() - tail.size(), record.end()), tail);

    // Only documents keep the still; snapshots and the clipboard mark the file alone.
    for (auto [mode, used] : {std::pair{1, 2}, std::pair{5, 2}, std::pair{2, 1}, std::pair{3, 1}}) {
        // Used marks are cleared each time so counts from earlier modes do not add up.
        m_media.ClearUsed();
        animation->MarkMediaUsed(mode);
        EXPECT_EQ(m_media.CountUsed(), used) << "mode " << mode;
    }

    // Pasted into the same document the key stays; into another both files come again.
    const Bytes clip = StoredBytes([&](CArchive& ar) { m_list->Store(ar, 3); });
    // Pasted into its own document, the object keeps its id and the media list stays at two
    // entries. No file is added again.
    CBoardElementList same(m_doc.doc());
    LoadFromBytes(clip, [&](CArchive& ar) { same.Load(ar, 3); });
    ASSERT_EQ(same.GetCount(), 1);
    EXPECT_EQ(same.GetElement(0)->id, animation->id);
    EXPECT_EQ(m_media.GetCount(), 2);
    same.DeleteAll();
    // Pasted into the second document, both the animation file and its still are embedded there.
    CBoardElementList other(m_doc2.doc());
    LoadFromBytes(clip, [&](CArchive& ar) { other.Load(ar, 3); });
    ASSERT_EQ(other.GetCount(), 1);
    auto* pasted = dynamic_cast<CFlcObject*>(other.GetElement(0));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(m_media2.GetCount(), 2);
    EXPECT_EQ(FileText(pasted->GetFilePath()), FileText(m_animation.c_str()));
    EXPECT_NE(m_media2.Find(pasted->stillKey), nullptr);
    other.DeleteAll();
}

TEST_F(MediaObjectTest, AnAnimationThatCannotBeDecodedHasNoStill) {
    const std::wstring damaged = m_folder / L"damaged.flc";
    // Only a short header-like start, so decoding fails.
    ASSERT_TRUE(picfiles::WriteFile(damaged, Bytes{'F', 'L', 'C', 0, 1, 2}));
    CFlcObject animation(m_doc.doc(), nullptr, damaged.c_str());
    // The file is still stored even though no frame could be read.
    EXPECT_NE(m_media.Find(animation.id), nullptr) << "the file is kept";
    EXPECT_TRUE(animation.stillKey.IsEmpty());
    // With no still key, PrepareThumbnail returns 1.
    EXPECT_EQ(animation.PrepareThumbnail(), 1);
    const std::wstring out = m_folder / L"render.bmp";
    animation.RenderToPicture(out.c_str());
    CPicture back;
    ASSERT_TRUE(back.Load(out.c_str()));
    // Rendering with nothing to draw produces a 1 x 1 picture.
    EXPECT_EQ(back.GetSize(), CSize(1, 1));
}

TEST_F(MediaObjectTest, DoubleClickingAnAnimationPlaysItWithTheHostTold) {
    CFlcObject* animation = AddAnimation(1, 3);
    std::vector<std::wstring> played;
    // The fake dialog records the path and range it plays. It checks that the frame's last dialog
    // state is 0 at that moment.
    m_dialogs.playAnimation = [&](const CString& path, int start, int end) {
        played.push_back(std::wstring(path.GetString()) + L" " + std::to_wstring(start) + L"-" + std::to_wstring(end));
        ASSERT_FALSE(m_doc.frame.dialogStates.empty());
        EXPECT_EQ(m_doc.frame.dialogStates.back(), 0) << "told before the dialog";
    };
    const CString file = animation->GetFilePath();
    // A double click 100 twips inside the object's corner reaches the animation and returns 1.
    EXPECT_EQ(m_doc.page().OnLButtonDblClk(animation->x + 100, animation->y + 100), 1);
    EXPECT_EQ(played, std::vector<std::wstring>{std::wstring(file.GetString()) + L" 1-3"});
    // The host sees 0 before the player and 1 after it.
    EXPECT_EQ(m_doc.frame.dialogStates, (std::vector<int>{0, 1}));
    // A double click opens no properties dialog, so no frame command is recorded.
    EXPECT_TRUE(m_doc.frame.frameCommands.empty()) << "no properties dialog";
    UINT32 flag = 0;
    // Calling OnDblClick directly returns the object, sets the flag to 1 and plays once more. That
    // adds a second pair of 0 and 1 to the dialog states.
    EXPECT_EQ(animation->OnDblClick(0, 0, flag), animation) << "the Play command's way";
    EXPECT_EQ(flag, 1u);
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(m_doc.frame.dialogStates, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(MediaObjectTest, AMovieResizedByACornerForgetsItsStillUnlessItKeepsIt) {
    // One mouse-up case: the hit code, the keepStill value and whether stillKey should survive.
    const struct {
        const char* what;
        UINT32 code;
        uint32_t keep;
        bool kept;
    } cases[] = {
        {"bottom-right handle", hit::kVideoGroup | hit::kMediaBottomRight, 0, false},
        {"top-left handle", hit::kVideoGroup | hit::kMediaTopLeft, 0, false},
        {"a still it keeps", hit::kVideoGroup | hit::kMediaBottomRight, 1, true},
        {"a move by the body", hit::kVideoGroup | hit::kMediaBody, 0, true},
        {"another group's handle code", hit::kAudioGroup | hit::kMediaBottomRight, 0, true},
    };
    for (const auto& c : cases) {
        // A fresh movie object for each case, given a still key so there is one to lose.
        CFlashObject flash(m_doc.doc(), m_list);
        flash.stillKey = L"still-key";
        flash.keepStill = c.keep;
        // OnMouseUp returns 1 in every case. Only video-group corner handles with keepStill at 0
        // clear the key.
        EXPECT_EQ(flash.OnMouseUp(0, 0, c.code), 1) << c.what;
        EXPECT_EQ(flash.stillKey.IsEmpty(), !c.kept) << c.what;
    }
}

TEST_F(MediaObjectTest, WithoutTheFlashPlayerAMovieShowsItsPlaceholderAndPlaysNothing) {
    const std::wstring movie = m_folder / L"movie.swf";
    ASSERT_TRUE(picfiles::WriteFile(movie, Bytes{'F', 'W', 'S', 6, 0, 1, 2, 3}));
    // The rest of the test assumes no player is installed. On a machine with one, the test stops
    // here.
    ASSERT_FALSE(CFlashHostWnd::CheckFlashInstalled()) << "the test machine has no Flash player";
    // InsertFlash puts the movie into the media list and adds one object to the page's list.
    ASSERT_TRUE(m_doc.page().InsertFlash(movie.c_str())) << "inserting a movie makes its object";
    ASSERT_EQ(m_list->GetCount(), 1);
    auto* flash = dynamic_cast<CFlashObject*>(m_list->GetElement(0));
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(m_media.Find(flash->id), nullptr);
    flash->SetRect(1440, 1440, 4440, 3690);

    DrawCanvas canvas(400, 300);
    flash->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    const CRect r = RectTwipsToPixels(canvas.dc(), 1.0, flash->x, flash->y, flash->x + flash->cx, flash->y + flash->cy);
    // The placeholder covers more than half of the object, so fewer than half its pixels remain
    // white.
    EXPECT_LT(canvas.Count(RGB(255, 255, 255), r.left, r.top, r.right, r.bottom), r.Width() * r.Height() / 2)
        << "the IDB_FLASH bitmap fills the object";
    // Without a player no still is grabbed.
    EXPECT_TRUE(flash->stillKey.IsEmpty());

    // A double click tells the host of a dialog and plays nothing; no properties dialog.
    EXPECT_EQ(m_doc.page().OnLButtonDblClk(flash->x + 100, flash->y + 100), 1);
    // The host is told of a dialog, 0 then 1, even though nothing plays.
    EXPECT_EQ(m_doc.frame.dialogStates, (std::vector<int>{0, 1}));
    EXPECT_TRUE(m_doc.frame.frameCommands.empty());

    // The still grabbed for an object's size.
    const std::pair<SIZE, SIZE> grabs[] = {
        {{200, 150}, {400, 300}}, {{800, 300}, {400, 300}}, {{800, 600}, {800, 600}}, {{100, 300}, {100, 75}}};
    for (auto [object, still] : grabs) {
        const SIZE got = CFlashHostWnd::GrabSize(object.cx, object.cy);
        EXPECT_EQ(CSize(got), CSize(still)) << object.cx << "x" << object.cy;
    }

    // Records: the still frame, then the still key and the keep-still flag.
    flash->stillFrame = 12;
    flash->keepStill = 1;
    for (int mode : {1, 2}) {
        const Bytes first = StoredBytes([&](CArchive& ar) { m_list->Store(ar, mode); });
        CBoardElementList copy(m_doc.doc());
        LoadFromBytes(first, [&](CArchive& ar) { copy.Load(ar, mode); });
        auto* loaded = dynamic_cast<CFlashObject*>(copy.GetElement(0));
        ASSERT_NE(loaded, nullptr) << "mode " << mode;
        EXPECT_EQ(loaded->stillFrame, 12u);
        EXPECT_EQ(loaded->keepStill, 1u);
        EXPECT_EQ(StoredBytes([&](CArchive& ar) { copy.Store(ar, mode); }), first);
        copy.DeleteAll();
    }
    const Bytes record = StoredBytes([&](CArchive& ar) { flash->Store(ar, 1); });
    const Bytes tail = StoredBytes(
        [&](CArchive& ar) { ar << (DWORD)12 << flash->stillKey << (DWORD)1 << (DWORD)0 << (DWORD)0 << (DWORD)0; });
    EXPECT_EQ(Bytes(record.end() - tail.size(), record.end()), tail);
    // A mode 3 record pasted into the second document must re-embed the movie file there.
    const Bytes clip = StoredBytes([&](CArchive& ar) { m_list->Store(ar, 3); });
    CBoardElementList other(m_doc2.doc());
    LoadFromBytes(clip, [&](CArchive& ar) { other.Load(ar, 3); });
    ASSERT_EQ(other.GetCount(), 1);
    EXPECT_EQ(FileText(static_cast<CFlashObject*>(other.GetElement(0))->GetFilePath()), FileText(movie.c_str()));
    other.DeleteAll();

    // HTML: the object and embed fragment, its last size line running into "</object>".
    int counter = 2;
    const std::wstring html = ExportedHtml(canvas.dc(), {flash}, counter);
    EXPECT_EQ(counter, 3);
    const std::wstring size = L"width=" + std::to_wstring(r.Width()) + L" height=" + std::to_wstring(r.Height());
    // The object tag must start the output, at position 0.
    EXPECT_EQ(html.find(L"<object classid=clsid:D27CDB6E-AE6D-11cf-96B8-444553540000 \n"), 0u);
    EXPECT_NE(html.find(L"\n" + size + L">\n<param name=\"movie\" value=\"./lesson.files/lesson00000002.swf\">\n"),
              std::wstring::npos);
    EXPECT_NE(html.find(L"<embed src=\"./lesson.files/lesson00000002.swf\" quality=\"high\" \n"), std::wstring::npos);
    // The width and height line appears twice, once in the object tag and once closing the embed
    // tag.
    EXPECT_NE(html.find(L"type=\"application/x-shockwave-flash\" \n" + size + L"></embed></object>\n"),
              std::wstring::npos);
    EXPECT_EQ(FileText((m_folder / L"lesson.files\\lesson00000002.swf").c_str()), FileText(movie.c_str()));
    ::DeleteFileW((m_folder / L"lesson.files\\lesson00000002.swf").c_str());
    ::RemoveDirectoryW((m_folder / L"lesson.files").c_str());
}

TEST_F(MediaObjectTest, DoubleClickingASoundOpensItsPlayerWithTheHostTold) {
    CAudioObject* sound = AddSound();
    // The start and end values are passed to the player unchanged, shown as "1500-2500".
    sound->start = 1500;
    sound->end = 2500;
    std::vector<std::wstring> played;
    m_dialogs.playAudio = [&](const CString& path, int start, int end) {
        played.push_back(std::wstring(path.GetString()) + L" " + std::to_wstring(start) + L"-" + std::to_wstring(end));
        // While the player runs, the host has been told only 0.
        EXPECT_EQ(m_doc.frame.dialogStates, std::vector<int>{0});
    };
    EXPECT_EQ(m_doc.page().OnLButtonDblClk(sound->x + 100, sound->y + 100), 1);
    EXPECT_EQ(played, std::vector<std::wstring>{std::wstring(sound->GetFilePath().GetString()) + L" 1500-2500"});
    EXPECT_EQ(m_doc.frame.dialogStates, (std::vector<int>{0, 1}));
    EXPECT_TRUE(m_doc.frame.frameCommands.empty());
}

TEST_F(MediaObjectTest, AVideoGrabsItsStillAndDurationFromItsFileAndPlaysWithTheHostTold) {
    // A real AVI of 96 x 64: green for a second, then red.
    const std::wstring avi = m_folder / L"real.avi";
    // Two frame colors, green then red, built as a real AVI so the player can read a still and a
    // duration.
    ASSERT_TRUE(picfiles::WriteFile(avi, videofiles::Avi(96, 64, {RGB(0, 255, 0), RGB(255, 0, 0)})));
    auto* video = new CVideoObject(m_doc.doc(), m_list, avi.c_str(), 96, 64);
    video->SetRect(1440, 1440, 2880, 2400);
    m_list->Add(video);
    // Unlike the earlier videos, no still path is given here. The still comes from the file
    // itself.
    ASSERT_NE(m_media.Find(video->stillKey), nullptr) << "the still grabbed at construction";
    EXPECT_FLOAT_EQ(video->duration, 2.0f);
    // The end time starts equal to the 2-second duration.
    EXPECT_FLOAT_EQ(video->endTime, 2.0f);
    DrawCanvas canvas(300, 200);
    video->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    const CRect r = RectTwipsToPixels(canvas.dc(), 1.0, video->x, video->y, video->x + video->cx, video->y + video->cy);
    const COLORREF centre = canvas.Pixel(r.CenterPoint().x, r.CenterPoint().y);
    // The centre shows green, the frame at start time 0.
    EXPECT_GT(GetGValue(centre), 200) << std::hex << centre;
    EXPECT_LT(GetRValue(centre), 60) << "the frame at the start time";

    // A range inside the clip. These values are what the player must receive.
    video->startTime = 0.5f;
    video->endTime = 1.5f;
    std::vector<std::wstring> played;
    m_dialogs.playVideo = [&](const CString& path, float start, float end) {
        played.push_back(std::wstring(path.GetString()) + L" " + std::to_wstring(start) + L"-" + std::to_wstring(end));
        EXPECT_EQ(m_doc.frame.dialogStates, std::vector<int>{0}) << "told before the dialog";
    };
    EXPECT_EQ(m_doc.page().OnLButtonDblClk(video->x + 100, video->y + 100), 1);
    // The expectation builds the numbers with the same std::to_wstring calls, so both sides format
    // the floats identically.
    EXPECT_EQ(played, std::vector<std::wstring>{std::wstring(video->GetFilePath().GetString()) + L" " +
                                                std::to_wstring(0.5f) + L"-" + std::to_wstring(1.5f)});
    EXPECT_EQ(m_doc.frame.dialogStates, (std::vector<int>{0, 1}));
    EXPECT_TRUE(m_doc.frame.frameCommands.empty()) << "no properties dialog";
}
