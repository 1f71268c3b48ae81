// The form files: the road's .hdm and the ranges in its .ZdData, the plan
// drawing module's .bdm and the board table's .bk.
#include "routeplan/sectionforms/hdmxsforms.h"

#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/boardtypes.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/dltools.h"
#include "roadstore/hdmboards.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kTarvelCaption = L"Tarvel提示";
constexpr const wchar_t* kBkTag = L"VORL80";
constexpr int kBkFields = 8;

void Inform(HWND owner, const wchar_t* text) {
    MessageBox(owner, text, kTarvelCaption, MB_OK | MB_ICONINFORMATION);
}

// The project pane's own LISP function adds a file to the current project
// (the pane's module lies above this one).
constexpr const wchar_t* kAddToProject = L"kv_addtoproject";

void AddToProject(const CString& path) {
    resbuf* result = nullptr;
    modulekit::RbChain call(acutBuildList(RTSTR, kAddToProject, RTSTR, path.GetString(), 0));
    if (acedInvoke(call.get(), &result) != RTNORM) DebugPrintf(L"\nUnexpect add to project failed:%s", path);
    if (result != nullptr) acutRelRb(result);
}

// The lines of a text file (base/textlines.h: the ANSI code page, or UTF-8
// behind a UTF-8 byte-order mark, with CR LF, LF or CR ends): trimmed, empty
// lines and comment lines ("//", ";") dropped; `numbers` gets each one's
// line in the file (from 1). False when the file cannot be read.
bool ReadTextLines(const CString& path, CStringArray& lines, std::vector<int>& numbers) {
    return KV::ReadNumberedTextLines(path, lines, numbers, {L"//", L";"}) == KV::FO_OK;
}

bool FileExists(const CString& path) {
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// Adds a written file to the project and records it as the road's file of
// its type when the road had none.
void Register(const CString& path, CProjManager::EFileType type, const CString& stakeCode, bool hadFile) {
    AddToProject(path);
    if (!hadFile && !stakeCode.IsEmpty()) CProjManager::SetFilePath(type, stakeCode, path);
}

// The words of a line split at blanks and tabs.
void Words(const CString& line, CStringArray& words) {
    words.RemoveAll();
    int pos = 0;
    for (CString word = line.Tokenize(L" \t", pos); pos >= 0; word = line.Tokenize(L" \t", pos))
        words.Add(word);
}

CString Word(const CStringArray& words, INT_PTR i) {
    return i < words.GetSize() ? words[i] : CString();
}

bool StartsWith(const CString& line, const wchar_t* head) {
    return line.Find(head) == 0;
}

// The whole number after the "=" of a "name=value" line; false, with the
// fault (commonkit/rowfile.h), when it is no whole number.
bool IntAfterEquals(const CString& line, const wchar_t* label, int& value, CString& fault) {
    const int eq = line.Find(L'=');
    CString word = eq < 0 ? CString() : line.Mid(eq + 1).Trim();
    double read = 0;
    if (!KV::ReadWholeNumber(word, read)) {
        fault = KV::RowWordFault(label, word);
        return false;
    }
    value = static_cast<int>(read);
    return true;
}

// "name=width slope flag" as a board with the other values of its kind's
// default board: false when the line is no "name=" line; `fault` names a
// line whose words are not three plain numbers, the flag a whole one.
bool ParseBdmBoard(const CString& line, const HDM::CBlkDataArray& defaults, HDM::CBlkData& board, CString& fault) {
    const int eq = line.Find(L'=');
    if (eq < 0) return false;
    CString name = line.Left(eq);
    name.Trim();
    KV::RowLayout layout;
    // A width by the board rule of every file that holds boards.
    layout.words = {{L"宽度", HDM::ReadBoardWidth}, {L"横坡", {}}, {L"双坡", KV::ReadWholeNumber}};
    layout.least = layout.words.size();
    layout.what = L"板块";
    KV::RowRead row;
    if (!KV::ReadRow(line.Mid(eq + 1), layout, row)) {
        fault = row.fault;
        return true;
    }
    board = HDM::CBlkData();
    board.m_nType = RoadPub::GetBkLx(name);
    const INT_PTR index = board.m_nType - 1;
    if (index >= 0 && index < defaults.GetSize()) {
        const HDM::CBlkData& def = defaults[index];
        board.m_dThick = def.m_dThick;
        board.m_dCurbHeight = def.m_dCurbHeight;
        board.m_dCurbWidth = def.m_dCurbWidth;
        board.m_nWiden = def.m_nWiden;
    }
    board.m_dWidth = row.values[0];
    board.m_dCrossSlope = row.values[1];
    board.m_bTwoWay = row.values[2] == 1;
    return true;
}

void AddBdmSide(CStringArray& lines, const wchar_t* begin, const wchar_t* end,
                const HDM::CBlkDataArray& side) {
    lines.Add(L"");
    lines.Add(begin);
    for (INT_PTR i = 0; i < side.GetSize(); ++i) {
        CString line;
        line.Format(L"%s=%.3f %.3f %d", RoadPub::GetBkName(side[i].m_nType).GetString(), side[i].m_dWidth,
                    side[i].m_dCrossSlope, side[i].m_bTwoWay ? 1 : 0);
        lines.Add(line);
    }
    lines.Add(end);
}

} // namespace

