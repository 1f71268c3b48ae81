// Contour lines of a designed road surface (dgxcreator.h).
#include "planworks/contours/dgxcreator.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/sectiondata/sesassembly.h"
#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/cgjkfile.h"
#include "roadstore/roadtol.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/rbutil.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planpoint.h"
#include "trimesh/tin.h"
#include "trimesh/tinhandles.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <numbers>

namespace planworks {
namespace {

// The names are used both to draw and to erase: EraseDesignContours looks on these two layers, so
// contours drawn under a previous name would no longer be found after a rename.
constexpr const wchar_t* kMinorContourLayer = L"设计道路_首曲线";
constexpr const wchar_t* kMajorContourLayer = L"设计道路_计曲线";
// The application whose 1000 text names a contour's road.
constexpr const wchar_t* kContourApp = L"DGX_ROAD";
constexpr const wchar_t* kContourSection = L"设计道路生成等高线";
constexpr const wchar_t* kContourStakeKey = L"桩号间隔";
// Stands in when the setting is absent and also when it is zero or negative, see InitFromRoad.
constexpr double kContourDefaultStakeStep = 5;
// The first stake of a band lies this far inside it, so that the section
// lookup keeps to the band.
constexpr double kContourBandInset = 0.05;
// Samples across a board: from this far inside its inner edge, this far
// apart.
constexpr double kContourFirstSample = 0.1;
constexpr double kContourSampleStep = 1;
constexpr double kContourMajorWidth = 0.1;
// Host error status of a user break.
constexpr int kContourUserBreak = 180;
// The triangulation's own coordinate tolerance for the contour surface.
constexpr double kContourTinTolerance = 1e-7;
// Centre-line pieces are joined within this.
constexpr double kContourJoinTol = 0.01;

// A path of blanks counts as no file. Callers take false as "this input was not given" and carry
// on, which is different from a file that exists but cannot be read.
bool ContourFileExists(const CString& path) {
    CString trimmed = path;
    trimmed.Trim();
    return !trimmed.IsEmpty() && KV::IsExist(trimmed);
}

// The second call is a fallback, tried when the first one reports failure. Both outcomes are
// silent, so a caller does not learn whether the layer exists.
void MakeContourLayer(const wchar_t* name) {
    if (!DL::MakeLayer(name, false)) KV::CreateLayer(name, L"CONTINUOUS", -1, false);
}

// The entity tagged with the road's stake code.
void TagContour(AcDbEntity* entity, const CString& stakeCode) {
    // The application name has to be registered in the drawing before setXData, which refuses
    // extended data of an unregistered application.
    acdbRegApp(kContourApp);
    modulekit::RbChain data(acutBuildList(1001, kContourApp, 1000, stakeCode.GetString(), 0));
    entity->setXData(data.get());
}

// Returns the first 1000 string stored under the contour application, or an empty string when the
// entity carries none. EraseDesignContours reads an empty result as "not a generated contour".
CString ContourTagOf(const AcDbEntity* entity) {
    modulekit::RbChain data(entity->xData(kContourApp));
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1000 && rb->resval.rstring != nullptr) return CString(rb->resval.rstring);
    return CString();
}

// Takes over the entity. On success it is in the drawing and closed, on failure it is deleted and
// a null id comes back; either way the caller must not use the pointer afterwards. The tag goes on
// first, while the entity is still free to be changed.
AcDbObjectId AppendContourEntity(AcDbEntity* entity, const CString& stakeCode) {
    TagContour(entity, stakeCode);
    AcDbObjectId id;
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

// Boards are held per side, ordered from the centre line outwards, as the summing of widths in
// PickBoards and GetBoardAtStake relies on.
HDM::CBlkDataArray& ContourSideBoards(HDM::CSesData& section, bool left) {
    return left ? section.m_LeftBlkArr : section.m_RightBlkArr;
}
const HDM::CBlkDataArray& ContourSideBoards(const HDM::CSesData& section, bool left) {
    return left ? section.m_LeftBlkArr : section.m_RightBlkArr;
}

// The road's centre line as one curve running from its start stake to its
// end stake (the caller's); null when the pieces do not join.
std::unique_ptr<AcDbCurve> ContourCentreCurve(AcDbObjectId road, const CString& stakeCode, const CRoadStake& stake) {
    // The pieces are found from the road entity through its application name, the same "DOZI_"
    // prefix that InitFromRoad strips to get the stake code.
    CArray<SptIdEpt, SptIdEpt&> chain;
    if (!CurvePub::CurveSearch(road, chain, true, L"DOZI_" + stakeCode) || chain.IsEmpty()) return nullptr;
    AcArray<void*> copies;
    for (INT_PTR i = 0; i < chain.GetSize(); ++i) {
        AcDbObjectPointer<AcDbCurve> piece(chain[i].id, AcDb::kForRead);
        // A piece that cannot be opened is left out, and the rest are still offered for joining.
        if (piece.openStatus() != Acad::eOk) continue;
        // Joining works on clones, so the road entities in the drawing are opened for reading and
        // stay unchanged.
        if (auto* copy = AcDbCurve::cast(piece->clone())) copies.append(copy);
    }
    std::unique_ptr<AcDbCurve> joined(CurvePub::CurvesComposite(copies, false, kContourJoinTol));
    // The clones never enter the drawing, so they have to be freed here whether or not the joining
    // succeeded.
    for (void* copy : copies)
        delete static_cast<AcDbCurve*>(copy);
    double start = 0, end = 0;
    AcGePoint3d first, last;
    AcDbObjectId piece;
    // Without a stake range or both end points the direction cannot be checked, and the curve is
    // returned running whichever way it was joined. A null curve also leaves here.
    if (!joined || !stake.GetStakeRange(start, end) || !stake.Zh_GetPt(start, first, piece) ||
        !stake.Zh_GetPt(end, last, piece))
        return joined;
    EnsureCurveDirection(joined.get(), first, last);
    return joined;
}

// A user break or a host error inside the drawing loop.
struct ContourStop {
    int status;
};

} // namespace

// Binds the object to one road and resets what depends on it: stake code, chains, drawing ranges
// and feature stakes. The code comes from the entity's application name, so "DOZI_A1" gives "A1";
// an entity with another prefix is rejected. It has to succeed before Create, which works from
// these members.
bool CCreateDGX::InitFromRoad(CString& stakeCode) {
    if (m_road.isNull()) return false;
    ads_name name = {0, 0};
    CString app;
    if (acdbGetAdsName(name, m_road) != Acad::eOk || !KV::GetEntAppName(name, app) ||
        app.Left(5).CompareNoCase(L"DOZI_") != 0)
        return false;
    stakeCode = app.Mid(5);
    m_strStakeCode = stakeCode;
    m_chains.SetStakeCode(stakeCode);
    if (!m_stake.Set(m_road, false)) return false;
    double start = 0, end = 0;
    if (!m_stake.GetStakeRange(start, end)) return false;
    m_ranges.RemoveAll();
    // Drawing starts out allowed over the whole road. ExcludeJunctions later cuts pieces out of
    // this single range.
    m_ranges.Add(ZHUnit{start, end});
    CArray<double, double> grades, curves;
    CRoadStake::GetSqxZhArr(L"DOZI_" + stakeCode, grades, curves);
    // Grade and curve stakes are collected with the road's two ends so that MakeStakeList can add
    // them to the regular grid; otherwise a change of slope or direction between two grid stakes
    // would be cut across.
    m_featureStakes.RemoveAll();
    m_featureStakes.Append(grades);
    m_featureStakes.Append(curves);
    m_featureStakes.Add(start);
    m_featureStakes.Add(end);
    DL::SortDoubleArray(m_featureStakes, DL::GetDoublePrec(-1));
    DL::GetWidenType(m_nWidenKind);
    const double read = KV::SettingNumber(DL::GetIniVal(kContourStakeKey, L"", kContourSection),
                                          kContourDefaultStakeStep,
                                          KV::SettingPlace(L"kvvrcfg.ini", kContourSection, kContourStakeKey));
    // The step must be positive: MakeStakeList advances by multiples of it, and with a step of 0
    // its loop would not end.
    m_dStakeInterval = read > 0 ? read : kContourDefaultStakeStep;
    return true;
}

// No section file is not an error: the sections are left empty and true is returned, after which
// Create finds no bands to draw. False means that a file is there but could not be read.
bool CCreateDGX::ReadSectionFile() {
    m_hdm.m_SesArr.RemoveAll();
    if (!ContourFileExists(m_strHdm)) return true;
    if (!m_hdm.ReadSesFile(m_strHdm, &m_chains)) {
        KV::MsgOk(nullptr, L"打开横断文件错误！");
        return false;
    }
    // Order matters from here on, because Create pairs each section with its successor and
    // PickBoards stops searching at the first matching section past the picked stake.
    m_hdm.SesArrSort(&m_chains, false);
    return true;
}

// m_bSpare serves as the "draw this board" mark. This replaces any earlier selection, since boards
// of other types are set to false and not just left alone.
void CCreateDGX::SelectCarriageways() {
    for (INT_PTR i = 0; i < m_hdm.m_SesArr.GetSize(); ++i)
        for (const bool left : {true, false}) {
            HDM::CBlkDataArray& boards = ContourSideBoards(m_hdm.m_SesArr[i], left);
            for (INT_PTR k = 0; k < boards.GetSize(); ++k)
                boards[k].m_bSpare = boards[k].IsTypeCxd();
        }
}

void CCreateDGX::SelectAllBoards() {
    for (INT_PTR i = 0; i < m_hdm.m_SesArr.GetSize(); ++i)
        for (const bool left : {true, false}) {
            HDM::CBlkDataArray& boards = ContourSideBoards(m_hdm.m_SesArr[i], left);
            for (INT_PTR k = 0; k < boards.GetSize(); ++k)
                boards[k].m_bSpare = true;
        }
}

void CCreateDGX::ClearBoardSelection() {
    for (INT_PTR i = 0; i < m_hdm.m_SesArr.GetSize(); ++i)
        for (const bool left : {true, false}) {
            HDM::CBlkDataArray& boards = ContourSideBoards(m_hdm.m_SesArr[i], left);
            for (INT_PTR k = 0; k < boards.GetSize(); ++k)
                boards[k].m_bSpare = false;
        }
}

// Lets the user mark boards by clicking inside them, adding to the marks already set. A click is
// projected on the centre line to get its stake and side, and its distance from the line is then
// matched against the board widths. Clicks that fit no board are ignored and the prompt returns;
// ending the prompt without a point finishes the selection.
void CCreateDGX::PickBoards() {
    const std::unique_ptr<AcDbCurve> centre = ContourCentreCurve(m_road, m_strStakeCode, m_stake);
    if (!centre) return;
    HDM::CSesDataArray& sections = m_hdm.m_SesArr;
    Tarvel::CAcUiPrPoint prompt(L"请选择板块内一点", nullptr);
    for (;;) {
        prompt.setAllowNone(true);
        if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return;
        const AcGePoint3d pick = prompt.value();
        AcGePoint3d foot;
        AcGeVector3d tangent;
        if (centre->getClosestPointTo(pick, AcGeVector3d::kZAxis, foot, false) != Acad::eOk ||
            centre->getFirstDeriv(foot, tangent) != Acad::eOk)
            return;
        // Heights are dropped here and from the tangent below, so that t is a plan distance that
        // can be compared with board widths.
        const AcGeVector3d across(pick.x - foot.x, pick.y - foot.y, 0);
        const double t = across.length();
        tangent.z = 0;
        // Only a pick beside the line, not beyond its ends.
        if (across.isZeroLength() || tangent.isZeroLength() ||
            !KV::IsDoubleEQ(across.normal().dotProduct(tangent.normal()), 0))
            continue;
        double stake = 0;
        if (!m_stake.Pt_GetZh(foot, stake)) return;
        HDM::CSesData here;
        // The lookup supplies a section for the picked stake, whose type then tells which of the
        // listed sections belong to the same stretch.
        if (HDM::CHdmDataFile::FindSesData(sections, here, stake) < 0) continue;
        INT_PTR first = -1;
        bool atSection = false;
        // Finds the last section of that type before the pick, which is the start of the picked
        // band. A pick level with a section itself is dropped, as it lies on the border between
        // two bands.
        for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
            if (!sections[i].IsTypeSameWith(here, false)) continue;
            if (std::fabs(sections[i].m_dStake - stake) <= road::kSameStake) {
                atSection = true;
                break;
            }
            if (sections[i].m_dStake > stake) break;
            first = i;
        }
        if (atSection || first < 0) continue;
        // The offset vector is turned a quarter anticlockwise and compared with the direction of
        // travel. Heading along +x, a pick on the left has the offset (0, 1), which turns into
        // (-1, 0): the angle is 180 degrees, so left is true. On the right it is 0 degrees.
        const bool left = AcGeVector3d(-across.y, across.x, 0).angleTo(tangent) > std::numbers::pi / 2;
        const bool nextSame = first + 1 < sections.GetSize() && sections[first + 1].IsTypeSameWith(sections[first], false);
        HDM::CBlkDataArray& boards = ContourSideBoards(sections[first], left);
        double edge = 0;
        // Walks outwards, with edge as the inner edge of board k. With widths 0.75 and 3.5, a pick
        // at 2 passes the first board (0 to 0.75) and falls in the second (0.75 to 4.25). A pick
        // exactly on an edge selects nothing.
        for (INT_PTR k = 0; k < boards.GetSize(); ++k) {
            const double width = boards[k].m_dWidth;
            if (KV::IsDoubleEQ(t, edge) || KV::IsDoubleEQ(t, edge + width)) break;
            if (edge < t && t < edge + width) {
                // Create draws a board when it is marked at both ends of the band, so the mark is
                // set in both sections, and a band whose next section is of another type is not
                // offered.
                if (nextSame) {
                    boards[k].m_bSpare = true;
                    ContourSideBoards(sections[first + 1], left)[k].m_bSpare = true;
                    acutPrintf(left ? L"\n选中的为:左侧%sm%s" : L"\n选中的为:右侧%sm%s",
                               DL::ConvertDoubleToString(width, 1).GetString(), boards[k].GetStrBkType().GetString());
                }
                break;
            }
            edge += width;
        }
    }
}

