// The records on a sheet's anchor: the head record (the job's settings,
// label style and files, the sheet range and the run's group) and the stake
// record (the stake lists and the run's breaks).
#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "dbframe/appxdata.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <memory>
#include <type_traits>

namespace gradeworks {

namespace {

constexpr const wchar_t* kStakeInfoApp = L"StakeInfo";
constexpr int kHeadRangeTag = 2000;
constexpr int kHeadSetTag = 2001;
constexpr int kHeadStyleTag = 2002;
constexpr int kHeadFilesTag = 2004;
constexpr int kHeadVersion = 90;
constexpr int kStakeListTag = 2100;
constexpr int kCrossStakesTag = 2101;
constexpr int kStakeRangeTag = 2102;
constexpr int kBreaksTag = 2103;

// The settings' 21 fields in record order.
template <class Set, class Fn> void ForEachSetField(Set& set, Fn&& fn) {
    fn(set.m_nSheetSize);
    fn(set.m_bFirstStake);
    fn(set.m_dFirstStake);
    fn(set.m_dLayerThick);
    fn(set.m_nSplitLength);
    fn(set.m_nHScale);
    fn(set.m_nVScale);
    fn(set.m_nXOffset);
    fn(set.m_nYOffset);
    fn(set.m_bLabelLines);
    fn(set.m_bDrawGrid);
    fn(set.m_bDrawVLines);
    fn(set.m_dRulerGap);
    fn(set.m_bRulerGrad);
    fn(set.m_bGridGrad);
    fn(set.m_dRulerGrad);
    fn(set.m_dGridGrad);
    fn(set.m_dRulerSpan);
    fn(set.m_bUseRulerTotal);
    fn(set.m_nRulerStyle);
    fn(set.m_bLabelCurveEnds);
}

template <class Style, class Strings, class Reals> void ForEachStyleField(Style& style, Strings&& text, Reals&& real) {
    text(style.m_strNatureLine);
    text(style.m_strDesignLine);
    text(style.m_strFontStyleN);
    text(style.m_strFontStyleD);
    real(style.m_dAngleN);
    real(style.m_dAngleD);
    real(style.m_dTextHightN);
    real(style.m_dTextHightD);
}

// Opens the object for write when it is open for read only.
bool WritableRecordHolder(AcDbObject* object) {
    return object != nullptr && (object->isWriteEnabled() || object->upgradeOpen() == Acad::eOk);
}

void AppendFileList(Tarvel::CXdataList& list, const CStringArray& files) {
    list.appendLong(static_cast<int>(files.GetSize()));
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        list.appendString(CProjManager::ConvertToRelativePath(files[i]));
}

CString AbsoluteRecordPath(const CString& stored) {
    return stored.IsEmpty() ? CString() : CProjManager::ConvertToAbsolutePath(stored, true);
}

// A file list of the head record: the count, then that many paths; the
// paths made absolute, those that come out empty dropped.
void ReadFileList(Tarvel::CXdataListIterator& items, CStringArray& files) {
    int count = 0;
    if (!items.getLong(count)) return;
    files.RemoveAll();
    for (int i = 0; i < count; ++i) {
        CString stored;
        if (!items.getString(stored)) return;
        const CString path = AbsoluteRecordPath(stored);
        if (!path.IsEmpty()) files.Add(path);
    }
}

} // namespace

CString CZdmDraw::SheetHeadApp() const {
    CString project;
    DL::GetCurPrjName(project);
    return L"ZDTalbeHead_" + project + L"_" + m_strStakeCode;
}

bool CZdmDraw::WriteSheetHead(AcDbObject* anchor, const ZdmDrawSet& set, const DimFontStyle& style,
                              double sheetStart, double sheetEnd, const CString& group) const {
    if (!WritableRecordHolder(anchor)) return false;
    const CString app = SheetHeadApp();
    Tarvel::CAppXdata head(app, anchor->database());
    Tarvel::CXdataList range;
    range.appendLong(kHeadVersion);
    range.appendString(group);
    range.appendPoint(AcGePoint3d(sheetStart, sheetEnd, 0));
    head.setList(kHeadRangeTag, range);

    Tarvel::CXdataList settings;
    ForEachSetField(set, [&](const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>) settings.appendLong(field);
        else settings.appendReal(field);
    });
    head.setList(kHeadSetTag, settings);

