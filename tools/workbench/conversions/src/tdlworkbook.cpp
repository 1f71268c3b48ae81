// The TDL program's workbooks: each known sheet read into the suite's
// files; the cross-section sheets' templates, boards and standard sections.
#include "workbench/conversions/tdlworkbook.h"
#include "commonkit/rowfile.h"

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
#include <array>
#include <cmath>
#include <cwchar>
#include <functional>
#include <initializer_list>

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

CString Cell(CExcelBase& xl, long row, long col) {
    CString text = xl.GetText(row, col);
    text.Trim();
    return text;
}

// Whether every cell of a row was read (each was read, and each fault
// named, before this is asked).
bool AllRead(std::initializer_list<bool> cells) {
    return std::all_of(cells.begin(), cells.end(), [](bool read) { return read; });
}

// The cells of one sheet read as numbers from their values, to their full
// precision (a cell's displayed text may show fewer digits). A cell that
// holds no number where one is due is named (sheet, row, column) in the
// work's list; an empty cell is 0 where the sheet lets one stand for it.
class SheetNumbers {
public:
    SheetNumbers(CExcelBase& xl, const CString& sheet, CStringArray& badCells)
        : m_xl(xl), m_sheet(sheet), m_badCells(badCells) {}

    // The cell's number; false, the cell named, when it holds none (an
    // empty cell reads as 0 with `emptyIsZero`).
    bool Get(long row, long col, double& value, bool emptyIsZero = false) {
        if (m_xl.GetNumber(row, col, value)) return true;
        const CString text = Cell(m_xl, row, col);
        if (text.IsEmpty() && emptyIsZero) {
            value = 0;
            return true;
        }
        Name(row, col, text);
        return false;
    }
    // The cell's stake through the chains; false, the cell named, when it
    // holds no stake.
    bool Stake(long row, long col, const CBrokenChain& chains, double& stake) {
        const CString text = Cell(m_xl, row, col);
        if (chains.GetRealStake(text, stake, false)) return true;
        Name(row, col, text);
        return false;
    }

private:
    void Name(long row, long col, const CString& text) {
        CString named;
        named.Format(L"工作表\"%s\"第%ld行第%ld列\"%s\"", m_sheet.GetString(), row, col, text.GetString());
        m_badCells.Add(named);
    }

    CExcelBase& m_xl;
    const CString m_sheet;
    CStringArray& m_badCells;
};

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

HDM::CBlkData Board(const DTStdSectionRow& row, int type) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = row.column4;
    board.m_dCrossSlope = row.column6;
    board.m_dThick = row.column9;
    board.m_dCurbHeight = row.column8;
    return board;
}

// The intersection-point file's lines of the sheet, after the tag line the
// suite's own intersection-point files begin with (without it the suite
// reads the rows in the older layout, a curve row as an angle point);
// empty with fewer than two data rows, or when a cell of a row holds no
// number (each such cell named).
CStringArray IpLines(CExcelBase& xl, SheetNumbers& numbers, const CString& stakeCode) {
    CStringArray lines;
    long rows = 0;
    while (!Cell(xl, kFirstDataRow + rows, 1).IsEmpty())
        ++rows;
    if (rows < kMinIpRows) return lines;
    // Every row's coordinates, radius and spirals (an empty radius or
    // spiral is 0), all read before a line is made.
    std::vector<std::array<double, 5>> values(static_cast<size_t>(rows));
    bool read = true;
    for (long r = 0; r < rows; ++r)
        for (long col = 2; col <= 6; ++col)
            read = numbers.Get(kFirstDataRow + r, col, values[static_cast<size_t>(r)][col - 2], col > 3) && read;
    if (!read) return lines;
    auto c = [&](long row, long col) { return values[static_cast<size_t>(row - kFirstDataRow)][col - 2]; };
    CString line;
    line.Format(L"VORL71&%s", stakeCode.GetString());
    lines.Add(line);
    line.Format(L"-1 %.6f %.6f %.6f", c(kFirstDataRow, 3), c(kFirstDataRow, 2), 0.0);
    lines.Add(line);
    long row = kFirstDataRow + 1;
    for (; row + 1 < kFirstDataRow + rows; ++row) {
        const int c4 = static_cast<int>(c(row, 4)), c5 = static_cast<int>(c(row, 5)),
                  c6 = static_cast<int>(c(row, 6));
        if (c4 == 0 && c5 == 0 && c6 == 0)
            line.Format(L"0 %.6f %.6f", c(row, 3), c(row, 2));
        else
            line.Format(L"1 %.6f %.6f 100000000.000000 %.6f %.6f %.6f 100000000.000000", c(row, 3), c(row, 2),
                        c(row, 5), c(row, 4), c(row, 6));
        lines.Add(line);
    }
    // The end without a direction: a fourth field would aim the last curve.
    line.Format(L"-2 %.6f %.6f", c(row, 3), c(row, 2));
    lines.Add(line);
    return lines;
}

