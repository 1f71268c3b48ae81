// The plan-curve band: its points and texts curve by curve, and its drawing
// into a profile sheet or a design table column.
#include "roadcore/curvetools/curvaturemap.h"

#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/texts.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "modulekit/modelspacebatch.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace HhQx {

namespace {

// Radii this close are one radius of the band's radius list, and the rank
// lookup's closeness: the band's own margin, tighter than road::kSameRadius,
// so that each measured radius gets its own line.
constexpr double kBandSameRadius = 0.0001;
// Looser than kBandSameRadius, so a radius still finds its entry after small rounding differences:
// 500.004 finds a listed 500, while 500.02 does not.
constexpr double kRankTol = 0.01;
// A stake range shorter than this is empty.
constexpr double kEmptyRange = 0.0001;
// The previous radius before the first element: a straight.
constexpr double kStraightRadius = 1e8;
// Where the text stands off the band line, as a share of the half band (or of
// the half column).
constexpr double kTextGap = 0.1;
// The table's texts are drawn at this share of the text height.
constexpr double kTableText = 0.8;
// Host text modes.
constexpr int kCentre = 1;
// The mode names the side of the text that touches its point: kBottom puts the characters over the
// point, kTop under it. BandTextExtents relies on the same meaning when it works out a box.
constexpr int kBottom = 1;
constexpr int kMiddle = 2;
constexpr int kTop = 3;
// The band polyline's layer in the design table.
const wchar_t kTableLayer[] = L"PP-COM";
// Profile band texts kept apart: the gap between two, and what of a text's
// height two may share across (texts that only touch share nothing).
constexpr double kSpreadGap = 0.1;
constexpr double kSpreadShared = 0.01;
// Passes of moving the band's texts apart before the ones still covering
// another are left out.
constexpr int kSpreadPasses = 200;

// The style the host's TEXTSTYLE names, else the drawing's standard style.
AcDbObjectId BandTextStyle(double& widthFactor) {
    // Set before anything can fail, so the caller has a usable width factor even when no style or
    // table opens. A null id then makes PostText leave the text's style alone.
    widthFactor = 1;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return {};
    AcDbObjectId id;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table) == Acad::eOk) {
        // The id is reset on failure because the null test on the next step decides whether the
        // fallback "Standard" is looked up.
        if (table->getAt(KV::GetCADStrVar(L"textstyle"), id) != Acad::eOk) id = AcDbObjectId::kNull;
        if (id.isNull()) table->getAt(L"Standard", id);
        table->close();
    }
    AcDbTextStyleTableRecord* record = nullptr;
    if (!id.isNull() && acdbOpenObject(record, id, AcDb::kForRead) == Acad::eOk) {
        widthFactor = record->xScale();
        record->close();
    }
    return id;
}

// Appends the entity to model space, closes it and records its id; a refused
// entity is deleted.
bool Post(AcDbEntity* entity, AcArray<AcDbObjectId>& ids) {
    // Takes over the entity in both outcomes: on success it is closed and belongs to the drawing,
    // on failure it is deleted. The caller must not touch the pointer after this call.
    AcDbObjectId id;
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    ids.append(id);
    return true;
}

bool PostText(const pt_text& t, double height, AcDbObjectId style, double widthFactor, const CString& layer,
              AcArray<AcDbObjectId>& ids) {
    auto* text = new AcDbText();
    text->setPosition(t.point);
    text->setTextString(t.text);
    if (!style.isNull()) text->setTextStyle(style);
    text->setHeight(height);
    text->setRotation(t.angle);
    // The modes come before the alignment point because the host places a text by that point only
    // when it is not left and baseline aligned. The position set earlier does not place such a
    // centred text.
    text->setVerticalMode(static_cast<AcDb::TextVertMode>(t.verticalMode));
    text->setHorizontalMode(static_cast<AcDb::TextHorzMode>(t.horizontalMode));
    text->setAlignmentPoint(t.point);
    text->setWidthFactor(widthFactor);
    if (!layer.IsEmpty()) text->setLayer(layer);
    return Post(text, ids);
}

// Centres the text along its direction on the point. The vertical mode then decides which side it
// takes, so a caller moves the point off the band line and picks kBottom above it or kTop below
// it.
pt_text MakeText(const AcGePoint2d& at, double angle, const CString& text, int vertical) {
    pt_text t;
    t.point = ge::to3d(at);
    t.angle = angle;
    t.text = text;
    t.horizontalMode = kCentre;
    t.verticalMode = vertical;
    return t;
}

} // namespace

// Where the band of one kind lies: stakes along `along`, offsets across.
struct CDrawCurvatureMap::Frame {
    // 1 is the profile band, running along +x by stake; 2 is the design table column, running down
    // −y by row position.
    int mode = 1;
    AcGePoint2d origin;
    AcGeVector2d along, across;
    double scale = 0;        // band offset scale
    double textDistance = 0; // the texts' distance from the band line
    // The stake range the elements are clipped to. In the table it also comes from the stake list,
    // whose first and last entries bound it.
    double first = 0, last = 0;
    double precision = 0.001;
    // Table texts: rotated a quarter turn, "up" is −x.
    double flatAngle = 0;
    AcGeVector2d up;
};

// The angle form and precision are overwritten only when the drawing's settings yield a value;
// otherwise the members keep their initial values.
CDrawCurvatureMap::CDrawCurvatureMap() {
    int form = 0, precision = 0;
    if (DL::GetAngForm(form)) m_nAngForm = form;
    if (DL::GetAngPrec(precision)) m_nAngPrec = precision;
}

CDrawCurvatureMap::~CDrawCurvatureMap() = default;

void CDrawCurvatureMap::SetPolyLineLayer(CString layer) {
    m_strPlineLayer = layer;
}

void CDrawCurvatureMap::SetTextLayer(CString layer) {
    m_strTextLayer = layer;
}

void CDrawCurvatureMap::SetQxData(const QxDataArray& curves) {
    m_qxArr.Copy(curves);
}

