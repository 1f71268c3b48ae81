// The sketch commands' cases: a sketch drawn in the case's drawing, a
// design dialog double that records what the commands ask of it and does
// what the sketch's tools would do to the design, and the commands called
// through LISP with their status kept.
#pragma once

#include "sketchtest.h"

#include "gradeworks/sketchcmds/designdialog.h"
#include "gradeworks/sketchcmds/sketchcmds.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace sketchcmdstest {

using gradeworks::sketchcmds::CVSDialogData;
using gradeworks::sketchcmds::CVSectionSketchMap;
using gradeworks::sketchcmds::OperatorRecordArray;

// One restore point the double was given.
struct UndoStep {
    CString text;
    // The design as it stood before the command changed it. After a pull that lifts a point from
    // 103 to 104, this copy still holds 103.
    ZDM::CZdmSjgFile before;
};

// Cases set the plain members before a call and read them after it. Logged calls keep their order,
// so a case can compare the whole sequence; the undo state and the restore points are kept outside
// the log. The list the commands work with is the inherited m_sjgFile, which the overrides here
// update themselves.
class DesignDialogDouble : public gradeworks::sketchcmds::SectionDesignDialog {
public:
    CWnd* DialogWindow() override { return nullptr; }
    bool LinkedUpdate() const override { return linked; }
    void GetDialogState(CVSDialogData& data) override { data = settings; }
    void SetSketchParams(const CVSDialogData& data) override {
        settings = data;
        calls.push_back(L"params");
    }
    void UpdateGcpList(const ZDM::CZdmSjgFile& data) override {
        m_sjgFile = data;
        calls.push_back(L"list");
    }
    void EnableSketchControls() override { calls.push_back(L"controls"); }
    void SetRefPointList(const ZDM::CRfdDataArray& points) override {
        calls.push_back(L"references " + std::to_wstring(points.GetSize()));
    }
    void RemoveGcpRow(int row, const ZDM::CZdmSjgFile& data) override {
        m_sjgFile = data;
        calls.push_back(L"remove row " + std::to_wstring(row));
    }
    void InsertGcpRow(int row, const ZDM::CBgsData&, const ZDM::CZdmSjgFile& data) override {
        m_sjgFile = data;
        calls.push_back(L"insert row " + std::to_wstring(row));
    }
    void EnableUndo(bool enable) override { undoEnabled = enable; }
    void ShowFillCutTip(double difference, double ground) override {
        CString text;
        text.Format(L"tip %.3f %.3f", difference, ground);
        calls.push_back(text.GetString());
    }
    bool SelectGcp(CVSectionSketchMap&, int& index) override {
        calls.push_back(L"select");
        // A negative pick stands for a cancelled selection: the caller gets false and its index is
        // left as it was.
        if (picked < 0) return false;
        index = picked;
        return true;
    }
    // The line redrawn around the point: what the sketch's design then is,
    // taken into the list with `refill`.
    void RedrawDesignLine(CVSectionSketchMap& sketch, int index, bool refill) override {
        calls.push_back(L"redraw " + std::to_wstring(index) + (refill ? L" refill" : L""));
        redrawn = *sketch.GetSjgFile();
        if (refill) m_sjgFile = redrawn;
    }
    void EditGcpStake(CVSectionSketchMap& sketch, int index, double stake) override {
        // The stake must be in the sketch before the redraw, because the redraw copies the
        // sketch's design into both redrawn and the list.
        sketch.GetSjgFile()->gradePoints[index].stake = stake;
        RedrawDesignLine(sketch, index, true);
    }
    // A pull raises point 1 by a metre.
    bool DynamicPullGrade(CVSectionSketchMap& sketch) override {
        calls.push_back(L"pull");
        // The result is true even when nothing moved, so a command has to compare the designs to
        // learn whether the pull changed anything. The sketch needs at least two points here.
        if (pullChanges) sketch.GetSjgFile()->gradePoints[1].elevation += 1;
        m_sjgFile = *sketch.GetSjgFile();
        return true;
    }
    // The curve designed: radius 5000.
    void DesignVerticalCurve(CVSectionSketchMap& sketch, int index) override {
        sketch.GetSjgFile()->gradePoints[index].radius = 5000;
        m_sjgFile = *sketch.GetSjgFile();
    }
    void ShowGcpMarker(CVSectionSketchMap&, int index) override {
        calls.push_back(L"marker " + std::to_wstring(index));
    }
    void EraseGcpMarker(CVSectionSketchMap&) override { calls.push_back(L"erase marker"); }
    bool CalcFillCutArea(CVSectionSketchMap&) override {
        calls.push_back(L"areas");
        return true;
    }
    bool GetFillCutAtGcp(CVSectionSketchMap& sketch, int index, double& difference, double& ground) override {
        // An index outside the design gives false and leaves both outputs alone. Inside it the
        // figures are fixed, so a tip made from them is logged as "tip 1.250 102.500".
        if (index < 0 || index >= sketch.GetSjgFile()->gradePoints.GetSize()) return false;
        difference = 1.25;
        ground = 102.5;
        return true;
    }
    void PushUndo(CVSectionSketchMap&, const CString& text, const ZDM::CZdmSjgFile& before) override {
        // The step is kept with its design instead of being logged, so a case that compares calls
        // does not see it.
        steps.push_back({text, before});
        undoEnabled = true;
    }
    bool RestoreToRecord(CVSectionSketchMap&, int index) override {
        calls.push_back(L"restore " + std::to_wstring(index));
        return true;
    }
    void ClearOperatorRecords(CVSectionSketchMap&) override {
        calls.push_back(L"clear records");
        undoEnabled = false;
    }
    bool RestoreSketchDesign(const ZDM::CZdmSjgFile& data, bool refresh) override {
        // The refresh flag is part of the logged text: "restore design" and "restore design
        // refresh" are two different calls to Called.
        calls.push_back(std::wstring(L"restore design") + (refresh ? L" refresh" : L""));
        restored = data;
        return restoreWorks;
    }
    int ChooseRestorePoint(CVSectionSketchMap&, const OperatorRecordArray& records, bool& previewed) override {
        // The log carries the number of records offered, so "restore points 0" means the dialog
        // was opened on an empty list.
        calls.push_back(L"restore points " + std::to_wstring(records.GetSize()));
        previewed = preview;
        return chosen;
    }

