// The sketch object: its fields, the coordinate mapping, binding to a ruler
// and the segment list's operations.
#include "sawgutter/sketch/sketchentity.h"
#include "sawgutter/sketch/sketchmap.h"
#include "sketchrecords.h"

#include "roadcore/frame/drawsettings.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "dbframe/messages.h"
#include "drafting/entcreate.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"

#include <algorithm>

namespace sawgutter {

// --- chains on the owner ------------------------------------------------------

std::vector<CString> RecordKeys(AcDbObjectId owner) {
    std::vector<CString> keys;
    AcDbObject* object = nullptr;
    if (owner.isNull() || acdbOpenObject(object, owner, AcDb::kForRead) != Acad::eOk) return keys;
    const AcDbObjectId dictId = object->extensionDictionary();
    object->close();
    AcDbDictionary* dict = nullptr;
    if (dictId.isNull() || acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return keys;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next())
        keys.emplace_back(it->name());
    delete it;
    dict->close();
    return keys;
}

bool FirstTextOf(AcDbObjectId entity, const wchar_t* app, CString& text) {
    AcDbObject* object = nullptr;
    if (entity.isNull() || acdbOpenObject(object, entity, AcDb::kForRead) != Acad::eOk) return false;
    resbuf* data = object->xData(app);
    object->close();
    bool found = false;
    for (const resbuf* item = data; item != nullptr; item = item->rbnext)
        if (item->restype == 1000) {
            text = item->resval.rstring != nullptr ? item->resval.rstring : L"";
            found = true;
            break;
        }
    acutRelRb(data);
    return found;
}

bool IsRuler(AcDbObjectId entity) {
    return static_cast<bool>(ReadRecord(entity, kSketchParamKey));
}

int RulerNamedBy(AcDbObjectId entity, AcDbObjectId& ruler, bool fallbacks, bool* usedFallback) {
    ruler = AcDbObjectId();
    if (usedFallback != nullptr) *usedFallback = false;
    const auto named = [](const CString& text) { return !text.IsEmpty() && text.CompareNoCase(L"0") != 0; };
    CString text;
    if (!FirstTextOf(entity, kRulerTagApp, text)) return -1;
    if (!named(text) && fallbacks) {
        if (usedFallback != nullptr) *usedFallback = true;
        if (!FirstTextOf(entity, kDesignLineApp, text)) return -1;
        if (!named(text) && !FirstTextOf(entity, kTableHeadApp, text)) return -1;
    }
    if (!named(text)) return 0;
    AcDbObjectId id;
    if (Tarvel::handleStrToObjId(acdbHostApplicationServices()->workingDatabase(), text, id, true) != Acad::eOk)
        return 0;
    ruler = id;
    return 1;
}

// --- the object ---------------------------------------------------------------

CZZCSketchMap::CZZCSketchMap() {
    int decimals = 0;
    if (DL::GetDimPrec(decimals)) m_nPrecision = decimals;
    m_strNumberFormat.Format(L"%%.%df", m_nPrecision);
}

CZZCSketchMap::~CZZCSketchMap() = default;

void CZZCSketchMap::SetStakeCode(const CString& code) {
    m_strStakeCode = code;
    m_brokenChain.SetStakeCode(code);
}

void CZZCSketchMap::SetDataFiles(const CString& bgs, const CString& hdm, const CString& cg, const CString& jk,
                                 const CString& jg) {
    m_strBgsFile = bgs;
    m_strHdmFile = hdm;
    m_strCgFile = cg;
    m_strJkFile = jk;
    m_strJgFile = jg;
    m_dHScale = 1.0;
    m_dVScale = 10.0;
}

void CZZCSketchMap::SetStakeRange(double start, double end) {
    m_dStartStake = start;
    m_dEndStake = end;
}

void CZZCSketchMap::SetHeightRange(int minimum, int maximum) {
    m_nMinHeight = minimum;
    m_nMaxHeight = maximum;
}

double CZZCSketchMap::XToStake(const AcGePoint3d& point) const {
    return (point.x - m_ptBase.x) / m_dHScale + m_dStartStake;
}

double CZZCSketchMap::YToElevation(const AcGePoint3d& point) const {
    return (point.y - m_ptBase.y) / m_dVScale + m_nMinHeight;
}

AcGePoint3d CZZCSketchMap::ToDrawingPoint(double stake, double elevation) const {
    return AcGePoint3d((stake - m_dStartStake) * m_dHScale + m_ptBase.x,
                       (elevation - m_nMinHeight) * m_dVScale + m_ptBase.y, 0);
}

AcGePoint3d CZZCSketchMap::GetRulerBasePoint() {
    AcDbPolyline* ruler = nullptr;
    if (!m_idRuler.isNull() && acdbOpenObject(ruler, m_idRuler, AcDb::kForRead) == Acad::eOk) {
        AcGePoint3d start;
        if (ruler->numVerts() > 0 && ruler->getPointAt(0, start) == Acad::eOk) m_ptBase = start;
        ruler->close();
    }
    return m_ptBase;
}

bool CZZCSketchMap::LoadFromRuler(AcDbObjectId ruler) {
    if (!ReadSketchParam(ruler)) {
        DebugPrintf(L"\n读取标尺参数失败!");
        return false;
    }
    m_segments.clear();
    if (!LoadSegments(m_segments)) DebugPrintf(L"\n没有分段信息!");
    return true;
}

void CZZCSketchMap::TagWithRuler(AcDbObjectId id) const {
    AcDbObject* object = nullptr;
    if (id.isNull() || acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return;
    Tarvel::CAppXdata tag(kRulerTagApp, object->database());
    tag.attach(acutBuildList(1000, m_strRulerHandle.GetString(), 0));
    tag.setXdata(object);
    object->close();
}

void CZZCSketchMap::EraseSegmentEntities(const CZZCSegData& segment) const {
    // The segment's gullies on the plan go with it, whichever command drew
    // them there.
    ZDM::CZZCSegMent points;
    ReadSegmentPoints(segment, points);
    std::vector<ZDM::StakeAndDist> offsets;
    ReadAxisDist(offsets);
    const std::vector<AcGePoint3d> places = PlanGullyPlaces(points, offsets);
    for (const AcDbObjectIdArray* ids : {&segment.m_arrPointIds, &segment.m_arrOtherIds})
        for (int i = 0; i < ids->length(); ++i) {
            const AcDbObjectId id = (*ids)[i];
            CString tag;
            const bool ours = FirstTextOf(id, kRulerTagApp, tag) && !m_strRulerHandle.IsEmpty() &&
                              tag.CompareNoCase(m_strRulerHandle) == 0;
            CString unused;
            const bool planGully = !ours && FirstTextOf(id, kPlaneApp, unused);
            if (!ours && !planGully) {
                DebugPrintf(L"\n 实体%s不属于此草图，未删除", Tarvel::objIdToHandleStr(id).GetString());
                continue;
            }
            Tarvel::eraseEntity(id);
        }
    ErasePlanSymbolsAt(m_strStakeCode, kGully, places);
    KV::FlushAcadGraphicsQueue();
}

bool CZZCSketchMap::DeleteSegment(const CZZCSegData& segment) {
    EraseSegmentEntities(segment);
    const double p = StakeTolerance();
    const auto same = std::find_if(m_segments.begin(), m_segments.end(), [&](const CZZCSegData& s) {
        return KV::IsDoubleEQ(s.m_dStartStk, segment.m_dStartStk, p) && KV::IsDoubleEQ(s.m_dEndStk, segment.m_dEndStk, p);
    });
    if (same != m_segments.end()) m_segments.erase(same);
    return WriteSegments(m_idRuler, m_segments);
}

bool CZZCSketchMap::LocateStakeInSegments(double stake, int& position, CZZCSegData& segment, CZZCSegData& next) {
    if (m_segments.empty()) return false;
    std::stable_sort(m_segments.begin(), m_segments.end(),
                     [](const CZZCSegData& a, const CZZCSegData& b) { return a.m_dStartStk < b.m_dStartStk; });
    const double p = StakeTolerance();
    if (stake < m_segments.front().m_dStartStk - p) {
        position = 1;
        segment = m_segments.front();
        return true;
    }
    if (stake > m_segments.back().m_dEndStk + p) {
        position = 2;
        segment = m_segments.back();
        return true;
    }
    for (const CZZCSegData& s : m_segments)
        if (s.m_dStartStk - p < stake && stake < s.m_dEndStk + p) {
            position = 3;
            segment = s;
            return true;
        }
    for (std::size_t i = 1; i < m_segments.size(); ++i)
        if (m_segments[i].m_dStartStk - p > stake) {
            position = 4;
            segment = m_segments[i - 1];
            next = m_segments[i];
            return true;
        }
    return true;
}

bool CZZCSketchMap::FindSegmentOfPoint(AcDbObjectId id, CZZCSegData& segment) const {
    for (const CZZCSegData& s : m_segments)
        if (s.m_arrPointIds.contains(id)) {
            segment = s;
            return true;
        }
    return false;
}

} // namespace sawgutter
