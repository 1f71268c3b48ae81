// The optional modules, loaded by full path below the install folder and
// unloaded by file name.
#pragma once
#pragma GCC visibility push(default)

namespace modulemanager::modules {

struct OptionalModule {
    const wchar_t* title;      // in the messages
    const wchar_t* loadedName; // tested with KV::IsLoadedArx
    const wchar_t* files[2];   // below the install folder, loaded in order (null: none)
    const wchar_t* unloadFile; // given to acedArxUnload
};

extern const OptionalModule kOldRoad;     // refitwork
extern const OptionalModule kInterchange; // rampwork, then rampmarks
extern const OptionalModule kZigzagGutter;
extern const OptionalModule kTraffic; // wayfinder

bool IsLoaded(const OptionalModule& module);

// Already loaded: "\n<title> 已经加载了!". Without an install folder nothing
// is loaded and one line says so. Otherwise every file is loaded in order
// (the second even when the first failed); a file that fails prints
// "\n加载“<path>”失败".
void LoadModule(const OptionalModule& module);
// Not loaded: nothing. Otherwise the unload file is unloaded and
// "\n<title> 成功卸载了!" printed, or "\n<title> 卸载失败!" when the host
// refused.
void UnloadModule(const OptionalModule& module);

} // namespace modulemanager::modules

#pragma GCC visibility pop
