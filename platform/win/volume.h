// Volumes: GetVolumeInformation over the native file system that holds a
// drive's folder (base/pathmap.h maps "c:\" to it).
//
// - The root is a drive root ("c:\"), a share root ("\\server\share\") or
//   "\" (the native root); null is the root of the current folder. A path
//   without its final backslash fails with ERROR_INVALID_NAME, a folder
//   below a root with ERROR_DIR_NOT_ROOT, a drive whose folder does not
//   exist with ERROR_PATH_NOT_FOUND.
// - The serial number is the file system's id (statvfs f_fsid, its two
//   halves folded into 32 bits; the device number when the file system
//   gives no id): the same for every call on this machine while the file
//   system stays mounted, different for different file systems.
// - The volume name is empty (the file systems here carry no label the
//   platform reads). The file system name is the native type ("ext4",
//   "tmpfs" ...). The flags: FILE_CASE_PRESERVED_NAMES and
//   FILE_UNICODE_ON_DISK, and FILE_READ_ONLY_VOLUME for a read-only mount
//   (names compare without case through the path mapper, so
//   FILE_CASE_SENSITIVE_SEARCH is not set). The longest name is the file
//   system's.
// - Any output may be null. A name buffer too small (the text and its
//   terminator) fails with ERROR_INSUFFICIENT_BUFFER.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

inline constexpr LONG ERROR_DIR_NOT_ROOT = 144;

inline constexpr DWORD FILE_CASE_SENSITIVE_SEARCH = 0x00000001;
inline constexpr DWORD FILE_CASE_PRESERVED_NAMES = 0x00000002;
inline constexpr DWORD FILE_UNICODE_ON_DISK = 0x00000004;
inline constexpr DWORD FILE_READ_ONLY_VOLUME = 0x00080000;

BOOL GetVolumeInformation(LPCWSTR lpRootPathName, LPWSTR lpVolumeNameBuffer, DWORD nVolumeNameSize,
                          LPDWORD lpVolumeSerialNumber, LPDWORD lpMaximumComponentLength,
                          LPDWORD lpFileSystemFlags, LPWSTR lpFileSystemNameBuffer,
                          DWORD nFileSystemNameSize);
#define GetVolumeInformationW GetVolumeInformation

#pragma GCC visibility pop
