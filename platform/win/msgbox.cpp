/*
 * Answers message boxes without a window. The public calls settle caption and text and hand them
 * to Show, which records the box, works out its buttons, its Esc result and its default, and then
 * gets the answer from FromScript or, when a console function is set, from OnConsole. Both draw
 * steps from the one Interaction instance and return only an id among the box's buttons or its Esc
 * result. The title, the console function and the two lists of troubled boxes live in one State
 * under a mutex, which is not held while a box waits for its answer.
 */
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
    // An empty function means script mode; Show tests this for each box.
    std::function<void(const std::wstring&)> console;
    std::vector<std::wstring> unanswered;
};

// Never deleted, so a box shown by a static destructor at process exit still finds the mutex and
// the lists.
State& state() {
    static State* s = new State;
    return *s;
}

// The order matters: Show uses the MB_DEFBUTTON number as an index into this list. An unknown type
// gives OK alone, so the list is never empty and Show may fall back on its first element.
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

// The word that answers a button, as the box lists it.
const wchar_t* ButtonWord(int id) {
    switch (id) {
    case IDOK:
        return L"OK";
    case IDCANCEL:
        return L"Cancel";
    case IDABORT:
        return L"Abort";
    case IDRETRY:
        return L"Retry";
    case IDIGNORE:
        return L"Ignore";
    case IDYES:
        return L"Yes";
    case IDNO:
        return L"No";
    case IDTRYAGAIN:
        return L"TryAgain";
    case IDCONTINUE:
        return L"Continue";
    default:
        return L"?";
    }
}

// The buttons by `name`, separated by "/".
std::wstring ButtonList(const std::vector<int>& buttons, const wchar_t* (*name)(int)) {
    std::wstring list;
    for (int b : buttons)
        list += (list.empty() ? L"" : L"/") + std::wstring(name(b));
    return list;
}

