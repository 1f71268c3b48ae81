// The Civil 3D question, read from the registry through the base library.
#include "sitemodel/base/hostapp.h"

#include "dbframe/services.h"

#include "base/winconst.h"
#include "makerlibs/corelib.h"

namespace sitemodel {

namespace {
constexpr const wchar_t* kCivil3DValue = L"IsCivil3D";
} // namespace

bool IsCivil3DApplication() {
    const Tarvel::CApplicationServices* app = Tarvel::getApplicationServices();
    const CString key = app != nullptr ? app->GetProductKey() : CString();
    if (key.IsEmpty()) return false;
    unsigned int value = 0;
    return corelib::RegReadDword(HKEY_LOCAL_MACHINE, key, kCivil3DValue, value) && value == 1;
}

} // namespace sitemodel
