// A pinyin-annotated character (0xFF60): one Chinese character with its reading (pinyin or
// bopomofo) set small above it. The character is a single child element, as in an accent;
// the reading is a formula box at the script level of the element's row, which the user
// can edit like any box. A flag decides whether the character is drawn; the reading is
// always drawn, and a hidden character keeps its room.
#pragma once
#include "control/formula/EqStructure.h"

class CPinyinElement : public CEqStructure {
public:
    CPinyinElement(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodePinyin) {}
    // Deletes the character, then the reading box.
    ~CPinyinElement() override;

    // Takes the character (made for the element's row, its position cleared) and makes an
    // empty reading box at the row's script level in the element's format.
    void Init(CInlineElement* annotated);
    // Writes the text into the reading box after its placeholder in the character's format
    // (Latin face "Times New Roman", CJK face "SimSun"); the Latin letters become pinyin
    // letters drawn from "SimSun".
    void SetReading(const wchar_t* text);
    // The character given back (the element holds none afterwards), null when it has none.
    CInlineElement* ReleaseCharacter();
    // A character the annotation takes: a CJK character element of the GB 2312 hanzi rows
    // (code-page-936 lead byte 0xB0 or above).
    static bool IsChineseCharacter(const CInlineElement* element);

    // Base record, the character's code (u16), the character's record, the reading box's
    // row record and the character-shown byte. A character that is itself an annotated
    // character or an accent makes the record damaged, as does a missing class.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // The element's own format, then the character's, then the reading's.
    void RegisterFormat(int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    // Width the wider of character and reading; the reading lies above the character,
    // which stands on the line's baseline.
    void Measure() override;
    // Both centred in the element's width: the reading at the top, the character below it.
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    // The character takes the change as it is; the reading takes it without underline.
    void SetAttribute(CFormatChange change) override;
    // A point in the reading box goes into the box; anything else, the character too,
    // leaves the caret beside the element.
    bool HitTestPos(int px, int py, CTextPos& pos) override;

    CFormulaBox* reading = nullptr;
    uint8_t characterShown = 1;
    CInlineElement* character = nullptr;
};
