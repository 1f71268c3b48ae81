// The host's automation application object, minimal, late-bound over
// platform::office::AutomationObject (member names, letter case ignored,
// VARIANT arguments; an unknown member raises DISP_E_MEMBERNOTFOUND).
//
// AcadApplication: Name ("CAD host"), Version, Path (the program's folder),
//   Visible (get/put, kept), Preferences, MenuGroups, Documents,
//   ActiveDocument.
// Preferences.Files.SupportPath: ";"-separated folders, the editor's support
//   path (a put is acedSetSupportPath, so acedFindFile searches it; a get is
//   what was last set either way).
// MenuGroups: Count, Item(index or name); one group "ACAD" (Type 0, the base
//   menu) until Load(name) adds one (Type 1, partial). MenuGroup: Name, Type,
//   Toolbars.
// Toolbars: Count, Item(index or name), Add(name) (E_INVALIDARG for a name
//   taken). Toolbar: Name, Left, Top, Visible, DockStatus (0 top, 1 bottom,
//   2 left, 3 right, 4 floating), FloatingRows, Count, Item(i);
//   Dock(side), Float(top, left, rows), Delete, AddToolbarButton(index, name,
//   help, macro[, flyout]) and AddSeparator(index) giving items with Name,
//   HelpString, Macro, Type (0 button, 1 separator) and SetBitmaps(small,
//   large) (kept as names).
// Documents: Count, Item(i), Add([template]) (a new current drawing),
//   Close() (all). Document: Name, FullName, SaveAs(path[, format]) (the
//   drawing through the host's SAVEAS), Close([save]).
//
// Modules reach it as acedGetAcadWinApp()->GetIDispatch(TRUE);
// hostui::AcadApplicationObject() hands out the same object (a new
// reference).
//
// Tests make a member refuse its calls with platform::office::FailingMember
// (office/automation.h) on the object's type: AcadApplication,
// AcadPreferences, AcadPreferencesFiles, AcadMenuGroups, AcadMenuGroup,
// AcadToolbars, AcadToolbar, AcadToolbarItem, AcadDocuments, AcadDocument;
// FailingMember(L"AcadPreferencesFiles", L"SupportPath") makes both the get
// and the put of the support path fail, as a host that refuses them does.
#pragma once
#pragma GCC visibility push(default)

#include "base/comutil.h"

#include <string>
#include <vector>

namespace hostui {
IDispatch* AcadApplicationObject();
// What the menu groups hold of a toolbar (the first of that name, case
// ignored), for tests: its state as "dock=<n> left=<n> top=<n> rows=<n>
// visible=<0|1>", then one line per item, "button|<name>|<help>|<macro>|
// <small bitmap>|<large bitmap>" or "separator"; empty when there is none.
std::vector<std::wstring> ToolbarDump(const wchar_t* name);
} // namespace hostui

#pragma GCC visibility pop
