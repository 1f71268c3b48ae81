// The fixture of drafting's tests: the test kit's DrawingTest (a drive T: in
// a temporary folder with the suite's INIT.ini, a registry and a Windows
// folder of its own, one open drawing with drafting loaded into it, and a
// check that the interaction script was used up without running dry).
#pragma once

#include "drafting/rbutil.h"

#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "commonkit/startup.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/lisp.h"
#include "mfc/cstring.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace draftingtest {

namespace fs = std::filesystem;

using suitetest::GetEnv;
using suitetest::RestoreEnv;
using suitetest::WriteText;

inline const wchar_t* kDefaultInit =
    L"[Precision]\r\nPointEQ=0.000001\r\nVectorEQ=0.000001\r\n"
    L"[GC]\r\nWidth=3.5,Double\r\nCount=12,INT\r\nName=abc,Text\r\nBad=1,2,3\r\n";

class DraftingTest : public suitetest::DrawingTest {
protected:
    // INIT.ini of the test; tests may override before SetUp runs.
    virtual std::wstring InitIni() const { return kDefaultInit; }
    virtual bool LoadModule() const { return true; }

    std::optional<std::wstring> KitInitIni() const override { return InitIni(); }
    std::vector<std::wstring> Modules() const override {
        if (!LoadModule()) return {};
        return {L"drafting.arx"};
    }

    void SetUp() override {
        m_checkMessageBoxes = false;
        DrawingTest::SetUp();
        m_loaded = LoadModule() && ModulesLoaded();
    }

    // The number of entities of a type in the drawing, as LISP prints it.
    std::wstring Count(const wchar_t* type) {
        return Eval(std::wstring(L"(if (setq s (ssget \"X\" '((0 . \"") + type + L"\")))) (sslength s) 0)");
    }

    // Whether drafting is loaded (a case that unloads it clears this).
    bool m_loaded = false;
};

// The value of group `code` of the last entity (with the application's
// extended data when given), as text: strings as they are, numbers with
// %g, points as x,y,z; "" when the entity lacks the group.
inline std::wstring LastGroupText(int code, const wchar_t* app = nullptr) {
    ads_name last;
    if (acdbEntLast(last) != RTNORM) return L"<none>";
    resbuf apps{};
    apps.restype = RTSTR;
    apps.resval.rstring = const_cast<wchar_t*>(app);
    resbuf* list = acdbEntGetX(last, app ? &apps : nullptr);
    std::wstring out;
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype != code) continue;
        wchar_t buf[128];
        switch (KV::GetDXFCodeDataType(code)) {
        case RTSTR:
            out = rb->resval.rstring ? rb->resval.rstring : L"";
            break;
        case RTREAL:
            swprintf(buf, 128, L"%g", rb->resval.rreal);
            out = buf;
            break;
        case RT3DPOINT:
        case RTPOINT:
            swprintf(buf, 128, L"%g,%g,%g", rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
            out = buf;
            break;
        default:
            out = std::to_wstring(rb->resval.rint);
        }
        break;
    }
    acutRelRb(list);
    return out;
}

} // namespace draftingtest
