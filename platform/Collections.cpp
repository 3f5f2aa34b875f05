/*
 * Hashes string keys: hash times 33 plus each code unit.
 */
#include "platform/Collections.h"

UINT HashKey(LPCWSTR key) {
    UINT hash = 5381;
    if (key)
        for (; *key; ++key) hash = (hash << 5) + hash + (UINT)*key;
    return hash;
}
