// The diagram structures at a text's caret: new one-to-many maps, set diagrams and set
// mappings from their palette commands, and the editing commands of each (branches of the
// innermost map, elements of the innermost set diagram, rows, sets and labels of the
// mapping directly after the caret or else of the innermost one holding the caret). The
// page records the undo step and asks CanRunDiagramCommand for enabling.
#pragma once
#include <windows.h>

class CParagraph;

enum class DiagramCommand {
    kMapAddBranch,
    kMapRemoveBranch,
    kSetAddElement,
    kSetRemoveElement,
    kMappingAddElement,
    kMappingRemoveElement,
    kMappingAddSet,
    kMappingRemoveSet,
    kMappingSetFlag,
    kMappingClearFlag,
};

// Whether the caret stands in a box of the command's structure (a mapping may also stand
// directly after it) and its limits allow the change: maps of 1-10 branches (a nested
// map's root adds beside its box and removes the whole nested map), sets of 2-10
// elements, mappings of 2-10 rows and 2-3 sets, labels set only when absent and cleared
// only when shown. Never with a selection: the commands act on the caret's structure.
bool CanRunDiagramCommand(CParagraph* text, DiagramCommand command);
// Runs it and lays the text out again; false (nothing changed) when it cannot run. A
// removed box takes the caret to where a teacher continues: the root of the map, the
// holding box of a removed nested map, the first element of the first set (of a set
// diagram, and of a mapping that held the caret when elements, a set or the labels went).
bool RunDiagramCommand(CParagraph* text, DiagramCommand command);

// The new diagram of a palette command: maps 36802-36849 and 36851-36854, set diagrams
// 36902-36911, mappings 36921-36932. The caret goes into the first box. False for other
// ids.
bool InsertDiagramTemplate(CParagraph* text, UINT id);
// A new map of 1-10 branches with its upper and lower connector style and frame flag, and
// a new set diagram of a first set of 1-10 elements and a second of 0-10 (0: one set), as
// the layout dialogs choose them; the caret in the first box. False, with nothing changed,
// for counts out of range.
bool InsertNewMap(CParagraph* text, int branches, int upper, int lower, int frame);
bool InsertNewSetDiagram(CParagraph* text, int first, int second);
bool IsDiagramTemplate(UINT id);