// Reads the three design files. Each may be absent, but one that exists and cannot be read stops
// the run with a message. The sections must be loaded beforehand, because the superelevation and
// widening records are checked against them.
bool CCreateDGX::ReadDesignData() {
    // Stays false without a profile file; GetBoardAtStake then fails at every stake and no contour
    // is drawn, although reading itself succeeds.
    m_bProfile = false;
    if (ContourFileExists(m_strBgs)) {
        if (!m_profile.Read(m_strBgs, &m_chains)) {
            KV::MsgOk(nullptr, L"打开标高文件错误！");
            return false;
        }
        m_bProfile = true;
    }
    m_supers.RemoveAll();
    if (ContourFileExists(m_strCg)) {
        CString header;
        if (!CgJk::ReadSupFile(m_strCg, header, m_supers, &m_chains)) {
            KV::MsgOk(nullptr, L"打开超高文件错误！");
            return false;
        }
        // Records that do not suit the sections are discarded without a message, and drawing goes
        // on as if the file had not been given. The widening below is treated alike.
        if (!HDM::CgFileIsValid(m_supers, m_hdm.m_SesArr)) m_supers.RemoveAll();
    }
    m_widens.RemoveAll();
    if (ContourFileExists(m_strJk)) {
        CString header;
        if (!CgJk::ReadWidenFile(m_strJk, header, m_widens, &m_chains)) {
            KV::MsgOk(nullptr, L"打开加宽文件错误！");
            return false;
        }
        if (!HDM::JkFileIsValid(m_widens, m_hdm.m_SesArr)) m_widens.RemoveAll();
    }
    return true;
}

