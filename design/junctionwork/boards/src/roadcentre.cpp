// The road centre-line services of the road-based steps.
#include "junctionwork/boards/roadcentre.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"

#include "roadstore/roadtol.h"

#include "drafting/rbutil.h"

#include "base/format.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <vector>

namespace junctionwork {
namespace {

// Nothing farther than this from a point counts as near it.
constexpr double kNearestStart = 1000.0;

struct Piece {
    ads_name name{};
    double start = 0.0;
    double end = 0.0;
};

// The set's pieces with their "DOZI_*" ranges (zero when missing).
std::vector<Piece> Pieces(const ads_name set) {
    std::vector<Piece> pieces;
    std::int32_t n = 0;
    if (acedSSLength(set, &n) != RTNORM) return pieces;
    for (std::int32_t i = 0; i < n; ++i) {
        Piece piece;
        if (acedSSName(set, i, piece.name) != RTNORM) continue;
        double range[3] = {0, 0, 0};
        if (KV::EntGetData(piece.name, 1010, range, L"DOZI_*")) {
            piece.start = range[0];
            piece.end = range[1];
        }
        pieces.push_back(piece);
    }
    return pieces;
}

void Copy(const ads_name from, ads_name to) {
    to[0] = from[0];
    to[1] = from[1];
}

// A new empty selection set.
bool NewSet(ads_name set) {
    return acedSSAdd(nullptr, nullptr, set) == RTNORM;
}

// The last "DOZI_*" application name on the entity; empty when none.
CString LastStakeApp(const ads_name entity) {
    CString app;
    resbuf* data = KV::EntGetRb(entity, L"DOZI_*");
    for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring != nullptr) app = rb->resval.rstring;
    if (data != nullptr) acutRelRb(data);
    return app;
}

double Rounded(double value) {
    double rounded = 0;
    KV::ReadPlainNumber(platform::Format(L"%.3f", value).c_str(), rounded);
    return rounded;
}

} // namespace

bool GetRoadStakeRange(const ads_name centre, double& first, double& last, ads_name set) {
    if (!CRoadStake::isDefineStake(centre, false)) {
        acutPrintf(L"\n*** 请先定义道路桩号! ***");
        return false;
    }
    const CString app = LastStakeApp(centre);
    if (app.IsEmpty()) return false;
    resbuf* filter = acutBuildList(8, L"AXIS", -3, 1001, EscapedAppName(app).GetString(), 0);
    const int rc = acedSSGet(L"X", nullptr, nullptr, filter, set);
    acutRelRb(filter);
    if (rc != RTNORM) return false;
    bool any = false;
    for (const Piece& piece : Pieces(set)) {
        double range[3] = {0, 0, 0};
        if (!KV::EntGetData(piece.name, 1010, range, app)) continue;
        if (!any || range[0] < first) first = range[0];
        if (!any || range[1] > last) last = range[1];
        any = true;
    }
    if (!any) {
        acedSSFree(set);
        return false;
    }
    first = Rounded(first);
    last = Rounded(last);
    return true;
}

bool FindPieceAtStake(const ads_name set, double stake, ads_name piece) {
    for (const Piece& p : Pieces(set)) {
        const bool inside = p.start <= stake && stake <= p.end;
        if (inside || std::fabs(stake - p.start) < road::kSameStake || std::fabs(stake - p.end) < road::kSameStake) {
            Copy(p.name, piece);
            return true;
        }
    }
    return false;
}

bool CollectPiecesBetween(const ads_name set, double a, double b, ads_name out) {
    const std::vector<Piece> pieces = Pieces(set);
    const Piece* head = nullptr;
    for (const Piece& p : pieces)
        if (p.start <= a && a < p.end) {
            head = &p;
            break;
        }
    if (head == nullptr || !NewSet(out)) return false;
    acedSSAdd(head->name, out, out);
    double current = head->end;
    while (b > current && std::fabs(current - b) >= road::kSameStake) {
        const Piece* next = nullptr;
        for (const Piece& p : pieces)
            if (std::fabs(p.start - current) < road::kSameStake && p.end > current) {
                next = &p;
                break;
            }
        if (next == nullptr) break;
        acedSSAdd(next->name, out, out);
        current = next->end;
    }
    return true;
}

void OffsetByCommand(const ads_name entity, const AcGePoint3d& side, double distance) {
    ads_point through = {side.x, side.y, side.z};
    acedCommand(RTSTR, L".offset", RTREAL, distance, RTENAME, entity, RT3DPOINT, through, RTSTR, L"", 0);
}

void OffsetRepeatedly(const ads_name entity, const AcGePoint3d& side, double total, double step) {
    ads_name current;
    Copy(entity, current);
    double done = step;
    while (total > done && std::fabs(total - done) > road::kSameLength) {
        OffsetByCommand(current, side, step);
        acdbEntLast(current);
        done += step;
    }
    OffsetByCommand(current, side, step + (total - done));
}

bool FindNearestPiece(const AcGePoint3d& point, const ads_name set, AcGePoint3d& foot, double& distance,
                      ads_name piece) {
    distance = kNearestStart;
    bool found = false;
    std::int32_t n = 0;
    if (acedSSLength(set, &n) != RTNORM) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name name;
        if (acedSSName(set, i, name) != RTNORM) return false;
        AcGePoint3d onCurve;
        if (!CurvePub::GetPtOnCurve(name, point, onCurve, 0)) return false;
        const double d = point.distanceTo(onCurve);
        if (d <= distance) {
            distance = d;
            foot = onCurve;
            Copy(name, piece);
            found = true;
        }
    }
    return found;
}

CString EscapedAppName(const CString& app) {
    CString escaped;
    for (int i = 0; i < app.GetLength(); ++i) {
        if (std::wcschr(L"#@.*?~[]-,`", app[i]) != nullptr) escaped += L'`';
        escaped += app[i];
    }
    return escaped;
}

int IsUnknownElev(double value) {
    return static_cast<long long>(value) == 9999 ? 1 : 0;
}

int IsWithinTol(double a, double b, double tol) {
    return std::fabs(a - b) < tol ? 1 : 0;
}

} // namespace junctionwork