// SetZDMDrawData also assigns the text height, so for a profile band this call has an effect only
// when it comes after that one.
void CDrawCurvatureMap::SetTextHeigt(double height) {
    m_dTextHeight = height;
}

void CDrawCurvatureMap::SetBasePoint(const AcGePoint3d point) {
    m_basePt = point;
}

// Switches to the profile band. Scale and text height are first put to 1000 and 2.5, so values of
// an earlier use do not linger; with standardText they stay at that, else the drawing's settings
// replace those that can be read.
void CDrawCurvatureMap::SetZDMDrawData(double horizontalFactor, double bandHeight, bool standardText) {
    m_dHorizontalFactor = horizontalFactor;
    m_dBandHeight = bandHeight;
    m_dTextHeight = 2.5;
    m_nDrawingScale = 1000;
    if (!standardText) {
        double height = 0;
        int scale = 0;
        if (DL::GetTextHeight(height)) m_dTextHeight = height;
        if (DL::GetDrawingScale(scale)) m_nDrawingScale = scale;
    }
    m_nMode = 1;
}

// The height of the sheet row the texts must stay within, in the same sheet units as the text
// height. Zero or less turns off the lowering of the band in DrawZDMCurvaMap.
void CDrawCurvatureMap::SetZDMDrawTextRoom(double rowHeight) {
    m_dTextRoom = rowHeight;
}

// The end must lie beyond the start by more than kEmptyRange, or DrawZDMCurvaMap draws nothing and
// returns false.
void CDrawCurvatureMap::SetZDMDrawStkRange(double start, double end) {
    m_dStartStake = start;
    m_dEndStake = end;
}

void CDrawCurvatureMap::SetZDMDrawDimParam(int decimals, bool keepZeros) {
    m_nDecimals = decimals;
    m_bKeepZeros = keepZeros;
}

// The stakes must ascend: FindPosition takes the first and last entries as the limits, and
// BandFrame uses them as the clipping range.
void CDrawCurvatureMap::SetLJSJBDrawStkArr(const DoubleArray& stakes) {
    m_stakeArr.Copy(stakes);
}

// Switches to the design table. The row height goes into m_dBandHeight, which SetZDMDrawData uses
// for the band height, so the two setters exclude each other and the last one called decides what
// is drawn.
void CDrawCurvatureMap::SetLJSJBDrawData(double columnWidth, double rowHeight, int rowsPerPage) {
    m_dColumnWidth = columnWidth;
    m_dBandHeight = rowHeight;
    m_nRowsPerPage = rowsPerPage;
    m_nMode = 2;
}

bool CDrawCurvatureMap::DrawCurvatureMap(AcArray<AcDbObjectId>& ids) {
    if (m_nMode == 1) return DrawZDMCurvaMap(ids);
    if (m_nMode == 2) return DrawLJSJBCurvaMap(ids);
    return false;
}

// Computes the frame afresh from the current members on every call, so a setter called between two
// drawings takes effect without further steps.
CDrawCurvatureMap::Frame CDrawCurvatureMap::BandFrame(int mode, AcGePoint2d origin) const {
    Frame f;
    f.mode = mode;
    f.origin = origin;
    f.precision = DL::GetDoublePrec(-1);
    if (mode == 1) {
        // Half the band height in drawing units: a height of 20 at scale 1000 gives 10, at scale
        // 2000 it gives 20. The zero line lies in the middle, so left and right curves each have
        // this half.
        const double halfBand = m_nDrawingScale * 0.5 / 1000 * m_dBandHeight;
        f.along = {1, 0};
        f.across = {0, 1};
        f.scale = halfBand;
        f.textDistance = kTextGap * halfBand;
        f.first = m_dStartStake;
        f.last = m_dEndStake;
        f.flatAngle = 0;
        f.up = {0, 1};
    } else {
        // Stakes run down the page and offsets to the right, so a curve with k = −1 bulges to the
        // left of the column's zero line.
        f.along = {0, -1};
        f.across = {1, 0};
        f.scale = m_dBandHeight;
        // A tenth of half the column width: a column 20 wide sets the texts 1 off the line.
        f.textDistance = kTextGap * m_dColumnWidth / 2;
        f.first = m_stakeArr.IsEmpty() ? 0 : m_stakeArr[0];
        f.last = m_stakeArr.IsEmpty() ? 0 : m_stakeArr[m_stakeArr.GetSize() - 1];
        f.flatAngle = ge::kPi / 2;
        f.up = {-1, 0};
    }
    return f;
}

// Form 0 yields a bare number, so a "d" is added; other forms that write degrees bring their own.
// Each "d" then becomes the host's degree code: 30 turns into "30d" and then "30%%d", which is
// shown as 30°.
CString CDrawCurvatureMap::AngleText(double angle) const {
    wchar_t buffer[64] = {};
    acdbAngToS(angle, m_nAngForm, m_nAngPrec, buffer, 64);
    CString text;
    text.Format(m_nAngForm == 0 ? L"%sd" : L"%s", buffer);
    text.Replace(L"d", L"%%d");
    return text;
}

// The decimals and the zero switch of SetZDMDrawDimParam apply to the profile band only; table
// texts pass −1 for the decimals and keep their zeros.
CString CDrawCurvatureMap::Number(const Frame& frame, double value) const {
    return frame.mode == 1 ? DL::FormatString(value, m_nDecimals, m_bKeepZeros)
                           : DL::FormatString(value, -1, true);
}

// Keeps the list free of near duplicates, since its length sets the number of offset steps in
// GetMaxOffDistOfQLT. With 500 listed, 500.00005 is refused and 500.001 is added.
bool CDrawCurvatureMap::AddToCdoubleArray(DoubleArray& values, double value) {
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        if (std::fabs(values[i] - value) <= kBandSameRadius) return false;
    values.Add(value);
    return true;
}

