// The kerb radius settings file and its lookups (kerbradius.h).
#include "roadcore/kerbs/kerbradius.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadedges.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "roadstore/curprj.h"

#include "hostui/hostwnd.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>

namespace JckPub {

namespace {

// The layer that marks an entity as a road edge for both GetLastRoadIndex and IsSimpleRoad.
constexpr const wchar_t* kRoadLayer = L"ROAD";

// A value of the tables, which IsPositive checked (no number: 0).
double Number(const CString& text) {
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}

// A value the tables take: a positive decimal number (zero refused).
bool IsPositive(const CString& text) {
    double value = 0;
    return KV::IsPlusNum(text.GetString()) && KV::ReadPlainNumber(text, value) && value > 0;
}

// Ascending by the first key: at each position the smallest key from there
// on (the earliest of equal ones) is swapped in.
void SortByKey(BDataArray& table) {
    // Keys are compared as numbers, since as text "100" would sort before "20". The swap can
    // change the order of rows with equal keys: 20a, 20b, 10 becomes 10, 20b, 20a.
    const INT_PTR n = table.GetSize();
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        INT_PTR best = i;
        for (INT_PTR j = i + 1; j < n; ++j)
            if (Number(table[j].m_key1) < Number(table[best].m_key1)) best = j;
        if (best == i) continue;
        const BData held = table[i];
        table[i] = table[best];
        table[best] = held;
    }
}

CString ProjectFolder() {
    CString folder;
    DL::GetCurPrjDir(folder);
    return folder;
}

enum class Section { none, width, speed };

} // namespace

// Both tables are emptied first, so without a project folder, or when the read fails, the caller
// gets empty tables and not rows left from an earlier load. ReadSetFile's result is dropped; empty
// tables are the only sign of failure.
void LoadProjectSetFile(BDataArray& widths, BDataArray& speeds) {
    widths.RemoveAll();
    speeds.RemoveAll();
    const CString folder = ProjectFolder();
    if (folder.IsEmpty()) {
        DebugPrintf(L"\n没有项目文件夹, 不读缘石半径设置");
        return;
    }
    const CString path = folder + L"\\" + kKerbSetFile;
    // A project without a settings file gets a copy of the template first, but only when the
    // application's location is known, since the template path is built from it.
    if (!KV::IsExist(path.GetString()) && g_pVorlAppInfo != nullptr && g_pVorlAppInfo->Location()[0] != 0) {
        CString source;
        source.Format(kKerbSetTemplate, g_pVorlAppInfo->Location());
        // TRUE makes the copy fail if the target exists, so a project's own file is never
        // overwritten. A failed copy shows up only as a failed read below.
        CopyFile(source.GetString(), path.GetString(), TRUE);
    }
    ReadSetFile(path, widths, speeds);
}

// Returns false, with both tables untouched, when the file cannot be read or has no lines.
// Otherwise the tables are replaced and the result is true, even if some or all rows were
// rejected.
bool ReadSetFile(CString path, BDataArray& widths, BDataArray& speeds) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path.GetString(), lines, true, nullptr, nullptr) != KV::FO_OK)
        return false;
    if (lines.GetSize() == 0) return false;

    widths.RemoveAll();
    speeds.RemoveAll();
    Section section = Section::none;
    CStringArray invalid; // newest first
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (line.IsEmpty()) continue;
        // Headings must equal the whole trimmed line. The sections may come in either order, and a
        // repeated heading resumes its table.
        if (line == kSpeedHeading) {
            section = Section::speed;
            continue;
        }
        if (line == kWidthHeading) {
            section = Section::width;
            continue;
        }
        if (section == Section::none) continue; // rows before any heading
        CStringArray values;
        KVOLD::DisSpaceString(line.GetString(), values);
        // A width row needs three positive values and a speed row two; further values are ignored.
        // Under the width heading "20 30 15" gives keys 20 and 30 with radius 15; under the speed
        // heading "30 25" gives key 30 with radius 25.
        bool valid = values.GetSize() >= 2 && IsPositive(values[0]) && IsPositive(values[1]);
        if (section == Section::width) valid = valid && values.GetSize() >= 3 && IsPositive(values[2]);
        if (!valid) {
            CString record;
            record.Format(L"行号：%d，原始数据：%s", static_cast<int>(i + 1), line.GetString());
            invalid.InsertAt(0, record);
            continue;
        }
        BData row;
        // The values stay as text, so WriteSetFile puts back the digits as they were read.
        row.m_key1 = values[0];
        if (section == Section::width) {
            row.m_key2 = values[1];
            row.m_radius = values[2];
            widths.Add(row);
        } else {
            row.m_radius = values[1];
            speeds.Add(row);
        }
    }
    SortByKey(widths);
    // The speed lookup in QueryValueOfR relies on this ascending order; the width lookup scans
    // every row and does not.
    SortByKey(speeds);
    if (invalid.GetSize() == 0) return true;

    const CString folder = ProjectFolder();
    // The log belongs in the project folder; without one, only the number of rejected rows is
    // reported.
    if (folder.IsEmpty()) {
        DebugPrintf(L"\n缘石半径设置文件%s中有%d行无效数据", path.GetString(),
                    static_cast<int>(invalid.GetSize()));
        return true;
    }
    CString source, count;
    source.Format(L"\n源文件名：%s", path.GetString());
    count.Format(L"\n本次转换共有 %d 行数据无效！", static_cast<int>(invalid.GetSize()));
    // Each line goes in at the front, so they are added in reverse: the log reads title, source
    // file, count, explanation, blank line, then the rejected rows, last one first.
    invalid.InsertAt(0, CString());
    invalid.InsertAt(0, CString(L"以下为程序忽略的无效行："));
    invalid.InsertAt(0, count);
    invalid.InsertAt(0, source);
    invalid.InsertAt(0, CString(L"\n缘石半径设置文件错误信息"));
    const CString log = folder + kKerbSetLog;
    if (KV::WriteStringArrayToTextFile(log.GetString(), invalid, false) != KV::FO_OK) {
        DebugPrintf(L"\n写错误日志失败: %s", log.GetString());
        return true;
    }
    CString message;
    message.Format(L"路缘石半径设置文件中有无效数据,错误日志文件为:%s", log.GetString());
    MessageBox(adsw_acadMainWnd(), message.GetString(), nullptr, MB_OK);
    return true;
}

