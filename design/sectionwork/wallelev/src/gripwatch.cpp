// The grip watch of the wall elevation segments.
#include "sectionwork/wallelev/gripwatch.h"

#include "sectionwork/wallelev/limiandesign.h"
#include "sectionwork/wallelev/segmentjig.h"

#include "roadobjects/dtqsketchentity.h"

#include "commonkit/message.h"

#include "ed/acdocman.h"

namespace {

// The grips of a segment entity.
enum GwGrip { kGwStartBottom = 0, kGwEndBottom, kGwStartTop, kGwEndTop, kGwCentre, kGwStartEdge, kGwEndEdge };

// The feedback of one edge of the dragged segment.
struct GwEdge {
    // Height and burial are lengths; the other four are elevations, already freed of the sketch's
    // offset and exaggeration.
    double height, top, bottom, natural, design, burial;
};

// Turns sketch y into elevation by taking off the base point's y, dividing by the exaggeration and
// adding the bottom rule. With base y 100, rule 50 and factor 10, a top corner at y 130 gives 50 +
// 30 / 10 = 53, a bottom corner at 110 gives 51, and the height is 2.
GwEdge GwEdgeOf(const CDtqLiMianSheJiDlg& window, const KvYxsDtqLiMianEntity& segment, bool atStart) {
    const double k = CDtqLiMianSheJiDlg::kExaggeration;
    const AcGePoint3d base = window.GetSketchBasePoint();
    const double rule = static_cast<double>(window.GetBottomRule());
    const AcGePoint3d p = segment.GetVertex(atStart ? KvYxsDtqLiMianEntity::kStartBottom : KvYxsDtqLiMianEntity::kEndBottom);
    const AcGePoint3d q = segment.GetVertex(atStart ? KvYxsDtqLiMianEntity::kStartTop : KvYxsDtqLiMianEntity::kEndTop);
    GwEdge edge{};
    edge.height = (q.y - p.y) / k;
    edge.top = rule + (q.y - base.y) / k;
    edge.bottom = rule + (p.y - base.y) / k;
    // Asked with factor 1.0, the line lookups answer a y without exaggeration, so only the base
    // and rule are exchanged: 103 becomes 103 - 100 + 50 = 53. Dividing by k here would shrink the
    // elevation difference tenfold.
    edge.natural = window.GroundLineYAt(p, 1.0) - base.y + rule;
    edge.design = window.DesignLineYAt(p, 1.0) - base.y + rule;
    edge.burial = atStart ? segment.GetStartMaiShen() : segment.GetEndMaiShen();
    return edge;
}

} // namespace

// Picks the status text by the grip GetJiaDianType() reports: an edge grip shows the stake of its
// end, a corner grip the heights at its end. The values are read from the segment as it stands at
// the call.
void WatchDtqEdit::modifying(const AcDbObject* object) {
    CDtqLiMianSheJiDlg* window = g_pDtqLiMianSheJiDlg;
    const KvYxsDtqLiMianEntity* segment = KvYxsDtqLiMianEntity::cast(object);
    if (window == nullptr || segment == nullptr) return;
    const CString type = segment->GetDtqName();
    const int grip = GetJiaDianType();
    if (grip == kGwStartEdge) {
        window->ShowStartStakeText(type, window->SketchXToStake(segment->GetVertex(KvYxsDtqLiMianEntity::kStartBottom)));
        return;
    }
    if (grip == kGwEndEdge) {
        window->ShowEndStakeText(type, window->SketchXToStake(segment->GetVertex(KvYxsDtqLiMianEntity::kEndBottom)));
        return;
    }
    const bool fill = segment->GetTwf() == 0;
    const bool bottomGrip = grip == kGwStartBottom || grip == kGwEndBottom;
    const bool topGrip = grip == kGwStartTop || grip == kGwEndTop;
    // The centre grip and a fill wall's top grips leave the status line as it is; a cut wall
    // reports on all four corners.
    if (!bottomGrip && !(topGrip && !fill)) return;
    // Only corner grips get here, so whatever is not a start corner belongs to the end.
    const GwEdge e = GwEdgeOf(*window, *segment, grip == kGwStartBottom || grip == kGwStartTop);
    CString text;
    // The value the grip changes stands before the bracket and the others inside it. A fill wall's
    // text leaves out the burial depth.
    if (fill)
        text.Format(L"%s墙高:%.3f 墙底高%.3f(墙顶高:%.3f 自然高:%.3f 设计高:%.3f)", type.GetString(), e.height,
                    e.bottom, e.top, e.natural, e.design);
    else if (bottomGrip)
        text.Format(L"%s墙高:%.3f 墙底高%.3f 埋深:%.3f (墙顶高:%.3f 自然高:%.3f 设计高:%.3f)", type.GetString(),
                    e.height, e.bottom, e.burial, e.top, e.natural, e.design);
    else
        text.Format(L"%s墙高:%.3f 墙顶高%.3f (墙底高:%.3f 埋深:%.3f 自然高:%.3f 设计高:%.3f)", type.GetString(),
                    e.height, e.top, e.bottom, e.burial, e.natural, e.design);
    window->SetStatusText(text);
}

