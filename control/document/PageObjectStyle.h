// The page's object commands (properties, same size, line, fill, shadow, arrow heads,
// labels, vertices, text box borders, picture transparency) reach text boxes, pictures,
// tables and shapes through the board objects' own virtual operations, and the shell's
// dialogs through CUserPort. Objects that take none of it answer nothing.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/drawing/BoardElement.h"
#include "control/text/ElementFactory.h"
#include "platform/String.h"

class CBoardElement;
class CPointList;
class CQivDoc;
class CShapeElement;
class CTableElement;
