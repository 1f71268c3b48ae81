/*
 * Reads LISP text, evaluates it and converts values to and from result buffer chains. Reader makes
 * shared cells of the text, and Interp evaluates them, looking for a function among the program's
 * own, then the built-in table, then the host's and modules' functions. LispEngine's evaluating
 * entry points go through onLispStack, which moves the work to a deep stack and counts nesting. A
 * command started from LISP waits on a further stack until the program answers it or its
 * expression ends. Cell and string totals are shared by all evaluators, and errors travel as
 * LispError up to run() or the entry point.
 */
#include "ed/lisp.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/guard.h"
#include "base/lispnumber.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "fiber.h"
#include "ge/acutgeom.h"
#include "win/files.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <unordered_map>
#include <sstream>
#include <vector>

namespace ed {
namespace {

// ---------------------------------------------------------------------------
// Values.
// Subr: a built-in function (fn), or one the host or a module provides by
// name (fn null; i is 1 for a module's). File: an open file (ext). Caught: the
// error object of vl-catch-all-apply (s is its message).
enum class K { Int, Real, Str, Sym, Cons, Func, Subr, Ename, PickSet, File, Caught };

struct Cell;
using Val = std::shared_ptr<Cell>;

// Raised by Cell's constructor and lowered by its destructor, whatever evaluator made the cell. It
// is a plain integer, so cells must not be made or freed on two threads at once.
long long gLiveCells = 0;
long long gMaxCells = 4'000'000;
// Counted in characters, not bytes; printing, reading, strcat and mkStr all hold to it.
constexpr size_t kMaxString = 1 << 20;
// What the live values' strings hold, in bytes; with the cells themselves
// the total the evaluator keeps under gMaxLispBytes.
long long gStringBytes = 0;
// 512 MB unless SetLimits gives a positive value.
long long gMaxLispBytes = 512LL << 20;
// While program text is read, only the cell limit applies: a program that
// used up the memory can still be read to free it.
thread_local bool tReading = false;

// ends: the error ends the whole evaluation (Esc, the step limit, the memory
// limit); vl-catch-all-apply does not turn it into a value.
struct LispError {
    // Shown to the user, handed to the program's *error* function and kept as the engine's last
    // error.
    std::wstring message;
    bool ends = false;
};
[[noreturn]] void fail(std::wstring msg) {
    throw LispError{std::move(msg)};
}
// The evaluator's own errors: a message built out of line keeps its text out
// of the frame of every level of a deep recursion (under the sanitizers each
// temporary there takes a slot of its own).
[[noreturn, gnu::noinline]] void fail(const wchar_t* msg) {
    throw LispError{msg};
}
[[noreturn, gnu::noinline]] void failWith(const wchar_t* prefix, const std::wstring& what) {
    throw LispError{prefix + what};
}
// For errors a program must not be able to hold back: with ends set, vl-catch-all-apply throws the
// error on.
[[noreturn]] void failEnd(std::wstring msg) {
    throw LispError{std::move(msg), true};
}

struct Interp;
using SubrFn = Val (*)(Interp&, const Val& args);

// One record for all kinds of value; nil has no cell and is a null Val. The meaning of i depends
// on k: the number of an Int, the lookup state of a Sym, the module mark of a Subr. ext holds the
// HeldSet of a PickSet or the LispFile of a File.
struct Cell {
    K k;
    std::int32_t i = 0;
    double r = 0;
    std::wstring s; // string text or symbol name (upper case)
    Val car, cdr;   // cons; Func: car = parameter list, cdr = body
    std::int32_t name[2] = {0, 0};
    SubrFn fn = nullptr;
    bool special = false;
    // Remembered so that the destructor takes off exactly what countText added, even if s changed
    // since. A cell whose text was never counted keeps 0 here and takes nothing off.
    std::size_t counted = 0; // the bytes of s in gStringBytes
    std::shared_ptr<void> ext;
    explicit Cell(K kind) : k(kind) { ++gLiveCells; }
    Cell(const Cell&) = delete;
    ~Cell() {
        --gLiveCells;
        gStringBytes -= static_cast<long long>(counted);
        // Atoms leave at once, without setting up the work list below.
        if (!car && !cdr) return;
        // Long or deep lists are freed without recursion.
        std::vector<Val> work;
        auto take = [&](Val& v) {
            // A count of one means this was the last owner, so the cell is moved to the work list
            // to be taken apart there. A shared cell just loses one reference and lives on with
            // its other owners.
            if (v && v.use_count() == 1)
                work.push_back(std::move(v));
            else
                v.reset();
        };
        take(car);
        take(cdr);
        while (!work.empty()) {
            Val v = std::move(work.back());
            work.pop_back();
            // Once both links are moved out, the cell v names has neither car nor cdr when it
            // dies, and its destructor returns early. A list of a million cells is thus freed in
            // this loop and not by a million nested destructors.
            take(v->car);
            take(v->cdr);
        }
    }
};

// A cell with the shared pointer's counts beside it.
constexpr long long kCellBytes = static_cast<long long>(sizeof(Cell)) + 16;

// Fails when `more` bytes would take the strings and cells past the limit.
void checkMemory(long long more) {
    if (tReading) return;
    // Compares what the live cells and counted strings take plus the new request, before anything
    // is allocated. The limit is an ending error, unlike the cell limit in mk().
    if (gLiveCells * kCellBytes + gStringBytes + more > gMaxLispBytes)
        failEnd(L"out of memory (strings and lists over " + std::to_wstring(gMaxLispBytes >> 20) + L" MB)");
}

// Cells are made here so that both limits are seen before the allocation. Too many cells is an
// ordinary error a program can catch; too many bytes ends the evaluation.
Val mk(K k) {
    if (gLiveCells > gMaxCells) fail(L"insufficient memory (too many list cells)");
    checkMemory(kCellBytes);
    return std::make_shared<Cell>(k);
}
// Counts the text of a string or symbol cell.
void countText(Cell& c) {
    // The capacity is what the string has reserved, which can be more than its length.
    c.counted = c.s.capacity() * sizeof(wchar_t);
    gStringBytes += static_cast<long long>(c.counted);
}
Val mkInt(long long v) {
    Val c = mk(K::Int);
    // Keeps the low 32 bits, so results past the range wrap: 2147483648 becomes -2147483648.
    c->i = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return c;
}
Val mkReal(double v) {
    Val c = mk(K::Real);
    c->r = v;
    return c;
}
Val mkStr(std::wstring s) {
    if (s.size() > kMaxString) fail(L"string too long");
    // Checked before the cell is made and the text moved in, so a refused string leaves the totals
    // as they were.
    checkMemory(static_cast<long long>(s.capacity() * sizeof(wchar_t)));
    Val c = mk(K::Str);
    c->s = std::move(s);
    countText(*c);
    return c;
}
// Each mention of a name gets its own cell, which is why eq compares symbols by text. The name is
// stored in upper case; tables and comparisons rely on that.
Val mkSym(const std::wstring& s) {
    Val c = mk(K::Sym);
    c->s = detail::Upper(s);
    countText(*c);
    return c;
}
Val cons(Val a, Val b) {
    Val c = mk(K::Cons);
    c->car = std::move(a);
    c->cdr = std::move(b);
    return c;
}
// A selection set LISP values name: one for each set, shared by every value
// that names it, so that the set is freed once no variable, list or
// argument refers to it any more. LISP frees only what it took as a
// function's answer ((ssget), (ssadd), a module's answer) when no value
// named the set before: a set a module passes in as an argument or a
// variable stays the module's to free whatever LISP adds to it or takes
// from it ((ssadd e set) answers the set it was given), and so does one it
// takes back as the answer of an evaluation.
struct HeldSet {
    std::int32_t name[2] = {0, 0};
    bool owned = false;
    HeldSet() = default;
    HeldSet(const HeldSet&) = delete;
    HeldSet& operator=(const HeldSet&) = delete;
    ~HeldSet();
};
// The sets LISP values name now, by their first word (never reused).
std::unordered_map<std::int32_t, std::weak_ptr<HeldSet>>& heldSets() {
    // Never destroyed: values may outlive the other statics at exit.
    static auto* held = new std::unordered_map<std::int32_t, std::weak_ptr<HeldSet>>;
    return *held;
}
HeldSet::~HeldSet() {
    // The entry goes first, so that the table has no dead pointer under this name once the set is
    // freed.
    heldSets().erase(name[0]);
    if (owned) acedSSFree(name);
}
// While a function's answer becomes values: the sets it names are LISP's.
thread_local bool tTakingAnswer = false;

std::shared_ptr<HeldSet> holdSet(const std::int32_t n[2]) {
    // The table holds weak pointers and so does not keep a set alive. A name seen for the first
    // time, or one whose last value has gone, gets a new HeldSet in the same slot.
    std::weak_ptr<HeldSet>& slot = heldSets()[n[0]];
    std::shared_ptr<HeldSet> held = slot.lock();
    if (!held) {
        held = std::make_shared<HeldSet>();
        held->name[0] = n[0];
        held->name[1] = n[1];
        // Made by the function whose answer it is; a set LISP already
        // holds keeps its maker.
        held->owned = tTakingAnswer;
        slot = held;
    }
    return held;
}

Val mkEname(const std::int32_t n[2], bool pickset = false) {
    Val c = mk(pickset ? K::PickSet : K::Ename);
    c->name[0] = n[0];
    c->name[1] = n[1];
    // A copied Val shares the cell and so this hold. Two cells made for the same set share one
    // HeldSet through holdSet.
    if (pickset) c->ext = holdSet(n);
    return c;
}

// The sets a value names (in lists too) handed to a module as an
// evaluation's answer: no longer freed when LISP lets them go.
void handOverSets(const Val& v) {
    // Walks with its own work list, so neither long nor deep lists use the stack. Plain pointers
    // are enough because v keeps the whole structure alive meanwhile.
    std::vector<const Cell*> work{v.get()};
    while (!work.empty()) {
        const Cell* c = work.back();
        work.pop_back();
        if (!c) continue;
        if (c->k == K::PickSet && c->ext) static_cast<HeldSet*>(c->ext.get())->owned = false;
        if (c->k == K::Cons) {
            work.push_back(c->car.get());
            work.push_back(c->cdr.get());
        }
    }
}

// The name must be given in upper case, as symbol cells store it.
bool isSym(const Val& v, const wchar_t* name) {
    return v && v->k == K::Sym && v->s == name;
}
bool isCons(const Val& v) {
    return v && v->k == K::Cons;
}
bool isNum(const Val& v) {
    return v && (v->k == K::Int || v->k == K::Real);
}
std::wstring show(const Val& v, bool escape);
double num(const Val& v) {
    // Doubles as the type check for numeric arguments: nil and anything not a number end in an
    // error that shows the value.
    if (!isNum(v)) fail(L"bad argument type: numberp: " + show(v, true));
    return v->k == K::Int ? v->i : v->r;
}

// Appends without walking the list. tail points into a cell that head keeps alive, and a null tail
// means that nothing was added yet, which callers use as a test for that.
struct ListBuilder {
    Val head;
    Cell* tail = nullptr;
    void add(Val v) {
        Val c = cons(std::move(v), nullptr);
        Cell* raw = c.get();
        if (!tail)
            head = std::move(c);
        else
            tail->cdr = std::move(c);
        tail = raw;
    }
};

// ---------------------------------------------------------------------------
// Printing.
std::wstring realText(double v) {
    if (std::isnan(v)) return L"nan";
    if (std::isinf(v)) return v < 0 ? L"-1.#INF" : L"1.#INF";
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.6g", v);
    std::wstring s = buf;
    // Keeps a whole real apart from an integer: 2 prints as "2" and becomes "2.0", while "1e+10"
    // has an exponent and stays.
    if (s.find_first_of(L".e") == std::wstring::npos) s += L".0";
    return s;
}

// Writes the escapes that Reader::readString takes back, so a string printed this way reads as the
// same text.
std::wstring quoteString(const std::wstring& s) {
    std::wstring out = L"\"";
    for (wchar_t c : s) {
        switch (c) {
        case L'"':
            out += L"\\\"";
            break;
        case L'\\':
            out += L"\\\\";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        case L'\t':
            out += L"\\t";
            break;
        case 27:
            out += L"\\e";
            break;
        default:
            out += c;
        }
    }
    return out + L"\"";
}

// Two bounds keep the text finite: it stops growing soon after kMaxString characters, and lists
// nested more than 200 deep show as "...". escape chooses between the quoted form of strings and
// their bare text.
void printTo(std::wstring& out, const Val& v, bool escape, int depth) {
    if (out.size() > kMaxString) return;
    if (!v) {
        out += L"nil";
        return;
    }
    if (depth > 200) {
        out += L"...";
        return;
    }
    switch (v->k) {
    case K::Int:
        out += std::to_wstring(v->i);
        break;
    case K::Real:
        out += realText(v->r);
        break;
    case K::Str:
        out += escape ? quoteString(v->s) : v->s;
        break;
    case K::Sym:
        out += v->s;
        break;
    case K::Subr:
        out += (v->i == 1 ? L"#<EXRXSUBR @" : L"#<SUBR @") + v->s + L">";
        break;
    case K::File:
        out += L"#<file \"" + v->s + L"\">";
        break;
    case K::Caught:
        out += L"#<%catch-all-apply-error%>";
        break;
    case K::Func:
        out += L"#<USUBR @" + v->s + L">";
        break;
    case K::Ename:
        out += platform::Format(L"<Entity name: %8lx>", v->name[0]);
        break;
    case K::PickSet:
        out += platform::Format(L"<Selection set: %lx>", v->name[0]);
        break;
    case K::Cons: {
        // A QUOTE list with exactly one argument prints in its short form: (QUOTE A) gives 'A.
        if (isSym(v->car, L"QUOTE") && isCons(v->cdr) && !v->cdr->cdr) {
            out += L"'";
            printTo(out, v->cdr->car, escape, depth + 1);
            break;
        }
        out += L"(";
        const Cell* c = v.get();
        bool first = true;
        // The loop follows the cdr links, so that only nesting deepens the recursion and a long
        // flat list does not. A last cdr that is no list is written after a dot, as in (1 . 2).
        while (true) {
            if (!first) out += L" ";
            first = false;
            printTo(out, c->car, escape, depth + 1);
            if (out.size() > kMaxString) return;
            if (!c->cdr) break;
            if (c->cdr->k != K::Cons) {
                out += L" . ";
                printTo(out, c->cdr, escape, depth + 1);
                break;
            }
            c = c->cdr.get();
        }
        out += L")";
        break;
    }
    }
}
std::wstring show(const Val& v, bool escape) {
    std::wstring out;
    printTo(out, v, escape, 0);
    return out;
}

// ---------------------------------------------------------------------------
// Reader.
class Reader {
public:
    // Keeps a view and no copy, so the text must outlive the Reader.
    explicit Reader(std::wstring_view text) : t(text) {}
    // False at the end of the text.
    bool next(Val& out) {
        skip();
        if (p >= t.size()) return false;
        // Lifts the memory check while cells are made from text. The destructor puts the earlier
        // state back, also when read() throws on malformed text.
        struct Reading {
            bool was = tReading;
            Reading() { tReading = true; }
            ~Reading() { tReading = was; }
        } reading;
        out = read(0);
        return true;
    }

private:
    std::wstring_view t;
    size_t p = 0;

