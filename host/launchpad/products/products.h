// The installed products. Entries are the subkeys of
// HKEY_LOCAL_MACHINE\Software\Tarvel\Common\R17.0\launchpad\Applications; an
// entry with "InstallDir" is a configured product (it needs "ProductId" and
// a Product.Config in its install folder or one folder down), any other a
// legacy product read from its registry values and its product's own key.
//
// BuildApplicationList fills the list once (registry enumeration order),
// makes every product's button images (the loader's own when a product's
// cannot be made) and the expanded copy of its profile file. DeleteTempFiles
// deletes what the build made: the loader's four images, every profile copy
// and every temporary product image.
//
// Decisions of this loader:
// - A product whose Command is not a plain command name (letters, digits,
//   "_", "-") is left out with one trace line: it becomes a host command and
//   a toolbar macro, where a blank or ";" would run further commands.
// - A Product.Config without the entry's Product element or one of its six
//   AppSettings/launchpad elements leaves the product out with the trace
//   "KV::Error:ReadProductConfig ID=%d" and the file; a DOM that cannot be
//   created leaves it out with one trace.
// - Profile copies expand "InstallDir", "ACADDir" and "ProfileName" from a
//   table of their own, looked up before the environment, which is not
//   touched; without the host's program folder "ACADDir" expands to "".
#pragma once
#pragma GCC visibility push(default)

#include "launchpad/products/software.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "xml/msxml.h"

namespace launchpad {

using ProductList = CArray<SOFTWARE, const SOFTWARE&>;

// The module-wide list and the loader's own four images ("KVAPP" 16 and
// 32 pixels, "KVAPPCFG" 16 and 32 pixels).
ProductList& Products();
CString* LoaderImages();

// The module's own file path (the loader's image settings are formed from it).
CString LoaderModulePath();

void BuildApplicationList();
bool FindProductConfig(const wchar_t* folder, CString& path);
bool ReadProductConfig(const wchar_t* installDir, int productId, SOFTWARE& record);
// Loads a Product.Config into a new DOM document: false after the
// parse-error box when it is malformed, false with one trace when no
// document can be made (and, with `tellNoDocument`, one box naming the file).
bool OpenProductConfig(const CString& file, MSXML2::IXMLDOMDocumentPtr& doc, bool tellNoDocument = false);
bool PrepareProfileFile(SOFTWARE& record);
void DeleteTempFiles();

// The start-up LISP file chosen by the host's version text ("17.0s").
const wchar_t* StartupLispFileName(const wchar_t* acadver);
// One profile line as the copy writes it: variables expanded (the loader's
// own three from `record` first), leading white space removed, and every
// backslash doubled when the line begins with a double quote.
CString ExpandProfileLine(const CString& line, const SOFTWARE& record, const CString& acadDir);
// Whether a Command may become a host command and a toolbar macro.
bool IsPlainCommandName(const CString& command);
// The profile copies' counter (the next number tried).
int& ProfileCounter();

} // namespace launchpad

#pragma GCC visibility pop
