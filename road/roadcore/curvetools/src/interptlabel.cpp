// Intersection-point labels: the tangent polygon of a road's curves, its
// cleaning, the circles, texts and tangent lines, the links that find them
// again; the styles "KvDim" and text styles by name.
#include "roadcore/curvetools/interptlabel.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "drafting/settings.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/vector2d.h"
#include "modulekit/rbchain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Two curves join without a change of direction within this (radians).
constexpr double kJoinAngleTol = 0.01;
// A polygon corner that doubles back or goes straight on within this.
constexpr double kStraightAngleTol = 0.0001;

// Text height in drawing units: the set height times the scale over 1000, so 2.5 at scale 2000
// gives 5. If the scale or the height can't be read, 1000 and 2.5 are used.
double DrawingTextHeight() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    double height = 2.5;
    if (!DL::GetTextHeight(height)) height = 2.5;
    return scale * height / 1000.0;
}

AcDbDatabase* InterPtWorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// The smaller angle between two directions, whole turns ignored.
double DirectionChange(double a, double b) {
    // Two almost equal directions can differ by nearly a full turn. For 6.28 and 0 the difference
    // is 6.28, but the rest of the turn is about 0.003, so CollectInterPts sees a smooth join.
    const double d = ge::normalizeAngle(a - b);
    return std::min(d, ge::kTwoPi - d);
}

// Labels are linked to the handle of this element and DelOldDim looks them up by the same one, so
// both must go on choosing it the same way. A curve without elements gives a null id.
AcDbObjectId LastElement(const HhQx::CQxData& curve) {
    const INT_PTR n = curve.m_qxdyArr.GetSize();
    return n > 0 ? curve.m_qxdyArr[n - 1].entId : AcDbObjectId::kNull;
}

AcGeVector3d Unit(const AcGePoint3d& from, const AcGePoint3d& to) {
    AcGeVector3d v = to - from;
    return v.length() > ge::kZeroLength ? v.normal() : v;
}

void AddPt(CDimPCurveInterPoint::PtArray& pts, const AcGePoint3d& pt, AcDbObjectId id, bool interPt) {
    CDimPCurveInterPoint::Pt_Type vertex;
    vertex.pt = pt;
    vertex.id = id;
    vertex.bInterPt = interPt;
    pts.Add(vertex);
}

} // namespace

CDimPCurveInterPoint::CDimPCurveInterPoint() : m_dTextHeight(DrawingTextHeight()) {}

void CDimPCurveInterPoint::SetDimStyle(const wchar_t* prefix, int startNumber, bool drawTangents) {
    m_sPrefix = prefix != nullptr ? prefix : L"";
    m_nStartNumber = startNumber;
    m_bDrawTangents = drawTangents;
}

void CDimPCurveInterPoint::SetQxData(const HhQx::CurveArray& curves) {
    m_qxArr.Copy(curves);
}

