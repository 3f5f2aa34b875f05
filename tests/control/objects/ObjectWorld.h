// Test helper of the embedded objects: the text fixture's document with its edit state,
// its page's object list and page rectangle, with the object classes installed for the
// test's lifetime.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "control/base/DocColor.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/base/MediaList.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/ControlSetup.h"
#include "control/objects/BoardObjects.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/ShiftDown.h"
#include "control/objects/TableObject.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/text/TextFixture.h"

class ObjectTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        m_pageRect = CRect(0, 0, 14400, 10800);
        SetUpControl(&m_dialogs);
    }
    void TearDown() override {
        m_doc.editState.SetActiveObject(nullptr);
        m_list->DeleteAll();
        m_media.RemoveAll();
        m_media2.RemoveAll();
        RemoveBoardObjectClasses();
        SetUpControlWithoutDialogs();
        TextTest::TearDown();
    }

    CEditState& State() { return m_doc.editState; }

    // Loading the object list record refuses it and leaves nothing loaded.
    void ExpectListLoadRefused(const Bytes& bytes, int mode) {
        CBoardElementList copy(m_doc.doc());
        const bool refused = LoadIsRefused(bytes, [&](CArchive& ar) { copy.Load(ar, mode); });
        EXPECT_TRUE(refused);
        EXPECT_EQ(copy.GetCount(), 0);
    }

    // A damaged copy of a stored record, and what is wrong with it.
    struct DamagedRecord {
        const char* what;
        Bytes bytes;
    };
    void ExpectListLoadsRefused(const std::vector<DamagedRecord>& records, int mode) {
        for (const DamagedRecord& r : records) {
            SCOPED_TRACE(r.what);
            ExpectListLoadRefused(r.bytes, mode);
        }
    }
    // The record with the value written over its bytes at `at`.
    template <class T>
    static Bytes WithValueAt(const Bytes& record, size_t at, T value) {
        Bytes b = record;
        memcpy(&b[at], &value, sizeof value);
        return b;
    }

    // The object's hit test at the point, on the board or off it: the code expected, and the
    // object itself or, where the code is 0, nothing.
    static void ExpectHit(CDocElement* object, CPoint at, bool board, UINT32 expected) {
        const int saved = IsBoardMode();
        SetBoardModeFlag(board ? 1 : 0);
        UINT32 code = 0xDEAD;
        CDocElement* hit = object->HitTest(at.x, at.y, code);
        SetBoardModeFlag(saved);
        EXPECT_EQ(code, expected);
        EXPECT_EQ(hit, expected ? object : nullptr);
    }

    // A table object of rows x columns at (left, top) in the page's list, every cell typing
    // in the test format.
    CTableObject* AddTable(int rows, int columns, int left = 1440, int top = 1440) {
        CBoardElement* made = CreateBoardElement(kKindTable, m_list);
        auto* object = dynamic_cast<CTableObject*>(made);
        EXPECT_NE(object, nullptr);
        EXPECT_TRUE(object->CreateTable(rows, columns));
        CTableElement* table = object->GetTable();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                CTableCell* cell = table->GetCell(r, c);
                cell->SetCurrentCharFormat(TestFormat());
                cell->GetAt(cell->GetCount() - 1)->format = TestFormat();
                cell->Relayout(1);
            }
        table->RecalcLayout(1);
        object->x = left;
        object->y = top;
        object->FollowTableSize(1);
        m_list->Add(object);
        return object;
    }
    static void Type(CTableObject* object, int row, int column, const wchar_t* text) {
        CTableElement* table = object->GetTable();
        CTableCell* cell = table->GetCell(row, column);
        cell->SetCaretPos(cell->GetEndPos());
        cell->InsertText(text, TestFormat(), L"SimSun", kTestLatin);
        cell->SetCaretPos(cell->GetStartPos());
        cell->Relayout(1);
        table->FitCell(row, column, 0);
        object->FollowTableSize(0);
    }
    static CString TextOf(CTableObject* object, int row, int column) {
        CTableCell* cell = object->GetTable()->GetCell(row, column);
        return cell->GetText(0, cell->GetCount() - 1);
    }
    // The centre of a cell in page twips.
    static CPoint CellCentre(CTableObject* object, int row, int column) {
        CTableCell* cell = object->GetTable()->GetCell(row, column);
        return CPoint(object->x + cell->x + cell->cellWidth / 2, object->y + cell->y + cell->cellHeight / 2);
    }
    void Select(CTableObject* object, CCellCoord current, CCellCoord anchor) {
        m_list->ClearSelection();
        object->selected = 1;
        State().currentCell = current;
        State().anchorCell = anchor;
        object->GetTable()->ActivateCurrentCell();
    }

    CBoardElementList* m_list = &m_doc.objects();
    CRect& m_pageRect = m_doc.page().pageRect;
    CMediaList& m_media = *m_doc.GetMediaList();
    FakeDoc m_doc2;
    CMediaList& m_media2 = *m_doc2.GetMediaList();
    CFakeDialogs m_dialogs;  // the control's dialogs, as the tests answer them

private:
};

// With TAVLIX_SAVE_DRAWINGS set to a folder, the canvas is written there as a 24-bit BMP
// for a person to look at.
inline void SaveForViewing(DrawCanvas& canvas, int width, int height, const char* name) {
    const char* folder = std::getenv("TAVLIX_SAVE_DRAWINGS");
    if (!folder) return;
    const int stride = ((width * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + stride * height;
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::fwrite(&file, sizeof(file), 1, out);
    std::fwrite(&info, sizeof(info), 1, out);
    std::string row(stride, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = canvas.Pixel(x, y);
            row[x * 3] = (char)GetBValue(c);
            row[x * 3 + 1] = (char)GetGValue(c);
            row[x * 3 + 2] = (char)GetRValue(c);
        }
        std::fwrite(row.data(), 1, stride, out);
    }
    std::fclose(out);
}
