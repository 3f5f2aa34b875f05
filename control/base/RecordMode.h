// ObjectRecordMode: the mode every load and store routine of the control takes, handed
// down unchanged by pages, lists, groups, tables and text containers.
#pragma once

enum ObjectRecordMode : int {
    kRecordDocument = 1,      // document files, written and read by the document
    kRecordSnapshot = 2,      // in-memory page snapshots for undo and redo
    kRecordClipboard = 3,     // the private clipboard; a loaded element gets a new id
    kRecordSelfContained = 5, // dependent data written in full; no caller chooses it
};
