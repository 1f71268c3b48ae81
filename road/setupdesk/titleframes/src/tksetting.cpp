// The title-frame settings file: found in the user folder, made with the
// default rows, read by size and rewritten one row at a time.
#include "setupdesk/titleframes/tksetting.h"
#include "setupdesk/titleframes/hztk.h"

#include "tksettable.h"

#include "commonkit/fileutil.h"
#include "drafting/settings.h"
#include "mfc/collections.h"

namespace setupdesk {

namespace {

const wchar_t* const kDefaultRows[] = {
    L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")",
    L"(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")",
    L"(\"A2\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")",
    L"(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")",
    L"(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")",
};
constexpr int kSizes = 5;

} // namespace

CTkSettingFile::CTkSettingFile() : m_lines(std::make_unique<CStringArray>()) {
    const CString user = CKvHztk::get_userdir();
    // Without an installation folder the file would land in whatever folder
    // the process is in: there is none then.
    if (user.IsEmpty()) return;
    const int kind = static_cast<int>(KV::GetSoftType());
    if (kind >= 6 && kind <= 8)
        m_path = user + L"titleframes\\tkset.cfg";
    else if (kind >= 10 && kind <= 12)
        m_path = user + L"\\tkset.cfg";
    else
        m_path = user + L"tkset.cfg";
    ConstructTkSettingFile();
    if (KV::ReadTextFileToStringArray(m_path, *m_lines, true, nullptr, nullptr) != KV::FO_OK)
        m_lines->RemoveAll();
}

CTkSettingFile::~CTkSettingFile() = default;

bool CTkSettingFile::ConstructTkSettingFile() const {
    if (KV::IsExist(m_path)) return true;
    CStringArray rows;
    for (const wchar_t* row : kDefaultRows)
        rows.Add(row);
    KV::WriteStringArrayToTextFile(m_path, rows, false);
    return true;
}

CString CTkSettingFile::MapTfToCStr(int sheetSize) {
    if (sheetSize < 0 || sheetSize >= kSizes) sheetSize = 2;
    CString name;
    name.Format(L"A%d", sheetSize);
    return name;
}

bool CTkSettingFile::Ok() const {
    return m_lines->GetSize() >= kSizes;
}

CString CTkSettingFile::AQ(const CString& text) {
    return L"\"" + text + L"\"";
}

bool CTkSettingFile::GetTkSetting(int sheetSize, tagTkSetting& setting) const {
    if (!Ok()) return false;
    const CString name = MapTfToCStr(sheetSize);
    const int row = tkset::FindRow(*m_lines, name);
    if (row < 0) return false;
    tkset::ReadRow(m_lines->GetAt(row), name, setting);
    return true;
}

bool CTkSettingFile::SetTkSetting(int index, const tagTkSetting& setting) {
    if (index < 0 || index >= kSizes || m_lines->GetSize() < index + 1 || m_path.IsEmpty()) return false;
    const CString row = tkset::FormatRow(setting);
    // The file as it stands, comments and blank lines included: only the
    // row changes, every other line stays byte for byte.
    if (!tkset::ReplaceRowInFile(m_path, index, row)) return false;
    m_lines->SetAt(index, row);
    return true;
}

} // namespace setupdesk
