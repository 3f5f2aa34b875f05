// An atomic structure diagram (0xFF62): a circle around the nucleus box and, to its right,
// one arc per electron shell, each broken by the box that holds the shell's electron
// count. All boxes stand at the script level of the holding row.
#pragma once
#include "control/formula/EqStructure.h"

class CEqAtomDiagram : public CEqStructure {
public:
    static constexpr int kMaxShells = 7;

    CEqAtomDiagram(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeAtomDiagram) {}
    ~CEqAtomDiagram() override;

    // The nucleus box and the empty shell boxes of a fresh diagram (0 to 7 shells).
    void Init(int shells);
    // Index of a shell box; the nucleus and any foreign box give the outermost shell.
    int IndexOfShellBox(const CElementRow* box) const;
    // An empty shell after shell index (it becomes shell index + 1); nothing at 7 shells.
    void InsertShell(int index);
    // Deletes shell box index (1 to n); the outer shells move one place inwards.
    void RemoveShell(int index);
    CFormulaBox* Nucleus() const { return boxes[0]; }
    CFormulaBox* Shell(int k) const { return k >= 1 && k <= shellCount ? boxes[k] : nullptr; }

    // Base record, shell count (i32, 0 to 7), the nucleus box and the shell boxes.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // Nucleus, then the shells (the row search takes the shells first).
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    CElementRow* FindRow(CTextPos pos) override;
    // Without shells the nucleus circle alone: 2R + S wide, at least 2R high.
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretRightFrom(CTextPos& caret, CElementRow* box) override;

    // Nucleus radius: half the diagonal of the nucleus box.
    int NucleusRadius() const;
    int ShellColumnWidth() const;

    int32_t shellCount = 0;
    CFormulaBox* boxes[kMaxShells + 1] = {};

private:
    int Find(const CElementRow* box) const;
    int m_cx = 0;
    int m_cy = 0;
};
