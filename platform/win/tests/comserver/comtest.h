// The class the COM server test module serves, shared by the module and the
// tests that create it.
#pragma once

#include "base/comserver.h"

// {6B1D5A40-3C2E-4F7A-9E21-0A4C5D6E7F80}
constexpr CLSID CLSID_ComTestThing{0x6B1D5A40, 0x3C2E, 0x4F7A, {0x9E, 0x21, 0x0A, 0x4C, 0x5D, 0x6E, 0x7F, 0x80}};
// {6B1D5A41-3C2E-4F7A-9E21-0A4C5D6E7F80}
constexpr IID IID_ITestThing{0x6B1D5A41, 0x3C2E, 0x4F7A, {0x9E, 0x21, 0x0A, 0x4C, 0x5D, 0x6E, 0x7F, 0x80}};

constexpr DISPID kDispName = 1;
constexpr DISPID kDispCount = 2;

// Name (get and put; a put of "" fails with error information) and Count
// (get only: the objects of the module alive).
struct ITestThing : platform::DescribedDispatch {
    static const GUID& ClassUuid() { return IID_ITestThing; }
    // Sets error information with this description and fails with E_FAIL.
    virtual HRESULT Fail(LPOLESTR description) = 0;
};