// Writes one of the workbook's files (a file already there replaced only
// when the user says so); one that cannot be written is listed in the work,
// and the conversion names it. False for that one.
bool WriteWorkbookFile(CDTManager& manager, const CString& path,
                       const std::function<bool(const CString&)>& write) {
    if (manager.WriteOutFile(path, write) != CDTManager::Written::kFailed) return true;
    manager.Tdl().unwritten.Add(path);
    return false;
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
    badCells.RemoveAll();
    groundOrder.RemoveAll();
    noSections = false;
    refusedGround.RemoveAll();
    refusedCentres.Empty();
    offGround.Empty();
    unwritten.RemoveAll();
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
    // A section with a cell that holds no number, or a stake that is no
    // stake, is not converted (its cells named). The stake reads through
    // the chains, as the other sheets' stakes do: the ground line holds
    // continuous stakes, and on a chain that runs back only the chain's
    // notation tells which of two stakes of one number is meant.
    SheetNumbers numbers(xl, kSectionGroundSheet, work.badCells);
    const CBrokenChain none;
    bool read = numbers.Stake(row, 1, m_chainsForTdl != nullptr ? *m_chainsForTdl : none, section.Zh);
    // A side's pairs run to its last cell that holds anything: a pair with
    // an empty cell before it is a bad cell, where the side would end at
    // the gap and lose the pairs after it.
    const long usedColumns = xl.GetUsedColCount() + kFirstPairColumn;
    const auto side = [&](long at, std::vector<Bghn::PingJu_GaoChen>& pairs) {
        long last = kFirstPairColumn - 1;
        for (long col = kFirstPairColumn; col <= usedColumns; ++col)
            if (!Cell(xl, at, col).IsEmpty()) last = col;
        for (long col = kFirstPairColumn; col <= last; col += 2) {
            double offset = 0, elevation = 0;
            read = numbers.Get(at, col, offset) && read;
            read = numbers.Get(at, col + 1, elevation) && read;
            pairs.emplace_back(offset, elevation);
        }
    };
    std::vector<Bghn::PingJu_GaoChen> left, right;
    side(row, left);
    side(row + 1, right);
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        section.LeftArr.Add(*it);
    for (const Bghn::PingJu_GaoChen& pair : right)
        section.RightArr.Add(pair);
    if (!read) return false;
    // A section whose own ground point was refused is left out and named.
    if (workbench::AmongStakes(work.refusedGround, section.Zh)) {
        if (!work.refusedCentres.IsEmpty()) work.refusedCentres += L"、";
        work.refusedCentres += Cell(xl, row, 1);
        return false;
    }
    // A section the ground line does not reach is left out and named: its
    // centre would be 0, or the line's last elevation held past its end.
    if (!work.hasGround) return true;
    double elevation = 0.0;
    if (!work.ground.Reaches(section.Zh) || !work.ground.ZdmCalZrElev(section.Zh, elevation)) {
        if (!work.offGround.IsEmpty()) work.offGround += L"、";
        work.offGround += Cell(xl, row, 1);
        return false;
    }
    section.MidElev1 = elevation;
    return true;
}

bool CDTManager::ReadTdlSectionTemplates(CExcelBase& xl) {
    workbench::TdlWork& work = Tdl();
    SheetNumbers numbers(xl, kTemplateSheet, work.badCells);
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
        // A board row with a cell that holds no number is left out (an
        // empty cell is 0).
        DTStdSectionRow board{};
        if (AllRead({numbers.Get(row, 4, board.column4, true), numbers.Get(row, 6, board.column6, true),
                     numbers.Get(row, 8, board.column8, true), numbers.Get(row, 9, board.column9, true)}))
            current.rows.push_back(board);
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
    return WriteWorkbookFile(*this, OutFilePath(L"hdm"),
                             [&](const CString& path) { return file.WriteSesFile(path, &chains); });
}

