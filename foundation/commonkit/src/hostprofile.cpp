// CAD host start-up with the suite's own profile: the release dispatch, the
// installation digest, the profile's reset and dialog settings, the expanded
// argument file and the two variables left for the host.
#include "commonkit/hoststart.h"

#include "commonkit/cadhost.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/regkey.h"
#include "hostinternal.h"

#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/env.h"
#include "win/files.h"
#include "win/registry.h"

#include <md5.h>

#include <cstdint>
#include <vector>

namespace {

const wchar_t kCadKey[] = L"Software\\Autodesk\\AutoCAD";

CString WithoutTrailingBackslash(CString folder) {
    folder.TrimRight(L'\\');
    return folder;
}

bool KeyExists(const CString& path) {
    CKey key;
    return key.Open(HKEY_CURRENT_USER, path, KEY_READ) != 0;
}

void DeleteValue(const CString& keyPath, const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, keyPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    RegDeleteValue(key, name);
    RegCloseKey(key);
}

// One start attempt for one release text ("17.1").
bool LaunchCadWithProfile(const CString& release, const wchar_t* argumentFile, const CString& profile,
                          const wchar_t* arguments, HANDLE* process) {
    CString releaseKey = CString(kCadKey) + L"\\R" + release;
    CString product;
    if (!KV::GetRegStr(HKEY_CURRENT_USER, releaseKey, L"CurVer", product) &&
        !KV::GetRegStr(HKEY_LOCAL_MACHINE, releaseKey, L"CurVer", product))
        return false;
    CString productKey = releaseKey + L"\\" + product;

    CString hostFolder;
    if (!KV::detail::FindCadFolder(release, hostFolder)) hostFolder.Empty();
    hostFolder = WithoutTrailingBackslash(hostFolder);
    CString installDir, localRoot, roamableRoot;
    if (!KV::GetInstallDir(installDir)) installDir.Empty();
    installDir = WithoutTrailingBackslash(installDir);
    KV::GetRegStr(HKEY_CURRENT_USER, productKey, L"LocalRootFolder", localRoot);
    KV::GetRegStr(HKEY_CURRENT_USER, productKey, L"RoamableRootFolder", roamableRoot);

    CString current;
    if (!KV::GetRegStr(HKEY_CURRENT_USER, productKey + L"\\Profiles", L"", current) || current.IsEmpty())
        return false;
    CString currentKey = productKey + L"\\Profiles\\" + current;
    CString suiteKey = productKey + L"\\Profiles\\" + profile;

    // The suite's profile starts afresh when the suite was installed elsewhere.
    CString digest = KV::detail::InstallDigest(installDir);
    CString digestName;
    digestName.Format(L"%s_%s_InstallKey", release.GetString(), product.GetString());
    CString softKey = KV::GetSoftRegItem();
    CString stored;
    if (!KV::GetRegStr(HKEY_CURRENT_USER, softKey, digestName, stored) &&
        !KV::GetRegStr(HKEY_CURRENT_USER, softKey, L"InstallKey", stored))
        stored.Empty();
    if (digest != stored) {
        KV::SetRegStr(HKEY_CURRENT_USER, softKey, digestName, digest);
        DeleteValue(softKey, L"InstallKey");
        KV::DeleteRegKeyTree(suiteKey);
        DebugPrintf(L"\n安装位置改变，重建配置 %s", profile.GetString());
    } else if (KeyExists(suiteKey) && current.CompareNoCase(profile) != 0) {
        KV::DeleteRegKeyTree(suiteKey + L"\\Dialogs");
        KV::CopyRegKeyTree(currentKey + L"\\Dialogs", suiteKey + L"\\Dialogs");
    }

    CStringArray lines;
    KV::ReadTextFileToStringArray(argumentFile, lines, false, nullptr, nullptr);
    CStringArray names, values;
    const wchar_t* variableNames[] = {L"InstallDir",  L"ACADDir",         L"CurVer",
                                      L"ProfileName", L"LocalRootFolder", L"RoamableRootFolder"};
    CString variableValues[] = {installDir,
                                hostFolder,
                                product,
                                profile,
                                WithoutTrailingBackslash(localRoot),
                                WithoutTrailingBackslash(roamableRoot)};
    for (int i = 0; i < 6; ++i) {
        names.Add(variableNames[i]);
        values.Add(variableValues[i]);
    }
    KV::detail::ExpandArgumentLines(lines, names, values);

    SetEnvironmentVariable(L"ACADCurrentProfiles", current);
    SetEnvironmentVariable(L"SoftwareProfileKey", suiteKey);

    CString copy = KV::detail::WritePrivateTempFile(L"KvCadArg", L".arg", lines);
    if (copy.IsEmpty()) return false;
    KV::detail::PrepareCadPath();

    CString commandLine;
    commandLine.Format(L" /nologo /p \"%s\" %s", copy.GetString(), arguments ? arguments : L"");
    if (process) *process = nullptr;
    if (!KV::CurrentCadHostLauncher().Launch(hostFolder + L"\\Acad.exe", commandLine, process, nullptr)) {
        DeleteFile(copy); // the host never read it
        return false;
    }
    // The host reads the copy as it starts; it stays for it under its private name.
    DebugPrintf(L"\nCAD配置文件: %s", copy.GetString());
    return true;
}

} // namespace

namespace KV {

CString detail::InstallDigest(const CString& installFolder) {
    CString folder = installFolder;
    folder.TrimRight(L'\\');
    std::size_t n = static_cast<std::size_t>(folder.GetLength());
    folder.Trim(L' ');
    folder.TrimRight(L'\\');
    folder.MakeLower();
    std::vector<std::uint8_t> bytes;
    for (wchar_t c : folder.str()) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
    // The stored digests cover as many bytes as the folder had characters.
    if (n > bytes.size()) n = bytes.size();
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, bytes.data(), n);
    std::uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);
    CString text;
    for (std::uint8_t b : digest)
        text.AppendFormat(L"%02x", static_cast<unsigned>(b));
    return text;
}

bool StartupACAD(const wchar_t* argumentFile, const wchar_t* profileName, const wchar_t* arguments,
                 HANDLE* process, void*) {
    CString profile(profileName ? profileName : L"");
    if (profile.Trim().IsEmpty() || profile.FindOneOf(L"\\/") >= 0) {
        DebugPrintf(L"\nUnexpect: 配置名称无效: \"%s\"", profileName ? profileName : L"");
        return false;
    }

    CString major = detail::ShortenRelease(CInitSetting().GetSetting(L"ACADVer", L"", L"CADCmdLine"));
    int point = major.ReverseFind(L'.');
    if (point > 0) major.Truncate(point);

    CStringArray releases;
    if (major == L"15") {
        releases.Add(L"15.0");
    } else if (major == L"16" || major == L"17" || major == L"18") {
        CString current;
        if (GetRegStr(HKEY_CURRENT_USER, kCadKey, L"CurVer", current)) {
            current.TrimLeft(L'R');
            if (current.Left(2) == major) releases.Add(current);
        }
        for (const wchar_t* minor : {L".2", L".1", L".0"})
            releases.Add(major + minor);
    }
    for (INT_PTR i = 0; i < releases.GetSize(); ++i)
        if (LaunchCadWithProfile(releases[i], argumentFile, profile, arguments, process)) return true;
    ShowMessage(nullptr, L"AutoCAD安装错误，请直接启动AutoCAD以解决问题！", L"");
    return false;
}

bool StartupACAD(const wchar_t* argumentFile, const wchar_t* profileName, HANDLE* process, void* reserved) {
    return StartupACAD(argumentFile, profileName, L"", process, reserved);
}

} // namespace KV
