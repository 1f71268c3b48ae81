#include "base/resources.h"

namespace platform {

bool LoadStringResource(UINT id, std::wstring& out) {
    (void)id;
    out.clear();
    return false;
}

} // namespace platform
