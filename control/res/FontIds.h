// Resource type and id of the control's own symbol font, and its installed names.
#pragma once

#define IDR_QIVSYMBOL_FONT 132
#define QIVFONT_RESOURCE_TYPE L"QIVFONT"
#define QIVSYMBOL_FILE_NAME L"QivSymbol.ttf"
#define QIVSYMBOL_FACE_NAME L"QivSymbol"