// Returns the first entry close enough, which in an ascending list is the smallest one, or −1 when
// none is. GetMaxOffDistOfQLT turns −1 into the zero line.
int CDrawCurvatureMap::FindInCdoubleArray(const DoubleArray& values, double value) {
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        if (std::fabs(values[i] - value) <= kRankTol) return static_cast<int>(i);
    return -1;
}

// Turns a stake into a row position: the index on a listed stake, the index less a half between
// two, and the count beyond the last. With 0, 20, 40 a stake of 20 gives 1, 30 gives 1.5 and 50
// gives 3. An empty list or a stake before the first gives false and −1.
bool CDrawCurvatureMap::FindPosition(const DoubleArray& stakes, double stake, double& position) {
    position = -1;
    const INT_PTR n = stakes.GetSize();
    if (n == 0) return false;
    const double p = DL::GetDoublePrec(-1);
    if (stake < stakes[0] - p) return false;
    if (std::fabs(stake - stakes[0]) <= p) {
        // The first and last stakes are tested with the tolerance before the loop, so a stake off
        // by rounding still lands on its row and not outside the list.
        position = 0;
        return true;
    }
    if (stake > stakes[n - 1] + p) {
        position = static_cast<double>(n);
        return true;
    }
    if (std::fabs(stake - stakes[n - 1]) <= p) {
        position = static_cast<double>(n - 1);
        return true;
    }
    for (INT_PTR i = 1; i < n; ++i) {
        if (std::fabs(stake - stakes[i]) <= p) {
            position = static_cast<double>(i);
            return true;
        }
        if (stakes[i - 1] < stake && stake < stakes[i]) {
            // Where the stake lies within the gap does not matter: with rows at 20 and 40, both 21
            // and 39 are drawn halfway between them.
            position = i - 0.5;
            return true;
        }
    }
    return false;
}

// Gives each element the offset of its start from the zero line and returns the step between
// neighbouring radii. The distinct finite radii are ranked, the smallest lying farthest out. With
// radii 200 and 500 and a scale of 9 the step is 3, so 200 lies at 6, 500 at 3 and a straight at
// 0.
double CDrawCurvatureMap::GetMaxOffDistOfQLT(const CQxData& curve, DoubleArray& offsets) {
    DoubleArray radii;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        const CQxdy& e = curve.m_qxdyArr[i];
        // Only arcs (1) and spirals (2) carry radii. A spiral can have a different radius at each
        // end, so both ends are listed.
        if (e.nType != 1 && e.nType != 2) continue;
        if (!IsInfinite(e.R1)) AddToCdoubleArray(radii, e.R1);
        if (e.nType == 2 && !IsInfinite(e.R2)) AddToCdoubleArray(radii, e.R2);
    }
    // Leaves the offsets empty, which CurveData reads as the zero line for every element.
    if (radii.IsEmpty()) return 0;
    // The rank is the index in the list, so the radii must ascend before offsetOf is used.
    std::vector<double> sorted(radii.GetData(), radii.GetData() + radii.GetSize());
    std::sort(sorted.begin(), sorted.end());
    radii.RemoveAll();
    for (double r : sorted)
        radii.Add(r);
    const int n = static_cast<int>(radii.GetSize());
    const Frame frame = BandFrame(m_nMode == 2 ? 2 : 1, {});
    // Dividing by n + 1 keeps the outermost radius one step inside the limit: a single radius lies
    // at half the scale. The share shrinks the profile's offsets only; the table ignores it.
    const double step = frame.scale * (frame.mode == 1 ? m_dOffsetShare : 1.0) / (n + 1);

    const auto offsetOf = [&](double radius) {
        // An infinite radius was never listed, so it is not found and the straight end of a spiral
        // falls on the zero line.
        const int k = FindInCdoubleArray(radii, radius);
        return k < 0 ? 0.0 : (n - k) * step;
    };
    // The starting values stand for a straight before the curve, so a spiral that begins with a
    // practically infinite radius keeps offset 0.
    double r = 0, previous = kStraightRadius;
    const INT_PTR count = curve.m_qxdyArr.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        const CQxdy& e = curve.m_qxdyArr[i];
        if (e.nType == 1 || e.nType == 2) {
            // An element that starts with the radius the one before it started with keeps that
            // offset; otherwise the offset is looked up again.
            if (std::fabs(e.R1 - previous) > kBandSameRadius) r = offsetOf(e.R1);
            previous = e.R1;
            offsets.Add(r);
            // A spiral's end is read from the next element's start. When the spiral is last there
            // is none, so one more entry is added and the array is one longer than the element
            // list.
            if (i == count - 1 && e.nType == 2) offsets.Add(offsetOf(e.R2));
        } else {
            previous = kStraightRadius;
            r = 0;
            offsets.Add(0);
        }
    }
    return step;
}

// The profile form: stakes and range come from the members. The caller hands the same counter on
// from curve to curve so that the intersection points are numbered through.
bool CDrawCurvatureMap::GetOneCurveData(CQxData curve, TextArray& texts, AcArray<AcGePoint2d>& points,
                                        int& counter) {
    return CurveData(BandFrame(1, {m_basePt.x, m_basePt.y}), curve, texts, points, counter);
}

bool CDrawCurvatureMap::GetOneCurveData(CQxData curve, TextArray& texts, AcArray<AcGePoint2d>& points,
                                        int& counter, int rows, AcGePoint2d start, double firstStake,
                                        double lastStake) {
    (void)rows;
    // The range is taken from the arguments, but row positions are still looked up in m_stakeArr,
    // so both must describe the same rows.
    Frame frame = BandFrame(2, start);
    frame.first = firstStake;
    frame.last = lastStake;
    return CurveData(frame, curve, texts, points, counter);
}