// Cuts the stretch of each junction, from s to e, out of the drawing ranges. The cuts stay in
// m_ranges until InitFromRoad sets it up again; repeating the same cut changes nothing, as ranges
// that merely touch the stretch are passed over.
void CCreateDGX::ExcludeJunctions() {
    const auto same = [](double a, double b) { return KV::IsDoubleEQ(a, b); };
    for (INT_PTR j = 0; j < m_junctions.GetSize(); ++j) {
        const double s = m_junctions[j].m_centerStake - m_junctions[j].m_frontDist;
        const double e = m_junctions[j].m_centerStake + m_junctions[j].m_backDist;
        for (INT_PTR i = 0; i < m_ranges.GetSize();) {
            ZHUnit& range = m_ranges[i];
            if (e < range.m_start || s > range.m_end || same(range.m_start, e) || same(range.m_end, s)) {
                ++i;
            } else if (s <= range.m_start && e >= range.m_end) {
                // The range lies wholly within the junction. The index is not advanced, because
                // the next range has moved into this place.
                m_ranges.RemoveAt(i);
            } else if (s <= range.m_start) {
                range.m_start = e;
                ++i;
            } else if (e >= range.m_end) {
                range.m_end = s;
                ++i;
            } else {
                // The junction lies inside the range and splits it: a range 0 to 1000 with a
                // junction from 370 to 420 becomes 0 to 370 and 420 to 1000. The far part is
                // copied and the near part shortened before the insertion, since InsertAt may move
                // the array and leave the reference dangling.
                const ZHUnit after{e, range.m_end};
                range.m_end = s;
                m_ranges.InsertAt(i + 1, after);
                // Both halves end where the junction begins or ends, so neither needs another look
                // for this junction.
                i += 2;
            }
        }
    }
}

