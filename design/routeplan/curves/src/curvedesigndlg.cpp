// The frame of the single-IP curve dialogs.
#include "routeplan/curves/curvedesigndlg.h"

#include "routeplan/curves/curvejoin.h"
#include "routeplan/curves/roadredraw.h"
#include "routeplan/tables/curvecalc.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curveroad.h"
#include "roadcore/curvetools/curvedragjig.h"
#include "roadcore/curvetools/curveparamlabel.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadcore/standards/plancheck.h"
#include "roadstore/htmlview.h"

#include "dbframe/messages.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/vector3d.h"
#include "ui/dialog.h"

#include <cmath>

// Clicks on static labels with ids 1100 to 1199 all reach OnHelpLabel, which gets the id and turns
// it into a page. A label numbered outside this range opens no help.
BEGIN_MESSAGE_MAP(CCurveDesignDlg, CAcUiDialog)
ON_BN_CLICKED(CCurveDesignDlg::IDC_ADJUST_VIEW, &CCurveDesignDlg::OnAdjustView)
ON_CONTROL_RANGE(STN_CLICKED, 1100, 1199, &CCurveDesignDlg::OnHelpLabel)
END_MESSAGE_MAP()

CString CurveValueText(double value) {
    return FormatDoubleTrimZero(value);
}

CCurveDesignDlg::CCurveDesignDlg(UINT templateId, CWnd* parent) : CAcUiDialog(templateId, parent) {}

CCurveDesignDlg::~CCurveDesignDlg() = default;

BOOL CCurveDesignDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_dataWindow = std::make_unique<CShowCurveDataDlg>(this);
    if (m_dataWindow->Create()) {
        m_dataWindow->ShowWindow(SW_SHOW);
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), L"");
    }
    // The call fills three settings, but only m_liveCheck is kept. It decides whether
    // ReplaceDrawnCurve runs the standards check.
    HhQx::GetLineTypeDesignSet(m_dimIP, m_dimParam, m_liveCheck);
    m_dimIP = 0; // the single-IP dialogs only check, they never annotate
    m_dimParam = 0;
    // The first unit's extended data supplies grade, speed and road name. Each read that returns a
    // negative result leaves its member as it was. The speed is stored as a real and truncated, so
    // 79.9 becomes 79.
    if (m_curve.m_qxdyArr.GetSize() > 0 && m_curve.m_qxdyArr[0].entId.isValid()) {
        OxData road(m_curve.m_qxdyArr[0].entId);
        CString name;
        int grade = m_grade;
        double speed = m_speed;
        if (road.GetxData(L"VORLZYXX", 1070, grade) >= 0) m_grade = grade;
        if (road.GetxData(L"VORLZYXX", 1040, speed) >= 0) m_speed = static_cast<int>(speed);
        if (road.GetxData(L"VORLZYXX", 1000, name) >= 0) m_roadName = name;
    }
    return TRUE;
}

void CCurveDesignDlg::OnHelpLabel(UINT id) {
    if (const wchar_t* page = HelpPageOf(static_cast<int>(id))) ShowHelpPage(page);
}

void CCurveDesignDlg::ShowHelpPage(const wchar_t* page) {
    if (!m_help) m_help = std::make_unique<CHtmlViewDlg>(this);
    m_help->ShowDialog(page, this);
}

// The child windows are destroyed before the frame that is their parent. The handle test covers a
// child object whose window does not exist, for example when Create failed in OnInitDialog.
// Resetting the pointers makes ShowHelpPage build a new viewer if it is called again.
BOOL CCurveDesignDlg::DestroyWindow() {
    if (m_dataWindow && m_dataWindow->GetSafeHwnd()) m_dataWindow->DestroyWindow();
    m_dataWindow.reset();
    if (m_help && m_help->GetSafeHwnd()) m_help->DestroyWindow();
    m_help.reset();
    return CAcUiDialog::DestroyWindow();
}

void CCurveDesignDlg::OnCancel() {
    EraseQxDataEnts(m_previewCurve);
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
}

void CCurveDesignDlg::OnAdjustView() {
    BeginEditorCommand();
    ads_point answer;
    // The picked point is not used. The prompt only keeps the editor in control while the user
    // pans or zooms, and any answer ends it.
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", answer);
    m_curve.DrawArrow(true);
    CompleteEditorCommand();
}

// Zero stands for dragging without a step. It is returned when the option is off and when the text
// gives nothing above zero: "2.5" gives 2.5, "-5" gives 0.
double CCurveDesignDlg::DragStep() const {
    if (!m_step) return 0;
    // A step typed that is no number is none.
    double step = 0;
    ui::ReadTypedNumber(m_stepText, step);
    return step > 0 ? step : 0;
}

// The step has to be set before doit runs the drag. The caller's curve is overwritten only when
// the drag is accepted, so a cancelled drag leaves it unchanged.
bool CCurveDesignDlg::RunJig(HhQx::CQxData& curve, double value, int type, int para, int mode, double step) {
    DynamicCurveJig jig(curve);
    jig.stepLength = step;
    jig.doit(value, type, para, mode);
    if (!jig.accepted) return false;
    curve = jig.curve;
    return true;
}

