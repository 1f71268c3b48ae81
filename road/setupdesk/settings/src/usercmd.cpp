#include "setupdesk/settings/usercmd.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/appinfo.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/textlines.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"

#include <string>
#include <vector>

namespace setupdesk {
namespace {

CString Lower(const CString& text) {
    CString lower = text;
    lower.MakeLower();
    return lower;
}

bool StartsWith(const CString& text, const wchar_t* prefix) {
    return text.Left(static_cast<int>(std::wcslen(prefix))) == prefix;
}

// A menu text as one comment line: line breaks become blanks.
CString OneLine(const CString& text) {
    CString line = text;
    line.Replace(L"\r", L" ");
    line.Replace(L"\n", L" ");
    return line;
}

// The host's command stack knows the name, globally or locally.
bool OnCommandStack(const CString& name) {
    AcEdCommandStack* stack = acedRegCmds;
    return stack != nullptr &&
           (stack->lookupGlobalCmd(name) != nullptr || stack->lookupLocalCmd(name) != nullptr);
}

// The current drawing's LISP knows the function (a LISP command c:<name>).
bool IsLispFunction(const CString& name) {
    resbuf* value = nullptr;
    if (acedGetSym(name, &value) != RTNORM) return false;
    const modulekit::RbChain held(value);
    return held != nullptr && held->restype != RTNIL;
}

} // namespace

CString GetUserCmdFilePath(int kind) {
    static constexpr const wchar_t* kFiles[] = {L"UserCmd.lsp", L"UserCmd_YUX.lsp", L"UserCmd_PELVA.lsp",
                                                L"UserCmd_channel.lsp", L"UserCmd_signs.lsp"};
    if (kind < 1 || kind > 5) {
        DebugPrintf(L"\nunexpect default");
        return CString();
    }
    if (g_pVorlAppInfo == nullptr || *g_pVorlAppInfo->Location() == L'\0') return CString();
    CString path;
    path.Format(L"%s\\User\\%s", g_pVorlAppInfo->Location(), kFiles[kind - 1]);
    return path;
}

CString GetScreenMenuPath(int kind) {
    static constexpr const wchar_t* kMenus[] = {L"%s\\Sys\\ScreenMenu.tmu",
                                                L"%s\\Interchange\\sup\\Interchange.tmu",
                                                L"%s\\VedUdedIzaduzo\\sup\\VedUdedIzaduzo.tmu"};
    if (kind == 4 || kind == 5) return CString();
    if (kind < 1 || kind > 5) {
        DebugPrintf(L"\nunexpect default");
        return CString();
    }
    if (g_pVorlAppInfo == nullptr || *g_pVorlAppInfo->Location() == L'\0') return CString();
    CString path;
    path.Format(kMenus[kind - 1], g_pVorlAppInfo->Location());
    return path;
}

bool QueueLoadLisp(const wchar_t* path) {
    if (path == nullptr || *path == L'\0' || !KV::IsExist(path)) return false;
    CString quoted = path;
    quoted.Replace(L"\\", L"\\\\");
    quoted.Replace(L"\"", L"\\\"");
    return ads_queueexpr(L"(load \"" + quoted + L"\")") == RTNORM;
}

bool IsUserCmdNameText(const CString& name) {
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        const bool allowed = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
                             (c >= L'0' && c <= L'9') || c == L'_' || c == L'-';
        if (!allowed) return false;
    }
    return true;
}

UserCmdForm RegisteredForm(const CString& defaultCmd) {
    CString name = defaultCmd;
    name.Trim(L" ");
    if (name.IsEmpty()) return UserCmdForm::kNone;
    if (OnCommandStack(name)) return UserCmdForm::kCommand;
    if (OnCommandStack(L"c:" + name) || IsLispFunction(L"c:" + name)) return UserCmdForm::kLisp;
    return UserCmdForm::kNone;
}

