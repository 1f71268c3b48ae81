// The version resource of a program or module: GetFileVersionInfoSize,
// GetFileVersionInfo and VerQueryValue over the version a module declares.
//
// A module declares its version as a binary resource of type RT_VERSION,
// id 1, whose bytes VersionResourceBytes makes from a VersionDeclaration (a
// program gets one from its build: suite_program(... VERSION a.b.c.d),
// programs/CMakeLists.txt). GetFileVersionInfo finds the loaded module whose
// file is `path` (compared without case) and copies its block; a file that
// is no loaded module, or a module without the resource, has none
// (ERROR_RESOURCE_DATA_NOT_FOUND). VerQueryValue answers, pointing into the
// block: "\" the VS_FIXEDFILEINFO, "\VarFileInfo\Translation" the language
// and code page (two WORDs), "\StringFileInfo\llllcccc\Name" a string value
// (the language and code page as four hexadecimal digits each; its length
// in characters, the terminating zero included).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <string>
#include <utility>
#include <vector>

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
inline constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
inline constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x0000003F;
inline constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;
inline constexpr DWORD VFT_UNKNOWN = 0;
inline constexpr DWORD VFT_APP = 1;
inline constexpr DWORD VFT_DLL = 2;

DWORD GetFileVersionInfoSize(LPCWSTR path, LPDWORD handle);
BOOL GetFileVersionInfo(LPCWSTR path, DWORD handle, DWORD size, LPVOID data);
BOOL VerQueryValue(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);
#define GetFileVersionInfoSizeW GetFileVersionInfoSize
#define GetFileVersionInfoW GetFileVersionInfo
#define VerQueryValueW VerQueryValue

namespace platform {

struct VersionDeclaration {
    WORD fileVersion[4] = {0, 0, 0, 0};
    WORD productVersion[4] = {0, 0, 0, 0};
    DWORD fileType = VFT_APP;
    DWORD fileOS = VOS_NT_WINDOWS32;
    WORD language = 0x0804; // Chinese (PRC)
    WORD codePage = 1200;   // Unicode
    // "CompanyName", "FileVersion", "ProductName" ... and their texts.
    std::vector<std::pair<std::wstring, std::wstring>> strings;
};

// The bytes of the RT_VERSION resource that declares `version`.
std::vector<BYTE> VersionResourceBytes(const VersionDeclaration& version);

} // namespace platform

#pragma GCC visibility pop
