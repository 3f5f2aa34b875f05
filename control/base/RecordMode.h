// ObjectRecordMode: the mode every load and store routine of the control takes, handed
// down unchanged by pages, lists, groups, tables and text containers.
#pragma once

enum ObjectRecordMode : int {
    kRecordModeDocument = 1,      // document files, written and read by the document
    kRecordModeSnapshot = 2,      // in-memory page snapshots for undo and redo
    kRecordModeClipboard = 3,     // the private clipboard; a loaded element gets a new id
    kRecordModeSelfContained = 5, // dependent data written in full; no caller chooses it
};