bool WriteUserCmdFile(const wchar_t* path, const std::vector<UserCmdFileItem>& items,
                      UserCmdForm (*form)(const CString& defaultCmd)) {
    if (path == nullptr || *path == L'\0') return false;
    const CString stars = L";;;" + CString(L'*', 53);
    CString text = stars + L"\r\n";
    text += L";;;VORL快捷命令定位文件\r\n";
    text += L";;;由于缺乏必要的检测机制，我们强烈建议您不要手工修改此文件\r\n";
    text += L";;;每行的文件格式为： \r\n";
    text += L";;;(defun c:new() (c:old))\r\n";
    text += L";;;说明：new 为新的命令名  old 为原始的命令名\r\n";
    text += stars + L"\r\n";
    for (const UserCmdFileItem& item : items) {
        text += L";;;菜单项 ：" + OneLine(item.text) + L"\r\n";
        if (item.userCmd.IsEmpty() || item.defaultCmd.IsEmpty()) continue;
        // A name outside the rule would break the file or run as LISP.
        if (!IsUserCmdNameText(item.userCmd) || !IsUserCmdNameText(item.defaultCmd)) continue;
        CString line;
        switch (form != nullptr ? form(item.defaultCmd) : UserCmdForm::kNone) {
        case UserCmdForm::kCommand:
            line.Format(L"(%s %s() (command \"%s\") (princ))\r\n", L"defun",
                        (L"c:" + item.userCmd).GetString(), item.defaultCmd.GetString());
            break;
        case UserCmdForm::kLisp:
            line.Format(L"(%s %s() (%s))\r\n", L"defun", (L"c:" + item.userCmd).GetString(),
                        (L"c:" + item.defaultCmd).GetString());
            break;
        case UserCmdForm::kNone:
            break;
        }
        text += line;
    }
    text += L"(princ)\r\n";
    return platform::ReplaceFileContents(platform::MapPath(path), platform::WideToAnsi(text.GetString()));
}

} // namespace setupdesk

using setupdesk::Lower;
using setupdesk::StartsWith;

void CUserCmdTable::ReadUserCmdFile() {
    m_bindings.clear();
    m_inUse.clear();
    const CString path = setupdesk::GetUserCmdFilePath(m_kind);
    if (path.IsEmpty() || !KV::IsExist(path)) return;
    std::vector<platform::TextLine> read;
    if (!platform::ReadTextFileLines(platform::MapPath(path.GetString()), read)) return;
    for (const platform::TextLine& raw : read) {
        CString line(raw.text.c_str());
        line.Trim(L" \t\r");
        if (StartsWith(line, L";") || StartsWith(line, L"//") || line.Find(L"defun") < 0) continue;
        CString target = KV::GetWordFromStr(line, 2, L' ');
        CString user = KV::GetWordFromStr(line, 1, L' ');
        target.TrimLeft(L'(');
        target.TrimRight(L')');
        user.TrimRight(L"()");
        if (line.Find(L"command") < 0) {
            if (StartsWith(target, L"c:") && StartsWith(user, L"c:")) {
                target = target.Mid(2);
                user = user.Mid(2);
            }
        } else {
            if (StartsWith(user, L"c:")) user = user.Mid(2);
            CString rest = line.Mid(line.Find(L"command"));
            const int close = rest.Find(L')');
            if (close >= 0) {
                rest = rest.Left(close);
                rest.TrimRight(L'"');
                const int quote = rest.Find(L'"');
                if (quote >= 0) target = rest.Mid(quote + 1);
            }
        }
        DebugPrintf(L"\nUserCmd:(%s,%s)", target.GetString(), user.GetString());
        target.MakeLower();
        user.MakeLower();
        m_bindings.emplace(target, user);
        m_inUse.insert(user);
    }
}

void CUserCmdTable::Clear() {
    m_bindings.clear();
    m_owners.clear();
    m_inUse.clear();
}

CString CUserCmdTable::GetUserCmd(const CString& defaultCmd) const {
    const auto it = m_bindings.find(Lower(defaultCmd));
    return it == m_bindings.end() ? CString() : it->second;
}

bool CUserCmdTable::ClaimDefaultCmd(const CString& menuText, const CString& defaultCmd) const {
    const auto it = m_owners.find(Lower(defaultCmd));
    return it == m_owners.end() || it->second.CompareNoCase(menuText) == 0;
}

void CUserCmdTable::SetMenuOwner(const CString& defaultCmd, const CString& menuText) {
    m_owners.emplace(Lower(defaultCmd), menuText);
}

