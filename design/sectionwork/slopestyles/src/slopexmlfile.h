// The XML files of the slope styles (the custom component store, the
// component groups): written whole, and replaced after a damaged read only
// when the user says so.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

#include <functional>

class XmlWriter;

// A document of one root element, indented by four blanks; `children`
// writes what the root holds. What the writer throws passes on.
void WriteSlopeXmlDocument(const CString& path, const wchar_t* root, const std::function<void(XmlWriter&)>& children);

// Asks whether a file that was read only part-way may be overwritten: Yes
// and No, No by default.
bool MayOverwriteSlopeXml(HWND owner, const wchar_t* question);

#pragma GCC visibility pop
