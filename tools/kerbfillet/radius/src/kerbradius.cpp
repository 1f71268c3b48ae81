// Changing the radius of kerb fillet arcs (kerbradius.h).
#include "kerbfillet/radius/kerbradius.h"

#include "kerbfillet/fillets/kerbcorners.h"
#include "kerbfillet/records/kerbrecords.h"

#include "drafting/cadvar.h"
#include "drafting/glgeom.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/grdraw.h"

#include <algorithm>
#include <cmath>

namespace kerbfillet {
namespace {

// Pieces too small to count at an arc's end: lines not longer than this,
// arcs whose angles differ by no more than this.
constexpr double kShortestPiece = 0.00001;
constexpr double kSmallestPieceSweep = 0.001;
// acedRedraw modes.
constexpr int kRedrawShow = 1;
constexpr int kRedrawHighlight = 3;

constexpr const wchar_t* kPromptPick = L"\n回车退出 / 选择要修改的缘石:";
constexpr const wchar_t* kNoPiece = L"\n弧道路两端必需各有一条道路";

double Distance(const double p[3], const double q[3]) {
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// The view as it was before the arc's ends were panned into it; shown again
// when it goes, once a pan has moved it.
class KeptView {
public:
    KeptView() {
        KV::GetCADVar(L"VIEWCTR", m_centre);
        KV::GetCADVar(L"VIEWSIZE", m_height);
    }
    ~KeptView() { Restore(); }
    KeptView(const KeptView&) = delete;
    KeptView& operator=(const KeptView&) = delete;

    void Panned() { m_panned = true; }
    void Restore() {
        if (!m_panned) return;
        m_panned = false;
        acedCommand(RTSTR, L".zoom", RTSTR, L"c", RT3DPOINT, m_centre, RTREAL, m_height, RTNONE);
    }

private:
    double m_centre[3] = {0, 0, 0};
    double m_height = 0;
    bool m_panned = false;
};

// The kerb piece other than the arc whose nearer end lies nearest the point
// (and nearer than kPieceReach), among the lines and arcs through it.
bool PieceAt(const double point[3], const ads_name arc, KeptView& view, ads_name found) {
    if (PanIntoView(point) == RTNORM) view.Panned();
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC", RTNONE));
    SelectionSet set;
    if (!set.Select(L"C", point, point, filter.get())) return false;
    double best = kPieceReach;
    bool any = false;
    for (std::int32_t i = 0; i < set.Length(); ++i) {
        ads_name member;
        if (!set.Member(i, member) || (member[0] == arc[0] && member[1] == arc[1])) continue;
        CString type;
        KV::EntGetData(member, 0, type);
        double start[3], end[3], normal[3];
        if (type.CompareNoCase(L"LINE") == 0) {
            linfo line{};
            gl_getline(member, &line, normal);
            if (!(Distance(line.start, line.end) > kShortestPiece)) continue;
            std::copy(line.start, line.start + 3, start);
            std::copy(line.end, line.end + 3, end);
        } else {
            atype piece{};
            ozm_getarc(member, &piece, normal);
            if (!(std::fabs(piece.ea - piece.sa) > kSmallestPieceSweep)) continue;
            gl_pt_oncirc(start, &piece, piece.sa);
            gl_pt_oncirc(end, &piece, piece.ea);
        }
        const double distance = std::min(Distance(point, start), Distance(point, end));
        if (distance < best) {
            best = distance;
            ads_name_set(member, found);
            any = true;
        }
    }
    return any;
}

// Asks for the new radius: true with it; false when the user left the
// prompt otherwise than with a number or Enter.
bool AskRadius(const CString& prompt, double largest, double defaultRadius, double& radius) {
    while (true) {
        const int rc = acedGetReal(prompt, &radius);
        if (rc == RTNONE)
            radius = defaultRadius;
        else if (rc != RTNORM)
            return false;
        if (!AboveMaximum(radius, largest)) return true;
        acutPrintf(L"\n倒角半径不能大于最大倒角半径! 请重输.");
    }
}

} // namespace

int ModifyKerbRadius() {
    acedRetNil();
    KV::SetCADVar(L"CMDECHO", 0);
    double defaultRadius = 0;
    while (true) {
        ads_name picked;
        ads_point at;
        if (acedEntSel(kPromptPick, picked, at) != RTNORM) return RTNORM;
        CString type;
        KV::EntGetData(picked, 0, type);
        if (type.CompareNoCase(L"ARC") != 0) {
            acutPrintf(L"\n必需选弧道路");
            return RTNORM;
        }
        atype arc{};
        double normal[3];
        ozm_getarc(picked, &arc, normal);

        double start[3], end[3];
        gl_pt_oncirc(start, &arc, arc.sa);
        gl_pt_oncirc(end, &arc, arc.ea);
        ads_name atStart, atEnd;
        {
            KeptView view;
            if (!PieceAt(start, picked, view, atStart) || !PieceAt(end, picked, view, atEnd)) {
                acutPrintf(kNoPiece);
                return RTNORM;
            }
        }

        bool isReal = false;
        double largest = 0;
        if (!LargestFilletRadius(atStart, start, atEnd, end, isReal, largest) || !isReal) return RTNORM;
        if (defaultRadius == 0 || defaultRadius > largest) defaultRadius = arc.r;

        acedRedraw(picked, kRedrawHighlight);
        CString head, tail;
        head.Format(L"\n输入新的倒角半径(原半径 %.2lf 最大倒角半径 ", arc.r);
        tail.Format(L")<%.2lf>:", defaultRadius);
        double radius = 0;
        if (!AskRadius(head + MaxRadiusText(largest) + tail, largest, defaultRadius, radius)) {
            acedRedraw(picked, kRedrawShow);
            continue;
        }
        defaultRadius = radius;

        // The arc goes before FILLET runs; when FILLET makes none it comes
        // back, so a kerb corner is never lost.
        acdbEntDel(picked);
        ads_name made;
        if (FilletPieces(radius, atStart, start, atEnd, end, made)) {
            DropRoadData(made);
        } else {
            acdbEntDel(picked);
            acutPrintf(L"\n倒角失败!");
        }
    }
}

} // namespace kerbfillet
