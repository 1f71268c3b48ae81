/*
 * Benches one drawn cross section per call, from the pick to the updated area texts.
 * BenchOneSection finds the centre line and stake belonging to the picked ground line, joins the
 * ground halves into a temporary line and lets the jig lay a stair on it. The stair is converted
 * to offsets and elevations, merged into the ground and measured against the unbenched state. The
 * members stake, centreElev, centreLineId, centrePoint and the scale factors carry the current
 * section between the helpers, so the order of calls matters. The benching and earthwork arrays
 * change only after the measuring has succeeded.
 */
#include "sectionwork/benching/wtjdlg.h"

#include "sectionwork/benching/wtjjig.h"
#include "sectionwork/calc/benchedground.h"
#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/hdmcal.h"

#include "commonkit/debugtrace.h"
#include "dbframe/appxdata.h"
#include "dbframe/messages.h"
#include "drafting/entcreate.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/sectiondata/groupmark.h"
#include "roadstore/roadtol.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/point2d.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr const wchar_t* kWtjCaption = L"Tarvel提示";
constexpr const wchar_t* kWtjLinesApp = L"TSPROFILE_LINES";
constexpr const wchar_t* kWtjAreaApp = L"TSPROFILE_DFDATA";
// The positions of the ground halves among the section's line handles.
constexpr int kWtjLeftGroundHandle = 2;
constexpr int kWtjRightGroundHandle = 5;
// The group member kind of a benching line.
constexpr int kWtjGroupMember = 12;
// Half the size of the box the other ground half is looked for in.
constexpr double kWtjSearchBox = 0.5;

// The id of a handle of the extended data when it names a live object.
bool WtjUsableHandle(const Tarvel::CAppXdata& xdata, int index, AcDbDatabase* db, AcDbObjectId& id) {
    // An empty handle or "0" counts as no line. On failure id is left alone, so a caller's fresh
    // id stays null.
    CString handle;
    if (!xdata.getStringAt(1005, handle, index) || handle.IsEmpty() || handle == L"0") return false;
    AcDbObjectId found;
    if (Tarvel::handleStrToObjId(db, handle.GetString(), found, true) != Acad::eOk || found.isErased())
        return false;
    id = found;
    return true;
}

// For polylines that are not in the database; one that has been appended belongs to the drawing
// and must not be in the list.
void WtjDeletePolylines(AcArray<AcDbPolyline*>& lines) {
    for (int i = 0; i < lines.length(); ++i) delete lines[i];
    lines.setLogicalLength(0);
}

// With three vertices, reversed and skip 0 read 2, 1, 0, while forward and skip 1 read 1, 2. A
// vertex that cannot be read is left out.
void WtjAppendVertices(const AcDbPolyline* line, bool reversed, unsigned skip, AcGePoint3dArray& points) {
    const unsigned n = line->numVerts();
    for (unsigned k = skip; k < n; ++k) {
        AcGePoint3d p;
        if (line->getPointAt(reversed ? n - 1 - k : k, p) == Acad::eOk) points.append(p);
    }
}

// The caller owns the new polyline until it is appended to a database.
AcDbPolyline* WtjPolylineThrough(const AcGePoint3dArray& points) {
    auto* line = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y), 0, -1, -1);
    return line;
}

} // namespace

CString CWTJDlg::StakeText() const {
    return DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
}

