// The automatic alignment dialog in the drawing: drawing the curve elements
// of the table, the traverse preview, IPs picked from the drawing and the
// IPs of a searched centre line.
#include "routeplan/alignment/dxdlg.h"

#include "routeplan/alignment/directionarrow.h"
#include "routeplan/alignment/ipgeometry.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadends.h"
#include "roadcore/model/roadmarks.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/fillet.h"
#include "drafting/oxdata.h"
#include "drafting/settings.h"

#include "base/crt.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using routeplan::alignment::ToDrawing;
using routeplan::alignment::ToSurvey;

// Shown by both OnDraw and OnPreview when fewer than two rows are left after RemoveEmptyRows; one
// point gives no line to draw.
constexpr const wchar_t* kTooFewIps = L"应至少有两个交点!!!";
constexpr const wchar_t* kWaitEnter = L"\n 回车返回>>";
// Picks closer than this in both X and Y to a listed IP are that IP.
constexpr double kSamePickTolerance = 0.05;
constexpr int kPreviewColour = 3;

// One fillet of the preview: the lines ending and starting at the IP.
struct EntFillet {
    // An ads_name is a plain array and can't be assigned as a whole, so its two halves are copied
    // one at a time wherever a line is stored here.
    ads_name firstLine{};
    ads_name secondLine{};
    // The far end of the second line, the IP after ipPoint; it is handed to LineArcDj with the two
    // lines.
    AcGePoint3d secondLineEnd;
    AcGePoint3d ipPoint;
    // Starts as the radius typed in the row and is cut down to the largest one the two lines allow
    // before the fillet is made.
    double filletRadius = 0;
};

// Formats with six decimals and drops the trailing zeros, then the point. The point stops the
// first trim, so whole numbers keep their own zeros: 12.5 goes from "12.500000" to "12.5", and 100
// goes from "100.000000" over "100." to "100".
CString Trimmed(double value) {
    CString text;
    text.Format(L"%f", value);
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

// Holds the drawing on screen until the user answers. The result is ignored, so picking a point
// ends the wait just as Enter does.
void WaitForEnter() {
    ads_point unused;
    acedGetPoint(nullptr, kWaitEnter, unused);
}

// The entity as a plain pointer-free id list entry.
bool IdOf(const ads_name name, AcDbObjectId& id) {
    return acdbGetObjectId(id, name) == Acad::eOk;
}

void SetHighlight(const HhQx::CurveArray& units, bool on) {
    // An empty subentity path stands for the entity as a whole.
    const AcDbFullSubentPath whole;
    for (INT_PTR u = 0; u < units.GetSize(); ++u)
        for (INT_PTR e = 0; e < units[u].m_qxdyArr.GetSize(); ++e) {
            if (on) {
                KV::Highlight(units[u].m_qxdyArr[e].entId, whole, 1);
            } else {
                KV::Unhighlight(units[u].m_qxdyArr[e].entId, whole, 1);
            }
        }
}

// The stake code of the entity's "DOZI_" application; empty without one.
CString StakeCodeOf(const ads_name entity) {
    OxData data(entity);
    CStringArray names;
    data.GetAllAppName(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].GetLength() >= 5 && names[i].Left(5).CompareNoCase(L"DOZI_") == 0)
            return names[i].Mid(5);
    // Reached when no application name carries the prefix. A name such as "DOZI_K1" has given "K1"
    // above, and a bare "DOZI_" gives an empty code, which OnSearchAlong treats the same as no
    // code.
    return CString();
}

