// The designer's standard cross-section data file (sectionfile.h).
#include "planworks/sectiondesign/sectionfile.h"

#include "planworks/boards/boardkinds.h"
#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"

#include "setupdesk/project/kvproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

namespace {

// "name=width slope crown", a crown set by any nonzero third word.
bool DesignBoard(const CString& line, CBkData& board, CString& fault) {
    CString name;
    double width = 0, slope = 0;
    int crown = 0;
    if (!ReadSectionBoardLine(line, name, width, slope, crown, fault)) return false;
    // Starting from a fresh board keeps values the line does not carry from being left over from
    // an earlier use of the variable.
    board = CBkData();
    board.m_nType = BkTypeFromName(name);
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_nSpare = crown != 0 ? 1 : 0;
    return true;
}

// The boards up to the end marker; false when the lines end first (`fault`
// empty) or a line is no board line (`fault` says why, `i` on it).
bool ReadDesignBoards(const CStringArray& lines, INT_PTR& i, const wchar_t* endMarker, CBkDataArray& boards,
                      CString& fault) {
    // The list is emptied first, so a block in the file replaces the boards already held for that
    // side, and an empty block leaves none.
    boards.RemoveAll();
    // Starts past the begin marker and shares i with the caller. On success i rests on the end
    // marker, and the caller's own loop step moves on to the line after it.
    for (++i; i < lines.GetSize(); ++i) {
        if (lines[i].IsEmpty()) continue;
        if (lines[i].CompareNoCase(endMarker) == 0) return true;
        CBkData board;
        if (!DesignBoard(lines[i], board, fault)) return false;
        boards.Add(board);
    }
    return false;
}

// A pipe block's keys up to its end marker; false as ReadDesignBoards.
bool ReadPipe(const CStringArray& lines, INT_PTR& i, GGGXData& pipe, CString& fault) {
    for (++i; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value;
        if (line.CompareNoCase(kPipeBlockEnd) == 0) return true;
        // The four numeric keys just note where the value goes and under which name, so one check
        // below converts it and words the fault. A line with none of the keys leaves number null
        // and is passed over.
        double* number = nullptr;
        const wchar_t* key = nullptr;
        if (KeyLineValue(line, L"形状", value))
            pipe.m_strShape = value;
        else if (KeyLineValue(line, L"性质", value))
            pipe.m_strKind = value;
        else if (KeyLineValue(line, L"宽度", value))
            number = &pipe.m_dWidth, key = L"宽度";
        else if (KeyLineValue(line, L"高度", value))
            number = &pipe.m_dHeight, key = L"高度";
        else if (KeyLineValue(line, L"埋深", value))
            number = &pipe.m_dDepth, key = L"埋深";
        else if (KeyLineValue(line, L"中距", value))
            number = &pipe.m_dDist, key = L"中距";
        if (number != nullptr && !KeyNumber(value, *number)) {
            fault = KV::RowWordFault(key, value);
            return false;
        }
    }
    return false;
}

void AddDesignBoards(CStringArray& lines, const wchar_t* begin, const wchar_t* end,
                     const CBkDataArray& boards) {
    lines.Add(L"");
    lines.Add(begin);
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        CString line;
        // Widths and slopes keep three decimals, so 3.7504 comes back as 3.750. A 3.5 m board
        // falling 1.5 percent without a crown is written as its type name and then =3.500 -1.500
        // 0.
        line.Format(L"%s=%.3f %.3f %d", BkTypeName(boards[i].m_nType).GetString(), boards[i].m_dWidth,
                    boards[i].m_dCrossSlope, boards[i].m_nSpare != 0 ? 1 : 0);
        lines.Add(line);
    }
    lines.Add(end);
}

// The file holds one entry per line, so a line break inside a free text would split it, and the
// rest could be read as another key or marker. Board names need no test, as they come from the
// board type.
bool HoldsLineBreak(const StandardSection& section) {
    if (section.m_strRoadName.FindOneOf(L"\r\n") >= 0) return true;
    for (INT_PTR i = 0; i < section.m_pipes.GetSize(); ++i)
        if (section.m_pipes[i].m_strShape.FindOneOf(L"\r\n") >= 0 ||
            section.m_pipes[i].m_strKind.FindOneOf(L"\r\n") >= 0)
            return true;
    return false;
}

bool SectionReadFailed() {
    ShowPlanMessage(L"读取标准横断面数据文件失败!");
    return false;
}

} // namespace

