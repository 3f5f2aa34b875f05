// Resource type and ids of the control's own fonts, and their installed names.
#pragma once

#define IDR_QIVSYMBOL_FONT 132
#define QIVFONT_RESOURCE_TYPE L"QIVFONT"
#define QIVSYMBOL_FILE_NAME L"QivSymbol.ttf"
#define QIVSYMBOL_FACE_NAME L"QivSymbol"

// The stand-in for the symbol faces whose characters the action buttons and the first graph
// pen draw, registered as their substitute where the system lacks them.
#define IDR_QIVDINGS_FONT 133
#define QIVDINGS_FILE_NAME L"QivDings.ttf"
#define QIVDINGS_FACE_NAME L"QivDings"
