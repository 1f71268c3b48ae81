// The UI drivers: who answers a modal dialog, a file, folder or colour
// dialog, or a popup menu. DoModal and the others hand their dialog to the
// current driver; the default is the scripted driver.
//
// Scripted driver
// ---------------
// Takes its steps from the interaction script (base/interaction.h, consumer
// "dialog"). After OnInitDialog it applies steps to the open dialog until the
// dialog ends or the script runs dry; running dry closes the dialog as Esc
// (IDCANCEL) and the run records it. Message boxes opened by handlers take
// their own steps from the same script, in order. Each dialog shown is
// recorded in the transcript as "[dialog 1001] caption" and its result as
// "  -> IDOK".
//
// Steps on an open dialog (ID is a control id, IDOK/IDCANCEL, or the name
// the dialog gives the control: a dialog file's tile key; OUTER/ID is the
// control ID inside the window OUTER of the dialog, a child window with that
// control id or a child dialog (a property page, a form) made from that
// dialog template, shown ones first, so that a page's control is reached
// where the dialog or another page holds the same id; A/B/ID goes deeper):
//   set ID TEXT        types TEXT into an edit (or an editable combo box), sets
//                      a spin button, slider or date ("2024-05-31 08:30")
//   type ID TEXT       types TEXT into an edit character by character: each
//                      character is a WM_CHAR that goes through the control's
//                      own character handling (which may refuse it), at the
//                      caret, replacing the selection
//   check ID           ticks a check box or chooses a radio button
//   uncheck ID         clears a check box
//   choose ID N        chooses row N (from 0) of a combo box, list box, list
//   choose ID =TEXT    view, tree view (items in tree order) or tab control;
//                      =TEXT chooses the row whose text is TEXT
//   select ID N        the same as choose
//   set ID CAPTION=VALUE  on a property grid: types VALUE into the first item
//                      captioned CAPTION (categories in order, each depth
//                      first) and leaves the field
//   click ID           presses a button (IDOK and IDCANCEL end the dialog
//                      through OnOK/OnCancel)
//   click ID N M       clicks the cell of row N (or =TEXT), column M of a list
//                      view: the left button pressed and released in its middle
//   dblclick ID N      double-clicks row N of a list or list view
//   drag ID N TARGET [M]  drags row N (or =TEXT) of the list view ID onto
//                      the window TARGET, over its row M when given (OLE
//                      drag and drop, ui/oledrag.h)
//   column ID N        clicks the header of column N of a list view
//   label ID N TEXT    edits the label of row N of a list view
//   key NAME           presses a key in the focused control (enter, esc,
//                      tab, home, end, left, right, up, down, delete,
//                      backspace, insert, space, f1 … f24, a letter or digit,
//                      or a virtual-key number), with modifiers as "ctrl+end",
//                      "shift+tab" (held in the keyboard state, win/input.h,
//                      while the key is handled); unhandled Enter presses the
//                      default button, Esc cancels and Tab (Shift+Tab) moves
//                      to the next (previous) tab stop
//   page N             shows page N of a property sheet
//   mouse leave        the cursor leaves the dialog (to a point beside its
//                      lower right corner, ui::MoveMouse), the dialog gets
//                      WM_MOUSELEAVE, and the host beside it is told
//                      (SetMouseLeaveHook: the CAD host asks the dialog
//                      whether it keeps the focus)
//   mouse over         the cursor comes over the middle of the dialog's
//                      client area (ui::MoveMouse: the dialog gets the move)
//   wait MS            lets MS milliseconds pass (timers fire)
//   ok / cancel        presses OK / presses Esc
// Answers to the other dialogs:
//   file PATH          a file dialog (several files: PATH|PATH|...)
//   filter N           selects the file dialog's N-th filter entry; the
//                      file step follows
//   folder PATH        the folder browser
//   color R,G,B        the colour dialog
//   menu ID            a popup menu command (or menu =TEXT)
//   cancel             dismisses any of them
// A step the dialog cannot take (an unknown control, a disabled one, a word
// not in this list) is an error: it is recorded as "[dialog error] ...", kept
// in ui::ScriptErrors(), and the dialog is closed as by Esc.
//
// Console driver
// --------------
// Lists each dialog's controls (id, class, caption, current value) on its
// output and reads the same steps from its input, through the interaction's
// live source, whenever the script has no step left.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "win/window.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CWnd;

