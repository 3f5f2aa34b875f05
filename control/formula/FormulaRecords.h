// What the records of the formula structures share, and the installation of the
// structures in the text model's element factory.
#pragma once
#include <cstdint>

class CArchive;
class CInlineElement;
class CFormulaBox;
class CFramedBox;
class CFormulaSlot;

// The body and script levels of boxes made for a structure: those of the row that holds
// it (level 1 and 2 without one).
uint8_t BodyLevelOf(const CInlineElement* structure);
uint8_t ScriptLevelOf(const CInlineElement* structure);
// Rows nested deeper than this in a record make the record damaged, so that a hostile
// file cannot exhaust the stack; no editing reaches it.
constexpr int kMaxFormulaNesting = 40;

// A new box of the structure read from the archive (its record may replace the level).
// A structure nested deeper than kMaxFormulaNesting rows throws an archive exception.
CFormulaBox* LoadFormulaBox(CArchive& ar, int version, CInlineElement* structure, uint8_t level);
CFormulaSlot* LoadFormulaSlot(CArchive& ar, int version, CInlineElement* structure, uint8_t level);
CFramedBox* LoadFramedBox(CArchive& ar, int version, CInlineElement* structure, uint8_t level);
// The single child element of an accent or an annotated character, of the code read
// before it: made for the structure's row and read from the archive. A code without a
// class, or one of the classes that hold a child of their own (which would let records
// nest without bound), makes the record damaged; a failed read deletes the child.
CInlineElement* LoadChildElement(CArchive& ar, int version, CInlineElement* structure, uint16_t code);

// Registers every formula structure class with the element factory, so that records
// holding them can be read. RemoveFormulaClasses takes them away again.
void InstallFormulaClasses();
void RemoveFormulaClasses();