// Asks whether the centre line runs against the arrow drawn at its first
// element's start; the answer ("S" to reverse). False when the element
// cannot be read.
bool AskDirection(const HhQx::CQxdy& element, CString& answer) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, element.entId, AcDb::kForRead) != Acad::eOk || curve == nullptr) return false;
    AcGeVector3d direction;
    AcGePoint3d start;
    const bool ok = curve->getFirstDeriv(element.spt, direction) == Acad::eOk;
    curve->getStartPoint(start);
    // Closed before the prompt below, so the curve isn't held open while the user decides.
    curve->close();
    if (!ok) return false;
    // The derivative follows the curve's own direction. When the element starts at the curve's
    // other end it is travelled backwards, and the vector has to be turned to show the way the
    // element runs.
    if (!KV::IsPointEQ(start, element.spt)) direction = -direction;
    const AcDbObjectId arrow = routeplan::alignment::DrawDirection(element.spt, direction);
    acedInitGet(0, L"S");
    wchar_t text[512] = {};
    // Enter returns another code and leaves the answer as it came in, which means the arrow's
    // direction is accepted.
    if (acedGetKword(L"\n与图所示方向相反 S / <回车沿图所示方向>:", text, 512) == RTNORM) answer = text;
    // The arrow is only an aid for the question and goes again whatever the answer was.
    if (!arrow.isNull()) KV::Erase(arrow);
    return true;
}

} // namespace

// The largest number in the first column, cut to an integer, or 0 for an empty list. The first row
// sets the starting value instead of 0, so a list holding only negative numbers still gives its
// true maximum.
int CDxdlg::GetMaxIpNumber() {
    int largest = 0;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        largest = i == 0 ? static_cast<int>(CellValue(i, 0)) : std::max(largest, static_cast<int>(CellValue(i, 0)));
    return largest;
}

void CDxdlg::BuildCoordinateLines() {
    // Rebuilt from nothing each time as one line per row, X, Y and radius separated by blanks.
    // DrawTraversePreview splits these lines again and reads the first two fields.
    m_lines.RemoveAll();
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_lines.Add(m_list.GetItemText(i, 1) + L" " + m_list.GetItemText(i, 2) + L" " +
                    m_list.GetItemText(i, 3));
}

void CDxdlg::OnDraw() {
    RemoveEmptyRows();
    if (m_list.GetItemCount() < 2) {
        KV::MsgOk(GetSafeHwnd(), kTooFewIps);
        return;
    }
    // Runs from the back because removeAt shifts the later ids down. An entity that can't be
    // opened or erased keeps its id in the list and is tried again at the next drawing.
    for (int i = m_drawnIds.length() - 1; i >= 0; --i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, m_drawnIds[i], AcDb::kForWrite) != Acad::eOk || entity == nullptr)
            continue;
        const bool erased = entity->erase() == Acad::eOk;
        entity->close();
        if (erased) m_drawnIds.removeAt(i);
    }
    BeginEditorCommand();
    // The new ids go into the same member list, which is how the next OnDraw finds the entities it
    // has to replace.
    DrawAlignment(m_drawnIds);
    acutPrintf(L"\n 导线已绘制!");
    CompleteEditorCommand();
}

bool CDxdlg::DrawAlignment(AcArray<AcDbObjectId>& ids) {
    CStringArray lines;
    BuildIpFileLines(lines, nullptr);
    // Without a main stake code the header ends in "&", which the reader
    // would take for a row: the rows are read without it.
    if (lines.GetSize() > 0 && lines[0].Right(1) == L"&") lines.RemoveAt(0);
    HhQx::CurveArray units;
    CString code;
    // A failed read and a read without units are handled alike: nothing is drawn and ids stays as
    // it was.
    if (!HhQx::ReadJdFile(lines, units, true, code) || units.GetSize() == 0) {
        DebugPrintf(L"\nUnexpect Read Jd file fialed...");
        return false;
    }
    for (INT_PTR u = 0; u < units.GetSize(); ++u)
        units[u].Draw(L"AXIS", true);
    // Runs after the drawing, and elements whose entId is null are passed over, so the list holds
    // only ids that a later erase can try to open.
    for (INT_PTR u = 0; u < units.GetSize(); ++u)
        for (INT_PTR e = 0; e < units[u].m_qxdyArr.GetSize(); ++e)
            if (!units[u].m_qxdyArr[e].entId.isNull()) ids.append(units[u].m_qxdyArr[e].entId);
    WaitForEnter();
    return true;
}