// Walks the elements with a running stake, clips each to the frame's range, appends the two ends
// of the piece to the band and places its texts. Texts and points are appended, never cleared, so
// the curves of a road join into one line.
bool CDrawCurvatureMap::CurveData(const Frame& f, CQxData curve, TextArray& texts,
                                  AcArray<AcGePoint2d>& points, int& counter) {
    const bool table = f.mode == 2;
    const double p = f.precision;
    // The side of the zero line: −1 puts the curve below it in the profile and left of it in the
    // table. It also selects "αz" or "αy" in the labels.
    const int d = curve.k == -1 ? -1 : 1;
    // The along distance of a stake: by stake, or by row position.
    const auto position = [&](double stake) {
        double pos = 0;
        // FindPosition leaves −1 when it fails; 0 puts a stake before the first row on that row
        // and not above the table.
        if (!FindPosition(m_stakeArr, stake, pos)) pos = 0;
        return pos;
    };
    const auto along = [&](double stake) {
        // In the table distances count rows, not metres: position 1.5 at a row height of 8 lies 12
        // down. In the profile stake 1200 with a start of 1000 and a factor of 0.5 lies 100 along.
        return table ? position(stake) * m_dBandHeight : (stake - f.first) * m_dHorizontalFactor;
    };
    const auto bandPoint = [&](double stake, double offset) {
        return f.origin + f.along * along(stake) + f.across * (d * offset);
    };

    DoubleArray offsets;
    GetMaxOffDistOfQLT(curve, offsets);
    // Without a finite radius the curve lies on the zero line.
    const auto offsetAt = [&](INT_PTR i) { return i < offsets.GetSize() ? offsets[i] : 0.0; };

    // External distances and tangents, once for the curve.
    const bool twoIps = curve.nJdType == 2;
    double E1 = 0, E2 = 0;
    // Without a result both external distances are written as zero, while a failed tangent
    // calculation drops the "T=" part from the arc's text.
    if (!curve.CalcCurveE(E1, E2)) E1 = E2 = 0;
    CString eText;
    if (twoIps)
        eText.Format(L"%s(%s)", Number(f, E1).GetString(), Number(f, E2).GetString());
    else
        eText = Number(f, E1);
    CString tText;
    CQxData copy = curve;
    double T1 = 0, T2 = 0;
    if (copy.CalcCurveT(T1, T2)) {
        // With two intersection points the tangents are brought from m_jd to the curve's own
        // points: a T1 of 120 with m_jd1 50 away is written as 70.
        if (twoIps) {
            T1 -= ge::planDistance(copy.m_jd, copy.m_jd1);
            T2 -= ge::planDistance(copy.m_jd, copy.m_jd2);
        }
        // Equal tangents are written once, different ones as "T1(T2)".
        if (std::fabs(T1 - T2) <= road::kSameLength)
            tText = Number(f, T1);
        else
            tText.Format(L"%s(%s)", Number(f, T1).GetString(), Number(f, T2).GetString());
    }

    const auto name = [&](int number) {
        CString s;
        s.Format(L"%s%d", L"JD", number);
        return s;
    };
    const auto angleLabel = [&](const CString& who, double angle) {
        CString s;
        s.Format(d == -1 ? L"%s αz=%s" : L"%s αy=%s", who.GetString(), AngleText(angle).GetString());
        return s;
    };

    double K = curve.dStartStk;
    // Spirals and arcs are counted before the range test, drawn pieces after it. So the second arc
    // keeps its index 1, and with it the right name, even when the first lies outside the range.
    int spirals = 0, arcs = 0, drawn = 0;
    AcGePoint2d firstDrawn, lastDrawn;
    const INT_PTR count = curve.m_qxdyArr.GetSize();
    for (INT_PTR e = 0; e < count; ++e) {
        const CQxdy& element = curve.m_qxdyArr[e];
        const double X = K + element.L;
        const double start = K;
        K = X;
        if (element.nType == 2) ++spirals;
        const int arcIndex = element.nType == 1 ? arcs++ : -1;

        const double S0 = f.first, S1 = f.last;
        // A profile range without length has no piece to draw. The table is exempt from this test
        // and goes on to the next one.
        if (!table && std::fabs(S0 - S1) <= p) continue;
        // Skips an element that merely touches the range within the precision, which would give a
        // piece without length. For a range of 100 to 200 an element from 50 to 100 is skipped,
        // and one from 50 to 150 is cut to 100 to 150.
        if (S1 < start || std::fabs(X - S0) <= p || X < S0 || std::fabs(S1 - start) <= p) continue;
        const double z = (std::fabs(X - S1) <= p || X > S1) ? S1 : X;
        double a = (std::fabs(start - S0) <= p || start > S0) ? start : S0;
        // Keeps the piece from running backwards when the tolerance tests pick ends that cross.
        a = std::min(a, z);

        double offsetA = 0, offsetZ = 0;
        if (element.nType == 2) {
            // A tightening spiral (R2 smaller than R1) moves away from the zero line, an opening
            // one moves back, because smaller radii lie farther out.
            const double g = element.R2 < element.R1 ? 1 : -1;
            const double o0 = offsetAt(e), rise = std::fabs(offsetAt(e + 1) - o0);
            // The share of the spiral up to a stake; a spiral without span (no
            // length, or inside one row gap) ramps from its start to its end.
            const double from = table ? position(start) : start, span = (table ? position(X) : X) - from;
            const auto fraction = [&](double s, double whenFlat) {
                // The zero test avoids a division by zero; the caller passes 0 for the start and 1
                // for the end, so a flat spiral still jumps over its full rise.
                return span == 0 ? whenFlat : std::fabs(((table ? position(s) : s) - from) / span);
            };
            // A cut spiral gets its offset in proportion: rising from 0 to 6 over 60 of stake and
            // cut after 30, it ends at 3.
            offsetA = o0 + g * rise * fraction(a, 0);
            offsetZ = o0 + g * rise * fraction(z, 1);
        } else if (element.nType == 1) {
            offsetA = offsetZ = offsetAt(e);
        }
        const AcGePoint2d P = bandPoint(a, offsetA), Q = bandPoint(z, offsetZ);
        // Both ends are appended even where a piece starts at the stake the last one ended on.
        // Where two radii meet without a spiral, this pair draws the step across the band.
        points.append(P);
        points.append(Q);
        if (drawn++ == 0) firstDrawn = P;
        lastDrawn = Q;
        const AcGePoint2d M(0.5 * (P.x + Q.x), 0.5 * (P.y + Q.y));
        const AcGeVector2d up = f.up * f.textDistance;
        // The middle of the whole element, not of the clipped piece, so that neighbouring sheets
        // agree on which of them it belongs to.
        const double middle = (start + X) / 2;
        // A profile band text's place: the element's drawn piece, and whether
        // the element's middle lies in the band's range.
        const bool home = (middle >= S0 - p && middle < S1 - p) || (start >= S0 - p && X <= S1 + p);
        const Place place{P.x, Q.x, home};

        if (element.nType == 2) {
            double angle = ge::angleOf(Q.x - P.x, Q.y - P.y);
            // The table band runs downwards, so its texts would stand on their heads; half a turn
            // brings 270° to 90°, the direction of the other table texts.
            if (table && angle > ge::kPi) angle -= ge::kPi;
            // The offset is square to the ramp, not to the zero line, so "A=" and "Ls=" keep the
            // same distance from a steep spiral as from a flat one.
            const AcGeVector2d off = ge::to2d(ge::directionAt(angle + ge::kPi / 2)) * f.textDistance;
            CString A, Ls;
            A.Format(L"A=%s", Number(f, element.A).GetString());
            Ls.Format(L"Ls=%s", Number(f, element.L).GetString());
            AddBandText(texts, MakeText(M + off, angle, A, kBottom), place);
            AddBandText(texts, MakeText(M - off, angle, Ls, kTop), place);
        } else if (element.nType == 1) {
            CString who;
            double deflection = curve.dTurnAng1;
            // One arc labelled with two intersection points: with the counter at 3 it reads "JD4
            // JD5" and shows the second turning angle.
            if (curve.nQxType == 11) {
                who.Format(L"%s%d %s%d", L"JD", counter + 1, L"JD", counter + 2);
                deflection = curve.dTurnAng2;
            } else if (twoIps && arcIndex == 1) {
                who = name(counter + 2);
                deflection = curve.dTurnAng2;
            } else {
                who = name(counter + 1);
            }
            const CString R = Number(f, element.R1), Ly = Number(f, element.L);
            CString data;
            if (tText.IsEmpty())
                data.Format(L"R=%s E=%s Ly=%s", R.GetString(), eText.GetString(), Ly.GetString());
            else
                data.Format(L"R=%s E=%s T=%s Ly=%s", R.GetString(), eText.GetString(), tText.GetString(),
                            Ly.GetString());
            const CString label = angleLabel(who, deflection);
            // In the profile both branches put the name and angle on the side of the band facing
            // the zero line and the measurements on the far side. In the table, where up is −x,
            // the sides are exchanged.
            if (d == -1) {
                AddBandText(texts, MakeText(M + up, f.flatAngle, label, kBottom), place);
                AddBandText(texts, MakeText(M - up, f.flatAngle, data, kTop), place);
            } else {
                AddBandText(texts, MakeText(M - up, f.flatAngle, label, kTop), place);
                AddBandText(texts, MakeText(M + up, f.flatAngle, data, kBottom), place);
            }
        } else {
            // Turns a counter-clockwise direction into a clockwise bearing from north. With north
            // at 90° and a direction of 0° this gives 360 + 90 = 450°, which the next step reduces
            // to 90°.
            double bearing = ge::kTwoPi - (curve.dAng0 - DL::GetNorthDirection() * ge::kPi / 180);
            if (bearing >= ge::kTwoPi) bearing -= ge::kTwoPi;
            CString length, alpha;
            length.Format(L"L=%s", Number(f, element.L).GetString());
            alpha.Format(L"α=%s", AngleText(bearing).GetString());
            AddBandText(texts, MakeText(M + up, f.flatAngle, length, kBottom), place);
            AddBandText(texts, MakeText(M - up, f.flatAngle, alpha, kTop), place);
        }
    }
    // The name and angle normally come with an arc. A curve of spirals alone has none, so they go
    // to the middle of its drawn part, directly on the point instead of beside the band.
    if (spirals > 0 && arcs == 0 && drawn > 0) {
        const AcGePoint2d M(0.5 * (firstDrawn.x + lastDrawn.x), 0.5 * (firstDrawn.y + lastDrawn.y));
        AddBandText(texts, MakeText(M, f.flatAngle, angleLabel(name(counter + 1), curve.dTurnAng1), kMiddle),
                    Place{firstDrawn.x, lastDrawn.x, true});
    }
    // Advances even when nothing of the curve was in range, so an intersection point keeps its
    // number on every sheet.
    counter += curve.nJdType;
    return true;
}