namespace ui {

struct MenuEntry;

// What a driver sees of an open modal dialog or property sheet.
struct ModalSession {
    CWnd* window = nullptr;
    UINT templateId = 0;
    std::function<bool()> ended;
    // Closes the dialog as the Esc key does (and as a forced end when the
    // dialog refuses).
    std::function<void()> escape;
    // A control of the dialog by id (for a sheet: the active page's first).
    std::function<HWND(int id)> control;
    // Property sheets: shows page N (the page shown may refuse to be left);
    // false when there is no page N.
    std::function<bool(int page)> selectPage;
};

struct FileDialogRequest {
    bool open = true;
    std::wstring title;
    std::wstring filter; // "桩号文件(*.sl)|*.sl|所有文件(*.*)|*.*||"
    std::wstring defaultExtension;
    std::wstring fileName;
    std::wstring initialDir;
    DWORD flags = 0;
    // The filter entry selected (1-based): in, the one selected at opening;
    // out, the one selected when the dialog closed with a file. Null when
    // the caller does not ask.
    DWORD* filterIndex = nullptr;
};

class UiDriver {
public:
    virtual ~UiDriver() = default;
    // Runs the dialog until it ends.
    virtual void RunModal(ModalSession& session) = 0;
    // The chosen files; nullopt when cancelled.
    virtual std::optional<std::vector<std::wstring>> AskFiles(const FileDialogRequest& request) = 0;
    virtual std::optional<std::wstring> AskFolder(const std::wstring& title) = 0;
    virtual std::optional<COLORREF> AskColor(COLORREF initial) = 0;
    // The command chosen, 0 when dismissed.
    virtual UINT AskMenu(const std::vector<MenuEntry>& menu) = 0;
};

class ScriptedDriver : public UiDriver {
public:
    void RunModal(ModalSession& session) override;
    std::optional<std::vector<std::wstring>> AskFiles(const FileDialogRequest& request) override;
    std::optional<std::wstring> AskFolder(const std::wstring& title) override;
    std::optional<COLORREF> AskColor(COLORREF initial) override;
    UINT AskMenu(const std::vector<MenuEntry>& menu) override;

protected:
    // Called before each step is taken, with what the user is shown.
    virtual void BeforeStep(ModalSession& session) {}
    virtual void BeforeAnswer(const std::wstring& shown) {}
};

// Shows each dialog's controls on `out` and reads steps from `in` (UTF-8
// lines) when the script is empty. Installs itself as the interaction's live
// source while it is the current driver's object. Before it reads an answer
// it prints what the user is asked (the prompt, the dialog's caption) and
// "> ", except for the consumers whose asking the program shows itself.
class ConsoleDriver : public ScriptedDriver {
public:
    ConsoleDriver(std::istream& in, std::ostream& out);
    ~ConsoleDriver() override;
    // The consumers ("command", "prompt" ...) whose prompt the program has
    // printed already when their answer is read.
    void SetShownElsewhere(std::vector<std::wstring> consumers);

protected:
    void BeforeStep(ModalSession& session) override;
    void BeforeAnswer(const std::wstring& shown) override;

private:
    std::istream& m_in;
    std::ostream& m_out;
    std::vector<std::wstring> m_shownElsewhere;
};

// The current driver (the scripted one unless set). SetDriver(nullptr)
// restores the scripted driver; returns the previous one.
UiDriver& CurrentDriver();
UiDriver* SetDriver(UiDriver* driver);

// Applies one dialog step (see above) to an open dialog, modal or modeless;
// false with the reason when the dialog cannot take it.
bool ApplyStep(ModalSession& session, const std::wstring& step, std::wstring* error = nullptr);
bool ApplyStep(CWnd& dialog, const std::wstring& step, std::wstring* error = nullptr);
// Types `text` into a control as the keyboard would: each character goes
// through PreTranslateMessage (from the control up to its top-level window)
// and then, unless taken there, to the control as WM_CHAR.
void TypeText(HWND control, std::wstring_view text);
// Dispatches the messages posted to the calling thread (the queue filter and
// PreTranslateMessage first, from the target window up to `top`).
void PumpMessages(HWND top = nullptr);
// The filter of the messages the message loops take from the queue
// (PumpMessages, CWinApp::Run), before PreTranslateMessage: true swallows
// the message. One filter (the CAD host's); null removes it. Returns the
// previous one.
using QueueFilter = bool (*)(MSG* msg);
QueueFilter SetQueueFilter(QueueFilter filter);
// Runs the queue filter on a message taken from the queue; true when it
// swallowed it.
bool FilterQueuedMessage(MSG* msg);

// What the host does when the cursor leaves a dialog by the "mouse leave"
// step; returns the previous hook (null: nothing).
using MouseLeaveHook = void (*)(HWND dialog);
MouseLeaveHook SetMouseLeaveHook(MouseLeaveHook hook);

// Steps the host adds outside dialogs (the CAD host's object context menu
// and grip editing): a step whose first word is `word` (case ignored) goes to
// its handler with the rest of the step; a null handler removes the word.
// ApplyHostStep answers false with the reason (also kept in ScriptErrors)
// for an unknown word or a step its handler refuses.
using HostStep = std::function<bool(const std::wstring& rest, std::wstring& error)>;
void SetHostStep(const std::wstring& word, HostStep step);
bool ApplyHostStep(const std::wstring& step, std::wstring* error = nullptr);

// One line per control: "1005 Edit \"\" = 12.5" (id, class, caption, value).
std::vector<std::wstring> DescribeControls(HWND dialog);

// The toolkit's command bars, docking panes and status boxes of a frame
// (ui/xtpcommandbars.h, ui/xtpdockingpane.h, ui/xtpstatusbar.h). The
// steps outside dialogs act on the main window's; their listings go to the
// transcript, one line each:
//   ribbon list        the ribbon's system button, tabs, groups and
//                      controls with their states after an update
//                      (CXTPRibbonBar::Describe)
//   ribbon ID / =TEXT  clicks a control of the toolkit's ribbon (when the
//                      main window has one; else the framework's ribbon)
//   status             the status bar's child boxes (DescribeControls)
//   pane show ID       shows docking pane ID, its window made on demand
//   pane list ID       the controls in pane ID (DescribeControls)
std::vector<std::wstring> DescribeCommandBars(CWnd* frame);
bool HasCommandBarRibbon(CWnd* frame);
bool ClickCommandBarControl(CWnd* frame, const std::wstring& target, std::wstring* error = nullptr);
// Empty when the frame has no status bar.
std::vector<std::wstring> DescribeStatusBoxes(CWnd* frame);
bool ShowDockingPane(CWnd* frame, UINT id, std::wstring* error = nullptr);
// Empty when there is no such pane or it has no window yet.
std::vector<std::wstring> DescribeDockingPane(CWnd* frame, UINT id);

// Steps that could not be taken since the last ClearScriptErrors.
std::vector<std::wstring> ScriptErrors();
void ClearScriptErrors();

} // namespace ui

#pragma GCC visibility pop
