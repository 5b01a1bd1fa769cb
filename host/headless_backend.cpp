/*
 * Supplies the backend that shows nothing and keeps the empty PollInput and Refresh it inherits.
 */
#include "display_backend.h"

namespace kgr::host {

namespace {

class HeadlessBackend final : public DisplayBackend {
public:
    const char* Name() const override { return "headless"; }
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace kgr::host
