#pragma once

#include <cstdint>
#include <memory>

namespace dg {

// A backend's copy of an asset on the graphics device (a GL texture, vertex buffers ...).
class GpuResource {
  public:
    virtual ~GpuResource() = default;
};

// Where an asset keeps its device copy. The backend that made the copy knows it by `owner`; a copy made
// by another backend (or an older context) is replaced, and `uploadedRevision` tells when the asset has
// changed since the upload.
struct GpuSlot {
    std::unique_ptr<GpuResource> resource;
    const void* owner = nullptr;
    uint32_t uploadedRevision = 0;

    void Reset() {
        resource.reset();
        owner = nullptr;
        uploadedRevision = 0;
    }
};

}  // namespace dg
