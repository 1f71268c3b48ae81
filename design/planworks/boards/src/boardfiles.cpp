// The board definition and standard cross-section files (boardfiles.h).
#include "planworks/boards/boardfiles.h"

#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"

#include "roadcore/frame/numbertext.h"
#include "roadcore/sectiondata/boardtypes.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

namespace {

constexpr const wchar_t* kBkVersionTag = L"VORL80";
constexpr int kBkFieldCount = 8;
constexpr int kBkDecimals = 3;

CString BkNumber(double value) {
    return DL::FormatString(value, kBkDecimals, true);
}

// One board of a .bdm block: "name=width slope crown".
bool BdmBoard(const CString& line, const HDM::CBlkDataArray& defaults, HDM::CBlkData& board) {
    const int eq = line.Find(L'=');
    CString name = eq < 0 ? line : line.Left(eq);
    name.Trim();
    const int type = RoadPub::GetBkLx(name);
    if (type < 1 || type > defaults.GetSize()) return false;
    board = defaults[type - 1];
    board.m_nType = type;
    CStringArray fields;
    KVOLD::DisSpaceString(eq < 0 ? L"" : line.Mid(eq + 1).GetString(), fields);
    board.m_dWidth = fields.GetSize() > 0 ? KeyNumber(fields[0]) : 0.0;
    board.m_dCrossSlope = fields.GetSize() > 1 ? KeyNumber(fields[1]) : 0.0;
    board.m_bTwoWay = fields.GetSize() > 2 && KeyNumber(fields[2]) != 0.0;
    return true;
}

// The boards from the line after `i` up to the end marker; false when the
// lines end first or a type has no defaults.
bool ReadBdmBlock(const CStringArray& lines, INT_PTR& i, const wchar_t* endMarker,
                  const HDM::CBlkDataArray& defaults, HDM::CBlkDataArray& boards) {
    boards.RemoveAll();
    for (++i; i < lines.GetSize(); ++i) {
        if (lines[i].CompareNoCase(endMarker) == 0) return true;
        HDM::CBlkData board;
        if (!BdmBoard(lines[i], defaults, board)) return false;
        boards.Add(board);
    }
    return false;
}

void AddBdmBlock(CStringArray& lines, const wchar_t* begin, const wchar_t* end,
                 const HDM::CBlkDataArray& boards) {
    lines.Add(L"");
    lines.Add(begin);
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        CString line;
        line.Format(L"%s=%.3f %.3f %d", RoadPub::GetBkName(boards[i].m_nType).GetString(), boards[i].m_dWidth,
                    boards[i].m_dCrossSlope, boards[i].m_bTwoWay ? 1 : 0);
        lines.Add(line);
    }
    lines.Add(end);
}

bool BdmReadFailed() {
    ShowPlanMessage(L"读取标准横断面数据文件失败!");
    return false;
}

} // namespace

bool WriteBkFile(const CString& path, const HDM::CBlkDataArray& boards) {
    CStringArray lines;
    lines.Add(kBkVersionTag);
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const HDM::CBlkData& board = boards[i];
        const CString fields[kBkFieldCount] = {
            RoadPub::GetBkName(board.m_nType), BkNumber(board.m_dWidth),
            BkNumber(board.m_dCrossSlope),     board.m_bTwoWay ? L"2" : L"1",
            BkNumber(board.m_dThick),          BkNumber(board.m_dCurbWidth),
            BkNumber(board.m_dCurbHeight),     DL::FormatString(board.m_nWiden, 0)};
        CString line;
        for (const CString& field : fields)
            line += field + L" ";
        lines.Add(line);
    }
    if (KV::WriteStringArrayToTextFile(path.GetString(), lines, false) == KV::FO_OK) return true;
    ShowPlanMessage(L"写板块定义文件失败!");
    return false;
}

