// roadobjects module-wide services: the text style of the sketch's texts,
// the linetype lookup of the segment's drawing and the debug trace.
#pragma once
#pragma GCC visibility push(default)

#include "base/format.h"
#include "base/hostconst.h"

class AcDbObjectId;
class AcGiTextStyle;

namespace roadobjects {

// The service the module publishes while it is loaded.
inline constexpr const wchar_t* kServiceName = L"ROADOBJECTS_DBXSERVICE";
// The drawing text style the module's texts take when the module loads.
inline constexpr const wchar_t* kTextStyleName = L"zulhz";

// The module's text style (the host's defaults until a load found "zulhz").
AcGiTextStyle& ModuleTextStyle();
// Copies "zulhz" of the working drawing into the module's text style; false
// (style unchanged) when the drawing has none or its table cannot be read.
bool LoadModuleTextStyle();

// The linetype of that name in the working drawing (erased records too);
// `id` is left as it was when the table cannot be read.
Acad::ErrorStatus GetLinetypeId(const wchar_t* name, AcDbObjectId& id);

// Sends a formatted line (at most 40,960 characters) to the trace viewer
// window, when one is open.
void TraceText(const wchar_t* text);
template <class... Args> void Trace(const wchar_t* format, const Args&... args) {
    TraceText(platform::Format(format, args...).c_str());
}

} // namespace roadobjects

#pragma GCC visibility pop