bool CHdmXsForms::BuildHdmFile(HDM::CHdmDataFile& file, bool report) const {
    file.m_SesArr.RemoveAll();
    file.m_strRoadCode = m_strStakeCode;
    file.m_CrossArr.Copy(m_arrCross);
    const int rows = GetStakeRowCount();
    for (int row = 0; row < rows; ++row) {
        CString text = GetStakeRowText(row);
        text.Trim();
        if (text.IsEmpty()) continue;
        const HDM::CSesData* stored = FindStakeForm(GetStakeRowFlag(row), text);
        if (stored == nullptr) {
            DebugPrintf(L"\nUnexpect find data error:%s", text);
            continue;
        }
        HDM::CSesData form(*stored);
        form.m_dStake = m_brokenChain.GetRealStake(text, false);
        if (!form.checkSes(&m_brokenChain)) {
            DebugPrintf(L"\nUnexpect check ses faield...:%s", text);
            return false;
        }
        file.m_SesArr.Add(form);
    }
    if (m_bShortBoard) ClearShortFields(file.m_SesArr);
    return file.SesArrSort(&m_brokenChain, report);
}

bool CHdmXsForms::WriteHdmFile(const CString& path, HDM::CHdmDataFile& file) const {
    CString stakeCode = m_strStakeCode;
    bool written = false;
    bool hadFile = false;
    if (!stakeCode.IsEmpty()) {
        hadFile = CProjManager::FileExist(CProjManager::eHdm, stakeCode);
        written = file.WriteSesFile(path, &m_brokenChain);
    } else {
        CString mainCode;
        CProjManager::GetStakeCode(path, stakeCode);
        if (!stakeCode.IsEmpty()) hadFile = CProjManager::FileExist(CProjManager::eHdm, stakeCode);
        if (stakeCode.IsEmpty() || !DL::GetMainStake(mainCode) || stakeCode.CompareNoCase(mainCode) != 0) {
            written = file.WriteSesFile(path, &m_brokenChain);
        } else {
            // The stakes are written stakes of the main road.
            const CBrokenChain mainChain(mainCode);
            HDM::CHdmDataFile onMain;
            onMain.m_strRoadCode = file.m_strRoadCode;
            onMain.m_CrossArr.Copy(file.m_CrossArr);
            for (INT_PTR i = 0; i < file.m_SesArr.GetSize(); ++i) {
                CArray<double, double> stations;
                mainChain.GetRealStake(file.m_SesArr[i].m_dStake, stations);
                if (stations.GetSize() == 0) continue;
                HDM::CSesData form(file.m_SesArr[i]);
                form.m_dStake = stations[0];
                onMain.m_SesArr.Add(form);
            }
            written = onMain.WriteSesFile(path, &mainChain);
        }
    }
    if (!written) return false;
    Register(path, CProjManager::eHdm, stakeCode, hadFile);
    return true;
}