// Gives the stakes at which a band is sampled: a grid counted from the band's start, the feature
// stakes inside it, and both ends. From 100 to 112 with a step of 5 and no feature stakes the
// result is 100.05, 105, 110, 112.
void CCreateDGX::MakeStakeList(double from, double to, CArray<double, double>& stakes) const {
    const double precision = DL::GetDoublePrec(-1);
    CArray<double, double> all;
    for (int k = 0; from + k * m_dStakeInterval < to + m_dStakeInterval; ++k)
        all.Add(from + k * m_dStakeInterval);
    all.Append(m_featureStakes);
    DL::SortDoubleArray(all, precision);
    stakes.RemoveAll();
    // Strict comparison drops the grid's overshoot, feature stakes of other bands, and the start
    // itself, which is replaced by the inset stake.
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i] > from && all[i] < to) stakes.Add(all[i]);
    stakes.Add(from + kContourBandInset);
    stakes.Add(to);
    DL::SortDoubleArray(stakes, precision);
}

// Builds the section valid at a stake and returns the centre-line elevation with the distances of
// the current board's two edges from the centre line. False means that nothing can be sampled
// here, and the caller skips the stake.
bool CCreateDGX::GetBoardAtStake(double stake, bool left, double& inner, double& outer, HDM::CSesData& section,
                                 double& centre) const {
    if (!m_bProfile || !m_profile.ZdmCalSjElev(stake, centre, true)) return false;
    if (HDM::CHdmDataFile::FindSesData(m_hdm.m_SesArr, section, stake) < 0) return false;
    // Superelevation and widening are applied to the section before the widths are summed below,
    // so that the edges are those of the adjusted section.
    if (!m_supers.IsEmpty()) HDM::FindCgData(section, m_supers);
    if (!m_widens.IsEmpty()) {
        double leftRise = 0, rightRise = 0;
        HDM::FindJkData(section, m_nWidenKind, m_widens, leftRise, rightRise);
    }
    const HDM::CBlkDataArray& boards = ContourSideBoards(section, left);
    if (boards.IsEmpty()) return false;
    // The board index comes from Create through m_nCurrentBoard. It is limited to the last board,
    // in case the section at this stake has fewer.
    const INT_PTR board = std::min<INT_PTR>(m_nCurrentBoard, boards.GetSize() - 1);
    inner = 0;
    // With widths 0.5 and 3.75 and board 1 current, inner is 0.5 and outer 4.25.
    for (INT_PTR k = 0; k < board; ++k)
        inner += boards[k].m_dWidth;
    outer = inner + boards[board].m_dWidth;
    return true;
}