bool WriteStandardSectionFile(const CString& path, const StandardSection& section) {
    // Checked before the file is touched, so a refused section leaves an earlier file at this path
    // as it was.
    if (HoldsLineBreak(section)) {
        ShowPlanMessage(L"保存标准横断面数据文件失败!");
        return false;
    }
    CStringArray lines;
    AddKeyLine(lines, L"横向比例=%.1f", section.m_dHorScale);
    AddKeyLine(lines, L"竖向比例=%.1f", section.m_dVerScale);
    AddKeyLine(lines, L"分隔带道牙高度M=%.3f", section.m_dBeltKerb);
    AddKeyLine(lines, L"人行道道牙高度M=%.3f", section.m_dWalkKerb);
    AddKeyLine(lines, L"左侧剩余红线宽度=%.3f", section.m_dLeftRemain);
    AddKeyLine(lines, L"右侧剩余红线宽度=%.3f", section.m_dRightRemain);
    AddKeyLine(lines, L"道路名称=%s", section.m_strRoadName.GetString());
    AddKeyLine(lines, L"板块类型=%d", section.m_section.m_nLayoutType);
    AddKeyLine(lines, L"左右对称=%d", section.m_section.m_nSymmetry);
    AddDesignBoards(lines, kLeftBoardsBegin, kLeftBoardsEnd, section.m_section.m_leftBks);
    AddDesignBoards(lines, kRightBoardsBegin, kRightBoardsEnd, section.m_section.m_rightBks);
    for (INT_PTR i = 0; i < section.m_pipes.GetSize(); ++i) {
        const GGGXData& pipe = section.m_pipes[i];
        lines.Add(L"");
        lines.Add(kPipeBlockBegin);
        AddKeyLine(lines, L"形状=%s", pipe.m_strShape.GetString());
        AddKeyLine(lines, L"性质=%s", pipe.m_strKind.GetString());
        AddKeyLine(lines, L"宽度MM=%.3f", pipe.m_dWidth);
        // The reader looks for shorter keys, such as 高度 for 高度MM here or 左侧剩余 for the leftover
        // width above. If a key is renamed, the two have to be changed together.
        AddKeyLine(lines, L"高度MM=%.3f", pipe.m_dHeight);
        AddKeyLine(lines, L"埋深M=%.3f", pipe.m_dDepth);
        AddKeyLine(lines, L"中距=%.3f", pipe.m_dDist);
        lines.Add(kPipeBlockEnd);
    }
    if (KV::WriteStringArrayToTextFile(path.GetString(), lines, false) != KV::FO_OK) {
        ShowPlanMessage(L"保存标准横断面数据文件失败!");
        return false;
    }
    // Reached only after the file was written, so a failed save adds nothing to the project.
    DL::AddToProject(path.GetString());
    return true;
}

bool ReadStandardSectionFile(const CString& path, StandardSection& section) {
    CStringArray lines;
    if (ReadKeyFileLines(path, lines) != KV::FO_OK) return SectionReadFailed();
    // The file is read into a copy, so keys and board blocks that it lacks keep the section's
    // present values. Pipes are different: they are appended one block at a time, so the old ones
    // are cleared first, and a file without pipe blocks ends up with none.
    StandardSection read = section;
    read.m_pipes.RemoveAll();
    CRdSesData& layout = read.m_section;
    // Every number is read by the row rule: a value that is no number
    // refuses the file, named by its line, and the section stays as it was.
    const struct {
        const wchar_t* key;
        double StandardSection::*value;
    } numbers[] = {
        {L"横向比例", &StandardSection::m_dHorScale},      {L"竖向比例", &StandardSection::m_dVerScale},
        {L"分隔带道牙高度", &StandardSection::m_dBeltKerb}, {L"人行道道牙高度", &StandardSection::m_dWalkKerb},
        {L"左侧剩余", &StandardSection::m_dLeftRemain},    {L"右侧剩余", &StandardSection::m_dRightRemain},
    };
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value, fault;
        bool keyed = false;
        for (const auto& n : numbers) {
            if (!KeyLineValue(line, n.key, value)) continue;
            keyed = true;
            // The value goes straight into the copy through the member pointer. A bad number there
            // does no harm to the caller's section, because the copy is dropped on return.
            if (!KeyNumber(value, read.*(n.value))) return RefuseKeyFileLine(path, i, KV::RowWordFault(n.key, value));
            break;
        }
        if (keyed) continue;
        if (KeyLineValue(line, L"道路名称", value)) {
            read.m_strRoadName = value;
        } else if (KeyLineValue(line, L"板块类型", value)) {
            if (!KeyInt(value, layout.m_nLayoutType)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"板块类型", value));
        } else if (KeyLineValue(line, L"左右对称", value)) {
            if (!KeyInt(value, layout.m_nSymmetry)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"左右对称", value));
        } else if (line.CompareNoCase(kLeftBoardsBegin) == 0 || line.CompareNoCase(kRightBoardsBegin) == 0) {
            const bool left = line.CompareNoCase(kLeftBoardsBegin) == 0;
            // i is passed by reference, so a refusal names the faulty line inside the block and
            // not its begin marker. An empty fault means the lines ran out before the end marker,
            // where there is no line to name, so the general message is shown.
            if (!ReadDesignBoards(lines, i, left ? kLeftBoardsEnd : kRightBoardsEnd,
                                  left ? layout.m_leftBks : layout.m_rightBks, fault))
                return fault.IsEmpty() ? SectionReadFailed() : RefuseKeyFileLine(path, i, fault);
        } else if (line.CompareNoCase(kPipeBlockBegin) == 0) {
            GGGXData pipe;
            if (!ReadPipe(lines, i, pipe, fault))
                return fault.IsEmpty() ? SectionReadFailed() : RefuseKeyFileLine(path, i, fault);
            // A pipe is added once its end marker has been found, so a block that is cut short
            // adds none.
            read.m_pipes.Add(pipe);
        }
    }
    // The one place where the caller's section changes; the returns above leave it untouched.
    section = read;
    return true;
}
