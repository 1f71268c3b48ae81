// The subgrade design table generator: the road's files, the row stakes,
// the profile, width and height columns, the slope, berm and ditch columns
// of the slope design results, the remarks, the band records and the pages.
#include "schedules/generators/subgradegen.h"
#include "schedules/generators/subgraderows.h"

#include "schedules/office/exportbuffers.h"

#include "curvetexts.h"

#include "schedules/tablepub/tablepub.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sescheck.h"
#include "roadcore/sectiondata/sesassembly.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/zddata.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the subgrade design table: it reads the road's files, makes one row for each remaining
// stake, fills the cells and hands the result to drawn pages or to the office export. GetDataArr
// starts the work, and the files must be read before the rows, because the cells are worked out by
// a SubgradeRowData put together from what the files left in the members. The row stakes and the
// rows are parallel arrays joined by index, so they are filtered and sorted before the rows are
// made. Curves and grades are gathered beside the rows as strips of their own.
CString SubgradePathText(const wchar_t* format, const CString& path) {
    CString text;
    text.Format(format, path.GetString());
    return text;
}

} // namespace

CDrawSubgradeTable::CDrawSubgradeTable(const wchar_t* stakeCode) : CDrawTable(stakeCode) {
    m_nTableType = kSubgradeTable;
    if (!DL::GetWidenType(m_nWidenType)) m_nWidenType = 0;
    // Both values are set again together, so a read that failed halfway cannot leave one of them
    // from the settings and the other not.
    if (!DL::GetDesignLinePos(m_nDesignLine, m_bOnMedianTop)) {
        m_nDesignLine = 0;
        m_bOnMedianTop = 1;
    }
}

CString CDrawSubgradeTable::Number(double value) const { return TablePub::FormatString(value, m_nDataPrec, false); }

void CDrawSubgradeTable::Tell(const CString& text) const {
    if (m_bShowMsg) KV::MsgOk(adsw_acadMainWnd(), text);
}