// Labels the corner where two bare straights meet without a curve between them. False means no
// label, yet the counter may have moved on.
bool CDrawCurvatureMap::GetLineJD(const CQxData& curve, const CQxData& next, TextArray& texts, int& counter) {
    if (curve.m_qxdyArr.GetSize() != 1 || next.m_qxdyArr.GetSize() != 1) return false;
    const CQxdy &a = curve.m_qxdyArr[0], &b = next.m_qxdyArr[0];
    if (a.nType != 0 || b.nType != 0) return false;
    // Counted before the range test, so a corner on another sheet still uses up its number.
    ++counter;
    const double x = next.dStartStk;
    if (x < m_dStartStake || x > m_dEndStake) return false;
    const AcGeVector3d u = a.ept - a.spt, v = b.ept - b.spt;
    const double angle = AcGeVector2d(u.x, u.y).angleTo(AcGeVector2d(v.x, v.y));
    const Frame f = BandFrame(1, {m_basePt.x, m_basePt.y});
    CString text;
    text.Format(L"JD%d  αy=%s", counter, AngleText(angle).GetString());
    const AcGePoint2d at = f.origin + AcGeVector2d((x - m_dStartStake) * m_dHorizontalFactor, f.textDistance);
    // A place without width: SpreadBandTexts treats the label as wider than its piece, so against
    // a text that fits it is the one left out.
    AddBandText(texts, MakeText(at, 0, text, kBottom), Place{at.x, at.x, true});
    return true;
}