    bool Called(const std::wstring& call) const {
        // The whole text has to match, arguments included; "redraw 1" does not find "redraw 1
        // refill".
        for (const std::wstring& c : calls)
            if (c == call) return true;
        return false;
    }

    CVSDialogData settings;
    bool linked = false;
    // Written by EnableUndo, set by PushUndo and cleared by ClearOperatorRecords, so it shows the
    // last of these to run.
    bool undoEnabled = false;
    int picked = -1;
    bool pullChanges = true;
    // The restore point the user takes, counted from 0; -1 is a cancelled dialog.
    int chosen = -1;
    bool preview = false;
    bool restoreWorks = true;
    std::vector<std::wstring> calls;
    std::vector<UndoStep> steps;
    ZDM::CZdmSjgFile redrawn;
    ZDM::CZdmSjgFile restored;
};

using Points = std::vector<std::tuple<double, double, double>>;

inline ZDM::CZdmSjgFile Design(const Points& points) {
    ZDM::CZdmSjgFile data;
    for (auto [stake, elevation, radius] : points)
        data.gradePoints.Add(ZDM::CBgsData(stake, elevation, radius));
    return data;
}

inline bool SameDesign(const ZDM::CZdmSjgFile& a, const ZDM::CZdmSjgFile& b) {
    return gradeworks::sketch::IsSameBgsArray(a, b);
}

// The status the command gave in the last CallCommand.
inline int& CommandStatus() {
    // A static inside an inline function is one object for the whole program, so the probe and the
    // fixture share it even from different source files.
    static int status = 0;
    return status;
}
inline int (*&CommandUnderTest())() {
    static int (*handler)() = nullptr;
    return handler;
}
inline int CommandProbe() {
    // The command's status is put aside and LISP is told RTNORM, so a case can read a failing
    // status without the probe itself failing. With no command set the status is RTERROR.
    CommandStatus() = CommandUnderTest() ? CommandUnderTest()() : RTERROR;
    return RTNORM;
}