void CDimPCurveInterPoint::CollectInterPts(PtArray& pts) {
    double lastEnd = 0;
    for (INT_PTR i = 0; i < m_qxArr.GetSize(); ++i) {
        HhQx::CQxData curve = m_qxArr[i];
        const AcDbObjectId last = LastElement(curve);
        // A smooth joint adds no vertex, since the tangent simply carries on. The first curve, and
        // a joint where the direction breaks, add the curve's start, not yet marked as an
        // intersection point; CheckInterPts decides that later.
        if (i == 0 || DirectionChange(curve.dAng0, lastEnd) > kJoinAngleTol)
            AddPt(pts, curve.m_spt, last, false);
        // Has to be set before the continue statements below, because the next curve is compared
        // with this end direction whatever the type of this one.
        lastEnd = KV::MakeAngleIn2PI(std::fmod(curve.CalcEndAngle(), ge::kTwoPi));
        if (curve.nQxType == 0) continue;
        if (curve.nQxType == 7 || curve.nQxType == 8) {
            if (curve.m_qxdyArr.GetSize() < 2) {
                DebugPrintf(L"\nUnexpect arc pair without two elements at curve %d", static_cast<int>(i));
                continue;
            }
            HhQx::CQxdy first = curve.m_qxdyArr[0];
            HhQx::CQxdy second = curve.m_qxdyArr[1];
            const AcDbObjectId id = second.entId;
            // The end direction of the first arc is needed twice: to intersect that arc's two
            // tangents, and as the start direction of the second arc. The second arc therefore
            // can't be worked out before it.
            const double firstEnd = first.CalcEndPt(first.spt, curve.dAng0, curve.k);
            AcGePoint3d ip;
            if (CalcInterPt(curve.dAng0, first.spt, firstEnd, first.ept, ip)) {
                AddPt(pts, ip, id, true);
            } else {
                DebugPrintf(L"\nUnexpect parallel tangents of the first arc at curve %d",
                            static_cast<int>(i));
            }
            // Type 8 gives the second arc the same k as the first, type 7 the opposite: k = 1
            // becomes 1 for type 8 and -1 for type 7.
            const int turn = curve.nQxType == 8 ? curve.k : -curve.k;
            const double secondEnd = second.CalcEndPt(first.ept, firstEnd, turn);
            if (CalcInterPt(firstEnd, second.spt, secondEnd, second.ept, ip)) {
                AddPt(pts, ip, id, true);
            } else {
                DebugPrintf(L"\nUnexpect parallel tangents of the second arc at curve %d",
                            static_cast<int>(i));
            }
            continue;
        }
        // Here the curve brings its intersection points ready made. The two points of nJdType 2
        // share one element id, which Dim relies on when it writes the numbers.
        if (curve.nJdType == 1) {
            AddPt(pts, curve.m_jd, last, true);
        } else if (curve.nJdType == 2) {
            AddPt(pts, curve.m_jd1, last, true);
            AddPt(pts, curve.m_jd2, last, true);
        }
    }
}

// Works from the curves and the style held in the members, so SetDimStyle and SetQxData have to
// run before it. Returns false without drawing when there are no curves or only a start was found;
// a label that fails to be stored doesn't change the result.
bool CDimPCurveInterPoint::Dim(int, AcGePoint3d, AcGePoint3d) {
    if (!DL::MakeLayer(kInterPtLayer, true)) DebugPrintf(L"\nUnexpect layer %s not made", kInterPtLayer);
    PtArray pts;
    CollectInterPts(pts);
    if (m_qxArr.IsEmpty() || pts.GetSize() < 2) return false;
    const HhQx::CQxData& lastCurve = m_qxArr[m_qxArr.GetSize() - 1];
    // The end is appended before CheckInterPts because a corner is judged from the points on both
    // sides of it. CheckInterPts removes inner points only, so the first and last entries still
    // mark start and end in the loop below.
    AddPt(pts, lastCurve.m_ept, LastElement(lastCurve), false);
    CheckInterPts(pts);

    int number = m_nStartNumber;
    const INT_PTR n = pts.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        const Pt_Type& vertex = pts[i];
        // Each inner intersection point draws both of its polygon sides, so a side between two
        // such points is drawn twice, each line linked to the element of its own point. Where the
        // elements differ, one curve's lines can then be erased without the other's.
        if (m_bDrawTangents && vertex.bInterPt && i > 0 && i < n - 1) {
            AcDbObjectIdArray lines;
            for (const auto& [from, to] :
                 {std::pair{pts[i - 1].pt, vertex.pt}, std::pair{vertex.pt, pts[i + 1].pt}}) {
                AcDbObjectId line;
                YUXDimPub::CreateLine(from, to, kInterPtLayer, line);
                if (line.isNull()) continue;
                WriteQxHandleToDim(vertex.id, line, kInterPtLinkApp);
                lines.append(line);
            }
            if (!lines.isEmpty()) DL::moveToTop(lines, false, AcDbObjectId::kNull);
        }
        if (i == 0) {
            DrawInterPt(vertex.pt, -1, vertex.id, kInterPtLinkApp);
            continue;
        }
        if (i == n - 1) {
            DrawInterPt(vertex.pt, -2, vertex.id, kInterPtLinkApp);
            continue;
        }
        // Points that CheckInterPts left unmarked get no label and use up no number, so the
        // numbering has no gaps.
        if (!vertex.bInterPt) continue;
        DrawInterPt(vertex.pt, number, vertex.id, kInterPtLinkApp);
        // The second point of a two-point curve has the same element as the one before. Its number
        // is drawn and counted but not written to the element, which keeps the first: for points 3
        // and 4 the element holds 3, and the next point gets 5.
        if (i >= 1 && vertex.id == pts[i - 1].id && !vertex.id.isNull()) {
            HhQx::CQxData owner;
            if (owner.GetQxData(vertex.id, false) && owner.nJdType == 2) {
                ++number;
                continue;
            }
        }
        AcDbObjectPointer<AcDbCurve> element(vertex.id, AcDb::kForWrite);
        if (element.openStatus() == Acad::eOk) {
            Tarvel::CAppXdata data(kInterPtNumberApp, element->database());
            data.appendInteger(number);
            if (data.setXdata(element.object()) != Acad::eOk) {
                DebugPrintf(L"\nUnexpect number %d not written", number);
            }
        }
        ++number;
    }
    return true;
}

