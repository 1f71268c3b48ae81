// Line-to-road conversion (convert.h).
#include "planworks/linetoroad/convert.h"

#include "planworks/linetoroad/roadlayout.h"
#include "planworks/plandraw/centreline.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/kerbs/kerbradius.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadjoin.h"
#include "roadcore/model/roadmarks.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/grdraw.h"

#include <cmath>
#include <exception>

namespace {

// Builds the road in fixed stages: BreakAtSections cuts the pieces at the section stakes,
// ConvertPair draws and joins them pair by pair, and the transitions it collected are drawn last,
// once the roads on both their sides exist. Two id lists run through all stages: `ids` holds the
// pieces and `created` what was drawn on them. In preview both are cloned for the caller and then
// erased. A user break travels as a ConversionError up to ConvertLinesToRoad, which ends the
// transaction and cleans up.
constexpr const wchar_t* kConvertProgress = L"正在线转道路,请稍等...";
constexpr const wchar_t* kJoinProgress = L"正在处理道路边线的连接,请稍等...";
constexpr const wchar_t* kConvertJoinResolution = L"10000";
constexpr const wchar_t* kConvertPlainResolution = L"100";
// The error status of a break-off by the user.
constexpr int kUserBreakStatus = 180;
// Transition cases: at the road's start, inside it, at its end.
enum TransitionCase { kStartTransition = 0, kInnerTransition = 1, kEndTransition = 2 };
// The distance of the reference points from the transition's ends (m).
constexpr double kReferenceStep = 1.0;

struct ConversionError {
    int status = 0;
};

// TILEMODE saved and set to 0 for a preview, set back on every way out.
class PreviewTileMode {
public:
    // With TILEMODE 0 a layout is current instead of the Model tab. If the old value cannot be
    // read, m_saved stays false and the destructor sets nothing back.
    explicit PreviewTileMode(bool preview) : m_active(preview) {
        if (!m_active) return;
        resbuf value{};
        m_saved = acedGetVar(L"TILEMODE", &value) == RTNORM;
        if (m_saved) m_value = value.resval.rint;
        Set(0);
    }
    ~PreviewTileMode() {
        if (m_active && m_saved) Set(m_value);
    }
    PreviewTileMode(const PreviewTileMode&) = delete;
    PreviewTileMode& operator=(const PreviewTileMode&) = delete;

private:
    static void Set(int mode) {
        resbuf value{};
        value.restype = RTSHORT;
        value.resval.rint = static_cast<short>(mode);
        acedSetVar(L"TILEMODE", &value);
    }
    bool m_active = false;
    bool m_saved = false;
    int m_value = 1;
};

// Read from the drawing each time, because breaking a piece changes its range. Callers in the
// loops skip a piece that yields none.
bool PieceRange(AcDbObjectId piece, double& start, double& end) {
    return CRoadStake::GetEntZh(piece, start, end, false);
}

// The pieces' copies in the current space: each piece's id replaced by its
// clone's, pieces that do not open left out.
void CopyPieces(SptIdEptArray& pieces, AcDbObjectIdArray& ids) {
    SptIdEptArray copies;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        AcDbObjectPointer<AcDbCurve> curve(pieces[i].id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        auto* clone = AcDbEntity::cast(curve->clone());
        if (clone == nullptr) continue;
        AcDbObjectId id;
        // The database owns the clone only once it has been added, so a failed add must delete it
        // here.
        if (Tarvel::addToCurrentSpaceAndClose(clone, id) != Acad::eOk) {
            delete clone;
            continue;
        }
        SptIdEpt copy = pieces[i];
        copy.id = id;
        copies.Add(copy);
        // Appended together with the copy, which keeps `ids` and `pieces` in the same order.
        ids.append(id);
    }
    pieces.RemoveAll();
    pieces.Append(copies);
}

enum class BreakResult { kSettled, kFailed };

// Breaks the pieces at the section stakes, one break a section pair and
// pass, until a pass breaks nothing.
BreakResult BreakAtSections(const HDM::CSesDataArray& sections, double prec, SptIdEptArray& pieces,
                            AcDbObjectIdArray& ids) {
    // Guards against breaks that never settle: three pieces and four sections allow 13 passes, and
    // using them all up counts as failure.
    const int passes = static_cast<int>(pieces.GetSize() * sections.GetSize()) + 1;
    for (int pass = 0; pass < passes; ++pass) {
        bool broke = false;
        for (INT_PTR c = 1; c < sections.GetSize(); ++c) {
            const double s0 = sections[c - 1].m_dStake;
            const double s1 = sections[c].m_dStake;
            // Two sections at one stake are an abrupt change and span no range to cut.
            if (std::fabs(s1 - s0) <= road::kSameStake) continue;
            for (INT_PTR p = 0; p < pieces.GetSize(); ++p) {
                double z0 = 0.0, z1 = 0.0;
                if (!PieceRange(pieces[p].id, z0, z1)) continue;
                double a = z0, b = z1;
                // InterSection narrows a and b to the overlap: piece 0–100 and pair 30–60 give a =
                // 30 and b = 60.
                if (RoadPub::InterSection(a, b, s0, s1) != 1) continue;
                // The overlap is the whole piece, so the piece already lies within this pair and
                // needs no cut.
                if (std::fabs(a - z0) < prec && std::fabs(b - z1) < prec) continue;
                // True when the overlap begins with the piece, as for piece 0–100 and pair 0–60,
                // where only stake 60 lies inside the piece.
                const bool atEnd = std::fabs(a - z0) < prec;
                const double range[2] = {z0, z1};
                if (!BreakPieceAtStake(pieces[p].id, a, b, range, static_cast<int>(p), atEnd, pieces, ids) ||
                    !CRoadStake::SortSptEntEptArr(ids, pieces, true, false, false))
                    return BreakResult::kFailed;
                broke = true;
                // The break and the sort have changed `pieces`, so the scan over it stops here;
                // whatever still needs cutting is found in a later pass.
                break;
            }
        }
        if (!broke) return BreakResult::kSettled;
    }
    return BreakResult::kFailed;
}

// Throws when the user breaks off, so call it only where ConvertLinesToRoad's handlers can catch
// it.
void CheckBreakOff(int position) {
    acedSetStatusBarProgressMeterPos(position);
    if (acedUsrBrk()) throw ConversionError{kUserBreakStatus};
}

// A pending transition of the case between the pieces before and after.
CDllfbk PendingTransition(const HDM::CSesData& a, const HDM::CSesData& b, AcDbObjectId before,
                          AcDbObjectId after, int kind, const CRoadStake& road) {
    CDllfbk transition;
    transition.m_idAxis1 = before;
    transition.m_idAxis2 = after;
    transition.m_dStartZh = a.m_dStake;
    transition.m_dEndZh = b.m_dStake;
    // The earlier section decides the kind of widening on each side; the later one gives only its
    // stake.
    transition.m_LeftType = static_cast<CRdSesData::BroadenType>(a.m_nLeftBroadenType);
    transition.m_RightType = static_cast<CRdSesData::BroadenType>(a.m_nRightBroadenType);
    // Copies the stake model, which must already have been rebuilt from the broken pieces.
    transition.m_Stake = road;
    transition.m_nTag = kind;
    return transition;
}

void DrawPieces(const SptIdEptArray& pieces, int from, int to, const HDM::CSesData& section,
                RoadPub::RoadGrade grade, double speed, const CString& name, AcDbObjectIdArray& created) {
    CXzdlSegment layout;
    // Pairing the section with itself always compares as the same, which turns a single section
    // into a segment layout. That segment has no length; the stake ranges come from the pieces.
    if (!SectionPairToSegment(section, section, layout)) return;
    for (int i = from; i <= to; ++i)
        RoadPub::LineToRoad(pieces[i], layout, grade, speed, name, true, created);
}

// One section pair A–B over the pieces: the pieces o..e drawn, a pending
// transition where A and B differ.
void ConvertPair(const HDM::CSesData& a, const HDM::CSesData& b, double prec, const SptIdEptArray& pieces,
                 const CRoadStake& road, RoadPub::RoadGrade grade, double speed, const CString& name,
                 bool interactive, AcDbObjectIdArray& created, CArray<CDllfbk, const CDllfbk&>& pending) {
    const int count = static_cast<int>(pieces.GetSize());
    if (interactive) acedSetStatusBarProgressMeter(kConvertProgress, 0, count);
    // Index of the piece that starts at A, or -1 until one is found. With pair 100–200 and pieces
    // 0–100, 100–150, 150–200 and 200–300, the run becomes first = 1 and last = 2.
    int first = -1;
    for (int m = 0; m < count; ++m) {
        CheckBreakOff(m);
        double z0 = 0.0, z1 = 0.0;
        if (!PieceRange(pieces[m].id, z0, z1)) continue;
        double low = z0, high = z1;
        if (RoadPub::InterSection(low, high, a.m_dStake, b.m_dStake) != 1) continue;
        const bool startsAtA = std::fabs(z0 - a.m_dStake) < prec;
        const bool endsAtB = std::fabs(z1 - b.m_dStake) < prec;
        if (startsAtA) first = m;
        // Goes on until a piece ends at B; without a piece starting at A nothing is drawn for the
        // pair.
        if (!endsAtB || first < 0) continue;
        const int last = m;
        if (IsSameSection(a, b)) {
            DrawPieces(pieces, first, last, a, grade, speed, name, created);
        } else if (first == 0 && last == count - 1) {
            // one transition over the whole road: nothing is drawn
        } else if (first == 0) {
            // No piece lies before the run, so its own first piece, drawn with A, serves as the
            // road before. With five pieces and a run of 0–1, the transition joins pieces 0 and 2.
            DrawPieces(pieces, first, last, a, grade, speed, name, created);
            pending.Add(PendingTransition(a, b, pieces[first].id, pieces[last + 1].id, kStartTransition, road));
        } else if (last != count - 1) {
            // Pieces exist on both sides: of five, a run of 2 alone gives a transition between
            // pieces 1 and 3.
            DrawPieces(pieces, first, last, a, grade, speed, name, created);
            pending.Add(
                PendingTransition(a, b, pieces[first - 1].id, pieces[last + 1].id, kInnerTransition, road));
        } else {
            // No piece lies after the run, so it is drawn with B and its last piece serves as the
            // road after: of five, a run of 4 gives pieces 3 and 4.
            DrawPieces(pieces, first, last, b, grade, speed, name, created);
            pending.Add(PendingTransition(a, b, pieces[first - 1].id, pieces[last].id, kEndTransition, road));
        }
        break;
    }
    actrTransactionManager->queueForGraphicsFlush();
    actrTransactionManager->flushGraphics();
    acedUpdateDisplay();
    // VIEWRES sets how finely curves are displayed and is raised for the joining below; "Y"
    // answers its fast zoom prompt.
    acedCommand(RTSTR, L"VIEWRES", RTSTR, L"Y", RTSTR, kConvertJoinResolution, RTNONE);
    if (interactive) acedSetStatusBarProgressMeter(kJoinProgress, 0, count > 1 ? count - 1 : 0);
    // Joins all neighbours along the road, not just this pair's run, so it repeats for each
    // section pair. Four pieces need three joins.
    for (int j = 0; j + 1 < count; ++j) {
        CheckBreakOff(j);
        RoadPub::RoadConnect(pieces[j], pieces[j + 1]);
    }
    acedCommand(RTSTR, L"VIEWRES", RTSTR, L"Y", RTSTR, kConvertPlainResolution, RTNONE);
}

void AppendClones(const AcDbObjectIdArray& ids, AcArray<void*>& output) {
    for (int i = 0; i < ids.length(); ++i) {
        // Opens curves only; an id of another entity kind, or one already erased, is skipped.
        AcDbObjectPointer<AcDbCurve> curve(ids[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        if (AcRxObject* clone = curve->clone()) output.append(clone);
    }
}

} // namespace

bool PrepareWidthTransition(CDllfbk& transition) {
    const double prec = DL::GetDoublePrec(-1);
    const CRoadStake& road = transition.m_Stake;
    if (!PieceRange(transition.m_idAxis1, transition.m_dZh1Start, transition.m_dZh1End) ||
        !PieceRange(transition.m_idAxis2, transition.m_dZh2Start, transition.m_dZh2End))
        return false;
    // The end of the piece before is compared with the start of the piece after, so adjoining
    // pieces give false.
    transition.m_bGap = std::fabs(transition.m_dZh2Start - transition.m_dZh1End) > prec;
    const double s = transition.m_dStartZh;
    const double t = transition.m_dEndZh;
    AcDbObjectId atStart, atEnd;
    if (!road.Zh_GetPt(s, transition.m_ptStart, atStart) || !road.Zh_GetPt(t, transition.m_ptEnd, atEnd))
        return false;
    road.GetRoadAng(s, transition.m_dStartAng);
    road.GetRoadAng(t, transition.m_dEndAng);
    // The reference points must fall on the pieces chosen in ConvertPair. For a transition from
    // 100 to 140 they are 100 and 141 at the road's start, 99 and 141 inside it, and 99 and 139 at
    // its end, where the piece after is the last one before 140.
    double first = s;
    double second = t + kReferenceStep;
    if (transition.m_nTag == kInnerTransition) {
        first = s - kReferenceStep;
    } else if (transition.m_nTag == kEndTransition) {
        first = s - kReferenceStep;
        second = t - kReferenceStep;
    }
    const auto readRoad = [&](AcDbObjectId piece, double stake, Road& out, int& left, int& right) {
        AcGePoint3d point;
        AcDbObjectId holder;
        ads_name name;
        if (!road.Zh_GetPt(stake, point, holder) || acdbGetAdsName(name, piece) != Acad::eOk) return false;
        // A result of 3 is the only one accepted; it means that both side indices were found.
        return out.GetRoadEnt(name, point, false, -1, -1) && JckPub::GetLastRoadIndex(out, left, right) == 3;
    };
    return readRoad(transition.m_idAxis1, first, transition.m_Road1, transition.m_nRoad1LSide,
                    transition.m_nRoad1RSide) &&
           readRoad(transition.m_idAxis2, second, transition.m_Road2, transition.m_nRoad2LSide,
                    transition.m_nRoad2RSide);
}

bool ConvertLinesToRoad(HDM::CSesDataArray& sections, RoadPub::RoadGrade grade, double speed,
                        const CString& roadName, CRoadStake& road, AcArray<void*>* output, bool interactive) {
    if (!road.StakeInfoIsOk() || sections.GetSize() < 2) return false;
    const bool preview = !interactive;
    const double prec = DL::GetDoublePrec(-1);
    // Must be built before CopyPieces, which adds to the current space. As a local it is destroyed
    // after erasePreview has run, on each return below.
    const PreviewTileMode tileMode(preview);
    SptIdEptArray pieces;
    pieces.Append(road.m_arrPiece);
    AcDbObjectIdArray ids;
    if (preview) {
        CopyPieces(pieces, ids);
    } else {
        // Interactive runs work on the drawing's own pieces, which is why erasePreview must do
        // nothing for them.
        for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
            ids.append(pieces[i].id);
    }
    AcDbObjectIdArray created;
    // A preview leaves the drawing as it was however it ends.
    const auto erasePreview = [&] {
        if (!preview) return;
        Tarvel::eraseEntities(created);
        Tarvel::eraseEntities(ids);
    };
    // Runs before the transaction starts, so this failure can return without ending one.
    if (BreakAtSections(sections, prec, pieces, ids) == BreakResult::kFailed) {
        acutPrintf(L"\n桩号段拆分失败!");
        erasePreview();
        return false;
    }
    // Later stake lookups must find the broken pieces. In preview these are the temporary copies,
    // erased before the function returns, so the caller should pass a road it does not need
    // afterwards.
    road.Set(ids, false);
    actrTransactionManager->startTransaction();
    bool built = false;
    try {
        CArray<CDllfbk, const CDllfbk&> pending;
        for (INT_PTR c = 1; c < sections.GetSize(); ++c) {
            if (std::fabs(sections[c].m_dStake - sections[c - 1].m_dStake) <= road::kSameStake) continue;
            ConvertPair(sections[c - 1], sections[c], prec, pieces, road, grade, speed, roadName, interactive,
                        created, pending);
        }
        // Waits until all pairs are drawn, because the road after a transition usually belongs to
        // a later pair.
        for (INT_PTR i = 0; i < pending.GetSize(); ++i) {
            CDllfbk transition = pending[i];
            if (!PrepareWidthTransition(transition)) {
                DebugPrintf(L"\n渐变段 %.3f-%.3f: 前后道路未找到,不绘制", transition.m_dStartZh, transition.m_dEndZh);
                // A transition that cannot be prepared is logged and left out; the road still
                // counts as built.
                continue;
            }
            transition.dllfbk_0();
            // Without this a preview would neither hand the transition's entities to the caller
            // nor erase them.
            created.append(transition.m_NewIds);
        }
        built = true;
    } catch (const ConversionError&) {
        acutPrintf(L"\n CAD错误！");
    } catch (Acad::ErrorStatus) {
        // No handler rethrows, so the transaction is ended and the preview erased after any of
        // these failures.
        acutPrintf(L"\n CAD错误！");
    } catch (...) {
        acutPrintf(L"未知错误！");
    }
    // Ended, not aborted, even after a failure: partial work stays for the interactive caller to
    // undo, while a preview erases its own below.
    actrTransactionManager->endTransaction();
    if (interactive) acedRestoreStatusBar();
    // The clones must be taken before erasePreview, since erased entities no longer open for
    // reading.
    if (built && preview && output != nullptr) {
        AppendClones(created, *output);
        AppendClones(ids, *output);
    }
    erasePreview();
    return built;
}
