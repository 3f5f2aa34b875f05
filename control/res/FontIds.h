// Resource type and ids of the control's own fonts, and their installed names.
#pragma once

#define IDR_QIVSYMBOL_FONT 132
#define QIVFONT_RESOURCE_TYPE L"QIVFONT"
#define QIVSYMBOL_FILE_NAME L"QivSymbol.ttf"
#define QIVSYMBOL_FACE_NAME L"QivSymbol"

// The stand-ins for the symbol faces "Webdings", "Wingdings" and "Wingdings 3", each
// registered as the substitute of its face where the system lacks the face's characters.
#define IDR_QIVWEBDINGS_FONT 133
#define QIVWEBDINGS_FILE_NAME L"QivWebdings.ttf"
#define QIVWEBDINGS_FACE_NAME L"QivWebdings"
#define IDR_QIVWINGDINGS_FONT 134
#define QIVWINGDINGS_FILE_NAME L"QivWingdings.ttf"
#define QIVWINGDINGS_FACE_NAME L"QivWingdings"
#define IDR_QIVWINGDINGS3_FONT 135
#define QIVWINGDINGS3_FILE_NAME L"QivWingdings3.ttf"
#define QIVWINGDINGS3_FACE_NAME L"QivWingdings3"
