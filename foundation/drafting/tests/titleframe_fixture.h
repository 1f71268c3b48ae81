// The fixture of the drawing-frame tests: the suite installed into T:\Suite
// by the installation step (found through INIT.ini and the registry, so it
// holds the frame drawings and settings the suite ships), and helpers to
// look at what was drawn.
#pragma once

#include "drafting_test.h"

#include "testkit/entities.h"
#include "testkit/install.h"

#include "commonkit/regkey.h"
#include "drafting/settings.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace titleframetest {

namespace fs = std::filesystem;

// The suite's shipped installation data in the source tree. ctest names the
// source tree; __FILE__ may be relative when a compiler cache rewrote it.
inline fs::path ShippedData() {
    if (const char* src = std::getenv("SUITE_SOURCE_DIR"))
        return fs::path(src) / "foundation" / "drafting" / "data";
    return fs::absolute(fs::path(__FILE__)).parent_path().parent_path() / "data";
}

class TitleFrameTest : public draftingtest::DraftingTest {
protected:
    std::wstring InitIni() const override {
        return std::wstring(draftingtest::kDefaultInit) +
               L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
               L"[Software]\r\nInstallDir=Install,HKCU\r\n";
    }

    void SetUp() override {
        DraftingTest::SetUp();
        KV::SetSoftType(KV_SOFT_NONE);
        if (WithInstall()) {
            ASSERT_TRUE(suitetest::Install(L"T:\\Suite"));
        }
    }

    void TearDown() override {
        KV::SetSoftType(KV_SOFT_NONE);
        DraftingTest::TearDown();
    }

    virtual bool WithInstall() const { return true; }

    static fs::path Native(const std::wstring& path) { return fs::path(platform::MapPath(path)); }

    static std::string ReadFile(const std::wstring& path) {
        std::ifstream in(Native(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The user's frame settings (section "Tkset" of kvzulpz.ini).
    static void WriteTkSetIni(const std::wstring& lines) {
        draftingtest::WriteText(L"T:\\Suite\\User\\kvzulpz.ini", L"[Tkset]\r\n" + lines);
    }

    // Every entity of model space, in drawing order.
    std::vector<AcDbObjectId> ModelSpace() { return suitetest::Entities(Db()); }

    // Calls `look` with each model-space entity of class T.
    template <class T> int ForEach(const std::function<void(const T*)>& look) {
        int n = 0;
        suitetest::ForEachEntity<T>(Db(), [&](const T& t) {
            ++n;
            if (look) look(&t);
        });
        return n;
    }

    std::wstring BlockNameOf(const AcDbBlockReference* ref) {
        AcDbBlockTableRecord* rec = nullptr;
        std::wstring name;
        if (acdbOpenObject(rec, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
            const wchar_t* n = nullptr;
            rec->getName(n);
            name = n ? n : L"";
            rec->close();
        }
        return name;
    }
};

} // namespace titleframetest