    // Passes over blanks, a byte-order mark, ";" to the end of the line and ";|" to "|;". A block
    // left unclosed takes the rest of the text.
    void skip() {
        while (p < t.size()) {
            wchar_t c = t[p];
            if (c == L';') {
                if (p + 1 < t.size() && t[p + 1] == L'|') {
                    size_t e = t.find(L"|;", p + 2);
                    p = e == std::wstring_view::npos ? t.size() : e + 2;
                } else {
                    while (p < t.size() && t[p] != L'\n')
                        ++p;
                }
            } else if (std::iswspace(c) || c == 0xFEFF) {
                ++p;
            } else {
                break;
            }
        }
    }
    static bool delim(wchar_t c) {
        return std::iswspace(c) || c == L'(' || c == L')' || c == L'"' || c == L';' || c == L'\'';
    }
    Val read(int depth) {
        // Bounds the recursion for nested lists and quotes before evaluation even starts.
        if (depth > 400) fail(L"malformed list: nesting too deep");
        skip();
        if (p >= t.size()) fail(L"malformed list on input");
        wchar_t c = t[p];
        if (c == L'(') {
            ++p;
            ListBuilder lb;
            while (true) {
                skip();
                if (p >= t.size()) fail(L"malformed list on input");
                if (t[p] == L')') {
                    ++p;
                    return lb.head;
                }
                // A dot marks a pair only after a first element and before a delimiter. In (1 . 2)
                // it does; in (1 .5) it begins an atom.
                if (t[p] == L'.' && p + 1 < t.size() && delim(t[p + 1]) && lb.tail) {
                    ++p;
                    lb.tail->cdr = read(depth + 1);
                    skip();
                    // Exactly one value may follow the dot: (1 . 2 3) is refused.
                    if (p >= t.size() || t[p] != L')') fail(L"malformed dotted pair on input");
                    ++p;
                    return lb.head;
                }
                lb.add(read(depth + 1));
            }
        }
        if (c == L')') {
            ++p;
            fail(L"extra right paren on input");
        }
        if (c == L'\'') {
            ++p;
            // 'X is read as the list (QUOTE X), so eval needs no case of its own for it.
            return cons(mkSym(L"QUOTE"), cons(read(depth + 1), nullptr));
        }
        if (c == L'"') return readString();
        // At least one character is taken here, since blanks and all delimiters were handled
        // above; that keeps the reader moving forward.
        size_t s = p;
        while (p < t.size() && !delim(t[p]))
            ++p;
        return atom(std::wstring(t.substr(s, p - s)));
    }
    Val readString() {
        ++p;
        std::wstring s;
        while (true) {
            if (p >= t.size()) fail(L"malformed string on input");
            wchar_t c = t[p++];
            if (c == L'"') break;
            // A backslash that is the last character of the text has nothing to escape and is kept
            // as it is.
            if (c == L'\\' && p < t.size()) {
                wchar_t e = t[p++];
                switch (e) {
                case L'n':
                    s += L'\n';
                    break;
                case L'r':
                    s += L'\r';
                    break;
                case L't':
                    s += L'\t';
                    break;
                case L'e':
                    s += wchar_t(27);
                    break;
                default:
                    // Up to three octal digits make one character: \101 goes 1, then 1*8+0 = 8,
                    // then 8*8+1 = 65, the letter A. Any other character after a backslash stands
                    // for itself, which covers the quote and the backslash.
                    if (e >= L'0' && e <= L'7') {
                        int v = e - L'0';
                        for (int k = 0; k < 2 && p < t.size() && t[p] >= L'0' && t[p] <= L'7'; ++k)
                            v = v * 8 + (t[p++] - L'0');
                        s += wchar_t(v);
                    } else {
                        s += e;
                    }
                }
            } else {
                s += c;
            }
            if (s.size() > kMaxString) fail(L"string too long");
        }
        return mkStr(std::move(s));
    }
    static Val atom(const std::wstring& w) {
        // nil becomes the null Val and not a symbol, so the rest of the code tests for it with a
        // plain null check.
        if (detail::Upper(w) == L"NIL") return nullptr;
        // Numbers.
        const platform::LispNumber n = platform::ReadLispNumber(w);
        if (n.kind == platform::LispNumber::kInteger) return mkInt(n.integer);
        if (n.kind == platform::LispNumber::kReal) return mkReal(n.real);
        return mkSym(w);
    }
};

// ---------------------------------------------------------------------------
// Conversions between values and result buffers.
bool isPointList(const Val& v) {
    // Accepts a proper list of two or three numbers: (1 2) and (1 2 3) pass, while (1), (1 2 3 4)
    // and (1 . 2) do not.
    int n = 0;
    for (Val c = v; c; c = c->cdr) {
        if (c->k != K::Cons || !isNum(c->car)) return false;
        // Stops at the fourth element instead of counting a long list to its end.
        if (++n > 3) return false;
    }
    return n == 2 || n == 3;
}

// tail is the address of the link to fill next, first the head pointer and then each rbnext. The
// first buffer therefore needs no case of its own.
void appendRb(resbuf**& tail, resbuf* rb) {
    *tail = rb;
    tail = &rb->rbnext;
}

// Appends one value to the chain as it goes. If it throws midway, the buffers already linked stay
// in the chain, and the caller that owns the head must release them.
void toRb(const Val& v, resbuf**& tail, int depth) {
    if (depth > 200) fail(L"list too deep");
    if (!v) {
        appendRb(tail, acutNewRb(RTNIL));
        return;
    }
    switch (v->k) {
    case K::Int: {
        resbuf* rb;
        // -32768 to 32767 go out as RTSHORT and the rest as RTLONG, so 40000 is a long.
        if (v->i >= -32768 && v->i <= 32767) {
            rb = acutNewRb(RTSHORT);
            rb->resval.rint = static_cast<short>(v->i);
        } else {
            rb = acutNewRb(RTLONG);
            rb->resval.rlong = v->i;
        }
        appendRb(tail, rb);
        return;
    }
    case K::Real: {
        resbuf* rb = acutNewRb(RTREAL);
        rb->resval.rreal = v->r;
        appendRb(tail, rb);
        return;
    }
    case K::Str:
    case K::Sym:
    case K::Func:
    case K::Subr:
    case K::File:
    case K::Caught: {
        // T has a buffer type of its own. Other symbols, and functions, files and caught errors,
        // go out as strings holding their text, so they do not come back as the same kind of
        // value.
        if (v->k == K::Sym && v->s == L"T") {
            appendRb(tail, acutNewRb(RTT));
            return;
        }
        resbuf* rb = acutNewRb(RTSTR);
        rb->resval.rstring = acutNewString(v->s.c_str());
        appendRb(tail, rb);
        return;
    }
    case K::Ename:
    case K::PickSet: {
        resbuf* rb = acutNewRb(v->k == K::Ename ? RTENAME : RTPICKS);
        rb->resval.rlname[0] = v->name[0];
        rb->resval.rlname[1] = v->name[1];
        appendRb(tail, rb);
        return;
    }
    case K::Cons: {
        // A list of two or three numbers becomes a single point buffer without list marks. The
        // distinction is lost on the way: (1 2) comes back through fromRb as the reals (1.0 2.0).
        if (isPointList(v)) {
            bool three = v->cdr->cdr != nullptr;
            resbuf* rb = acutNewRb(three ? RT3DPOINT : RTPOINT);
            int i = 0;
            for (Val c = v; c; c = c->cdr)
                rb->resval.rpoint[i++] = num(c->car);
            appendRb(tail, rb);
            return;
        }
        appendRb(tail, acutNewRb(RTLB));
        Val c = v;
        // Other lists stand between RTLB and RTLE, with RTDOTE before the last value of a dotted
        // one.
        while (true) {
            toRb(c->car, tail, depth + 1);
            if (!c->cdr) break;
            if (c->cdr->k != K::Cons) {
                appendRb(tail, acutNewRb(RTDOTE));
                toRb(c->cdr, tail, depth + 1);
                break;
            }
            c = c->cdr;
        }
        appendRb(tail, acutNewRb(RTLE));
        return;
    }
    }
}

// Lays the elements of a list side by side, as a function's arguments are passed. toRbValue, in
// contrast, writes the whole value, list marks included.
resbuf* toRbChain(const Val& list) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    try {
        for (Val c = list; c; c = c->cdr)
            toRb(c->car, tail, 0);
    } catch (...) {
        // Releases the part built before the error, since the caller will not receive its head.
        acutRelRb(head);
        throw;
    }
    return head;
}
resbuf* toRbValue(const Val& v) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    try {
        toRb(v, tail, 0);
    } catch (...) {
        acutRelRb(head);
        throw;
    }
    return head;
}

Val pointVal(const double* p, bool three) {
    ListBuilder lb;
    lb.add(mkReal(p[0]));
    lb.add(mkReal(p[1]));
    if (three) lb.add(mkReal(p[2]));
    return lb.head;
}

// One value from the chain at *rb (advances); group-coded buffers become
// (code . value) pairs.
Val fromRb(const resbuf*& rb, int depth) {
    if (depth > 200) fail(L"list too deep");
    const resbuf* b = rb;
    // Moved on before the buffer is decoded, so the simple cases already leave rb at the next
    // value. The list case moves it further, past its RTLE.
    rb = rb->rbnext;
    switch (b->restype) {
    case RTSHORT:
        return mkInt(b->resval.rint);
    case RTLONG:
        return mkInt(b->resval.rlong);
    case RTREAL:
    case RTANG:
    case RTORINT:
        return mkReal(b->resval.rreal);
    case RTPOINT:
        return pointVal(b->resval.rpoint, false);
    case RT3DPOINT:
        return pointVal(b->resval.rpoint, true);
    case RTSTR:
        return mkStr(b->resval.rstring ? b->resval.rstring : L"");
    case RTENAME:
        return mkEname(b->resval.rlname);
    case RTPICKS:
        return mkEname(b->resval.rlname, true);
    case RTNIL:
    case RTNONE:
    case RTVOID:
        return nullptr;
    case RTT:
        return mkSym(L"T");
    case RTLB: {
        ListBuilder lb;
        // A list without its RTLE ends with the chain.
        while (rb && rb->restype != RTLE) {
            if (rb->restype == RTDOTE) {
                rb = rb->rbnext;
                // A dot must have an element before it and a value after it; otherwise there is no
                // cell to attach the value to.
                if (!rb || !lb.tail) fail(L"malformed dotted pair in result");
                lb.tail->cdr = fromRb(rb, depth + 1);
                continue;
            }
            lb.add(fromRb(rb, depth + 1));
        }
        if (rb) rb = rb->rbnext;
        return lb.head;
    }
    case RTLE:
        // An end mark without its list reads as nil.
        return nullptr;
    case RTDXF0:
        // Group 0 has a type of its own and gives a pair such as (0 . "LINE").
        return cons(mkInt(0), mkStr(b->resval.rstring ? b->resval.rstring : L""));
    default:
        break;
    }
    // A DXF group.
    Val code = mkInt(b->restype);
    // The group code decides which member of the buffer holds the value. Group 40 with 2.5 gives
    // (40 . 2.5), and a point group gives its code followed by three reals, as (10 1.0 2.0 3.0).
    switch (acdbGroupCodeToType(b->restype)) {
    case AcDb::kDwgText:
    case AcDb::kDwgHandle:
        return cons(code, mkStr(b->resval.rstring ? b->resval.rstring : L""));
    case AcDb::kDwgReal:
        return cons(code, mkReal(b->resval.rreal));
    case AcDb::kDwgInt16:
    case AcDb::kDwgInt8:
        return cons(code, mkInt(b->resval.rint));
    case AcDb::kDwgInt32:
        return cons(code, mkInt(b->resval.rlong));
    case AcDb::kDwgInt64:
        // LISP integers have 32 bits here, so a 64-bit one becomes a real, exact up to 2 to the
        // 53rd.
        return cons(code, mkReal(static_cast<double>(b->resval.mnInt64)));
    case AcDb::kDwg3Real:
        return cons(code, pointVal(b->resval.rpoint, true));
    case AcDb::kDwgHardOwnershipId:
    case AcDb::kDwgSoftOwnershipId:
    case AcDb::kDwgHardPointerId:
    case AcDb::kDwgSoftPointerId:
        return cons(code, mkEname(b->resval.rlname));
    default:
        // A code whose type has no case above keeps its place with nil for a value.
        return cons(code, nullptr);
    }
}

// Each turn reads one value, however many buffers it takes, until the chain is used up.
Val fromRbChainAsList(const resbuf* rb) {
    ListBuilder lb;
    while (rb)
        lb.add(fromRb(rb, 0));
    return lb.head;
}

// ---------------------------------------------------------------------------
// The interpreter.
struct Builtin {
    SubrFn fn;
    bool special;
};
std::map<std::wstring, Builtin>& builtins();

// Asked from outside (Esc, Ctrl+C): the running evaluation ends with the
// host's "Function cancelled". Evaluations running (top level) on any
// evaluator.
std::atomic<bool> gCancelRequested{false};
std::atomic<int> gEvaluationsRunning{0};
// The step limit of evaluators not given their own (0: none).
std::atomic<long long> gSessionStepLimit{0};
// The deepest the evaluator's stack went in this top-level run.
thread_local const char* tStackLowWater = nullptr;

// A built-in function (or one the host or a module provides) as the value
// of its symbol; null when the name is none.
Val builtinValue(const std::wstring& name);
// Ends the wait of a command a LISP program started (at the end of the
// evaluation that started it): cancelled, or left to the user's answers.
void finishLispCommand(bool cancel);
// How many evaluations are running one inside the other.
thread_local int tLispNesting = 0;

struct Interp {
    // Variables and the program's own functions share this one table, keyed by upper-case name. A
    // name bound to nil is not in it: set() erases the entry.
    std::unordered_map<std::wstring, Val> globals;
    int depth = 0;
    long long steps = 0;
    // 0: no limit of their own (the stack left bounds the nesting; the
    // session's step limit, none by default, bounds the steps).
    int maxDepth = 0;
    // -1 takes the session's limit and 0 means none, whatever the session says.
    long long maxSteps = -1;
    std::wstring lastError;
    int loadDepth = 0;

    Interp() { globals[L"PI"] = mkReal(M_PI); }

    Val get(const std::wstring& name) {
        auto it = globals.find(name);
        return it == globals.end() ? nullptr : it->second;
    }
    // The value of a symbol as an expression: its binding, else the
    // function of that name.
    Val value(const std::wstring& name) {
        auto it = globals.find(name);
        // The program's binding comes first, so a variable or function can hide a built-in of the
        // same name.
        if (it != globals.end()) return it->second;
        return builtinValue(name);
    }
    void set(const std::wstring& name, Val v) {
        // Parameters, locals and foreach variables pass through here too, so none of them can be
        // named T or NIL.
        if (name == L"T" || name == L"NIL") fail(L"attempt to modify a protected symbol: " + name);
        if (v)
            globals[name] = std::move(v);
        else
            globals.erase(name);
    }

    long long stepLimit() const { return maxSteps >= 0 ? maxSteps : gSessionStepLimit.load(); }

    [[noreturn, gnu::noinline]] static void tooDeep(int maxDepth) {
        fail(L"stack overflow (nesting deeper than " + std::to_wstring(maxDepth) + L")");
    }