bool CWTJDlg::PickGroundLine(AcDbObjectId& id, AcGePoint3d& pickPoint, const wchar_t* prompt) {
    Tarvel::CAcUiPrEntity ask(prompt, nullptr);
    ask.addAllowedClass(AcDbPolyline::desc());
    ask.setAllowNone(false);
    if (ask.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    id = ask.objectId();
    pickPoint = ask.pickPoint();
    return true;
}

bool CWTJDlg::FindDrawnSection(AcDbObjectId picked) {
    // Cleared first so that a failed search does not leave the previous section's values behind.
    stake = 0;
    centreElev = 0;
    centreLineId = leftGroundId = rightGroundId = AcDbObjectId();
    for (int i = 0; i < centreLines.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, centreLines[i], AcDb::kForRead) != Acad::eOk) {
            ::MessageBox(GetSafeHwnd(), L"无法打开选中的实体", kWtjCaption, MB_OK | MB_ICONERROR);
            return false;
        }
        Tarvel::CAppXdata xdata(kWtjLinesApp, entity->database());
        xdata.getXdata(entity);
        // Fetched before the close, since the entity may not be used after it.
        AcDbDatabase* db = entity->database();
        entity->close();
        AcDbObjectId left, right;
        const bool hasLeft = WtjUsableHandle(xdata, kWtjLeftGroundHandle, db, left);
        const bool hasRight = WtjUsableHandle(xdata, kWtjRightGroundHandle, db, right);
        // The has flags matter because a section may have just one ground half; the other id is
        // then null. Picking either half finds the same section.
        if (!(hasLeft && left == picked) && !(hasRight && right == picked)) continue;
        leftGroundId = left;
        rightGroundId = right;
        centreLineId = centreLines[i];
        xdata.getRealAt(1040, stake, 0);
        xdata.getRealAt(1040, centreElev, 1);
        Bghn::CBghData ground;
        if (!GetGroundRecord(stake, ground)) {
            DebugPrintf(L"\n GetBgh false!");
            return false;
        }
        int at = -1;
        // Where soil replacement applies to this stake, the centre elevation is taken from the
        // changed ground instead of the drawn data. The change is made to the local record, not to
        // the one in elevTotal.
        if (ground.AddHthnData(soilReplacement, at)) ground.GetMidElev(centreElev, true);
        return true;
    }
    return false;
}

// Needs the records in ascending order of stake. An existing record within the stake tolerance is
// returned; otherwise one is interpolated and inserted in its place, so the order holds and the
// next request finds it. With records at 100 and 120, stake 110 stops at position 0 and is
// inserted at index 1.
bool CWTJDlg::GetGroundRecord(double x, Bghn::CBghData& out) {
    Bghn::BghArray& records = elevTotal.m_groundSections;
    const INT_PTR n = records.GetSize();
    auto same = [x](double s) { return std::fabs(s - x) <= road::kSameStake; };
    INT_PTR position = -1;
    for (INT_PTR i = 0; i < n; ++i) {
        const double s = records[i].m_dZh;
        if (same(s)) {
            out = records[i];
            return true;
        }
        if (i + 1 < n) {
            const double next = records[i + 1].m_dZh;
            if (same(next)) {
                out = records[i + 1];
                return true;
            }
            if (x < s) {
                position = i - 1;
                break;
            }
            if (x < next) {
                position = i;
                break;
            }
        } else {
            position = x <= s ? i - 1 : i;
        }
    }
    // The stake lies before the first record, or there are no records, so nothing is interpolated.
    if (position < 0) return false;
    Bghn::CBghData interpolated;
    if (!elevTotal.GetBgnData(x, interpolated)) return false;
    records.InsertAt(position + 1, interpolated);
    out = interpolated;
    return true;
}