// Keeps texts and places in step, one place a text with the same index. Places are recorded only
// while CollectBand has set the pointer; the table does without them.
void CDrawCurvatureMap::AddBandText(TextArray& texts, const pt_text& text, const Place& place) {
    texts.Add(text);
    if (m_pPlaces != nullptr) m_pPlaces->push_back(place);
}

// The start point is the centre of the first row, where row position 0 lies. With fewer than two
// stakes there is no range to clip to, and nothing is added.
bool CDrawCurvatureMap::GetPt_LJSJB_QLT(AcGePoint2d start, TextArray& texts, AcArray<AcGePoint2d>& points) {
    const INT_PTR rows = m_stakeArr.GetSize();
    if (rows < 2) return false;
    int counter = 0;
    for (INT_PTR i = 0; i < m_qxArr.GetSize(); ++i)
        GetOneCurveData(m_qxArr[i], texts, points, counter, static_cast<int>(rows), start, m_stakeArr[0],
                        m_stakeArr[rows - 1]);
    return true;
}

void CDrawCurvatureMap::CollectBand(TextArray& texts, AcArray<AcGePoint2d>& points, std::vector<Place>& places) {
    // Emptied first because DrawZDMCurvaMap collects the band repeatedly with different offset
    // shares.
    texts.RemoveAll();
    points.setLogicalLength(0);
    places.clear();
    int counter = 0;
    m_pPlaces = &places;
    for (INT_PTR i = 0; i < m_qxArr.GetSize(); ++i) {
        GetOneCurveData(m_qxArr[i], texts, points, counter);
        if (i + 1 < m_qxArr.GetSize()) GetLineJD(m_qxArr[i], m_qxArr[i + 1], texts, counter);
    }
    // The vector belongs to the caller, so the pointer must not outlive this call; a later table
    // drawing would otherwise write through it.
    m_pPlaces = nullptr;
}

namespace {

// The extents (x0, x1, y0, y1) of a band text's box: the rectangle its
// characters take about its point (centred along it, on, over or under the
// point across), turned with it.
std::array<double, 4> BandTextExtents(const pt_text& t, double textHeight, double widthFactor) {
    // The box is laid out in the text's own directions and then turned. With width 10, height 2.5
    // and kTop a level text spans −5 to 5 along x and −2.5 to 0 along y; turned by 90° it spans 0
    // to 2.5 and −5 to 5.
    const double w = DL::SheetTextWidth(t.text, textHeight, widthFactor);
    const double h = textHeight;
    const double low = t.verticalMode == kTop ? -h : t.verticalMode == kMiddle ? -h / 2 : 0;
    const double c = std::cos(t.angle), sn = std::sin(t.angle);
    std::array<double, 4> e{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // A turned rectangle has its extremes at its corners, so the four corners are enough.
    for (double u : {-w / 2, w / 2}) {
        for (double v : {low, low + h}) {
            const double x = t.point.x + u * c - v * sn;
            const double y = t.point.y + u * sn + v * c;
            e[0] = std::min(e[0], x);
            e[1] = std::max(e[1], x);
            e[2] = std::min(e[2], y);
            e[3] = std::max(e[3], y);
        }
    }
    return e;
}

// How far each text reaches across from the band's zero line at `y`.
std::vector<double> BandTextReaches(const TextArray& texts, double y, double textHeight, double widthFactor) {
    std::vector<double> reaches;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        const std::array<double, 4> e = BandTextExtents(texts[i], textHeight, widthFactor);
        // The larger of the distances above and below counts, since the row leaves the same room
        // on both sides of the zero line.
        reaches.push_back(std::max(e[3] - y, y - e[2]));
    }
    return reaches;
}

// Passes of lowering the band's steps by a tenth where a turned text still
// reaches out of its row.
constexpr int kLowerPasses = 10;
constexpr double kLowerBy = 0.9;

} // namespace

