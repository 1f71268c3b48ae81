// The road drawing settings file (roadsettings.h).
#include "planworks/boards/roadsettings.h"

#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"

#include "commonkit/fileutil.h"

#include "mfc/collections.h"

#include <cwchar>

namespace {

constexpr const wchar_t* kHzdlLeftBegin = L"[左侧板块开始]";
constexpr const wchar_t* kHzdlLeftEnd = L"[左侧板块结束]";
constexpr const wchar_t* kHzdlRightBegin = L"[右侧板块开始]";
constexpr const wchar_t* kHzdlRightEnd = L"[右侧板块结束]";

template <class Value> void AddKeyLine(CStringArray& lines, const wchar_t* format, Value value) {
    CString line;
    line.Format(format, value);
    lines.Add(line);
}

void AddHzdlSide(CStringArray& lines, const wchar_t* begin, const wchar_t* end, const CBkDataArray& boards) {
    lines.Add(L"");
    lines.Add(begin);
    for (INT_PTR i = 0; i < boards.GetSize(); ++i)
        lines.Add(BoardLine(boards[i]));
    lines.Add(end);
}

int HzdlInt(const CString& value) {
    return static_cast<int>(std::wcstol(value.GetString(), nullptr, 10));
}

} // namespace

CString HzdlFilePath() {
    return UserSettingsFilePath(L"hzdl.dat");
}

bool WriteHzdlFile(const CString& path, const HzdlSettings& settings) {
    if (settings.m_strRoadName.FindOneOf(L"\r\n") >= 0) {
        ShowPlanMessage(L"道路名称不能含有换行符!");
        return false;
    }
    const CRdSesData& layout = settings.m_layout;
    CStringArray lines;
    AddKeyLine(lines, L"道路名称=%s", settings.m_strRoadName.GetString());
    AddKeyLine(lines, L"道路等级=%d", settings.m_nGrade);
    AddKeyLine(lines, L"设计车速=%.1f", settings.m_dSpeed);
    AddKeyLine(lines, L"板块类型=%d", layout.m_nLayoutType);
    AddKeyLine(lines, L"左右对称=%d", layout.m_nSymmetry != 0 ? 1 : 0);
    AddKeyLine(lines, L"自动倒角=%d", settings.m_bCrossing ? 1 : 0);
    AddKeyLine(lines, L"转弯处理=%d", settings.m_bTurning ? 1 : 0);
    AddHzdlSide(lines, kHzdlLeftBegin, kHzdlLeftEnd, layout.m_leftBks);
    AddHzdlSide(lines, kHzdlRightBegin, kHzdlRightEnd, layout.m_rightBks);
    if (KV::WriteStringArrayToTextFile(path.GetString(), lines, false) == KV::FO_OK) return true;
    ShowPlanMessage(L"保存绘制道路数据文件失败!");
    return false;
}

bool ReadHzdlFile(const CString& path, HzdlSettings& settings) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path.GetString(), lines, true, nullptr, nullptr) != KV::FO_OK) return false;
    HzdlSettings read = settings;
    CRdSesData& layout = read.m_layout;
    layout = CRdSesData();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value;
        if (KeyLineValue(line, L"道路名称", value))
            read.m_strRoadName = value;
        else if (KeyLineValue(line, L"道路等级", value))
            read.m_nGrade = HzdlInt(value);
        else if (KeyLineValue(line, L"设计车速", value))
            read.m_dSpeed = std::wcstod(value.GetString(), nullptr);
        else if (KeyLineValue(line, L"板块类型", value))
            layout.m_nLayoutType = HzdlInt(value);
        else if (KeyLineValue(line, L"左右对称", value))
            layout.m_nSymmetry = HzdlInt(value) != 0 ? 1 : 0;
        else if (KeyLineValue(line, L"自动倒角", value))
            read.m_bCrossing = HzdlInt(value) != 0;
        else if (KeyLineValue(line, L"转弯处理", value))
            read.m_bTurning = HzdlInt(value) != 0;
        else if (line.CompareNoCase(kHzdlLeftBegin) == 0) {
            if (!ReadBoardBlock(lines, i, kHzdlLeftEnd, layout.m_leftBks)) return false;
        } else if (line.CompareNoCase(kHzdlRightBegin) == 0) {
            if (!ReadBoardBlock(lines, i, kHzdlRightEnd, layout.m_rightBks)) return false;
        }
    }
    settings = read;
    return true;
}