bool CDTManager::ReadTdlSheet(CExcelBase& xl, const CString& sheet, const CBrokenChain& chains) {
    workbench::TdlWork& work = Tdl();
    for (const wchar_t* ignored : kIgnoredSheets)
        if (Same(sheet, ignored)) return false;
    if (!xl.SetActiveSheet(sheet)) return true;
    // A row with a cell that holds no number where one is due is left out,
    // the cell named (an empty optional value is 0).
    SheetNumbers numbers(xl, sheet, work.badCells);
    if (Same(sheet, kGroundSheet)) {
        work.groundPoints.RemoveAll();
        CArray<double, double> refused;
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty(); ++row) {
            double stake = 0, elevation = 0;
            const bool stakeRead = numbers.Stake(row, 1, chains, stake);
            if (!AllRead({stakeRead, numbers.Get(row, 2, elevation)})) {
                if (stakeRead) refused.Add(stake);
                continue;
            }
            // A stake that repeats or goes back would give a section its
            // centre from another row than its own stake's.
            CString fault;
            if (!ZDM::StakeRisesPastLast(work.groundPoints, stake, Cell(xl, row, 1), fault)) {
                CString named;
                named.Format(L"第%ld行有错:", row);
                work.groundOrder.Add(named + fault);
                refused.Add(stake);
                continue;
            }
            work.groundPoints.Add(ZDM::CBgzData(stake, elevation));
        }
        work.refusedGround.Copy(workbench::RefusedStakes(refused, work.groundPoints));
        work.ground.groundPoints.Copy(work.groundPoints);
        work.hasGround = true;
        WriteWorkbookFile(*this, OutFilePath(L"bgz"), [&](const CString& path) {
            return work.ground.Save(path, const_cast<CBrokenChain*>(&chains));
        });
    } else if (Same(sheet, kGradeSheet)) {
        ZDM::CZdmSjgFile grades;
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty(); ++row) {
            double stake = 0, elevation = 0, radius = 0;
            if (AllRead({numbers.Stake(row, 1, chains, stake), numbers.Get(row, 2, elevation),
                         numbers.Get(row, 3, radius, true)}))
                grades.gradePoints.Add(ZDM::CBgsData(stake, elevation, radius));
        }
        WriteWorkbookFile(*this, OutFilePath(L"bgs"), [&](const CString& path) {
            return grades.Save(path, const_cast<CBrokenChain*>(&chains));
        });
    } else if (Same(sheet, kJunctionSheet)) {
        work.junctions.RemoveAll();
        ZDM::JckData junction;
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty(); ++row) {
            if (!AllRead({numbers.Stake(row, 1, chains, junction.m_centerStake),
                          numbers.Get(row, 4, junction.m_frontDist, true),
                          numbers.Get(row, 5, junction.m_backDist, true)}))
                continue;
            if (std::fabs(junction.m_frontDist) < kZeroNumber && std::fabs(junction.m_backDist) < kZeroNumber)
                continue;
            work.junctions.Add(junction);
        }
    } else if (Same(sheet, kStructureSheet)) {
        work.structures.RemoveAll();
        for (long row = kFirstDataRow; !Cell(xl, row, 1).IsEmpty(); ++row) {
            int code = 0; // a cell that is no whole number is no structure
            KV::ReadWholeInt(Cell(xl, row, 2), code);
            const int type = Structure(code);
            if (type == ZDM::FormationData::kNoType) continue;
            ZDM::FormationData structure;
            structure.m_type = static_cast<ZDM::FormationData::FormationType>(type);
            double span = 0, height = 0;
            if (!AllRead({numbers.Stake(row, 1, chains, structure.m_centerStake),
                          numbers.Get(row, 3, structure.m_bottomElev), numbers.Get(row, 5, span),
                          numbers.Get(row, 6, height)}))
                continue;
            structure.m_spanCounts.Add(1);
            structure.m_spanLengths.Add(span);
            structure.m_spanHeights.Add(height);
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
            if (!ReadTdlGroundSection(xl, row, section)) continue;
            grounds.Add(section);
            work.stakes.push_back({section.Zh, Cell(xl, row, 2)});
        }
        m_chainsForTdl = nullptr;
        // A sheet that gives no section writes no file (ConvertTdl says so).
        if (grounds.GetSize() == 0) {
            work.noSections = true;
            return true;
        }
        // The stakes are written in the chains' notation, as the ground
        // line's are.
        WriteWorkbookFile(*this, OutFilePath(L"bghn"), [&](const CString& path) {
            return grounds.SaveDataToFile(Bghn::JueDuiGaoCheng, path, &chains);
        });
    } else if (Same(sheet, kTemplateSheet)) {
        ReadTdlSectionTemplates(xl);
    } else if (Same(Cell(xl, 1, 1), L"序号") && Same(Cell(xl, 1, 2), L"交点坐标(X)")) {
        const INT_PTR before = work.badCells.GetSize();
        const CStringArray lines = IpLines(xl, numbers, GetRoadName());
        if (work.badCells.GetSize() > before) {
            Trace(L"\n" + sheet + L": 交点表有不是数字的单元格, 不写交点文件");
            return true;
        }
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
        WriteWorkbookFile(
            *this, path, [&](const CString& to) { return DL::WriteStringArrayToTextFile(to, lines, false); });
    }
    return true;
}