bool CDrawCurvatureMap::DrawZDMCurvaMap(AcArray<AcDbObjectId>& ids) {
    if (std::fabs(m_dEndStake - m_dStartStake) <= kEmptyRange || m_dEndStake < m_dStartStake) return false;
    // The sizes in drawing units; the settings stay as they were given.
    const double textHeight = m_nDrawingScale * m_dTextHeight / 1000;
    double widthFactor = 1;
    const AcDbObjectId style = BandTextStyle(widthFactor);
    TextArray texts;
    AcArray<AcGePoint2d> points;
    std::vector<Place> places;
    m_dOffsetShare = 1;
    CollectBand(texts, points, places);
    // Nothing of any curve falls in the range, so neither a band nor texts are made.
    if (points.length() < 2) return false;
    // Texts that would reach out of the row: the band's steps lowered in
    // proportion (a text's reach grows with them), then by a tenth at a time
    // while a turned one still does.
    if (m_dTextRoom > 0) {
        // Half the row in drawing units less a small margin: a row of 20 at scale 1000 with texts
        // 2.5 high leaves 10 − 0.25 = 9.75.
        const double room = m_nDrawingScale * m_dTextRoom / 2 / 1000 - kSpreadGap * textHeight;
        const auto fits = [&](const std::vector<double>& reaches) {
            return std::all_of(reaches.begin(), reaches.end(), [&](double r) { return r <= room; });
        };
        const std::vector<double> full = BandTextReaches(texts, m_basePt.y, textHeight, widthFactor);
        if (!fits(full)) {
            // Share 0 lays the band on the zero line, which shows how far each text reaches by
            // itself. The text list is the same at every share, so full and flat can be compared
            // index by index.
            m_dOffsetShare = 0;
            CollectBand(texts, points, places);
            const std::vector<double> flat = BandTextReaches(texts, m_basePt.y, textHeight, widthFactor);
            double share = 1;
            for (size_t i = 0; i < full.size() && i < flat.size(); ++i)
                if (full[i] > room && full[i] > flat[i]) share = std::min(share, (room - flat[i]) / (full[i] - flat[i]));
            // A text that reaches out even from the flat band gives a negative share; 0 is the
            // lowest the band can go. For comparison, reaches of 12 full and 3 flat with room for
            // 9 give (9 − 3) / (12 − 3), about 0.67.
            share = std::max(0.0, share);
            // A spiral's text turns with the slope of its ramp, so its reach does not shrink in
            // strict proportion and the result is measured again. The passes are limited, and the
            // last collection is used even if a text still does not fit.
            for (int pass = 0; pass < kLowerPasses; ++pass) {
                m_dOffsetShare = share;
                CollectBand(texts, points, places);
                if (share == 0 || fits(BandTextReaches(texts, m_basePt.y, textHeight, widthFactor))) break;
                share *= kLowerBy;
            }
        }
        // Only the collected points and texts keep the lowered share. GetMaxOffDistOfQLT reads
        // this member, so a later direct call would otherwise get shrunken offsets.
        m_dOffsetShare = 1;
    }
    // Must follow the fitting above, because it can remove texts and the reaches are compared by
    // index.
    SpreadBandTexts(texts, places, textHeight, widthFactor);
    const modulekit::ModelSpaceBatch batch(KV::GetCurDWGPtr()); // one open of model space for the band
    auto* band = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        band->addVertexAt(static_cast<unsigned int>(i), points[i]);
    if (m_strPlineLayer.IsEmpty())
        band->setColorIndex(1);
    else
        band->setLayer(m_strPlineLayer);
    // Without the band no texts are drawn. A refused text, by contrast, is passed over and the
    // others still go in.
    if (!Post(band, ids)) return false;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        PostText(texts[i], textHeight, style, widthFactor, m_strTextLayer, ids);
    return true;
}

// Moves texts along the band only, never across it: it drops those that do not belong here, pushes
// overlapping neighbours apart between the band's ends, then leaves out what still overlaps. The
// list is replaced by the survivors in their first order.
void CDrawCurvatureMap::SpreadBandTexts(TextArray& texts, const std::vector<Place>& places, double textHeight,
                                        double widthFactor) const {
    const INT_PTR count = texts.GetSize();
    // Each text is judged by the place at its index, so lists of different length are left
    // untouched.
    if (count == 0 || places.size() != static_cast<size_t>(count)) return;
    const double left = m_basePt.x;
    const double right = m_basePt.x + (m_dEndStake - m_dStartStake) * m_dHorizontalFactor;
    const double gap = kSpreadGap * textHeight;
    const double shared = kSpreadShared * textHeight;
    // A text's box: the rectangle its characters take about its point
    // (centred along it, on, over or under the point across), turned with it,
    // as the extents along x and y.
    struct Item {
        INT_PTR index = 0;
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        double shift = 0;
        bool fits = true;
        bool kept = true;
    };
    std::vector<Item> items;
    for (INT_PTR i = 0; i < count; ++i) {
        const pt_text& t = texts[i];
        const Place& place = places[static_cast<size_t>(i)];
        const double w = DL::SheetTextWidth(t.text, textHeight, widthFactor);
        const std::array<double, 4> e = BandTextExtents(t, textHeight, widthFactor);
        Item item;
        item.index = i;
        item.x0 = e[0];
        item.x1 = e[1];
        item.y0 = e[2];
        item.y1 = e[3];
        // A text wider than its piece belongs to the band of its element's
        // middle; none wider than the band stands in it.
        item.fits = w <= place.to - place.from;
        // An element cut by a sheet border would show a wide text on both sheets; this keeps it
        // where the element's middle lies.
        if (!item.fits && !place.home) continue;
        if (item.x1 - item.x0 > right - left) continue;
        // Pulls a text that sticks out back to the band's end. Not both shifts can be needed,
        // since wider texts were dropped just before.
        if (item.x0 < left) item.shift = left - item.x0;
        if (item.x1 > right) item.shift = right - item.x1;
        items.push_back(item);
    }
    // Orders by centre after the first shift (twice the centre, which sorts alike). The order
    // fixes who moves left and who moves right for all passes; equal centres keep the order of
    // collection.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.x0 + a.x1 + 2 * a.shift < b.x0 + b.x1 + 2 * b.shift;
    });
    // Texts above and below the band share no height and may stand at the same stake.
    const auto across = [&](const Item& a, const Item& b) {
        return std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > shared;
    };
    // How much the pair lacks to stand a gap apart: with a ending at 12, b starting at 11 and a
    // gap of 0.25 it is 1.25. Zero or less means far enough.
    const auto overlap = [&](const Item& a, const Item& b) { return a.x1 + a.shift + gap - (b.x0 + b.shift); };
    const size_t n = items.size();
    // Moving one pair can push a text into its next neighbour, so passes repeat until none moves
    // or the limit is reached.
    for (int pass = 0; pass < kSpreadPasses; ++pass) {
        bool moved = false;
        for (size_t a = 0; a < n; ++a) {
            for (size_t b = a + 1; b < n; ++b) {
                Item& p = items[a];
                Item& q = items[b];
                if (!across(p, q)) continue;
                const double v = overlap(p, q);
                if (v <= 0) continue;
                // Half each, as far as the band's ends let them.
                const double roomLeft = std::max(0.0, p.x0 + p.shift - left);
                const double roomRight = std::max(0.0, right - (q.x1 + q.shift));
                // What one side cannot take goes to the other. With v = 2, 5 free on the left and
                // 0.3 on the right, dp starts at 1, dq becomes 0.3 and dp is raised to 1.7.
                double dp = std::min(v / 2, roomLeft);
                const double dq = std::min(v - dp, roomRight);
                dp = std::min(v - dq, roomLeft);
                if (dp + dq <= 0) continue;
                p.shift -= dp;
                q.shift += dq;
                moved = true;
            }
        }
        if (!moved) break;
    }
    // What could not be moved apart: the text wider than its piece goes
    // first, else the later one.
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = a + 1; b < n; ++b) {
            Item& p = items[a];
            Item& q = items[b];
            // The overlap includes the gap, so more than one gap means the boxes really cover each
            // other; texts that are merely closer than the gap both stay.
            if (!p.kept || !q.kept || !across(p, q) || overlap(p, q) <= gap) continue;
            (p.fits && !q.fits ? q : !p.fits && q.fits ? p : q).kept = false;
        }
    }
    TextArray spread;
    // Undoes the order by centre, so the texts are drawn in the order they were collected.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.index < b.index; });
    for (const Item& item : items) {
        if (!item.kept) continue;
        pt_text t = texts[item.index];
        t.point.x += item.shift;
        spread.Add(t);
    }
    texts.RemoveAll();
    texts.Append(spread);
}

