// The board definition and standard cross-section files (boardfiles.h).
#include "planworks/boards/boardfiles.h"

#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"

#include "roadcore/frame/numbertext.h"
#include "roadcore/sectiondata/boardtypes.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

namespace {

// Converts the road library's boards to and from two text formats: a flat list of eight-word rows
// for one side, and a keyed file with a marked block for each side. Both writers collect all lines
// first and write them in one go. Both readers parse into a local copy and assign it to the
// caller's object as the last step, so a refused file changes nothing. A faulty line is reported
// by its number, other failures by a general message.
constexpr const wchar_t* kBkVersionTag = L"VORL80";
constexpr int kBkFieldCount = 8;
constexpr int kBkDecimals = 3;

CString BkNumber(double value) {
    return DL::FormatString(value, kBkDecimals, true);
}

// One board of a .bdm block: "name=width slope crown", the values the file
// does not hold from the defaults of its type. False with the fault.
bool BdmBoard(const CString& line, const HDM::CBlkDataArray& defaults, HDM::CBlkData& board, CString& fault) {
    CString name;
    double width = 0, slope = 0;
    int crown = 0;
    if (!ReadSectionBoardLine(line, name, width, slope, crown, fault)) return false;
    // A type without default values: the file is not read (no word at fault).
    const int type = RoadPub::GetBkLx(name);
    if (type < 1 || type > defaults.GetSize()) {
        // An empty fault tells ReadBdmFile to show the general failure message instead of naming a
        // line.
        fault.Empty();
        return false;
    }
    // Copied whole first, then overwritten with what the line holds, so that thickness, kerb and
    // widening come from the defaults. Setting the fields before this copy would lose them.
    board = defaults[type - 1];
    board.m_nType = type;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_bTwoWay = crown != 0;
    return true;
}

// The boards from the line after `i` up to the end marker; false when the
// lines end first (`fault` empty) or a line is no board line (`fault` says
// why, `i` on it).
bool ReadBdmBlock(const CStringArray& lines, INT_PTR& i, const wchar_t* endMarker,
                  const HDM::CBlkDataArray& defaults, HDM::CBlkDataArray& boards, CString& fault) {
    boards.RemoveAll();
    // Enters with i on the begin marker and returns true with i on the end marker. `boards` was
    // cleared, so a second block for the same side replaces the first.
    for (++i; i < lines.GetSize(); ++i) {
        if (lines[i].IsEmpty()) continue;
        if (lines[i].CompareNoCase(endMarker) == 0) return true;
        HDM::CBlkData board;
        if (!BdmBoard(lines[i], defaults, board, fault)) return false;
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
        // The crown is written as 1 or 0 here, unlike the 2 or 1 of the .bk rows; each reader
        // follows its own format.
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
        // The order of these fields is the file's column order, which ReadBkFile picks up again by
        // index 0 to 7. A two-way board 3.5 wide has "3.500" as its second word and "2" as its
        // fourth.
        const CString fields[kBkFieldCount] = {
            RoadPub::GetBkName(board.m_nType), BkNumber(board.m_dWidth),
            BkNumber(board.m_dCrossSlope),     board.m_bTwoWay ? L"2" : L"1",
            BkNumber(board.m_dThick),          BkNumber(board.m_dCurbWidth),
            BkNumber(board.m_dCurbHeight),     DL::FormatString(board.m_nWiden, 0)};
        CString line;
        // A blank follows every field, the last one too, so each line ends in a blank.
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
    if (ReadKeyFileLines(path, lines) != KV::FO_OK) {
        ShowPlanMessage(L"读取板块定义文件失败!");
        return false;
    }
    // Every board line is a row of eight words by the row rule: a line of
    // another count, a name of no board or a value that is no number refuses
    // the file, named by its line. Shoulders are not read.
    KV::RowLayout layout;
    // One entry a column, in file order. The name is checked by IsBoardName, crown and widening
    // must be whole numbers, and the other columns use the row reader's default rule.
    layout.words = {{L"板块名称", [](const CString& word, double&) { return IsBoardName(word); }},
                    {L"宽度", {}},
                    {L"横坡", {}},
                    {L"路拱", KV::ReadWholeNumber},
                    {L"结构层厚度", {}},
                    {L"道牙宽度", {}},
                    {L"道牙高度", {}},
                    {L"加宽", KV::ReadWholeNumber}};
    layout.least = kBkFieldCount;
    layout.what = L"板块定义文件";
    HDM::CBlkDataArray read;
    bool first = true;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (lines[i].IsEmpty()) continue;
        // The tag is accepted only as the first non-empty line, and a file without it is read from
        // its first row. Further down the same text would be parsed as a board row.
        if (first && lines[i] == kBkVersionTag) {
            first = false;
            continue;
        }
        first = false;
        KV::RowRead row;
        if (!KV::ReadRow(lines[i], layout, row)) return RefuseKeyFileLine(path, i, row.fault);
        HDM::CBlkData board;
        board.m_nType = RoadPub::GetBkLx(row.words[0]);
        // The shoulder is dropped after its row was parsed, so a malformed shoulder line still
        // refuses the whole file.
        if (board.m_nType == HDM::kShoulder) continue;
        board.m_dWidth = row.values[1];
        board.m_dCrossSlope = row.values[2];
        // Only 2 means a two-way crown; 0, 1 or 3 all give a single slope.
        board.m_bTwoWay = row.values[3] == 2;
        board.m_dThick = row.values[4];
        board.m_dCurbWidth = row.values[5];
        board.m_dCurbHeight = row.values[6];
        board.m_nWiden = static_cast<int>(row.values[7]);
        read.Add(board);
    }
    boards.Copy(read);
    return true;
}

bool WriteBdmFile(const CString& path, const HDM::CSesData& section, const CString& roadName) {
    // The name goes on one key line. A break inside it would begin a new line, and text such as
    // "板块类型=1" after the break would be read back as a key.
    if (roadName.FindOneOf(L"\r\n") >= 0) {
        ShowPlanMessage(L"保存标准横断面数据文件失败!");
        return false;
    }
    CStringArray lines;
    // Fixed text that does not depend on the section; ReadBdmFile passes over these keys.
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
    // Reached only after a successful write, so the project gets no entry for a file that was not
    // written.
    DL::AddToProject(path.GetString());
    return true;
}

bool ReadBdmFile(const CString& path, const HDM::CBlkDataArray& defaults, HDM::CSesData& section) {
    CStringArray lines;
    if (ReadKeyFileLines(path, lines) != KV::FO_OK) return BdmReadFailed();
    // Starts from the caller's section so that values the file does not hold survive. The boards
    // are cleared, so a side whose block is absent ends up empty.
    HDM::CSesData read = section;
    read.m_LeftBlkArr.RemoveAll();
    read.m_RightBlkArr.RemoveAll();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value, fault;
        if (KeyLineValue(line, L"板块类型", value)) {
            // KeyInt fills the copy, not the caller's section, so refusing the file at this point
            // leaves the section as it was.
            if (!KeyInt(value, read.m_nRoadType)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"板块类型", value));
        } else if (KeyLineValue(line, L"左右对称", value)) {
            if (!KeyInt(value, read.m_nSymmetric)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"左右对称", value));
        } else if (line.CompareNoCase(kLeftBoardsBegin) == 0 || line.CompareNoCase(kRightBoardsBegin) == 0) {
            const bool left = line.CompareNoCase(kLeftBoardsBegin) == 0;
            // i is passed by reference: on success it rests on the end marker, on a bad line it
            // stays there so that the message names that line. An empty fault means a missing end
            // marker or a type without defaults.
            if (!ReadBdmBlock(lines, i, left ? kLeftBoardsEnd : kRightBoardsEnd, defaults,
                              left ? read.m_LeftBlkArr : read.m_RightBlkArr, fault))
                return fault.IsEmpty() ? BdmReadFailed() : RefuseKeyFileLine(path, i, fault);
        } else if (line.CompareNoCase(kPipeBlockBegin) == 0) {
            // Looks one line ahead and stops just before the end marker, and the ++i below steps
            // onto it. With the begin marker at index 4 and the end marker at 7, the loop stops at
            // 6. Without an end marker that step reaches the line count and the read fails.
            while (i + 1 < lines.GetSize() && lines[i + 1].CompareNoCase(kPipeBlockEnd) != 0)
                ++i;
            if (++i >= lines.GetSize()) return BdmReadFailed();
        }
    }
    section = read;
    return true;
}
