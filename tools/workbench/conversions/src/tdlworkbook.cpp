// The TDL program's workbooks: each known sheet read into the suite's
// files; the cross-section sheets' templates, boards and standard sections.
#include "workbench/conversions/tdlworkbook.h"

#include "workbench/conversions/groundfiles.h"
#include "workbench/wizard/dtmanager.h"

#include "commonkit/fileutil.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/excelbase.h"
#include "roadstore/groundmodel.h"
#include "roadstore/roadtol.h"

#include "base/crt.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr const wchar_t* kGroundSheet = L"纵断高程";
constexpr const wchar_t* kGradeSheet = L"变坡点";
constexpr const wchar_t* kJunctionSheet = L"交叉口";
constexpr const wchar_t* kStructureSheet = L"立面图例";
constexpr const wchar_t* kGeologySheet = L"地质概况";
constexpr const wchar_t* kSectionGroundSheet = L"横断高程";
constexpr const wchar_t* kTemplateSheet = L"横断面";
constexpr const wchar_t* kIgnoredSheets[] = {L"平曲线", L"边坡", L"选项设置"};
constexpr int kTdlFullProgress = 100;
constexpr long kFirstDataRow = 2;
constexpr long kFirstPairColumn = 7;
// A distance, a board's column-8 number: zero below this (the workbook's
// numbers, not measures of the drawing).
constexpr double kZeroNumber = 0.00001;
constexpr int kMinIpRows = 2;

bool Same(const CString& a, const wchar_t* b) {
    return a.CompareNoCase(b) == 0;
}

double Num(CExcelBase& xl, long row, long col) {
    return _wtof(xl.GetText(row, col));
}

CString Cell(CExcelBase& xl, long row, long col) {
    CString text = xl.GetText(row, col);
    text.Trim();
    return text;
}

int Structure(int code) {
    switch (code) {
    case 5:
        return ZDM::FormationData::kBoxPassage;
    case 6:
        return ZDM::FormationData::kPipeCulvert;
    case 7:
        return ZDM::FormationData::kBoxCulvert;
    default:
        return ZDM::FormationData::kNoType;
    }
}

// Whether the stake lies on the ground line (neither before its first nor
// beyond its last point).
bool OnGround(const ZDM::CZdmZrgFile& ground, double stake) {
    const ZDM::CBgzDataArray& points = ground.groundPoints;
    if (points.GetSize() == 0) return false;
    double first = points[0].stake, last = first;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        first = std::min(first, points[i].stake);
        last = std::max(last, points[i].stake);
    }
    return stake > first - road::kSameStake && stake < last + road::kSameStake;
}

HDM::CBlkData Board(const DTStdSectionRow& row, int type) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = row.column4;
    board.m_dCrossSlope = row.column6;
    board.m_dThick = row.column9;
    board.m_dCurbHeight = row.column8;
    return board;
}

// The intersection-point file's lines of the sheet; empty with fewer than
// two data rows.
CStringArray IpLines(CExcelBase& xl) {
    CStringArray lines;
    long rows = 0;
    while (!Cell(xl, kFirstDataRow + rows, 1).IsEmpty())
        ++rows;
    if (rows < kMinIpRows) return lines;
    auto c = [&xl](long row, long col) { return Num(xl, row, col); };
    CString line;
    line.Format(L"-1 %.6f %.6f %.6f", c(kFirstDataRow, 3), c(kFirstDataRow, 2), 0.0);
    lines.Add(line);
    long row = kFirstDataRow + 1;
    for (; !Cell(xl, row + 1, 1).IsEmpty(); ++row) {
        const int c4 = static_cast<int>(c(row, 4)), c5 = static_cast<int>(c(row, 5)),
                  c6 = static_cast<int>(c(row, 6));
        if (c4 == 0 && c5 == 0 && c6 == 0)
            line.Format(L"0 %.6f %.6f", c(row, 3), c(row, 2));
        else
            line.Format(L"1 %.6f %.6f 100000000.000000 %.6f %.6f %.6f 100000000.000000", c(row, 3), c(row, 2),
                        c(row, 5), c(row, 4), c(row, 6));
        lines.Add(line);
    }
    line.Format(L"-2 %.6f %.6f %.6f", c(row, 3), c(row, 2), 0.0);
    lines.Add(line);
    return lines;
}

} // namespace

DTStdSection& DTStdSection::operator=(const DTStdSection& other) {
    if (this == &other) return *this;
    name = other.name;
    rows = other.rows;
    leftBoards.Copy(other.leftBoards);
    rightBoards.Copy(other.rightBoards);
    return *this;
}

