#include <gtest/gtest.h>

#include <string>

#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/base/HitCodes.h"
#include "control/drawing/PointList.h"
#include "tests/control/objects/ObjectWorld.h"

namespace {

constexpr COLORREF kTableWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

class TableObjectDrawTest : public ObjectTest {
protected:
    int Px(int twips) { return TwipsToPixels(m_canvas.dc(), 1.0, twips); }

    static constexpr int kWidth = 960;
    static constexpr int kHeight = 720;
    DrawCanvas m_canvas{kWidth, kHeight};
};

}  // namespace

TEST_F(TableObjectDrawTest, TableBlockHighlightGripAndBorderGuideOnAPage) {
    CTableObject* object = AddTable(3, 3, 1440, 1440);
    Type(object, 2, 2, L"xy");
    object->SetCaption(L"T", 1);
    CTextContext tc(m_doc.doc(), m_canvas.dc());
    object->Draw(m_canvas.dc(), 1.0, 0, 0, 1, &tc);
    tc.Restore(m_canvas.dc());

    // The table's top border runs along the first cell at the table's line origin.
    CTableCell* first = object->GetTable()->GetCell(0, 0);
    const int top = Px(object->y + kTableLineOrigin);
    const int left = Px(object->x + first->x), right = Px(object->x + first->Right());
    EXPECT_GT(m_canvas.Count(kBlack, left + 2, top, right - 2, top + 1), (right - left) * 3 / 4);
    // Nothing is drawn left of the table.
    EXPECT_EQ(m_canvas.Count(kTableWhite, 0, 0, Px(object->x), kHeight), Px(object->x) * kHeight);

    // A block of two cells is inverted; the cells outside it stay white inside.
    Select(object, {0, 1}, {0, 0});
    object->DrawSelection(m_canvas.dc(), 1.0, 0, 0);
    auto centre = [&](int r, int c) {
        CPoint p = CellCentre(object, r, c);
        return CPoint(Px(p.x), Px(p.y));
    };
    EXPECT_EQ(m_canvas.Pixel(centre(0, 0).x, centre(0, 0).y), kBlack);
    EXPECT_EQ(m_canvas.Pixel(centre(0, 1).x, centre(0, 1).y), kBlack);
    EXPECT_EQ(m_canvas.Pixel(centre(1, 0).x, centre(1, 0).y), kTableWhite);
    EXPECT_EQ(m_canvas.Pixel(centre(0, 2).x, centre(0, 2).y), kTableWhite);
    // The inversion keeps one pixel off the cell's edges.
    EXPECT_EQ(m_canvas.Pixel(Px(object->x + first->x), centre(0, 0).y), kTableWhite);
    // The grip at the top-left corner, in the selection colour.
    const int gx = Px(object->x), gy = Px(object->y);
    EXPECT_GT(m_canvas.Count(kRed, gx - 8, gy - 8, gx + 9, gy + 9), 20);
    SaveForViewing(m_canvas, kWidth, kHeight, "table_block");

    // While a column border is dragged, a dotted grey guide crosses the page at the pointer.
    m_pageRect = CRect(0, 0, 14400, 9000);
    m_canvas.Fill(kTableWhite);
    const int border = object->x + first->Right();
    const int y = CellCentre(object, 0, 0).y;
    UINT32 code = 0;
    ASSERT_EQ(object->OnMouseDown(border, y, code), object);
    ASSERT_EQ(code, kTableHitColumnBorder);
    object->OnMouseMove(border + 450, y, code);
    object->DrawSelection(m_canvas.dc(), 1.0, 0, 0);
    const int guideX = Px(border + 450);
    const int pageBottom = Px(9000);
    EXPECT_GT(m_canvas.Count(kGrey, guideX, 0, guideX + 1, pageBottom), pageBottom / 3);
    EXPECT_EQ(m_canvas.Count(kGrey, guideX, pageBottom + 1, guideX + 1, kHeight), 0);
    EXPECT_EQ(m_canvas.Count(kGrey, 0, 0, guideX, kHeight), 0);
    SaveForViewing(m_canvas, kWidth, kHeight, "table_guide");

    // After the release the guide is gone.
    object->OnMouseUp(border + 450, y, code);
    m_canvas.Fill(kTableWhite);
    object->DrawSelection(m_canvas.dc(), 1.0, 0, 0);
    EXPECT_EQ(m_canvas.Count(kGrey), 0);
}

TEST_F(TableObjectDrawTest, DragPreviewShowsTheCellsThatFit) {
    CTableObject* object = AddTable(1, 1);
    const int cw = Px(900), rh = Px(400);
    struct Case {
        const char* what;
        int w, h;
        int columns, rows;
    };
    const Case cases[] = {
        {"three by three", 3 * cw + cw / 2, 3 * rh + rh / 2, 3, 3},
        {"smaller than a cell", cw - 5, rh - 5, 0, 0},
        {"one row of two", 2 * cw + 3, rh + 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_canvas.Fill(kTableWhite);
        const int x0 = 40, y0 = 40;
        CPointList points;
        points.Add(x0 + c.w, y0 + c.h);  // dragged up and left: the rectangle is normalised
        points.Add(x0, y0);
        object->DrawTracking(m_canvas.dc(), 1.0, &points);
        SaveForViewing(m_canvas, kWidth, kHeight, "table_preview");
        // Every inner column line runs down to the last whole row and no further.
        for (int k = 1; k <= c.columns; ++k) {
            const int lx = x0 + k * cw;
            if (lx >= x0 + c.w) continue;
            EXPECT_EQ(m_canvas.Pixel(lx, y0 + 2), kBlack) << k;
            if (y0 + c.rows * rh + 2 < y0 + c.h) {
                EXPECT_EQ(m_canvas.Pixel(lx, y0 + c.rows * rh + 2), kTableWhite) << k;
            }
        }
        for (int k = 1; k <= c.rows; ++k) {
            const int ly = y0 + k * rh;
            if (ly >= y0 + c.h) continue;
            EXPECT_EQ(m_canvas.Pixel(x0 + 2, ly), kBlack) << k;
            if (x0 + c.columns * cw + 2 < x0 + c.w) {
                EXPECT_EQ(m_canvas.Pixel(x0 + c.columns * cw + 2, ly), kTableWhite) << k;
            }
        }
        // Inside the outline, away from the grid, nothing is drawn.
        const int inner = m_canvas.Count(kBlack, x0 + 1, y0 + 1, x0 + c.w, y0 + c.h);
        const int gridPixels = c.columns * (c.rows * rh) + c.rows * (c.columns * cw) + 8;
        EXPECT_LE(inner, gridPixels);
    }
}
