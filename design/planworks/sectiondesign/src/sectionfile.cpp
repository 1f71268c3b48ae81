// The designer's standard cross-section data file (sectionfile.h).
#include "planworks/sectiondesign/sectionfile.h"

#include "planworks/boards/boardkinds.h"
#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"

#include "setupdesk/project/kvproject.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

namespace {

// "name=width slope crown".
CBkData DesignBoard(const CString& line) {
    CBkData board;
    const int eq = line.Find(L'=');
    board.m_nType = BkTypeFromName(eq < 0 ? line : line.Left(eq));
    CStringArray fields;
    KVOLD::DisSpaceString(eq < 0 ? L"" : line.Mid(eq + 1).GetString(), fields);
    board.m_dWidth = fields.GetSize() > 0 ? KeyNumber(fields[0]) : 0.0;
    board.m_dCrossSlope = fields.GetSize() > 1 ? KeyNumber(fields[1]) : 0.0;
    board.m_nSpare = fields.GetSize() > 2 && KeyNumber(fields[2]) != 0.0 ? 1 : 0;
    return board;
}

bool ReadDesignBoards(const CStringArray& lines, INT_PTR& i, const wchar_t* endMarker, CBkDataArray& boards) {
    boards.RemoveAll();
    for (++i; i < lines.GetSize(); ++i) {
        if (lines[i].CompareNoCase(endMarker) == 0) return true;
        boards.Add(DesignBoard(lines[i]));
    }
    return false;
}

bool ReadPipe(const CStringArray& lines, INT_PTR& i, GGGXData& pipe) {
    for (++i; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value;
        if (line.CompareNoCase(kPipeBlockEnd) == 0) return true;
        if (KeyLineValue(line, L"形状", value))
            pipe.m_strShape = value;
        else if (KeyLineValue(line, L"性质", value))
            pipe.m_strKind = value;
        else if (KeyLineValue(line, L"宽度", value))
            pipe.m_dWidth = KeyNumber(value);
        else if (KeyLineValue(line, L"高度", value))
            pipe.m_dHeight = KeyNumber(value);
        else if (KeyLineValue(line, L"埋深", value))
            pipe.m_dDepth = KeyNumber(value);
        else if (KeyLineValue(line, L"中距", value))
            pipe.m_dDist = KeyNumber(value);
    }
    return false;
}

void AddDesignBoards(CStringArray& lines, const wchar_t* begin, const wchar_t* end,
                     const CBkDataArray& boards) {
    lines.Add(L"");
    lines.Add(begin);
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        CString line;
        line.Format(L"%s=%.3f %.3f %d", BkTypeName(boards[i].m_nType).GetString(), boards[i].m_dWidth,
                    boards[i].m_dCrossSlope, boards[i].m_nSpare != 0 ? 1 : 0);
        lines.Add(line);
    }
    lines.Add(end);
}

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
        AddKeyLine(lines, L"高度MM=%.3f", pipe.m_dHeight);
        AddKeyLine(lines, L"埋深M=%.3f", pipe.m_dDepth);
        AddKeyLine(lines, L"中距=%.3f", pipe.m_dDist);
        lines.Add(kPipeBlockEnd);
    }
    if (KV::WriteStringArrayToTextFile(path.GetString(), lines, false) != KV::FO_OK) {
        ShowPlanMessage(L"保存标准横断面数据文件失败!");
        return false;
    }
    DL::AddToProject(path.GetString());
    return true;
}

bool ReadStandardSectionFile(const CString& path, StandardSection& section) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path.GetString(), lines, true, nullptr, nullptr) != KV::FO_OK)
        return SectionReadFailed();
    StandardSection read = section;
    read.m_pipes.RemoveAll();
    CRdSesData& layout = read.m_section;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value;
        if (KeyLineValue(line, L"横向比例", value)) {
            read.m_dHorScale = KeyNumber(value);
        } else if (KeyLineValue(line, L"竖向比例", value)) {
            read.m_dVerScale = KeyNumber(value);
        } else if (KeyLineValue(line, L"分隔带道牙高度", value)) {
            read.m_dBeltKerb = KeyNumber(value);
        } else if (KeyLineValue(line, L"人行道道牙高度", value)) {
            read.m_dWalkKerb = KeyNumber(value);
        } else if (KeyLineValue(line, L"左侧剩余", value)) {
            read.m_dLeftRemain = KeyNumber(value);
        } else if (KeyLineValue(line, L"右侧剩余", value)) {
            read.m_dRightRemain = KeyNumber(value);
        } else if (KeyLineValue(line, L"道路名称", value)) {
            read.m_strRoadName = value;
        } else if (KeyLineValue(line, L"板块类型", value)) {
            layout.m_nLayoutType = KeyInt(value);
        } else if (KeyLineValue(line, L"左右对称", value)) {
            layout.m_nSymmetry = KeyInt(value);
        } else if (line.CompareNoCase(kLeftBoardsBegin) == 0) {
            if (!ReadDesignBoards(lines, i, kLeftBoardsEnd, layout.m_leftBks)) return SectionReadFailed();
        } else if (line.CompareNoCase(kRightBoardsBegin) == 0) {
            if (!ReadDesignBoards(lines, i, kRightBoardsEnd, layout.m_rightBks)) return SectionReadFailed();
        } else if (line.CompareNoCase(kPipeBlockBegin) == 0) {
            GGGXData pipe;
            if (!ReadPipe(lines, i, pipe)) return SectionReadFailed();
            read.m_pipes.Add(pipe);
        }
    }
    section = read;
    return true;
}
