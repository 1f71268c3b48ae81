// The sheet boundary marks and their drag (boundarymarks.h).
#include "planworks/sheets/boundarymarks.h"
#include "planworks/boards/planhost.h"
#include "planworks/sheets/sheetcut.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace planworks {
namespace {

// Draws the start and end stake of each sheet segment as marks across the road and lets the user
// pick and drag them to new stakes. DragSegments is the entry: it clears the mark layer, draws the
// marks, builds one cut for each segment end and passes both lists to PickAndDragBoundaryMarks.
// Xdata under the style's app name links drawing and lists: DrawBoundaryMark writes stake, side
// and segment range, and TagOf reads them back to find the cut behind a picked entity. The
// segments themselves change only through the pointer given to the jig.
constexpr const wchar_t* kMarkLayer = L"VORL_FGZH";
constexpr Adesk::UInt16 kMarkColour = 2;
constexpr double kMarkHalf = 25;
constexpr double kMarkJigLength = 100;

// Every layer's on/off state, put back when it goes.
class MarkLayerStates {
public:
    // Ids are kept instead of open records, so each record is closed again and can be opened for
    // writing while the snapshot lives. Without a database or layer table the list stays empty and
    // the destructor does nothing.
    MarkLayerStates() {
        AcDbDatabase* db = KV::GetCurDWGPtr();
        AcDbLayerTable* table = nullptr;
        if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
        AcDbLayerTableIterator* it = nullptr;
        if (table->newIterator(it) == Acad::eOk) {
            for (; !it->done(); it->step()) {
                AcDbLayerTableRecord* layer = nullptr;
                if (it->getRecord(layer, AcDb::kForRead) != Acad::eOk) continue;
                m_states.emplace_back(layer->objectId(), layer->isOff());
                layer->close();
            }
            delete it;
        }
        table->close();
    }
    // A layer that no longer opens is skipped, and one created after the snapshot keeps the state
    // it has.
    ~MarkLayerStates() {
        for (const auto& [id, off] : m_states) {
            AcDbLayerTableRecord* layer = nullptr;
            if (acdbOpenObject(layer, id, AcDb::kForWrite) != Acad::eOk) continue;
            layer->setIsOff(off);
            layer->close();
        }
    }
    MarkLayerStates(const MarkLayerStates&) = delete;
    MarkLayerStates& operator=(const MarkLayerStates&) = delete;

private:
    std::vector<std::pair<AcDbObjectId, bool>> m_states;
};

void EraseMark(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return;
    e->erase();
    e->close();
}

} // namespace

CSheetBoundaryMarks::CSheetBoundaryMarks(const CRoadStake& road, const AcDbObjectIdArray& pieces, double roadStart,
                                         double roadEnd, const BoundaryMarkStyle& style)
    : m_road(road), m_pieces(pieces), m_dStart(roadStart), m_dEnd(roadEnd), m_style(style) {}