void CDxdlg::OnPreview() {
    RemoveEmptyRows();
    if (m_list.GetItemCount() < 2) {
        KV::MsgOk(GetSafeHwnd(), kTooFewIps);
        return;
    }
    BeginEditorCommand();
    AcArray<AcDbObjectId> ids;
    DrawTraversePreview(ids);
    // The preview is temporary. DrawTraversePreview waits for the user while it is shown, and
    // everything it put into ids is removed here.
    for (const AcDbObjectId& id : ids)
        KV::Erase(id);
    KV::FlushAcadGraphicsQueue();
    CompleteEditorCommand();
}

void CDxdlg::DrawTraversePreview(AcArray<AcDbObjectId>& ids) {
    const int rows = m_list.GetItemCount();
    std::vector<AcGePoint3d> points;
    std::vector<double> radii;
    for (int i = 0; i < rows; ++i) {
        // The table holds survey coordinates, and the lines are drawn in drawing coordinates, so
        // each point is converted once here.
        points.push_back(ToDrawing(CellValue(i, 1), CellValue(i, 2)));
        radii.push_back(CellValue(i, 3));
    }
    BuildCoordinateLines();

    // Fillets are only noted while the lines are drawn and made afterwards, since each one needs
    // both of its lines in the drawing.
    std::vector<EntFillet> fillets;
    ads_name previous{};
    for (int i = 0; i + 1 < rows; ++i) {
        auto* line = new AcDbLine(points[i], points[i + 1]);
        line->setColorIndex(kPreviewColour);
        AcDbObjectId id;
        if (KV::Append(line, id) != Acad::eOk) {
            // The drawing took no ownership of the line, so it has to be deleted here.
            delete line;
            continue;
        }
        line->close();
        ads_name name{};
        // The line just appended is the last entity of the drawing, so this gives its name for the
        // fillet calls; nothing may be added in between.
        acdbEntLast(name);
        ids.append(id);
        // Row i joins line i-1 to line i, so the first row can't have a fillet and the last row is
        // never reached. With four rows the lines are 0-1, 1-2 and 2-3, and only rows 1 and 2 can
        // be rounded, provided their radius is above 0.
        if (i >= 1 && radii[i] > 0) {
            EntFillet fillet;
            fillet.firstLine[0] = previous[0];
            fillet.firstLine[1] = previous[1];
            fillet.secondLine[0] = name[0];
            fillet.secondLine[1] = name[1];
            fillet.secondLineEnd = points[i + 1];
            fillet.ipPoint = points[i];
            fillet.filletRadius = radii[i];
            fillets.push_back(fillet);
        }
        previous[0] = name[0];
        previous[1] = name[1];
    }

    for (EntFillet& fillet : fillets) {
        AcGePoint3d s1, e1, m1, s2, e2, m2;
        // The ends and midpoints are measured on the entities as they are now; the midpoints serve
        // as pick points on the two lines for the radius limit.
        CurvePub::GetCurvePt(fillet.firstLine, s1, e1, m1);
        CurvePub::GetCurvePt(fillet.secondLine, s2, e2, m2);
        double pick1[3] = {m1.x, m1.y, m1.z}, pick2[3] = {m2.x, m2.y, m2.z};
        double largest = 0;
        // Without a limit the radius becomes 0. Otherwise the smaller value wins: 500 typed with a
        // limit of 320 gives 320, while 200 stays 200.
        if (!KV::js_f_max(fillet.firstLine, pick1, fillet.secondLine, pick2, largest)) largest = 0;
        if (largest < fillet.filletRadius) fillet.filletRadius = largest;
        ads_name arc{};
        AcGePoint3d onFirst, onSecond;
        AcDbObjectId arcId;
        if (RoadPub::LineArcDj(fillet.firstLine, fillet.secondLine, fillet.filletRadius, fillet.secondLineEnd,
                               arc, onFirst, onSecond)) {
            if (IdOf(arc, arcId)) ids.append(arcId);
            continue;
        }
        // The fillet failed, so the corner stays sharp and its IP is marked for the user; the loop
        // goes on with the next one.
        acutPrintf(L"\n绘制圆圈出交点处倒角不成功!");
        const double at[3] = {fillet.ipPoint.x, fillet.ipPoint.y, fillet.ipPoint.z};
        ads_name mark{};
        RoadPub::Draw_CircVector(at, mark);
    }

    // The IPs' extents, in drawing coordinates.
    CStringArray drawingLines;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        CStringArray fields;
        if (KVOLD::DisSpaceString(m_lines[i], fields) < 2) continue;
        // The list's cells (BuildCoordinateLines).
        double x = 0, y = 0;
        ui::ReadTypedNumber(fields[0], x);
        ui::ReadTypedNumber(fields[1], y);
        const AcGePoint3d p = ToDrawing(x, y);
        CString line;
        line.Format(L"%.6f %.6f", p.x, p.y);
        drawingLines.Add(line);
    }
    AcGePoint3d lower, upper;
    // Without extents there is nothing to bring into view, and the function ends without waiting.
    if (!GetLineExtents(drawingLines, lower, upper)) return;
    // Must stay a named object declared before the wait: it lives until the function returns, so
    // the wait runs while it exists.
    CadView::CCadView view(lower, upper, 1, 1);
    WaitForEnter();
}