// Builds one line from the column's top through the curves to the foot, with half a row before the
// first and after the last point because stakes lie at row centres. At row height 10 position 2
// lies 25 below the base, the middle of the third row.
bool CDrawCurvatureMap::DrawLJSJBCurvaMap(AcArray<AcDbObjectId>& ids) {
    double widthFactor = 1;
    const AcDbObjectId style = BandTextStyle(widthFactor);
    const double h = m_dBandHeight;
    const AcGePoint2d B(m_basePt.x, m_basePt.y);
    AcArray<AcGePoint2d> vertices;
    vertices.append(B);
    vertices.append(B - AcGeVector2d(0, 0.5 * h));

    TextArray texts;
    AcArray<AcGePoint2d> points;
    GetPt_LJSJB_QLT(vertices[1], texts, points);
    for (int i = 0; i < points.length(); ++i)
        vertices.append(points[i]);
    const AcGePoint2d foot = vertices.last() - AcGeVector2d(0, 0.5 * h);
    vertices.append(foot);
    // Moves the two top vertices to the offset where the band begins, so the line enters straight
    // down instead of slanting from the zero line.
    if (points.length() > 0) vertices[0].x = vertices[1].x = points[0].x;
    // A page not filled with stakes gets its line drawn on to the bottom, back on the zero line.
    if (m_stakeArr.GetSize() < m_nRowsPerPage) vertices.append(B - AcGeVector2d(0, m_nRowsPerPage * h));

    auto* band = new AcDbPolyline();
    unsigned int n = 0;
    for (int i = 0; i < vertices.length(); ++i) {
        // Elements that join smoothly repeat a point. Skipping it avoids segments without length,
        // and n counts only the vertices really added, so the indices stay continuous.
        if (i > 0 && KV::IsPointEQ(vertices[i], vertices[i - 1])) continue;
        band->addVertexAt(n++, vertices[i]);
    }
    band->setLayer(kTableLayer);
    const modulekit::ModelSpaceBatch batch(KV::GetCurDWGPtr()); // one open of model space for the band
    if (!Post(band, ids)) return false;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        PostText(texts[i], kTableText * m_dTextHeight, style, widthFactor, CString(), ids);
    return true;
}

// Here the base point is the column's upper left corner, whereas DrawLJSJBCurvaMap takes it as the
// top of the zero line.
void CDrawCurvatureMap::DrawTabHead(AcDbObjectId& textStyle, double& widthFactor, AcGePoint3d& end) {
    textStyle = BandTextStyle(widthFactor);
    const AcGePoint3d B = m_basePt;
    const double h = m_dBandHeight, w = m_dColumnWidth;
    const int m = m_nHeadRows;
    // Collects ids only because PostText needs a list; they are not handed to the caller.
    AcArray<AcDbObjectId> ids;
    AcDbObjectId id;
    const auto text = [&](const AcGePoint3d& at, const wchar_t* s, double height) {
        pt_text t;
        t.point = at;
        t.text = s;
        t.horizontalMode = kCentre;
        t.verticalMode = kMiddle;
        PostText(t, height, textStyle, widthFactor, CString(), ids);
    };
    // The column's left edge runs past the m + 1 head rows and all rows of a page.
    KV::CreateLine(B, B - AcGeVector3d(0, (m + m_nRowsPerPage + 1) * h, 0), id);
    // The title is centred in the first m − 1 rows; two more follow, one for left and right and
    // one for the column numbers.
    text(B + AcGeVector3d(0.5 * w, -(m - 1) * 0.5 * h, 0), L"平曲线", 1.5 * m_dTextHeight);
    AcGePoint3d row = B - AcGeVector3d(0, (m - 1) * h, 0);
    KV::CreateLine(row, row + AcGeVector3d(w, 0, 0), id);
    text(row + AcGeVector3d(0.25 * w, -0.5 * h, 0), L"左", 1.5 * m_dTextHeight);
    text(row + AcGeVector3d(0.75 * w, -0.5 * h, 0), L"右", 1.5 * m_dTextHeight);
    row -= AcGeVector3d(0, h, 0);
    KV::CreateLine(row, row + AcGeVector3d(w, 0, 0), id);
    text(row + AcGeVector3d(0.25 * w, -0.5 * h, 0), L"2", m_dTextHeight);
    text(row + AcGeVector3d(0.75 * w, -0.5 * h, 0), L"3", m_dTextHeight);
    row -= AcGeVector3d(0, h, 0);
    KV::CreateLine(row, row + AcGeVector3d(w, 0, 0), id);
    // The dividing line starts under the title and ends below the number row. With m = 3 and rows
    // of 10 it runs from 20 to 40 below the base point, and `end` returns that lower point, the
    // middle of the column where the rows begin.
    const AcGePoint3d top = B + AcGeVector3d(0.5 * w, -(m - 1) * h, 0);
    end = top - AcGeVector3d(0, 2 * h, 0);
    KV::CreateLine(top, end, id);
}

} // namespace HhQx
