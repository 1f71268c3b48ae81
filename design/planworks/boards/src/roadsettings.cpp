// The road drawing settings file (roadsettings.h).
#include "planworks/boards/roadsettings.h"

#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"

#include "commonkit/fileutil.h"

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
    lines.Add(L"");
    AddBoardBlock(lines, kLeftBoardsBegin, kLeftBoardsEnd, layout.m_leftBks);
    lines.Add(L"");
    AddBoardBlock(lines, kRightBoardsBegin, kRightBoardsEnd, layout.m_rightBks);
    if (KV::WriteStringArrayToTextFile(path.GetString(), lines, false) == KV::FO_OK) return true;
    ShowPlanMessage(L"保存绘制道路数据文件失败!");
    return false;
}

bool ReadHzdlFile(const CString& path, HzdlSettings& settings) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path.GetString(), lines, true, nullptr, nullptr) != KV::FO_OK)
        return false;
    HzdlSettings read = settings;
    CRdSesData& layout = read.m_layout;
    layout = CRdSesData();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value;
        if (KeyLineValue(line, L"道路名称", value))
            read.m_strRoadName = value;
        else if (KeyLineValue(line, L"道路等级", value))
            read.m_nGrade = KeyInt(value);
        else if (KeyLineValue(line, L"设计车速", value))
            read.m_dSpeed = KeyNumber(value);
        else if (KeyLineValue(line, L"板块类型", value))
            layout.m_nLayoutType = KeyInt(value);
        else if (KeyLineValue(line, L"左右对称", value))
            layout.m_nSymmetry = KeyInt(value) != 0 ? 1 : 0;
        else if (KeyLineValue(line, L"自动倒角", value))
            read.m_bCrossing = KeyInt(value) != 0;
        else if (KeyLineValue(line, L"转弯处理", value))
            read.m_bTurning = KeyInt(value) != 0;
        else if (line.CompareNoCase(kLeftBoardsBegin) == 0) {
            if (!ReadBoardBlock(lines, i, kLeftBoardsEnd, layout.m_leftBks)) return false;
        } else if (line.CompareNoCase(kRightBoardsBegin) == 0) {
            if (!ReadBoardBlock(lines, i, kRightBoardsEnd, layout.m_rightBks)) return false;
        }
    }
    settings = read;
    return true;
}