void CDxdlg::OnPickFromDrawing() {
    BeginEditorCommand();
    RemoveEmptyRows();
    PtAngArray table;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        Pt_Ang record;
        record.name = m_list.GetItemText(i, 0);
        record.x = CellValue(i, 1);
        record.y = CellValue(i, 2);
        CString radius = m_list.GetItemText(i, 3);
        radius.TrimLeft(L' ');
        // A blank radius is remembered as blank, so that the rewritten list shows an empty cell
        // and not a 0.
        record.hasRadius = !radius.IsEmpty();
        record.radius = record.hasRadius ? CellValue(i, 3) : 0;
        table.Add(record);
    }

    PtAngArray picks;
    for (;;) {
        // Keywords set by acedInitGet hold for the next input call only, so they are set again in
        // every round.
        acedInitGet(0, L"S");
        ads_point at;
        const int rc = acedGetPoint(nullptr, L"\n 回车结束 / 选择曲线段 S / 选择参考点:", at);
        if (rc == RTNORM) {
            // Picked points arrive in drawing coordinates; the table and the comparison below work
            // in survey coordinates.
            const AcGePoint3d survey = ToSurvey(AcGePoint3d(at[0], at[1], at[2]));
            Pt_Ang pick;
            pick.x = survey.x;
            pick.y = survey.y;
            picks.Add(pick);
            continue;
        }
        if (rc == RTKWORD) {
            PickCurveIntersectionPoints(picks);
            continue;
        }
        // Enter and cancel both end the picking, and the points gathered so far are still merged
        // into the table.
        break;
    }

    const int largest = GetMaxIpNumber();
    for (INT_PTR b = 0; b < picks.GetSize(); ++b) {
        Pt_Ang pick = picks[b];
        // Numbered by place among the picks, so a pick that is dropped leaves a gap until
        // RenumberRows runs: with 7 as the largest, three picks get 8, 9 and 10, and if the second
        // is already listed 8 and 10 remain.
        pick.name.Format(L"%d", largest + static_cast<int>(b) + 1);
        bool listed = false;
        // The table grows as picks are added, so a pick is compared with the earlier picks too and
        // the same spot chosen twice gives one row.
        for (INT_PTR a = 0; a < table.GetSize() && !listed; ++a)
            listed = std::fabs(table[a].x - pick.x) < kSamePickTolerance &&
                     std::fabs(table[a].y - pick.y) < kSamePickTolerance;
        if (!listed) table.Add(pick);
    }

    m_list.DeleteAllItems();
    for (INT_PTR i = 0; i < table.GetSize(); ++i) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), table[i].name);
        m_list.SetItemText(row, 1, Trimmed(table[i].x));
        m_list.SetItemText(row, 2, Trimmed(table[i].y));
        if (table[i].hasRadius) m_list.SetItemText(row, 3, Trimmed(table[i].radius));
    }
    RenumberRows();
    CompleteEditorCommand();
}

