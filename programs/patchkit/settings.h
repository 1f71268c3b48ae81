// The updater's settings and its command line.
//
// The settings file is an XML document (any root element) whose children
// name the product to update: `ProductName`, `ProductVersion` and
// `ServicePack` (attribute Value: a registry location below
// HKEY_LOCAL_MACHINE, "key path\value name"), `Server` and `UpdateURL` (the
// update list's address), `LocalFolder` (the package folder, %name%
// references expanded, "Common AppData" and "PatchkitFolder" among them),
// `Enabled`, `LastCheckDate` ("y/m/d"), `CheckPeriod` and `CheckBeta`. Texts
// are taken in the ANSI code page; no DTD or outside entity is resolved.
//
// The data root ("Common AppData") is the installation's shared data folder:
// $PATCHKIT_DATA_ROOT (a Windows path), else "C:\ProgramData"; it is made
// when missing.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/object.h"
#include "ui/docview.h"

#include <ctime>
#include <filesystem>
#include <string>

class CPatchkitSettings : public CObject {
public:
    CPatchkitSettings() = default;
    // Reads the settings file; false only when it cannot be loaded or parsed
    // (the fields keep their values).
    bool Load(const CString& path);

    CString GetProductName() const { return m_productName; }
    CString GetProductVersion() const { return m_productVersion; }
    CString GetServicePack() const { return m_servicePack; }
    CString GetServer() const { return m_server; }
    CString GetLocalFolder() const { return m_localFolder; }
    // Server + "/" + UpdateURL without its leading "/" and then "\"
    // characters (a trailing "/" of Server stays).
    CString GetUpdateListUrl() const;

    std::time_t GetLastCheckDate() const { return m_lastCheckDate; }
    int GetCheckPeriod() const { return m_checkPeriod; }
    bool IsEnabled() const { return m_enabled; }
    bool GetCheckBeta() const { return m_checkBeta; }

private:
    CString m_productName;
    CString m_productVersion;
    CString m_servicePack;
    CString m_server;
    CString m_updateUrl;
    CString m_localFolder;
    std::time_t m_lastCheckDate = 0;
    int m_checkPeriod = 0;
    bool m_enabled = false;
    bool m_checkBeta = false;
};

// The process-wide settings, made on first use.
CPatchkitSettings& GetPatchkitSettings();

// Reads a string value (at most 2048 bytes of data); true when it was read.
// The output is left unchanged when the key cannot be opened.
bool ReadRegistryString(HKEY root, const CString& keyPath, const CString& valueName, CString& value);
// Sets "Common AppData" to the data root (made when missing), then expands
// the path's %name% references (at most 10240 characters).
CString ExpandSettingsPath(const CString& path);
// Makes every missing folder of an absolute path; false when a level cannot
// be made, a file stands where a folder should, or the path has no level
// below its drive or its UNC server and share.
bool MakeFolderTree(const CString& path);

// The data root ("Common AppData"), made when missing.
CString DataRootFolder();
// The program's folder, ending in a backslash.
CString ProgramFolder();
// The settings file for `name`: in `programFolder` (ending in a backslash)
// joined as it is, else "<dataRoot>\Tarvel\patchkit\<name>". Empty when
// neither exists; `second` then holds the second candidate.
CString FindSettingsFile(const CString& name, const CString& programFolder, const CString& dataRoot,
                         CString& second);

// Whether `inner` is `outer` or lies below it, component by component (both
// paths as they are: resolve links first).
bool IsWithinFolder(const std::filesystem::path& inner, const std::filesystem::path& outer);

// Whether the settings file was set where other users cannot write: in
// `programFolder` (the installation), a file and folder of this user or of
// the system that no one else may write, and no link. A settings file of
// the shared data root never is: any user of the machine may write there.
bool IsProtectedSettingsFile(const CString& path, const CString& programFolder);

// Where the packages go: a folder of the user's own. `configured` (the
// LocalFolder setting, its tree made) when it is one: a folder, no link,
// of this user, that no one else may write, outside the shared data root
// `dataRoot`. Otherwise the user's own "<local application data>\Tarvel// patchkit\Packages", made for the user alone. Empty when neither can be had.
CString UserPackageFolder(const CString& configured, const CString& dataRoot);

class CCmdLine : public CCommandLineInfo {
public:
    // Keeps the parameter, trimmed, as the settings file name (the last one
    // wins), then hands it on to the standard handling.
    void ParseParam(const wchar_t* param, BOOL flag, BOOL last) override;
    CString m_settingsFile;
};

#pragma GCC visibility pop
