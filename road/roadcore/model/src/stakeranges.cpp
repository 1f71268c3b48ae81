/*
 * Keeps the stake range stored on road curves correct when a polyline is exploded or a curve is
 * broken in two. A range is a low and a high stake in extended data under group 1010, and it is
 * read from the curve together with the application name it is stored under. ExplodePL_Wr1010()
 * shares the range out over the new pieces by segment length, while Breaked_WriteX1010() splits it
 * at the break stake. Both make their changes inside an EditGroup, which is told to keep them only
 * after every write succeeded.
 */
#include "roadcore/model/stakeranges.h"

#include "editgroup.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakeconv.h"

#include "drafting/oxdata.h"
#include "drafting/rbutil.h"

#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "roadstore/roadtol.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace RoadPub {

namespace {

constexpr const wchar_t* kStakeApps = L"DOZI_*";
constexpr const wchar_t* kCurveElementApps = L"KVVRHHQX*";

// Compares x and y separately and ignores z, so points at different elevations can match.
bool Near(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::fabs(a.x - b.x) <= road::kSamePoint && std::fabs(a.y - b.y) <= road::kSamePoint;
}

// app goes in as the search pattern and comes back as the name found, which the callers then use
// to read and write the range.
bool StakeApp(const ads_name entity, CString& app) {
    app = kStakeApps;
    if (!KV::GetEntAppName(entity, app)) return false;
    app.Trim();
    return !app.IsEmpty();
}

// Group 1010 holds a point of three reals: the low stake, the high stake and an unused zero.
bool WriteRange(const ads_name entity, const CString& app, double from, double to) {
    const double range[3] = {from, to, 0.0};
    OxData data(entity);
    return data.SetxData(app, 1010, range);
}

// The entities appended after `last`, the drawing's last entity before an
// edit (none when it held none). When `last` itself went in the edit (an
// exploded last entity), the entities whose handles come after its handle.
std::vector<AcDbObjectId> AppendedAfter(const ads_name last, bool hadLast) {
    std::vector<AcDbObjectId> out;
    ads_name at = {0, 0};
    AcDbObjectId lastId;
    if (hadLast && acdbGetObjectId(lastId, last) != Acad::eOk) return out;
    // The condition also moves at to the first entity after last, which is why the loop can start
    // with RTNORM. It fails as well when nothing was appended; the full walk then finds no later
    // handle and returns an empty list.
    const bool walkAll = !hadLast || acdbEntNext(last, at) != RTNORM;
    const std::uint64_t after = hadLast ? static_cast<std::uint64_t>(lastId.handle()) : 0;
    int rc = walkAll ? acdbEntNext(nullptr, at) : RTNORM;
    while (rc == RTNORM) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, at) == Acad::eOk &&
            (!walkAll || static_cast<std::uint64_t>(id.handle()) > after))
            out.push_back(id);
        // The current name is copied because acdbEntNext() writes its result into at.
        const ads_name here = {at[0], at[1]};
        rc = acdbEntNext(here, at);
    }
    return out;
}

} // namespace