// Crosses the two lines in plan and returns a point at height 0. From (0,0) at angle 0 and (10,5)
// at angle π/2, t is 10 and the result is (10,0). Parallel lines return false and leave out
// untouched, so the result must be tested first.
bool CDimPCurveInterPoint::CalcInterPt(double angle1, AcGePoint3d pt1, double angle2, AcGePoint3d pt2,
                                       AcGePoint3d& out) {
    double t = 0, u = 0;
    const AcGeVector2d d1(std::cos(angle1), std::sin(angle1));
    const AcGeVector2d d2(std::cos(angle2), std::sin(angle2));
    if (!ge::intersectLines(AcGePoint2d(pt1.x, pt1.y), d1, AcGePoint2d(pt2.x, pt2.y), d2, ge::kCurveTol, t,
                            u)) {
        return false;
    }
    out = AcGePoint3d(pt1.x + t * d1.x, pt1.y + t * d1.y, 0);
    return true;
}

void CDimPCurveInterPoint::CheckInterPts(PtArray& pts) {
    // Two unit vectors differ by about their angle in radians, so the angle from Read3PointPrec
    // can serve as the vector tolerance.
    const AcGeTol tol(AcGeContext::gTol.equalPoint(), YUXDimPub::Read3PointPrec());
    for (INT_PTR i = 0; i + 2 < pts.GetSize();) {
        const AcGeVector3d u = Unit(pts[i].pt, pts[i + 1].pt);
        const AcGeVector3d w = Unit(pts[i + 1].pt, pts[i + 2].pt);
        // Only an unmarked point on a straight run is dropped; an intersection point stays however
        // flat the corner is. After a removal i stays put, so the longer side is tested against
        // the next one: of A, B, C, D in line with B and C unmarked, only A and D remain.
        if (u.isEqualTo(w, tol) && !pts[i + 1].bInterPt) {
            pts.RemoveAt(i + 1);
            continue;
        }
        const double angle = u.angleTo(w);
        const bool straight = std::fabs(angle - ge::kPi) <= kStraightAngleTol ||
                              std::fabs(angle - ge::kTwoPi) <= kStraightAngleTol;
        // This is how a break in direction between two curves gets a number although neither curve
        // supplied an intersection point for it.
        if (!straight) pts[i + 1].bInterPt = true;
        ++i;
    }
}

