// The symbols of the action buttons and of the first graph pen where the system lacks their
// faces ("Webdings", "Wingdings 3", "Wingdings", as Wine does): the control's own stand-in
// faces draw for them, so every button shows its own sign and the pen stamps a star, not the
// "«" of a text face. Pictures of both go to renders\symbol_faces.png for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/FontList.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Selectors.h"
#include "control/drawing/GraphPenStroke.h"
#include "control/drawing/PenStroke.h"
#include "control/shapes/GalleryPages.h"
#include "control/shapes/glyph/GlyphShapes.h"
#include "platform/Dc.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/drawing/ShapeTestWorld.h"
#include "tests/support/ControlFonts.h"

namespace {

constexpr COLORREF kFaceWhite = RGB(255, 255, 255);
constexpr COLORREF kFaceInk = RGB(0, 0, 0);
constexpr int kCell = 64;
constexpr UINT kFirstButton = 50161;
constexpr UINT kLastButton = 50184;
constexpr int kFaceTwipsPerPixel = 15;

std::vector<COLORREF> FacePixels(const DrawCanvas& canvas, int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// The button of the command drawn over the box of the points (device pixels).
void DrawButton(ShapeWorld& world, UINT command, CDC* dc, int left, int top) {
    std::unique_ptr<CShapeElement> button(CreateGalleryShape(command, world.document(), &world.list));
    ASSERT_NE(button, nullptr);
    CPointList pts;
    pts.Add(left + 2, top + 2);
    pts.Add(left + kCell - 3, top + kCell - 3);
    button->DrawShape(dc, 1.0, &pts, 2, RGB(0, 0, 255), 1001, 0);
}

// A kind-11 or kind-12 stroke of width 4 (stamps of 36 pixels) from (x, y) to the right.
void DrawGraphStroke(int kind, CDC* dc, int x, int y, int length) {
    auto stroke = CreatePenStroke(kind, 4, kFaceInk, 1, 1, 0, CString());
    stroke->AddPoint(CPointItem(x * kFaceTwipsPerPixel, y * kFaceTwipsPerPixel, 0));
    stroke->AddPoint(CPointItem((x + length) * kFaceTwipsPerPixel, y * kFaceTwipsPerPixel, 40));
    stroke->Draw(dc, 1.0, 0, 0, 0);
}

}  // namespace

TEST(SymbolFaces, TheFacesOfTheButtonsAndThePenHaveTheirCharacters) {
    int count = 0;
    const SymbolStandIn* standIns = GetSymbolStandIns(count);
    ASSERT_EQ(count, 3);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(FaceHasCharacters(standIns[i].face, standIns[i].characters)) << std::wstring(standIns[i].face);

    // What the tools draw is what the stand-in covers.
    auto covered = [&](const wchar_t* face, wchar_t character) {
        for (int i = 0; i < count; ++i)
            if (_wcsicmp(standIns[i].face, face) == 0 && wcschr(standIns[i].characters, character)) return true;
        return false;
    };
    for (UINT command = kFirstButton + 1; command <= kLastButton; ++command) {
        const wchar_t* face = nullptr;
        UINT code = 0;
        ASSERT_TRUE(ActionButtonGlyph(command, face, code));
        EXPECT_TRUE(covered(face, (wchar_t)code)) << command;
    }
    auto pen = CreatePenStroke(11, 4, kFaceInk, 1, 1, 0, CString());
    auto* graph = dynamic_cast<CGraphPenStroke*>(pen.get());
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(covered(graph->GetFace(), (wchar_t)(0xF000 + graph->GetCharacter())));
}

TEST(SymbolFaces, EveryActionButtonShowsItsOwnSign) {
    ShapeWorld world;
    const int buttons = (int)(kLastButton - kFirstButton + 1);
    CMemDC sheet(kCell * buttons, kCell * 2, kFaceWhite);
    std::vector<std::vector<COLORREF>> faces;
    for (UINT command = kFirstButton; command <= kLastButton; ++command) {
        SCOPED_TRACE(command);
        DrawCanvas face(kCell, kCell);
        DrawButton(world, command, face.dc(), 0, 0);
        DrawButton(world, command, &sheet, kCell * (int)(command - kFirstButton), 0);
        faces.push_back(FacePixels(face, kCell, kCell));
    }
    // The bare button (50161) is the face without a sign: every other shows one, and no two
    // signs are alike.
    for (size_t i = 1; i < faces.size(); ++i) {
        EXPECT_GT(Differing(faces[i], faces[0]), 60) << "no sign on button " << kFirstButton + i;
        for (size_t j = 1; j < i; ++j)
            EXPECT_GT(Differing(faces[i], faces[j]), 30)
                << "buttons " << kFirstButton + j << " and " << kFirstButton + i << " look alike";
    }

    // Below them the two graph pens, for a look.
    DrawGraphStroke(11, &sheet, 20, kCell + kCell / 2, 300);
    DrawGraphStroke(12, &sheet, 400, kCell + kCell / 2, 300);
    const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
    ::CreateDirectoryW(dir.c_str(), nullptr);
    CPictureWriter::SaveBitmap(sheet.GetBitmap(), (dir + L"\\symbol_faces.png").c_str());
}

TEST(SymbolFaces, TheFirstGraphPenStampsAStarNotAGuillemet) {
    // One stamp of 36 pixels centred on (60, 60).
    DrawCanvas stamp(120, 120);
    DrawGraphStroke(11, stamp.dc(), 60, 60, 10);
    const std::vector<COLORREF> stamped = FacePixels(stamp, 120, 120);
    const int inked = 120 * 120 - stamp.Count(kFaceWhite);
    EXPECT_GT(inked, 200) << "a solid star of a 36-pixel cell";

    // Character 171 of a text face at the same place and size: the "«" drawn where the face
    // was missing.
    DrawCanvas text(120, 120);
    LOGFONTW lf{};
    lf.lfHeight = 36;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
    CFontSelector font(text.dc(), lf);
    text.dc()->SetBkMode(TRANSPARENT);
    const wchar_t guillemet = 171;
    text.dc()->TextOut(60 - 18, 60 - 18, &guillemet, 1);
    font.Restore(text.dc());
    EXPECT_GT(Differing(stamped, FacePixels(text, 120, 120)), inked / 2);
}
