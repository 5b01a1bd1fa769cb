// The COM boilerplate every platform object shares: one thread-safe reference
// count behind all of the object's interfaces, QueryInterface over the
// interfaces it lists, and deletion when the last reference goes.
//
//   class ClipperImpl final : public ComObject<ClipperImpl, IDirectDrawClipper> { ... };
//
// Each listed interface names its IID with a specialization of IidOf (see
// ddraw_com.h); IID_IUnknown gives the first listed interface.
#pragma once

#include <atomic>

#include <kgrwin/windows.h>

namespace kgr::platform {

class RefCount {
public:
    ULONG Add() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    // The new count; 0 means the object is to be freed. Releasing at 0 stays at 0.
    ULONG Drop() {
        ULONG old = count_.load(std::memory_order_relaxed);
        while (old != 0 && !count_.compare_exchange_weak(old, old - 1, std::memory_order_acq_rel)) {
        }
        return old == 0 ? 0 : old - 1;
    }

private:
    std::atomic<ULONG> count_{1};
};

// The IID of an interface; specialized once per interface.
template <class Interface>
const IID& IidOf();

template <class Derived, class First, class... Others>
class ComObject : public First, public Others... {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        void* found = nullptr;
        if (riid == IID_IUnknown || riid == IidOf<First>()) {
            found = static_cast<First*>(this);
        } else {
            ((riid == IidOf<Others>() ? void(found = static_cast<Others*>(this)) : void()), ...);
        }
        *ppv = found;
        if (!found) return E_NOINTERFACE;
        refs_.Add();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return refs_.Add(); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG n = refs_.Drop();
        if (n == 0) delete static_cast<Derived*>(this);
        return n;
    }

protected:
    ComObject() = default;
    ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

private:
    RefCount refs_;
};

}  // namespace kgr::platform
