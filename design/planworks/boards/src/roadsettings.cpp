// The road drawing settings file (roadsettings.h).
#include "planworks/boards/roadsettings.h"

#include "planworks/boards/keylines.h"
#include "planworks/boards/planmessage.h"

#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"

// Stores the road drawing settings as lines of key=value text, with one marked block of boards for
// each side of the road. Writer and reader share the same key words, so a key changed in one must
// be changed in the other. The writer gathers all lines before it touches the file. The reader
// fills a copy and hands it over only after the last line, so a refused file leaves the caller's
// settings alone.
CString HzdlFilePath() {
    return UserSettingsFilePath(L"hzdl.dat");
}

bool WriteHzdlFile(const CString& path, const HzdlSettings& settings) {
    // A line break would end the name's line early, and the rest of the name would be read as a
    // line of its own.
    if (settings.m_strRoadName.FindOneOf(L"\r\n") >= 0) {
        ShowPlanMessage(L"道路名称不能含有换行符!");
        return false;
    }
    const CRdSesData& layout = settings.m_layout;
    CStringArray lines;
    AddKeyLine(lines, L"道路名称=%s", settings.m_strRoadName.GetString());
    AddKeyLine(lines, L"道路等级=%d", settings.m_nGrade);
    // One decimal is stored, so a speed of 37.25 does not read back exactly.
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
    if (ReadKeyFileLines(path, lines) != KV::FO_OK) return false;
    // Starting from the caller's values means that a key absent from the file keeps its present
    // setting.
    HzdlSettings read = settings;
    CRdSesData& layout = read.m_layout;
    // The layout does not carry over: a file without board blocks must not keep the boards of the
    // previous road.
    layout = CRdSesData();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        CString value, fault;
        // A value that is no number refuses the file, named by its line.
        const auto whole = [&](const wchar_t* key, int& target) {
            if (KeyInt(value, target)) return true;
            return RefuseKeyFileLine(path, i, KV::RowWordFault(key, value));
        };
        int flag = 0;
        if (KeyLineValue(line, L"道路名称", value)) {
            read.m_strRoadName = value;
        } else if (KeyLineValue(line, L"道路等级", value)) {
            if (!whole(L"道路等级", read.m_nGrade)) return false;
        } else if (KeyLineValue(line, L"设计车速", value)) {
            if (!KeyNumber(value, read.m_dSpeed)) return RefuseKeyFileLine(path, i, KV::RowWordFault(L"设计车速", value));
        } else if (KeyLineValue(line, L"板块类型", value)) {
            if (!whole(L"板块类型", layout.m_nLayoutType)) return false;
        } else if (KeyLineValue(line, L"左右对称", value)) {
            if (!whole(L"左右对称", flag)) return false;
            layout.m_nSymmetry = flag != 0 ? 1 : 0;
        } else if (KeyLineValue(line, L"自动倒角", value)) {
            if (!whole(L"自动倒角", flag)) return false;
            read.m_bCrossing = flag != 0;
        } else if (KeyLineValue(line, L"转弯处理", value)) {
            if (!whole(L"转弯处理", flag)) return false;
            read.m_bTurning = flag != 0;
        } else if (line.CompareNoCase(kLeftBoardsBegin) == 0) {
            // An empty fault means there is no line to name, so the read just ends with false.
            if (!ReadBoardBlock(lines, i, kLeftBoardsEnd, layout.m_leftBks, fault))
                return fault.IsEmpty() ? false : RefuseKeyFileLine(path, i, fault);
        } else if (line.CompareNoCase(kRightBoardsBegin) == 0) {
            if (!ReadBoardBlock(lines, i, kRightBoardsEnd, layout.m_rightBks, fault))
                return fault.IsEmpty() ? false : RefuseKeyFileLine(path, i, fault);
        }
    }
    // Reached only when no line was refused; lines that match no key or marker have been passed
    // over.
    settings = read;
    return true;
}
