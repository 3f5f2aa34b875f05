// Room made ahead for what a record says it holds, so that a load fills its list without
// growing it item by item.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/Archive.h"

// How many items a load may make room for: the count the record states, but never more
// than the bytes left in the archive can hold at itemBytes (at least 1) an item, so that a
// damaged count cannot force a large allocation.
inline size_t ReservableCount(const CArchive& ar, uint64_t stated, size_t itemBytes) {
    const uint64_t fits = ar.GetBytesLeft() / std::max<size_t>(itemBytes, 1);
    return (size_t)std::min(stated, fits);
}