// Reads the design elevation off the section's surface line at a distance from the centre. Returns
// false, leaving elevation untouched, when the line does not reach that far.
bool CCreateDGX::GetSurfaceElevation(const HDM::CSesData& section, double centre, double offset, bool left,
                                     double& elevation) {
    AcArray<AcGePoint2d> surface;
    section.GetFacePtArr(AcGePoint2d(0, centre), surface, left, 1, 1, false);
    // The surface line is drawn in section coordinates with the centre at x = 0 and the left side
    // negative, whereas offsets are given as positive distances on both sides.
    const double x = left ? -offset : offset;
    // The first segment of the surface the vertical at the offset meets.
    for (int i = 0; i + 1 < surface.length(); ++i) {
        const AcGePoint2d& a = surface[i];
        const AcGePoint2d& b = surface[i + 1];
        if (x < std::min(a.x, b.x) - ge::kOnCurveTol || x > std::max(a.x, b.x) + ge::kOnCurveTol) continue;
        // Linear interpolation along the segment: from (0, 10) to (4, 9.92), x = 2 gives 9.96. A
        // vertical segment would divide by zero, so its first point's height is taken.
        elevation = std::fabs(b.x - a.x) <= ge::kZeroLength ? a.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        return true;
    }
    return false;
}

// Closes the board's plan outline by going forward along the inner edge and back along the outer
// one. Triangles otherwise fill the hollow side of a bend, outside the board. With fewer than two
// points on either edge no boundary is set.
void CCreateDGX::SetBandBoundary(CTin& model, const AcGePoint3dArray& inner, const AcGePoint3dArray& outer) {
    if (inner.length() < 2 || outer.length() < 2) return;
    AcGePoint3dArray outline = inner;
    for (int i = outer.length() - 1; i >= 0; --i) {
        // Where the board tapers to nothing at an end, both edges meet in one point, which must
        // not enter the ring twice. The next line does the same for the start.
        if (i == outer.length() - 1 && ge::planDistance(outer[i], inner.last()) <= road::kSamePoint) continue;
        if (i == 0 && ge::planDistance(outer[i], inner.first()) <= road::kSamePoint) continue;
        outline.append(outer[i]);
    }
    outline.append(outline.first());
    model.SetInnerBoundary(outline, 0, 1, 0, 0, 0);
}

