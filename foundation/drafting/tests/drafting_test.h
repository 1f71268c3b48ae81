// The fixture of drafting's tests: a drive T: in a temporary folder with the
// suite's INIT.ini, a registry and a Windows folder of its own, one open
// drawing with drafting loaded into it, and a check that the interaction
// script was used up without running dry.
#pragma once

#include "drafting/rbutil.h"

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
#include <unistd.h>

inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"' << platform::WideToUtf8(s.str()) << '"';
}

namespace draftingtest {

namespace fs = std::filesystem;

inline std::optional<std::string> GetEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

inline void RestoreEnv(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

inline void WriteText(const std::wstring& path, const std::wstring& text) {
    std::string native = platform::MapPath(path);
    fs::create_directories(fs::path(native).parent_path());
    std::ofstream out(native, std::ios::binary);
    out << platform::WideToAnsi(text);
}

inline const wchar_t* kDefaultInit =
    L"[Precision]\r\nPointEQ=0.000001\r\nVectorEQ=0.000001\r\n"
    L"[GC]\r\nWidth=3.5,Double\r\nCount=12,INT\r\nName=abc,Text\r\nBad=1,2,3\r\n";

class DraftingTest : public ::testing::Test {
protected:
    // INIT.ini of the test; tests may override before SetUp runs.
    virtual std::wstring InitIni() const { return kDefaultInit; }
    virtual bool LoadModule() const { return true; }

    void SetUp() override {
        static int counter = 0;
        m_root = fs::temp_directory_path() /
                 ("drafting-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_root / "t" / "kit");
        fs::create_directories(m_root / "registry");
        fs::create_directories(m_root / "windows");
        m_savedDrive = GetEnv("SUITE_DRIVE_T");
        m_savedRegistry = GetEnv("SUITE_REGISTRY_DIR");
        m_savedWindows = GetEnv("SUITE_WINDOWS_DIR");
        m_savedPath = GetEnv("PATH");
        setenv("SUITE_DRIVE_T", (m_root / "t").c_str(), 1);
        setenv("SUITE_REGISTRY_DIR", (m_root / "registry").c_str(), 1);
        setenv("SUITE_WINDOWS_DIR", (m_root / "windows").c_str(), 1);
        platform::ResetRegistry();
        platform::Interaction::Instance().Reset();
        WriteText(L"T:\\kit\\INIT.ini", InitIni());
        KV::RestartKit(L"T:\\kit\\");
        ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
        if (LoadModule()) {
            ASSERT_EQ(acedArxLoad(L"drafting.arx"), RTNORM);
            m_loaded = true;
        }
        acedClearCommandLineText();
    }

    void TearDown() override {
        if (m_loaded) acedArxUnload(L"drafting.arx");
        acDocManager->closeAll();
        auto& in = platform::Interaction::Instance();
        if (!m_expectDry) {
            EXPECT_FALSE(in.RanDry()) << "the script ran dry";
        }
        EXPECT_EQ(in.Pending(), 0u) << "steps of the script were not used";
        in.Reset();
        RestoreEnv("PATH", m_savedPath);
        RestoreEnv("SUITE_DRIVE_T", m_savedDrive);
        RestoreEnv("SUITE_REGISTRY_DIR", m_savedRegistry);
        RestoreEnv("SUITE_WINDOWS_DIR", m_savedWindows);
        platform::ResetRegistry();
        KV::ResetKitState();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // Evaluates LISP text in the current drawing; the printed last value.
    std::wstring Eval(const std::wstring& text) {
        std::wstring printed;
        bool ok = ed::CurrentDocumentLisp().Evaluate(text, &printed);
        EXPECT_TRUE(ok) << platform::WideToUtf8(text) << ": "
                        << platform::WideToUtf8(ed::CurrentDocumentLisp().LastError());
        return printed;
    }
    // The number of entities of a type in the drawing, as LISP prints it.
    std::wstring Count(const wchar_t* type) {
        return Eval(std::wstring(L"(if (setq s (ssget \"X\" '((0 . \"") + type + L"\")))) (sslength s) 0)");
    }

    // What the command line showed since the last call.
    std::wstring Printed() {
        std::wstring text = acedCommandLineText();
        acedClearCommandLineText();
        return text;
    }

    AcDbDatabase* Db() const { return acdbHostApplicationServices()->workingDatabase(); }

    fs::path m_root;
    bool m_expectDry = false;
    bool m_loaded = false;

private:
    std::optional<std::string> m_savedDrive, m_savedRegistry, m_savedWindows, m_savedPath;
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