bool CHdmXsForms::WriteCrossRanges() const {
    CString path;
    if (!CProjManager::GetFilePath(CProjManager::eZdData, m_strStakeCode, path, false) || path.IsEmpty())
        return false;
    const bool hadFile = CProjManager::FileExist(CProjManager::eZdData, m_strStakeCode);
    ZDM::CXMLReadDZGZ data;
    if (FileExists(path)) {
        // A file that does not read is never written over.
        if (!data.ReadFile(path, &m_brokenChain)) return false;
    } else {
        data.m_stakeCode = m_strStakeCode;
        DL::GetRoadName(m_strStakeCode, data.m_roadName);
        data.m_startStake = m_dStartStake;
        data.m_endStake = m_dEndStake;
    }
    data.m_junctions.Copy(m_arrCross);
    if (!data.WriteFile(path, &m_brokenChain)) return false;
    Register(path, CProjManager::eZdData, m_strStakeCode, hadFile);
    return true;
}

bool CHdmXsForms::ReadBdmFile(const CString& path, HDM::CSesData& out) const {
    CStringArray lines;
    std::vector<int> numbers;
    if (!ReadTextLines(path, lines, numbers)) {
        Inform(MessageOwner(), L"读取标准横断面数据文件失败!");
        return false;
    }
    HDM::CBlkDataArray defaults;
    RoadPub::GetDefaultBlkValue(defaults);
    // Read into a copy: a file with a word that is no number leaves the
    // form as it was.
    HDM::CSesData form(out);
    form.m_LeftBlkArr.RemoveAll();
    form.m_RightBlkArr.RemoveAll();
    CString faults;
    auto named = [&](INT_PTR i, const CString& fault) {
        faults += (faults.IsEmpty() ? L"标准横断面数据" : L"\n标准横断面数据") +
                  KV::RowFaultText(path, numbers[static_cast<std::size_t>(i)], fault);
    };
    static const wchar_t* const kSkipped[] = {L"横向比例", L"竖向比例", L"分隔带道牙高度", L"人行道道牙高度",
                                              L"左侧剩余", L"右侧剩余", L"道路名称"};
    // A side's lines are its boards up to its end marker: a line there that
    // is no board ("name=width slope flag") or another side's start is
    // named, since the side would take what is not its own or lose a board.
    HDM::CBlkDataArray* side = nullptr;
    const wchar_t* sideStart = nullptr;
    const wchar_t* sideEnd = nullptr;
    INT_PTR sideLine = 0;
    bool inPipes = false;
    auto openSide = [&](const CString& line, INT_PTR i) {
        if (line == L"[左侧板块开始]") {
            side = &form.m_LeftBlkArr;
            sideStart = L"[左侧板块开始]";
            sideEnd = L"[左侧板块结束]";
        } else if (line == L"[右侧板块开始]") {
            side = &form.m_RightBlkArr;
            sideStart = L"[右侧板块开始]";
            sideEnd = L"[右侧板块结束]";
        } else {
            return false;
        }
        sideLine = i;
        return true;
    };
    auto unended = [&](INT_PTR i) {
        named(i, L"  " + CString(sideStart) + L"之后没有" + sideEnd);
    };
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (inPipes) {
            inPipes = line != L"[管沟管线结束]";
            continue;
        }
        if (side != nullptr) {
            HDM::CBlkData board;
            CString fault;
            if (line == sideEnd) {
                side = nullptr;
            } else if (line.Left(1) == L"[") {
                unended(i);
                side = nullptr;
                if (!openSide(line, i)) inPipes = line == L"[管沟管线开始]";
            } else if (!ParseBdmBoard(line, defaults, board, fault)) {
                named(i, L"  板块行“" + line + L"”中没有“=”");
            } else if (fault.IsEmpty()) {
                side->Add(board);
            }
            if (!fault.IsEmpty()) named(i, fault);
            continue;
        }
        bool skipped = false;
        for (const wchar_t* head : kSkipped)
            skipped = skipped || StartsWith(line, head);
        if (skipped) continue;
        CString fault;
        if (StartsWith(line, L"板块类型")) {
            if (!IntAfterEquals(line, L"板块类型", form.m_nRoadType, fault)) named(i, fault);
        } else if (StartsWith(line, L"左右对称")) {
            if (!IntAfterEquals(line, L"左右对称", form.m_nSymmetric, fault)) named(i, fault);
        } else if (!openSide(line, i)) {
            inPipes = line == L"[管沟管线开始]";
        }
    }
    if (side != nullptr) unended(sideLine);
    if (!faults.IsEmpty()) {
        Inform(MessageOwner(), faults + L"，该文件未读入。");
        return false;
    }
    form.m_nRoadType = RoadPub::GetBklxIndex(form);
    out = form;
    return true;
}

