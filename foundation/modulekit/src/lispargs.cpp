/*
 * Walks a LISP call's result-buffer chain with a forward-only cursor. Typed readers hand Take a
 * type test, and Take either returns the buffer and moves m_next past the argument or reports the
 * fault. The first fault sets m_failed, which makes Take answer null from then on, so readers fall
 * back to zero, empty or null values. Strings, lists and buffers handed out point into the
 * caller's chain, which is neither copied nor released here and must outlive them. ArgAt, ArgType
 * and ArgCount keep no cursor and work on plain buffer positions.
 */
#include "modulekit/lispargs.h"

#include "ed/aced.h"

namespace modulekit {

namespace {

// The type tests below read restype unchecked; Take calls them only with a buffer that exists.
bool IsInt(const resbuf* rb) {
    return rb->restype == RTSHORT || rb->restype == RTLONG;
}
bool IsReal(const resbuf* rb) {
    return rb->restype == RTREAL;
}
bool IsNumberArg(const resbuf* rb) {
    return IsNumber(rb);
}
bool IsString(const resbuf* rb) {
    return rb->restype == RTSTR;
}
bool IsPointArg(const resbuf* rb) {
    return IsPoint(rb);
}
bool Is3dPoint(const resbuf* rb) {
    return rb->restype == RT3DPOINT;
}
bool IsEntity(const resbuf* rb) {
    return rb->restype == RTENAME;
}
bool IsSelection(const resbuf* rb) {
    return rb->restype == RTPICKS;
}
// An empty list reaches a function as nil, so RTNIL has to pass as a list too.
bool IsList(const resbuf* rb) {
    return rb->restype == RTLB || rb->restype == RTNIL;
}
bool IsAny(const resbuf*) {
    return true;
}

// The RTLE that closes the list opened at lb (null when the chain ends
// first).
const resbuf* CloseOf(const resbuf* lb) {
    // lb must be the RTLB itself: it raises depth to 1, nested lists raise and lower it further,
    // and the RTLE that brings it back to 0 is the match. For ( 1 ( 2 ) 3 ) the first RTLE only
    // lowers depth from 2 to 1.
    int depth = 0;
    for (const resbuf* rb = lb; rb; rb = rb->rbnext) {
        if (rb->restype == RTLB) ++depth;
        if (rb->restype == RTLE && --depth == 0) return rb;
    }
    return nullptr;
}
const resbuf* PastList(const resbuf* lb) {
    const resbuf* le = CloseOf(lb);
    return le ? le->rbnext : nullptr;
}

} // namespace

// A nested list counts once because PastList jumps over its content: the items 1 (2 3) 4 give 3. A
// chain that ends before its RTLE stops the loop at null.
int LispList::Count() const {
    int n = 0;
    for (const resbuf* rb = first; rb && rb != end; ++n)
        rb = rb->restype == RTLB ? PastList(rb) : rb->rbnext;
    return n;
}

LispArgs::LispArgs(const resbuf* args, const wchar_t* tag) : m_args(args), m_next(args), m_tag(tag) {}

// The returned pointer refers to m_standard, so it holds only until the next call of Standard.
// That is enough because the reader prints it, if at all, before it returns. With the tag mkpt and
// the name lay the text is "\nError:mkpt 输入参数错(lay).".
ArgMessage LispArgs::Standard(const wchar_t* name) {
    m_standard = L"\nError:";
    m_standard += m_tag ? m_tag : L"";
    m_standard += L" 输入参数错(";
    m_standard += name ? name : L"";
    m_standard += L").";
    return {m_standard.c_str()};
}

void LispArgs::Report(const wchar_t* text) {
    m_failed = true;
    // Printed through %s so that a percent sign in the message is not taken as a format; a null
    // text still marks the failure.
    if (text) acutPrintf(L"%s", text);
}

const resbuf* LispArgs::Take(bool (*accepts)(const resbuf*), const ArgMessage& message) {
    if (m_failed) return nullptr;
    const resbuf* rb = m_next;
    if (rb == nullptr) {
        // A null m_args means the call had no arguments at all, as opposed to too few. That case
        // takes the WhenNone text first, then the tag's, and only without both the reader's own
        // message.
        if (m_args == nullptr && (m_none || m_tag)) {
            std::wstring none;
            if (m_none == nullptr) none = std::wstring(L"\nError:") + m_tag + L" 没输入参数.";
            Report(m_none ? m_none : none.c_str());
        } else {
            Report(message.missing ? message.missing : message.wrong);
        }
        return nullptr;
    }
    if (!accepts(rb)) {
        Report(message.wrong);
        return nullptr;
    }
    // A list is one argument, so the cursor goes behind its RTLE; stepping to rbnext would make
    // the list's first item the next argument.
    m_next = rb->restype == RTLB ? PastList(rb) : rb->rbnext;
    return rb;
}

// Zero is also what a failed read gives, so the caller tells the two apart by testing the LispArgs
// object. Shorts and longs sit in different members of resval, hence the choice by restype.
int LispArgs::Int(ArgMessage message) {
    const resbuf* rb = Take(IsInt, message);
    if (rb == nullptr) return 0;
    return rb->restype == RTSHORT ? rb->resval.rint : rb->resval.rlong;
}

double LispArgs::Real(ArgMessage message) {
    const resbuf* rb = Take(IsReal, message);
    return rb ? rb->resval.rreal : 0.0;
}

double LispArgs::Number(ArgMessage message) {
    // NumberOf answers 0 for the null that Take gives after a fault.
    return NumberOf(Take(IsNumberArg, message));
}

const wchar_t* LispArgs::String(ArgMessage message) {
    const resbuf* rb = Take(IsString, message);
    return rb && rb->resval.rstring ? rb->resval.rstring : L"";
}

AcGePoint2d LispArgs::Point2d(ArgMessage message) {
    const resbuf* rb = Take(IsPointArg, message);
    if (rb == nullptr) return AcGePoint2d();
    return AcGePoint2d(rb->resval.rpoint[0], rb->resval.rpoint[1]);
}

AcGePoint3d LispArgs::Point3d(ArgMessage message) {
    const resbuf* rb = Take(Is3dPoint, message);
    if (rb == nullptr) return AcGePoint3d();
    return AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
}

AcGePoint3d LispArgs::Point(ArgMessage message) {
    const resbuf* rb = Take(IsPointArg, message);
    if (rb == nullptr) return AcGePoint3d();
    double p[3];
    PointOf(rb, p);
    return AcGePoint3d(p[0], p[1], p[2]);
}

const resbuf* LispArgs::Entity(ArgMessage message) {
    return Take(IsEntity, message);
}

const resbuf* LispArgs::Selection(ArgMessage message) {
    return Take(IsSelection, message);
}

// The range excludes both brackets: for (1 2) first is the buffer of 1 and end is the RTLE. RTNIL
// gives two null pointers, which Empty() sees as equal.
LispList LispArgs::List(ArgMessage message) {
    const resbuf* rb = Take(IsList, message);
    if (rb == nullptr || rb->restype == RTNIL) return {};
    return {rb->rbnext, CloseOf(rb)};
}

const resbuf* LispArgs::Any(ArgMessage message) {
    return Take(IsAny, message);
}

// ---------------------------------------------------------------------------
const resbuf* ArgAt(const resbuf* args, int n) {
    for (int i = 0; args && i < n; ++i)
        args = args->rbnext;
    return args;
}

int ArgType(const resbuf* args, int n) {
    const resbuf* rb = ArgAt(args, n);
    return rb ? rb->restype : RTNONE;
}

int ArgCount(const resbuf* args) {
    int n = 0;
    for (; args; args = args->rbnext)
        ++n;
    return n;
}

bool IsNumber(const resbuf* rb) {
    return rb && (rb->restype == RTREAL || rb->restype == RTSHORT || rb->restype == RTLONG);
}

double NumberOf(const resbuf* rb) {
    if (rb == nullptr) return 0;
    if (rb->restype == RTREAL) return rb->resval.rreal;
    if (rb->restype == RTSHORT) return rb->resval.rint;
    if (rb->restype == RTLONG) return rb->resval.rlong;
    return 0;
}

bool IsPoint(const resbuf* rb) {
    return rb && (rb->restype == RTPOINT || rb->restype == RT3DPOINT);
}

bool IsText(const resbuf* rb) {
    return rb && rb->restype == RTSTR && rb->resval.rstring != nullptr;
}

// rb must be a point buffer; neither null nor the type is checked here.
void PointOf(const resbuf* rb, double out[3]) {
    out[0] = rb->resval.rpoint[0];
    out[1] = rb->resval.rpoint[1];
    out[2] = rb->restype == RTPOINT ? 0.0 : rb->resval.rpoint[2];
}

void PrintLines(std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* line : lines)
        acutPrintf(L"%s", line);
}

int Fail(const wchar_t* message) {
    acdbFail(message);
    return RTNORM;
}

} // namespace modulekit
