// The frame table tkset.cfg, the frame settings of kvzulpz.ini and the
// folders and names of the title-block and countersign-block drawings.
#include "drafting/tksetting.h"

#include "drafting/hztk.h"
#include "drafting/settings.h"

#include "base/crt.h"
#include "base/textlines.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"

#include "mfc/collections.h"

#include <cwchar>

namespace {

const wchar_t* const kDefaultRows[] = {
    L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")",
    L"(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")",
    L"(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")",
    L"(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")",
    L"(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")",
};

int SoftType() {
    return static_cast<int>(KV::GetSoftType());
}

bool IsKind(int kind, int first, int last) {
    return kind >= first && kind <= last;
}

// A line of the file that holds a row (not a comment, not blank).
bool IsRowLine(CString line) {
    line.Trim(platform::kBlankCharacters);
    if (line.IsEmpty()) return false;
    return line.Left(2) != L"//" && line.Left(1) != L";";
}

CString RowName(const CString& row) {
    CString name = KV::Nth(row, 0, true);
    name.Trim();
    return name;
}

bool SwitchOf(const CString& item) {
    return item != L"0";
}

} // namespace

// ---------------------------------------------------------------------------
// Folders and names

CString CKvHztk::get_userdir() {
    CString install;
    if (!KV::GetInstallDir(install)) return CString();
    int kind = SoftType();
    return install + (kind == 1 || kind == 2 ? L"using\\" : L"user\\");
}

CString CKvHztk::get_tq_path(bool defaultSet) {
    CString u = get_userdir();
    int kind = SoftType();
    if (IsKind(kind, 10, 12)) return u + (defaultSet ? L"vrtq_default\\" : L"..\\user\\");
    if (u.IsEmpty()) return u;
    if (kind == 1 || kind == 2) return defaultSet ? u + L"..\\user\\" : u;
    if (IsKind(kind, 6, 8)) return u + (defaultSet ? L"titleframes\\vrtq_default\\" : L"titleframes\\vrtq\\");
    return u + (defaultSet ? L"vrtq_default\\" : L"vrtq\\");
}

CString CKvHztk::get_hql_path(bool defaultSet) {
    CString u = get_userdir();
    int kind = SoftType();
    if (IsKind(kind, 10, 12)) return u + (defaultSet ? L"vrhql_default\\" : L"..\\user\\");
    if (u.IsEmpty()) return u;
    if (kind == 1 || kind == 2) return u;
    if (IsKind(kind, 6, 8))
        return u + (defaultSet ? L"titleframes\\vrhql_default\\" : L"titleframes\\vrhql\\");
    return u + (defaultSet ? L"vrhql_default\\" : L"vrhql\\");
}

CString CKvHztk::get_tq_name(enumTF size, enumTQ kind, bool upper) {
    if (kind == TQ_GENERAL) return L"vrtq_0";
    if (kind == TQ_PAIR) return upper ? L"vrtq_3u" : L"vrtq_3l";
    CString name;
    name.Format(L"vrtq_A%d_%d", static_cast<int>(size), static_cast<int>(kind));
    return name;
}

CString CKvHztk::get_tq_name(int code, bool upper) {
    if (code <= 0) return L"vrtq_0";
    if (code == 1) return upper ? L"vrtq_3u" : L"vrtq_3l";
    CString name;
    if (code <= 6)
        name.Format(L"vrtq_A%d_1", code - 2);
    else
        name.Format(L"vrtq_A%d_2", code - 7);
    return name;
}

CString CKvHztk::get_hql_name() {
    return L"vrhql";
}

CString CKvHztk::path_name(const CString& folder, const CString& name) {
    return folder + name;
}

// ---------------------------------------------------------------------------
// Section "Tkset" of kvzulpz.ini

namespace KV {

CString TkSetIniPath() {
    CString install;
    if (!GetInstallDir(install)) install.Empty();
    return install + L"User\\kvzulpz.ini";
}

void ReadTkSet(const INISetting& ini, double scale, stuTkSet& s) {
    const wchar_t* section = L"Tkset";
    CString colours = ini.GetSetting(L"Tk_ys", L"(2 7)", section);
    s.outerBorderColour = SettingInteger(Nth(colours, 0, true), 2, SettingPlace(ini.GetFilePath(), section, L"Tk_ys"));
    s.frameColour = SettingInteger(Nth(colours, 1, true), 7, SettingPlace(ini.GetFilePath(), section, L"Tk_ys"));
    CString ticks = ini.GetSetting(
        L"Tk_dzxcd", L"((\"A0\" -1.0) (\"A1\" -1.0) (\"A2\" -1.0) (\"A3\" -1.0) (\"A4\" -1.0))", section);
    for (int i = 0; i < 5; ++i)
        s.centreLineLength[i] =
            SettingNumber(Nth(Nth(ticks, i, false), 1, true), -1.0, SettingPlace(ini.GetFilePath(), section, L"Tk_dzxcd")) *
            scale;
    CString inward = ini.GetSetting(L"Tk_Dzx_In", L"y", section);
    inward.MakeUpper();
    s.centringMarksInward = inward == L"Y";
    CString corner = ini.GetSetting(L"Tk_Line_BL", L"N", section);
    corner.MakeUpper();
    s.drawCornerLine = corner == L"Y";
    s.outerBorderWidth = GetSettingNumber(ini, L"Tk_Outborder", 0.25, section);
    // Letter case counts here, as the suite's settings dialog writes "Y".
    s.drawOuterBorder = ini.GetSetting(L"Tk_IsDrawOutBorder", L"Y", section) == L"Y";
}

} // namespace KV

// ---------------------------------------------------------------------------
// tkset.cfg