    struct DepthGuard {
        Interp& in;
        explicit DepthGuard(Interp& i) : in(i) {
            if (++in.depth > in.maxDepth && in.maxDepth > 0) {
                // The destructor of an object whose constructor throws does not run, so the count
                // is taken back by hand.
                --in.depth;
                tooDeep(in.maxDepth);
            }
            // The stack actually left: a runaway recursion ends here, with
            // room to spare for what the host's own calls need.
            const char* sp = static_cast<const char*>(__builtin_frame_address(0));
            // Off a fiber there is no known limit and this test is skipped. The stack grows
            // towards lower addresses, so an address below Limit() means the reserve has been
            // reached.
            if (detail::Fiber* f = detail::Fiber::Current()) {
                if (sp < f->Limit()) {
                    --in.depth;
                    fail(L"stack overflow (recursion too deep)");
                }
                // The lowest address seen tells onLispStack afterwards whether the run went deep
                // enough to give pages back.
                if (!tStackLowWater || sp < tStackLowWater) tStackLowWater = sp;
            }
        }
        ~DepthGuard() { --in.depth; }
    };
    // Dynamic binding of a function's parameters and locals.
    struct Bindings {
        Interp& in;
        // The bindings are dynamic: the values go into the shared table, where called functions
        // see them too, and what they hide is kept here until the scope ends.
        std::vector<std::pair<std::wstring, Val>> saved;
        explicit Bindings(Interp& i) : in(i) {}
        void bind(const std::wstring& name, Val v) {
            // The old value is saved before the new one is set. A null saved value means the name
            // had no binding.
            saved.emplace_back(name, in.get(name));
            in.set(name, std::move(v));
        }
        ~Bindings() {
            // Undone backwards, so a name bound twice ends with its outermost value: with X saved
            // first as 5 and then as 1, the 1 is put back first and the 5 last.
            for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
                if (it->second)
                    in.globals[it->first] = std::move(it->second);
                else
                    in.globals.erase(it->first);
            }
        }
    };

    // Tells functions from plain values, so a variable named like a built-in does not hide that
    // built-in in calls.
    static bool callable(const Val& fn) { return fn && (fn->k == K::Func || fn->k == K::Subr); }

    // One step of an evaluation: every evaluated expression and every pass
    // of a loop, so that each sees a cancel and the step limit. A cancel
    // stays asked until the outermost evaluation ends (evaluations nested
    // in it, a dialog's action, end too).
    void tick() {
        ++steps;
        // failEnd makes sure that a program catching errors cannot carry on after a cancel, nor
        // after the step limit below.
        if (gCancelRequested.load(std::memory_order_relaxed)) failEnd(L"Function cancelled");
        if (long long limit = stepLimit(); limit > 0 && steps > limit)
            failEnd(L"evaluation limit exceeded (endless loop?)");
    }

    // A built-in's arguments are a proper list: a dotted one (from apply,
    // or the source of a special form) is refused before the function
    // reads it.
    Val callSubr(SubrFn fn, const Val& args) {
        // The built-ins follow cdr links without looking at the kind of cell, which would go wrong
        // on (1 . 2).
        for (const Cell* c = args.get(); c; c = c->cdr.get())
            if (c->k != K::Cons) fail(L"bad argument list");
        return fn(*this, args);
    }

    [[noreturn, gnu::noinline]] void failBadFunction(const Val& head) { fail(L"bad function: " + show(head, true)); }

    // nil and atoms other than symbols are their own values, and a symbol gives its binding. For a
    // list, the head is resolved to a function and the arguments are evaluated unless the function
    // is a special form.
    Val eval(const Val& x) {
        tick();
        if (!x) return nullptr;
        switch (x->k) {
        case K::Sym:
            if (x->s == L"T") return x;
            return value(x->s);
        case K::Cons:
            break;
        default:
            return x;
        }
        // Only lists take part in the nesting; the atoms have returned above and cost no guard.
        DepthGuard g(*this);
        const Val& head = x->car;
        Val fn;
        if (head && head->k == K::Sym) {
            // Uses get() and not value(), so a definition by the program is found and the built-in
            // case is left to the faster path below.
            fn = get(head->s);
            if (!callable(fn)) {
                // The symbol keeps the built-in it names (i: 1 looked up, 2
                // found), the table being fixed.
                if (head->i == 0) {
                    // The result of the lookup is kept in the symbol's own cell, so a loop body
                    // searches the table once for each place a name stands. The program's own
                    // definitions were tried above on each call, so a later defun still takes
                    // effect.
                    auto it = builtins().find(head->s);
                    head->i = 1;
                    if (it != builtins().end()) {
                        head->i = 2;
                        head->fn = it->second.fn;
                        head->special = it->second.special;
                    }
                }
                if (head->i == 2) {
                    // Special forms get their arguments unevaluated and decide themselves which to
                    // evaluate.
                    if (head->special) return callSubr(head->fn, x->cdr);
                    return callSubr(head->fn, evalArgs(x->cdr));
                }
                // This is asked anew at each call and not kept in the symbol.
                if (detail::IsExternal(head->s)) return callExternal(head->s, evalArgs(x->cdr));
                failWith(L"no function definition: ", head->s);
            }
        } else if (isCons(head) && isSym(head->car, L"LAMBDA")) {
            fn = makeLambda(head->cdr, L"LAMBDA");
        } else {
            // Any other head is evaluated to give the function, as in ((car fns) 1).
            fn = eval(head);
        }
        if (!callable(fn)) failBadFunction(head);
        // A special form can also arrive as a value: after (setq q quote), the call (q x) must
        // still see x unevaluated.
        if (fn->k == K::Subr && fn->special) return callSubr(fn->fn, x->cdr);
        return apply(fn, evalArgs(x->cdr));
    }

    // Evaluates from left to right into a fresh list, so the source of the program is not changed.
    Val evalArgs(const Val& args) {
        ListBuilder lb;
        for (Val c = args; c; c = c->cdr) {
            if (c->k != K::Cons) fail(L"bad argument list");
            lb.add(eval(c->car));
        }
        return lb.head;
    }

    // def is the parameter list followed by the body, the shape defun and lambda both have after
    // their names. The cells are shared with the program's source, and name serves messages and
    // printing.
    Val makeLambda(const Val& def, const std::wstring& name) {
        if (!isCons(def)) fail(L"bad lambda definition");
        Val f = mk(K::Func);
        f->car = def->car;
        f->cdr = def->cdr;
        f->s = name;
        return f;
    }

    // An empty body gives nil; otherwise the last expression's value is the result.
    Val progn(Val body) {
        Val r;
        for (Val c = body; c; c = c->cdr)
            r = eval(c->car);
        return r;
    }

    // Takes arguments that are already evaluated, which is why a special form is refused here.
    // User functions run with their parameters bound until the body returns or throws.
    Val apply(const Val& fn, const Val& args) {
        if (fn->k == K::Subr) {
            if (fn->special) failWith(L"bad function: ", fn->s);
            // A Subr without fn belongs to the host or a module and is called by its name.
            return fn->fn ? callSubr(fn->fn, args) : callExternal(fn->s, args);
        }
        if (fn->k != K::Func) fail(L"bad function");
        DepthGuard g(*this);
        // Declared after the guard and so undone before it. On an error both unwind on the way
        // out, so *error* sees the variables as they were outside the function.
        Bindings b(*this);
        Val a = args;
        bool locals = false;
        // Names before the slash take arguments and names after it start as nil. For (x y / i)
        // called with 1 and 2, x is 1, y is 2 and i is nil.
        for (Val p = fn->car; p; p = p->cdr) {
            if (p->k != K::Cons || !p->car || p->car->k != K::Sym) failWith(L"bad parameter list in ", fn->s);
            if (p->car->s == L"/") {
                locals = true;
                continue;
            }
            if (locals) {
                b.bind(p->car->s, nullptr);
            } else {
                // The count must match exactly; there are no optional parameters.
                if (!a) fail(L"too few arguments");
                b.bind(p->car->s, a->car);
                a = a->cdr;
            }
        }
        if (a) fail(L"too many arguments");
        return progn(fn->cdr);
    }

    Val callExternal(const std::wstring& name, const Val& args) {
        for (const Cell* c = args.get(); c; c = c->cdr.get())
            if (c->k != K::Cons) fail(L"bad argument list");
        // Frees the argument chain on every way out, the errors below included.
        struct Release {
            resbuf* rb;
            ~Release() { acutRelRb(rb); }
        } rbArgs{toRbChain(args)};
        resbuf* result = nullptr;
        int kind = 0, status = RTNORM;
        std::wstring error;
        detail::CallExternal(name, rbArgs.rb, &result, &kind, &status, &error);
        if (status != RTNORM) {
            // A failing function may still have left a result, which is released before the error
            // is thrown.
            acutRelRb(result);
            fail(error.empty() ? L"function cancelled" : error);
        }
        Val v;
        // While this is set, holdSet marks sets LISP did not know before as its own to free. It
        // has to be off again before other sets are named, hence the reset on the error path too.
        tTakingAnswer = true;
        try {
            // A list answer takes the whole chain, a value answer its first value, and any other
            // kind is nil.
            if (kind == detail::kRetList) {
                v = fromRbChainAsList(result);
            } else if (kind == detail::kRetValue && result) {
                const resbuf* r = result;
                v = fromRb(r, 0);
            }
        } catch (...) {
            tTakingAnswer = false;
            acutRelRb(result);
            throw;
        }
        tTakingAnswer = false;
        acutRelRb(result);
        return v;
    }

    // Runs the text at top level; reports the first error.
    // An evaluation nested in another (a dialog's action, a function a
    // module invokes) goes on with its depth and steps and gives the depth
    // back.
    bool run(std::wstring_view text, Val* last) {
        // Reads and evaluates one expression at a time, so those before a failing or malformed one
        // have already taken effect. The first error is reported and the rest of the text is left
        // unread.
        Reader reader(text);
        lastError.clear();
        // onLispStack has already counted this evaluation, so 1 means that no other is running
        // around it.
        const bool outermost = tLispNesting <= 1;
        const int outerDepth = depth;
        struct Restore {
            Interp& in;
            bool outermost;
            int depth;
            ~Restore() {
                if (!outermost) in.depth = depth;
            }
        } restore{*this, outermost, outerDepth};
        while (true) {
            // Declared inside the loop, so that an expression's cells can be freed before the next
            // one is read.
            Val x;
            try {
                if (outermost) {
                    // Each outermost expression starts afresh, so the step limit applies to one
                    // expression and not to the whole text.
                    depth = 0;
                    steps = 0;
                }
                if (!reader.next(x)) break;
                // Each top-level expression is one step for U.
                detail::UndoStep step;
                Val v = eval(x);
                // A command the expression started and left waiting goes
                // on with the user's answers.
                finishLispCommand(false);
                if (last) *last = v;
            } catch (const LispError& e) {
                report(e.message);
                // Comes after the report, so a (command) call in *error* can still reach the
                // waiting command; whatever waits after that is cancelled.
                finishLispCommand(true);
                return false;
            } catch (const std::bad_alloc&) {
                report(L"insufficient memory");
                finishLispCommand(true);
                return false;
            } catch (...) {
                // A function of the host or a module threw (a std::exception,
                // a CException*, anything); the evaluator goes on.
                report(L"exception in function: " + platform::CaughtExceptionMessage());
                finishLispCommand(true);
                return false;
            }
        }
        return true;
    }

    void report(const std::wstring& message) {
        lastError = message;
        // The outermost evaluation has heard of the cancel: its *error* runs.
        if (tLispNesting <= 1) gCancelRequested = false;
        // The failed expression has been unwound, so the handler may use the full nesting depth.
        depth = 0;
        Val handler = get(L"*ERROR*");
        if (handler && handler->k == K::Func) {
            try {
                // Without fresh steps a handler called for the step limit would fail on its first
                // expression.
                steps = 0;
                apply(handler, cons(mkStr(message), nullptr));
                return;
            } catch (const LispError& e) {
                // An error inside *error* is only printed. Handing it to the handler again could
                // go on for ever.
                acutPrintf(L"\n; error: %s", e.message.c_str());
                return;
            } catch (...) {
                acutPrintf(L"\n; error: exception in *error*: %s",
                           platform::CaughtExceptionMessage().c_str());
                return;
            }
        }
        acutPrintf(L"\n; error: %s", message.c_str());
    }
};

// ---------------------------------------------------------------------------
// Builtins.
bool isBound(Interp& in, const std::wstring& name);
Val T() {
    return mkSym(L"T");
}
Val boolv(bool b) {
    return b ? T() : nullptr;
}

int argCount(const Val& args) {
    int n = 0;
    for (Val c = args; c; c = c->cdr)
        ++n;
    return n;
}
// Answers nil for an argument that is not there, so a missing one and a given nil look alike.
// Where the difference matters, callers ask argCount or the list itself.
const Val& arg(const Val& args, int i) {
    static const Val none;
    const Val* c = &args;
    for (; *c && i > 0; --i)
        c = &(*c)->cdr;
    return *c ? (*c)->car : none;
}
// A negative hi means no upper bound.
void needArgs(const Val& args, int lo, int hi) {
    int n = argCount(args);
    if (n < lo) fail(L"too few arguments");
    if (hi >= 0 && n > hi) fail(L"too many arguments");
}
// The text is returned by reference into the cell, so it is valid only while the argument is held.
const std::wstring& str(const Val& v, const wchar_t* what = L"stringp") {
    if (!v || v->k != K::Str) fail(std::wstring(L"bad argument type: ") + what + L" " + show(v, true));
    return v->s;
}
// A real is refused even when it is whole: 2.0 is not taken for 2.
std::int32_t integer(const Val& v) {
    if (!v || v->k != K::Int) fail(L"bad argument type: fixnump: " + show(v, true));
    return v->i;
}
// nil passes, being the empty list. Only the first cell is looked at, so callers that walk the
// list check the later links themselves.
Val listArg(const Val& v) {
    if (v && v->k != K::Cons) fail(L"bad argument type: listp " + show(v, true));
    return v;
}

bool eq(const Val& a, const Val& b) {
    // Covers nil with nil and any value with itself. Symbols, integers and entity or set names
    // also match across cells; two equal reals, strings or lists in separate cells do not.
    if (a == b) return true;
    if (!a || !b || a->k != b->k) return false;
    switch (a->k) {
    case K::Sym:
        return a->s == b->s;
    case K::Int:
        return a->i == b->i;
    case K::Ename:
    case K::PickSet:
        return a->name[0] == b->name[0] && a->name[1] == b->name[1];
    default:
        return false;
    }
}
// Lists compare element by element along their length (only nesting
// deepens the recursion).
bool lispEqual(const Val& first, const Val& second, double fuzz, int depth) {
    if (depth > 200) fail(L"list too deep");
    const Val* a = &first;
    const Val* b = &second;
    while (true) {
        if (isNum(*a) && isNum(*b)) {
            // Two integers are compared exactly whatever the fuzz; an integer and a real compare
            // as reals, so 1 equals 1.0.
            if ((*a)->k == K::Int && (*b)->k == K::Int) return (*a)->i == (*b)->i;
            return std::fabs(num(*a) - num(*b)) <= fuzz;
        }
        if (eq(*a, *b)) return true;
        if (!*a || !*b || (*a)->k != (*b)->k) return false;
        if ((*a)->k == K::Str) return (*a)->s == (*b)->s;
        if ((*a)->k != K::Cons) return false;
        // Only the car is compared by recursion. The cdr links are followed by the loop, which
        // ends as equal when both lists reach nil together.
        if (!lispEqual((*a)->car, (*b)->car, fuzz, depth + 1)) return false;
        a = &(*a)->cdr;
        b = &(*b)->cdr;
    }
}

// Arithmetic: integers stay integers while every argument is one.
Val arith(const Val& args, int op) {
    // op is 0 to add, 1 to subtract, 2 to multiply and 3 to divide. All arguments are checked
    // before any is used, and one real among them makes the whole calculation real.
    bool real = false;
    for (Val c = args; c; c = c->cdr) {
        if (!isNum(c->car)) fail(L"bad argument type: numberp: " + show(c->car, true));
        if (c->car->k == K::Real) real = true;
    }
    int n = argCount(args);
    // An empty product is 1 and the other empty results are 0.
    if (n == 0) return mkInt(op == 2 ? 1 : 0);
    if (real) {
        double acc = num(args->car);
        if (n == 1) {
            // A single argument is negated by minus: (- 5) is -5. In the real case a single
            // divisor gives its reciprocal, so (/ 4.0) is 0.25.
            if (op == 1) return mkReal(-acc);
            if (op == 3) {
                if (acc == 0) fail(L"divide by zero");
                return mkReal(1 / acc);
            }
            return mkReal(acc);
        }
        for (Val c = args->cdr; c; c = c->cdr) {
            double v = num(c->car);
            switch (op) {
            case 0:
                acc += v;
                break;
            case 1:
                acc -= v;
                break;
            case 2:
                acc *= v;
                break;
            default:
                if (v == 0) fail(L"divide by zero");
                acc /= v;
            }
        }
        return mkReal(acc);
    }
    long long acc = args->car->i;
    if (n == 1) return mkInt(op == 1 ? -acc : acc);
    for (Val c = args->cdr; c; c = c->cdr) {
        long long v = c->car->i;
        switch (op) {
        case 0:
            acc += v;
            break;
        case 1:
            acc -= v;
            break;
        case 2:
            acc *= v;
            break;
        default:
            if (v == 0) fail(L"divide by zero");
            // Integer division drops the fraction towards zero: (/ 7 2) is 3 and (/ -7 2) is -3.
            acc /= v;
        }
        // Wrapping after each step keeps acc within 32 bits, so the next product of two such
        // numbers fits the 64-bit accumulator.
        acc = static_cast<std::int32_t>(static_cast<std::uint32_t>(acc));
    }
    return mkInt(acc);
}

