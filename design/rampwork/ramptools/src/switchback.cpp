/*
 * Designs a switchback curve between two guide lines, or edits one already drawn. Run drives the
 * work: Pick settles which case applies, a new curve gets its corner from Intersection and its
 * first shape from InitialCurve, and an existing one is read from its entity. The curve is then
 * drawn as a preview and handed to a dialog, which returns the final curve. Members such as
 * m_curve, m_line, m_pick and m_edit carry the state between these steps, so Pick has to come
 * first. On cancel the preview is erased and the old curve shown again.
 */
#include "rampwork/ramptools/switchback.h"

#include "rampwork/ramptools/htqxdlg.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/curvemethod/values.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curves/curveroad.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadinfo.h"
#include "roadstore/dltools.h"

#include "hostui/hostwnd.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/line3d.h"
#include "ge/planegeom.h"
#include "win/msgbox.h"

#include <cmath>

namespace rampwork::ramptools {

namespace {

// Null means the module's own dialog, RunHtqxDialog. A runner set here takes its place in Run, and
// has to return IDOK and leave the final curve in the hand-over for the design to be accepted.
SwitchbackDialogRunner g_switchbackRunner = nullptr;

constexpr const wchar_t* kParallelGuides = L"\n提示：所选的两根直线平行或重合，不能设置回头曲线，请重新选择。";
// The application name under which road information is read from an entity's extended data: road
// name in group 1000, speed in 1040, grade in 1070.
constexpr const wchar_t* kRoadInfoApp = L"VORLZYXX";
// Two clothoid parameters this close make a symmetric curve.
constexpr double kSymmetricA = 0.00001;

// The line is closed again before returning, so Intersection can later open the same line for
// writing.
bool ReadLineEnds(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
    start = line->startPoint();
    end = line->endPoint();
    line->close();
    return true;
}

// Changes the guide line in the drawing itself. Intersection uses it to flatten a line and, if
// that does not help, to restore it.
bool WriteLineEnds(AcDbObjectId id, const AcGePoint3d& start, const AcGePoint3d& end) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) return false;
    line->setStartPoint(start);
    line->setEndPoint(end);
    line->close();
    return true;
}

// The switchback dialog of the module, its resources current while it runs;
// on OK the hand-over's curve is the dialog's final one.
int RunHtqxDialog(SwitchbackHandOver& handOver) {
    acDocManager->pushResourceHandle(platform::ThisModule());
    int result = IDCANCEL;
    {
        CHtqxDlg dialog(nullptr, platform::ThisModule());
        dialog.SetInput(handOver);
        result = static_cast<int>(dialog.DoModal());
        // Copied while the dialog object still exists. On any other result the hand-over keeps the
        // curve it came with.
        if (result == IDOK) handOver.curve = dialog.Curve();
    }
    acDocManager->popResourceHandle();
    return result;
}

} // namespace

// Returns the previous runner, so a caller can put it back afterwards.
SwitchbackDialogRunner SetSwitchbackDialogRunner(SwitchbackDialogRunner runner) {
    const SwitchbackDialogRunner previous = g_switchbackRunner;
    g_switchbackRunner = runner;
    return previous;
}

