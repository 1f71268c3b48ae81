// The classic grade design dialog's cases: the profile module loaded into a
// project whose main road R1 has a ground file, the dialog opened by its
// LISP function.
#pragma once

#include "gradetest.h"

#include "gradeworks/classicdlg/sqxdlg.h"

#include "roadstore/projmanager.h"

#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>

namespace classictest {

using gradeworks::classicdlg::CSqxDlg;
using gradeworks::classicdlg::SqxDlg;

class SqxDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        StakeSettings(50);
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"1000 100.5\r\n1240 101\r\n1480 102.5\r\n");
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgz, L"R1", L"T:\\Prj\\R1.bgz"));
        ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
        Printed();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"gradeworks")) acedArxUnload(L"gradeworks");
        EXPECT_EQ(SqxDlg(), nullptr);
        GradeTest::TearDown();
    }
    CSqxDlg& Open(const std::wstring& call = L"(arx_sqxdsgn)") {
        Eval(call);
        CSqxDlg* dialog = SqxDlg();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static void Step(CWnd& dialog, const std::wstring& step) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, step, &error)) << platform::WideToUtf8(error);
    }
    static void UseDesignFile() {
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"1000 100\r\n1240 104 3000\r\n1480 101\r\n");
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
    }
    // The dialog on the design file with its sketch drawn at a survey
    // point (button 309).
    CSqxDlg& Sketched() {
        UseDesignFile();
        CSqxDlg& dialog = Open();
        platform::Interaction::Instance().Push(L"500000,3000000");
        Step(dialog, L"click " + std::to_wstring(CSqxDlg::IDC_DRAW_SKETCH));
        EXPECT_TRUE(dialog.m_bSketchDrawn);
        return dialog;
    }
    // The drawing point of a profile position as a scripted answer.
    static std::wstring SketchAnswer(const CSqxDlg& dialog, double stake, double elevation) {
        const AcGePoint3d p = dialog.SketchPoint(stake, elevation);
        return std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
    }
    static ZDM::CZdmSjgFile ThreePoints() {
        ZDM::CZdmSjgFile design;
        design.gradePoints.Add(ZDM::CBgsData(1000, 100, 0));
        design.gradePoints.Add(ZDM::CBgsData(1240, 104, 3000));
        design.gradePoints.Add(ZDM::CBgsData(1480, 101, 0));
        return design;
    }
};

} // namespace classictest
