// Maps Win32 handles to the framework objects that wrap them.
//
// A permanent entry is an object that owns or subclassed its handle (a CWnd made by
// Create, a CPen made by CreatePen). FromHandle on a handle nobody wrapped makes a
// temporary wrapper that does not own the handle; temporaries live until
// AfxDeleteTempMaps, which the application calls when its message queue is idle, so a
// caller must not keep a temporary pointer past the message it is handling.
//
// The framework's windows and drawing objects belong to the user-interface thread; the
// maps are not locked.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <unordered_map>

class CHandleMapBase {
public:
    CHandleMapBase();
    virtual ~CHandleMapBase();
    virtual void DeleteTemp() = 0;
};

// Deletes the temporary wrappers of every handle map.
void AfxDeleteTempMaps();

// T needs a default constructor; attach(T&, H) stores the handle without taking
// ownership and detach(T&) forgets it again before the temporary is deleted.
template <class H, class T>
class CHandleMap : public CHandleMapBase {
public:
    using Attach = void (*)(T&, H);
    using Detach = void (*)(T&);
    CHandleMap(Attach attach, Detach detach) : m_attach(attach), m_detach(detach) {}

    T* FromHandle(H h) {
        if (!h) return nullptr;
        if (T* p = LookupPermanent(h)) return p;
        auto it = m_temp.find(h);
        if (it != m_temp.end()) return it->second.get();
        auto obj = std::make_unique<T>();
        m_attach(*obj, h);
        T* raw = obj.get();
        m_temp.emplace(h, std::move(obj));
        return raw;
    }
    T* LookupPermanent(H h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    T* LookupTemporary(H h) const {
        auto it = m_temp.find(h);
        return it == m_temp.end() ? nullptr : it->second.get();
    }
    void SetPermanent(H h, T* obj) {
        if (h) m_permanent[h] = obj;
    }
    void RemoveHandle(H h) { m_permanent.erase(h); }
    void DeleteTemp() override {
        for (auto& [h, obj] : m_temp) m_detach(*obj);
        m_temp.clear();
    }

private:
    Attach m_attach;
    Detach m_detach;
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, std::unique_ptr<T>> m_temp;
};