bool CSwitchBackCurvecraft::InitialCurve(const AcGePoint3d& I, const AcGePoint3d& P1, const AcGePoint3d& P2,
                                         HhQx::CQxData& curve) {
    const AcGeVector3d u1 = P1 - I, u2 = P2 - I;
    if (u1.isZeroLength() || u2.isZeroLength()) return false;
    const double d = u1.length();
    const double b = u1.angleTo(u2);
    // The curve leaves along the first arm and returns along the second, so it turns half a circle
    // more than the angle between them: arms 60 degrees apart give 240.
    const double alpha = ge::kPi + b;
    // The chord between the two arms at distance d from the corner, used as the first length. With
    // d = 100 and arms 60 degrees apart it is 2 * 100 * sin 30 = 100.
    const double c = 2 * d * std::sin(b / 2);
    double R = 0, Ls = c, T = d;
    if (!HhqxGlobe::CalcHTQXLs(d, alpha, R, Ls)) {
        Ls = c;
        // Fallback when CalcHTQXLs gives no result. Each spiral turns Ls / 2R and the arc Ls / R,
        // together 2Ls / R, which is alpha for this R. With Ls = 100 and alpha = 4.189 the radius
        // is 47.75, and 1.047 + 2.094 + 1.047 makes up the whole turn.
        R = 2 * c / alpha;
        T = (R + HhQx::Cal_HHQX_P(R, Ls)) * std::tan(ge::kPi - Ls / R) - HhQx::Cal_HHQX_Q(R, Ls);
    }
    // T is measured from the corner along the first arm. A negative one from the fallback puts the
    // start on the far side of I.
    const AcGePoint3d S = I + u1.normal() * T;
    curve = HhQx::CQxData();
    curve.nQxType = 12;
    curve.nJdType = 1;
    curve.m_spt = S;
    curve.dAng0 = ge::angleOf(u1.x, u1.y);
    curve.dTurnAng1 = alpha;
    curve.m_jd = I;
    curve.k = DL::IfTurnLeft(curve.dAng0, ge::angleOf(u2.x, u2.y)) ? -1 : 1;
    // With this A a spiral's length A * A / R equals Ls, so the three elements are equally long.
    const double A = std::sqrt(R * Ls);
    HhQx::CQxdy elements[3];
    elements[0].SetValue(1, 2, HhQx::kInfiniteRadius, R, A, HhQx::Parameter);
    elements[0].L = A * A / R;
    elements[1].SetValue(2, 1, R, R, 0, HhQx::Length);
    elements[1].L = Ls;
    elements[2].SetValue(-2, 2, R, HhQx::kInfiniteRadius, A, HhQx::Parameter);
    elements[2].L = A * A / R;
    AcGePoint3d at = S;
    double direction = curve.dAng0;
    // The elements are chained: each starts at the end point and direction of the one before.
    // CalcEndPt has to run before Add, as the stored element must hold its end point.
    for (HhQx::CQxdy& element : elements) {
        direction = element.CalcEndPt(at, direction, curve.k);
        at = element.ept;
        curve.m_qxdyArr.Add(element);
    }
    // The end point comes from the chained elements, not from the second pick.
    curve.m_ept = at;
    // The order of the traverse points depends on which side of the corner the curve starts: for T
    // >= 0 the corner comes first and last, otherwise it stands twice in the middle.
    if (T >= 0) {
        curve.m_traversePts.append(I);
        curve.m_traversePts.append(S);
        curve.m_traversePts.append(curve.m_ept);
        curve.m_traversePts.append(I);
    } else {
        curve.m_traversePts.append(S);
        curve.m_traversePts.append(I);
        curve.m_traversePts.append(I);
        curve.m_traversePts.append(curve.m_ept);
    }
    return true;
}

// A switchback curve read from the entity: its data must read and its type
// be 12 (a passed curve is checked as a picked one).
bool CSwitchBackCurvecraft::ReadSwitchback(AcDbObjectId id) {
    m_curve = HhQx::CQxData();
    if (!m_curve.GetQxData(id, true) || m_curve.m_qxdyArr.GetSize() == 0) {
        acutPrintf(L"\n提示：无法提取回头曲线信息，请重新选择。");
        return false;
    }
    if (m_curve.nQxType != 12) {
        acutPrintf(L"\n提示：所选曲线不是回头曲线，请重新选择。");
        // Emptied again, so a curve of another type does not stay in m_curve while the user picks
        // anew.
        m_curve = HhQx::CQxData();
        return false;
    }
    return true;
}

