// The geology band and the junction ranges of a profile sheet's bands, and
// the module-wide geology and junction records they draw.
#include "gradeworks/sheetlisp/sheetlisp.h"

#include "sheetrb.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>

namespace gradeworks::sheetlisp {

// Keeps the geology and junction records in two function-local statics and draws them into the
// bands of a profile sheet for LISP. The geology drawer clips the records to the sheet's stake
// range, then draws a text per clipped piece, a vertical line per boundary and the bottom line.
// The junction drawer takes the profile points as a list, draws a bracket with two texts for each
// junction overlapping them, and returns the points left outside the junctions. Both read the
// lists as they stand, so the records have to be loaded before either is called.
std::vector<ZDM::DZData>& SheetGeology() {
    static std::vector<ZDM::DZData> records;
    return records;
}

// Returned by reference, so a clear or push_back by the caller changes the one list that the
// junction drawer reads.
std::vector<ZDM::JckData>& SheetJunctions() {
    static std::vector<ZDM::JckData> records;
    return records;
}

} // namespace gradeworks::sheetlisp

namespace {

constexpr const wchar_t* kBandLineLayer = L"纵断_分栏线";
constexpr const wchar_t* kBandTextLayer = L"纵断_分栏文字";
// Geology boundaries closer than this (metres of stake) share one line.
constexpr double kBandSameBoundary = 1.0;
constexpr double kBandTextWidth = 0.7;
constexpr const wchar_t* kJckNoArguments =
    L"\n Zdm_DrawJCK 函数调用错误，\n调用方式：（Zdm_DrawJCK (桩号标高列表) 表栏左上角基点 栏宽 表头表栏所在的层名 字高 "
    L"横向放缩系数）";

// Takes over the entity: after a successful append the database owns it and it is just closed,
// otherwise it is deleted here. Callers must not use the pointer afterwards.
void BandAppend(AcDbEntity* entity) {
    AcDbObjectId id;
    if (KV::Append(entity, id) == Acad::eOk)
        entity->close();
    else
        delete entity;
}

void BandLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer) {
    auto* line = new AcDbLine(from, to);
    line->setLayer(layer);
    BandAppend(line);
}

void JckLine(const AcGePoint3d& from, const AcGePoint3d& to, const CString& layer) {
    auto* line = new AcDbLine(from, to);
    line->setLayer(layer.GetString());
    AcDbObjectId id;
    // There is no close on success because the helper does that itself; a line that was not added
    // still belongs to this function and is deleted.
    if (Tarvel::addToCurrentSpaceAndClose(line, id) != Acad::eOk) delete line;
}

} // namespace

int ZdmDrawdzgkFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(nullptr);
    const AcGePoint3d P = in.Point3d(modulekit::kQuiet);
    const double h = in.Real(modulekit::kQuiet);
    // This argument and the one after xs are read and dropped, to keep the later ones in position:
    // xs, then the start stake d and the end stake e.
    in.Real(modulekit::kQuiet);
    const double xs = in.Real(modulekit::kQuiet);
    in.Real(modulekit::kQuiet);
    const double d = in.Real(modulekit::kQuiet);
    const double e = in.Real(modulekit::kQuiet);
    if (!in) return RTERROR;
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    // A drawing scale of 1000 leaves the height as given; h = 20 at scale 500 gives g = 10.
    const double g = h * scale / 1000.0;
    const AcGePoint3d B = P - AcGeVector3d(0, g, 0);
    const ads_point corner = {B.x, B.y, B.z};
    // The band's lower left corner becomes the LISP result before anything is drawn, so the caller
    // gets it even when no record falls in the range.
    acedRetPoint(corner);

    struct Piece {
        double from, to;
        CString text;
    };
    std::vector<Piece> pieces;
    // The strict comparisons leave out a record that merely touches the range. With d = 1000 and e
    // = 1200, a record from 1050 to 1300 is kept as 1050 to 1200.
    for (const ZDM::DZData& record : gradeworks::sheetlisp::SheetGeology())
        if (record.m_startStake < e && record.m_endStake > d)
            pieces.push_back({std::max(record.m_startStake, d), std::min(record.m_endStake, e), record.m_text});
    // Starting from d and e gives the band its two outer sides even without geology, and keeps
    // pieces that begin or end there from doubling them.
    std::vector<double> boundaries = {d, e};
    const auto near = [&](double stake) {
        return std::any_of(boundaries.begin(), boundaries.end(),
                           [&](double b) { return std::fabs(b - stake) < kBandSameBoundary; });
    };
    for (const Piece& piece : pieces) {
        // Both ends are tested before either is added, so a short piece is not measured against
        // its own start. With d = 1000, a piece starting at 1000.4 adds no line there.
        const bool startNear = near(piece.from), endNear = near(piece.to);
        if (!startNear) boundaries.push_back(piece.from);
        if (!endNear) boundaries.push_back(piece.to);
    }

    double textHeight = 2.5;
    if (!DL::GetTextHeight(textHeight)) textHeight = 2.5;
    for (const Piece& piece : pieces) {
        // The text sits in the middle of the clipped piece, not of the whole record: 1050 to 1200
        // with d = 1000 puts it 125 * xs to the right of P.
        const double middle = (piece.from + piece.to) / 2;
        AcDbText* text = DL::CreateText(piece.text.GetString(), AcGePoint3d(P.x + std::fabs(middle - d) * xs, P.y - g / 2, P.z),
                                        textHeight, DL::kMidCenter, 0, kBandTextLayer);
        if (text == nullptr) continue;
        text->setWidthFactor(kBandTextWidth);
        BandAppend(text);
    }
    for (double b : boundaries) {
        const double x = std::fabs(b - d) * xs;
        BandLine(AcGePoint3d(P.x + x, P.y, P.z), AcGePoint3d(B.x + x, B.y, B.z), kBandLineLayer);
    }
    BandLine(B, B + AcGeVector3d(std::fabs(e - d) * xs, 0, 0), kBandLineLayer);
    return RTNORM;
}