// UpdateData comes first because DragStep reads m_step and m_stepText, which must hold what the
// controls show. The drag works on a copy, and m_curve changes only through ReplaceDrawnCurve,
// after the editor command has been completed.
bool CCurveDesignDlg::DragParam(double value, int type, int para, int mode) {
    UpdateData(TRUE);
    HhQx::CQxData curve = m_curve;
    BeginEditorCommand();
    const bool accepted = RunJig(curve, value, type, para, mode, DragStep());
    CompleteEditorCommand();
    if (!accepted) return false;
    return ReplaceDrawnCurve(curve);
}

// Works as all or nothing. If one unit has no valid entity, or the extended data cannot be
// written, the units that did get drawn are erased again and the caller sees false.
bool CCurveDesignDlg::DrawAndTag(HhQx::CQxData& curve) {
    curve.Draw(L"AXIS", true);
    bool drawn = true;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        drawn = drawn && curve.m_qxdyArr[i].entId.isValid();
    if (drawn && curve.WriteExtendData(true, L"")) return true;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (curve.m_qxdyArr[i].entId.isValid()) KV::Erase(curve.m_qxdyArr[i].entId);
    return false;
}

CString CCurveDesignDlg::RunStandardsCheck() {
    CPMGuiFanJianCha checker;
    CPMGuiFanJianCha::QxDataArray curves;
    curves.Add(m_curve);
    // m_grade is an int while the checker works with a RoadGrade, so a typed local goes in and its
    // value is stored back after the call.
    auto grade = static_cast<RoadPub::RoadGrade>(m_grade);
    CString report = checker.RealTimeCheck(curves, m_roadName, grade, m_speed, m_third);
    m_grade = grade;
    return report;
}

// Needs m_curve to be still the old curve, since its units lead to the labels, linked entities and
// road edges to remove. The unit list is emptied at the end, so nothing after this call can reach
// the old entities through it.
void CCurveDesignDlg::EraseOldCurve() {
    HhQx::CurveArray old;
    old.Add(m_curve);
    CDimPCurveInterPoint().DelOldDim(old);
    CDimPCCParam().DelOldDim(old);
    EraseQxDataEnts(m_previewCurve);

    // The user's pickstyle is saved here and restored in the last line. A return added in between
    // would leave the drawing with the changed setting.
    int pickStyle = 0;
    KV::GetCADVar(L"pickstyle", pickStyle);
    KV::SetCADVar(L"pickstyle", 1);
    for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = m_curve.m_qxdyArr[i].entId;
        bool erased = true;
        // Units that are invalid, already erased or whose state cannot be read are passed over.
        if (!id.isValid() || !KV::IsErased(id, erased) || erased) continue;
        CString handle;
        // The unit carries the handle of a linked entity under DIM-CUR. The handle must be read,
        // and that entity erased, while the unit itself still exists.
        if (OxData(id).GetxData(L"DIM-CUR", 1000, handle) >= 0 && !handle.IsEmpty()) {
            AcDbObjectId dim;
            if (Tarvel::handleStrToObjId(id.database(), handle, dim, false) == Acad::eOk) KV::Erase(dim);
        }
        // EraseRoadBX is given the unit's entity name, so it runs before the unit is erased, and
        // only for the three road pick types.
        if (m_pick == SEL_ROAD_ARC || m_pick == SEL_ROAD_CURVE || m_pick == SEL_ROAD_LINE) {
            ads_name name;
            if (acdbGetAdsName(name, id) == Acad::eOk) HhqxGlobe::EraseRoadBX(name);
        }
        KV::Erase(id);
    }
    m_curve.m_qxdyArr.RemoveAll();
    KV::SetCADVar(L"pickstyle", pickStyle);
}

bool CCurveDesignDlg::ReplaceDrawnCurve(HhQx::CQxData curve) {
    double T1 = 0, T2 = 0;
    if (!curve.CalcCurveT(T1, T2)) return false;
    // The start point lies T1 back from the intersection point against the incoming direction.
    // With m_jd at (100, 0), dAng0 = 0 and T1 = 30 it is (70, 0).
    curve.m_spt = curve.m_jd - AcGeVector3d(std::cos(curve.dAng0), std::sin(curve.dAng0), 0) * T1;
    // The new curve is drawn and tagged before the old one goes, so that a
    // failure leaves the drawing as it was.
    if (!DrawAndTag(curve)) return false;
    // EraseOldCurve reads m_curve, so it must run before the assignment. The join, the road update
    // and the standards check then all work on the new curve.
    EraseOldCurve();
    m_curve = curve;
    ConnectCurveToAxisLines(m_curve, m_pick);
    UpdateRoadAfterCurve(m_curve, m_pick, m_line1, m_arc, m_line2);
    WriteBackTexts();
    m_designed = true;
    // Cleared first, so that with live checking off the data window does not show a report
    // belonging to the previous curve.
    m_report.Empty();
    if (m_liveCheck) m_report = RunStandardsCheck();
    ShowCurveState();
    return true;
}

void CCurveDesignDlg::ShowCurveState() {
    if (m_dataWindow && m_dataWindow->GetSafeHwnd())
        m_dataWindow->ShowQxdyData(m_curve, HhQx::CQxData(), m_report);
    m_curve.DrawArrow(true);
}
