// A custom slope component from drawn curves.
#include "sectionwork/slopestyles/curveslope.h"

#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakeconv.h"
#include "roadstore/htmlview.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Title, icon, duration and text are used together in ShowCurveSlopeTip. The duration is in
// milliseconds, so 30000 lets the tip stand for up to 30 seconds unless CustomSlopeFromCurves
// hides it sooner.
constexpr wchar_t kCurveSlopeTipTitle[] = L"操作提示";
constexpr UINT kCurveSlopeTipIcon = 64;
constexpr int kCurveSlopeTipMilliseconds = 30000;
constexpr wchar_t kCurveSlopeTip[] =
    L"\n提示:选择的曲线必须首尾相连且不能交叉，并且所有曲线必须朝同一方向延伸。"
    L"\n程序将按照从左到右的方向提取曲线参数，所以请按照从左到右的方向绘制曲线。"
    L"\n程序按照1：1的比例来提取参数，如果曲线间有交叉或者回头，则不能正确提取和绘制。";
constexpr Adesk::UInt16 kCurveSlopeRed = 1;

// Shows the drawing rules beside the docked command line, or beside the text window when there is
// no docked one. With neither window the tip is left out and the command goes on.
void ShowCurveSlopeTip() {
    CWnd* commandLine = acedGetAcadDockCmdLine();
    if (commandLine == nullptr) commandLine = acedGetAcadTextCmdLine();
    if (commandLine != nullptr)
        DL::ShowToolTip(commandLine, kCurveSlopeTipTitle, kCurveSlopeTip, kCurveSlopeTipIcon,
                        kCurveSlopeTipMilliseconds);
}

// Adds one polyline of the chain as lines and arcs, in the direction the chain runs through it.
// When the child list can't be read, nothing is added.
void AddPolylineSegments(CCustomSlope& slope, const SptIdEpt& piece, const AcDbPolyline& polyline) {
    AcGePoint3d ownStart;
    // The polyline runs against the chain when its own start is the point where the chain leaves
    // it. If the start can't be read, the polyline's own order is used.
    const bool against = polyline.getStartPoint(ownStart) == Acad::eOk && ownStart.isEqualTo(piece.ept);
    CArray<_CPLineChild, _CPLineChild&> children;
    if (!DL::GetPlineChildArr(piece.id, children)) return;
    const INT_PTR n = children.GetSize();
    for (INT_PTR k = 0; k < n; ++k) {
        // Reversed reading walks from the far end: with n = 4, k = 0 takes child 3 and k = 3 takes
        // child 0.
        const _CPLineChild& child = children[against ? n - 1 - k : k];
        if (child.bIsArc) {
            double startAngle = ge::planAngle(child.ptCenter, child.ptStart);
            double endAngle = ge::planAngle(child.ptCenter, child.ptEnd);
            // The bend is judged from the directions start-to-mid and start-to-end. For a quarter
            // arc about the origin from (1,0) to (0,1) they are 112.5 and 135 degrees; drawn the
            // other way, 337.5 and 315. The angles change places when the test fails.
            if (!KV::IsDirectAngles(ge::planAngle(child.ptStart, child.ptMid), ge::planAngle(child.ptStart, child.ptEnd)))
                std::swap(startAngle, endAngle);
            slope.AddArc(child.dRadius, child.dLength, startAngle, endAngle);
        } else {
            // Copies are swapped, so the child array stays as read. The width is unsigned and the
            // height signed: (0,0) to (3,-2) gives 3 and -2, and the same segment read backwards
            // gives 3 and 2.
            AcGePoint3d s = child.ptStart, e = child.ptEnd;
            if (against) std::swap(s, e);
            slope.AddLine(std::fabs(s.x - e.x), e.y - s.y);
        }
    }
}

