// Reference counting of the media objects: one base over the interfaces an
// object serves. The object is freed when its last reference goes.
#pragma once

#include "ddraw_com.h"

namespace kgr::platform {

template <typename... Interfaces>
class MediaObject : public Interfaces... {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return refs_.Add(); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = refs_.Drop();
        if (left == 0) delete this;
        return left;
    }

protected:
    MediaObject() = default;
    virtual ~MediaObject() = default;

    // Hands out this object as I with a new reference.
    template <typename I>
    HRESULT Give(I* self, void** ppv) {
        *ppv = self;
        AddRef();
        return S_OK;
    }

private:
    RefCount refs_;
};

}  // namespace kgr::platform
