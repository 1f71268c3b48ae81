// The profile drawing job: its defaults, the entity tags, the sheet cutting
// and the extension of grade points over the drawing range.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include "db/adsdef.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "modulekit/rbchain.h"

#include <cmath>

namespace gradeworks {

const wchar_t* const kProfileLayers[kProfileLayerCount] = {
    kDesignLineLayer, kGroundLineLayer, kElevationGridLayer, kHeaderLayer,  L"纵断_分栏线",  L"纵断_分栏文字",
    L"纵断_变坡点",   L"纵断_交叉口",   L"纵断_平面线形",    L"纵断_标注", L"纵断_切线", L"纵断_街沟"};

namespace {

RulerSpanQuestion& CurrentRulerSpanQuestion() {
    static RulerSpanQuestion question = nullptr;
    return question;
}

// Sheets are cut at whole 10 m and are at least that long.
constexpr int kSheetBreakStep = 10;
// A sheet end beyond the grade line's first or last point by more than this
// (metres of chainage) extends the line level to it.
constexpr double kGradeExtendTol = 0.0001;

double FloorToSheetStep(double stake) { return std::floor(stake / kSheetBreakStep) * kSheetBreakStep; }

} // namespace

RulerSpanQuestion SetRulerSpanQuestion(RulerSpanQuestion question) {
    const RulerSpanQuestion before = CurrentRulerSpanQuestion();
    CurrentRulerSpanQuestion() = question;
    return before;
}

RulerSpanQuestion GetRulerSpanQuestion() { return CurrentRulerSpanQuestion(); }

DimFontStyle::DimFontStyle() : m_strNatureLine(L"自然线"), m_strDesignLine(L"设计线") {
    CString style;
    DL::GetTextStyle(style);
    m_strFontStyleN = style;
    m_strFontStyleD = style;
}

CZdmDraw::CZdmDraw() = default;
CZdmDraw::~CZdmDraw() = default;

double CZdmDraw::RulerDivision() const {
    const double d = m_Set.m_bRulerGrad ? m_Set.m_dRulerGrad : 1.0;
    return d > 0 ? d : 1.0;
}

double CZdmDraw::GridDivision() const {
    const double g = m_Set.m_bGridGrad ? m_Set.m_dGridGrad : 1.0;
    return g > 0 ? g : 1.0;
}

bool CZdmDraw::TagObject(AcDbObject* object, short kind) const {
    if (object == nullptr) return false;
    if (!object->isWriteEnabled() && object->upgradeOpen() != Acad::eOk) return false;
    acdbRegApp(m_strSheetHandle, object->database());
    modulekit::RbChain data(acutBuildList(1001, m_strSheetHandle.GetString(), 1070, kind, 0));
    const Acad::ErrorStatus es = object->setXData(data.get());
    if (es != Acad::eOk) {
        DebugPrintf(L"\nunexpect setxdata failed:%d", static_cast<int>(es));
        return false;
    }
    return true;
}

bool CZdmDraw::TagEntity(AcDbObjectId id, short kind) const {
    AcDbObject* object = nullptr;
    if (id.isNull() || acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk || object == nullptr) return false;
    const bool tagged = TagObject(object, kind);
    object->close();
    return tagged;
}

bool CZdmDraw::TagEntities(const AcDbObjectIdArray& ids, short kind) const {
    for (int i = 0; i < ids.length(); ++i)
        TagEntity(ids[i], kind);
    return true;
}

std::vector<double> CutSheets(double start, double end, const ZdmDrawSet& set) {
    std::vector<double> breaks{start};
    const bool firstSheet = set.m_bFirstStake != 0;
    const double first = set.m_dFirstStake;
    if (firstSheet && first > start && first < end && !KV::IsDoubleEQ(first, start, road::kSameStake) &&
        !KV::IsDoubleEQ(first, end, road::kSameStake))
        breaks.push_back(first);
    const int length = set.m_nSplitLength > kSheetBreakStep
                           ? set.m_nSplitLength / kSheetBreakStep * kSheetBreakStep
                           : kSheetBreakStep;
    const double eps = DL::GetDoublePrec(-1);
    const double from = breaks.back();
    for (int i = 1;; ++i) {
        const double next = from + static_cast<double>(i) * length;
        if (!(next < end - eps)) break;
        breaks.push_back(next);
    }
    breaks.push_back(end);
    // Inner breaks at whole 10 m, floored (truncation would put the break
    // of a negative stake onto the next one); the first sheet's own end
    // stays as given.
    for (size_t i = 1; i + 1 < breaks.size(); ++i) {
        if (i == 1 && firstSheet) continue;
        breaks[i] = FloorToSheetStep(breaks[i]);
    }
    return breaks;
}

void ExtendGradePoints(ZDM::CBgsDataArray& points, double startStake, double endStake) {
    if (points.GetSize() == 0) return;
    if (startStake + kGradeExtendTol < points[0].stake)
        points.InsertAt(0, ZDM::CBgsData(startStake, points[0].elevation, 0));
    const ZDM::CBgsData last = points[points.GetSize() - 1];
    if (endStake - kGradeExtendTol > last.stake) points.Add(ZDM::CBgsData(endStake, last.elevation, 0));
}

} // namespace gradeworks