    Tarvel::CXdataList labels;
    ForEachStyleField(
        style, [&](const CString& text) { labels.appendString(text); }, [&](double value) { labels.appendReal(value); });
    head.setList(kHeadStyleTag, labels);

    Tarvel::CXdataList files;
    AppendFileList(files, m_arrGroundFiles);
    AppendFileList(files, m_arrDesignFiles);
    AppendFileList(files, m_arrGutterFiles);
    for (const CString* path : {&m_strJdFile, &m_strZdDataFile, &m_strSuperDiagramFile, &m_strSectionFile,
                                &m_strSuperFile, &m_strWidenFile})
        files.appendString(CProjManager::ConvertToRelativePath(*path));
    files.appendLong(m_bSuperDiagramFound ? 1 : 0);
    files.appendLong(m_bZdDataFound ? 1 : 0);
    head.setList(kHeadFilesTag, files);
    return head.setXdata(anchor) == Acad::eOk;
}

bool CZdmDraw::ReadSheetRange(const AcDbObject* anchor, double& sheetStart, double& sheetEnd) const {
    CString group;
    AcGePoint3d point;
    if (!ReadHeadRange(anchor, group, point)) return false;
    sheetStart = point.x;
    sheetEnd = point.y;
    return true;
}

bool CZdmDraw::ReadSheetGroup(const AcDbObject* anchor, CString& group) const {
    AcGePoint3d point;
    return ReadHeadRange(anchor, group, point) && !group.IsEmpty();
}

bool CZdmDraw::ReadHeadRange(const AcDbObject* anchor, CString& group, AcGePoint3d& range) const {
    if (anchor == nullptr) return false;
    Tarvel::CAppXdata head(SheetHeadApp(), anchor->database());
    head.getXdata(anchor);
    Tarvel::CXdataList list;
    if (!head.getList(kHeadRangeTag, list)) return false;
    Tarvel::CXdataListIterator items(list);
    int version = 0;
    if (!items.getLong(version) || !items.getString(group)) {
        DebugPrintf(L"\n Err");
        return false;
    }
    return items.getPoint(range, 1010);
}

namespace {

// The settings of a head record as far as it holds them; false without them.
bool ReadHeadSettings(Tarvel::CAppXdata& head, ZdmDrawSet& set) {
    Tarvel::CXdataList settings;
    if (!head.getList(kHeadSetTag, settings)) return false;
    Tarvel::CXdataListIterator items(settings);
    bool reading = true;
    ForEachSetField(set, [&](auto& field) {
        if (!reading) return;
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>) {
            reading = items.getLong(field);
        } else {
            reading = items.getReal(field);
        }
    });
    return reading;
}

} // namespace

bool CZdmDraw::ReadSheetRulerSpan(const AcDbObject* anchor, double& span) const {
    if (anchor == nullptr) return false;
    Tarvel::CAppXdata head(SheetHeadApp(), anchor->database());
    head.getXdata(anchor);
    ZdmDrawSet set;
    if (!ReadHeadSettings(head, set)) return false;
    span = set.m_dRulerSpan;
    return true;
}

bool CZdmDraw::ReadSheetHead(AcDbObjectId anchorId, ZdmDrawSet& set, DimFontStyle& style, double& sheetStart,
                             double& sheetEnd) {
    AcDbObject* anchor = nullptr;
    if (acdbOpenObject(anchor, anchorId, AcDb::kForRead) != Acad::eOk || anchor == nullptr) return false;
    Tarvel::CAppXdata head(SheetHeadApp(), anchor->database());
    head.getXdata(anchor);
    ReadSheetRange(anchor, sheetStart, sheetEnd);
    anchor->close();

    ReadHeadSettings(head, set);
    Tarvel::CXdataList labels;
    if (head.getList(kHeadStyleTag, labels)) {
        Tarvel::CXdataListIterator items(labels);
        bool reading = true;
        ForEachStyleField(
            style, [&](CString& text) { reading = reading && items.getString(text); },
            [&](double& value) { reading = reading && items.getReal(value); });
    }
    Tarvel::CXdataList files;
    if (head.getList(kHeadFilesTag, files)) {
        Tarvel::CXdataListIterator items(files);
        ReadFileList(items, m_arrGroundFiles);
        ReadFileList(items, m_arrDesignFiles);
        ReadFileList(items, m_arrGutterFiles);
        for (CString* path : {&m_strJdFile, &m_strZdDataFile, &m_strSuperDiagramFile, &m_strSectionFile,
                              &m_strSuperFile, &m_strWidenFile}) {
            CString stored;
            if (items.getString(stored)) *path = AbsoluteRecordPath(stored);
        }
        int found = 0;
        if (items.getLong(found)) {
            m_bSuperDiagramFound = found != 0;
            if (items.getLong(found)) m_bZdDataFound = found != 0;
        }
    }
    return true;
}

