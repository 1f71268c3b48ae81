#include "groundsheet.h"

#include "mfc/collections.h"

namespace Bghn::groundsheet {

bool WriteRows(const CString& /*path*/, const CStringArray& /*rows*/) {
    return false;
}

bool ReadRows(const CString& /*path*/, CStringArray& /*rows*/) {
    return false;
}

} // namespace Bghn::groundsheet