// Draws the contours of the current board between two stakes. For each allowed range that overlaps
// the band it samples the board's surface, triangulates the points and traces the levels through
// the triangles. Each range gets its own model, so no triangle spans a junction.
void CCreateDGX::CreateBandContours(double from, double to, bool left) {
    for (INT_PTR r = 0; r < m_ranges.GetSize(); ++r) {
        const ZHUnit range = m_ranges[r];
        if (to < range.m_start || from > range.m_end || KV::IsDoubleEQ(range.m_start, to) ||
            KV::IsDoubleEQ(range.m_end, from))
            continue;
        CArray<double, double> stakes;
        MakeStakeList(std::max(from, range.m_start), std::min(to, range.m_end), stakes);
        AcGePoint3dArray interior, innerEdge, outerEdge;
        for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
            AcGePoint3d point;
            AcDbObjectId piece;
            double angle = 0;
            if (!m_stake.Zh_GetPt(stakes[i], point, piece) || !m_stake.GetRoadAng(stakes[i], angle)) continue;
            // For a road heading at angle 0 this is (0, 1), pointing left; it is reversed for the
            // right side, so that positive offsets lead away from the centre line on both.
            AcGeVector3d normal(-std::sin(angle), std::cos(angle), 0);
            if (!left) normal = -normal;
            double inner = 0, outer = 0, centre = 0;
            HDM::CSesData section;
            if (!GetBoardAtStake(stakes[i], left, inner, outer, section, centre)) continue;
            // Turns an offset into a space point, replacing the centre line's height with that of
            // the surface. An offset the surface does not reach adds no point.
            const auto sample = [&](double offset, AcGePoint3dArray& into) {
                double elevation = 0;
                if (!GetSurfaceElevation(section, centre, offset, left, elevation)) return;
                AcGePoint3d at = point + normal * offset;
                at.z = elevation;
                into.append(at);
            };
            // On a board from 0.5 to 4.25 the inner samples fall at 0.6, 1.6, 2.6 and 3.6. The two
            // edges are sampled separately, as they also form the boundary.
            for (double offset = inner + kContourFirstSample; offset < outer; offset += kContourSampleStep)
                sample(offset, interior);
            sample(inner, innerEdge);
            sample(outer, outerEdge);
        }
        AcGePoint3dArray points = interior;
        points.append(innerEdge);
        points.append(outerEdge);
        // Three points are the least that make a triangle.
        if (points.length() < 3) continue;
        CTin model;
        model.SetTolerance(kContourTinTolerance);
        CTerrainPoint last;
        AcArray<int> status;
        if (!model.InsertPoints(points, last, status, nullptr)) continue;
        SetBandBoundary(model, innerEdge, outerEdge);
        AcGePoint3d low, high;
        model.GetExtents(low, high);
        for (const double level : ::CTin::ContourLevels(low.z, high.z, m_dInterval)) {
            CSetOfPolylinesIterator lines;
            model.Contour(level, lines);
            if (lines.NumPolylines() > 0) DrawContourLines(lines, level, ::CTin::IsIndexLevel(level, m_dInterval));
        }
    }
}

