// The numbers behind the Windows and host constants are part of the contract:
// modules compare results with bare numbers and combine style bits.
#include "base/hostconst.h"
#include "base/winconst.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <set>

namespace {

// Brace initialisation into int refuses narrowing, so each constant here has to be an integer or
// an unscoped enumerator whose value fits an int. A constant turned into a scoped enum would stop
// the table from compiling.
TEST(Constants, HostResultsAndResultBufferCodes) {
    struct Case {
        int value, expected;
    } cases[] = {
        {RTNORM, 5100},
        {RTNONE, 5000},
        {RTERROR, -5001},
        {RTCAN, -5002},
        {RTREJ, -5003},
        {RTFAIL, -5004},
        {RTKWORD, -5005},
        {RTMODELESS, 5027},
        {RTREAL, 5001},
        {RTPOINT, 5002},
        {RTSHORT, 5003},
        {RTANG, 5004},
        {RTSTR, 5005},
        {RTENAME, 5006},
        {RTPICKS, 5007},
        {RTORINT, 5008},
        {RT3DPOINT, 5009},
        {RTLONG, 5010},
        {RTVOID, 5014},
        {RTLB, 5016},
        {RTLE, 5017},
        {RTDOTE, 5018},
        {RTNIL, 5019},
        {RTDXF0, 5020},
        {RTT, 5021},
        {RTRESBUF, 5023},
        {ACRX_CMD_MODAL, 0},
        {ACRX_CMD_TRANSPARENT, 1},
        {ACRX_CMD_USEPICKSET, 2},
        {ACRX_CMD_REDRAW, 4},
        {ACRX_CMD_NOINTERNALLOCK, 0x20000},
        {ACRX_CMD_SESSION, 0x200000},
        {RSG_NONULL, 1},
        {RSG_NOZERO, 2},
        {RSG_NONEG, 4},
        {RSG_NOLIM, 8},
        {RSG_GETZ, 16},
        {RSG_DASH, 32},
        {RSG_2D, 64},
        {RSG_OTHER, 128},
        {AcRx::kInitAppMsg, 1},
        {AcRx::kUnloadAppMsg, 2},
        {AcRx::kLoadDwgMsg, 3},
        {AcRx::kUnloadDwgMsg, 4},
        {AcRx::kInvkSubrMsg, 5},
        {Acad::eOk, 0},
        {Acad::eNotImplementedYet, 1},
        {Acad::eInvalidInput, 3},
        {Acad::eKeyNotFound, 22},
        {Acad::eAlreadyInDb, 26},
        {Acad::eWrongObjectType, 34},
        {Acad::eEndOfObject, 40},
        {Acad::eNotThatKindOfClass, 46},
        {Acad::eInvalidDxfCode, 50},
        {Acad::eUserBreak, 180},
        {Acad::eMakeMeProxy, 301},
    };
    // A failure is reported by its position counted from 0: RTNORM is case 0 and RTNONE case 1. A
    // row put in the middle shifts the numbers of those after it.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].value, cases[i].expected) << "case " << i;
}

// The text for a known status is its enumerator's name without the Acad:: scope. EXPECT_STREQ
// compares the characters, not the pointers.
TEST(Constants, ErrorStatusText) {
    EXPECT_STREQ(acadErrorStatusText(Acad::eKeyNotFound), L"eKeyNotFound");
    EXPECT_STREQ(acadErrorStatusText(Acad::eOk), L"eOk");
    EXPECT_STREQ(acadErrorStatusText(Acad::eMakeMeProxy), L"eMakeMeProxy");
    // The cast makes a status that matches no name, which takes the fallback text with the number
    // in decimal.
    EXPECT_STREQ(acadErrorStatusText(static_cast<Acad::ErrorStatus>(9999)), L"Unknown ErrorStatus (9999)");
}

// The pairs are long long so that 32-bit values keep their sign: WAIT_FAILED has to be 4294967295,
// and a signed -1 would not match it. NM_CLICK is likewise -2 as an unsigned 32-bit number, and
// LVN_ITEMCHANGED is -101. The combined rows check that bits add up without overlap: 4 and 0x2000
// give 0x2004.
TEST(Constants, WindowsValues) {
    struct Case {
        long long value, expected;
    } cases[] = {
        {MB_OK, 0},
        {MB_OKCANCEL, 1},
        {MB_YESNOCANCEL, 3},
        {MB_YESNO, 4},
        {MB_RETRYCANCEL, 5},
        {MB_ICONSTOP, 0x10},
        {MB_ICONERROR, 0x10},
        {MB_ICONQUESTION, 0x20},
        {MB_ICONWARNING, 0x30},
        {MB_ICONINFORMATION, 0x40},
        {MB_DEFBUTTON2, 0x100},
        {MB_TASKMODAL, 0x2000},
        {MB_YESNO | MB_TASKMODAL, 0x2004},
        {IDOK, 1},
        {IDCANCEL, 2},
        {IDABORT, 3},
        {IDRETRY, 4},
        {IDIGNORE, 5},
        {IDYES, 6},
        {IDNO, 7},
        {WM_COPYDATA, 0x4A},
        {WM_USER, 0x400},
        {WM_CHAR, 0x102},
        {WM_COMMAND, 0x111},
        {WM_TIMER, 0x113},
        {WM_NOTIFY, 0x4E},
        {WM_SETTEXT, 0x0C},
        {WM_QUIT, 0x12},
        {CP_ACP, 0},
        {CP_UTF8, 65001},
        {REG_SZ, 1},
        {REG_DWORD, 4},
        {REG_MULTI_SZ, 7},
        {OFN_HIDEREADONLY | OFN_NOCHANGEDIR, 12},
        {OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, 0x100C},
        {WAIT_TIMEOUT, 258},
        {WAIT_FAILED, 0xFFFFFFFF},
        {INFINITE, 0xFFFFFFFF},
        {FILE_MAP_ALL_ACCESS, 0xF001F},
        {PAGE_READWRITE, 4},
        {E_FAIL, static_cast<HRESULT>(0x80004005u)},
        {S_FALSE, 1},
        {HandleToValue(HKEY_CURRENT_USER), 0x80000001u},
        {HandleToValue(HKEY_LOCAL_MACHINE), 0x80000002u},
        {NM_CLICK, 0xFFFFFFFEu},
        {LVN_ITEMCHANGED, 0xFFFFFF9Bu},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].value, cases[i].expected) << "case " << i;
    EXPECT_TRUE(FAILED(E_INVALIDARG));
    // S_FALSE is 1, yet it counts as success, because only a negative HRESULT is a failure.
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    // The Win32 code 2 goes into the low 16 bits under 0x80070000. The cast is needed because the
    // literal is above the signed 32-bit range, while an HRESULT is compared as a negative number.
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), static_cast<HRESULT>(0x80070002u));
}

} // namespace