class SketchCmdsTest : public sketchtest::SketchDrawingTest {
protected:
    // The code ties the LISP name to CommandProbe, so defining, registering and removing the
    // function must use the same number.
    static constexpr int kProbeCode = 7301;

    void SetUp() override {
        SketchDrawingTest::SetUp();
        StakeSettings(50);
        MakeRoads();
        m_sketch.m_param.m_wcStakeCode = L"R1";
        // The ground the sketch holds in memory. The file written below repeats the same three
        // points, because the commands read the ground through the dialog's path; change both
        // together.
        for (auto [stake, elevation] : {std::pair{1000.0, 100.5}, {1240.0, 101.0}, {1480.0, 102.5}})
            m_sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(stake, elevation));
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"1000 100.5\r\n1240 101\r\n1480 102.5\r\n");
        m_dialog.m_strStakeCode = L"R1";
        m_dialog.m_strZrgPath = L"T:\\Prj\\R1.bgz";
        m_dialog.m_brokenChain.SetStakeCode(L"R1");
        // The dialog that was set before is kept, so that TearDown can put it back.
        m_previous = gradeworks::sketchcmds::SetSectionDesignDialog(&m_dialog);
        DefineProbe();
        Printed();
    }
    // The LISP function that calls the command under test, in the current
    // drawing.
    static void DefineProbe() {
        ASSERT_EQ(acedDefun(L"vsd_probe", kProbeCode), RTNORM);
        ASSERT_EQ(acedRegFunc(CommandProbe, kProbeCode), RTNORM);
    }
    void TearDown() override {
        // The double is a member of the fixture and dies with it, so the commands must be given
        // the former dialog before that.
        gradeworks::sketchcmds::SetSectionDesignDialog(m_previous);
        acedRegFunc(nullptr, kProbeCode);
        acedUndef(L"vsd_probe", kProbeCode);
        // A command may have brought the module in; it is unloaded only when it is really there.
        if (acrxDynamicLinker->isModuleLoaded(L"gradeworks")) acedArxUnload(L"gradeworks");
        SketchDrawingTest::TearDown();
    }

    // The sketch drawn with the design, the dialog on it with its copy.
    void DrawDesign(const Points& points) {
        // The design has to be in the sketch before it is drawn. The dialog then gets the new id
        // and the same design, so both sides start equal.
        m_sketch.m_sjgFile = Design(points);
        ASSERT_TRUE(m_sketch.DrawSketch());
        m_dialog.m_idSketch = m_sketch.GetSketchId();
        m_dialog.m_sjgFile = m_sketch.m_sjgFile;
    }
    // The ends lie on the first and last ground stakes, 1000 and 1480, and carry no curve. Point
    // 1, at elevation 103 with radius 2000, is the one the pull raises.
    void DrawDefault() { DrawDesign({{1000, 101, 0}, {1200, 103, 2000}, {1480, 101.6, 0}}); }

    // The command called with the arguments as LISP text; its status.
    int Call(int (*handler)(), const std::wstring& args = L"") {
        CommandUnderTest() = handler;
        // 0 differs from RTNORM, so a probe that never ran cannot pass for a command that
        // succeeded.
        CommandStatus() = 0;
        // Arguments "1 2.5" give (vsd_probe 1 2.5); without arguments no blank is added.
        Eval(L"(vsd_probe" + (args.empty() ? L"" : L" " + args) + L")");
        CommandUnderTest() = nullptr;
        return CommandStatus();
    }
    // The sketch's design as the drawing keeps it.
    ZDM::CZdmSjgFile Prepared() {
        sketchtest::SketchProbe sketch;
        sketch.SetSketchId(m_dialog.m_idSketch);
        // The design is read through a fresh sketch object, so it does not come from what m_sketch
        // has in memory. EXPECT is used because ASSERT cannot leave a function that returns a
        // value.
        EXPECT_TRUE(sketch.Prepare());
        return sketch.m_sjgFile;
    }

    DesignDialogDouble m_dialog;

private:
    gradeworks::sketchcmds::SectionDesignDialog* m_previous = nullptr;
};

} // namespace sketchcmdstest