// Returns 1 and a selection set of the pieces in out, or 0 with out nulled. Everything needed from
// the polyline is read before the explode, which replaces it.
int ExplodePL_Wr1010(const ads_name polyline, ads_name out) {
    out[0] = out[1] = 0;
    CString type;
    if (!KV::EntGetData(polyline, 0, type)) return 0;
    if (type.CompareNoCase(L"POLYLINE") != 0 && type.CompareNoCase(L"LWPOLYLINE") != 0) return 0;
    if (DL::IsHaveApp(polyline, kCurveElementApps)) return 0;
    CString app;
    if (!StakeApp(polyline, app)) return 0;
    double range[3] = {0, 0, 0};
    if (!KV::EntGetData(polyline, 1010, range, app)) return 0;
    const double s0 = range[0], s1 = range[1];
    CArray<_CPLineChild, _CPLineChild&> segments;
    if (!DL::GetPlineChildArr(polyline, segments) || segments.GetSize() == 0) return 0;

    CRoadStake road;
    if (!road.Set(polyline, false)) return 0;
    // The point at the high stake tells which way the polyline was drawn relative to its stakes.
    AcGePoint3d highEnd;
    AcDbObjectId highPiece;
    if (!road.Zh_GetPt(s1, highEnd, highPiece)) return 0;

    // Drawn from the high stake: the segments in stake order, each turned.
    std::vector<_CPLineChild> order;
    for (int i = 0; i < segments.GetSize(); ++i)
        order.push_back(segments[i]);
    if (Near(order.front().ptStart, highEnd)) {
        // The range is handed out from the low stake upwards, so the segments must run that way.
        // With stakes 100 to 160 and segments of 20 and 40 drawn from the high end, the order
        // becomes 40, 20 and the ranges 100 to 140 and 140 to 160.
        std::vector<_CPLineChild> turned(order.rbegin(), order.rend());
        for (_CPLineChild& s : turned)
            std::swap(s.ptStart, s.ptEnd);
        order.swap(turned);
    }

    roadmodel::EditGroup group;
    ads_name last = {0, 0};
    const bool hadLast = acdbEntLast(last) == RTNORM;
    if (acedCommand(RTSTR, L"explode", RTENAME, polyline, RTNONE) != RTNORM) return 0;
    std::vector<AcDbObjectId> pieces = AppendedAfter(last, hadLast);

    ads_name made = {0, 0};
    bool haveSet = false;
    double from = s0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The last segment ends at s1 itself, so rounding in the summed lengths cannot shift the
        // stored end.
        const double to = i + 1 == order.size() ? s1 : from + order[i].dLength;
        bool written = false;
        for (AcDbObjectId& id : pieces) {
            if (id.isNull()) continue;
            AcGePoint3d a, b, mid;
            if (!CurvePub::GetCurvePt(id, a, b, mid)) continue;
            // A piece may run either way along its segment, so both pairings of the ends count.
            const bool same = (Near(a, order[i].ptStart) && Near(b, order[i].ptEnd)) ||
                              (Near(a, order[i].ptEnd) && Near(b, order[i].ptStart));
            if (!same) continue;
            ads_name piece = {0, 0};
            if (acdbGetAdsName(piece, id) != Acad::eOk || !WriteRange(piece, app, from, to)) break;
            // With no set yet, a null set name makes acedSSAdd() create one in made; later calls
            // add to it.
            if (acedSSAdd(piece, haveSet ? made : nullptr, made) == RTNORM) haveSet = true;
            // A null id marks the piece as used, so two segments with the same ends cannot claim
            // the same piece.
            id = AcDbObjectId();
            written = true;
            break;
        }
        if (!written) {
            // One segment without a written piece fails the whole call; the set is freed here
            // since the caller never receives it.
            if (haveSet) acedSSFree(made);
            return 0;
        }
        from = to;
    }
    if (!haveSet) return 0;
    out[0] = made[0];
    out[1] = made[1];
    group.Keep();
    return 1;
}

// Expects first to still carry the range from before the break; the application name is taken from
// it for both parts.
int Breaked_WriteX1010(const ads_name first, const ads_name second, double stake, const double* breakPoint) {
    (void)breakPoint;
    CString app;
    if (!StakeApp(first, app)) return 0;
    double range[3] = {0, 0, 0};
    if (!KV::EntGetData(first, 1010, range, app)) return 0;
    AcDbObjectId firstId, secondId;
    double firstLength = 0, secondLength = 0;
    if (acdbGetObjectId(firstId, first) != Acad::eOk || acdbGetObjectId(secondId, second) != Acad::eOk ||
        !CurvePub::GetCurveLength(firstId, firstLength) || !CurvePub::GetCurveLength(secondId, secondLength))
        return 0;
    // Picks the part whose length is nearer to the low share of the range. For 0 to 100 broken at
    // 30 with lengths 70 and 30, the differences are 40 and 0, so second gets 0 to 30 and first
    // gets 30 to 100. A tie goes to first.
    const double low = stake - range[0];
    const bool firstLow = std::fabs(firstLength - low) <= std::fabs(secondLength - low);
    roadmodel::EditGroup group;
    const bool ok = firstLow
                        ? WriteRange(first, app, range[0], stake) && WriteRange(second, app, stake, range[1])
                        : WriteRange(second, app, range[0], stake) && WriteRange(first, app, stake, range[1]);
    return group.Done(ok) ? 1 : 0;
}

} // namespace RoadPub
