// One paint of a page is a pass. The caches of drawing results (the renderings of pictures,
// the regions of ovals) keep all that one pass drew through them for the next paint, however
// much that is up to a bound on system objects, so that a page repaints in time linear in
// its content; outside passes they keep their usual sizes. Passes nest: a paint made inside
// another one is part of it.
#pragma once
#include <atomic>
#include <cstdint>

class CPaintPass {
public:
    CPaintPass() {
        if (s_depth.fetch_add(1) == 0) s_serial.fetch_add(1);
    }
    ~CPaintPass() { s_depth.fetch_sub(1); }
    CPaintPass(const CPaintPass&) = delete;
    CPaintPass& operator=(const CPaintPass&) = delete;

    // Whether a pass is open, and the number of the current (or the last) one; 0 before any.
    static bool IsOpen() { return s_depth.load() > 0; }
    static uint64_t Serial() { return s_serial.load(); }

private:
    static inline std::atomic<int> s_depth{0};
    static inline std::atomic<uint64_t> s_serial{0};
};

// What a cache needs to tell the entries the open pass used: give Touch each use's tick;
// InPass tells whether a use at that tick belongs to the open pass.
class CPaintPassUse {
public:
    // Call before a use stamped with tick (ticks grow with every use).
    void Touch(uint64_t tick) {
        if (CPaintPass::IsOpen() && CPaintPass::Serial() != m_serial) {
            m_serial = CPaintPass::Serial();
            m_firstTick = tick;
        }
    }
    bool InPass(uint64_t tick) const {
        return CPaintPass::IsOpen() && CPaintPass::Serial() == m_serial && tick >= m_firstTick;
    }

private:
    uint64_t m_serial = 0;
    uint64_t m_firstTick = 0;
};
