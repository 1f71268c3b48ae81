#include "tksettable.h"
#include "commonkit/inisetting.h"

#include "base/atomicfile.h"
#include "base/crt.h"
#include "base/pathmap.h"
#include "base/textlines.h"
#include "commonkit/strtools.h"
#include "mfc/collections.h"

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace setupdesk::tkset {

bool IsRowLine(const CString& line) {
    CString t = line;
    t.Trim(platform::kBlankCharacters);
    return !t.IsEmpty() && t.Left(1) != L";" && t.Left(2) != L"//";
}

CString RowName(const CString& row) {
    CString name = KV::Nth(row, 0, true);
    name.Trim();
    return name;
}

void ReadRow(const CString& row, const CString& name, CTkSettingFile::tagTkSetting& s) {
    auto flag = [&row](int item) { return KV::Nth(row, item, true) != L"0"; };
    // A value of the settings table's row: one that is no number is named, 0 used.
    auto real = [&row, &name](int item) { return KV::SettingNumber(KV::Nth(row, item, true), 0.0, name); };
    s.name = name;
    s.centerMarks = flag(1);
    s.zoneMarks = flag(2);
    s.countersign = flag(3);
    s.countersignLower = flag(4) ? 1 : 0;
    s.titleBlockType = KV::SettingInteger(KV::Nth(row, 5, true), 0, name);
    s.frameLineWidth = real(6);
    s.margin = real(7);
    s.bindingMargin = real(8);
    s.jointLineWidth = real(9);
}

CString FormatRow(const CTkSettingFile::tagTkSetting& s) {
    CString row = L"(\"" + s.name + L"\"";
    for (bool on : {s.centerMarks, s.zoneMarks, s.countersign})
        row += on ? L" \"1\"" : L" \"0\"";
    CString item;
    for (int value : {s.countersignLower, s.titleBlockType}) {
        item.Format(L" \"%d\"", value);
        row += item;
    }
    for (double value : {s.frameLineWidth, s.margin, s.bindingMargin, s.jointLineWidth}) {
        item.Format(L" \"%.2f\"", value);
        row += item;
    }
    return row + L")";
}

int FindRow(const CStringArray& rows, const CString& name) {
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (RowName(rows[i]).CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

bool ReplaceRow(CStringArray& lines, int index, const CString& row) {
    if (index < 0) return false;
    int seen = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (!IsRowLine(lines[i])) continue;
        if (seen++ < index) continue;
        lines.SetAt(i, row);
        return true;
    }
    return false;
}

bool ReplaceRowInFile(const CString& path, int index, const CString& row) {
    if (index < 0) return false;
    const std::string native = platform::MapPath(std::wstring(path.GetString()));
    std::ifstream in(native, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    int seen = 0;
    for (const platform::TextLine& line : platform::SplitTextLines(bytes)) {
        if (!IsRowLine(CString(line.text)) || seen++ < index) continue;
        return platform::ReplaceFileContents(native, platform::ReplaceTextLine(bytes, line, row.GetString()));
    }
    return false;
}

} // namespace setupdesk::tkset
