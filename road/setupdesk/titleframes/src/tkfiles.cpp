// The wizard's files: the last sheet of the project, the user's frame
// settings file, the slides and the drawings of user frames.
#include "setupdesk/titleframes/tkfiles.h"
#include "commonkit/inisetting.h"
#include "setupdesk/titleframes/hztk.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/crt.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/files.h"

#include <string>

namespace setupdesk {

namespace {

// Header written above the record. It names the columns in the order that WritePreTkRecord writes
// and ReadPreTkRecord reads, so the three have to change together.
const wchar_t* const kPreTkComments[] = {
    L";; 上次使用图框配置文件--pretkcs.txt",
    L";; (标准图幅 加长系数 长 宽 图签类型  图框方式)",
    L";; 标准图幅--A0, A1, A2, A3, A4",
    L";; 图签类型--0(通用式), 1(下通栏式), 2(上通栏式), 3(上下两块式)",
    L";; 图框方式--0(横式), 1(立式)",
    L";; ",
};

} // namespace

CString QuoteText(const CString& text) {
    return L"\"" + text + L"\"";
}

CString GetPreTkFilePath() {
    CString folder;
    DL::GetCurPrjDir(folder);
    return folder + L"\\pretkcs.txt";
}

CString GetUserTkSetFilePath() {
    const CString user = CKvHztk::get_userdir();
    // Without an installation folder there is no user folder, and no file
    // is made beside the process.
    if (user.IsEmpty()) return CString();
    const CString path = user + L"tkset.cfg";
    // A file the user already has wins; otherwise the installed one is copied on first use.
    if (KV::IsExist(path)) return path;
    CString install;
    if (!KV::GetInstallDir(install)) return path;
    const CString installed = install + L"USER\\tkset.cfg";
    // TRUE makes the copy fail rather than overwrite. The path is returned even when nothing was
    // copied, so callers may get one without a file.
    if (KV::IsExist(installed)) CopyFile(installed, path, TRUE);
    return path;
}

// Two arguments of -1 give settq.sld. Otherwise b comes before a in the name: a = 1 and b = 3 give
// settq31.sld.
CString GetTqSlidePath(int a, int b) {
    CString path = g_pVorlAppInfo ? g_pVorlAppInfo->SlideFileDir() : L"";
    path += L"\\settq";
    if (a == -1 && b == -1) return path + L".sld";
    CString tail;
    tail.Format(L"%d%d.sld", b, a);
    return path + tail;
}

// When no line can be read, the record is reset to its defaults and the result is false, so no old
// values survive.
bool ReadPreTkRecord(TkSheetRecord& record) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(GetPreTkFilePath(), lines, true, nullptr, nullptr) != KV::FO_OK ||
        lines.GetSize() < 1) {
        record = TkSheetRecord();
        return false;
    }
    const CString& row = lines[0];
    record.name = KV::Nth(row, 0, true);
    // The last choice kept like a setting: a value that is no number is
    // named and 0 used.
    const CString where = GetPreTkFilePath();
    record.lengthFactor = KV::SettingNumber(KV::Nth(row, 1, true), 0.0, where);
    record.width = KV::SettingNumber(KV::Nth(row, 2, true), 0.0, where);
    record.height = KV::SettingNumber(KV::Nth(row, 3, true), 0.0, where);
    record.titleBlockType = KV::SettingInteger(KV::Nth(row, 4, true), 0, where);
    record.orientation = KV::SettingInteger(KV::Nth(row, 5, true), 0, where);
    return true;
}

bool WritePreTkRecord(const TkSheetRecord& record) {
    std::wstring text;
    for (const wchar_t* line : kPreTkComments)
        text += std::wstring(line) + L"\r\n";
    CString row;
    // Width and height keep one decimal and the factor three, so a width of 420.04 reads back as
    // 420.0. A3 with factor 0, 420 by 297, type 1 and orientation 0 gives ("A3" "0.000" "420.0"
    // "297.0" "1" "0").
    row.Format(L"(\"%s\" \"%.3f\" \"%.1f\" \"%.1f\" \"%d\" \"%d\")", record.name.GetString(),
               record.lengthFactor, record.width, record.height, record.titleBlockType, record.orientation);
    text += std::wstring(row.GetString()) + L"\r\n";
    platform::AtomicFile file(platform::MapPath(std::wstring(GetPreTkFilePath().GetString())));
    // Success needs opening, writing and committing; the message appears whichever of them fails.
    if (!file.ok() || !file.Write(platform::WideToAnsi(text)) || !file.Commit()) {
        KV::MsgBox(nullptr, L"没有设置工程名!", MB_OK);
        return false;
    }
    return true;
}

// Sheet 3 and name X give A3\X.dwg below Using\图框 in the program's location. MakeFrameDefinition
// removes the drawing by this path when a later step fails.
CString GetFrameDwgPath(const wchar_t* name, int sheetIndex) {
    CString folder, path;
    folder.Format(L"%s\\Using\\", g_pVorlAppInfo ? g_pVorlAppInfo->Location() : L"");
    path.Format(L"%s图框\\A%d\\%s.dwg", folder.GetString(), sheetIndex, name ? name : L"");
    return path;
}

} // namespace setupdesk