bool Has(const std::vector<int>& buttons, int id) {
    return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

// Cancel is tested before No because Yes/No/Cancel has both. A box with none of the three is OK
// alone and gives IDOK.
int EscapeResult(const std::vector<int>& buttons) {
    if (Has(buttons, IDCANCEL)) return IDCANCEL;
    if (Has(buttons, IDNO)) return IDNO;
    if (Has(buttons, IDABORT)) return IDABORT;
    return IDOK;
}

// The result a step names; 0 when it names nothing known. `byNumber` takes
// a result number too.
int ParseAnswer(const std::wstring& step, bool byNumber = true) {
    // Fold gives upper case, so the letters in the table must be upper case; a lower-case entry
    // would never match.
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
    // Digits only and at most five of them, so the value always fits an int: "6" gives 6 (IDYES),
    // while "-1" and "123456" give 0. The number need not belong to the box; callers check that
    // with Has.
    if (byNumber && !s.empty() && s.find_first_not_of(L"0123456789") == std::wstring::npos && s.size() < 6)
        return static_cast<int>(std::wcstol(s.c_str(), nullptr, 10));
    return 0;
}

// One box as a script or a live source answers it.
struct Box {
    std::wstring caption;
    std::wstring body;
    // The caption, text and button words in one line, as Next receives it for each request and as
    // the list of unanswered boxes keeps it.
    std::wstring shown;
    std::vector<int> buttons;
    int escape = IDOK;
    int byDefault = IDOK;
};

// The plain script way: the next step answers, whatever it is.
int FromScript(platform::Interaction& io, const Box& box) {
    // The step is used up even when it turns out to name no button of this box.
    auto step = io.Next(L"msgbox", box.shown);
    if (!step) return box.escape;
    // Has to come before ParseAnswer, which gives 0 for a blank step and would turn Enter into an
    // error.
    if (TrimBlanks(*step).empty()) return box.byDefault;
    int asked = ParseAnswer(*step);
    // An unreadable answer is refused here as well: it parses as 0, and Buttons gives no id 0.
    if (Has(box.buttons, asked)) return asked;
    std::wstring error = L"answer \"" + *step + L"\" is not a button of \"" + box.caption + L": " + box.body +
                         L"\" (" + ButtonList(box.buttons, ResultName) + L"); taken as Esc";
    // Recorded before the lock is taken, so the interaction is not called with the mutex held.
    io.Record(L"[msgbox error] " + error);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.errors.push_back(error);
    return box.escape;
}

// The console host's way: the box printed, answered only by a step that
// names one of its buttons.
int OnConsole(platform::Interaction& io, const Box& box, const std::function<void(const std::wstring&)>& print) {
    std::wstring body = box.body;
    // Indents the continuation lines under the caption: "a\nb" becomes "a\n  b". The search goes
    // on 3 characters later, past the inserted text; starting at the same place would find the
    // same break for ever.
    for (std::size_t at = body.find(L'\n'); at != std::wstring::npos; at = body.find(L'\n', at + 3))
        body.replace(at, 1, L"\n  ");
    const std::wstring words = ButtonList(box.buttons, ButtonWord);
    print(L"\n[message box] " + box.caption + L"\n  " + body + L"\n  [" + words + L"]");
    // Gives the button's id, or 0 for a step that names none of this box. Numbers are off because
    // a bare "6" in a script may be input meant for the next prompt.
    auto named = [&](const std::wstring& step) {
        const int id = ParseAnswer(step, false);
        return Has(box.buttons, id) ? id : 0;
    };
    if (io.Pending() > 0) {
        // Peek leaves the step in place; Next takes it only once it is known to name a button.
        // Taking it first would lose a line that belongs to another consumer.
        const std::optional<std::wstring> next = io.Peek();
        if (const int id = next ? named(*next) : 0) {
            io.Next(L"msgbox", box.shown);
            print(L"\n  -> " + std::wstring(ButtonWord(id)));
            return id;
        }
        const std::wstring taken = ButtonWord(box.escape);
        print(L"\n  not answered: the script's next line names no button; taken as " + taken);
        io.Record(L"[msgbox unanswered] " + box.shown);
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.unanswered.push_back(box.shown + L" (taken as " + taken + L")");
        return box.escape;
    }
    if (!io.HasLiveSource()) {
        io.Next(L"msgbox", box.shown); // runs dry, and the run records it
        print(L"\n  not answered: the script ended; taken as " + std::wstring(ButtonWord(box.escape)));
        return box.escape;
    }
    // Ends on a button name, on a blank answer (the default button) or when the source gives
    // nothing more (Esc). Anything else prints the words and asks again, so a typing error does
    // not close the box.
    for (;;) {
        print(L"\nButton [" + words + L"] <" + ButtonWord(box.byDefault) + L">: ");
        const std::optional<std::wstring> answer = io.Next(L"msgbox", box.shown);
        if (!answer) return box.escape;
        if (TrimBlanks(*answer).empty()) return box.byDefault;
        if (const int id = named(*answer)) return id;
        print(L"\n  answer with one of: " + words);
    }
}

int Show(LPCWSTR text, const std::wstring& caption, UINT type) {
    auto& io = platform::Interaction::Instance();
    Box box;
    box.caption = caption;
    box.body = text ? text : L"";
    // The text takes 20 characters and the terminating zero, which fits the 32.
    wchar_t style[32];
    std::swprintf(style, 32, L"[msgbox 0x%08X] ", type);
    // Recorded before the answer is fetched, so the transcript has the box above its "  -> " line.
    io.Record(style + caption + L": " + box.body);
    box.buttons = Buttons(type);
    box.escape = EscapeResult(box.buttons);
    // MB_DEFBUTTON1, 2 and 3 are 0x000, 0x100 and 0x200, so the shift gives an index from 0. Type
    // 0x124 is Yes/No with the second button as default: def is 1 and the default is IDNO.
    // MB_DEFBUTTON3 on the same box gives 2, past the end, and the first button is used.
    const std::size_t def = (type & MB_DEFMASK) >> 8;
    box.byDefault = def < box.buttons.size() ? box.buttons[def] : box.buttons[0];
    box.shown = caption + L": " + box.body + L" [" + ButtonList(box.buttons, ButtonWord) + L"]";
    // Copied under the lock and called without it: OnConsole locks the same mutex to note an
    // unanswered box, and a live answer can take long.
    std::function<void(const std::wstring&)> console;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        console = s.console;
    }
    const int result = console ? OnConsole(io, box, console) : FromScript(io, box);
    io.Record(std::wstring(L"  -> ") + ResultName(result));
    return result;
}

} // namespace

// Only a null caption is replaced; an empty one stays empty.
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

// Makes no sound; the transcript line is the whole effect.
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
        // An empty title counts as unset, so SetMessageBoxTitle(L"") brings back the program's
        // name.
        if (!s.title.empty()) return s.title;
    }
    std::string exe = ModuleFile(ExecutableModule());
    std::string name = exe.substr(exe.find_last_of('/') + 1);
    auto dot = name.find_last_of('.');
    // "/b/bin/road.exe" gives "road"; a name whose only dot is the first character stays whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return platform::Utf8ToWide(name);
}

// Returns a copy, which the caller can walk while other threads add errors.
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

// A box already being answered keeps the function it copied; the change applies from the next box
// on.
void SetMessageBoxConsole(std::function<void(const std::wstring&)> print) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.console = std::move(print);
}

std::vector<std::wstring> UnansweredMessageBoxes() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.unanswered;
}

void ClearUnansweredMessageBoxes() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.unanswered.clear();
}

} // namespace platform
