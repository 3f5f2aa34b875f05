/*
 * Builds, measures, draws and saves an annotated character: one child character element with a
 * formula box of its reading stacked above it. Init hands over the character and makes the box,
 * and SetReading fills the box. Measure must run before Place, since Place centres both parts in
 * the width Measure found and lowers the character by the reading's height. The element owns both
 * parts, and ReleaseCharacter is the only way to take the character out without deleting it.
 */
#include "control/formula/PinyinElement.h"

#include <algorithm>

#include "control/base/CharClass.h"
#include "control/base/Cp936.h"
#include "control/text/CharElement.h"
#include "control/text/CharFormatList.h"
#include "control/formula/FormulaRecords.h"
#include "control/text/ElementFactory.h"
#include "control/text/FormulaBox.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"

namespace {

// Longest reading SetReading copies: lstrcpynW keeps at most 1023 characters and a terminator.
constexpr int kReadingBufferSize = 1024;

}  // namespace

// The character is deleted here, so a caller keeping it must take it with ReleaseCharacter first.
CPinyinElement::~CPinyinElement() {
    delete character;
    character = nullptr;
    DeleteBox(reading);
}

void CPinyinElement::Init(CInlineElement* annotated) {
    character = annotated;
    // A null character is allowed; Measure, Place and Store each cope with its absence.
    if (character) {
        character->x = 0;
        character->y = 0;
    }
    if (!reading) reading = NewBox(ScriptLevel());
}

void CPinyinElement::SetReading(const wchar_t* text) {
    if (!reading || !text) return;
    wchar_t buffer[kReadingBufferSize] = {};
    lstrcpynW(buffer, text, kReadingBufferSize);
    // The reading takes the annotated character's format, or the element's own when there is no
    // character.
    const CCharFormat base = character ? character->format : format;
    const int from = reading->GetStart();
    int index = from;
    reading->InsertText(index, buffer, base, CString(L"SimSun"), CString(L"Times New Roman"));
    // Walks from the box start to the index InsertText leaves, so only what was just inserted is
    // relabelled, and only its Latin letters.
    for (int i = from; i < index; ++i) {
        CInlineElement* element = reading->GetAt(i);
        if (element->m_kind != kRoleLatin) continue;
        element->m_kind = kRolePinyin;
        element->format.face = L"SimSun";
    }
}

bool CPinyinElement::IsChineseCharacter(const CInlineElement* element) {
    auto* character = dynamic_cast<const CCharElement*>(element);
    return character && character->m_kind == kRoleCjk && HIBYTE(WideCharToDbcs(character->ch)) >= 0xB0;
}

CInlineElement* CPinyinElement::ReleaseCharacter() {
    CInlineElement* released = character;
    character = nullptr;
    return released;
}

void CPinyinElement::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    WORD code = 0;
    ar >> code;
    character = LoadChildElement(ar, version, this, code);
    reading = LoadBox(ar, version, ScriptLevel());
    ar >> characterShown;
}

void CPinyinElement::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    if (character) {
        // The kind goes before the record because Load reads it first to choose the class for
        // LoadChildElement.
        ar << (WORD)character->m_kind;
        character->Store(ar, version);
    } else {
        // An annotated character always carries one; one built without stores an empty
        // CJK character so that the record reads back.
        CCharElement empty(m_pDocument, GetRow());
        empty.m_kind = kRoleCjk;
        empty.format = format;
        ar << (WORD)empty.m_kind;
        empty.Store(ar, version);
    }
    // Load always reads a box record, so a missing box is made, and kept, before storing.
    if (!reading) {
        reading = NewBox(ScriptLevel());
    }
    reading->Store(ar, version);
    ar << characterShown;
}

void CPinyinElement::RegisterFormat(int version) {
    if (CCharFormatList* list = TextFormatList(m_pDocument)) list->Add(format);
    if (character) character->RegisterFormat(version);
    if (reading) reading->RegisterFormats(version);
}

void CPinyinElement::GetBoxes(std::vector<CElementRow*>& boxes) {
    if (reading) boxes.push_back(reading);
}

void CPinyinElement::Measure() {
    int rw = 0, rh = 0;
    if (reading) {
        reading->Measure();
        rw = reading->width;
        rh = reading->height;
    }
    int cw = 0, ch = 0, ca = 0;
    if (character) {
        character->Measure();
        cw = character->width;
        ch = character->height;
        ca = character->ascent;
    }
    width = std::max(cw, rw);
    // Example: character 200 wide, 300 high, ascent 240; reading 500 wide, 120 high: width 500,
    // height 420, ascent 360, so the baseline stays the character's.
    height = ch + rh;
    ascent = ca + rh;
}

void CPinyinElement::Place(int px, int py) {
    x = px;
    y = py;
    const int rh = reading ? reading->height : 0;
    if (character) {
        character->lineTop = lineTop;
        character->lineHeight = lineHeight;
        character->advance = (uint16_t)character->width;
        // With those numbers the character sits 150 to the right and 120 down, under the reading.
        character->Place(px + (width - character->width) / 2, py + rh);
    }
    if (reading) reading->Place(px + (width - reading->width) / 2, py);
}

void CPinyinElement::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    // A hidden character is skipped only here; Measure and Place still count it, so it keeps its
    // room.
    if (characterShown && character) character->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    if (reading) reading->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
}

void CPinyinElement::SetAttribute(CFormatChange change) {
    CInlineElement::SetAttribute(change);
    if (character) character->SetAttribute(change);
    if (!reading) return;
    // change is a copy, so clearing underline affects only what the reading receives.
    if (change.attribute == CFormatChange::kUnderline) change.underline = 0;
    reading->SetAttributeAll(change);
}

bool CPinyinElement::HitTestPos(int px, int py, CTextPos& pos) {
    // Points over the character return false, like points outside the element.
    if (Inside(reading, px, py)) return ResolveIn(reading, px, py, pos);
    return false;
}
