// What the records of the formula structures share, and the installation of the
// structures in the text model's element factory.
#pragma once
#include <cstdint>

class CArchive;
class CInlineElement;
class CFormulaBox;
class CFramedBox;

// The body and script levels of boxes made for a structure: those of the row that holds
// it (level 1 and 2 without one).
uint8_t BodyLevelOf(const CInlineElement* structure);
uint8_t ScriptLevelOf(const CInlineElement* structure);
// A new box of the structure read from the archive (its record may replace the level).
CFormulaBox* LoadFormulaBox(CArchive& ar, int version, CInlineElement* structure, uint8_t level);
CFramedBox* LoadFramedBox(CArchive& ar, int version, CInlineElement* structure, uint8_t level);

// Registers the fraction, fence, scripts and one-to-many map with the element factory, so
// that records holding them can be read, and lends the text model the map's root and the
// scripts' boxes. RemoveFormulaClasses takes them away again.
void InstallFormulaClasses();
void RemoveFormulaClasses();