void DTStdSection::BuildBoards() {
    leftBoards.RemoveAll();
    rightBoards.RemoveAll();
    const int m = static_cast<int>(rows.size());
    if (m == 0) return;
    const int h = m / 2;
    auto zero = [this](int i) { return rows[static_cast<size_t>(i)].column8 < kZeroNumber; };
    auto type = [&](int i, int towardCentre) {
        if (zero(i)) return static_cast<int>(HDM::kSlowLane);
        if (i == h) return static_cast<int>(HDM::kFastLane);
        return zero(towardCentre) ? static_cast<int>(HDM::kSlowLane) : static_cast<int>(HDM::kFastLane);
    };
    for (int i = h; i >= 0; --i)
        leftBoards.Add(Board(rows[static_cast<size_t>(i)], type(i, i + 1)));
    for (int i = m % 2 == 0 ? h + 1 : h; i < m; ++i)
        rightBoards.Add(Board(rows[static_cast<size_t>(i)], type(i, i - 1)));
}

namespace workbench {

void TdlWork::Clear() {
    groundPoints.RemoveAll();
    ground.RemoveAll();
    hasGround = false;
    junctions.RemoveAll();
    structures.RemoveAll();
    geology.RemoveAll();
    templates.clear();
    stakes.clear();
    sections.RemoveAll();
}

int SheetProgress(int j, int n) {
    return n > 0 ? static_cast<int>(static_cast<float>(j) * kTdlFullProgress / static_cast<float>(n)) : 0;
}

CString PlainSheetFileName(const CString& sheet, const CString& road, int number) {
    CString plain = sheet;
    plain.Replace(L"..", L"_");
    for (int i = 0; i < plain.GetLength(); ++i) {
        const wchar_t ch = plain[i];
        if (ch < L' ' || ch == 0x7F || std::wcschr(L"\\/:*?\"<>|", ch) != nullptr) plain.SetAt(i, L'_');
    }
    if (plain.IsEmpty()) plain.Format(L"%s_%d", road.GetString(), number);
    return plain;
}

} // namespace workbench

bool CDTManager::ReadTdlGroundSection(CExcelBase& xl, long row, Bghn::OneHDMData& section) {
    workbench::TdlWork& work = Tdl();
    section.Zh = Num(xl, row, 1);
    std::vector<Bghn::PingJu_GaoChen> left;
    for (long col = kFirstPairColumn; !Cell(xl, row, col).IsEmpty(); col += 2)
        left.emplace_back(Num(xl, row, col), Num(xl, row, col + 1));
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        section.LeftArr.Add(*it);
    for (long col = kFirstPairColumn; !Cell(xl, row + 1, col).IsEmpty(); col += 2)
        section.RightArr.Add(Bghn::PingJu_GaoChen(Num(xl, row + 1, col), Num(xl, row + 1, col + 1)));
    // The ground line holds continuous stakes: the section's stake goes
    // through the chains for the look-up.
    const double stake =
        m_chainsForTdl != nullptr ? m_chainsForTdl->GetRealStake(Cell(xl, row, 1), false) : section.Zh;
    double elevation = 0.0;
    if (OnGround(work.ground, stake) && work.ground.ZdmCalZrElev(stake, elevation))
        section.MidElev1 = elevation;
    return true;
}

bool CDTManager::ReadTdlSectionTemplates(CExcelBase& xl) {
    workbench::TdlWork& work = Tdl();
    DTStdSection current;
    bool any = false;
    for (long row = kFirstDataRow; !Cell(xl, row, 2).IsEmpty(); ++row) {
        any = true;
        const CString name = Cell(xl, row, 1);
        if (!name.IsEmpty()) {
            if (!current.name.IsEmpty()) {
                work.templates.push_back(current);
                current.rows.clear();
            }
            current.name = name;
        }
        current.rows.push_back({Num(xl, row, 4), Num(xl, row, 6), Num(xl, row, 8), Num(xl, row, 9)});
    }
    // A sheet without data rows appends no unnamed template.
    if (any) work.templates.push_back(current);
    for (DTStdSection& section : work.templates)
        section.BuildBoards();
    return true;
}

bool CDTManager::FindSectionTemplate(const CString& name, DTStdSection& out) {
    for (const DTStdSection& section : Tdl().templates) {
        if (section.name.CompareNoCase(name) == 0) {
            out = section;
            return true;
        }
    }
    return false;
}

