// The road product in a test's sandbox for the profile module: the
// installation T:\Road, the project T:\Prj made current, the application
// information read, and one drawing.
#pragma once

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "roadtest/projecttest.h"

#include "commonkit/regkey.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"
#include "testkit/shipped.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace gradetest {

using roadtest::kInstall;
using roadtest::kProject;

// The files the project pane's "kv_addtoproject" was given, in order, while
// a case records them (GradeTest::RecordProjectFiles).
inline std::vector<std::wstring>& ProjectFilesGiven() {
    static std::vector<std::wstring> files;
    return files;
}
inline int RecordProjectFileDouble() {
    const resbuf* arg = acedGetArgs();
    if (arg != nullptr && arg->restype == RTSTR) ProjectFilesGiven().emplace_back(arg->resval.rstring);
    return acedRetT();
}

class GradeTest : public roadtest::ProjectTest {
protected:
    void TearDown() override {
        if (m_projectFilesCode != 0) acedRegFunc(nullptr, m_projectFilesCode);
        ProjectTest::TearDown();
    }
    // "kv_addtoproject" (under the function code) records the files it is
    // given in ProjectFilesGiven(), emptied now.
    void RecordProjectFiles(int code) {
        ProjectFilesGiven().clear();
        ASSERT_EQ(acedDefun(L"kv_addtoproject", code), RTNORM);
        ASSERT_EQ(acedRegFunc(RecordProjectFileDouble, code), RTNORM);
        m_projectFilesCode = code;
    }
    // Whether a dialog or message box showed a line holding the text (of
    // the lines after the transcript's first `from`).
    static bool Shown(const std::wstring& text, size_t from = 0) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::wstring::npos) return true;
        return false;
    }
    static size_t TranscriptSize() { return platform::Interaction::Instance().Transcript().size(); }
    // Erases every entity of the drawing (between the rows of a table).
    void EraseAll() {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->erase();
            entity->close();
        }
    }

    // The project's stake-code database with these (code, name) rows, the
    // first the main road.
    void MakeRoads(std::initializer_list<const wchar_t*> pairs = {L"R1", L"主路"}) {
        CStringArray rows;
        for (const wchar_t* item : pairs)
            rows.Add(item);
        WriteRoads(rows);
    }
    // The shipped layer standard (setupdesk.mdb in T:\Road\sys) and the
    // user settings folder T:\Road\Using, read into the application
    // information.
    static void UseLayerStandardAndUserSettings() {
        std::filesystem::create_directories(Native(L"T:\\Road\\Using"));
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", L"T:\\Road\\sys\\setupdesk.mdb"));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"UserSettingsDir", L"T:\\Road\\Using"));
        g_pVorlAppInfo->ReadAppInfo();
    }
    // Whole stakes every `interval` m, 1:1000, text height 2.5 (whole stakes
    // within 2.5 of a feature stake are thinned).
    static void StakeSettings(int interval) {
        suitetest::WriteText(std::wstring(kProject) + L"\\kvvrcfg.ini",
                             L"[桩号标注设置]\r\n基本参数=1000 " + std::to_wstring(interval) +
                                 L" 1 0 1 0 1 1 K 0 0 0 0 0 1 3\r\n");
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        ASSERT_TRUE(DL::SetTextHeight(2.5));
    }

private:
    int m_projectFilesCode = 0;
};

} // namespace gradetest