CTkSettingFile::CTkSettingFile() : m_rows(std::make_unique<CStringArray>()) {
    CString u = CKvHztk::get_userdir();
    // Without an installation folder there is no place for the table: it is
    // never made in whatever folder the process happens to be in.
    if (u.IsEmpty()) return;
    int kind = SoftType();
    if (IsKind(kind, 6, 8))
        m_path = u + L"titleframes\\tkset.cfg";
    else if (IsKind(kind, 10, 12))
        m_path = u + L"\\tkset.cfg";
    else
        m_path = u + L"tkset.cfg";
    if (!ConstructTkSettingFile()) return;
    if (KV::ReadTextFileToStringArray(m_path, *m_rows, true, nullptr, nullptr) != KV::FO_OK)
        m_rows->RemoveAll();
}

CTkSettingFile::~CTkSettingFile() = default;

bool CTkSettingFile::ConstructTkSettingFile() {
    if (m_path.IsEmpty()) return false;
    if (KV::IsExist(m_path)) return true;
    CString folder = KV::GetFilePath(m_path);
    if (!folder.IsEmpty() && !KV::IsExist(folder) && !KV::MkMDir(folder)) return false;
    CStringArray rows;
    for (const wchar_t* row : kDefaultRows)
        rows.Add(row);
    return KV::WriteStringArrayToTextFile(m_path, rows, true) == KV::FO_OK;
}

CString CTkSettingFile::MapTfToCStr(int sheetSize) {
    if (sheetSize < 0 || sheetSize > 4) sheetSize = 2;
    CString name;
    name.Format(L"A%d", sheetSize);
    return name;
}

CString CTkSettingFile::AQ(const CString& text) {
    return L"\"" + text + L"\"";
}

bool CTkSettingFile::Ok() const {
    return m_rows->GetSize() > 4;
}

bool CTkSettingFile::GetTkSetting(int sheetSize, tagTkSetting& setting) const {
    if (!Ok()) return false;
    CString wanted = MapTfToCStr(sheetSize);
    for (INT_PTR i = 0; i < m_rows->GetSize(); ++i) {
        const CString& row = m_rows->GetAt(i);
        if (RowName(row).CompareNoCase(wanted) != 0) continue;
        setting.sheetName = wanted;
        setting.drawCentringMarks = SwitchOf(KV::Nth(row, 1, true));
        setting.drawZoneMarks = SwitchOf(KV::Nth(row, 2, true));
        setting.insertCountersign = SwitchOf(KV::Nth(row, 3, true));
        setting.countersignPosition = SwitchOf(KV::Nth(row, 4, true)) ? 1 : 0;
        // A setting of the sheet's row: a value that is no number is named
        // and 0 used.
        const CString where = m_path + L"[" + wanted + L"]";
        setting.spareValue = KV::SettingInteger(KV::Nth(row, 5, true), 0, where);
        setting.frameLineWidth = KV::SettingNumber(KV::Nth(row, 6, true), 0.0, where);
        setting.margin = KV::SettingNumber(KV::Nth(row, 7, true), 0.0, where);
        setting.bindingMargin = KV::SettingNumber(KV::Nth(row, 8, true), 0.0, where);
        setting.stripSeparatorWidth = KV::SettingNumber(KV::Nth(row, 9, true), 0.0, where);
        return true;
    }
    return false;
}

CString CTkSettingFile::FormatRow(const tagTkSetting& s) {
    auto flag = [](bool on) { return CString(on ? L"1" : L"0"); };
    auto real = [](double v) {
        CString t;
        t.Format(L"%.2f", v);
        return t;
    };
    auto integer = [](int v) {
        CString t;
        t.Format(L"%d", v);
        return t;
    };
    const CString items[] = {s.sheetName,
                             flag(s.drawCentringMarks),
                             flag(s.drawZoneMarks),
                             flag(s.insertCountersign),
                             integer(s.countersignPosition),
                             integer(s.spareValue),
                             real(s.frameLineWidth),
                             real(s.margin),
                             real(s.bindingMargin),
                             real(s.stripSeparatorWidth)};
    CString row = L"(";
    for (int i = 0; i < 10; ++i) {
        if (i > 0) row += L" ";
        row += AQ(items[i]);
    }
    return row + L")";
}

bool CTkSettingFile::SetTkSetting(int index, const tagTkSetting& setting) {
    if (index < 0 || index > 4 || m_path.IsEmpty()) return false;
    CString name = setting.sheetName;
    name.Trim();
    bool known = false;
    for (int i = 0; i < 5 && !known; ++i)
        known = name.CompareNoCase(MapTfToCStr(i)) == 0;
    if (!known) return false;

    // The file as it stands, comments and blank lines included, so that
    // rewriting it keeps them.
    CStringArray lines;
    if (KV::IsExist(m_path) &&
        KV::ReadTextFileToStringArray2(m_path, lines, false, nullptr, nullptr) != KV::FO_OK)
        return false;
    tagTkSetting written = setting;
    written.sheetName = name;
    CString row = FormatRow(written);
    bool replaced = false;
    for (INT_PTR i = 0; i < lines.GetSize() && !replaced; ++i) {
        if (!IsRowLine(lines[i]) || RowName(lines[i]).CompareNoCase(name) != 0) continue;
        lines.SetAt(i, row);
        replaced = true;
    }
    if (!replaced) lines.Add(row);
    if (KV::WriteStringArrayToTextFile(m_path, lines, false) != KV::FO_OK) return false;

    CStringArray rows;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim(platform::kBlankCharacters);
        if (IsRowLine(line)) rows.Add(line);
    }
    m_rows->RemoveAll();
    m_rows->Append(rows);
    return true;
}