void CSheetBoundaryMarks::DrawBoundaryMark(double stake, double from, double to, bool isStart, int k) const {
    AcGePoint3d at;
    AcDbObjectId piece;
    double angle = 0;
    if (!m_road.Zh_GetPt(stake, at, piece) || !m_road.GetRoadAng(stake, angle)) return;
    CString text = DL::StakeToDimStr(stake, &m_style.referenceStake, CString(), CString());
    const CString settings = DL::GetIniVal(L"基本参数", L"1000 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3", L"桩号标注设置");
    if (KV::GetWordFromStr(settings, 9, L' ') == L"1") text = m_style.stakeCode + text;
    CString label;
    label.Format(L"%d %s", k, text.GetString());
    // The unit vector a quarter turn left of the road angle (radians). With angle 0 and the point
    // at the origin, a is (0, 25) and b is (0, -25), so the labels are turned by -90 degrees and
    // their upper side faces +x. Bottom alignment then puts a start label ahead of the line and
    // top alignment puts an end label behind it.
    const AcGeVector3d across(-std::sin(angle), std::cos(angle), 0);
    const AcGePoint3d a = at + across * kMarkHalf, b = at - across * kMarkHalf;
    const double rotation = std::atan2(b.y - a.y, b.x - a.x);
    MakePlanLayer(kMarkLayer, false);
    std::vector<AcDbEntity*> made;
    made.push_back(new AcDbLine(a, b));
    for (const AcGePoint3d& end : {a, b}) {
        auto* t = new AcDbText();
        t->setTextString(label);
        t->setHeight(2 * m_style.textHeight);
        t->setRotation(rotation);
        t->setHorizontalMode(AcDb::kTextCenter);
        t->setVerticalMode(isStart ? AcDb::kTextBottom : AcDb::kTextTop);
        t->setPosition(end);
        // A text that is not left-and-baseline justified is placed by its alignment point, so
        // setting the position alone would not be enough.
        t->setAlignmentPoint(end);
        made.push_back(t);
    }
    for (AcDbEntity* e : made) {
        e->setLayer(kMarkLayer);
        e->setColorIndex(kMarkColour);
        AcDbObjectId id;
        if (DL::postToDatabase(e, true, id) != Acad::eOk) {
            // The entity still belongs to this code when posting fails; once posted, it is reached
            // only through its id.
            delete e;
            continue;
        }
        // The line and both labels get the same four values, so picking any one of them identifies
        // the mark.
        OxData data(id);
        data.SetxData(m_style.app, 1040, stake);
        data.SetxData(m_style.app, 1070, isStart ? 1 : 0);
        data.SetxData(m_style.app, 1041, from);
        data.SetxData(m_style.app, 1042, to);
    }
}

// Reading stops at the first missing value, so on false the outputs may be partly filled and must
// not be used.
bool CSheetBoundaryMarks::TagOf(AcDbObjectId id, double& stake, int& start, double& from, double& to) const {
    OxData data(id);
    // Each read gives the value's index, -1 when it is missing.
    return data.GetxData(m_style.app, 1040, stake) >= 0 && data.GetxData(m_style.app, 1070, start) >= 0 &&
           data.GetxData(m_style.app, 1041, from) >= 0 && data.GetxData(m_style.app, 1042, to) >= 0;
}

void CSheetBoundaryMarks::EraseBoundaryMarks(const AcDbObjectIdArray& picked) const {
    const double prec = DL::GetDoublePrec(-1);
    struct MarkTag {
        double stake, from, to;
        int start;
    };
    // The tags are read before anything is erased, because they are needed to find the unpicked
    // parts of the same marks.
    std::vector<MarkTag> tags;
    for (const AcDbObjectId& id : picked) {
        MarkTag tag{};
        if (TagOf(id, tag.stake, tag.start, tag.from, tag.to)) tags.push_back(tag);
    }
    // Selection filters match strings as wildcard patterns, so the app name is escaped to stand
    // for itself.
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"LINE,TEXT", -3, 1001, DL::EscapeWildcards(m_style.app).GetString(), 0));
    Tarvel::CAcSelSet all;
    AcDbObjectIdArray tagged;
    if (all.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) all.asArray(tagged);
    const auto same = [prec](double a, double b) { return std::fabs(a - b) < prec; };
    for (const AcDbObjectId& id : tagged) {
        MarkTag tag{};
        if (picked.contains(id) || !TagOf(id, tag.stake, tag.start, tag.from, tag.to)) continue;
        // All four values must agree. Sheets 0 to 200 and 200 to 400 both have a mark at 200, told
        // apart only by side and range.
        for (const MarkTag& t : tags)
            if (same(t.stake, tag.stake) && t.start == tag.start && same(t.from, tag.from) && same(t.to, tag.to)) {
                EraseMark(id);
                break;
            }
    }
    for (const AcDbObjectId& id : picked)
        EraseMark(id);
}