// Settles whether Run edits or creates. A curve sets m_edit and loads m_curve; a line becomes the
// first guide and leaves the second for Run to ask. A given entity gets no prompt, so if it cannot
// be read the call fails, whereas a wrong pick on screen just asks again.
int CSwitchBackCurvecraft::Pick(AcDbObjectId entity, bool given) {
    // Expects m_curve to be filled by ReadSwitchback already.
    auto edit = [this](AcDbObjectId id) {
        m_picked = id;
        m_edit = true;
        HhqxGlobe::PutCurveInView(m_curve);
        HhqxGlobe::SearchLineConnectQX(m_curve, m_line[0], m_line[1]);
        m_curve.MakeToThreeCell();
        return RTNORM;
    };
    if (given) return ReadSwitchback(entity) ? edit(entity) : RTERROR;
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,ARC,LINE", RTNONE));
    for (;;) {
        CString keywords;
        AcDbObjectId id;
        const int rc = DL::mentsel(L"\n请选择圆弧、缓和曲线或第一根导线 <回车退出>:", keywords, filter.get(), id,
                                   m_pick[0]);
        if (rc == 3 || rc == 4) return RTERROR;
        if (rc != 2) continue;
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
        const bool line = curve->isKindOf(AcDbLine::desc());
        curve->close();
        if (!line) {
            if (!ReadSwitchback(id)) continue;
            return edit(id);
        }
        m_line[0] = id;
        m_picked = id;
        KV::Highlight(id, AcDbFullSubentPath(), 0);
        return RTNORM;
    }
}

// Finds the corner of the two guides as endless lines and moves both picks onto them. Guides that
// do not meet in space may be flattened to z = 0, which alters them in the drawing.
int CSwitchBackCurvecraft::Intersection(AcGePoint3d& I) {
    AcGePoint3d ends[2][2];
    for (int i = 0; i < 2; ++i)
        if (!ReadLineEnds(m_line[i], ends[i][0], ends[i][1])) return RTERROR;
    auto project = [&] {
        for (int i = 0; i < 2; ++i)
            m_pick[i] = AcGeLine3d(ends[i][0], ends[i][1]).closestPointTo(m_pick[i], ge::kCurveTol);
    };
    auto meet = [&] {
        return AcGeLine3d(ends[0][0], ends[0][1]).intersectWith(AcGeLine3d(ends[1][0], ends[1][1]), I, ge::kCurveTol);
    };
    project();
    if (meet()) return RTNORM;
    // With both picks at height 0, failure to meet is reported as parallel guides and the lines
    // are left untouched.
    if (KV::IsDoubleEQ(m_pick[0].z, 0) && KV::IsDoubleEQ(m_pick[1].z, 0)) {
        acutPrintf(kParallelGuides);
        return RTERROR;
    }
    // The original ends are saved before the loop below overwrites their heights.
    const AcGePoint3d kept[2][2] = {{ends[0][0], ends[0][1]}, {ends[1][0], ends[1][1]}};
    for (auto& line : ends)
        for (AcGePoint3d& p : line)
            p.z = 0;
    for (int i = 0; i < 2; ++i)
        WriteLineEnds(m_line[i], ends[i][0], ends[i][1]);
    // The lines have moved, so the picks have to be projected again: InitialCurve measures its
    // distance and angle from them.
    project();
    if (meet()) {
        acutPrintf(L"\n提示：所选的两根直线不在同一平面上，程序已自动将两根直线修正到XY平面上。");
        return RTNORM;
    }
    // Still no corner: the lines get their elevations back.
    for (int i = 0; i < 2; ++i)
        WriteLineEnds(m_line[i], kept[i][0], kept[i][1]);
    acutPrintf(kParallelGuides);
    return RTERROR;
}