bool CWTJDlg::CheckStepRangeOverlap(double first, double last, const AcArray<AcDbPolyline*>& stepLines) const {
    const double lo = std::fmin(first, last), hi = std::fmax(first, last);
    for (int i = 0; i < stepLines.length(); ++i) {
        AcGePoint3d a, b;
        stepLines[i]->getStartPoint(a);
        stepLines[i]->getEndPoint(b);
        const double x0 = std::fmin(a.x, b.x), x1 = std::fmax(a.x, b.x);
        // The overlap must exceed the tolerance, so stairs may touch. Against a stair from 2 to 6,
        // a new one from 6 to 9 overlaps by 0 and passes; one from 5 to 9 overlaps by 1 and is
        // refused.
        if (std::fmin(hi, x1) - std::fmax(lo, x0) > kStairTol) {
            ::MessageBox(GetSafeHwnd(), L"挖台阶范围有重复！", kWtjCaption, MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    return true;
}

// Replaces what follows "=" and leaves the label as drawn. Returns false when the object is not a
// text that can be opened for writing or has no "=".
bool CWTJDlg::SetAreaTextValue(AcDbObjectId id, double value) {
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForWrite) != Acad::eOk) return false;
    const CString old = text->textStringConst();
    const int equals = old.Find(L'=');
    if (equals < 0) {
        text->close();
        return false;
    }
    // The text through "=" and the blank the drawing writes after it.
    const int keep = equals + 1 < old.GetLength() && old[equals + 1] == L' ' ? equals + 2 : equals + 1;
    // In "A= 3.20" the sign is at index 1 and a blank follows, so three characters are kept; in
    // "A=3.20" two are.
    const CString fresh = old.Left(keep) + DL::ConvertDoubleToString(value, dimPrec);
    const bool written = text->setTextString(fresh.GetString()) == Acad::eOk;
    text->close();
    return written;
}

bool CWTJDlg::UpdateAreaTexts(double fillTotal, double cutTotal) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, centreLineId, AcDb::kForRead) != Acad::eOk) {
        ::MessageBox(GetSafeHwnd(), L"无法打开选中的实体", kWtjCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    Tarvel::CAppXdata xdata(kWtjAreaApp, entity->database());
    xdata.getXdata(entity);
    AcDbDatabase* db = entity->database();
    entity->close();
    // The order is tied to the extended data, where handle 0 is the fill text and handle 1 the cut
    // text.
    const struct {
        const wchar_t* prompt;
        double value;
    } texts[2] = {{L"没有找到桩号为 %s 横断面图的填方面积文字，请手工指定", fillTotal},
                  {L"没有找到桩号为 %s 横断面图的挖方面积文字，请手工指定", cutTotal}};
    bool allWritten = true;
    for (int i = 0; i < 2; ++i) {
        AcDbObjectId id;
        if (!WtjUsableHandle(xdata, i, db, id)) {
            CString prompt;
            prompt.Format(texts[i].prompt, StakeText().GetString());
            Tarvel::CAcUiPrEntity ask(prompt.GetString(), nullptr);
            ask.setAllowNone(true);
            // Declining to point out a text ends the update at once. If this happens at the cut
            // text, the fill text has already been written.
            if (ask.go() != Tarvel::CAcUiPrBase::kNormal) return false;
            id = ask.objectId();
        }
        if (!SetAreaTextValue(id, texts[i].value)) allWritten = false;
    }
    if (!allWritten) acutPrintf(L"\n %s 桩的面积文字中没有\"=\"，面积未写入！", StakeText().GetString());
    return allWritten;
}

// Returns a new polyline, owned by the caller, that runs from the outer end of the picked half
// through the centre to the outer end of the other half. It relies on both halves being drawn
// outward from a common start point. If no second half starts there, the result is the picked half
// alone.
AcDbPolyline* CWTJDlg::JoinedGroundLine(AcDbObjectId picked) const {
    AcDbPolyline* first = nullptr;
    if (acdbOpenObject(first, picked, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n 打开第一段地面线不成功！");
        return nullptr;
    }
    AcGePoint3d s0;
    if (first->numVerts() == 0 || first->getStartPoint(s0) != Acad::eOk) {
        first->close();
        acutPrintf(L"\n 选择的地面线有误！");
        return nullptr;
    }
    AcGePoint3dArray points;
    // Reversed, so that the half ends at the shared start point and the other one can follow on.
    WtjAppendVertices(first, true, 0, points);
    first->close();

    modulekit::RbChain filter(acutBuildList(0, L"*Polyline", 0));
    Tarvel::CAcSelSet found;
    // Looks for polylines near the shared point. The picked line passes through that point and
    // should be found itself, so an empty selection is treated as an error and not as a missing
    // second half.
    const Tarvel::CAcSelSet::SelSetStatus status =
        found.crossingSelect(AcGePoint3d(s0.x + kWtjSearchBox, s0.y + kWtjSearchBox, 0),
                             AcGePoint3d(s0.x - kWtjSearchBox, s0.y - kWtjSearchBox, 0), filter.get());
    if (status == Tarvel::CAcSelSet::kEmpty) {
        acutPrintf(L"\n 获取需要挖台阶处理的地面线出错！");
        return nullptr;
    }
    if (status != Tarvel::CAcSelSet::kSelected) {
        acutPrintf(L"\n 选择的地面线有误！");
        return nullptr;
    }
    AcDbObjectIdArray ids;
    found.asArray(ids);
    AcDbObjectId other;
    for (int i = 0; i < ids.length() && other.isNull(); ++i) {
        if (ids[i] == picked) continue;
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, ids[i], AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"\n 打开搜索到的地面线不成功！");
            continue;
        }
        AcGePoint3d start;
        // Passing through the box is not enough: the curve has to begin at the same point. The
        // first one that does is used.
        const bool starts = curve->getStartPoint(start) == Acad::eOk && start.isEqualTo(s0, AcGeTol(kStairTol, kStairTol));
        curve->close();
        if (starts) other = ids[i];
    }
    if (!other.isNull()) {
        AcDbPolyline* second = nullptr;
        if (acdbOpenObject(second, other, AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"\n 打开第二段地面线不成功！");
            return nullptr;
        }
        // Skips the first vertex, which is the shared point already added from the first half.
        WtjAppendVertices(second, false, 1, points);
        second->close();
    }
    PointPub::RemoveRepeatPoint(points, ge::pointTolAt(AcGeContext::gTol, s0));
    return WtjPolylineThrough(points);
}