int CSheetBoundaryMarks::PickAndDragBoundaryMarks(std::vector<CutStk>& cuts, std::vector<StakeSeg>& segs) const {
    if (cuts.empty()) return kBoundaryDragCancelled;
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,TEXT", 8, kMarkLayer, 0));
    Tarvel::CAcSelSet set;
    // Any status other than a selection, Enter or a cancel asks again.
    for (;;) {
        const auto status = set.userSelect(m_style.prompt, nullptr, filter.get());
        if (status == Tarvel::CAcSelSet::kSelected) break;
        if (status == Tarvel::CAcSelSet::kEmpty) return kBoundaryDragDone; // Enter: nothing moved
        if (status == Tarvel::CAcSelSet::kCanceled) return kBoundaryDragCancelled;
    }
    AcDbObjectIdArray picked;
    set.asArray(picked);
    const double prec = DL::GetDoublePrec(-1);
    std::vector<int> chosen;
    for (const AcDbObjectId& id : picked) {
        double stake = 0, from = 0, to = 0;
        int start = 0;
        if (!TagOf(id, stake, start, from, to)) continue;
        for (size_t i = 0; i < cuts.size(); ++i) {
            // The segment number is used as an index, so the cuts must have been built from this
            // same segment list.
            const StakeSeg& seg = segs[static_cast<size_t>(cuts[i].m_nSeg)];
            if (std::fabs(seg.start - from) < prec && std::fabs(seg.end - to) < prec &&
                cuts[i].m_bStart == (start == 1)) {
                bool listed = false;
                for (const int c : chosen)
                    listed = listed || c == static_cast<int>(i);
                // A window pick usually brings in the line and both labels of a mark, and its cut
                // must be listed once.
                if (!listed) chosen.push_back(static_cast<int>(i));
                break;
            }
        }
    }
    EraseBoundaryMarks(picked);
    CCTXJig jig;
    jig.SetMarkLength(kMarkJigLength);
    jig.SetStartStake(m_dStart);
    jig.SetEndStake(m_dEnd);
    jig.SetRoad(m_pieces);
    jig.SetCutStakes(cuts, &segs);
    if (!jig.SetSelection(chosen) || !jig.DragCuts()) return kBoundaryDragCancelled;
    std::vector<CutStk> back;
    // One segment alone has two cuts, so fewer than two cannot describe a sheet. Until this point
    // the caller's cuts are unchanged.
    if (!jig.GetCutStakes(back) || back.size() < 2) return kBoundaryDragCancelled;
    cuts = back;
    return kBoundaryDragDone;
}

bool CSheetBoundaryMarks::DragSegments(std::vector<StakeSeg>& segs) const {
    // Clears marks a cancelled drag left behind, which could otherwise be picked together with the
    // new ones.
    KV::RemoveAllEntitiesOnLayer(kMarkLayer);
    std::vector<CutStk> cuts;
    for (size_t k = 0; k < segs.size(); ++k) {
        for (const bool start : {true, false}) {
            CutStk cut;
            cut.m_dStake = start ? segs[k].start : segs[k].end;
            m_road.GetRoadAng(cut.m_dStake, cut.m_dAngle);
            m_road.Zh_GetPt(cut.m_dStake, cut.m_ptPos, cut.m_idPiece);
            cut.m_nSeg = static_cast<int>(k);
            cut.m_bStart = start;
            cuts.push_back(cut);
            DrawBoundaryMark(cut.m_dStake, segs[k].start, segs[k].end, start, static_cast<int>(k) + 1);
        }
    }
    // The snapshot must come before SetLayersOff changes the layers, and after the marks are drawn
    // so that their layer is included. It is put back on both returns.
    const MarkLayerStates states;
    CStringArray shown;
    for (const wchar_t* layer : {L"XRoad", L"AXIS", L"Road", L"Road-1", kMarkLayer})
        shown.Add(layer);
    SetLayersOff(shown, false);
    if (PickAndDragBoundaryMarks(cuts, segs) != kBoundaryDragDone) return false;
    KV::RemoveAllEntitiesOnLayer(kMarkLayer);
    KV::FlushAcadGraphicsQueue();
    return true;
}

} // namespace planworks