// The steps depend on each other: pick, corner or stored data, preview, dialog, then keeping or
// discarding. A cancelled dialog returns RTNORM; RTERROR comes from the steps before the preview,
// or at the end when the guides carry no road information.
int CSwitchBackCurvecraft::Run(AcDbObjectId entity, bool given) {
    int drawIps = 0, labels = 0, liveCheck = 0;
    HhQx::GetLineTypeDesignSet(drawIps, labels, liveCheck);
    if (Pick(entity, given) != RTNORM) return RTERROR;
    ads_name name;
    CString app = m_stakeApp;
    if (acdbGetAdsName(name, m_picked) == Acad::eOk && KV::GetEntAppName(name, app)) {
        m_staked = true;
        m_stakeApp = app;
    }
    // Null lines are skipped, since an edited curve may have no guide on one side.
    auto unhighlight = [this] {
        for (const AcDbObjectId& line : m_line)
            if (!line.isNull()) KV::Unhighlight(line, AcDbFullSubentPath(), 0);
    };
    if (m_edit) {
        if (m_staked && HhQx::GetQxDataArr_DefineZh(m_picked, m_others, m_stakeApp) && m_others.GetSize() > 0) {
            // The road's first entity and start stake are taken before the picked curve is removed
            // from m_others, because that curve may itself be the first.
            if (m_others[0].m_qxdyArr.GetSize() > 0) m_roadEntity = m_others[0].m_qxdyArr[0].entId;
            m_startStake = m_others[0].dStartStk;
            // Runs backwards so that RemoveAt does not shift curves still to be visited. The break
            // is needed as well: after the removal m_others[c] is another curve, or past the end.
            for (INT_PTR c = m_others.GetSize() - 1; c >= 0; --c)
                for (INT_PTR e = 0; e < m_others[c].m_qxdyArr.GetSize(); ++e)
                    if (m_others[c].m_qxdyArr[e].entId == m_picked) {
                        m_others.RemoveAt(c);
                        break;
                    }
            KV::EntGetData(m_picked, 1000, m_roadName, kRoadInfoApp);
        }
    } else {
        const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE", RTNONE));
        for (;;) {
            CString keywords;
            const int rc = DL::mentsel(L"\n请选择第二根导线 <回车退出>:", keywords, filter.get(), m_line[1], m_pick[1]);
            if (rc == 3 || rc == 4) {
                unhighlight();
                return RTERROR;
            }
            if (rc == 2) break;
        }
        KV::Highlight(m_line[1], AcDbFullSubentPath(), 0);
        // Checked before Intersection, so guides rejected here are not altered.
        if (!HhqxGlobe::IsSamePlane(m_line[0], m_line[1])) {
            ::MessageBox(adsw_acadMainWnd(), L"所选的两条导线不在同一个平面上，无法进行设计。", L"Tarvel提示",
                         MB_ICONERROR);
            unhighlight();
            return RTERROR;
        }
        AcGePoint3d I;
        if (Intersection(I) != RTNORM || !InitialCurve(I, m_pick[0], m_pick[1], m_curve)) {
            unhighlight();
            return RTERROR;
        }
    }
    // Only a curve that already has entities can supply road information for the dialog. Where a
    // speed is stored, its decimals are dropped.
    if (m_curve.m_qxdyArr.GetSize() > 0 && !m_curve.m_qxdyArr[0].entId.isNull()) {
        const AcDbObjectId first = m_curve.m_qxdyArr[0].entId;
        KV::EntGetData(first, 1070, m_grade, kRoadInfoApp);
        double speed = -1;
        if (KV::EntGetData(first, 1040, speed, kRoadInfoApp)) m_speed = static_cast<int>(speed);
        KV::EntGetData(first, 1000, m_dialogRoadName, kRoadInfoApp);
    }

    double T1 = 0, T2 = 0;
    // The last check before the drawing changes; up to here only the highlights need resetting.
    if (!m_curve.CalcCurveT(T1, T2)) {
        unhighlight();
        return RTERROR;
    }
    HhQx::CQxData initial;
    AcDbObjectIdArray hidden;
    if (m_edit) {
        // When editing, the initial curve is copied before Draw and so refers to the old entities.
        // A new curve has none, so its copy is taken after Draw.
        initial = m_curve;
        for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i)
            if (!m_curve.m_qxdyArr[i].entId.isNull()) hidden.append(m_curve.m_qxdyArr[i].entId);
        // The old pieces are hidden rather than erased, so a cancel can show them again.
        DL::MakeVisible(hidden, false);
    }
    curvemethod::MakeAxisLayer();
    m_curve.Draw(curvemethod::kAxisLayer, true);
    if (!m_edit) initial = m_curve;
    m_curve.WriteExtendData(true, L"");
    m_curve.DrawArrow(true);
    // Brings the preview to the screen before the modal dialog takes over.
    KV::FlushAcadGraphicsQueue();
    // The ids are collected now, since the final curve may refer to other entities than this
    // preview.
    AcDbObjectIdArray drawn;
    for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i)
        drawn.append(m_curve.m_qxdyArr[i].entId);

    SwitchbackHandOver handOver;
    handOver.line1 = m_line[0];
    handOver.line2 = m_line[1];
    handOver.curve = m_curve;
    handOver.initial = initial;
    handOver.T1 = curvemethod::CutDecimals(T1, 3);
    handOver.T2 = curvemethod::CutDecimals(T2, 3);
    handOver.roadName = m_dialogRoadName;
    handOver.grade = m_grade;
    handOver.speed = m_speed;
    handOver.liveCheck = liveCheck;
    // The curve counts as asymmetric when its first and third elements differ in A by more than
    // kSymmetricA. With fewer than three elements the hand-over's default stands.
    if (m_curve.m_qxdyArr.GetSize() >= 3 &&
        std::fabs(m_curve.m_qxdyArr[0].A - m_curve.m_qxdyArr[2].A) > kSymmetricA)
        handOver.symmetric = false;
    const int result = g_switchbackRunner != nullptr ? g_switchbackRunner(handOver) : RunHtqxDialog(handOver);
    unhighlight();
    if (result != IDOK) {
        if (m_edit) DL::MakeVisible(hidden, true);
        KV::Erase(drawn);
        return RTNORM;
    }
    if (m_edit) KV::Erase(hidden);
    // A preview piece survives only if the final curve still refers to it. If the dialog drew
    // three new pieces, the three old ones are erased here.
    for (int i = 0; i < drawn.length(); ++i) {
        bool kept = false;
        for (INT_PTR e = 0; e < handOver.curve.m_qxdyArr.GetSize(); ++e)
            kept = kept || handOver.curve.m_qxdyArr[e].entId == drawn[i];
        if (!kept) KV::Erase(drawn[i]); // the dialog's final curve stays
    }
    if (m_edit) {
        // The road's other curves and the new one go in separately, which is why the picked curve
        // was taken out of m_others. Mid(5) passes the application name without its first five
        // characters.
        if (m_staked && handOver.curve.m_qxdyArr.GetSize() > 0)
            HhqxGlobe::ModiRoadStk(m_others, handOver.curve, m_roadEntity, m_stakeApp.Mid(5), m_roadName,
                                   m_startStake, HhQx::CQxData());
        for (INT_PTR e = 0; e < handOver.curve.m_qxdyArr.GetSize(); ++e) {
            ads_name piece;
            if (acdbGetAdsName(piece, handOver.curve.m_qxdyArr[e].entId) == Acad::eOk) acedRetName(piece, RTENAME);
        }
        return RTNORM;
    }
    // A new curve: the road information of the guide lines.
    for (const AcDbObjectId& line : m_line) {
        CString roadName;
        if (!KV::EntGetData(line, 1000, roadName, kRoadInfoApp) || roadName.IsEmpty()) continue;
        int grade = -1;
        double speed = -1;
        KV::EntGetData(line, 1070, grade, kRoadInfoApp);
        KV::EntGetData(line, 1040, speed, kRoadInfoApp);
        for (INT_PTR e = 0; e < handOver.curve.m_qxdyArr.GetSize(); ++e)
            HhqxGlobe::SetRoadInfo(handOver.curve.m_qxdyArr[e].entId, roadName, speed, grade);
        return RTNORM;
    }
    // RTERROR here does not mean that nothing was drawn: the accepted curve stays in the drawing,
    // without road information.
    acutPrintf(L"\n提示：导线上没有道路信息，回头曲线没有写入道路信息。");
    return RTERROR;
}

} // namespace rampwork::ramptools
