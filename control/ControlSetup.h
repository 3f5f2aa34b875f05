// The control's composition root: what the control sets up once at start, before its first
// document, and what every test program of the control calls the same way.
#pragma once

class CUserPort;

// Registers the classes of the text elements (date fields, pictures, hyperlinks) and of
// the embedded board objects (pictures, tables, text boxes), of the shape library's
// families and of the formula structures
// (fractions, fences, scripts, one-to-many maps) in their factories, and makes `port` the
// model's way to the user (null: the control's standard port). Calling it again sets
// everything up anew.
void SetUpControl(CUserPort* port = nullptr);
