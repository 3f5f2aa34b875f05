// Pen kinds 11 and 12: one character stamped along the path, spaced by its own size:
// character 171 of "wingdings" (kind 11) or 9787 of "Lucida Sans Unicode" (kind 12).
// Their records add the stamp size (1/96 inch), the face and the character.
#pragma once
#include <cstdint>
#include "control/drawing/PenStroke.h"

class CGraphPenStroke : public CPenStroke {
public:
    // The stamp size is 3 x width + 24; face and character follow from the kind.
    CGraphPenStroke(int kind, int width, COLORREF color, int extraValue, const CString& extraText);

    bool CanRecognize() const override { return false; }
    void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) override;
    void DrawSegment(CDC* pDC, int x, int y) override;
    void Draw(CDC* pDC, double zoom, int dx, int dy, int flag) override;

    int GetStampSize() const { return m_stampSize; }
    const CString& GetFace() const { return m_face; }
    wchar_t GetCharacter() const { return m_character; }

protected:
    void LoadExtra(CArchive& ar) override;
    void StoreExtra(CArchive& ar) const override;
    std::unique_ptr<CPenStroke> MakeEmptyCopy() const override;

private:
    // The stamp's size in pixels at the drawing zoom; a stored size beyond what any
    // stroke width gives (a damaged file) is bounded.
    int StampPixels(CDC* pDC) const;
    void StampAt(CDC* pDC, int x, int y);
    void Walk(CDC* pDC, int x1, int y1, int x2, int y2);

    int32_t m_stampSize;
    CString m_face;
    wchar_t m_character;

    CPoint m_lastSegment;
    CDC* m_pDC = nullptr;
    CPoint m_lastStamp;
    double m_zoom = 1.0;
};