// Converts drawing points back to offsets and elevations relative to the centre. With both factors
// 5, the centre at (100, 50) and elevation 32, the point (110, 45) becomes offset 2 and elevation
// 31.
HDM::StepUnit CWTJDlg::StepUnitOf(const AcGePoint3dArray& stair) const {
    HDM::StepUnit unit;
    for (int i = 0; i < stair.length(); ++i) {
        const double offset = (stair[i].x - centrePoint.x) / xFactor;
        const double elev = (stair[i].y - centrePoint.y) / yFactor + centreElev;
        HDM::Distance_Elev* found = nullptr;
        // An upright piece has two points at one offset. They share an entry: the first elevation
        // stays in the entry as created and the second replaces m_dElev2, so a drop from 32 to 31
        // at offset 2 is kept as (2, 32, 31).
        if (HDM::FindDistElev(offset, unit, found))
            found->m_dElev2 = elev;
        else
            unit.m_points.Add(HDM::Distance_Elev(offset, elev, elev));
    }
    return unit;
}

// Reads the merged line back into a ground record, splitting it at the centre into a left and a
// right half. The centre elevation is measured on the merged line, since a stair across the centre
// lowers it.
bool CWTJDlg::BenchedGroundRecord(const AcDbCurve* benchedLine, const AcGePoint3d& centreMeet,
                                  Bghn::CBghData& out) const {
    Bghn::CBghData stored;
    if (!elevTotal.GetBgnData(stake, stored)) return false;
    const double elev = (centreMeet.y - centrePoint.y) / yFactor + centreElev;
    Bghn::OneHDMData section;
    section.Zh = stake;
    if (!SplitCurveByVerticalLine(benchedLine, section, elev, centreMeet, xFactor, yFactor)) {
        // A section drawn with one ground half: the line is that half.
        section = Bghn::OneHDMData();
        section.Zh = stake;
        section.MidElev1 = elev;
        section.bHasMidElev = true;
        AcGePoint3d a, b;
        benchedLine->getStartPoint(a);
        benchedLine->getEndPoint(b);
        // The middle of the line's two ends tells on which side of the centre the single half
        // lies.
        const bool isLeft = (a.x + b.x) / 2 < centreMeet.x;
        if (!CurveToOffsetElevations(benchedLine, section, isLeft, centreMeet, xFactor, yFactor)) return false;
    }
    out = Bghn::CBghData(stake);
    section.ToBgh(out);
    // A half without a drawn line keeps its ground.
    if (out.m_LeftArr.IsEmpty()) out.m_LeftArr.Copy(stored.m_LeftArr);
    if (out.m_RightArr.IsEmpty()) out.m_RightArr.Copy(stored.m_RightArr);
    return true;
}