bool CHdmXsForms::WriteBdmFile(const CString& path, const HDM::CSesData& form) const {
    CString roadName;
    if (!DL::GetRoadName(m_strStakeCode, roadName)) {
        DebugPrintf(L"\nUnexpect get road name failed...");
        roadName.Empty();
    }
    CStringArray lines;
    lines.Add(L"横向比例=200.0");
    lines.Add(L"竖向比例=50.0");
    lines.Add(L"分隔带道牙高度M=0.180");
    lines.Add(L"人行道道牙高度M=0.180");
    lines.Add(L"左侧剩余红线宽度=0.000");
    lines.Add(L"右侧剩余红线宽度=0.000");
    CString line;
    line.Format(L"道路名称=%s", roadName.GetString());
    lines.Add(line);
    line.Format(L"板块类型=%d", form.m_nRoadType);
    lines.Add(line);
    line.Format(L"左右对称=%d", form.m_nSymmetric);
    lines.Add(line);
    AddBdmSide(lines, L"[左侧板块开始]", L"[左侧板块结束]", form.m_LeftBlkArr);
    AddBdmSide(lines, L"[右侧板块开始]", L"[右侧板块结束]", form.m_RightBlkArr);
    if (!DL::WriteStringArrayToTextFile(path, lines, false)) {
        Inform(MessageOwner(), L"保存标准横断面数据文件失败!");
        return false;
    }
    AddToProject(path);
    return true;
}

CString CHdmXsForms::BkRowToLine(const CStringArray& cells, bool shortMode) {
    CString fields[kBkFields];
    auto cell = [&cells](INT_PTR i) { return i < cells.GetSize() ? cells[i] : CString(); };
    fields[0] = cell(0);
    fields[1] = cell(1);
    fields[2] = cell(2);
    fields[3] = cell(3) == L"单坡" ? L"1" : L"2";
    if (shortMode) {
        fields[4] = L"0";
        fields[5] = L"0";
        fields[6] = cell(4);
        fields[7] = cell(5) == L"是" ? L"1" : L"0";
    } else {
        fields[4] = cell(4);
        fields[5] = cell(5);
        fields[6] = cell(6);
        fields[7] = cell(7) == L"是" ? L"1" : L"0";
    }
    CString line = fields[0];
    for (int i = 1; i < kBkFields; ++i)
        line += L" " + fields[i];
    return line;
}

void CHdmXsForms::BkLineToRow(const CString& line, bool shortMode, CStringArray& cells) {
    CStringArray words;
    Words(line, words);
    cells.RemoveAll();
    cells.Add(Word(words, 0));
    cells.Add(Word(words, 1));
    cells.Add(Word(words, 2));
    cells.Add(Word(words, 3) == L"1" ? L"单坡" : L"双坡");
    if (!shortMode) {
        cells.Add(Word(words, 4));
        cells.Add(Word(words, 5));
    }
    cells.Add(Word(words, 6));
    cells.Add(Word(words, 7) == L"1" ? L"是" : L"否");
}

bool CHdmXsForms::WriteBkLines(const CString& path, const CStringArray& lines) const {
    CStringArray all;
    all.Add(kBkTag);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        all.Add(lines[i]);
    if (DL::WriteStringArrayToTextFile(path, all, false)) return true;
    Inform(MessageOwner(), L"写板块定义文件失败!");
    return false;
}

bool CHdmXsForms::ReadBkLines(const CString& path, CStringArray& lines) const {
    CStringArray read;
    std::vector<int> numbers;
    if (!ReadTextLines(path, read, numbers)) {
        Inform(MessageOwner(), L"读取板块定义文件失败!");
        return false;
    }
    lines.RemoveAll();
    for (INT_PTR i = 1; i < read.GetSize(); ++i)
        lines.Add(read[i]);
    return true;
}