bool ReadBkFile(const CString& path, HDM::CBlkDataArray& boards) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path.GetString(), lines, true, nullptr, nullptr) != KV::FO_OK) {
        ShowPlanMessage(L"读取板块定义文件失败!");
        return false;
    }
    HDM::CBlkDataArray read;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (i == 0 && lines[0] == kBkVersionTag) continue;
        CStringArray fields;
        if (KVOLD::DisSpaceString(lines[i].GetString(), fields) < kBkFieldCount) continue;
        HDM::CBlkData board;
        board.m_nType = RoadPub::GetBkLx(fields[0]);
        if (board.m_nType == HDM::kShoulder) continue;
        board.m_dWidth = KeyNumber(fields[1]);
        board.m_dCrossSlope = KeyNumber(fields[2]);
        board.m_bTwoWay = fields[3] == L"2";
        board.m_dThick = KeyNumber(fields[4]);
        board.m_dCurbWidth = KeyNumber(fields[5]);
        board.m_dCurbHeight = KeyNumber(fields[6]);
        board.m_nWiden = KeyInt(fields[7]);
        read.Add(board);
    }
    boards.Copy(read);
    return true;
}

bool WriteBdmFile(const CString& path, const HDM::CSesData& section, const CString& roadName) {
    if (roadName.FindOneOf(L"\r\n") >= 0) {
        ShowPlanMessage(L"保存标准横断面数据文件失败!");
        return false;
    }
    CStringArray lines;
    for (const wchar_t* fixed :
         {L"横向比例=200.0", L"竖向比例=50.0", L"分隔带道牙高度M=0.180", L"人行道道牙高度M=0.180",
          L"左侧剩余红线宽度=0.000", L"右侧剩余红线宽度=0.000"})
        lines.Add(fixed);
    AddKeyLine(lines, L"道路名称=%s", roadName.GetString());
    AddKeyLine(lines, L"板块类型=%d", section.m_nRoadType);
    AddKeyLine(lines, L"左右对称=%d", section.m_nSymmetric);
    AddBdmBlock(lines, kLeftBoardsBegin, kLeftBoardsEnd, section.m_LeftBlkArr);
    AddBdmBlock(lines, kRightBoardsBegin, kRightBoardsEnd, section.m_RightBlkArr);
    if (KV::WriteStringArrayToTextFile(path.GetString(), lines, false) != KV::FO_OK) {
        ShowPlanMessage(L"保存标准横断面数据文件失败!");
        return false;
    }
    DL::AddToProject(path.GetString());
    return true;
}

bool ReadBdmFile(const CString& path, const HDM::CBlkDataArray& defaults, HDM::CSesData& section) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path.GetString(), lines, true, nullptr, nullptr) != KV::FO_OK)
        return BdmReadFailed();
    HDM::CSesData read = section;
    read.m_LeftBlkArr.RemoveAll();
    read.m_RightBlkArr.RemoveAll();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value;
        if (KeyLineValue(line, L"板块类型", value)) {
            read.m_nRoadType = KeyInt(value);
        } else if (KeyLineValue(line, L"左右对称", value)) {
            read.m_nSymmetric = KeyInt(value);
        } else if (line.CompareNoCase(kLeftBoardsBegin) == 0) {
            if (!ReadBdmBlock(lines, i, kLeftBoardsEnd, defaults, read.m_LeftBlkArr)) return BdmReadFailed();
        } else if (line.CompareNoCase(kRightBoardsBegin) == 0) {
            if (!ReadBdmBlock(lines, i, kRightBoardsEnd, defaults, read.m_RightBlkArr))
                return BdmReadFailed();
        } else if (line.CompareNoCase(kPipeBlockBegin) == 0) {
            while (i + 1 < lines.GetSize() && lines[i + 1].CompareNoCase(kPipeBlockEnd) != 0)
                ++i;
            if (++i >= lines.GetSize()) return BdmReadFailed();
        }
    }
    section = read;
    return true;
}
