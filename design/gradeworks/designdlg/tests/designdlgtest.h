// The vertical section design dialog's test fixture: road R1 with its
// ground file in the project, the module loaded, the dialog opened by
// (zdm_design) and a sketch drawn through it at survey coordinates.
#pragma once

#include "sketchtest.h"

#include "gradeworks/designdlg/sectiondesigndlg.h"
#include "gradeworks/sketchcmds/designdialog.h"

#include "roadstore/projmanager.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>

namespace designtest {

using gradeworks::designdlg::CVerticalSectionDesignDlg;
using gradeworks::designdlg::VerticalSectionDesignDlg;

class DesignDlgTest : public sketchtest::SketchDrawingTest {
protected:
    void SetUp() override {
        SketchDrawingTest::SetUp();
        StakeSettings(50);
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"1000 100.5\r\n1240 101\r\n1480 102.5\r\n");
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgz, L"R1", L"T:\\Prj\\R1.bgz"));
        ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
        Printed();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"gradeworks")) acedArxUnload(L"gradeworks");
        EXPECT_EQ(VerticalSectionDesignDlg(), nullptr);
        EXPECT_EQ(gradeworks::sketchcmds::SectionDesign(), nullptr);
        SketchDrawingTest::TearDown();
    }
    CVerticalSectionDesignDlg& Open(const std::wstring& call = L"(zdm_design)") {
        Eval(call);
        CVerticalSectionDesignDlg* dialog = VerticalSectionDesignDlg();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static void Step(CWnd& dialog, const std::wstring& step) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, step, &error)) << platform::WideToUtf8(error);
    }
    // A sketch drawn through the dialog's command at survey coordinates.
    void DrawThroughTheDialog() {
        Script(L"500000,3001000");
        Eval(L"(vsd_drawsketch)");
        ASSERT_FALSE(VerticalSectionDesignDlg()->m_idSketch.isNull());
        Printed();
    }
};

} // namespace designtest
