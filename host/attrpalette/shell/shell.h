// The palette module's shell: its description for the entry point, its
// LISP table {"attrsetdelaytime", "attrgetdelaytime", "attrison", "attron",
// "attroff"} under the codes 1 to 5, its commands in group "OZM", and the
// document reactor that gives every drawing its input point monitor.
#pragma once
#pragma GCC visibility push(default)

class AcApDocument;
class AsdkDynViewInputPoint;

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace inspector::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();

// The command group and its commands: {global, local} names.
inline constexpr const wchar_t* kCommandGroup = L"OZM";
struct CommandName {
    const wchar_t* global;
    const wchar_t* local;
};
inline constexpr CommandName kCommands[] = {
    {L"ATTRSHOWON", L"OZMATTRSHOWON"},
    {L"ATTRSHOWOFF", L"OZMATTRSHOWOFF"},
    {L"ATTRRELOAD", L"OZMATTRRELOAD"},
};

// The monitor of a document (null when it has none).
AsdkDynViewInputPoint* MonitorOf(AcApDocument* document);
// Whether the document manager reactor is attached.
bool ReactorAttached();

} // namespace inspector::shell

#pragma GCC visibility pop
