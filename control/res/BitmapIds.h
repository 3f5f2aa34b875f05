// Bitmap resources of the control (generated into the art folder by gen_bitmaps.py).
// Included by resource scripts, so only #define lines and comments.
#pragma once

// The corner button that board elements draw into their corner box in board mode:
// 19 x 19 pixels, 4 bits per pixel.
#define IDB_CORNER_BUTTON 7075

// Page background textures 1-24. They are NAMED bitmap resources, "IDB_BKGD01" to
// "IDB_BKGD24", found by name through the current resource handle, so those names must
// never be defined as macros. Each is an 8-bit palette bitmap in the art folder file
// bkgd01.bmp ... bkgd24.bmp; a resource script carries them with the lines of
// BackgroundTextures.rc (next to this header), e.g.
//     IDB_BKGD01 BITMAP "bkgd01.bmp"
// The control's own module and every control language module hold all 24.
#define BKGD_TEXTURE_COUNT 24
#define BKGD_RESOURCE_FORMAT L"IDB_BKGD%02d"