bool CZdmDraw::WriteStakeInfo(AcDbObject* anchor, const std::vector<ZDM::ZHInfo>& stakeList,
                              const std::vector<double>& crossStakes, double dataEndStake, double startStake,
                              double endStake, const std::vector<double>& breaks) const {
    if (!WritableRecordHolder(anchor)) return false;
    Tarvel::CAppXdata record(kStakeInfoApp, anchor->database());
    Tarvel::CXdataList stakes;
    for (const ZDM::ZHInfo& item : stakeList) {
        stakes.appendReal(item.m_stake);
        stakes.appendString(item.m_remark);
    }
    record.setList(kStakeListTag, stakes);
    Tarvel::CXdataList cross;
    for (double stake : crossStakes)
        cross.appendReal(stake);
    record.setList(kCrossStakesTag, cross);
    Tarvel::CXdataList range;
    for (double stake : {dataEndStake, startStake, endStake})
        range.appendReal(stake);
    record.setList(kStakeRangeTag, range);
    Tarvel::CXdataList sheets;
    sheets.appendLong(static_cast<int>(breaks.size()));
    for (double stake : breaks)
        sheets.appendReal(stake);
    record.setList(kBreaksTag, sheets);
    return record.setXdata(anchor) == Acad::eOk;
}

bool CZdmDraw::ReadStakeInfo(AcDbObjectId anchorId, std::vector<ZDM::ZHInfo>& stakeList,
                             std::vector<double>& crossStakes, double& dataEndStake, double& startStake,
                             double& endStake, std::vector<double>& breaks) const {
    AcDbObject* anchor = nullptr;
    if (acdbOpenObject(anchor, anchorId, AcDb::kForRead) != Acad::eOk || anchor == nullptr) return false;
    Tarvel::CAppXdata record(kStakeInfoApp, anchor->database());
    record.getXdata(anchor);
    anchor->close();
    stakeList.clear();
    crossStakes.clear();
    breaks.clear();
    Tarvel::CXdataList stakes;
    if (record.getList(kStakeListTag, stakes)) {
        Tarvel::CXdataListIterator items(stakes);
        ZDM::ZHInfo item;
        while (items.getReal(item.m_stake) && items.getString(item.m_remark))
            stakeList.push_back(item);
    } else {
        DebugPrintf(L"\n Err get xdata failed...");
    }
    if (stakeList.empty()) {
        DebugPrintf(L"\nUnexpect read xdata faield...");
        return false;
    }
    Tarvel::CXdataList cross;
    if (record.getList(kCrossStakesTag, cross)) {
        Tarvel::CXdataListIterator items(cross);
        double stake = 0;
        while (items.getReal(stake))
            crossStakes.push_back(stake);
    }
    Tarvel::CXdataList range;
    if (record.getList(kStakeRangeTag, range)) {
        Tarvel::CXdataListIterator items(range);
        for (double* stake : {&dataEndStake, &startStake, &endStake})
            items.getReal(*stake);
    }
    Tarvel::CXdataList sheets;
    if (record.getList(kBreaksTag, sheets)) {
        Tarvel::CXdataListIterator items(sheets);
        int count = 0;
        if (items.getLong(count)) {
            for (int i = 0; i < count; ++i) {
                double stake = 0;
                if (!items.getReal(stake)) stake = 0;
                breaks.push_back(stake);
            }
        }
    }
    return true;
}

} // namespace gradeworks
