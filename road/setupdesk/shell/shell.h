// The module's shell: its description for the entry point, its LISP table
// and the key filter that shows and hides the project pane (Alt with the
// back-quote key).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

class CAdUiPaletteSet;
class CAdUiTabExtensionManager;
class COptionTabDlg;
struct MSG;

namespace setupdesk::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// Always false: the host goes on with the key as usual.
bool PaneHotkeyFilter(MSG* msg);
// Shows or hides the project pane on the host's frame.
void ShowPane(bool show);
// The host builds its options dialog: the road product adds its tab
// "Tarvel市政道路" (g_pOptionTabDlg, dialog 209).
void AddOptionsTab(CAdUiTabExtensionManager* manager);

} // namespace setupdesk::shell

// The border setup palette set, made on first use by "dl_bordersetup".
extern CAdUiPaletteSet* g_pBorderPaletteSet;
// The resource library of the templates and icons (null when not found).
extern HINSTANCE g_hResLib;
// The module's tab of the host's options dialog, from load to unload.
extern COptionTabDlg* g_pOptionTabDlg;
class DocReactor;
// The document reactor of the drawing tools, from load to unload.
extern DocReactor* g_pDocReactor;

#pragma GCC visibility pop