// Draws the lines of one level as flat polylines. Index contours also get a width and a label with
// the level to three decimals. The label stands midway between the line's two ends, not at a point
// on the line itself.
void CCreateDGX::DrawContourLines(const CSetOfPolylinesIterator& lines, double level, bool major) {
    const wchar_t* layer = major ? kMajorContourLayer : kMinorContourLayer;
    for (int i = 0; i < lines.NumPolylines(); ++i) {
        const AcGePoint3dArray& points = lines.Polyline(i);
        if (points.length() < 2) continue;
        auto* contour = new AcDbPolyline();
        for (int k = 0; k < points.length(); ++k)
            contour->addVertexAt(static_cast<unsigned>(k), ge::to2d(points[k]));
        contour->setElevation(level);
        contour->setLayer(layer);
        if (major) {
            contour->setConstantWidth(kContourMajorWidth);
            AcGePoint3d middle((points.first().x + points.last().x) / 2, (points.first().y + points.last().y) / 2,
                               level);
            auto* label = new AcDbText(middle, DL::ConvertDoubleToString(level, 3).GetString(), AcDbObjectId::kNull,
                                       m_dLabelHeight, 0);
            label->setHorizontalMode(AcDb::kTextLeft);
            label->setVerticalMode(AcDb::kTextTop);
            // Text that is not baseline-left is placed by its alignment point, so the position
            // given to the constructor is not enough once the top mode is set.
            label->setAlignmentPoint(middle);
            label->setLayer(layer);
            AppendContourEntity(label, m_strStakeCode);
        }
        AcDbVoidPtrArray pieces;
        // Optionally splits the contour where it crosses arcs on the layer Road-1. Candidates are
        // found with a straight fence between the contour's ends, then intersected with the
        // contour itself.
        if (m_bBreak) {
            AcGePoint3dArray fence;
            fence.append(points.first());
            fence.append(points.last());
            const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Arc", 8, L"Road-1", 0));
            Tarvel::CAcSelSet arcs;
            AcDbObjectIdArray ids;
            if (arcs.fenceSelect(fence, filter.get()) == Tarvel::CAcSelSet::kSelected) arcs.asArray(ids);
            AcGePoint3dArray crossings;
            for (int k = 0; k < ids.length(); ++k) {
                AcDbObjectPointer<AcDbEntity> arc(ids[k], AcDb::kForRead);
                // Intersecting in projection on the XY plane lets an arc count although it lies at
                // another height than the contour.
                if (arc.openStatus() == Acad::eOk)
                    contour->intersectWith(arc.object(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
            }
            if (!crossings.isEmpty()) contour->getSplitCurves(crossings, pieces);
        }
        // No splitting was asked for, or nothing was crossed: the contour goes into the drawing
        // whole.
        if (pieces.isEmpty()) {
            AppendContourEntity(contour, m_strStakeCode);
            continue;
        }
        for (int k = 0; k < pieces.length(); ++k) {
            auto* piece = static_cast<AcDbEntity*>(pieces[k]);
            piece->setLayer(layer);
            AppendContourEntity(piece, m_strStakeCode);
        }
        // The pieces are entities of their own, and the unsplit contour was never added to the
        // drawing, so it has to be freed here.
        delete contour;
    }
}

// Redraws the road's contours for the boards marked beforehand, band by band. Returns false for an
// interval that is not positive, an unreadable design file or a user break; bands finished before
// a break stay in the drawing.
bool CCreateDGX::Create() {
    if (!(m_dInterval > 0)) return false;
    // Clearing the earlier set first makes a second run replace the contours instead of doubling
    // them. It happens before the design files are read.
    EraseDesignContours(m_strStakeCode);
    if (!ReadDesignData()) return false;
    // Both layers must exist before drawing, since DrawContourLines assigns them by name.
    MakeContourLayer(kMinorContourLayer);
    MakeContourLayer(kMajorContourLayer);
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    double height = 1;
    if (!DL::GetTextHeight(height) || !(height > 0)) height = 1;
    // The label height follows the drawing scale: at scale 500 a text height of 2.5 gives 1.25.
    m_dLabelHeight = scale * height / 1000;
    ExcludeJunctions();

    const HDM::CSesDataArray& sections = m_hdm.m_SesArr;
    // Counts the boards of the first section in each matching pair, marked or not, because the
    // loop below also advances the meter for boards it skips.
    int total = 0;
    for (INT_PTR i = 0; i + 1 < sections.GetSize(); ++i)
        if (sections[i].IsTypeSameWith(sections[i + 1], false))
            total += static_cast<int>(sections[i].m_LeftBlkArr.GetSize() + sections[i].m_RightBlkArr.GetSize());
    acedSetStatusBarProgressMeter(L"正在绘制等高线，ESC取消", 0, total);
    int done = 0;
    bool finished = true;
    try {
        for (INT_PTR i = 0; i + 1 < sections.GetSize(); ++i) {
            // The break is polled once per pair of sections, so a band already begun is completed
            // on both sides.
            if (acedUsrBrk() != 0) throw ContourStop{kContourUserBreak};
            if (!sections[i].IsTypeSameWith(sections[i + 1], false)) continue;
            for (const bool left : {true, false}) {
                const HDM::CBlkDataArray& here = ContourSideBoards(sections[i], left);
                const HDM::CBlkDataArray& next = ContourSideBoards(sections[i + 1], left);
                for (INT_PTR k = 0; k < here.GetSize(); ++k) {
                    if (here[k].m_bSpare && k < next.GetSize() && next[k].m_bSpare) {
                        // Must be set before the call: CreateBandContours does not take the board
                        // as an argument, and GetBoardAtStake reads it from this member.
                        m_nCurrentBoard = static_cast<int>(k);
                        CreateBandContours(sections[i].m_dStake, sections[i + 1].m_dStake, left);
                    }
                    acedSetStatusBarProgressMeterPos(++done);
                }
            }
        }
    } catch (const ContourStop&) {
        finished = false;
    }
    acedRestoreStatusBar();
    return finished;
}

// Removes the contours of one road and leaves those of others. Layer and entity type narrow the
// search, but the stake code in the extended data decides.
void EraseDesignContours(const CString& stakeCode) {
    CString layers;
    layers.Format(L"%s,%s", kMinorContourLayer, kMajorContourLayer);
    // Commas separate alternatives, and the wildcard covers both light and heavy polylines; TEXT
    // takes in the labels.
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*Polyline,TEXT", 8, layers.GetString(), 0));
    Tarvel::CAcSelSet all;
    AcDbObjectIdArray ids;
    if (all.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) all.asArray(ids);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk) continue;
        const CString tag = ContourTagOf(entity.object());
        // Untagged entities are kept even if they lie on the contour layers, so a user's own lines
        // survive. Case is ignored in the comparison.
        if (!tag.IsEmpty() && tag.CompareNoCase(stakeCode) == 0) entity->erase();
    }
}

// Makes the curve run from one point towards the other by comparing the parameters of their
// nearest points, reversing it when the first lies later. Returns false for a null curve, a failed
// lookup, or two points at the same parameter, where no direction can be told.
bool EnsureCurveDirection(AcDbCurve* curve, const AcGePoint3d& from, const AcGePoint3d& to) {
    if (curve == nullptr) return false;
    AcGePoint3d p, q;
    double a = 0, b = 0;
    if (curve->getClosestPointTo(from, p, true) != Acad::eOk || curve->getClosestPointTo(to, q, true) != Acad::eOk ||
        curve->getParamAtPoint(p, a) != Acad::eOk || curve->getParamAtPoint(q, b) != Acad::eOk)
        return false;
    if (a < b) return true;
    if (a > b) return CurvePub::ReverseCurve(curve) != 0;
    return false;
}

} // namespace planworks