// Checks each neighbouring pair, so (< 1 2 3) needs both 1 < 2 and 2 < 3. op is 1 for <, 2 for >,
// 3 for <= and 4 for >=. A single argument is true.
Val compare(const Val& args, int op) {
    needArgs(args, 1, -1);
    for (Val c = args; c && c->cdr; c = c->cdr) {
        const Val& a = c->car;
        const Val& b = c->cdr->car;
        int cmp;
        // Two strings compare by character code; a string beside a number fails in num().
        if (a && b && a->k == K::Str && b->k == K::Str)
            cmp = a->s.compare(b->s);
        else {
            double x = num(a), y = num(b);
            cmp = x < y ? -1 : (x > y ? 1 : 0);
        }
        bool ok = op == 0 ? cmp == 0 : op == 1 ? cmp < 0 : op == 2 ? cmp > 0 : op == 3 ? cmp <= 0 : cmp >= 0;
        if (!ok) return nullptr;
    }
    return T();
}

Val getPointArg(const Val& v, double out[3]) {
    if (!isPointList(v)) fail(L"bad argument type: 2D/3D point: " + show(v, true));
    out[0] = num(v->car);
    out[1] = num(v->cdr->car);
    // A missing z becomes 0. Callers that care whether the point had one look at the list itself.
    out[2] = v->cdr->cdr ? num(v->cdr->cdr->car) : 0.0;
    return v;
}

// A path given to a file function: an error when the path mapper refuses
// it (longer than the system takes, or outside what this program may use).
void checkPath(const std::wstring& path) {
    std::wstring why;
    platform::MapPathChecked(path, why);
    if (!why.empty()) fail(why);
}

// Code to load: from the trusted folders, never beside a drawing.
std::wstring resolveLoadPath(const std::wstring& name) {
    // The name is tried as given and then with ".lsp" added, unless it already ends so in any
    // case. An empty result means not found.
    wchar_t found[4096];
    std::wstring withExt = name;
    if (acedFindTrustedFile(withExt.c_str(), found, 4096) == RTNORM) return found;
    std::wstring lower = detail::Upper(name);
    if (lower.size() < 4 || lower.substr(lower.size() - 4) != L".LSP") {
        withExt = name + L".lsp";
        if (acedFindTrustedFile(withExt.c_str(), found, 4096) == RTNORM) return found;
    }
    return {};
}

// LISP source files above this size are refused before they are read.
constexpr std::size_t kMaxSourceFileBytes = 16 * kMaxString;

// A LISP source file as text: UTF-8 when it carries the signature or is valid
// UTF-8 throughout, else the ANSI code page (GBK by default), in which older
// files were written. False, with the reason in `why`, when it cannot be read.
bool readTextFile(const std::wstring& path, std::wstring& text, std::wstring& why) {
    std::ifstream in(platform::MapPath(path), std::ios::binary);
    if (!in) {
        why = L"cannot be opened";
        return false;
    }
    auto tooLarge = [&why] {
        // kMaxSourceFileBytes is 16 times 1 << 20, so the message says 16 MB.
        why = L"larger than " + std::to_wstring(kMaxSourceFileBytes / (1 << 20)) + L" MB";
        return false;
    };
    // The size first where the file tells it; the reading below stops at the
    // limit for those that do not (pipes, devices).
    if (in.seekg(0, std::ios::end)) {
        auto size = in.tellg();
        if (size > static_cast<std::streamoff>(kMaxSourceFileBytes)) return tooLarge();
        in.seekg(0, std::ios::beg);
    }
    // A failed seek leaves the stream in an error state, which would stop the reading below at
    // once.
    in.clear();
    std::string bytes;
    char chunk[65536];
    // The last read usually comes up short and reports failure, yet has delivered bytes; gcount
    // keeps them.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxSourceFileBytes) return tooLarge();
    }
    if (in.bad()) {
        why = L"cannot be read";
        return false;
    }
    std::string_view body(bytes);
    bool signature = body.substr(0, 3) == "\xEF\xBB\xBF";
    if (signature) body.remove_prefix(3);
    // With the signature the text is taken as UTF-8 without a further check; otherwise a single
    // invalid sequence sends the whole file through the ANSI code page.
    text = signature || platform::IsValidUtf8(body) ? platform::Utf8ToWide(body) : platform::AnsiToWide(body);
    return true;
}

#define SUBR(name) Val name(Interp& in, const Val& a)