// Without a window the answer is false and lo and hi are not touched.
bool WatchDtqEdit::getXRange(double x, double& lo, double& hi, bool xIsStart) {
    return g_pDtqLiMianSheJiDlg != nullptr && g_pDtqLiMianSheJiDlg->GetGripRange(x, lo, hi, xIsStart);
}

// Needs no open window, only the remembered sketch. Both points are overwritten with the segment's
// own top corners first, so after a failed snap they hold those corners unmoved.
bool WatchDtqEdit::getpoint(const AcDbObject* object, AcGePoint3d& startTop, AcGePoint3d& endTop) {
    const KvYxsDtqLiMianEntity* segment = KvYxsDtqLiMianEntity::cast(object);
    if (segment == nullptr) return false;
    startTop = segment->GetVertex(KvYxsDtqLiMianEntity::kStartTop);
    endTop = segment->GetVertex(KvYxsDtqLiMianEntity::kEndTop);
    return SnapToDesignLine(startTop, endTop, true);
}

bool WatchDtqEdit::searchDtqH(const wchar_t* typeCode, double& h, double& w1, double& w2, double& w3) {
    return g_pDtqLiMianSheJiDlg != nullptr &&
           g_pDtqLiMianSheJiDlg->LookupWallHeights(typeCode != nullptr ? typeCode : L"", h, w1, w2, w3);
}

bool WatchDtqEdit::IsHaveDlg() {
    return g_pDtqLiMianSheJiDlg != nullptr;
}

double WatchDtqEdit::GetSjg(AcGePoint3d point, double scale) {
    // The same value the window answers where the vertical misses the line, so a caller can treat
    // both cases with one test.
    if (g_pDtqLiMianSheJiDlg == nullptr) return CDtqLiMianSheJiDlg::kNoLineY;
    return g_pDtqLiMianSheJiDlg->DesignLineYAt(point, scale);
}

bool SnapToDesignLine(AcGePoint3d& first, AcGePoint3d& second, bool both) {
    AcApDocument* document = acDocManager->curDocument();
    // Returning here is right only because no lock is held yet; past this point the code must run
    // on to unlockDocument.
    if (document == nullptr || acDocManager->lockDocument(document) != Acad::eOk) return false;
    bool snapped = false;
    if (g_idDtqSketch.isValid()) {
        AcGePoint3dArray line;
        {
            // The inner block ends the pointer's life, and so closes the sketch, before the
            // document is unlocked. When opening fails, line stays empty and the snap below
            // answers false.
            AcDbObjectPointer<KvDtqLiMianCaoTuEntity> sketch(g_idDtqSketch, AcDb::kForRead);
            if (sketch.openStatus() != Acad::eOk)
                KV::MsgOk(nullptr, L"读方式打开草图实体失败!");
            else
                sketch->GetLine1(line);
        }
        // Works on copies so that the points move together or not at all: if the first meets the
        // line but the second lies beyond its end, neither argument changes. Without `both` the
        // second point is neither tested nor written.
        AcGePoint3d a = first, b = second;
        snapped = !line.isEmpty() && DtqVerticalOnLine(line, a) && (!both || DtqVerticalOnLine(line, b));
        if (snapped) {
            first = a;
            if (both) second = b;
        }
    }
    acDocManager->unlockDocument(document);
    return snapped;
}
