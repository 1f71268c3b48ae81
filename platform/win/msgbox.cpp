#include "win/msgbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "services_internal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

using namespace platform::svc;

namespace {

struct State {
    std::mutex mutex;
    std::wstring title;
    std::vector<std::wstring> errors;
};

State& state() {
    static State* s = new State;
    return *s;
}

std::vector<int> Buttons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
        return {IDOK};
    }
}

const wchar_t* ResultName(int id) {
    switch (id) {
    case IDOK:
        return L"IDOK";
    case IDCANCEL:
        return L"IDCANCEL";
    case IDABORT:
        return L"IDABORT";
    case IDRETRY:
        return L"IDRETRY";
    case IDIGNORE:
        return L"IDIGNORE";
    case IDYES:
        return L"IDYES";
    case IDNO:
        return L"IDNO";
    case IDTRYAGAIN:
        return L"IDTRYAGAIN";
    case IDCONTINUE:
        return L"IDCONTINUE";
    default:
        return L"?";
    }
}

int EscapeResult(const std::vector<int>& buttons) {
    auto has = [&](int id) { return std::find(buttons.begin(), buttons.end(), id) != buttons.end(); };
    if (has(IDCANCEL)) return IDCANCEL;
    if (has(IDNO)) return IDNO;
    if (has(IDABORT)) return IDABORT;
    return IDOK;
}

// The result a step names; 0 when it names nothing known.
int ParseAnswer(const std::wstring& step) {
    std::wstring s = Fold(TrimBlanks(step));
    struct Name {
        const wchar_t* text;
        int id;
    };
    static const Name names[] = {
        {L"IDOK", IDOK},
        {L"OK", IDOK},
        {L"确定", IDOK},
        {L"IDYES", IDYES},
        {L"YES", IDYES},
        {L"Y", IDYES},
        {L"是", IDYES},
        {L"IDNO", IDNO},
        {L"NO", IDNO},
        {L"N", IDNO},
        {L"否", IDNO},
        {L"IDCANCEL", IDCANCEL},
        {L"CANCEL", IDCANCEL},
        {L"取消", IDCANCEL},
        {L"IDABORT", IDABORT},
        {L"ABORT", IDABORT},
        {L"中止", IDABORT},
        {L"IDRETRY", IDRETRY},
        {L"RETRY", IDRETRY},
        {L"重试", IDRETRY},
        {L"IDIGNORE", IDIGNORE},
        {L"IGNORE", IDIGNORE},
        {L"忽略", IDIGNORE},
        {L"IDTRYAGAIN", IDTRYAGAIN},
        {L"TRYAGAIN", IDTRYAGAIN},
        {L"IDCONTINUE", IDCONTINUE},
        {L"CONTINUE", IDCONTINUE},
    };
    for (auto& n : names)
        if (s == n.text) return n.id;
    if (!s.empty() && s.find_first_not_of(L"0123456789") == std::wstring::npos && s.size() < 6)
        return static_cast<int>(std::wcstol(s.c_str(), nullptr, 10));
    return 0;
}

int Show(LPCWSTR text, const std::wstring& caption, UINT type) {
    auto& io = platform::Interaction::Instance();
    std::wstring body = text ? text : L"";
    wchar_t style[32];
    std::swprintf(style, 32, L"[msgbox 0x%08X] ", type);
    io.Record(style + caption + L": " + body);
    std::vector<int> buttons = Buttons(type);
    int escape = EscapeResult(buttons);
    auto step = io.Next(L"msgbox", caption + L": " + body);
    int result = escape;
    if (step) {
        if (TrimBlanks(*step).empty()) {
            std::size_t def = (type & MB_DEFMASK) >> 8;
            result = def < buttons.size() ? buttons[def] : buttons[0];
        } else {
            int asked = ParseAnswer(*step);
            if (std::find(buttons.begin(), buttons.end(), asked) != buttons.end()) {
                result = asked;
            } else {
                std::wstring buttonList;
                for (int b : buttons)
                    buttonList += (buttonList.empty() ? L"" : L"/") + std::wstring(ResultName(b));
                std::wstring error = L"answer \"" + *step + L"\" is not a button of \"" + caption + L": " +
                                     body + L"\" (" + buttonList + L"); taken as Esc";
                io.Record(L"[msgbox error] " + error);
                auto& s = state();
                std::lock_guard lock(s.mutex);
                s.errors.push_back(error);
            }
        }
    }
    io.Record(std::wstring(L"  -> ") + ResultName(result));
    return result;
}

} // namespace

int MessageBox(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    return Show(text, caption ? caption : L"错误", type);
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
    return Show(text, platform::MessageBoxTitle(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT) {
    std::wstring text;
    platform::LoadStringResource(promptId, text);
    return Show(text.c_str(), platform::MessageBoxTitle(), type);
}

BOOL MessageBeep(UINT type) {
    wchar_t line[32];
    std::swprintf(line, 32, L"[beep 0x%08X]", type);
    platform::Interaction::Instance().Record(line);
    return TRUE;
}

namespace platform {

void SetMessageBoxTitle(std::wstring title) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.title = std::move(title);
}

std::wstring MessageBoxTitle() {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (!s.title.empty()) return s.title;
    }
    std::string exe = ModuleFile(ExecutableModule());
    std::string name = exe.substr(exe.find_last_of('/') + 1);
    auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return platform::Utf8ToWide(name);
}

std::vector<std::wstring> MessageBoxErrors() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.errors;
}

void ClearMessageBoxErrors() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.errors.clear();
}

} // namespace platform