SUBR(sQuote) {
    needArgs(a, 1, 1);
    return a->car;
}
SUBR(sSetq) {
    Val v;
    // Pairs are handled in turn, so a later value sees an earlier name: (setq a 1 b a) sets b to
    // 1. The step over two cells relies on the check inside the loop that the value is there.
    for (Val c = a; c; c = c->cdr->cdr) {
        if (!c->car || c->car->k != K::Sym) fail(L"bad argument type: symbolp " + show(c->car, true));
        if (!c->cdr) fail(L"too few arguments");
        v = in.eval(c->cdr->car);
        in.set(c->car->s, v);
    }
    return v;
}
SUBR(sSet) {
    needArgs(a, 2, 2);
    if (!arg(a, 0) || arg(a, 0)->k != K::Sym) fail(L"bad argument type: symbolp " + show(arg(a, 0), true));
    in.set(arg(a, 0)->s, arg(a, 1));
    return arg(a, 1);
}
SUBR(sDefun) {
    needArgs(a, 2, -1);
    if (!a->car || a->car->k != K::Sym) fail(L"bad argument type: symbolp " + show(a->car, true));
    if (a->cdr->car && a->cdr->car->k != K::Cons) fail(L"bad parameter list");
    // After the name, the remaining cells are the parameter list and the body, just what
    // makeLambda takes. An earlier definition under the name is replaced.
    in.set(a->car->s, in.makeLambda(a->cdr, a->car->s));
    return a->car;
}
SUBR(sLambda) {
    return in.makeLambda(a, L"LAMBDA");
}
SUBR(sFunction) {
    needArgs(a, 1, 1);
    // A quoted lambda becomes a function value here; a plain name passes through and is looked up
    // when it is called.
    if (isCons(a->car) && isSym(a->car->car, L"LAMBDA")) return in.makeLambda(a->car->cdr, L"LAMBDA");
    return a->car;
}
SUBR(sProgn) {
    return in.progn(a);
}
SUBR(sIf) {
    needArgs(a, 2, 3);
    // One branch is evaluated and the other left alone; without an else part the result is nil.
    if (in.eval(a->car)) return in.eval(a->cdr->car);
    return a->cdr->cdr ? in.eval(a->cdr->cdr->car) : nullptr;
}
SUBR(sCond) {
    for (Val c = a; c; c = c->cdr) {
        if (!isCons(c->car)) fail(L"bad argument type: listp in cond");
        Val t = in.eval(c->car->car);
        // A clause with nothing after its test gives the value of the test itself.
        if (t) return c->car->cdr ? in.progn(c->car->cdr) : t;
    }
    return nullptr;
}
SUBR(sWhile) {
    needArgs(a, 1, -1);
    Val r;
    while (in.eval(a->car)) {
        in.tick();
        r = in.progn(a->cdr);
    }
    // The value of the last pass, or nil when the test failed at the start.
    return r;
}
SUBR(sRepeat) {
    needArgs(a, 1, -1);
    Val n = in.eval(a->car);
    std::int32_t count = integer(n);
    // Nothing to repeat: no passes to make.
    if (!a->cdr) return nullptr;
    Val r;
    // Zero and negative counts make no pass and give nil.
    for (std::int32_t i = 0; i < count; ++i) {
        in.tick();
        r = in.progn(a->cdr);
    }
    return r;
}
SUBR(sForeach) {
    needArgs(a, 2, -1);
    if (!a->car || a->car->k != K::Sym) fail(L"bad argument type: symbolp " + show(a->car, true));
    // Evaluated before the variable is bound, so (foreach x x ...) walks the outer x.
    Val list = listArg(in.eval(a->cdr->car));
    Interp::Bindings b(in);
    // Saves the outer value once. The passes below assign with set(), and the outer value comes
    // back when the loop ends or fails.
    b.bind(a->car->s, nullptr);
    Val r;
    for (Val c = list; c; c = c->cdr) {
        if (c->k != K::Cons) fail(L"bad list in foreach");
        in.tick();
        in.set(a->car->s, c->car);
        r = in.progn(a->cdr->cdr);
    }
    return r;
}
SUBR(sAnd) {
    for (Val c = a; c; c = c->cdr)
        if (!in.eval(c->car)) return nullptr;
    return T();
}
SUBR(sOr) {
    for (Val c = a; c; c = c->cdr)
        if (in.eval(c->car)) return T();
    return nullptr;
}
SUBR(sNot) {
    needArgs(a, 1, 1);
    return boolv(!a->car);
}
SUBR(sPlus) {
    return arith(a, 0);
}
SUBR(sMinus) {
    return arith(a, 1);
}
SUBR(sTimes) {
    return arith(a, 2);
}
SUBR(sDiv) {
    return arith(a, 3);
}
SUBR(s1Plus) {
    needArgs(a, 1, 1);
    // Goes through arith with a 1 added to the arguments, so the type check and the wrapping are
    // those of + itself: (1+ 2147483647) is -2147483648.
    return arith(cons(a->car, cons(mkInt(1), nullptr)), 0);
}
SUBR(s1Minus) {
    needArgs(a, 1, 1);
    return arith(cons(a->car, cons(mkInt(1), nullptr)), 1);
}
// = and /=: numbers compare by value whatever their type, strings by their
// text, every other atom (symbols, T, nil, entity names) by identity.
bool sameValue(const Val& a, const Val& b) {
    if (isNum(a) && isNum(b)) {
        // Integers are compared as such; otherwise both are taken as reals and must match exactly,
        // with no fuzz.
        if (a->k == K::Int && b->k == K::Int) return a->i == b->i;
        return num(a) == num(b);
    }
    if (a && b && a->k == K::Str && b->k == K::Str) return a->s == b->s;
    return eq(a, b);
}
SUBR(sEqNum) {
    // At least one argument is needed, because the loop reads c->cdr before any null check.
    needArgs(a, 1, -1);
    for (Val c = a; c->cdr; c = c->cdr)
        if (!sameValue(c->car, c->cdr->car)) return nullptr;
    return T();
}
SUBR(sLess) {
    return compare(a, 1);
}
SUBR(sGreater) {
    return compare(a, 2);
}
SUBR(sLessEq) {
    return compare(a, 3);
}
SUBR(sGreaterEq) {
    return compare(a, 4);
}
// True when no two neighbouring arguments are the same.
SUBR(sNotEq) {
    needArgs(a, 1, -1);
    for (Val c = a; c->cdr; c = c->cdr)
        if (sameValue(c->car, c->cdr->car)) return nullptr;
    return T();
}
SUBR(sAbs) {
    needArgs(a, 1, 1);
    double v = num(a->car);
    return a->car->k == K::Int ? mkInt(std::llabs(static_cast<long long>(a->car->i))) : mkReal(std::fabs(v));
}
SUBR(sMin) {
    needArgs(a, 1, -1);
    Val best = a->car;
    bool real = false;
    for (Val c = a; c; c = c->cdr) {
        // Calling num() on each argument is also the type check, the first being compared with
        // itself.
        if (num(c->car) < num(best)) best = c->car;
        real = real || c->car->k == K::Real;
    }
    // One real among the arguments makes the result real: (min 1 2.5) is 1.0. Otherwise the
    // integer found is returned as it is.
    return real ? mkReal(num(best)) : best;
}
SUBR(sMax) {
    needArgs(a, 1, -1);
    Val best = a->car;
    bool real = false;
    for (Val c = a; c; c = c->cdr) {
        if (num(c->car) > num(best)) best = c->car;
        real = real || c->car->k == K::Real;
    }
    return real ? mkReal(num(best)) : best;
}
SUBR(sRem) {
    needArgs(a, 2, 2);
    // These two calls are there for their type check, before the kinds are read through the
    // pointers.
    num(a->car);
    num(arg(a, 1));
    if (a->car->k == K::Int && arg(a, 1)->k == K::Int) {
        if (arg(a, 1)->i == 0) fail(L"divide by zero");
        // The division is done in 64 bits, since the smallest 32-bit integer with the divisor -1
        // would overflow in 32.
        return mkInt(static_cast<long long>(a->car->i) % arg(a, 1)->i);
    }
    if (num(arg(a, 1)) == 0) fail(L"divide by zero");
    return mkReal(std::fmod(num(a->car), num(arg(a, 1))));
}
// A real past the integers' range gives the truncated real, as in the
// host; NaN has no integer part.
SUBR(sFix) {
    needArgs(a, 1, 1);
    double v = std::trunc(num(a->car));
    if (std::isnan(v)) fail(L"bad argument value: " + show(a->car, true));
    if (v < INT32_MIN || v > INT32_MAX) return mkReal(v);
    return mkInt(static_cast<long long>(v));
}
SUBR(sFloat) {
    needArgs(a, 1, 1);
    return mkReal(num(a->car));
}
Val math1(const Val& a, double (*f)(double)) {
    needArgs(a, 1, 1);
    // A function outside its domain answers NaN, which is turned into an error here so that sqrt,
    // sin, cos, exp and log need not each test for it.
    double v = f(num(a->car));
    if (std::isnan(v)) fail(L"function undefined for argument: " + show(a->car, true));
    return mkReal(v);
}
SUBR(sSqrt) {
    if (argCount(a) == 1 && num(a->car) < 0) fail(L"function undefined for argument: " + show(a->car, true));
    return math1(a, std::sqrt);
}
SUBR(sSin) {
    return math1(a, std::sin);
}
SUBR(sCos) {
    return math1(a, std::cos);
}
SUBR(sExp) {
    return math1(a, std::exp);
}
SUBR(sLog) {
    // Tested here because the logarithm of zero is minus infinity and not NaN, so math1 would let
    // it through. With a wrong number of arguments the test is skipped and math1 reports the
    // count.
    if (argCount(a) == 1 && num(a->car) <= 0) fail(L"function undefined for argument: " + show(a->car, true));
    return math1(a, std::log);
}
SUBR(sAtan) {
    needArgs(a, 1, 2);
    // With two arguments the signs of both choose the quadrant: (atan 1 -1) is about 2.356, where
    // the quotient alone would give -0.785. A zero second argument is allowed.
    if (a->cdr) return mkReal(std::atan2(num(a->car), num(arg(a, 1))));
    return mkReal(std::atan(num(a->car)));
}
SUBR(sExpt) {
    needArgs(a, 2, 2);
    num(a->car);
    num(arg(a, 1));
    // Integers stay integers only for an exponent of zero or more; (expt 2 -1) goes to pow and
    // gives 0.5.
    if (a->car->k == K::Int && arg(a, 1)->k == K::Int && arg(a, 1)->i >= 0) {
        long long r = 1, b = a->car->i;
        for (std::int32_t i = 0; i < arg(a, 1)->i && i < 64; ++i)
            r = static_cast<std::int32_t>(static_cast<std::uint32_t>(r * b));
        return mkInt(r);
    }
    return mkReal(std::pow(num(a->car), num(arg(a, 1))));
}
SUBR(sMinusp) {
    needArgs(a, 1, 1);
    return boolv(num(a->car) < 0);
}
SUBR(sZerop) {
    needArgs(a, 1, 1);
    return boolv(num(a->car) == 0);
}
SUBR(sNumberp) {
    needArgs(a, 1, 1);
    return boolv(isNum(a->car));
}
SUBR(sCar) {
    needArgs(a, 1, 1);
    Val l = listArg(a->car);
    // The car of nil is nil, as is the cdr, so programs can walk past the end of a list.
    return l ? l->car : nullptr;
}
SUBR(sCdr) {
    needArgs(a, 1, 1);
    Val l = listArg(a->car);
    return l ? l->cdr : nullptr;
}
// c[ad]{2,4}r.
Val cxr(const Val& a, const wchar_t* path) {
    needArgs(a, 1, 1);
    Val v = a->car;
    // The letters apply from right to left. For CADR the path is AD: D turns (1 2 3) into (2 3),
    // then A gives 2. Reaching nil on the way gives nil.
    for (int i = static_cast<int>(std::wcslen(path)) - 1; i >= 0; --i) {
        v = listArg(v);
        if (!v) return nullptr;
        v = path[i] == L'A' ? v->car : v->cdr;
    }
    return v;
}
SUBR(sCons) {
    needArgs(a, 2, 2);
    return cons(a->car, arg(a, 1));
}
SUBR(sList) {
    // The evaluated arguments already form the list asked for.
    return a;
}
SUBR(sNth) {
    needArgs(a, 2, 2);
    std::int32_t n = integer(a->car);
    Val l = listArg(arg(a, 1));
    if (n < 0) return nullptr;
    // Counts from zero. Running off the end or into a dotted tail gives nil.
    for (; l && n > 0; --n) {
        l = l->cdr;
        if (l && l->k != K::Cons) return nullptr;
    }
    return l ? l->car : nullptr;
}
SUBR(sAssoc) {
    needArgs(a, 2, 2);
    // Keys are compared with equal and not eq, so strings and lists can serve as keys. Elements
    // that are not pairs are passed over.
    for (Val l = listArg(arg(a, 1)); l && l->k == K::Cons; l = l->cdr)
        if (isCons(l->car) && lispEqual(l->car->car, a->car, 0, 0)) return l->car;
    return nullptr;
}
SUBR(sAppend) {
    ListBuilder lb;
    for (Val c = a; c; c = c->cdr) {
        Val l = listArg(c->car);
        // The last list is not copied but linked behind the copies of the others. lb.tail is a
        // cell made in this call, so no argument is changed by the linking.
        if (!c->cdr) {
            if (lb.tail)
                lb.tail->cdr = l;
            else
                lb.head = l;
            break;
        }
        for (; l && l->k == K::Cons; l = l->cdr)
            lb.add(l->car);
    }
    return lb.head;
}
SUBR(sLength) {
    needArgs(a, 1, 1);
    int n = 0;
    for (Val l = listArg(a->car); l && l->k == K::Cons; l = l->cdr)
        ++n;
    return mkInt(n);
}
SUBR(sReverse) {
    needArgs(a, 1, 1);
    Val r;
    // Putting each element in front of the result reverses the order in a single walk.
    for (Val l = listArg(a->car); l && l->k == K::Cons; l = l->cdr)
        r = cons(l->car, r);
    return r;
}
SUBR(sMember) {
    needArgs(a, 2, 2);
    // Gives the rest of the list from the match on, sharing its cells, and not just the element.
    for (Val l = listArg(arg(a, 1)); l && l->k == K::Cons; l = l->cdr)
        if (lispEqual(l->car, a->car, 0, 0)) return l;
    return nullptr;
}
SUBR(sLast) {
    needArgs(a, 1, 1);
    Val l = listArg(a->car);
    while (l && isCons(l->cdr))
        l = l->cdr;
    return l ? l->car : nullptr;
}
SUBR(sSubst) {
    needArgs(a, 3, 3);
    ListBuilder lb;
    // Replaces matching elements of the list itself; matches inside nested lists are left as they
    // are.
    for (Val l = listArg(arg(a, 2)); l && l->k == K::Cons; l = l->cdr)
        lb.add(lispEqual(l->car, arg(a, 1), 0, 0) ? a->car : l->car);
    return lb.head;
}
SUBR(sEq) {
    needArgs(a, 2, 2);
    return boolv(eq(a->car, arg(a, 1)));
}
SUBR(sEqual) {
    needArgs(a, 2, 3);
    // The optional third argument is the fuzz for numbers, at any depth of the lists.
    return boolv(lispEqual(a->car, arg(a, 1), a->cdr->cdr ? num(arg(a, 2)) : 0.0, 0));
}
SUBR(sNull) {
    needArgs(a, 1, 1);
    return boolv(!a->car);
}
SUBR(sAtom) {
    needArgs(a, 1, 1);
    return boolv(!isCons(a->car));
}
SUBR(sListp) {
    needArgs(a, 1, 1);
    return boolv(!a->car || isCons(a->car));
}
SUBR(sBoundp) {
    needArgs(a, 1, 1);
    if (!a->car) return nullptr;
    if (a->car->k != K::Sym) fail(L"bad argument type: symbolp " + show(a->car, true));
    return boolv(isBound(in, a->car->s));
}
SUBR(sType) {
    needArgs(a, 1, 1);
    const Val& v = a->car;
    if (!v) return nullptr;
    switch (v->k) {
    case K::Int:
        return mkSym(L"INT");
    case K::Real:
        return mkSym(L"REAL");
    case K::Str:
        return mkSym(L"STR");
    case K::Sym:
        return mkSym(L"SYM");
    case K::Cons:
        return mkSym(L"LIST");
    case K::Func:
        return mkSym(L"USUBR");
    // A function from a module is told apart by the mark builtinValue put in i.
    case K::Subr:
        return mkSym(v->i == 1 ? L"EXRXSUBR" : L"SUBR");
    case K::File:
        return mkSym(L"FILE");
    case K::Caught:
        return mkSym(L"VL-CATCH-ALL-APPLY-ERROR");
    case K::Ename:
        return mkSym(L"ENAME");
    case K::PickSet:
        return mkSym(L"PICKSET");
    }
    return nullptr;
}
Val callFn(Interp& in, const Val& f, const Val& args) {
    // Calls what apply, mapcar and the vl- functions are given: a name, a function value or a
    // quoted lambda list. Names are searched in the order eval uses, and special forms are not
    // found, since their arguments would already be evaluated.
    if (f && f->k == K::Sym) {
        Val v = in.get(f->s);
        if (Interp::callable(v)) return in.apply(v, args);
        auto it = builtins().find(f->s);
        if (it != builtins().end() && !it->second.special) return in.callSubr(it->second.fn, args);
        if (detail::IsExternal(f->s)) return in.callExternal(f->s, args);
        fail(L"no function definition: " + f->s);
    }
    if (f && (f->k == K::Func || f->k == K::Subr)) return in.apply(f, args);
    if (isCons(f) && isSym(f->car, L"LAMBDA")) return in.apply(in.makeLambda(f->cdr, L"LAMBDA"), args);
    fail(L"bad function: " + show(f, true));
}
SUBR(sApply) {
    needArgs(a, 2, 2);
    return callFn(in, a->car, listArg(arg(a, 1)));
}
SUBR(sMapcar) {
    needArgs(a, 2, -1);
    std::vector<Val> lists;
    for (Val c = a->cdr; c; c = c->cdr)
        lists.push_back(listArg(c->car));
    ListBuilder out;
    while (true) {
        ListBuilder args;
        for (auto& l : lists) {
            // Stops when any list runs out, so the shortest decides the length. Arguments gathered
            // for the unfinished round are dropped.
            if (!l || l->k != K::Cons) return out.head;
            args.add(l->car);
            l = l->cdr;
        }
        // A built-in called by name does not pass through eval, so the round counts its own step;
        // otherwise a long list could not be cancelled.
        in.tick();
        out.add(callFn(in, a->car, args.head));
    }
}
SUBR(sEval) {
    needArgs(a, 1, 1);
    // The argument was evaluated once on the way in, and this evaluates the outcome again.
    return in.eval(a->car);
}
SUBR(sRead) {
    needArgs(a, 0, 1);
    if (!a) return nullptr;
    Reader r(str(a->car));
    Val v;
    // Takes the first expression in the text and ignores what follows; text with none gives nil.
    return r.next(v) ? v : nullptr;
}
// Strings.
SUBR(sStrcat) {
    std::wstring s;
    for (Val c = a; c; c = c->cdr) {
        s += str(c->car);
        // Checked after each piece, so a long list of arguments stops early and not only in mkStr.
        if (s.size() > kMaxString) fail(L"string too long");
    }
    return mkStr(std::move(s));
}
SUBR(sSubstr) {
    needArgs(a, 2, 3);
    const std::wstring& s = str(a->car);
    std::int32_t start = integer(arg(a, 1));
    if (start < 1) fail(L"bad argument value: positive " + std::to_wstring(start));
    if (static_cast<size_t>(start) > s.size()) return mkStr(L"");
    size_t len = std::wstring::npos;
    if (a->cdr->cdr) {
        std::int32_t l = integer(arg(a, 2));
        if (l < 0) fail(L"bad argument value: non-negative " + std::to_wstring(l));
        len = static_cast<size_t>(l);
    }
    // Positions count from 1: (substr "abcde" 2 3) takes three characters from index 1 and gives
    // "bcd". Without a length the rest of the string is taken.
    return mkStr(s.substr(static_cast<size_t>(start - 1), len));
}
SUBR(sStrlen) {
    size_t n = 0;
    for (Val c = a; c; c = c->cdr)
        n += str(c->car).size();
    return mkInt(static_cast<long long>(n));
}
SUBR(sItoa) {
    needArgs(a, 1, 1);
    return mkStr(std::to_wstring(integer(a->car)));
}
SUBR(sAtoi) {
    needArgs(a, 1, 1);
    const std::wstring& s = str(a->car);
    // Reads the leading digits and ignores the rest, so "12ab" gives 12 and "ab" gives 0.
    long long v = std::wcstoll(s.c_str(), nullptr, 10);
    return mkInt(v);
}
SUBR(sAtof) {
    needArgs(a, 1, 1);
    return mkReal(std::wcstod(str(a->car).c_str(), nullptr));
}
SUBR(sRtos) {
    needArgs(a, 1, 3);
    // -1 stands for an argument not given and is passed on for the conversion to settle; sAngtos
    // and sDistof do the same.
    int mode = a->cdr ? integer(arg(a, 1)) : -1;
    int prec = a->cdr && a->cdr->cdr ? integer(arg(a, 2)) : -1;
    wchar_t buf[128];
    if (acdbRToS(num(a->car), mode, prec, buf, 128) != RTNORM)
        fail(L"bad argument value: mode " + std::to_wstring(mode));
    return mkStr(buf);
}
SUBR(sAngtos) {
    needArgs(a, 1, 3);
    int mode = a->cdr ? integer(arg(a, 1)) : -1;
    int prec = a->cdr && a->cdr->cdr ? integer(arg(a, 2)) : -1;
    wchar_t buf[128];
    if (acdbAngToS(num(a->car), mode, prec, buf, 128) != RTNORM)
        fail(L"bad argument value: mode " + std::to_wstring(mode));
    return mkStr(buf);
}
SUBR(sDistof) {
    needArgs(a, 1, 2);
    double v;
    if (acdbDisToF(str(a->car).c_str(), a->cdr ? integer(arg(a, 1)) : -1, &v) != RTNORM) return nullptr;
    return mkReal(v);
}
SUBR(sStrcase) {
    needArgs(a, 1, 2);
    std::wstring s = str(a->car);
    bool lower = a->cdr && arg(a, 1);
    // Any second argument but nil asks for lower case; otherwise the text is raised to upper case.
    for (auto& c : s)
        c = static_cast<wchar_t>(lower ? std::towlower(c) : std::towupper(c));
    return mkStr(s);
}
SUBR(sAscii) {
    needArgs(a, 1, 1);
    const std::wstring& s = str(a->car);
    return mkInt(s.empty() ? 0 : s[0]);
}
SUBR(sChr) {
    needArgs(a, 1, 1);
    std::int32_t c = integer(a->car);
    // Codes outside 1 to 0x10FFFF give an empty string and no error.
    if (c <= 0 || c > 0x10FFFF) return mkStr(L"");
    return mkStr(std::wstring(1, static_cast<wchar_t>(c)));
}
SUBR(sWcmatch) {
    needArgs(a, 2, 2);
    return boolv(acutWcMatch(str(a->car).c_str(), str(arg(a, 1)).c_str()) == RTNORM);
}
SUBR(sToString) {
    needArgs(a, 1, 1);
    return mkStr(show(a->car, false));
}
// Output.
struct LispFile;
LispFile* outFile(const Val& a, int i);
void writeTo(LispFile* f, const std::wstring& text);
SUBR(sPrinc) {
    needArgs(a, 0, 2);
    // A symbol with an empty name prints as nothing, so a function that ends in (princ) leaves no
    // value on the command line.
    if (!a) return mkSym(L"");
    writeTo(outFile(a, 1), show(a->car, false));
    return a->car;
}
SUBR(sPrin1) {
    needArgs(a, 0, 2);
    if (!a) return mkSym(L"");
    writeTo(outFile(a, 1), show(a->car, true));
    return a->car;
}
SUBR(sPrint) {
    needArgs(a, 0, 2);
    if (!a) return mkSym(L"");
    // print puts a line break before the value and a blank after it; prin1 writes the same text
    // bare.
    writeTo(outFile(a, 1), L"\n" + show(a->car, true) + L" ");
    return a->car;
}
SUBR(sTerpri) {
    acutPrintfText(L"\n");
    return nullptr;
}
SUBR(sPrompt) {
    needArgs(a, 1, 1);
    acutPrintfText(str(a->car).c_str());
    return nullptr;
}
SUBR(sLoad) {
    needArgs(a, 1, 2);
    const std::wstring& name = str(a->car);
    checkPath(name);
    std::wstring path = resolveLoadPath(name);
    std::wstring text, why = L"not found";
    if (path.empty() || !readTextFile(path, text, why)) {
        // The second argument replaces the error only when the file is missing or cannot be read.
        // An error raised by the code in the file still reaches the caller.
        if (a->cdr) return arg(a, 1);
        fail(L"LOAD failed: \"" + name + L"\": " + why);
    }
    // Ends a file that loads itself, directly or through others.
    if (in.loadDepth > 16) fail(L"LOAD nested too deep: \"" + name + L"\"");
    ++in.loadDepth;
    struct Dec {
        int& d;
        ~Dec() { --d; }
    } dec{in.loadDepth};
    Reader reader(text);
    Val x, last;
    // Read and evaluated in turn, so when a later expression is malformed the earlier ones have
    // already run.
    while (reader.next(x))
        last = in.eval(x);
    return last;
}
SUBR(sFindfile) {
    needArgs(a, 1, 1);
    checkPath(str(a->car));
    wchar_t buf[4096];
    if (acedFindFile(str(a->car).c_str(), buf, 4096) != RTNORM) return nullptr;
    return mkStr(buf);
}
SUBR(sUndefun) {
    needArgs(a, 1, 1);
    std::wstring name = a->car && a->car->k == K::Sym ? a->car->s : detail::Upper(str(a->car));
    bool had = in.get(name) != nullptr;
    // Removes the program's binding only; a built-in of that name becomes visible again.
    in.globals.erase(name);
    return boolv(had);
}
Val lispCommand(const Val& a);
SUBR(sCommand) {
    return lispCommand(a);
}
SUBR(sPolar) {
    needArgs(a, 3, 3);
    double p[3], r[3];
    getPointArg(a->car, p);
    acutPolar(p, num(arg(a, 1)), num(arg(a, 2)), r);
    // The result has a z only when the given point had one.
    return pointVal(r, a->car->cdr->cdr != nullptr);
}
SUBR(sDistance) {
    needArgs(a, 2, 2);
    double p[3], q[3];
    getPointArg(a->car, p);
    getPointArg(arg(a, 1), q);
    // One flat point makes the measurement flat: from (0 0) to (3 4 12) is 5, not 13.
    if (!a->car->cdr->cdr || !arg(a, 1)->cdr->cdr) p[2] = q[2] = 0;
    return mkReal(acutDistance(p, q));
}
SUBR(sAngle) {
    needArgs(a, 2, 2);
    double p[3], q[3];
    getPointArg(a->car, p);
    getPointArg(arg(a, 1), q);
    return mkReal(acutAngle(p, q));
}
SUBR(sInters) {
    needArgs(a, 4, 5);
    double p[4][3], r[3];
    for (int i = 0; i < 4; ++i)
        getPointArg(arg(a, i), p[i]);
    // The crossing must lie on both segments unless a fifth argument is given and is nil; leaving
    // it out differs from passing nil.
    int onseg = argCount(a) == 5 && !arg(a, 4) ? 0 : 1;
    if (acdbInters(p[0], p[1], p[2], p[3], onseg, r) != RTNORM) return nullptr;
    return pointVal(r, true);
}
SUBR(sExit) {
    // Leaves by way of an ordinary error, so functions unwind, variables are restored and *error*
    // runs.
    fail(L"quit / exit abort");
}

