// The control's composition root: what the control sets up once at start, before its first
// document, and what every test program of the control calls the same way.
#pragma once

class CControlDialogs;

// Registers the classes of the text elements (date fields, pictures, hyperlinks) and of
// the embedded board objects (pictures, tables, text boxes) and of the formula structures
// (fractions, fences, scripts, one-to-many maps) in their factories, wires the
// pages to their tables and text boxes, and makes `dialogs` the dialogs the model opens
// (null: the control's standard dialogs). Calling it again sets everything up anew.
void SetUpControl(CControlDialogs* dialogs = nullptr);