bool CDTManager::WriteTdlSections(const CBrokenChain& chains) {
    workbench::TdlWork& work = Tdl();
    if (work.stakes.empty()) return false;
    HDM::CSesData section;
    auto append = [&](const DTStdSection& from, double stake) {
        section.m_LeftBlkArr.Copy(from.leftBoards);
        section.m_RightBlkArr.Copy(from.rightBoards);
        section.m_dStake = stake;
        work.sections.Add(section);
    };
    DTStdSection first;
    if (!FindSectionTemplate(work.stakes.front().name, first)) return false;
    append(first, work.stakes.front().stake);
    CString current = work.stakes.front().name;
    for (const DTSectionStake& at : work.stakes) {
        if (at.name.CompareNoCase(current) == 0) continue;
        DTStdSection next, before;
        if (!FindSectionTemplate(at.name, next) || !FindSectionTemplate(current, before)) return false;
        if (next.leftBoards.GetSize() != before.leftBoards.GetSize() ||
            next.rightBoards.GetSize() != before.rightBoards.GetSize())
            append(before, at.stake);
        append(next, at.stake);
        current = at.name;
    }
    DTStdSection last;
    if (!FindSectionTemplate(work.stakes.back().name, last)) return false;
    append(last, work.stakes.back().stake);
    HDM::CHdmDataFile file;
    file.m_SesArr.Copy(work.sections);
    file.m_strRoadCode = GetRoadName();
    const CString path = OutFilePath(L"hdm");
    if (!file.WriteSesFile(path, &chains)) return false;
    AddOutFile(path);
    return true;
}

bool CDTManager::ReadTdlSheet(CExcelBase& xl, const CString& sheet, const CBrokenChain& chains) {
    workbench::TdlWork& work = Tdl();
    for (const wchar_t* ignored : kIgnoredSheets)
        if (Same(sheet, ignored)) return false;
    if (!xl.SetActiveSheet(sheet)) return true;
    if (Same(sheet, kGroundSheet)) {
        work.groundPoints.RemoveAll();
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty(); ++row)
            work.groundPoints.Add(
                ZDM::CBgzData(chains.GetRealStake(Cell(xl, row, 1), false), Num(xl, row, 2)));
        work.ground.groundPoints.Copy(work.groundPoints);
        work.hasGround = true;
        const CString path = OutFilePath(L"bgz");
        if (work.ground.Save(path, const_cast<CBrokenChain*>(&chains))) AddOutFile(path);
    } else if (Same(sheet, kGradeSheet)) {
        ZDM::CZdmSjgFile grades;
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty(); ++row)
            grades.gradePoints.Add(ZDM::CBgsData(chains.GetRealStake(Cell(xl, row, 1), false),
                                                 Num(xl, row, 2), Num(xl, row, 3)));
        const CString path = OutFilePath(L"bgs");
        if (grades.Save(path, const_cast<CBrokenChain*>(&chains))) AddOutFile(path);
    } else if (Same(sheet, kJunctionSheet)) {
        work.junctions.RemoveAll();
        ZDM::JckData junction;
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty(); ++row) {
            junction.m_centerStake = chains.GetRealStake(Cell(xl, row, 1), false);
            junction.m_frontDist = Num(xl, row, 4);
            junction.m_backDist = Num(xl, row, 5);
            if (std::fabs(junction.m_frontDist) < kZeroNumber && std::fabs(junction.m_backDist) < kZeroNumber)
                continue;
            work.junctions.Add(junction);
        }
    } else if (Same(sheet, kStructureSheet)) {
        work.structures.RemoveAll();
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty(); ++row) {
            const int type = Structure(_wtoi(Cell(xl, row, 2)));
            if (type == ZDM::FormationData::kNoType) continue;
            ZDM::FormationData structure;
            structure.m_type = static_cast<ZDM::FormationData::FormationType>(type);
            structure.m_centerStake = chains.GetRealStake(Cell(xl, row, 1), false);
            structure.m_bottomElev = Num(xl, row, 3);
            structure.m_spanCounts.Add(1);
            structure.m_spanLengths.Add(Num(xl, row, 5));
            structure.m_spanHeights.Add(Num(xl, row, 6));
            structure.m_skewAngle = 0;
            structure.m_label = xl.GetText(row, 7);
            work.structures.Add(structure);
        }
    } else if (Same(sheet, kGeologySheet)) {
        work.geology.RemoveAll();
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty() && !Cell(xl, row + 1, 1).IsEmpty();
             ++row) {
            ZDM::DZData range;
            range.m_startStake = chains.GetRealStake(Cell(xl, row, 1), false);
            range.m_endStake = chains.GetRealStake(Cell(xl, row + 1, 1), false);
            range.m_text = xl.GetText(row, 2);
            work.geology.Add(range);
        }
    } else if (Same(sheet, kSectionGroundSheet)) {
        if (!work.hasGround) Trace(L"\n" + GetRoadName() + L": 没有纵断高程, 中桩高程为0");
        Bghn::HDMDataArray grounds;
        m_chainsForTdl = &chains;
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty(); row += 2) {
            Bghn::OneHDMData section;
            ReadTdlGroundSection(xl, row, section);
            grounds.Add(section);
            work.stakes.push_back({chains.GetRealStake(Cell(xl, row, 1), false), Cell(xl, row, 2)});
        }
        m_chainsForTdl = nullptr;
        const CBrokenChain none;
        const CString path = OutFilePath(L"bghn");
        if (grounds.SaveDataToFile(Bghn::JueDuiGaoCheng, path, &none)) AddOutFile(path);
    } else if (Same(sheet, kTemplateSheet)) {
        ReadTdlSectionTemplates(xl);
    } else if (Same(Cell(xl, 1, 1), L"序号") && Same(Cell(xl, 1, 2), L"交点坐标(X)")) {
        const CStringArray lines = IpLines(xl);
        if (lines.GetSize() == 0) {
            Trace(L"\n" + sheet + L": 交点表少于两行, 不写交点文件");
            return true;
        }
        CStringArray names;
        xl.GetSheetsName(names);
        int number = 1;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i] == sheet) number = static_cast<int>(i) + 1;
        CString path;
        path.Format(L"%s\\%s.tjd", GetSavePath().GetString(),
                    workbench::PlainSheetFileName(sheet, GetRoadName(), number).GetString());
        if (DL::WriteStringArrayToTextFile(path, lines, false)) AddOutFile(path);
    }
    return true;
}