// The chain's entities turned red until the end of the question; each gets
// its own colour back.
class RedChain {
public:
    // The colour is saved before it is overwritten. An entity that can't be opened for writing is
    // neither coloured nor recorded, so the destructor leaves it alone.
    explicit RedChain(const CArray<SptIdEpt, SptIdEpt&>& chain) {
        for (INT_PTR i = 0; i < chain.GetSize(); ++i) {
            AcDbObjectPointer<AcDbEntity> entity(chain[i].id, AcDb::kForWrite);
            if (entity.openStatus() != Acad::eOk) continue;
            m_colours.emplace_back(chain[i].id, entity->color());
            entity->setColorIndex(kCurveSlopeRed);
        }
    }
    // Reopens the entities by id and sets the whole saved colour, not just an index, so a colour
    // taken from the layer comes back as such.
    ~RedChain() {
        for (const auto& [id, colour] : m_colours) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->setColor(colour);
        }
    }
    // A copy would restore the colours a second time, and too early if it died first.
    RedChain(const RedChain&) = delete;
    RedChain& operator=(const RedChain&) = delete;

private:
    // Ids are kept instead of pointers because the entities are closed again between the colouring
    // and the restoring.
    std::vector<std::pair<AcDbObjectId, AcCmColor>> m_colours;
};

// Returns false on cancel or on N in either case; other answers count as yes. The red object lives
// until the function returns, so the colours come back on both ways out.
bool TakeRedChain(const CArray<SptIdEpt, SptIdEpt&>& chain) {
    KV::UndoM();
    const RedChain red(chain);
    Tarvel::CAcUiPrKeyWordDef ask(L"采用红色显示的曲线吗?[是(Y)/否(N)]", L"Y N", L"Y");
    if (ask.go() == Tarvel::CAcUiPrBase::kCancel) return false;
    return CString(ask.keyWordPicked()).CompareNoCase(L"N") != 0;
}

// Asks for the curves, then for the name, and builds the component from them. Returns null when a
// question is cancelled, the name is empty or no chain is found; otherwise the caller owns the
// result.
CCustomSlope* AskCurveSlope(CXTPPropertyGrid* grid) {
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 0));
    Tarvel::CAcSelSet set;
    if (set.userSelect(L"请选择曲线:", nullptr, filter.get()) != Tarvel::CAcSelSet::kSelected) return nullptr;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    CArray<SptIdEpt, SptIdEpt&> chain;
    // A failed sort may still leave a partial chain. An empty one ends the command, while the user
    // decides on the rest by its red colour.
    if (!CRoadStake::SortSptEntEptArr(ids, chain, false, false, true)) {
        if (chain.IsEmpty() || !TakeRedChain(chain)) return nullptr;
    }
    Tarvel::CAcUiPrString name(L"请输入该组件的名称", true);
    if (name.go() != Tarvel::CAcUiPrBase::kNormal || CString(name.value()).IsEmpty()) return nullptr;
    // The unique_ptr frees the component if a later step throws; release hands it to the caller
    // once it is filled.
    auto slope = std::make_unique<CCustomSlope>();
    slope->SetPropertyGrid(grid);
    slope->SetName(name.value());
    AddChainSegments(*slope, chain);
    return slope.release();
}

} // namespace

// Turns the sorted chain into segments in chain order. Entities that don't open, or are neither
// line, arc nor AcDbPolyline, add nothing.
void AddChainSegments(CCustomSlope& slope, const CArray<SptIdEpt, SptIdEpt&>& chain) {
    for (INT_PTR i = 0; i < chain.GetSize(); ++i) {
        const SptIdEpt& piece = chain[i];
        AcDbObjectPointer<AcDbEntity> entity(piece.id, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) continue;
        if (entity->isKindOf(AcDbLine::desc())) {
            // The chain's ends are used and not the line's own, so a line drawn backwards still
            // gets its rise in the direction of travel.
            slope.AddLine(std::fabs(piece.spt.x - piece.ept.x), piece.ept.y - piece.spt.y);
        } else if (const AcDbArc* arc = AcDbArc::cast(entity.object())) {
            // The distance at the end parameter is the arc's full length along the curve.
            double endParam = 0, length = 0;
            arc->getEndParam(endParam);
            arc->getDistAtParam(endParam, length);
            slope.AddArc(arc->radius(), length, arc->startAngle(), arc->endAngle());
        } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity.object())) {
            AddPolylineSegments(slope, piece, *polyline);
        }
    }
}

// The tip is hidden after AskCurveSlope returns, whichever way it ended. A null result means that
// no component was made.
CCustomSlope* CustomSlopeFromCurves(CXTPPropertyGrid* grid) {
    ShowCurveSlopeTip();
    CCustomSlope* slope = AskCurveSlope(grid);
    DL::HideToolTip();
    return slope;
}