// With both tables empty nothing is written and an existing file stays as it is. The caller's own
// tables are sorted in place. Both headings are written even when one table is empty, using the
// same constants that ReadSetFile looks for.
bool WriteSetFile(CString path, BDataArray& widths, BDataArray& speeds) {
    if (widths.GetSize() == 0 && speeds.GetSize() == 0) return false;
    SortByKey(widths);
    SortByKey(speeds);
    CStringArray lines;
    lines.Add(kWidthHeading);
    lines.Add(L"//格式如下(用//注释)");
    lines.Add(L"//每行各个值只间用空格隔开，忽略空行，且忽略数据不完全的行");
    lines.Add(L"//路宽一\u3000\u3000路宽二\u3000\u3000缘石半径");
    for (INT_PTR i = 0; i < widths.GetSize(); ++i)
        lines.Add(widths[i].m_key1 + L" " + widths[i].m_key2 + L" " + widths[i].m_radius);
    lines.Add(kSpeedHeading);
    lines.Add(L"//格式如下(用//注释)");
    lines.Add(L"//每行各个值只间用空格隔开，忽略空行，且忽略数据不完全");
    lines.Add(L"//右转设计速度\u3000\u3000路缘石半径");
    for (INT_PTR i = 0; i < speeds.GetSize(); ++i)
        lines.Add(speeds[i].m_key1 + L" " + speeds[i].m_radius);
    return KV::WriteStringArrayToTextFile(path.GetString(), lines, false) == KV::FO_OK;
}

// Leaves the radius unchanged when it returns false.
bool QueryValueOfR(double a, double b, const BDataArray& table, bool bySpeed, double& radius) {
    const INT_PTR n = table.GetSize();
    if (n == 0) return false;
    if (!bySpeed) {
        for (INT_PTR i = 0; i < n; ++i) {
            const double k1 = Number(table[i].m_key1), k2 = Number(table[i].m_key2);
            // The two widths match in either order: a row with keys 20 and 30 answers both (20,
            // 30) and (30, 20). The first matching row wins.
            const bool same = std::fabs(k1 - a) < kWidthMatchTol && std::fabs(k2 - b) < kWidthMatchTol;
            const bool swapped = std::fabs(k1 - b) < kWidthMatchTol && std::fabs(k2 - a) < kWidthMatchTol;
            if (!same && !swapped) continue;
            radius = Number(table[i].m_radius);
            return true;
        }
        return false;
    }
    if (n == 1) { // one row serves every speed
        radius = Number(table[0].m_radius);
        return true;
    }
    // The speed looked up is the product of the two arguments: 50 and 0.6 give 30.
    const double t = a * b;
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        // A speed between two keys takes the radius of the higher one. With keys 20, 30 and 40, a
        // speed of 25 uses row 30 and 35 uses row 40; the tolerance keeps a computed 30 that lands
        // slightly high on row 30.
        if (Number(table[i].m_key1) < t && t < Number(table[i + 1].m_key1) + kSpeedMatchTol) {
            radius = Number(table[i + 1].m_radius);
            return true;
        }
        // This test and the next do not depend on i, so speeds beyond either end of the table are
        // settled in the first pass: with keys 20 to 40, 15 takes the first row and 45 the last.
        if (t < Number(table[0].m_key1) + kSpeedMatchTol) {
            radius = Number(table[0].m_radius);
            return true;
        }
        if (t > Number(table[n - 1].m_key1) - kSpeedMatchTol) {
            radius = Number(table[n - 1].m_radius);
            return true;
        }
    }
    return false;
}

// Gives, for each side, the lowest index whose entity is on the road layer, or -1 if there is
// none. The result adds 1 for left and 2 for right, so 3 means both and 0 neither.
int GetLastRoadIndex(const Road& road, int& left, int& right) {
    left = -1;
    right = -1;
    for (INT_PTR i = 0; i < road.m_LRoadEnt.GetSize() && left < 0; ++i)
        if (RoadPub::EntIsOnLayer(road.m_LRoadEnt[i].id, kRoadLayer)) left = static_cast<int>(i);
    for (INT_PTR i = 0; i < road.m_RRoadEnt.GetSize() && right < 0; ++i)
        if (RoadPub::EntIsOnLayer(road.m_RRoadEnt[i].id, kRoadLayer)) right = static_cast<int>(i);
    if (left >= 0 && right >= 0) return 3;
    if (left >= 0) return 1;
    return right >= 0 ? 2 : 0;
}

// The size checks come first because they guard the access to element 0 on each side.
bool IsSimpleRoad(const Road& road) {
    return road.m_LRoadEnt.GetSize() == 1 && road.m_RRoadEnt.GetSize() == 1 &&
           RoadPub::EntIsOnLayer(road.m_LRoadEnt[0].id, kRoadLayer) &&
           RoadPub::EntIsOnLayer(road.m_RRoadEnt[0].id, kRoadLayer);
}

bool GetFilletRadius(const AcDbObjectId&, const AcDbObjectId&, double& radius) {
    radius = kDefaultFilletRadius;
    return false;
}

} // namespace JckPub