int ZdmDrawjckFn() {
    const resbuf* rb = acedGetArgs();
    if (rb == nullptr) {
        acutPrintf(L"%s", kJckNoArguments);
        return RTERROR;
    }
    // The chain's first node is stepped over, so the point list has to open at the second.
    rb = rb->rbnext;
    if (rb == nullptr || rb->restype != RTLB) {
        acutPrintf(L"\n Zdm_DrawJCK 函数调用错误，没有传入桩号标高列表。");
        return RTERROR;
    }
    std::vector<AcGePoint3d> points;
    // AutoLISP passes a list of two or three reals as one point node, so x is the stake and y the
    // elevation. Nodes of other types, an inner opening bracket among them, are skipped.
    for (rb = rb->rbnext; rb != nullptr && rb->restype != RTLE; rb = rb->rbnext) {
        if (rb->restype == RT3DPOINT || rb->restype == RTPOINT)
            points.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1],
                                rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
    }
    if (points.empty() || rb == nullptr) return RTERROR;
    rb = rb->rbnext; // the inner list's end was passed; now the outer one
    // A flat list has a single end node and is already behind us; a nested one has a second, which
    // must go before the base point is read.
    if (rb != nullptr && rb->restype == RTLE) rb = rb->rbnext;
    modulekit::LispArgs in(rb);
    in.WhenNone(nullptr);
    const AcGePoint3d P = in.Point3d(modulekit::ArgMessage{L"\n Zdm_DrawJCK 函数调用错误，没有传入表栏左上角基点。"});
    const double W = in.Real(modulekit::ArgMessage{L"\n Zdm_DrawJCK 函数调用错误，没有传入栏宽。"});
    const CString layer = in.String(modulekit::ArgMessage{L"\n Zdm_DrawJCK 函数调用错误，没有传入表头表栏所在的层名。"});
    const double textHeight = in.Real(modulekit::ArgMessage{L"\n Zdm_DrawJCK 函数调用错误，没有传入字高。"});
    const double xs = in.Real(modulekit::ArgMessage{L"\n Zdm_DrawJCK 函数调用错误，没有传入横向放缩系数。"});
    if (!in) return RTERROR;

    // Taken before points are erased below, so each junction is measured against the full span.
    // The points have to come in rising stake order for F and L to be its ends.
    const double F = points.front().x, L = points.back().x;
    const double q = DL::GetDoublePrec(-1);
    const std::vector<ZDM::JckData>& junctions = gradeworks::sheetlisp::SheetJunctions();
    std::vector<const ZDM::JckData*> drawn;
    for (const ZDM::JckData& junction : junctions) {
        const double s1 = junction.m_centerStake - junction.m_frontDist;
        const double s2 = junction.m_centerStake + junction.m_backDist;
        if (L > s1 && F < s2) drawn.push_back(&junction);
    }
    DebugPrintf(L"\nnJck=%d", static_cast<int>(junctions.size()));
    DebugPrintf(L"\nnJckToDraw=%d", static_cast<int>(drawn.size()));
    for (const ZDM::JckData* junction : drawn) {
        const double before = junction->m_frontDist, after = junction->m_backDist;
        const double s1 = junction->m_centerStake - before, s2 = junction->m_centerStake + after;
        // The tolerance q widens the junction on both sides, so points exactly on its ends go too.
        // What survives all junctions is the list returned to LISP.
        points.erase(std::remove_if(points.begin(), points.end(),
                                    [&](const AcGePoint3d& p) { return s1 - q < p.x && p.x < s2 + q; }),
                     points.end());
        // An open side is one where the junction runs past the sheet; it is cut at the sheet's end
        // and gets no closing line. With F = 1000, s1 = 990 and s2 = 1025, o is 0 and w is 25 *
        // xs.
        const bool leftOpen = s1 < F - q, rightOpen = s2 > L + q;
        const double o = leftOpen ? 0 : (s1 - F) * xs;
        const AcGePoint3d P1 = P + AcGeVector3d(o, 0, 0);
        const AcGePoint3d P2 = P1 - AcGeVector3d(0, W / 2, 0);
        const AcGePoint3d P3 = P2 - AcGeVector3d(0, W / 2, 0);
        double w = (s2 - s1) * xs;
        if (leftOpen && rightOpen)
            w = (L - F) * xs;
        else if (leftOpen)
            w = (s2 - F) * xs;
        else if (rightOpen)
            w = (L - s1) * xs;
        const AcGePoint3d P4 = P1 + AcGeVector3d(w, 0, 0);
        const AcGePoint3d P5 = P4 - AcGeVector3d(0, W / 2, 0);
        const AcGePoint3d P6 = P5 - AcGeVector3d(0, W / 2, 0);
        JckLine(P2, P5, layer);
        if (!leftOpen) JckLine(P1, P3, layer);
        if (!rightOpen) JckLine(P4, P6, layer);
        // The first text stands 0.5 above the middle line; the second hangs from 1 lower, which is
        // 0.5 below it.
        const AcGePoint3d T1 = P2 + AcGeVector3d(w / 2, 0.5, 0);
        const CString range = DL::StakeToDimStr(s1, nullptr, CString(), CString()) + L"至" +
                              DL::StakeToDimStr(s2, nullptr, CString(), CString()) + L"范围内设计高程见交叉口竖向设计";
        DL::Text(range.GetString(), T1, textHeight, DL::kBottomCenter, 0);
        const CString length = CString(L"竖向设计范围=") + DL::ConvertDoubleToString(before + after, 3) + L"米(" +
                               DL::ConvertDoubleToString(before, 3) + L"+" + DL::ConvertDoubleToString(after, 3) + L")";
        DL::Text(length.GetString(), T1 - AcGeVector3d(0, 1, 0), textHeight, DL::kTopCenter, 0);
    }
    modulekit::RbList list;
    for (const AcGePoint3d& p : points)
        list.Add(gradeworks::sheetlisp::SheetPoint(p));
    modulekit::RetList(list.Take());
    return RTNORM;
}