void CDimPCurveInterPoint::DrawInterPt(AcGePoint3d pt, int number, AcDbObjectId element, CString app) {
    auto* circle = new AcDbCircle(pt, AcGeVector3d::kZAxis, m_dTextHeight / 2);
    circle->setLayer(kInterPtLayer);
    AcDbObjectId id;
    // The database takes over the circle only when adding it succeeds; otherwise it is still owned
    // here and has to be deleted. The label below follows the same rule.
    if (Tarvel::addToCurrentSpaceAndClose(circle, id) == Acad::eOk) {
        WriteQxHandleToDim(element, id, app);
    } else {
        delete circle;
    }
    CString text;
    // -1 and -2 are reserved for the start and the end, so a running number must not take these
    // values.
    if (number == -1) {
        text = L"QD";
    } else if (number == -2) {
        text = L"ZD";
    } else {
        text.Format(L"%s%d", m_sPrefix.GetString(), number);
    }
    // Half the text height is also the circle's radius, so the text starts at the circle's right
    // edge: with height 2.5, 1.25 from the centre.
    const AcGePoint3d at = pt + AcGeVector3d::kXAxis * (m_dTextHeight * 0.5);
    auto* label = new AcDbText(at, text, AcDbObjectId::kNull, m_dTextHeight, 0);
    label->setHorizontalMode(AcDb::kTextLeft);
    label->setVerticalMode(AcDb::kTextBottom);
    label->setAlignmentPoint(at);
    label->setLayer(kInterPtLayer);
    if (Tarvel::addToCurrentSpaceAndClose(label, id) == Acad::eOk) {
        WriteQxHandleToDim(element, id, app);
    } else {
        delete label;
    }
}

// Stores the element's handle as a string on the label, where DelDim compares it. A null element
// leaves an empty string, and DelOldDim skips empty handles, so it doesn't find such a label.
void CDimPCurveInterPoint::WriteQxHandleToDim(AcDbObjectId element, AcDbObjectId label, CString app) {
    CString handle;
    if (!element.isNull()) KV::GetHandle(element, handle);
    if (!OxData(label).SetxData(app, 1000, handle.GetString(), 0)) {
        DebugPrintf(L"\nUnexpect link %s not written", app.GetString());
    }
}

bool CDimPCurveInterPoint::DelDim(CString handle, CString app, AcDbObjectIdArray& ids) {
    bool erased = false;
    for (int i = 0; i < ids.length();) {
        CString link;
        // The erase comes last in the test, so only a label with a matching link is erased, and
        // its id leaves the list only if that worked. After removeAt the next id has moved into
        // place i, so i must not advance.
        if (OxData(ids[i]).GetxData(app, 1000, link, 0) >= 0 && link.CompareNoCase(handle) == 0 &&
            KV::Erase(ids[i])) {
            ids.removeAt(i);
            erased = true;
            continue;
        }
        ++i;
    }
    return erased;
}

bool CDimPCurveInterPoint::DelOldDim(const HhQx::CurveArray& curves) {
    AcDbObjectIdArray ids;
    modulekit::RbList filter;
    filter.Add(acutBuildList(RTDXF0, L"Circle,Line,Text", 8, kInterPtLayer, -3, 1001, kInterPtLinkApp, 0));
    ads_name set;
    if (acedSSGet(L"X", nullptr, nullptr, filter.Head(), set) == RTNORM) {
        std::int32_t count = 0;
        acedSSLength(set, &count);
        for (std::int32_t i = 0; i < count; ++i) {
            ads_name name;
            AcDbObjectId id;
            if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.append(id);
        }
        acedSSFree(set);
    }
    if (ids.isEmpty()) return false;
    bool erased = false;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const AcDbObjectId last = LastElement(curves[i]);
        CString handle;
        if (last.isNull() || !KV::GetHandle(last, handle) || handle.IsEmpty()) continue;
        // DelDim stands first so that it runs for each curve with a handle; with erased in front,
        // the || would skip it after the first success.
        erased = DelDim(handle, kInterPtLinkApp, ids) || erased;
    }
    return erased;
}

// Draws with the stored settings and erases nothing, so old labels have to be removed separately.
// With a first number of 1 and an offset of 4, numbering starts at 5.
bool CDimPCurveInterPoint::RealTimeDim(const HhQx::CurveArray& curves, int numberOffset, AcGePoint3d from,
                                       AcGePoint3d to, AcDbObjectId, AcDbObjectId) {
    CString prefix = L"JD";
    int first = 1;
    int tangents = 1;
    HhQx::GetInterPtParam(prefix, first, tangents);
    SetDimStyle(prefix, first + numberOffset, tangents != 0);
    SetQxData(curves);
    return Dim(1, from, to);
}