// ---------------------------------------------------------------------------
// The evaluator's own stack, and the commands a program started.

// The evaluator runs on a stack of its own (kDeepStackBytes); a recursion
// stops with an error when a reserve below is reached (fiber.h). A simple
// user function takes well under 1 KB of it a level (1.5 KB with the
// sanitizers), so ordinary programs recurse hundreds of thousands deep (tens
// of thousands with the sanitizers).
constexpr std::size_t kCommandStackBytes = 64u << 20;
// A run that went deeper than this gives the stack's pages back.
constexpr std::ptrdiff_t kTrimAfterBytes = 16 << 20;

// Runs a job on the evaluator's stack and counts how deep evaluations are nested.
// finishLispCommand and report() tell the outermost evaluation by that count, so entry points that
// evaluate must come through here.
template <class F> void onLispStack(F&& job) {
    ++tLispNesting;
    struct Nest {
        ~Nest() { --tLispNesting; }
    } nest;
    // Already on a fiber, that of the evaluator or of a command: the job runs on the stack at
    // hand, and the cancel flag stays as it is for the evaluation around it.
    if (detail::Fiber::Current()) {
        job();
        return;
    }
    // Made at the first use on each thread and kept for later runs.
    thread_local std::unique_ptr<detail::Fiber> stack;
    if (!stack) stack = std::make_unique<detail::Fiber>(detail::kDeepStackBytes);
    // A cancel left over from an earlier run must not end this one.
    gCancelRequested = false;
    ++gEvaluationsRunning;
    struct Running {
        ~Running() { --gEvaluationsRunning; }
    } running;
    tStackLowWater = nullptr;
    stack->Start([&] { job(); });
    if (tStackLowWater && stack->Top() - tStackLowWater > kTrimAfterBytes) stack->Trim();
}

// A command started by (command ...) that asked for more than the call
// gave: it waits on its own stack for the program's next call.
struct LispCommand {
    detail::Fiber fiber{kCommandStackBytes};
    size_t frame = 0;   // its frame of supplied answers
    int level = 0;      // the evaluation that started it
    int rc = RTNORM;
    bool waiting = true; // false: the user answers what it asks next
    bool cancel = false;
};
thread_local std::unique_ptr<LispCommand> tLispCommand;

// Runs (or resumes) the command until it asks again or ends; its result
// code once it ended, RTNORM while it waits.
int driveLispCommand(bool start, const std::vector<std::wstring>& answers) {
    LispCommand& c = *tLispCommand;
    try {
        if (start) {
            // answers is captured by value, because the command can go on running after the
            // caller's list is gone.
            c.fiber.Start([&c, answers] {
                // RunCommandAnswers has not yet supplied its answers, so the frame it is about to
                // add is one more than the present depth. Later answers and
                // WaitForLispCommandAnswers find the command by this number.
                c.frame = detail::SuppliedDepth() + 1;
                c.rc = detail::RunCommandAnswers(answers);
            });
        } else {
            c.fiber.Resume();
        }
    } catch (...) {
        // A command that threw is over; dropping it lets the next (command) start a new one.
        tLispCommand.reset();
        throw;
    }
    if (c.fiber.Running()) return RTNORM;
    // Copied out first, as the reset destroys the object c refers to.
    int rc = c.rc;
    tLispCommand.reset();
    return rc;
}

void finishLispCommand(bool cancel) {
    LispCommand* c = tLispCommand.get();
    // An evaluation finishes only the command started at its own nesting level, and not from
    // inside that command. A nested evaluation that ends therefore leaves the outer program's
    // command waiting.
    if (!c || c->fiber.Inside() || c->level != tLispNesting) return;
    // With waiting off, WaitForLispCommandAnswers no longer yields, so further prompts go to the
    // user.
    c->waiting = false;
    c->cancel = cancel;
    try {
        driveLispCommand(false, {});
    } catch (...) {
        // When cancelling, an error is already being reported and a second one from the command is
        // dropped. Otherwise it goes up to the evaluation.
        if (!cancel) throw;
    }
}

// The evaluator's part of (command ...).
Val lispCommand(const Val& a) {
    std::vector<std::wstring> answers;
    {
        resbuf* rb = toRbChain(a);
        // Lists of numbers went in as points; the rest as they are.
        bool ok = detail::CommandAnswers(rb, answers);
        acutRelRb(rb);
        if (!ok) fail(L"command failed");
    }
    int rc = RTNORM;
    LispCommand* c = tLispCommand.get();
    // A command waits and this call comes from outside it, so the arguments are its next answers.
    if (c && !c->fiber.Inside()) {
        // The waiting command takes these answers; none cancel it.
        if (answers.empty()) c->cancel = true;
        // The answers must be in the command's frame before it is resumed, since it looks there
        // first on waking.
        detail::AppendSupplied(c->frame, answers);
        bool cancelling = answers.empty();
        rc = driveLispCommand(false, {});
        // The result code of a cancel the program asked for itself is not treated as an error.
        if (cancelling) return nullptr;
    } else if (answers.empty()) {
        return nullptr;
    } else if (c) {
        // A command's own LISP: its commands run as they come.
        rc = detail::RunCommandAnswers(answers);
    } else {
        tLispCommand = std::make_unique<LispCommand>();
        // Set before the command starts, because its first prompt already compares the level.
        tLispCommand->level = tLispNesting;
        rc = driveLispCommand(true, answers);
    }
    // Esc in the command ends the program too, as an error with the host's wording.
    if (rc == RTCAN) fail(L"Function cancelled");
    if (rc != RTNORM) fail(L"command failed");
    return nullptr;
}

// ---------------------------------------------------------------------------
// Built-in functions as values.
Val builtinValue(const std::wstring& name) {
    static std::map<std::wstring, Val>& made = *new std::map<std::wstring, Val>;
    auto it = builtins().find(name);
    if (it != builtins().end()) {
        // One cell is kept for each built-in, so two mentions of the same function are eq. It is
        // made without mk(), so the limits do not stand in its way.
        Val& v = made[name];
        if (!v) {
            v = std::make_shared<Cell>(K::Subr);
            v->s = name;
            v->fn = it->second.fn;
            v->special = it->second.special;
        }
        return v;
    }
    if (!detail::IsExternal(name)) return nullptr;
    // A host or module function gets a new cell at each mention, and the name is looked up again
    // when it is called.
    Val v = mk(K::Subr);
    v->s = name;
    v->i = detail::IsModuleFunction(name) ? 1 : 0;
    return v;
}

bool isBound(Interp& in, const std::wstring& name) {
    // T has no entry in the table and is added here as bound.
    return in.value(name) != nullptr || name == L"T";
}

SUBR(sAtomsFamily) {
    needArgs(a, 1, 2);
    std::int32_t format = integer(a->car);
    if (format != 0 && format != 1) fail(L"bad argument value: " + show(a->car, true));
    auto item = [&](const std::wstring& name) { return format == 0 ? mkSym(name) : mkStr(name); };
    ListBuilder out;
    if (a->cdr) {
        for (Val c = listArg(arg(a, 1)); c && c->k == K::Cons; c = c->cdr) {
            std::wstring name = detail::Upper(str(c->car));
            // With a list of names the result keeps their order and puts nil where a name is not
            // bound.
            out.add(isBound(in, name) ? item(name) : nullptr);
        }
        return out.head;
    }
    std::vector<std::wstring> names;
    for (const auto& g : in.globals)
        names.push_back(g.first);
    for (const auto& b : builtins())
        names.push_back(b.first);
    for (auto& e : detail::ExternalNames())
        names.push_back(std::move(e));
    names.push_back(L"T");
    std::sort(names.begin(), names.end());
    // A name can be both built in and redefined by the program. Sorting brings the copies together
    // so that unique can drop them.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const auto& n : names)
        out.add(item(n));
    return out.head;
}

// ---------------------------------------------------------------------------
// The vl- list functions.
bool truthy(Interp& in, const Val& fn, Val args) {
    return callFn(in, fn, std::move(args)) != nullptr;
}
Val one(Val v) {
    return cons(std::move(v), nullptr);
}

// A stable merge sort that stays within the items whatever the program's
// predicate answers (it may be inconsistent, or change as it runs).
void mergeSort(Interp& in, std::vector<Val>& items, const Val& fn) {
    // Works bottom up: runs of 1, 2, 4 and so on are merged in pairs from items into merged, and
    // the two are swapped after each round.
    const size_t n = items.size();
    std::vector<Val> merged(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            // The bounds are cut to n, so a last run without a partner is simply copied. With five
            // items and width 2, lo 4 gives mid and hi both 5.
            size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                in.tick();
                // The right item goes first only when the predicate says it belongs before the
                // left one; on a tie the left stays ahead, which keeps the sort stable.
                merged[k++] = truthy(in, fn, cons(items[j], one(items[i]))) ? items[j++] : items[i++];
            }
            while (i < mid)
                merged[k++] = items[i++];
            while (j < hi)
                merged[k++] = items[j++];
        }
        items.swap(merged);
    }
}

SUBR(sVlSort) {
    needArgs(a, 2, 2);
    std::vector<Val> items;
    for (Val c = listArg(a->car); c && c->k == K::Cons; c = c->cdr)
        items.push_back(c->car);
    const Val& fn = arg(a, 1);
    mergeSort(in, items, fn);
    // The host keeps one of equal numbers and symbols next to each other.
    ListBuilder out;
    Val prev;
    bool first = true;
    for (const Val& v : items) {
        bool atomic = v && (v->k == K::Int || v->k == K::Sym);
        // For (3 1 3) sorted by < this leaves (1 3). Reals, strings and lists are kept even when
        // they are equal.
        if (!first && atomic && eq(prev, v)) continue;
        out.add(v);
        prev = v;
        first = false;
    }
    return out.head;
}
SUBR(sVlPosition) {
    needArgs(a, 2, 2);
    int i = 0;
    for (Val c = listArg(arg(a, 1)); c && c->k == K::Cons; c = c->cdr, ++i) {
        in.tick();
        if (lispEqual(c->car, a->car, 0, 0)) return mkInt(i);
    }
    return nullptr;
}
SUBR(sVlRemove) {
    needArgs(a, 2, 2);
    ListBuilder out;
    for (Val c = listArg(arg(a, 1)); c && c->k == K::Cons; c = c->cdr) {
        in.tick();
        if (!lispEqual(c->car, a->car, 0, 0)) out.add(c->car);
    }
    return out.head;
}
Val removeIf(Interp& in, const Val& a, bool keep) {
    needArgs(a, 2, 2);
    ListBuilder out;
    for (Val c = listArg(arg(a, 1)); c && c->k == K::Cons; c = c->cdr) {
        in.tick();
        // keep is the answer with which an element stays: false for vl-remove-if, true for
        // vl-remove-if-not.
        if (truthy(in, a->car, one(c->car)) == keep) out.add(c->car);
    }
    return out.head;
}
SUBR(sVlRemoveIf) {
    return removeIf(in, a, false);
}
SUBR(sVlRemoveIfNot) {
    return removeIf(in, a, true);
}
SUBR(sVlMemberIf) {
    needArgs(a, 2, 2);
    for (Val c = listArg(arg(a, 1)); c && c->k == K::Cons; c = c->cdr) {
        in.tick();
        // The result is the rest of the list from the first match, sharing its cells.
        if (truthy(in, a->car, one(c->car))) return c;
    }
    return nullptr;
}
// vl-some and vl-every: the predicate over the lists' elements side by
// side, up to the end of the shortest.
template <bool Every> Val someEvery(Interp& in, const Val& a) {
    needArgs(a, 2, -1);
    std::vector<Val> lists;
    for (Val c = a->cdr; c; c = c->cdr)
        lists.push_back(listArg(c->car));
    while (true) {
        ListBuilder args;
        for (auto& l : lists) {
            // A list running out settles the answer: nothing was found for vl-some, nothing failed
            // for vl-every. With empty lists that gives nil and T.
            if (!l || l->k != K::Cons) return Every ? T() : nullptr;
            args.add(l->car);
            l = l->cdr;
        }
        in.tick();
        Val r = callFn(in, a->car, args.head);
        if (Every && !r) return nullptr;
        // vl-some answers with the predicate's own value, while vl-every gives T.
        if (!Every && r) return r;
    }
}
SUBR(sVlSome) {
    return someEvery<false>(in, a);
}
SUBR(sVlEvery) {
    return someEvery<true>(in, a);
}
SUBR(sVlConsp) {
    needArgs(a, 1, 1);
    return boolv(isCons(a->car));
}
SUBR(sVlListLength) {
    needArgs(a, 1, 1);
    int n = 0;
    Val c = listArg(a->car);
    for (; c && c->k == K::Cons; c = c->cdr)
        ++n;
    return c ? nullptr : mkInt(n); // a dotted list has no length
}
SUBR(sAcadStrlsort) {
    needArgs(a, 1, 1);
    std::vector<Val> items;
    for (Val c = listArg(a->car); c && c->k == K::Cons; c = c->cdr) {
        // Each element is checked before the sort, so the comparison may read the text of any
        // pair.
        str(c->car);
        items.push_back(c->car);
    }
    std::stable_sort(items.begin(), items.end(), [](const Val& x, const Val& y) { return x->s < y->s; });
    ListBuilder out;
    for (auto& v : items)
        out.add(v);
    return out.head;
}

// ---------------------------------------------------------------------------
// The vl- string functions.
std::int32_t startArg(const Val& a, int i) {
    // Missing and nil both mean from the start. A negative number is refused because the callers
    // turn it into an unsigned position.
    if (argCount(a) <= i || !arg(a, i)) return 0;
    std::int32_t s = integer(arg(a, i));
    if (s < 0) fail(L"bad argument value: non-negative " + std::to_wstring(s));
    return s;
}
SUBR(sVlStringSearch) {
    needArgs(a, 2, 3);
    const std::wstring& pattern = str(a->car);
    const std::wstring& s = str(arg(a, 1));
    size_t at = s.find(pattern, static_cast<size_t>(startArg(a, 2)));
    // Positions count from 0, unlike those of substr.
    return at == std::wstring::npos ? nullptr : mkInt(static_cast<long long>(at));
}
SUBR(sVlStringSubst) {
    needArgs(a, 3, 4);
    const std::wstring& with = str(a->car);
    const std::wstring& pattern = str(arg(a, 1));
    std::wstring s = str(arg(a, 2));
    size_t at = s.find(pattern, static_cast<size_t>(startArg(a, 3)));
    // Replaces the first match from the start position on; later ones stay.
    if (at != std::wstring::npos) s.replace(at, pattern.size(), with);
    return mkStr(std::move(s));
}
SUBR(sVlStringPosition) {
    needArgs(a, 2, 4);
    std::int32_t code = integer(a->car);
    const std::wstring& s = str(arg(a, 1));
    size_t start = static_cast<size_t>(startArg(a, 2));
    bool fromEnd = argCount(a) > 3 && arg(a, 3);
    if (fromEnd) {
        // Testing before the decrement lets the loop reach index 0 without the unsigned counter
        // going below it. Places before start are not searched.
        for (size_t i = s.size(); i-- > start;)
            if (s[i] == static_cast<wchar_t>(code)) return mkInt(static_cast<long long>(i));
        return nullptr;
    }
    size_t at = s.find(static_cast<wchar_t>(code), start);
    return at == std::wstring::npos ? nullptr : mkInt(static_cast<long long>(at));
}
Val trimmed(const Val& a, bool left, bool right) {
    needArgs(a, 2, 2);
    const std::wstring& set = str(a->car);
    const std::wstring& s = str(arg(a, 1));
    size_t b = 0, e = s.size();
    // The first argument is a set of characters, not a prefix. Keeping b and e from crossing gives
    // an empty string when everything is trimmed.
    while (left && b < e && set.find(s[b]) != std::wstring::npos)
        ++b;
    while (right && e > b && set.find(s[e - 1]) != std::wstring::npos)
        --e;
    return mkStr(s.substr(b, e - b));
}
SUBR(sVlStringTrim) {
    return trimmed(a, true, true);
}
SUBR(sVlStringLeftTrim) {
    return trimmed(a, true, false);
}
SUBR(sVlStringRightTrim) {
    return trimmed(a, false, true);
}
SUBR(sVlStringToList) {
    needArgs(a, 1, 1);
    ListBuilder out;
    for (wchar_t c : str(a->car))
        out.add(mkInt(static_cast<long long>(c)));
    return out.head;
}
SUBR(sVlListToString) {
    needArgs(a, 1, 1);
    std::wstring s;
    for (Val c = listArg(a->car); c && c->k == K::Cons; c = c->cdr) {
        std::int32_t code = integer(c->car);
        // Zero is refused too, so a null character does not get into the string.
        if (code <= 0 || code > 0x10FFFF) fail(L"bad argument value: " + show(c->car, true));
        s += static_cast<wchar_t>(code);
    }
    return mkStr(std::move(s));
}
SUBR(sVlPrin1ToString) {
    needArgs(a, 1, 1);
    return mkStr(show(a->car, true));
}
const Val& symbolArg(const Val& v) {
    if (!v || v->k != K::Sym) fail(L"bad argument type: symbolp " + show(v, true));
    return v;
}
SUBR(sVlSymbolName) {
    needArgs(a, 1, 1);
    return mkStr(symbolArg(a->car)->s);
}
SUBR(sVlSymbolValue) {
    needArgs(a, 1, 1);
    const Val& s = symbolArg(a->car);
    // T answers itself, as it has no binding to look up.
    return s->s == L"T" ? s : in.value(s->s);
}