bool CUserCmdTable::IsLoadedName(const CString& name) const {
    for (int i = 0; i < m_loaded.GetSize(); ++i)
        if (m_loaded[i].CompareNoCase(name) == 0) return true;
    return false;
}

bool CUserCmdTable::CheckUserCmdName(const CString& userCmd) {
    const CString name = Lower(userCmd);
    if (name.GetLength() > setupdesk::kMaxUserCmdLength) {
        m_message.Format(L"自定义命令长度不能超过 %d 个字符", setupdesk::kMaxUserCmdLength);
        return false;
    }
    if (KV::IsNum(name)) {
        m_message = L"自定义命令不能是数字!";
        return false;
    }
    if (!setupdesk::IsUserCmdNameText(name)) {
        m_message = L"自定义命令只能由字母、数字、下划线和减号组成!";
        return false;
    }
    return true;
}

bool CUserCmdTable::IsMenuDefaultCmd(const CString& userCmd) {
    const CString name = Lower(userCmd);
    const auto it = m_owners.find(name);
    if (it == m_owners.end()) return false;
    m_message.Format(L"命令\"%s\"是菜单项\"%s\"的默认命令,请重新定义!", name.GetString(),
                     it->second.GetString());
    return true;
}

bool CUserCmdTable::IsUserCmdTaken(const CString& /*defaultCmd*/, const CString& userCmd) {
    if (m_inUse.count(Lower(userCmd)) == 0) return false;
    m_message.Format(L"命令\"%s\"已经被定义,请重新定义!", userCmd.GetString());
    return true;
}

bool CUserCmdTable::IsRegisteredCmd(const CString& name, bool& isLisp, bool setMessage, bool skipLoaded) {
    CString trimmed = name;
    trimmed.Trim(L" ");
    if (skipLoaded && IsLoadedName(trimmed)) return false;
    const setupdesk::UserCmdForm form = setupdesk::RegisteredForm(trimmed);
    if (form == setupdesk::UserCmdForm::kNone) return false;
    isLisp = form == setupdesk::UserCmdForm::kLisp;
    if (setMessage) m_message.Format(L"命令\"%s\"已经被注册，请重新定义.", trimmed.GetString());
    return true;
}

bool CUserCmdTable::ClaimUserCmd(const CString& name) {
    const CString lower = Lower(name);
    if (m_inUse.count(lower) != 0) {
        m_message.Format(L"命令\"%s\"已经被定义,请重新定义!", name.GetString());
        return false;
    }
    bool isLisp = false;
    if (IsRegisteredCmd(lower, isLisp, true, true)) return false;
    m_inUse.insert(lower);
    return true;
}

int CUserCmdTable::ReleaseUserCmd(const CString& name) {
    return static_cast<int>(m_inUse.erase(Lower(name)));
}

bool CUserCmdTable::Bind(const CString& defaultCmd, const CString& userCmd) {
    m_bindings.emplace(Lower(defaultCmd), Lower(userCmd));
    return ClaimUserCmd(userCmd);
}

bool CUserCmdTable::Rebind(const CString& defaultCmd, const CString& userCmd) {
    // The default command must be one of a menu item: IsMenuDefaultCmd
    // answers that, its message is not wanted here.
    const CString keep = m_message;
    const bool known = IsMenuDefaultCmd(defaultCmd);
    m_message = keep;
    if (!known) return false;
    const CString key = Lower(defaultCmd);
    const CString old = GetUserCmd(key);
    m_bindings.erase(key);
    if (!old.IsEmpty()) m_inUse.erase(old);
    if (userCmd.IsEmpty()) return false;
    return Bind(defaultCmd, userCmd);
}

void CUserCmdTable::QueueUndefineLoaded() {
    for (int i = 0; i < m_loaded.GetSize(); ++i) {
        // Only names that follow the rule are put into LISP text.
        if (!setupdesk::IsUserCmdNameText(m_loaded[i]) || m_loaded[i].IsEmpty() ||
            ads_queueexpr(L"(vl-acad-undefun 'c:" + m_loaded[i] + L")") != RTNORM)
            DebugPrintf(L"\nunexpect undefun failed:%s", m_loaded[i].GetString());
    }
}