namespace CadStyle {

namespace {

// Dimension variables by their group code.
enum DimCode : int {
    kDimexe = 44,
    kDimdli = 43,
    kDimcen = 141,
    kDimlfac = 144,
    kDimse1 = 75,
    kDimse2 = 76,
    kDimtofl = 172,
    kDimtix = 174,
    kDimalt = 170,
    kDimaunit = 275,
    kDimlunit = 277,
    kDimdsep = 278,
    kDimtmove = 279,
    kDimjust = 280,
    kDimsd1 = 281,
    kDimsd2 = 282,
    kDimupt = 288,
    kDimatfit = 289,
};

void InitDimStyleRecord(AcDbDimStyleTableRecord& style) {
    style.setDimasz(0.75);
    style.setDimexo(0.0);
    style.setRealVar(kDimexe, 1.0);
    style.setRealVar(kDimdli, 0.0);
    style.setDimgap(0.625);
    style.setDimdec(2);
    style.setIntVar(kDimaunit, 1);
    style.setDimadec(4);
    style.setDimtih(false);
    style.setDimtoh(false);
    style.setDimtad(1);
    style.setIntVar(kDimtofl, 1);
    style.setIntVar(kDimtix, 1);
    style.setDimzin(8);
    // The height is taken from the drawing's scale at the moment the style is made. GetDimStyle
    // fills in only a new record, so a later change of scale doesn't reach it.
    style.setDimtxt(DrawingTextHeight());
    style.setIntVar(kDimdsep, '.');
    style.setIntVar(kDimtmove, 2);
    for (int code : {kDimsd1, kDimsd2, kDimse1, kDimse2, kDimupt, kDimalt})
        style.setIntVar(code, 0);
    style.setDimsah(false);
    style.setRealVar(kDimcen, -2.0);
    style.setIntVar(kDimatfit, 3);
    style.setIntVar(kDimlunit, 2);
    style.setDimlfac(1.0);
    style.setIntVar(kDimjust, 0);
    resbuf value{};
    CString textStyle;
    if (acedGetVar(L"TEXTSTYLE", &value) == RTNORM && value.restype == RTSTR &&
        value.resval.rstring != nullptr) {
        textStyle = value.resval.rstring;
        // acedGetVar allocates the string, so it is freed here, once it has been copied.
        acutDelString(value.resval.rstring);
    }
    style.setDimtxsty(GetTextStyleID(textStyle));
}

} // namespace

// Makes "KvDim" on first use; an existing style is returned as it is, whatever its values. The
// table is opened for writing because a record may be added. A null id means that the table
// couldn't be opened or the record not added.
AcDbObjectId GetDimStyle() {
    AcDbDimStyleTable* table = nullptr;
    if (InterPtWorkingDb()->getDimStyleTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(L"KvDim", id) != Acad::eOk) {
        auto* record = new AcDbDimStyleTableRecord();
        record->setName(L"KvDim");
        InitDimStyleRecord(*record);
        if (table->add(id, record) == Acad::eOk) {
            record->close();
        } else {
            delete record;
            id = AcDbObjectId::kNull;
        }
    }
    table->close();
    return id;
}

// Asking for a missing name creates the style, so a misspelt name yields a new style, not a
// failure. A null or empty name gives a null id without touching the table.
AcDbObjectId GetTextStyleID(const wchar_t* name) {
    if (name == nullptr || *name == L'\0') return AcDbObjectId::kNull;
    AcDbTextStyleTable* table = nullptr;
    const Acad::ErrorStatus es = InterPtWorkingDb()->getTextStyleTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) {
        DebugPrintf(L"\n函数GetTextStyleID出错，错误代码 = %d", static_cast<int>(es));
        return AcDbObjectId::kNull;
    }
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) {
        auto* record = new AcDbTextStyleTableRecord();
        record->setName(name);
        record->setFileName(L"txt");
        record->setBigFontFileName(L"hztxt");
        record->setXScale(0.7);
        if (table->add(id, record) == Acad::eOk) {
            record->close();
        } else {
            delete record;
            id = AcDbObjectId::kNull;
        }
    }
    table->close();
    return id;
}

} // namespace CadStyle
