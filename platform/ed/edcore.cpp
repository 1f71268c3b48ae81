// Command-line output, the LISP interface of modules and the support path.
#include "base/codepage.h"
#include "base/guard.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "docstate.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "win/module.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace ed::detail {

std::wstring Upper(std::wstring_view s) {
    std::wstring u(s);
    for (auto& c : u)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    return u;
}

namespace {

std::wstring gLine;      // the command-line line being written
std::wstring gAllOutput; // everything since the last clear
bool gEcho = false;

struct CallFrame {
    short code = 0;
    resbuf* args = nullptr;
    resbuf* result = nullptr;
    int kind = kRetNil;
    std::wstring error;
};
std::vector<CallFrame*> gFrames;

// A call's frame is on the stack exactly while the call runs, however the
// call ends.
struct FrameScope {
    explicit FrameScope(CallFrame& f) { gFrames.push_back(&f); }
    ~FrameScope() { gFrames.pop_back(); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

std::map<std::pair<void*, int>, int (*)()>& regFuncs() {
    static std::map<std::pair<void*, int>, int (*)()> m;
    return m;
}
std::map<std::wstring, LispExtension>& extensions() {
    static std::map<std::wstring, LispExtension> m;
    return m;
}

std::vector<std::wstring>& supportPath() {
    static std::vector<std::wstring> paths;
    return paths;
}

// The support path as it was set, for those who read it back.
std::wstring& supportPathText() {
    static std::wstring text;
    return text;
}

CallFrame* top() {
    return gFrames.empty() ? nullptr : gFrames.back();
}

int setResult(resbuf* rb, int kind) {
    CallFrame* f = top();
    if (!f) {
        acutRelRb(rb);
        return RTERROR;
    }
    acutRelRb(f->result);
    f->result = rb;
    f->kind = kind;
    return RTNORM;
}

// A library named by its file alone, as on Windows.
bool isLibraryName(const std::wstring& name) {
    const std::size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos || name.find_first_of(platform::kPathSeparators) != std::wstring::npos ||
        name.find(L':') != std::wstring::npos)
        return false;
    const std::wstring ext = Upper(name.substr(dot));
    return ext == L".DLL" || ext == L".ARX" || ext == L".DBX" || ext == L".CRX";
}

bool fileExists(const std::wstring& path) {
    struct stat st;
    std::string native = platform::MapPath(path);
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void RegisterLispExtension(const wchar_t* name, LispExtension fn) {
    extensions()[Upper(name)] = fn;
}

void SetLispError(const std::wstring& message) {
    if (CallFrame* f = top()) f->error = message;
}

bool IsExternal(const std::wstring& upperName) {
    if (DocState* s = CurrentState())
        if (s->defuns.count(upperName)) return true;
    return extensions().count(upperName) != 0;
}

bool IsModuleFunction(const std::wstring& upperName) {
    DocState* s = CurrentState();
    return s && s->defuns.count(upperName);
}

std::vector<std::wstring> ExternalNames() {
    std::vector<std::wstring> names;
    for (const auto& e : extensions())
        names.push_back(e.first);
    if (DocState* s = CurrentState())
        for (const auto& d : s->defuns)
            names.push_back(d.first);
    return names;
}

bool CallExternal(const std::wstring& upperName, const resbuf* args, resbuf** result, int* kind, int* status,
                  std::wstring* error, bool* threw) {
    *result = nullptr;
    if (threw) *threw = false;
    *kind = kRetNil;
    *status = RTNORM;
    DocState* s = CurrentState();
    const Defun* def = nullptr;
    if (s) {
        auto it = s->defuns.find(upperName);
        if (it != s->defuns.end()) def = &it->second;
    }
    LispExtension ext = nullptr;
    if (!def) {
        auto it = extensions().find(upperName);
        if (it == extensions().end()) return false;
        ext = it->second;
    }
    if (gFrames.size() > 64) {
        *status = RTERROR;
        *error = L"too many nested function calls";
        return true;
    }
    CallFrame frame;
    frame.args = acutCopyRb(args);
    int rc = RTNORM;
    std::wstring thrown;
    bool returned;
    {
        FrameScope onStack(frame);
        returned = platform::CallCaught(
            [&] {
                if (ext) {
                    rc = ext();
                    return;
                }
                frame.code = def->code;
                void* app = def->app;
                auto rf = regFuncs().find({app, def->code});
                ModuleScope scope(app);
                if (rf != regFuncs().end()) {
                    int r = rf->second();
                    rc = (r == RSERR || r == RTERROR || r == RTCAN) ? RTERROR : RTNORM;
                } else if (app) {
                    rc = SendModuleMessageUnguarded(app, AcRx::kInvkSubrMsg, app) == AcRx::kRetOK ? RTNORM
                                                                                                  : RTERROR;
                } else {
                    rc = RTERROR;
                    frame.error = L"no function definition: " + upperName;
                }
            },
            thrown);
    }
    acutRelRb(frame.args);
    if (!returned) {
        // The function threw: its error goes back to the caller, whatever
        // it answered before.
        acutRelRb(frame.result);
        frame.result = nullptr;
        frame.kind = kRetNil;
        rc = RTERROR;
        frame.error = L"exception in function " + upperName + L": " + thrown;
        TraceBoundaryFailure(L"function " + upperName, thrown);
        if (threw) *threw = true;
    }
    *result = frame.result;
    *kind = frame.kind;
    if (rc != RTNORM) {
        *status = RTERROR;
        *error = frame.error.empty() ? L"function cancelled" : frame.error;
    }
    return true;
}

size_t LispCallDepth() {
    return gFrames.size();
}

LispEngine& CurrentLisp() {
    return RequireState().lisp;
}

void RebindModule(void* from, void* to) {
    RebindModuleCommands(from, to);
    for (auto* s : AllStates())
        for (auto it = s->defuns.begin(); it != s->defuns.end();) {
            if (it->second.app == from) {
                if (!to) {
                    it = s->defuns.erase(it);
                    continue;
                }
                it->second.app = to;
            }
            ++it;
        }
    auto& rf = regFuncs();
    for (auto it = rf.begin(); it != rf.end();) {
        if (it->first.first == from) {
            if (to) rf[{to, it->first.second}] = it->second;
            it = rf.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ed::detail

ed::LispEngine& ed::CurrentDocumentLisp() {
    return detail::CurrentLisp();
}

using namespace ed::detail;

// ---------------------------------------------------------------------------
// Output.
void acutPrintfText(const wchar_t* text) {
    if (!text) return;
    gAllOutput += text;
    if (gAllOutput.size() > (1u << 22)) gAllOutput.erase(0, gAllOutput.size() - (1u << 21));
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\n') {
            if (!gLine.empty()) platform::Interaction::Instance().Record(gLine);
            gLine.clear();
        } else if (gLine.size() < 65536) {
            gLine += *p;
        }
    }
    if (gEcho) {
        std::string utf8 = platform::WideToUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        std::fflush(stdout);
    }
}
namespace ed::detail {
void EndTranscriptLine() {
    if (!gLine.empty()) platform::Interaction::Instance().Record(gLine);
    gLine.clear();
}
} // namespace ed::detail

int acedPrompt(const wchar_t* text) {
    acutPrintfText(text);
    return RTNORM;
}
const wchar_t* acedCommandLineText() {
    return gAllOutput.c_str();
}
void acedClearCommandLineText() {
    gAllOutput.clear();
    gLine.clear();
}
void acedSetCommandLineEcho(bool echo) {
    gEcho = echo;
}

// ---------------------------------------------------------------------------
// LISP interface.
int acedDefun(const wchar_t* name, short funcNumber) {
    if (!name || !*name) return RTERROR;
    std::wstring n = Upper(name);
    for (wchar_t c : n)
        if (c == L' ' || c == L'(' || c == L')' || c == L'"' || c == L'\'' || c == L';') return RTERROR;
    // Functions belong to a document; without one there is nowhere to
    // define them (modules define them again at each kLoadDwgMsg).
    DocState* s = CurrentState();
    if (!s) return RTERROR;
    s->defuns[n] = Defun{funcNumber, CurrentModule()};
    return RTNORM;
}

int acedUndef(const wchar_t* name, short funcNumber) {
    DocState* s = CurrentState();
    if (!s || !name) return RTERROR;
    auto it = s->defuns.find(Upper(name));
    if (it == s->defuns.end() || it->second.code != funcNumber) return RTERROR;
    s->defuns.erase(it);
    return RTNORM;
}

int acedGetFunCode() {
    CallFrame* f = top();
    return f ? f->code : RTERROR;
}

resbuf* acedGetArgs() {
    CallFrame* f = top();
    return f ? f->args : nullptr;
}

int acedRegFunc(int (*fhdl)(), int fcode) {
    void* app = CurrentModule();
    if (fhdl)
        regFuncs()[{app, fcode}] = fhdl;
    else
        regFuncs().erase({app, fcode});
    return RTNORM;
}

int acdbFail(const wchar_t* str) {
    acutPrintfText(str ? str : L"");
    return RTNORM;
}

int acedRetVoid() {
    return setResult(nullptr, kRetVoid);
}
int acedRetNil() {
    return setResult(nullptr, kRetNil);
}
int acedRetT() {
    return setResult(acutNewRb(RTT), kRetValue);
}
int acedRetInt(int value) {
    resbuf* rb;
    if (value >= -32768 && value <= 32767) {
        rb = acutNewRb(RTSHORT);
        rb->resval.rint = static_cast<short>(value);
    } else {
        rb = acutNewRb(RTLONG);
        rb->resval.rlong = value;
    }
    return setResult(rb, kRetValue);
}
int acedRetReal(ads_real value) {
    resbuf* rb = acutNewRb(RTREAL);
    rb->resval.rreal = value;
    return setResult(rb, kRetValue);
}
int acedRetStr(const wchar_t* s) {
    resbuf* rb = acutNewRb(RTSTR);
    rb->resval.rstring = acutNewString(s ? s : L"");
    return setResult(rb, kRetValue);
}
int acedRetPoint(const ads_point pt) {
    if (!pt) return RTERROR;
    resbuf* rb = acutNewRb(RT3DPOINT);
    ads_point_set(pt, rb->resval.rpoint);
    return setResult(rb, kRetValue);
}
int acedRetName(const ads_name name, int type) {
    if (!name || (type != RTENAME && type != RTPICKS)) return RTERROR;
    resbuf* rb = acutNewRb(type);
    ads_name_set(name, rb->resval.rlname);
    return setResult(rb, kRetValue);
}
int acedRetList(const resbuf* rb) {
    return setResult(acutCopyRb(rb), kRetList);
}
int acedRetVal(const resbuf* rb) {
    if (!rb) return acedRetNil();
    resbuf* one = acutCopyRb(rb);
    acutRelRb(one->rbnext);
    one->rbnext = nullptr;
    return setResult(one, kRetValue);
}

int acedInvoke(const resbuf* args, resbuf** result) {
    if (!result) return RTERROR;
    *result = nullptr;
    if (!args || args->restype != RTSTR || !args->resval.rstring) return RTERROR;
    std::wstring name = Upper(args->resval.rstring);
    DocState& s = RequireState();
    if (s.lisp.IsFunction(name.c_str())) return s.lisp.Invoke(name.c_str(), args->rbnext, result);
    resbuf* out = nullptr;
    int kind = 0, status = RTNORM;
    std::wstring error;
    bool threw = false;
    if (!CallExternal(name, args->rbnext, &out, &kind, &status, &error, &threw)) return RTERROR;
    if (status != RTNORM) {
        acutRelRb(out);
        // The calling module hears RTERROR; the user hears what was thrown.
        if (threw) acutPrintf(L"\n; error: %s", error.c_str());
        return RTERROR;
    }
    if (kind == kRetList)
        *result = ed::LispEngine::Normalize(out, true);
    else if (kind == kRetValue)
        *result = ed::LispEngine::Normalize(out, false);
    acutRelRb(out);
    return RTNORM;
}

int acedPutSym(const wchar_t* name, const resbuf* value) {
    return CurrentLisp().PutSym(name, value);
}
int acedGetSym(const wchar_t* name, resbuf** value) {
    return CurrentLisp().GetSym(name, value);
}

int ads_queueexpr(const wchar_t* expr) {
    if (!expr) return RTERROR;
    RequireState().queue.push_back(expr);
    return RTNORM;
}
int acedPostCommand(const wchar_t* text) {
    return ads_queueexpr(text);
}

int acedEvaluateLisp(const wchar_t* text, resbuf** result) {
    if (!text) return RTERROR;
    return CurrentLisp().EvaluateToRb(text, result);
}

void acedSetSupportPath(const wchar_t* paths) {
    auto& list = supportPath();
    list.clear();
    std::wstring all = paths ? paths : L"";
    supportPathText() = all;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(L';', start);
        if (end == std::wstring::npos) end = all.size();
        std::wstring one = all.substr(start, end - start);
        if (!one.empty()) list.push_back(one);
        start = end + 1;
    }
}

const wchar_t* acedGetSupportPath() {
    return supportPathText().c_str();
}

namespace {

bool isAbsoluteName(const std::wstring& name) {
    return !name.empty() && (name[0] == L'\\' || name[0] == L'/' || (name.size() > 1 && name[1] == L':'));
}

// A folder that names its place by itself: a drive and a separator, or a
// leading separator. "." or "sub" would mean the working folder.
bool isRootedFolder(const std::wstring& dir) {
    return (!dir.empty() && (dir[0] == L'\\' || dir[0] == L'/')) ||
           (dir.size() > 2 && dir[1] == L':' && (dir[2] == L'\\' || dir[2] == L'/'));
}

// The support path, then the folders of the host's ACAD environment variable.
std::vector<std::wstring> configuredFolders() {
    std::vector<std::wstring> dirs = supportPath();
    if (const char* env = std::getenv("ACAD")) {
        std::string all = env;
        size_t start = 0;
        while (start <= all.size()) {
            size_t end = all.find(';', start);
            if (end == std::string::npos) end = all.size();
            if (end > start) dirs.push_back(std::wstring(all.begin() + start, all.begin() + end));
            start = end + 1;
        }
    }
    return dirs;
}

void addCandidates(const std::vector<std::wstring>& dirs, const std::wstring& name,
                   std::vector<std::wstring>& candidates) {
    for (const auto& d : dirs) {
        std::wstring dir = d;
        if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/') dir += L'\\';
        candidates.push_back(dir + name);
    }
}

int copyFound(const std::wstring& found, wchar_t* result, size_t resultLen) {
    if (found.size() + 1 > resultLen) return RTERROR;
    std::wcsncpy(result, found.c_str(), resultLen);
    return RTNORM;
}

// A library ("x.dll", "x.arx") where the host loads libraries from, under
// its native name.
int findInstalledLibrary(const std::wstring& name, wchar_t* result, size_t resultLen) {
    if (!isLibraryName(name)) return RTERROR;
    const std::string native = platform::FindModuleFile(name);
    if (native.empty()) return RTERROR;
    return copyFound(platform::UnmapPath(native), result, resultLen);
}

} // namespace

int acedFindTrustedFile(const wchar_t* fname, wchar_t* result, size_t resultLen) {
    if (!fname || !*fname || !result || resultLen == 0) return RTERROR;
    const std::wstring name = fname;
    std::vector<std::wstring> candidates;
    if (isAbsoluteName(name)) {
        candidates.push_back(name);
    } else {
        std::vector<std::wstring> dirs;
        for (const auto& d : configuredFolders())
            if (isRootedFolder(d)) dirs.push_back(d);
        addCandidates(dirs, name, candidates);
    }
    for (const auto& c : candidates)
        if (fileExists(c)) return copyFound(c, result, resultLen);
    return findInstalledLibrary(name, result, resultLen);
}

int acedFindFile(const wchar_t* fname, wchar_t* result, size_t resultLen) {
    if (!fname || !*fname || !result || resultLen == 0) return RTERROR;
    std::wstring name = fname;
    std::vector<std::wstring> candidates{name};
    if (!isAbsoluteName(name)) {
        std::vector<std::wstring> dirs;
        if (DocState* s = CurrentState()) {
            if (!s->fileName.empty()) {
                size_t slash = s->fileName.find_last_of(L"\\/");
                if (slash != std::wstring::npos) dirs.push_back(s->fileName.substr(0, slash));
            }
        }
        for (const auto& d : configuredFolders())
            dirs.push_back(d);
        addCandidates(dirs, name, candidates);
    }
    for (const auto& c : candidates)
        if (fileExists(c)) return copyFound(c, result, resultLen);
    // A library is also where the host loads libraries from.
    return findInstalledLibrary(name, result, resultLen);
}
