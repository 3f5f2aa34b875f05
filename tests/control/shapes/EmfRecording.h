// Test helper: the GDI records a drawing leaves in an enhanced metafile, to check what a
// shape draws without depending on how the platform rasterises it.
#pragma once
#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/Dc.h"

// The GDI records a drawing leaves in an enhanced metafile, in order.
struct Recording {
    std::vector<std::vector<BYTE>> records;

    template <class Draw>
    explicit Recording(Draw draw) {
        HDC emf = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        CDC dc;
        dc.Attach(emf);
        draw(&dc);
        dc.Detach();
        HENHMETAFILE file = CloseEnhMetaFile(emf);
        const UINT size = GetEnhMetaFileBits(file, 0, nullptr);
        std::vector<BYTE> bits(size);
        GetEnhMetaFileBits(file, size, bits.data());
        DeleteEnhMetaFile(file);
        for (size_t at = 0; at + sizeof(EMR) <= bits.size();) {
            EMR head;
            std::memcpy(&head, bits.data() + at, sizeof head);
            if (head.nSize < sizeof(EMR) || at + head.nSize > bits.size()) break;
            records.emplace_back(bits.begin() + (long)at, bits.begin() + (long)(at + head.nSize));
            at += head.nSize;
        }
    }
    // The first record of the type, or null.
    template <class T>
    const T* Find(DWORD type) const {
        for (const auto& r : records)
            if (reinterpret_cast<const EMR*>(r.data())->iType == type) return reinterpret_cast<const T*>(r.data());
        return nullptr;
    }
    int Count(DWORD type) const {
        int n = 0;
        for (const auto& r : records) n += reinterpret_cast<const EMR*>(r.data())->iType == type;
        return n;
    }
};
