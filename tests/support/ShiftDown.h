// The Shift key held down for a scope, for tests of moves and drags that Shift constrains.
#pragma once
#include <windows.h>

// Holds the Shift key down (in this thread's keyboard state) for its lifetime.
class ShiftDown {
public:
    ShiftDown() { Set(0x80); }
    ~ShiftDown() { Set(0); }
    ShiftDown(const ShiftDown&) = delete;
    ShiftDown& operator=(const ShiftDown&) = delete;

private:
    static void Set(BYTE value) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = value;
        keys[VK_LSHIFT] = value;
        SetKeyboardState(keys);
    }
};
