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

// Registers every formula structure class with the element factory, so that records
// holding them can be read. RemoveFormulaClasses takes them away again.
void InstallFormulaClasses();
void RemoveFormulaClasses();