// Empties the results first, so that a second call does not append to the rows and strips of the
// first. The requested stakes in m_arrStake are input and are left alone.
CDrawTable::ErrorCode CDrawSubgradeTable::GetDataArr() {
    m_arrRow.RemoveAll();
    m_arrRowStake.RemoveAll();
    m_arrQx.RemoveAll();
    m_arrSqx.RemoveAll();
    m_arrBpd.RemoveAll();
    if (const ErrorCode code = GetData(); code != Success) return code;
    // Rows and stakes are paired by index when drawn and exported, so a difference in their counts
    // makes the table unusable.
    if (!m_arrRow.IsEmpty() && m_arrRow.GetSize() == m_arrRowStake.GetSize()) return Success;
    if (m_bShowMsg) MessageBox(adsw_acadMainWnd(), L"桩号错误, 不绘制!!!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    return NoData;
}

// A file that fails ends the work with its own code, before any row is made.
CDrawTable::ErrorCode CDrawSubgradeTable::GetData() {
    if (const ErrorCode code = GetFileData(127); code != Success) return code;
    return GetTableData();
}

// The mask chooses what is read, not what must exist: the design, ground, section and slope files
// have to be there even when their bits are off. A missing one returns FileMissing without a
// message, an unreadable one ReadError.
CDrawTable::ErrorCode CDrawSubgradeTable::GetFileData(int mask) {
    const auto absolute = [](const CString& stored) { return CProjManager::ConvertToAbsolutePath(stored, false); };
    const auto exists = [](const CString& path) { return !path.IsEmpty() && corelib::FileExists(path); };
    // A file that cannot be read fails the table whatever the message
    // switch holds; the switch only keeps the message back.
    const auto failed = [this](const wchar_t* text) {
        Tell(text);
        return ReadError;
    };

    // Emptied before the checks, here and for the files below, so a failed or masked read leaves
    // no data of an earlier road behind.
    m_DesignFile.RemoveAll();
    const CString design = absolute(m_strDesignFile);
    if (!exists(design)) return FileMissing;
    if ((mask & CSubgradeTblEnt::kDesignFile) && !m_DesignFile.Read(design, &m_BrokenChain))
        return failed(L"读取纵断设计标高文件错误！");

    m_GroundFile.RemoveAll();
    const CString ground = absolute(m_strGroundFile);
    if (!exists(ground)) return FileMissing;
    if ((mask & CSubgradeTblEnt::kGroundFile) && !m_GroundFile.Read(ground, &m_BrokenChain))
        return failed(L"读取纵断自然标高文件错误！");

    m_arrSes.RemoveAll();
    const CString sections = absolute(m_strSectionFile);
    if (!exists(sections)) return FileMissing;
    if ((mask & CSubgradeTblEnt::kSectionFile) && !Get_Hdm_Data(sections)) return failed(L"读取标准土方断面文件错误！");

    m_arrHdr.RemoveAll();
    const CString slopes = absolute(m_strSlopeFile);
    if (!exists(slopes)) return FileMissing;
    if ((mask & CSubgradeTblEnt::kSlopeFile) && !Get_Hdr_Data(slopes)) return failed(L"读取放坡结果文件错误！");

    // The superelevation and widening files: the given one or the road's,
    // read when there and asked for.
    const auto roadFile = [&](bool skip, const CString& given, CProjManager::EFileType type, int bit) {
        CString path = given;
        // Skipping gives an empty path, which the reads below take as nothing to do, so the array
        // stays empty and nothing fails.
        if (skip) return CString();
        if (path.IsEmpty()) CProjManager::GetFilePath(type, m_strStakeCode, path, true);
        path = absolute(path);
        // These two files are optional: an absent one passes silently, and only one that is there
        // but cannot be read fails the table.
        return exists(path) && (mask & bit) ? path : CString();
    };
    CString header;
    m_arrSuper.RemoveAll();
    const CString super = roadFile(m_bNoSuper != 0, m_strSuperFile, CProjManager::eCg, CSubgradeTblEnt::kSuperFile);
    if (!super.IsEmpty() && !CgJk::ReadSupFile(super, header, m_arrSuper, &m_BrokenChain))
        return failed(L"读取超高文件错误！");
    // Checked against the sections read above, so the section file has to come first. Records that
    // do not pass are dropped as a whole and the table goes on without superelevation.
    if (!HDM::CgFileIsValid(m_arrSuper, m_arrSes)) m_arrSuper.RemoveAll();

    m_arrWiden.RemoveAll();
    const CString widen = roadFile(m_bNoWiden != 0, m_strWidenFile, CProjManager::eJk, CSubgradeTblEnt::kWidenFile);
    if (!widen.IsEmpty() && !CgJk::ReadWidenFile(widen, header, m_arrWiden, &m_BrokenChain))
        return failed(L"读取加宽文件错误！");
    // The widening is held to the sections in the same way and dropped whole when it does not
    // pass.
    if (!HDM::JkFileIsValid(m_arrWiden, m_arrSes)) m_arrWiden.RemoveAll();

    m_arrQx.RemoveAll();
    const CString ips = absolute(m_strIPFile);
    // Without m_bByPqxFile the curves are taken later from the drawing by GetPqxData. A missing
    // file just leaves the curve strip empty.
    if (m_bByPqxFile && exists(ips) && (mask & CSubgradeTblEnt::kJdFile)) {
        CString name;
        if (!HhQx::ReadJdFile(ips, m_arrQx, true, name)) return failed(L"读取Tarvel交点文件错误！");
    }
    return Success;
}

// Reads into a local file object and copies only after the sort has succeeded, so m_arrSes does
// not receive sections whose definition is faulty.
bool CDrawSubgradeTable::Get_Hdm_Data(const CString& path) {
    HDM::CHdmDataFile file;
    if (!corelib::FileExists(path) || !file.ReadSesFile(path, &m_BrokenChain)) {
        Tell(SubgradePathText(L"打开标准断面文件%s错误!", path));
        return false;
    }
    if (!file.SesArrSort(nullptr, false)) {
        Tell(SubgradePathText(L"标准断面文件%s数据定义有错误!", path));
        return false;
    }
    m_arrSes.Copy(file.m_SesArr);
    return true;
}

bool CDrawSubgradeTable::Get_Hdr_Data(const CString& path) {
    if (!corelib::FileExists(path)) {
        Tell(SubgradePathText(L"放坡结果文件%s没有找到!", path));
        return false;
    }
    // The reader takes the message switch itself, since it reports its own errors.
    return HDM::ReadHdrFile(path, m_arrHdr, m_bShowMsg) != 0;
}

// The results of the two strip steps are not looked at, because a road without curves or grades
// still gets its rows.
CDrawTable::ErrorCode CDrawSubgradeTable::GetTableData() {
    GetPqxData();
    GetSqxData();
    // Has to run before the loop: it makes one row for each stake, and the loop writes to m_arrRow
    // by the stake's index.
    AddStakeToResult();
    const int count = static_cast<int>(m_arrRowStake.GetSize());
    // The upper limit is the last index, held at 0 so that an empty table does not pass -1.
    acedSetStatusBarProgressMeter(L"正在计算，ESC取消", 0, std::max(count - 1, 0));
    for (int i = 0; i < count; ++i) {
        acedSetStatusBarProgressMeterPos(i);
        // Escape is looked for once per row. The status bar is restored on this way out as well,
        // and the caller gets NoData instead of a half-filled table reported as done.
        if (acedUsrBrk()) {
            acedRestoreStatusBar();
            return NoData;
        }
        GetRowData(m_arrRowStake[i], m_arrRow[i]);
        GetBpData(m_arrRowStake[i], i);
    }
    acedRestoreStatusBar();
    // No rows are left when the filter has removed every stake.
    return m_arrRow.IsEmpty() ? EmptyTable : Success;
}

bool CDrawSubgradeTable::GetPqxData() {
    if (m_bByPqxFile) return true;
    const AcDbObjectIdArray ids = schedules::gen::DrawnCentreLine(m_strStakeCode);
    // Only the first centre line found is used; with none in the drawing the curve strip stays
    // empty.
    if (!ids.isEmpty()) HhQx::GetQxDataArr_DefineZh(ids[0], m_arrQx, L"DOZI_" + m_strStakeCode);
    return true;
}

// Makes a curve for grade points with a radius and a grade for the stretch before each point but
// the first. Points at 0, 300 and 800 give two grades, 300 and 500 long, filed under their end
// stakes 300 and 800.
bool CDrawSubgradeTable::GetSqxData() {
    const ZDM::CBgsDataArray& points = m_DesignFile.gradePoints;
    if (points.IsEmpty()) return false;
    for (int j = 0; j < points.GetSize(); ++j) {
        const ZDM::CBgsData& point = points[j];
        double from = 0.0, to = 0.0, k = 0.0;
        // A curve needs its range and its k value; when either cannot be found, the point gets no
        // curve but still its grade.
        if (point.radius > 0 && m_DesignFile.BgsGetRange(j, from, to) && m_DesignFile.BgsGetK(j, k)) {
            sqxData curve;
            curve.m_startStake = from;
            curve.m_startText = WrittenStakeText(from);
            curve.m_radius = point.radius;
            curve.m_endStake = to;
            curve.m_k = k;
            double t = 0.0, e = 0.0;
            // Tangent and external are set only as a pair; without them the curve is still listed.
            if (m_DesignFile.BgsGetT(j, t) && m_DesignFile.BgsGetE(j, e)) {
                curve.m_tangent = t;
                curve.m_external = e;
            }
            m_arrSqx.Add(curve);
        }
        if (j == 0) continue;
        bpdData grade;
        grade.m_stake = point.stake;
        grade.m_stakeText = WrittenStakeText(point.stake);
        grade.m_elevation = point.elevation;
        grade.m_length = point.stake - points[j - 1].stake;
        double slope = 0.0;
        // The slope comes as a ratio and is kept in percent: 0.025 becomes 2.5.
        if (m_DesignFile.BgsGetPreSlp(j, slope)) grade.m_grade = slope * 100;
        m_arrBpd.Add(grade);
    }
    return true;
}

// Takes out the stakes that the road's formations and junctions deduct. When the road has no such
// file or it cannot be read, the result is false and the stakes are as they were.
bool CDrawSubgradeTable::FilterStkArr(CArray<double, double>& stakes, const CString& stakeCode, bool addEnds) {
    CString path;
    if (!CProjManager::GetFilePath(CProjManager::eZdData, stakeCode, path, true)) return false;
    path = CProjManager::ConvertToAbsolutePath(path, false);
    if (path.IsEmpty() || !corelib::FileExists(path)) return false;
    // A chain of its own, set from the given stake code, because that need not be the road this
    // table belongs to.
    CBrokenChain chain;
    chain.SetStakeCode(stakeCode);
    ZDM::CXMLReadDZGZ data;
    if (!data.ReadFile(path, &chain)) return false;
    // The ends are added before the filter, so an end that is itself deducted goes again. They are
    // appended unsorted and may repeat a stake. A junction centred at 1000 with 30 in front and 40
    // behind adds 970 and 1040.
    if (addEnds) {
        for (INT_PTR i = 0; i < data.m_formations.GetSize(); ++i) {
            stakes.Add(data.m_formations[i].m_startStake);
            stakes.Add(data.m_formations[i].m_endStake);
        }
        for (INT_PTR i = 0; i < data.m_junctions.GetSize(); ++i) {
            const ZDM::JckData& junction = data.m_junctions[i];
            stakes.Add(junction.m_centerStake - junction.m_frontDist);
            stakes.Add(junction.m_centerStake + junction.m_backDist);
        }
    }
    // Runs from the back, so that removing a stake does not shift one that is still to be looked
    // at.
    for (INT_PTR i = stakes.GetSize() - 1; i >= 0; --i)
        if (HDM::IsStakeDeducted(stakes[i], data.m_junctions, data.m_formations, false)) stakes.RemoveAt(i);
    return true;
}

void CDrawSubgradeTable::AddStakeToResult() {
    // Works on a copy, so the requested stakes survive for the next run although the filter
    // removes some here.
    m_arrRowStake.Copy(m_arrStake);
    // The result is ignored on purpose of the flow: without a file of deductions all stakes stay
    // in the table.
    FilterStkArr(m_arrRowStake, m_strStakeCode, false);
    // The tolerance read once: with -1 every comparison of the sort read it
    // from the settings again, which made the table's rows grow as n².
    DL::SortDoubleArray(m_arrRowStake, KV::GetDoubleEQ());
    // The rows are made only after the filter and the sort, since from here on index i must mean
    // the same stake in both arrays.
    for (INT_PTR i = 0; i < m_arrRowStake.GetSize(); ++i) {
        LJSJB_STRUCT row;
        row.m_text[0] = WrittenStakeText(m_arrRowStake[i]);
        m_arrRow.Add(row);
    }
    // The remarks are given the whole row array at once, so they wait until the last row has been
    // added.
    SetCgRemark();
    SetJKRemark();
}

CString CDrawSubgradeTable::GetCgText(const CgJk::RoadSuper& record) const {
    return RowData(m_bCheckFileGet).RotationText(record);
}

void CDrawSubgradeTable::SetCgRemark() {
    // The remarks write their stakes through the same function as the stake column, so both show a
    // stake alike.
    RowData(m_bCheckFileGet)
        .SuperelevationRemarks(m_arrRow, m_arrRowStake, m_dStartStake, m_dEndStake,
                               [this](double stake) { return WrittenStakeText(stake); });
}

void CDrawSubgradeTable::SetJKRemark() {
    RowData(m_bCheckFileGet)
        .WideningRemarks(m_arrRow, m_arrRowStake, m_dStartStake, m_dEndStake,
                         [this](double stake) { return WrittenStakeText(stake); });
}

// Put together anew on each call, so a changed setting or a file read again takes effect without
// any refresh. A new rule has to be set here to reach the cells. The thickness switch is a
// parameter because GetBlockThick wants the sections' value whatever m_bCheckFileGet holds.
schedules::gen::SubgradeRowData CDrawSubgradeTable::RowData(bool thicknessFromSections) const {
    schedules::gen::SubgradeRowRules rules;
    rules.decimals = m_nDataPrec;
    rules.widenType = m_nWidenType;
    rules.designLine = m_nDesignLine;
    rules.onMedianTop = m_bOnMedianTop != 0;
    rules.thicknessFromSections = thicknessFromSections;
    rules.thickness = m_dTick;
    return schedules::gen::SubgradeRowData(m_DesignFile, m_GroundFile, m_arrSes, m_arrHdr, m_arrSuper, m_arrWiden,
                                           rules);
}

bool CDrawSubgradeTable::SectionAt(double stake, HDM::CSesData& section) const {
    return RowData(m_bCheckFileGet).SectionAt(stake, section);
}

// False when there is no section at the stake or it gives no width; the two widths must not be
// used then.
bool CDrawSubgradeTable::Get_Road_Width(double stake, double& left, double& right) const {
    HDM::CSesData section;
    return SectionAt(stake, section) && section.GetRoadWid(left, right);
}

double CDrawSubgradeTable::GetBlockThick(double stake) const { return RowData(true).ThicknessAt(stake); }

bool CDrawSubgradeTable::Get3GaoCha(double stake, double& left, double& centre, double& right) const {
    return RowData(m_bCheckFileGet).EdgeHeights(stake, left, centre, right);
}

void CDrawSubgradeTable::GetRowData(double stake, LJSJB_STRUCT& row) const {
    RowData(m_bCheckFileGet).ProfileCells(stake, row);
}

// The row is an index into m_arrRow and must already exist; AddStakeToResult creates it.
bool CDrawSubgradeTable::GetBpData(double stake, int row) {
    RowData(m_bCheckFileGet).SlopeCells(stake, m_arrRow[row]);
    return true;
}

// Adds the road width and the slope width of each side, a part that cannot be found counting as 0,
// so the result is true in every case. A road of 12.25 and a slope of 6.5 give 18.75, and 6.5 when
// there is no section.
bool CDrawSubgradeTable::GetDistToAxis(const HDM::CHdrData& result, double& left, double& right) const {
    double roadLeft = 0.0, roadRight = 0.0, slopeLeft = 0.0, slopeRight = 0.0;
    // Both sides are set back to 0, because a failed call may have filled one of them.
    if (!Get_Road_Width(result.m_dStake, roadLeft, roadRight)) roadLeft = roadRight = 0.0;
    if (!result.Get_fp_Width(slopeLeft, slopeRight)) slopeLeft = slopeRight = 0.0;
    left = roadLeft + slopeLeft;
    right = roadRight + slopeRight;
    return true;
}

bool CDrawSubgradeTable::GetHdrData(double stake, HDM::CHdrData& out) const {
    return RowData(m_bCheckFileGet).SlopeAt(stake, out);
}

void CDrawSubgradeTable::InterGetHdrData(const HDM::CHdrData& a, const HDM::CHdrData& b, double stake,
                                         HDM::CHdrUnitArray& out, bool left) {
    // Called on the class and not on a RowData object, so this interpolation depends on the two
    // results passed in and not on the files read.
    schedules::gen::SubgradeRowData::SideAt(a, b, stake, left, out, false);
}

bool CDrawSubgradeTable::HdrUnitIsSameType(const HDM::CHdrUnitArray& a, const HDM::CHdrUnitArray& b) {
    return schedules::gen::SubgradeRowData::UnitsAlike(a, b);
}

void CDrawSubgradeTable::InterHdrUnitData(double stakeA, const HDM::CHdrUnit& a, double stakeB,
                                          const HDM::CHdrUnit& b, double stake, HDM::CHdrUnit& out) {
    out = schedules::gen::SubgradeRowData::Interpolated(stakeA, a, stakeB, b, stake, false);
}

void CDrawSubgradeTable::For_GetBpDataL(const HDM::CHdrUnitArray& units, int row) { BpDataOfSide(units, row, 0); }

void CDrawSubgradeTable::For_GetBpDataR(const HDM::CHdrUnitArray& units, int row) { BpDataOfSide(units, row, 1); }

// The side is 0 for left and 1 for right, as the two callers above pass it.
void CDrawSubgradeTable::BpDataOfSide(const HDM::CHdrUnitArray& units, int row, int side) {
    RowData(m_bCheckFileGet).UnitCells(units, side, m_arrRow[row]);
}

// The page number goes to MakePageEntity only; the callback gives the entity the complete rows,
// stakes and strips, whatever the page.
AcDbObjectId CDrawSubgradeTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CSubgradeTblEnt, CSubgradeTableStyle>(
        page, point,
        [this](CSubgradeTblEnt& entity) {
            entity.SetStakeCode(m_strStakeCode);
            entity.SetPrjName(m_strPrjName);
            entity.SetIsTotalAxis(m_bIsTotalAxis);
            entity.SetByPqxFile(m_bByPqxFile);
            entity.SetCheckFileGet(m_bCheckFileGet);
            entity.SetTick(m_dTick);
            entity.SetStartStake(m_dStartStake);
            entity.SetEndStake(m_dEndStake);
            // These are the filtered and sorted stakes, not the requested ones, so they match the
            // rows passed next by index.
            AcGeDoubleArray stakes;
            for (INT_PTR i = 0; i < m_arrRowStake.GetSize(); ++i) stakes.append(m_arrRowStake[i]);
            entity.SetStakeArr(stakes);
            entity.SetData(m_arrRow);
            entity.SetQxData(m_arrQx);
            entity.SetSqxData(m_arrSqx);
            entity.SetBpdData(m_arrBpd);
            // The paths are passed as stored, not in the absolute form used for reading. A
            // superelevation or widening path that was empty and looked up for the road stays
            // empty here.
            entity.SetFile(CSubgradeTblEnt::kGroundFile, m_strGroundFile);
            entity.SetFile(CSubgradeTblEnt::kDesignFile, m_strDesignFile);
            entity.SetFile(CSubgradeTblEnt::kSlopeFile, m_strSlopeFile);
            entity.SetFile(CSubgradeTblEnt::kSectionFile, m_strSectionFile);
            entity.SetFile(CSubgradeTblEnt::kSuperFile, m_strSuperFile);
            entity.SetFile(CSubgradeTblEnt::kWidenFile, m_strWidenFile);
            entity.SetFile(CSubgradeTblEnt::kJdFile, m_strIPFile);
            entity.SetSkipSupFile(m_bNoSuper);
            entity.SetSkipWidenFile(m_bNoWiden);
        },
        true, false);
}

// Takes the rows and strips as they stand, so GetDataArr must have succeeded before.
void CDrawSubgradeTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.ljsjb, m_arrRow);
    // The strips the drawn table shows beside its rows.
    AcGeDoubleArray stakes;
    for (INT_PTR i = 0; i < m_arrRowStake.GetSize(); ++i)
        stakes.append(m_arrRowStake[i]);
    input.subgradeStrips = schedules::SubgradeStrips(stakes, m_arrQx, m_arrSqx, m_arrBpd, m_nDataPrec);
}
