#include "junctionwork/model/crosswayattr.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/regkey.h"
#include "dbframe/appxdata.h"

#include "base/winconst.h"
#include "db/dbmain.h"
#include "ge/getol.h"
#include "win/registry.h"

#include <algorithm>
#include <cmath>

namespace junctionwork {
namespace {

constexpr int kVersionTag = 20000;
constexpr int kParamsTag = 20001;
constexpr int kDesignTag = 20002;
constexpr int kFirstRoadTag = 20003;
constexpr int kAdvancedTag = 30001;
constexpr int kStoredVersion = 2;

CString ReadModuleValue(const wchar_t* value) {
    CString text;
    CKey key;
    if (key.Open(HKEY_CURRENT_USER, ModuleRegKey(), KEY_READ) != 0) key.GetStringValue(text, value);
    return text;
}

void ReadRoad(Tarvel::CXdataListIterator& it, CCrosswayRoad& road) {
    it.getString(road.m_strName);
    it.getReal(road.m_dCrossSlope);
    it.getPoint(road.m_ptEntry, 1011);
    for (AcGePoint3d& point : road.m_ptLeft)
        it.getPoint(point, 1011);
    for (AcGePoint3d& point : road.m_ptRight)
        it.getPoint(point, 1011);
    it.getInteger(road.m_nMainRoad);
}

} // namespace

CString ModuleRegKey() {
    CString key;
    key.Format(L"%s\\junctionwork", g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->RegPath() : L"");
    return key;
}

CString AdvancedPassPhrase() {
    CString phrase = ReadModuleValue(kPassPhraseValue);
    return phrase.IsEmpty() ? CString(kDefaultPassPhrase) : phrase;
}

bool IsAdvancedEnabled() {
    return ReadModuleValue(kAdvancedValue) == L"True";
}

CCrosswayAttribute::CCrosswayAttribute() : m_bAdvanced(IsAdvancedEnabled()) {}

CCrosswayAttribute::~CCrosswayAttribute() = default;

CCrosswayRoad* CCrosswayAttribute::Road(int index) const {
    return index >= 0 && index < RoadCount() ? m_roads[static_cast<size_t>(index)].get() : nullptr;
}

const wchar_t* CCrosswayAttribute::GetRoadName(int index) const {
    const CCrosswayRoad* road = Road(index);
    return road != nullptr ? static_cast<const wchar_t*>(road->m_strName) : nullptr;
}

int CCrosswayAttribute::FindRoad(const CCrosswayRoad* road) const {
    for (int i = 0; i < RoadCount(); ++i)
        if (m_roads[static_cast<size_t>(i)].get() == road) return i;
    return -1;
}

int CCrosswayAttribute::RemoveRoad(CCrosswayRoad* road) {
    const int index = FindRoad(road);
    if (index >= 0) m_roads.erase(m_roads.begin() + index);
    return index;
}

void CCrosswayAttribute::RemoveAllRoads() {
    m_roads.clear();
}

CCrosswayRoad* CCrosswayAttribute::AddRoad(std::unique_ptr<CCrosswayRoad> road) {
    if (!road) return nullptr;
    m_roads.push_back(std::move(road));
    return m_roads.back().get();
}

bool CCrosswayAttribute::ReadXdata(const AcDbObject* entity) {
    RemoveAllRoads();
    if (entity == nullptr) return false;
    Tarvel::CAppXdata xdata(kAttributeApp, entity->database());
    xdata.getXdata(entity);
    Tarvel::CXdataList versionList, params, design, advanced;
    int version = 0;
    if (xdata.getList(kVersionTag, versionList)) {
        Tarvel::CXdataListIterator it(versionList);
        it.getInteger(version);
    } else if (xdata.getList(kDesignTag, design)) {
        version = 2;
    } else if (xdata.getList(kParamsTag, params)) {
        version = 1;
    } else {
        return false;
    }
    if (version != 1 && version != 2) return false; // a layout this module does not know
    m_nVersion = version;
    if (xdata.getList(kParamsTag, params)) {
        Tarvel::CXdataListIterator it(params);
        it.getInteger(m_nPavement);
        it.getReal(m_dBoardLength);
        it.getReal(m_dBoardWidth);
        it.getReal(m_dMinBoardLength);
        it.getReal(m_dContourInterval);
        if (version == 2) {
            it.getReal(m_dMaxCrossSlope);
            it.getReal(m_dCircleRatio);
            it.getInteger(m_nDigitsBeforePoint);
            it.getReal(m_dTextHeight);
            it.getReal(m_dTextDistance);
            it.getInteger(m_nAngleControl);
            it.getReal(m_dTextAngle);
        }
    }
    if (version == 1) return true;
    if (xdata.getList(kDesignTag, design)) {
        Tarvel::CXdataListIterator it(design);
        it.getString(m_strName);
        it.getPoint(m_ptCentre, 1011);
        it.getInteger(m_nCrownType);
        it.getReal(m_dCalcLineStep);
        it.getReal(m_dCalcLineSpacing);
        it.getInteger(m_nContourMethod);
        int label = 0;
        m_bLabelContours = it.getInteger(label) && label != 0;
        it.getReal(m_dParabolaPower);
    }
    if (xdata.getList(kAdvancedTag, advanced)) {
        Tarvel::CXdataListIterator it(advanced);
        it.getInteger(m_nInterpolation);
        it.getInteger(m_nFitSurface);
        it.getInteger(m_nMinGridSpacing);
        it.getInteger(m_nContourType);
        it.getInteger(m_nCornerMethod);
    }
    for (int tag = kFirstRoadTag;; ++tag) {
        Tarvel::CXdataList list;
        if (!xdata.getList(tag, list)) break;
        auto road = std::make_unique<CCrosswayRoad>();
        Tarvel::CXdataListIterator it(list);
        ReadRoad(it, *road);
        const double plan = std::hypot(road->m_ptEntry.x - m_ptCentre.x, road->m_ptEntry.y - m_ptCentre.y);
        // A road whose entry lies on the centre has no grade to speak of.
        road->m_dGrade = plan > ge::kZeroLength ? (road->m_ptEntry.z - m_ptCentre.z) / plan : 0.0;
        AddRoad(std::move(road));
    }
    return true;
}

bool CCrosswayAttribute::WriteXdata(AcDbObject* entity) const {
    if (entity == nullptr) return false;
    if (!entity->isWriteEnabled()) entity->upgradeOpen();
    Tarvel::CAppXdata xdata(kAttributeApp, entity->database());
    Tarvel::CXdataList version;
    version.appendInteger(kStoredVersion);
    xdata.setList(kVersionTag, version);
    Tarvel::CXdataList params;
    params.appendInteger(m_nPavement);
    for (double value : {m_dBoardLength, m_dBoardWidth, m_dMinBoardLength, m_dContourInterval, m_dMaxCrossSlope,
                         m_dCircleRatio})
        params.appendReal(value);
    params.appendInteger(m_nDigitsBeforePoint);
    params.appendReal(m_dTextHeight);
    params.appendReal(m_dTextDistance);
    params.appendInteger(m_nAngleControl);
    params.appendReal(m_dTextAngle);
    xdata.setList(kParamsTag, params);
    Tarvel::CXdataList design;
    design.appendString(m_strName);
    design.appendPosition(m_ptCentre);
    design.appendInteger(m_nCrownType);
    design.appendReal(m_dCalcLineStep);
    design.appendReal(m_dCalcLineSpacing);
    design.appendInteger(m_nContourMethod);
    design.appendInteger(m_bLabelContours ? 1 : 0);
    design.appendReal(m_dParabolaPower);
    xdata.setList(kDesignTag, design);
    Tarvel::CXdataList advanced;
    for (int value : {m_nInterpolation, m_nFitSurface, m_nMinGridSpacing, m_nContourType, m_nCornerMethod})
        advanced.appendInteger(value);
    xdata.setList(kAdvancedTag, advanced);
    // Every road: the reader takes them until a tag is missing.
    for (int i = 0; i < RoadCount(); ++i) {
        const CCrosswayRoad& road = *m_roads[static_cast<size_t>(i)];
        Tarvel::CXdataList list;
        list.appendString(road.m_strName);
        list.appendReal(road.m_dCrossSlope);
        list.appendPosition(road.m_ptEntry);
        for (const AcGePoint3d& point : road.m_ptLeft)
            list.appendPosition(point);
        for (const AcGePoint3d& point : road.m_ptRight)
            list.appendPosition(point);
        list.appendInteger(road.m_nMainRoad);
        xdata.setList(kFirstRoadTag + i, list);
    }
    xdata.setXdata(entity);
    return true;
}

} // namespace junctionwork