bool CDTManager::ConvertTdl() {
    for (int entry = 0; entry < GetFileCount(); ++entry) {
        const CString workbook = GetFile(entry);
        if (!KV::IsExist(workbook)) continue;
        workbench::TdlWork& work = Tdl();
        work.Clear();
        CExcelBase xl;
        if (!xl.RunExcel(false)) return false;
        SetRoadName(workbench::RoadNameOfFile(workbook));
        xl.OpenWorkbook(workbook, false);
        CStringArray sheets;
        xl.GetSheetsName(sheets);
        // The ground line first: the cross-section sheet takes its centre
        // elevations from it, whatever the workbook's order.
        for (INT_PTR i = 1; i < sheets.GetSize(); ++i) {
            if (Same(sheets[i], kGroundSheet)) {
                const CString ground = sheets[i];
                sheets.RemoveAt(i);
                sheets.InsertAt(0, ground);
                break;
            }
        }
        CBrokenChain chains;
        if (IsUseBrokenChainFile())
            chains.ReadBCFile(GetBrokenChainFile());
        else
            chains.SetStakeCode(GetRoadName());
        const INT_PTR n = sheets.GetSize();
        for (INT_PTR j = 0; j < n; ++j) {
            SetProgress(workbench::SheetProgress(static_cast<int>(j), static_cast<int>(n)));
            ReadTdlSheet(xl, sheets[j], chains);
        }
        const bool overview =
            work.geology.GetSize() > 0 || work.structures.GetSize() > 0 || work.junctions.GetSize() > 0;
        if (overview && work.groundPoints.GetSize() > 0) {
            ZDM::CXMLReadDZGZ data;
            data.m_junctions.Copy(work.junctions);
            data.m_formations.Copy(work.structures);
            data.m_geology.Copy(work.geology);
            data.m_stakeCode = GetRoadName();
            data.m_roadName = GetRoadName();
            data.m_startStake = work.groundPoints[0].stake;
            data.m_endStake = work.groundPoints[work.groundPoints.GetSize() - 1].stake;
            const CString path = OutFilePath(L"zddata");
            if (data.WriteFile(path, &chains)) AddOutFile(path);
        }
        if (!work.stakes.empty()) WriteTdlSections(chains);
        xl.ExitExcel();
        xl.Release();
    }
    SetProgress(kTdlFullProgress);
    SetFinished(true);
    return true;
}

workbench::TdlWork& CDTManager::Tdl() {
    if (!m_tdl) m_tdl = std::make_shared<workbench::TdlWork>();
    return *m_tdl;
}