void CDxdlg::PickCurveIntersectionPoints(PtAngArray& picks) {
    // Limits the selection to arcs and polylines on the Axis layer. The list is released once,
    // after the loop, whose only way out is the break.
    resbuf* filter = acutBuildList(RTDXF0, L"Arc,*Polyline", 8, L"Axis", 0);
    for (;;) {
        CString keywords;
        ads_name entity;
        ads_point at;
        if (DL::mentsel(L"\n 回车退出 / <选择道路曲线段>:", keywords, filter, entity, at) != 2) break;
        HhQx::CQxData unit;
        // The whole curve unit is tried first and may give several IPs. Only when the entity can't
        // be read as a unit is it taken as a single arc with one IP.
        if (unit.GetQxData(entity, true)) {
            AcGePoint3dArray ips;
            GetCurveUnitIntersectionPoints(unit, ips);
            for (const AcGePoint3d& ip : ips) {
                Pt_Ang record;
                record.x = ip.x;
                record.y = ip.y;
                picks.Add(record);
            }
            continue;
        }
        Pt_Ang record;
        if (GetArcIntersectionPoint(entity, record)) picks.Add(record);
    }
    acutRelRb(filter);
}

void CDxdlg::OnSearchAlong() {
    RemoveEmptyRows();
    // The search is meant to replace the table, so saving is offered first, but only when at least
    // two rows would be lost.
    if (m_list.GetItemCount() > 1 && KV::MsgYesNo(GetSafeHwnd(), L"是否保存现有内容?", true)) OnSave();

    BeginEditorCommand();
    resbuf* filter = acutBuildList(RTDXF0, L"Arc,*Polyline,Line", 8, L"Axis", 0);
    CString keywords;
    ads_name picked;
    ads_point at;
    const int rc = DL::mentsel(L"\n 回车退出 / <选择道路中心线>:", keywords, filter, picked, at);
    acutRelRb(filter);
    if (rc != 2) {
        CompleteEditorCommand();
        return;
    }

    HhQx::CurveArray units;
    HhQx::GetQxDataArr_NoDefineZh(picked, units, true);
    SetHighlight(units, true);
    const CString code = StakeCodeOf(picked);

    CString answer;
    // Without a stake code nothing tells the direction of travel, so the user is asked at the
    // first element, which therefore has to exist.
    if (code.IsEmpty()) {
        if (units.GetSize() == 0 || units[0].m_qxdyArr.GetSize() == 0) {
            SetHighlight(units, false);
            KV::ShowMessage(GetSafeHwnd(), L"未搜索到曲线！", L"");
            CompleteEditorCommand();
            return;
        }
        if (!AskDirection(units[0].m_qxdyArr[0], answer)) {
            SetHighlight(units, false);
            CompleteEditorCommand();
            return;
        }
    } else if (units.GetSize() >= 2 && units[1].dStartStk < units[0].dStartStk) {
        // The stakes tell the direction: a second unit starting at 800 after a first one at 1200
        // means the chain was collected backwards. A single unit offers no comparison and keeps
        // its order.
        answer = L"s";
    }
    SetHighlight(units, false);

    if (answer.CompareNoCase(L"S") == 0) {
        HhQx::CurveArray reversed;
        // Both the order of the units and each unit itself must be turned: A, B, C becomes C, B, A
        // with every one reversed. Doing only one of the two would break the chain at the joints.
        for (INT_PTR u = units.GetSize() - 1; u >= 0; --u) {
            HhQx::CQxData unit(units[u]);
            unit.Reverse();
            reversed.Add(unit);
        }
        units.Copy(reversed);
    }
    FillFromCurveUnits(units);
    CompleteEditorCommand();
}