// File names: the part after the last folder separator (or drive).
size_t nameStart(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? 0 : cut + 1;
}
SUBR(sVlFilenameBase) {
    needArgs(a, 1, 1);
    const std::wstring& p = str(a->car);
    std::wstring name = p.substr(nameStart(p));
    size_t dot = name.find_last_of(L'.');
    // Only the last dot counts, so "a.b.dwg" gives "a.b". A name that begins with its only dot is
    // taken as having no extension.
    return mkStr(dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot));
}
SUBR(sVlFilenameExtension) {
    needArgs(a, 1, 1);
    const std::wstring& p = str(a->car);
    std::wstring name = p.substr(nameStart(p));
    size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos || dot == 0) return nullptr;
    return mkStr(name.substr(dot));
}
SUBR(sVlFilenameDirectory) {
    needArgs(a, 1, 1);
    const std::wstring& p = str(a->car);
    size_t start = nameStart(p);
    if (start == 0) return mkStr(L"");
    // "C:\a\b.dwg" gives "C:\a"; "C:\b.dwg" gives "C:".
    size_t end = start - 1;
    // For "C:b.dwg" the cut falls on the colon, which belongs to the drive and is kept: the result
    // is "C:".
    if (p[end] == L':') ++end;
    return mkStr(p.substr(0, end));
}

// (vl-directory-files [folder pattern kind]): the names in the folder that
// match the pattern (the platform's file search: "*" and "?", case ignored),
// in name order; kind -1 folders only, 1 files only, else both.
SUBR(sVlDirectoryFiles) {
    needArgs(a, 0, 3);
    std::wstring dir = argCount(a) > 0 && a->car ? str(a->car) : L".";
    std::wstring pattern = argCount(a) > 1 && arg(a, 1) ? str(arg(a, 1)) : L"*.*";
    std::int32_t kind = argCount(a) > 2 && arg(a, 2) ? integer(arg(a, 2)) : 0;
    if (dir.empty()) dir = L".";
    // The separator is added only when the folder does not end in one, since the pattern is
    // appended directly.
    if (!platform::IsPathSeparator(dir.back())) dir += L'\\';
    checkPath(dir + pattern);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFile((dir + pattern).c_str(), &found);
    // A search that finds nothing, or a folder that is not there, gives nil.
    if (search == INVALID_HANDLE_VALUE) return nullptr;
    ListBuilder out;
    // Closes the search also when a cancel or a memory error is thrown from the loop.
    struct Close {
        HANDLE h;
        ~Close() { FindClose(h); }
    } close{search};
    do {
        in.tick();
        bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if ((kind < 0 && !folder) || (kind > 0 && folder)) continue;
        out.add(mkStr(found.cFileName));
    } while (FindNextFile(search, &found));
    return out.head;
}

// ---------------------------------------------------------------------------
// Errors as values.
SUBR(sVlCatchAllApply) {
    needArgs(a, 2, 2);
    Val args = listArg(arg(a, 1));
    int depth = in.depth;
    try {
        // By the time an error reaches the handlers below, the bindings of the functions it passed
        // through have been undone.
        return callFn(in, a->car, args);
    } catch (const LispError& e) {
        if (e.ends) throw;
        in.depth = depth;
        // The message is kept in the error value for vl-catch-all-error-message. Exceptions other
        // than LispError are not caught here and go up to run().
        Val err = mk(K::Caught);
        err->s = e.message;
        return err;
    }
}
SUBR(sVlCatchAllErrorP) {
    needArgs(a, 1, 1);
    return boolv(a->car && a->car->k == K::Caught);
}
SUBR(sVlCatchAllErrorMessage) {
    needArgs(a, 1, 1);
    if (!a->car || a->car->k != K::Caught)
        fail(L"bad argument type: vl-catch-all-apply-error-p " + show(a->car, true));
    return mkStr(a->car->s);
}

// ---------------------------------------------------------------------------
// Integers and bits.
SUBR(sGcd) {
    needArgs(a, 2, 2);
    long long x = integer(a->car), y = integer(arg(a, 1));
    if (x <= 0) fail(L"bad argument value: positive " + std::to_wstring(x));
    if (y <= 0) fail(L"bad argument value: positive " + std::to_wstring(y));
    // For 12 and 18 the pair goes (18,12), (12,6), (6,0), and 6 is the result.
    while (y) {
        long long t = x % y;
        x = y;
        y = t;
    }
    return mkInt(x);
}
// Each bit of the result from the operator's bit for the pair of argument
// bits: 8 for 0 0, 4 for 0 1, 2 for 1 0, 1 for 1 1 (1 AND, 6 XOR, 7 OR).
SUBR(sBoole) {
    needArgs(a, 2, -1);
    // Four bits of the operator are used, one for each pair. With operator 6 on 5 and 3, the
    // second bit gives 4 and the third gives 2, together 6. Further arguments are combined with
    // the result so far.
    std::uint32_t op = static_cast<std::uint32_t>(integer(a->car)) & 15;
    std::uint32_t acc = static_cast<std::uint32_t>(integer(arg(a, 1)));
    for (Val c = a->cdr->cdr; c; c = c->cdr) {
        std::uint32_t v = static_cast<std::uint32_t>(integer(c->car)), r = 0;
        if (op & 1) r |= acc & v;
        if (op & 2) r |= acc & ~v;
        if (op & 4) r |= ~acc & v;
        if (op & 8) r |= ~acc & ~v;
        acc = r;
    }
    return mkInt(static_cast<std::int32_t>(acc));
}
SUBR(sBitNot) {
    needArgs(a, 1, 1);
    return mkInt(~integer(a->car));
}
Val bits(const Val& a, bool orBits) {
    std::uint32_t acc = 0;
    bool first = true;
    for (Val c = a; c; c = c->cdr) {
        std::uint32_t v = static_cast<std::uint32_t>(integer(c->car));
        // The first argument is taken as it is, because an AND that began from 0 would stay 0.
        // Without arguments the result is 0.
        acc = first ? v : orBits ? acc | v : acc & v;
        first = false;
    }
    return mkInt(static_cast<std::int32_t>(acc));
}
SUBR(sLogand) {
    return bits(a, false);
}
SUBR(sLogior) {
    return bits(a, true);
}
SUBR(sLsh) {
    needArgs(a, 0, 2);
    std::uint32_t v = a ? static_cast<std::uint32_t>(integer(a->car)) : 0;
    std::int32_t n = argCount(a) > 1 ? integer(arg(a, 1)) : 0;
    // Shifting a 32-bit value by 32 or more is undefined in C++, so those counts are answered
    // here.
    if (n >= 32 || n <= -32) return mkInt(0);
    // The shift is unsigned, so zeros come in from the left: (lsh -1 -28) is 15.
    v = n >= 0 ? v << n : v >> -n;
    return mkInt(static_cast<std::int32_t>(v));
}
SUBR(sVer) {
    needArgs(a, 0, 1);
    return mkStr(L"Visual LISP 2007 (zh)");
}

// ---------------------------------------------------------------------------
// Text files: in the ANSI code page (GBK by default), as the host's are,
// or UTF-8 after a byte-order mark; lines end in CR LF when written, LF or
// CR LF when read. What is written reaches the file when it is closed (a
// new file replaces the old one whole; appending writes the old contents
// and the new lines).
struct LispFile {
    std::wstring name;
    wchar_t mode = L'r';
    // One of in and out is set while the file is open, depending on the mode, and both are null
    // after close().
    std::FILE* in = nullptr;
    std::unique_ptr<platform::AtomicFile> out;
    bool utf8 = false;
    std::wstring line; // read ahead by read-char, with its line end as "\n"
    size_t linePos = 0;
    bool open() const { return in || out; }
    std::string encode(const std::wstring& text) const {
        std::wstring crlf;
        for (wchar_t c : text) {
            // The carriage return is added here because the file is written as bytes. A program's
            // own CR before LF is kept, so it should write plain line ends.
            if (c == L'\n') crlf += L'\r';
            crlf += c;
        }
        return utf8 ? platform::WideToUtf8(crlf) : platform::FromWide(crlf, 0);
    }
    std::wstring decode(std::string_view bytes) const {
        return utf8 ? platform::Utf8ToWide(bytes) : platform::ToWide(bytes, 0);
    }
    // The next line's bytes without its line end; false at the end.
    bool nextLine(std::string& bytes, bool& ended) {
        bytes.clear();
        ended = false;
        int ch;
        while ((ch = std::getc(in)) != EOF) {
            if (ch == '\n') {
                ended = true;
                break;
            }
            bytes += static_cast<char>(ch);
            // The bound is in bytes and allows four for each character of the longest string; it
            // also stops a file without line ends.
            if (bytes.size() > 4 * kMaxString) fail(L"string too long");
        }
        // A last line without a line end is still delivered, with ended false. The end of the file
        // right after a line end gives no further empty line.
        if (!ended && bytes.empty()) return false;
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        return true;
    }
    void close() {
        // Each pointer is cleared once dealt with, so closing twice, or closing and then
        // destroying, does nothing more.
        if (in) std::fclose(in);
        in = nullptr;
        if (out) {
            // The new contents take effect with Commit. If that fails, what was written is
            // discarded.
            if (!out->Commit()) out->Discard();
            out.reset();
        }
    }
    // A file the program forgot to close is closed, and its text written, when the last value
    // naming it goes.
    ~LispFile() { close(); }
};

// open is passed as false by close alone, so closing a file again is no error.
LispFile& fileArg(const Val& v, bool open = true) {
    if (!v || v->k != K::File) fail(L"bad argument type: streamp " + show(v, true));
    auto& f = *static_cast<LispFile*>(v->ext.get());
    if (open && !f.open()) fail(L"bad argument type: streamp " + show(v, true));
    return f;
}
// The optional file argument of the output functions.
LispFile* outFile(const Val& a, int i) {
    // Null means the command line, for a missing argument as for nil.
    if (argCount(a) <= i || !arg(a, i)) return nullptr;
    LispFile& f = fileArg(arg(a, i));
    // A file opened for reading is refused, so writeTo can use out without a check.
    if (!f.out) fail(L"bad argument type: streamp " + show(arg(a, i), true));
    return &f;
}
void writeTo(LispFile* f, const std::wstring& text) {
    if (!f) {
        acutPrintfText(text.c_str());
        return;
    }
    f->out->Write(f->encode(text));
}

SUBR(sOpen) {
    needArgs(a, 2, 2);
    const std::wstring& name = str(a->car);
    std::wstring mode = detail::Upper(str(arg(a, 1)));
    if (mode != L"R" && mode != L"W" && mode != L"A") fail(L"bad argument value: " + show(arg(a, 1), true));
    auto f = std::make_shared<LispFile>();
    f->name = name;
    f->mode = static_cast<wchar_t>(std::towlower(mode[0]));
    std::wstring why;
    std::string native = platform::MapPathChecked(name, why);
    if (!why.empty()) fail(why);
    std::error_code ec;
    // Problems of this kind answer nil, which programs test for; a refused path or an unknown mode
    // is an error.
    if (native.empty() || std::filesystem::is_directory(native, ec)) return nullptr;
    if (f->mode == L'r') {
        f->in = std::fopen(native.c_str(), "rb");
        if (!f->in) return nullptr;
        char mark[3];
        size_t n = std::fread(mark, 1, 3, f->in);
        f->utf8 = n == 3 && std::string_view(mark, 3) == "\xEF\xBB\xBF";
        // Without the mark the three bytes are part of the text, so reading starts over from the
        // beginning.
        if (!f->utf8) std::rewind(f->in);
    } else {
        std::string old;
        if (f->mode == L'a') {
            std::ifstream was(native, std::ios::binary);
            old.assign(std::istreambuf_iterator<char>(was), std::istreambuf_iterator<char>());
            // Appending goes on in the encoding the old contents announce. The mark itself is
            // among the old bytes written back below.
            f->utf8 = old.compare(0, 3, "\xEF\xBB\xBF") == 0;
        }
        f->out = std::make_unique<platform::AtomicFile>(native);
        // For "w" the old text is empty. For "a" it goes in first, as the new file replaces the
        // old one whole.
        if (!f->out->ok() || !f->out->Write(old)) return nullptr;
    }
    Val v = mk(K::File);
    v->s = name;
    v->ext = f;
    return v;
}
SUBR(sClose) {
    needArgs(a, 1, 1);
    fileArg(a->car, false).close();
    return nullptr;
}
SUBR(sReadLine) {
    needArgs(a, 0, 1);
    if (!a || !a->car) fail(L"bad argument type: streamp nil");
    LispFile& f = fileArg(a->car);
    if (!f.in) fail(L"bad argument type: streamp " + show(a->car, true));
    // read-char may have left part of a line; that remainder is this call's answer before the file
    // is read further.
    if (f.linePos < f.line.size()) {
        std::wstring rest = f.line.substr(f.linePos);
        f.line.clear();
        f.linePos = 0;
        if (!rest.empty() && rest.back() == L'\n') rest.pop_back();
        return mkStr(std::move(rest));
    }
    std::string bytes;
    bool ended;
    if (!f.nextLine(bytes, ended)) return nullptr;
    return mkStr(f.decode(bytes));
}
SUBR(sReadChar) {
    needArgs(a, 0, 1);
    if (!a || !a->car) fail(L"bad argument type: streamp nil");
    LispFile& f = fileArg(a->car);
    if (!f.in) fail(L"bad argument type: streamp " + show(a->car, true));
    // Fetches a whole line at once, since decoding needs complete multi-byte characters, and then
    // hands out one character a call.
    if (f.linePos >= f.line.size()) {
        std::string bytes;
        bool ended;
        f.line.clear();
        f.linePos = 0;
        if (!f.nextLine(bytes, ended)) return nullptr;
        f.line = f.decode(bytes);
        // The line end is handed out as code 10, whether the file had CR LF or LF.
        if (ended) f.line += L'\n';
        if (f.line.empty()) return nullptr;
    }
    return mkInt(static_cast<long long>(f.line[f.linePos++]));
}
SUBR(sWriteLine) {
    needArgs(a, 1, 2);
    const std::wstring& s = str(a->car);
    LispFile* f = outFile(a, 1);
    writeTo(f, f ? s + L"\n" : s);
    return a->car;
}
SUBR(sWriteChar) {
    needArgs(a, 1, 2);
    std::int32_t code = integer(a->car);
    if (code <= 0 || code > 0x10FFFF) fail(L"bad argument value: " + show(a->car, true));
    writeTo(outFile(a, 1), std::wstring(1, static_cast<wchar_t>(code)));
    return a->car;
}

