// The Win32 and MFC resource calls over the module resource tables of
// base/resources.h (how a module registers its tables is described there).
//
// - FindResource/LoadResource/LockResource/SizeofResource find binary
//   resources (bitmaps, icons, RT_RCDATA, named types such as "XML"). For
//   RT_DIALOG and RT_MENU, LockResource gives the platform::DialogTemplate or
//   platform::MenuTemplate itself. A null module means the program. The data
//   stays valid while the module is loaded; FreeResource does nothing.
// - LoadString(module, id, buffer, size) copies at most size-1 characters and
//   returns the number copied (0 when absent); with size 0 it stores a
//   read-only pointer to the text in *buffer and returns its length.
// - AfxGetResourceHandle/AfxSetResourceHandle: the current resource module
//   (the program until set); AfxFindResourceHandle searches the current one,
//   then every other module that registered resources.
// - CResourceHandleOverride makes a module current for a scope (the push/pop
//   helper); CResourceHandleOverride guard(platform::ThisModule()) does it for
//   the calling module.
#pragma once
#pragma GCC visibility push(default)

#include "base/resources.h"

HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceEx(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);
int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int size);

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

class CResourceHandleOverride {
public:
    explicit CResourceHandleOverride(HINSTANCE module) : m_scope(module) {}

private:
    platform::ResourceModuleScope m_scope;
};

#define FindResourceW FindResource
#define FindResourceExW FindResourceEx
#define LoadStringW LoadString

#pragma GCC visibility pop