bool CDTManager::ConvertTdl() {
    bool whole = true;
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
            WriteWorkbookFile(*this, OutFilePath(L"zddata"),
                              [&](const CString& path) { return data.WriteFile(path, &chains); });
        }
        if (!work.stakes.empty()) WriteTdlSections(chains);
        xl.ExitExcel();
        xl.Release();
        if (work.badCells.GetSize() > 0) {
            CString text = L"TDL工作簿\"" + workbook + L"\"中以下单元格不是数字，所在的行没有转换（交点表整表没有转换）:";
            for (const CString& cell : work.badCells)
                text += L"\n" + cell;
            Trace(L"\n" + text);
            AskUser(text, L"Tarvel提示", MB_OK);
        }
        if (work.groundOrder.GetSize() > 0) {
            CString text = L"TDL工作簿\"" + workbook + L"\"的工作表\"" + kGroundSheet +
                           L"\"中以下行的桩号重复或小于前一桩号，这些行没有转换:";
            for (const CString& row : work.groundOrder)
                text += L"\n" + row;
            Trace(L"\n" + text);
            AskUser(text, L"Tarvel提示", MB_OK);
        }
        if (!work.refusedCentres.IsEmpty())
            AskUser(L"TDL工作簿\"" + workbook + L"\"的工作表\"" + kSectionGroundSheet + L"\"中桩号 " +
                        work.refusedCentres + L" 的中桩地面点在工作表\"" + kGroundSheet +
                        L"\"中有错误，这些横断面没有转换!",
                    L"Tarvel提示", MB_OK);
        if (!work.offGround.IsEmpty())
            AskUser(L"TDL工作簿\"" + workbook + L"\"的工作表\"" + kSectionGroundSheet + L"\"中桩号 " +
                        work.offGround + L" 不在工作表\"" + kGroundSheet + L"\"的范围内，这些横断面没有转换!",
                    L"Tarvel提示", MB_OK);
        // A cross-section sheet that gave nothing: no ground sections were
        // converted, which the run does not pass over as a success.
        if (work.noSections) {
            AskUser(L"TDL工作簿\"" + workbook + L"\"的工作表\"" + kSectionGroundSheet +
                        L"\"中没有可转换的横断面，没有生成横断面文件!",
                    L"Tarvel提示", MB_OK);
            whole = false;
        }
        for (const CString& path : work.unwritten) {
            AskUser(L"文件\"" + path + L"\"不能写入，数据转换没有完成!", L"Tarvel提示", MB_OK);
            whole = false;
        }
    }
    if (!whole) return false;
    SetProgress(kTdlFullProgress);
    SetFinished(true);
    return true;
}

workbench::TdlWork& CDTManager::Tdl() {
    if (!m_tdl) m_tdl = std::make_shared<workbench::TdlWork>();
    return *m_tdl;
}