std::map<std::wstring, Builtin>& builtins() {
    // Built on the first call, so the static CxrInit below can add to it whatever the order of
    // initialisation. Names must be in upper case, and entries must not change once programs run,
    // because symbols remember what they found.
    static std::map<std::wstring, Builtin> table = [] {
        std::map<std::wstring, Builtin> t;
        // sp enters a special form, which gets its arguments unevaluated; fn enters a function,
        // which gets their values.
        auto sp = [&](const wchar_t* n, SubrFn f) { t[n] = {f, true}; };
        auto fn = [&](const wchar_t* n, SubrFn f) { t[n] = {f, false}; };
        sp(L"QUOTE", sQuote);
        sp(L"SETQ", sSetq);
        sp(L"DEFUN", sDefun);
        sp(L"DEFUN-Q", sDefun);
        sp(L"LAMBDA", sLambda);
        sp(L"FUNCTION", sFunction);
        sp(L"PROGN", sProgn);
        sp(L"IF", sIf);
        sp(L"COND", sCond);
        sp(L"WHILE", sWhile);
        sp(L"REPEAT", sRepeat);
        sp(L"FOREACH", sForeach);
        sp(L"AND", sAnd);
        sp(L"OR", sOr);
        fn(L"SET", sSet);
        fn(L"NOT", sNot);
        fn(L"NULL", sNull);
        fn(L"+", sPlus);
        fn(L"-", sMinus);
        fn(L"*", sTimes);
        fn(L"/", sDiv);
        fn(L"1+", s1Plus);
        fn(L"1-", s1Minus);
        fn(L"=", sEqNum);
        fn(L"/=", sNotEq);
        fn(L"<", sLess);
        fn(L">", sGreater);
        fn(L"<=", sLessEq);
        fn(L">=", sGreaterEq);
        fn(L"ABS", sAbs);
        fn(L"MIN", sMin);
        fn(L"MAX", sMax);
        fn(L"REM", sRem);
        fn(L"FIX", sFix);
        fn(L"FLOAT", sFloat);
        fn(L"SQRT", sSqrt);
        fn(L"SIN", sSin);
        fn(L"COS", sCos);
        fn(L"ATAN", sAtan);
        fn(L"EXP", sExp);
        fn(L"LOG", sLog);
        fn(L"EXPT", sExpt);
        fn(L"MINUSP", sMinusp);
        fn(L"ZEROP", sZerop);
        fn(L"NUMBERP", sNumberp);
        fn(L"CAR", sCar);
        fn(L"CDR", sCdr);
        fn(L"CONS", sCons);
        fn(L"LIST", sList);
        fn(L"NTH", sNth);
        fn(L"ASSOC", sAssoc);
        fn(L"APPEND", sAppend);
        fn(L"LENGTH", sLength);
        fn(L"REVERSE", sReverse);
        fn(L"MEMBER", sMember);
        fn(L"LAST", sLast);
        fn(L"SUBST", sSubst);
        fn(L"EQ", sEq);
        fn(L"EQUAL", sEqual);
        fn(L"ATOM", sAtom);
        fn(L"LISTP", sListp);
        fn(L"BOUNDP", sBoundp);
        fn(L"TYPE", sType);
        fn(L"APPLY", sApply);
        fn(L"MAPCAR", sMapcar);
        fn(L"EVAL", sEval);
        fn(L"READ", sRead);
        fn(L"STRCAT", sStrcat);
        fn(L"SUBSTR", sSubstr);
        fn(L"STRLEN", sStrlen);
        fn(L"ITOA", sItoa);
        fn(L"ATOI", sAtoi);
        fn(L"ATOF", sAtof);
        fn(L"RTOS", sRtos);
        fn(L"ANGTOS", sAngtos);
        fn(L"DISTOF", sDistof);
        fn(L"STRCASE", sStrcase);
        fn(L"ASCII", sAscii);
        fn(L"CHR", sChr);
        fn(L"WCMATCH", sWcmatch);
        fn(L"VL-PRINC-TO-STRING", sToString);
        fn(L"PRINC", sPrinc);
        fn(L"PRIN1", sPrin1);
        fn(L"PRINT", sPrint);
        fn(L"TERPRI", sTerpri);
        fn(L"PROMPT", sPrompt);
        fn(L"LOAD", sLoad);
        fn(L"FINDFILE", sFindfile);
        fn(L"VL-ACAD-UNDEFUN", sUndefun);
        fn(L"COMMAND", sCommand);
        fn(L"VL-CMDF", sCommand);
        fn(L"POLAR", sPolar);
        fn(L"DISTANCE", sDistance);
        fn(L"ANGLE", sAngle);
        fn(L"INTERS", sInters);
        fn(L"EXIT", sExit);
        fn(L"QUIT", sExit);
        fn(L"ATOMS-FAMILY", sAtomsFamily);
        fn(L"VL-SORT", sVlSort);
        fn(L"VL-POSITION", sVlPosition);
        fn(L"VL-REMOVE", sVlRemove);
        fn(L"VL-REMOVE-IF", sVlRemoveIf);
        fn(L"VL-REMOVE-IF-NOT", sVlRemoveIfNot);
        fn(L"VL-MEMBER-IF", sVlMemberIf);
        fn(L"VL-SOME", sVlSome);
        fn(L"VL-EVERY", sVlEvery);
        fn(L"VL-CONSP", sVlConsp);
        fn(L"VL-LIST-LENGTH", sVlListLength);
        fn(L"ACAD_STRLSORT", sAcadStrlsort);
        fn(L"VL-STRING-SEARCH", sVlStringSearch);
        fn(L"VL-STRING-SUBST", sVlStringSubst);
        fn(L"VL-STRING-POSITION", sVlStringPosition);
        fn(L"VL-STRING-TRIM", sVlStringTrim);
        fn(L"VL-STRING-LEFT-TRIM", sVlStringLeftTrim);
        fn(L"VL-STRING-RIGHT-TRIM", sVlStringRightTrim);
        fn(L"VL-STRING->LIST", sVlStringToList);
        fn(L"VL-LIST->STRING", sVlListToString);
        fn(L"VL-PRIN1-TO-STRING", sVlPrin1ToString);
        fn(L"VL-SYMBOL-NAME", sVlSymbolName);
        fn(L"VL-SYMBOL-VALUE", sVlSymbolValue);
        fn(L"VL-FILENAME-BASE", sVlFilenameBase);
        fn(L"VL-FILENAME-EXTENSION", sVlFilenameExtension);
        fn(L"VL-FILENAME-DIRECTORY", sVlFilenameDirectory);
        fn(L"VL-DIRECTORY-FILES", sVlDirectoryFiles);
        fn(L"VL-CATCH-ALL-APPLY", sVlCatchAllApply);
        fn(L"VL-CATCH-ALL-ERROR-P", sVlCatchAllErrorP);
        fn(L"VL-CATCH-ALL-ERROR-MESSAGE", sVlCatchAllErrorMessage);
        fn(L"GCD", sGcd);
        fn(L"BOOLE", sBoole);
        fn(L"~", sBitNot);
        fn(L"LOGAND", sLogand);
        fn(L"LOGIOR", sLogior);
        fn(L"LSH", sLsh);
        fn(L"VER", sVer);
        fn(L"OPEN", sOpen);
        fn(L"CLOSE", sClose);
        fn(L"READ-LINE", sReadLine);
        fn(L"READ-CHAR", sReadChar);
        fn(L"WRITE-LINE", sWriteLine);
        fn(L"WRITE-CHAR", sWriteChar);
        return t;
    }();
    return table;
}

// c[ad]{2,4}r: named functions generated from their letters.
template <const wchar_t* P> Val cxrFn(Interp&, const Val& a) {
    // A table entry is a plain function pointer with no room for a path, so the path is a template
    // argument and each name gets its own function.
    return cxr(a, P);
}
// Arrays and not literals, because a string literal cannot be a template argument. The letters
// stand as in the name: AD for CADR.
constexpr wchar_t kAA[] = L"AA", kAD[] = L"AD", kDA[] = L"DA", kDD[] = L"DD", kAAD[] = L"AAD",
                  kADD[] = L"ADD", kDAD[] = L"DAD", kDDD[] = L"DDD", kADA[] = L"ADA", kDDA[] = L"DDA",
                  kAAA[] = L"AAA", kDAA[] = L"DAA", kADDD[] = L"ADDD";
// Adds the names to the table during static initialisation, before a program can look one up.
struct CxrInit {
    CxrInit() {
        auto& t = builtins();
        t[L"CAAR"] = {cxrFn<kAA>, false};
        t[L"CADR"] = {cxrFn<kAD>, false};
        t[L"CDAR"] = {cxrFn<kDA>, false};
        t[L"CDDR"] = {cxrFn<kDD>, false};
        t[L"CAADR"] = {cxrFn<kAAD>, false};
        t[L"CADDR"] = {cxrFn<kADD>, false};
        t[L"CDADR"] = {cxrFn<kDAD>, false};
        t[L"CDDDR"] = {cxrFn<kDDD>, false};
        t[L"CADAR"] = {cxrFn<kADA>, false};
        t[L"CDDAR"] = {cxrFn<kDDA>, false};
        t[L"CAAAR"] = {cxrFn<kAAA>, false};
        t[L"CDAAR"] = {cxrFn<kDAA>, false};
        t[L"CADDDR"] = {cxrFn<kADDD>, false};
    }
} cxrInit;

} // namespace

// ---------------------------------------------------------------------------
struct LispEngine::Impl : Interp {};

LispEngine::LispEngine() : m(std::make_unique<Impl>()) {}
LispEngine::~LispEngine() = default;

bool LispEngine::Evaluate(std::wstring_view text, std::wstring* printed) {
    bool ok = false;
    onLispStack([&] {
        Val last;
        ok = m->run(text, &last);
        // Holds the value of the last expression in its escaped form; after an error the string is
        // left as it was.
        if (ok && printed) *printed = show(last, true);
    });
    return ok;
}

int LispEngine::EvaluateToRb(std::wstring_view text, resbuf** result) {
    if (result) *result = nullptr;
    int rc = RTNORM;
    onLispStack([&] {
        Val last;
        if (!m->run(text, &last)) {
            rc = RTERROR;
            return;
        }
        // A nil value leaves the result null with RTNORM, so a null result alone does not mean
        // failure.
        if (result && last) {
            try {
                *result = toRbValue(last);
                // Done while last still holds the sets; otherwise their names would reach the
                // caller after the sets had been freed. When the conversion fails they stay with
                // LISP.
                handOverSets(last);
            } catch (const LispError& e) {
                m->lastError = e.message;
                rc = RTERROR;
            }
        }
    });
    return rc;
}

bool LispEngine::LoadFile(const wchar_t* path) {
    // Builds the call (load "path") and evaluates it, so the search, size and encoding rules are
    // those of LOAD.
    Val call = cons(mkSym(L"LOAD"), cons(mkStr(path ? path : L""), nullptr));
    m->lastError.clear();
    bool ok = false;
    onLispStack([&] {
        try {
            // eval is called directly and not through run(), so the resets and the handlers run()
            // would provide are repeated here.
            m->depth = 0;
            m->steps = 0;
            m->eval(call);
            finishLispCommand(false);
            ok = true;
        } catch (const LispError& e) {
            m->report(e.message);
        } catch (...) {
            m->report(L"exception in function: " + platform::CaughtExceptionMessage());
        }
    });
    return ok;
}

bool LispEngine::IsFunction(const wchar_t* name) const {
    Val v = m->get(detail::Upper(name ? name : L""));
    // True only for functions the program defined; built-ins and module functions are not counted.
    return v && v->k == K::Func;
}

int LispEngine::Invoke(const wchar_t* name, const resbuf* args, resbuf** result) {
    if (result) *result = nullptr;
    // Held in a Val of its own, so the function stays alive even if it redefines or removes its
    // own name while running.
    Val fn = m->get(detail::Upper(name ? name : L""));
    if (!fn || fn->k != K::Func) return RTERROR;
    // Invoke may be called from inside a running evaluation, and report() sets depth and steps
    // back to zero. Both are restored below so that the evaluation around it goes on with its own
    // counts.
    int savedDepth = m->depth;
    long long savedSteps = m->steps;
    int rc = RTNORM;
    onLispStack([&] {
        try {
            // Each value in the chain becomes one argument; a null chain calls the function with
            // none.
            Val v = m->apply(fn, fromRbChainAsList(args));
            finishLispCommand(false);
            if (result && v) {
                *result = toRbValue(v);
                handOverSets(v);
            }
        } catch (const LispError& e) {
            m->report(e.message);
            rc = RTERROR;
        } catch (...) {
            m->report(L"exception in function: " + platform::CaughtExceptionMessage());
            rc = RTERROR;
        }
    });
    m->depth = savedDepth;
    m->steps = savedSteps;
    return rc;
}

bool LispEngine::Undefine(const wchar_t* name) {
    std::wstring n = detail::Upper(name ? name : L"");
    auto it = m->globals.find(n);
    // A variable holding something else, or a built-in, is left alone and gives false.
    if (it == m->globals.end() || it->second->k != K::Func) return false;
    m->globals.erase(it);
    return true;
}

int LispEngine::PutSym(const wchar_t* name, const resbuf* value) {
    if (!name || !*name) return RTERROR;
    try {
        Val v;
        if (value) {
            const resbuf* r = value;
            v = fromRb(r, 0);
            // fromRb has moved r past the first value, so anything left means several. They are
            // read again from the start as one list.
            if (r) v = fromRbChainAsList(value); // several buffers make a list
        }
        // A null value, or a buffer that reads as nil, removes the binding. T and NIL are refused
        // by set() and give RTERROR.
        m->set(detail::Upper(name), v);
        return RTNORM;
    } catch (const LispError&) {
        return RTERROR;
    }
}

int LispEngine::GetSym(const wchar_t* name, resbuf** value) {
    if (!name || !value) return RTERROR;
    *value = nullptr;
    Val v = m->get(detail::Upper(name));
    try {
        *value = v ? toRbValue(v) : acutNewRb(RTNIL);
        return RTNORM;
    } catch (const LispError&) {
        return RTERROR;
    }
}

resbuf* LispEngine::Normalize(const resbuf* chain, bool asList) {
    try {
        // Passing through LISP values brings a chain into the form the evaluator itself would
        // produce: two reals between list marks come out as one point. The result is a new chain
        // and the given one is not changed.
        if (asList) return toRbValue(fromRbChainAsList(chain));
        if (!chain) return nullptr;
        const resbuf* r = chain;
        Val v = fromRb(r, 0);
        return v ? toRbValue(v) : acutNewRb(RTNIL);
    } catch (const LispError&) {
        return nullptr;
    }
}

const std::wstring& LispEngine::LastError() const {
    return m->lastError;
}

// Depth and steps belong to this evaluator, while cells and bytes are shared by all. Zero or less
// leaves the shared ones as they are.
void LispEngine::SetLimits(int maxDepth, long long maxSteps, long long maxCells, long long maxBytes) {
    m->maxDepth = maxDepth;
    m->maxSteps = maxSteps;
    if (maxCells > 0) gMaxCells = maxCells;
    if (maxBytes > 0) gMaxLispBytes = maxBytes;
}

namespace detail {

bool WaitForLispCommandAnswers(size_t frame, bool& cancelled) {
    // Called when a command needs an answer. True means that it waited and was resumed, so there
    // may be new answers in its frame or a cancel; false means the answer must come from
    // elsewhere.
    LispCommand* c = tLispCommand.get();
    // Only the command's own prompts wait: what LISP running inside the
    // command asks (a LISP-defined command's getpoint) the user answers.
    if (!c || !c->waiting || frame != c->frame || Fiber::Current() != &c->fiber || tLispNesting != c->level)
        return false;
    // Control goes back to driveLispCommand, and from there to the LISP program. The call returns
    // when the command is resumed, so cancel is read only afterwards.
    c->fiber.Yield();
    cancelled = c->cancel;
    return true;
}

} // namespace detail

long long SetLispStepLimit(long long steps) {
    // Returns the limit that held before, so a caller can restore it. A negative number counts as
    // no limit.
    return gSessionStepLimit.exchange(steps < 0 ? 0 : steps);
}

bool CancelLispEvaluation() {
    // With nothing running there is nothing to cancel, and the request is refused.
    if (gEvaluationsRunning.load() == 0) return false;
    // Only sets a flag, which the evaluation sees at its next tick; true therefore means asked
    // for, not yet ended.
    gCancelRequested = true;
    return true;
}

} // namespace ed
