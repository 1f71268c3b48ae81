// The server side of the class registry, for comutil.cpp: classes that are
// not registered in process come from the installed server lookup.
#pragma once
#pragma GCC visibility push(default)

#include "base/comserver.h"

namespace platform::com_detail {
// CO_E_CLASSSTRING when no lookup is installed or it does not know the name.
HRESULT ServerClassFromProgId(const wchar_t* progId, CLSID* clsid);
// A new object of a class the lookup serves, or null with the error in *hr.
IUnknown* CreateServerObject(REFCLSID clsid, HRESULT* hr);
} // namespace platform::com_detail

namespace platform::com_detail {
// CreateComInstance for a class the lookup serves.
HRESULT CreateServerInstance(REFCLSID clsid, IUnknown* outer, REFIID iid, void** out);
} // namespace platform::com_detail

#pragma GCC visibility pop
