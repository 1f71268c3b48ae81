// Reading the arguments of a LISP function.
//
// LispArgs reads the call's arguments in order, one line per argument with
// its kind and the message that reports it missing or of another kind:
//
//     modulekit::LispArgs in(acedGetArgs(), L"mkpt");
//     const wchar_t* layer = in.String(L"lay");    // standard messages
//     AcGePoint3d at = in.Point(L"point");
//     if (!in) return RTNORM;                      // the first fault printed
//
// Standard messages, from the tag given to the constructor:
//     no argument at all       "\nError:<tag> 没输入参数."
//     a missing or wrong one   "\nError:<tag> 输入参数错(<name>)."
// A function with messages of its own gives them instead, as
// ArgMessage{wrong, missing} (missing defaults to wrong; kQuiet prints
// nothing), and WhenNone() replaces the "no argument at all" message (null:
// the first argument's).
// Only the first fault is printed; reads after it answer empty values.
// Extra arguments are left alone (Rest() and More() read an optional tail).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <initializer_list>
#include <string>

namespace modulekit {

struct ArgMessage {
    const wchar_t* wrong;
    const wchar_t* missing = nullptr; // null: the wrong message
};

// No message at all: for a function that answers its result (nil) without a
// word when an argument is missing or of another kind.
inline constexpr ArgMessage kQuiet{nullptr};

// The items of a list argument: iterate rb from first while rb != end
// (nested lists keep their RTLB and RTLE). nil is the empty list.
struct LispList {
    const resbuf* first = nullptr;
    const resbuf* end = nullptr;
    bool Empty() const { return first == end; }
    int Count() const; // top-level items
};

class LispArgs {
public:
    explicit LispArgs(const resbuf* args, const wchar_t* tag = nullptr);

    LispArgs& WhenNone(const wchar_t* message) {
        m_none = message;
        return *this;
    }

    // Each reader takes the argument's name (standard messages) or its own
    // messages.
    int Int(const wchar_t* name) { return Int(Standard(name)); }
    int Int(ArgMessage message); // RTSHORT, RTLONG
    double Real(const wchar_t* name) { return Real(Standard(name)); }
    double Real(ArgMessage message); // RTREAL only
    double Number(const wchar_t* name) { return Number(Standard(name)); }
    double Number(ArgMessage message); // an integer or a real
    const wchar_t* String(const wchar_t* name) { return String(Standard(name)); }
    const wchar_t* String(ArgMessage message); // "" when it failed
    AcGePoint2d Point2d(const wchar_t* name) { return Point2d(Standard(name)); }
    AcGePoint2d Point2d(ArgMessage message); // a 2d or 3d point, z dropped
    AcGePoint3d Point3d(const wchar_t* name) { return Point3d(Standard(name)); }
    AcGePoint3d Point3d(ArgMessage message); // a 3d point only
    AcGePoint3d Point(const wchar_t* name) { return Point(Standard(name)); }
    AcGePoint3d Point(ArgMessage message); // a 2d (z = 0) or 3d point
    // The argument's buffer (resval.rlname), null when it failed.
    const resbuf* Entity(const wchar_t* name) { return Entity(Standard(name)); }
    const resbuf* Entity(ArgMessage message); // RTENAME
    const resbuf* Selection(const wchar_t* name) { return Selection(Standard(name)); }
    const resbuf* Selection(ArgMessage message); // RTPICKS
    LispList List(const wchar_t* name) { return List(Standard(name)); }
    LispList List(ArgMessage message); // a list or nil
    // Any argument, as given.
    const resbuf* Any(const wchar_t* name) { return Any(Standard(name)); }
    const resbuf* Any(ArgMessage message);

    // Whether another argument follows (false after a fault).
    bool More() const { return !m_failed && m_next != nullptr; }
    // The arguments not read yet (null after a fault).
    const resbuf* Rest() const { return m_failed ? nullptr : m_next; }
    bool Failed() const { return m_failed; }
    explicit operator bool() const { return !m_failed; }

private:
    ArgMessage Standard(const wchar_t* name);
    // The next argument when its type passes; else null with the fault
    // reported.
    const resbuf* Take(bool (*accepts)(const resbuf*), const ArgMessage& message);
    void Report(const wchar_t* text);

    const resbuf* m_args;
    const resbuf* m_next;
    const wchar_t* m_tag;
    const wchar_t* m_none = nullptr;
    bool m_failed = false;
    std::wstring m_standard;
};

// Helpers for functions that read their arguments by position.
const resbuf* ArgAt(const resbuf* args, int n); // 0-based, null past the end
int ArgType(const resbuf* args, int n);         // RTNONE past the end
int ArgCount(const resbuf* args);
bool IsNumber(const resbuf* rb);
double NumberOf(const resbuf* rb);             // 0 for a buffer that is not a number
bool IsPoint(const resbuf* rb);                // a 2d or 3d point
bool IsText(const resbuf* rb);                 // a string with its text
void PointOf(const resbuf* rb, double out[3]); // z = 0 for a 2d point

// Prints each line, in order.
void PrintLines(std::initializer_list<const wchar_t*> lines);
// Reports the message as the host reports a function called wrongly
// (acdbFail); RTNORM, so that the function's result is what it set before.
int Fail(const wchar_t* message);

} // namespace modulekit

#pragma GCC visibility pop