// Works out the changed earthwork row without storing it. The areas are calculated twice, once on
// the stored ground and once on the benched ground, and the caller stores the row when all has
// gone well.
bool CWTJDlg::CorrectedEwk(const Bghn::CBghData& benchedGround, const HDM::StakeStepArray& withNew, INT_PTR& row,
                           HDM::CEwkData& corrected) {
    const double precision = DL::GetDoublePrec(-1);
    row = -1;
    for (INT_PTR i = 0; i < ewkRows.GetSize() && row < 0; ++i)
        if (std::fabs(ewkRows[i].m_dStake - stake) < precision) row = i;
    if (row < 0) {
        CString text;
        text.Format(L"在指定的土方结果文件中没有找到 %s 桩的数据,请核实该文件是否和断面图对应.", StakeText().GetString());
        ::MessageBox(GetSafeHwnd(), text.GetString(), kWtjCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    Bghn::CBghData ground;
    CHdmCal cal;
    cal.elevTotal = elevTotal;
    cal.soilReplacement.Copy(soilReplacement);
    cal.parentWindow = GetSafeHwnd();
    cal.benching.Copy(withNew);
    cal.results.Copy(slopeResults);
    HDM::CEwkData before, after;
    before.m_dStake = after.m_dStake = stake;
    // The first calculation takes soil replacement into account. It is emptied before the second,
    // which uses the ground taken from the drawn line.
    bool measured = elevTotal.GetBgnData(stake, ground) && cal.CalcStake(before, ground);
    cal.soilReplacement.RemoveAll();
    measured = measured && cal.CalcStake(after, benchedGround);
    if (!measured) {
        acutPrintf(L"\n %s 桩挖台阶前后的土方计算失败！", StakeText().GetString());
        return false;
    }
    // Starts from the stored row to keep its other fields; all six cut and fill areas are then
    // overwritten. As both operands are calculated afresh, benching a stake again does not add to
    // an earlier correction.
    corrected = ewkRows[row];
    for (int k = 0; k < 6; ++k) {
        // Ground dug out for the steps has to be filled again, so the cut grows by as much as the
        // fill. With a cut of 4 and a fill rising from 10 to 12, the cut becomes 6 and the fill
        // 12.
        corrected.m_dCutArea[k] = before.m_dCutArea[k] + after.m_dFillArea[k] - before.m_dFillArea[k];
        corrected.m_dFillArea[k] = after.m_dFillArea[k];
    }
    return true;
}

// The return value tells whether the section was benched and its texts written; cancelled tells
// RunBenching to stop asking. It is set to 1 only when the pick of the ground line is given up.
bool CWTJDlg::BenchOneSection(int& cancelled) {
    cancelled = 0;
    AcDbObjectId picked;
    AcGePoint3d pickPoint;
    if (!PickGroundLine(picked, pickPoint, L"选择地面线")) {
        cancelled = 1;
        return false;
    }
    if (!FindDrawnSection(picked)) {
        DebugPrintf(L"\n没有搜索到断面图中心线!");
        acutPrintf(L"\n 选择的地面线有误！");
        return false;
    }
    const std::unique_ptr<AcDbPolyline> ground(JoinedGroundLine(picked));
    if (!ground) return false;

    AcDbLine* centreLine = nullptr;
    if (acdbOpenObject(centreLine, centreLineId, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n 打开断面中心线失败！");
        return false;
    }
    AcGePoint3dArray meets;
    centreLine->intersectWith(ground.get(), AcDb::kExtendThis, meets);
    centreLine->close();
    if (meets.isEmpty()) {
        acutPrintf(L"\n 断面中心线与自然地面线没有交点！");
        return false;
    }
    // Becomes the origin for all conversions of this section. Its height in the drawing
    // corresponds to centreElev.
    centrePoint = meets[0];

    // Makes the point prompt refuse an empty answer.
    acedInitGet(RSG_NONULL, nullptr);
    ads_point answer;
    if (acedGetPoint(nullptr, L"\n指定挖台阶起点:", answer) != RTNORM ||
        ProjectToGround(AcGePoint3d(answer[0], answer[1], 0), ground.get(), startPoint) != 0) {
        acutPrintf(L"\n 获取挖台阶起点失败！");
        return false;
    }

    // The steps are passed in drawing units. The jig keeps a plain pointer to the joined line, so
    // ground has to outlive it, as the order of declaration ensures.
    AcEdWTJJig jig(startPoint, mode, horizontalDistance * xFactor, verticalHeight * yFactor, ground.get(), this);
    jig.doIt();
    AcGePoint3dArray stair = jig.ResultPoints();

    HDM::StakeStep* record = nullptr;
    const bool hasRecord = HDM::Find_Wtj(stake, benching, record);
    AcArray<AcDbPolyline*> stepLines;
    // Draws the benchings already recorded for this stake as temporary lines, for the overlap test
    // and for merging them into the ground again.
    if (hasRecord) CreateStepPlines(stepLines, record, xFactor, yFactor, centreElev, centrePoint);
    // Frees the temporary lines on every return below. It refers to stepLines and is declared
    // after it, so it is destroyed first.
    struct OwnedLines {
        AcArray<AcDbPolyline*>& lines;
        ~OwnedLines() { WtjDeletePolylines(lines); }
    } owned{stepLines};

    if (jig.Cancelled() != 0) {
        acutPrintf(L"\n 操作被取消！");
        return false;
    }
    PointPub::RemoveRepeatPoint(stair, kStairTol);
    // Two points would be a straight piece; a stair needs at least one corner between its ends.
    if (stair.length() < 3) {
        DebugPrintf(L"\n 挖台阶的节点数太少！");
        acutPrintf(L"\n 挖台阶的节点数太少！");
        return false;
    }
    if (stair.first().isEqualTo(stair.last(), AcGeTol(kStairTol, kStairTol))) {
        acutPrintf(L"\n 挖台阶的起点和终点相同！");
        return false;
    }
    // Recorded stairs run from left to right, whichever way the user dragged.
    if (stair.first().x - stair.last().x > kStairTol) stair.reverse();
    if (!CheckStepRangeOverlap(stair.first().x, stair.last().x, stepLines)) return false;

    const HDM::StepUnit unit = StepUnitOf(stair);
    std::unique_ptr<AcDbPolyline> line(WtjPolylineThrough(stair));
    // A second copy, because the lines in this list are deleted on return while line itself is
    // handed to the drawing.
    stepLines.append(WtjPolylineThrough(stair));

    // The ground with the steps cut in, and its ground record.
    AcArray<AcDbCurve*> steps;
    for (int i = 0; i < stepLines.length(); ++i) steps.append(stepLines[i]);
    AcDbCurve* mergedCurve = nullptr;
    const bool merged = GetNewZrx(mergedCurve, ground.get(), steps);
    // Takes ownership before the result is tested, so a curve returned by a failed merge is freed
    // as well.
    const std::unique_ptr<AcDbCurve> benchedLine(mergedCurve);
    AcGePoint3d centreMeet;
    Bghn::CBghData benchedGround(stake);
    if (!merged || !CurveMeetsVertical(benchedLine.get(), centrePoint, centreMeet) ||
        !BenchedGroundRecord(benchedLine.get(), centreMeet, benchedGround)) {
        acutPrintf(L"\n %s 桩挖台阶后的地面线生成失败！", StakeText().GetString());
        return false;
    }

    // The new unit goes into a copy, so a failure in CorrectedEwk leaves the dialog's benchings
    // unchanged. A stake that already has a record gets a further unit; a new stake gets a record
    // of its own.
    HDM::StakeStepArray withNew;
    withNew.Copy(benching);
    HDM::StakeStep* target = nullptr;
    if (HDM::Find_Wtj(stake, withNew, target)) {
        target->m_units.Add(unit);
    } else {
        HDM::StakeStep fresh;
        fresh.m_dStake = stake;
        fresh.m_units.Add(unit);
        withNew.Add(fresh);
    }
    INT_PTR row = -1;
    HDM::CEwkData corrected;
    if (!CorrectedEwk(benchedGround, withNew, row, corrected)) return false;

    // Everything measured: the line, the record, the row and the texts.
    line->setLayer(layerName.GetString());
    AcDbObjectId lineId;
    if (KV::Append(line.get(), lineId) != Acad::eOk) {
        acutPrintf(L"\n 挖台阶线添加到图中失败！");
        return false;
    }
    // Once appended, the line belongs to the database. It must be closed and not deleted, hence
    // the release.
    line.release()->close();
    // Ties the new line to the centre line as a member of the section's group.
    HDM::MarkGroupGUID(centreLineId, stakeCode.GetString(), lineId, kWtjGroupMember);
    benching.Copy(withNew);
    ewkRows[row] = corrected;
    // The drawing shows one fill and one cut figure, so the six areas of each kind are added up.
    double fillTotal = 0, cutTotal = 0;
    for (int k = 0; k < 6; ++k) {
        fillTotal += corrected.m_dFillArea[k];
        cutTotal += corrected.m_dCutArea[k];
    }
    return UpdateAreaTexts(fillTotal, cutTotal);
}
