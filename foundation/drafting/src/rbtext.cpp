// Result-buffer chains and point arrays as text.
#include "drafting/rbutil.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include "modulekit/rbchain.h"

#include "base/lispnumber.h"
#include "ed/aced.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace KV {

using modulekit::RbChain;
using modulekit::RbList;

namespace {

constexpr int kTextBufferSize = 40960;

// Cuts a text to what a module-wide buffer of `size` characters holds.
void Fit(CString& text, int size) {
    if (text.GetLength() > size - 1) text.Truncate(size - 1);
}

CString Num(double v) {
    CString s;
    if (std::fabs(v) < KV::ZERO()) {
        s.Format(L"%.1f", v);
        return s;
    }
    s.Format(L"%.5f", v);
    if (s.Find(L'.') >= 0) {
        s.TrimRight(L'0');
        if (!s.IsEmpty() && s[s.GetLength() - 1] == L'.') s += L'0';
    }
    return s;
}

} // namespace

const wchar_t* bytesToHexStr(const char* bytes, int length, CString& out) {
    out.Empty();
    for (int i = 0; i < length; ++i)
        out.AppendFormat(L"%02hX", static_cast<unsigned short>(static_cast<unsigned char>(bytes[i])));
    return out;
}

void dxfToStr(const resbuf* rb, CString& codeText, CString& valueText) {
    codeText.Format(L"%d", rb->restype);
    int type = rb->restype;
    int kind = GetDXFCodeDataType(type);
    const ads_u_val& v = rb->resval;
    switch (kind) {
    case 1004: {
        CString hex;
        bytesToHexStr(v.rbinary.buf, v.rbinary.buf ? v.rbinary.clen : 0, hex);
        valueText.Format(L"Binary Chunk: \"%s\"", hex);
        return;
    }
    case RTREAL:
        valueText.Format(L"%g", v.rreal);
        return;
    case RTPOINT:
        valueText.Format(L"(%g, %g)", v.rpoint[0], v.rpoint[1]);
        return;
    case RTSHORT:
        valueText.Format(L"%d", v.rint);
        return;
    case RTSTR:
        if (v.rstring == nullptr)
            valueText = L"(NULL)";
        else
            valueText.Format(L"\"%s\"", v.rstring);
        return;
    case RTENAME:
        if (type >= 330 && type <= 339)
            valueText.Format(L"<Soft Pointer: %8lx>", v.rlname[0]);
        else if (type >= 340 && type <= 349)
            valueText.Format(L"<Hard Pointer: %8lx>", v.rlname[0]);
        else if (type >= 350 && type <= 359)
            valueText.Format(L"<Soft Ownership: %8lx>", v.rlname[0]);
        else if (type >= 360 && type <= 369)
            valueText.Format(L"<Hard Ownership: %8lx>", v.rlname[0]);
        else if (type >= 390 && type <= 398)
            valueText.Format(L"<Hard Pointer: %8lx>", v.rlname[0]);
        else
            valueText.Format(L"<Entity Name: %8lx>", v.rlname[0]);
        return;
    case RTPICKS:
        valueText.Format(L"<Selection Set: %8lx>", v.rlname[0]);
        return;
    case RT3DPOINT:
        valueText.Format(L"(%g, %g, %g)", v.rpoint[0], v.rpoint[1], v.rpoint[2]);
        return;
    case RTLONG:
        valueText.Format(L"%ld", v.rlong);
        return;
    case RTLB:
        valueText = L"List Begin";
        return;
    case RTLE:
        valueText = L"List End";
        return;
    case RTNIL:
        valueText = L"NIL";
        return;
    case RTT:
        valueText = L"T";
        return;
    case -6:
        valueText = L"Extension Dictionary";
        return;
    case -5:
        valueText = L"Persistent Reactors";
        return;
    case -3:
        valueText = L"Start of Xdata";
        return;
    case -4:
        valueText.Format(L"Conditional Operator: \"%s\"", v.rstring ? v.rstring : L"");
        return;
    case -2:
        valueText.Format(L"<Entity Name Reference: %8lx>", v.rlname[0]);
        return;
    default:
        valueText = L"*Unknown*";
        return;
    }
}

void printResbufChain(const resbuf* rb) {
    CString code, value;
    for (; rb; rb = rb->rbnext) {
        dxfToStr(rb, code, value);
        acutPrintf(L"\n(%s . %s)", code, value);
    }
}

const wchar_t* RbToStr(const resbuf* rb) {
    static CString buffer;
    buffer.Empty();
    CString code, value;
    for (; rb; rb = rb->rbnext) {
        dxfToStr(rb, code, value);
        buffer.AppendFormat(L"\n(%s . %s)", code, value);
    }
    Fit(buffer, kTextBufferSize);
    return buffer;
}

CString RbToStrEx(const resbuf* chain) {
    static CString whole;
    whole.Empty();
    if (chain == nullptr) return CString();
    const bool table = GetDSFormatLspList();
    bool xdataOpened = false;
    bool anyGroup = false;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        int type = rb->restype;
        int kind = GetDXFCodeDataType(type);
        const bool isGroup = kind != type;
        const ads_u_val& v = rb->resval;
        CString item;
        bool listEnd = false;
        if (table) {
            switch (kind) {
            case RTREAL:
                item.Format(L"    RTREAL[%4d] : %s\n", type, Num(v.rreal));
                break;
            case RTPOINT:
                item.Format(L"   RTPOINT[%4d] : %s,%s\n", type, Num(v.rpoint[0]), Num(v.rpoint[1]));
                break;
            case RTSHORT:
                item.Format(L"   RTSHORT[%4d] : %d\n", type, v.rint);
                break;
            case RTSTR:
                if (type == 1001 && !xdataOpened) {
                    whole += L"             -3 : ;;;下面为扩展数据\n";
                    xdataOpened = true;
                }
                item.Format(L"     RTSTR[%4d] : \"%s\"\n", type, v.rstring ? v.rstring : L"");
                break;
            case RTENAME:
                item.Format(L"   RTENAME[%4d] : <图元名: %-lx>\n", type, v.rlname[0]);
                break;
            case RTPICKS:
                item.Format(L"   RTPICKS[%4d] : <选择集: %-lx>\n", type, v.rlname[0]);
                break;
            case RT3DPOINT:
                item.Format(L" RT3DPOINT[%4d] : %s,%s,%s\n", type, Num(v.rpoint[0]), Num(v.rpoint[1]),
                            Num(v.rpoint[2]));
                break;
            case RTLONG:
                item.Format(L"    RTLONG[%4d] : %ld\n", type, v.rlong);
                break;
            case RTLB:
                item = L"(\n";
                break;
            case RTLE:
                item = L")\n";
                break;
            case RTNIL:
                item = L"nil";
                break;
            case RTT:
                item = L"T";
                break;
            default:
                item.Format(L"(未知的类型  ：  %d),肯请告知:-)\n", type);
                break;
            }
            whole += item;
            continue;
        }
        switch (kind) {
        case RTREAL:
            if (isGroup)
                item.Format(L"(%d . %s)", type, Num(v.rreal));
            else
                item = Num(v.rreal);
            break;
        case RTPOINT:
            if (isGroup)
                item.Format(L"(%d %s %s)", type, Num(v.rpoint[0]), Num(v.rpoint[1]));
            else
                item.Format(L"(%s %s)", Num(v.rpoint[0]), Num(v.rpoint[1]));
            break;
        case RTSHORT:
            if (isGroup)
                item.Format(L"(%d . %d)", type, v.rint);
            else
                item.Format(L"%d", v.rint);
            break;
        case RTSTR: {
            const wchar_t* s = v.rstring ? v.rstring : L"";
            if (type == 1001 && !xdataOpened) {
                item.Format(L"(-3 (%d . \"%s\")", type, s);
                xdataOpened = true;
            } else if (isGroup) {
                item.Format(L"(%d . \"%s\")", type, s);
            } else {
                item.Format(L"\"%s\"", s);
            }
            break;
        }
        case RTENAME:
            if (isGroup)
                item.Format(L"(%d . <图元名: %-lx>)", type, v.rlname[0]);
            else
                item.Format(L"<图元名: %-lx>", v.rlname[0]);
            break;
        case RTPICKS:
            if (isGroup)
                item.Format(L"(%d . <选择集: %-lx>)", type, v.rlname[0]);
            else
                item.Format(L"<选择集: %-lx>", v.rlname[0]);
            break;
        case RT3DPOINT:
            if (isGroup)
                item.Format(L"(%d %s %s %s)", type, Num(v.rpoint[0]), Num(v.rpoint[1]), Num(v.rpoint[2]));
            else
                item.Format(L"(%s %s %s)", Num(v.rpoint[0]), Num(v.rpoint[1]), Num(v.rpoint[2]));
            break;
        case RTLONG:
            if (isGroup)
                item.Format(L"(%d . %ld)", type, v.rlong);
            else
                item.Format(L"%ld", v.rlong);
            break;
        case RTLB:
            item = L"(";
            break;
        case RTLE:
            item = L")";
            listEnd = true;
            break;
        case RTDOTE:
            whole += L" .";
            item = L")";
            listEnd = true;
            break;
        case RTNIL:
            item = L"nil";
            break;
        case RTT:
            item = L"T";
            break;
        default:
            item.Format(L"(未知的类型  ：  %d)", type);
            break;
        }
        if (isGroup && kind != RTNONE) anyGroup = true;
        if (!listEnd && !whole.IsEmpty()) whole += L' ';
        whole += item;
    }
    if (!table) {
        if (xdataOpened) whole += L")";
        if (anyGroup) whole = L"(" + whole + L")";
    }
    Fit(whole, 2 * kTextBufferSize);
    return whole;
}

const wchar_t* PtArrayToStr(const AcGePoint2dArray& points) {
    static CString buffer;
    buffer = L"\n\n  序号        X                Y\n";
    for (int i = 0; i < points.length(); ++i)
        buffer.AppendFormat(L"\n  %d          %-8f        %-8f\n", i, points[i].x, points[i].y);
    Fit(buffer, kTextBufferSize);
    return buffer;
}

const wchar_t* PtArrayToStr(const AcGePoint3dArray& points) {
    static CString buffer;
    buffer = L"\n\n  序号        X                Y                Z\n";
    for (int i = 0; i < points.length(); ++i)
        buffer.AppendFormat(L"\n  %d          %-8f        %-8f        %-8f\n", i, points[i].x, points[i].y,
                            points[i].z);
    Fit(buffer, kTextBufferSize);
    return buffer;
}


// --- text as a list (the work of kv_str2lst) ----------------------------------

namespace {

enum ItemType {
    kItemEnd = 0,
    kItemSymbol = 2,
    kItemNumber = 3,
    kItemOpen = 4,
    kItemClose = 5,
    kItemString = RTSTR
};

struct ItemReader {
    const wchar_t* pos = L"";
    int depth = 0;
    int type = kItemEnd;
    CString item; // at most 79 characters; longer items are cut

    static bool Ends(wchar_t c) {
        return c == 0 || c == L'\t' || c == L'\r' || c == L' ' || c == L'"' || c == L')';
    }

    int Next() {
        type = kItemEnd;
        item.Empty();
        while (*pos && std::iswspace(*pos))
            ++pos;
        wchar_t c = *pos;
        if (c == L'(' || c == L')') {
            type = c == L'(' ? kItemOpen : kItemClose;
            depth += c == L'(' ? 1 : -1;
            item = c;
            ++pos;
            return type;
        }
        if (c == L'"') {
            const wchar_t* start = ++pos;
            while (*pos && *pos != L'"')
                ++pos;
            item = CString(start, static_cast<int>(pos - start));
            if (*pos == L'"') ++pos;
            type = kItemString;
        } else if (c == L'-' || std::iswdigit(c) || std::iswalpha(c)) {
            type = std::iswalpha(c) ? kItemSymbol : kItemNumber;
            const wchar_t* start = pos;
            ++pos;
            while (!Ends(*pos))
                ++pos;
            item = CString(start, static_cast<int>(pos - start));
        } else {
            return kItemEnd;
        }
        if (item.GetLength() > 79) item.Truncate(79);
        return type;
    }
};


} // namespace

bool TextToList(const wchar_t* text, resbuf*& listOut, int& depth) {
    listOut = nullptr;
    depth = 0;
    ItemReader reader;
    reader.pos = text ? text : L"";
    RbList out;
    while (reader.Next() != kItemEnd) {
        switch (reader.type) {
        case kItemOpen:
            out.Add(acutNewRb(RTLB));
            break;
        case kItemClose:
            out.Add(acutNewRb(RTLE));
            break;
        case kItemString:
            out.Add(KV::NewRbText(reader.item));
            break;
        case kItemSymbol:
            if (reader.item.CompareNoCase(L"nil") == 0)
                out.Add(acutNewRb(RTNIL));
            else
                out.Add(KV::NewRbText(reader.item));
            break;
        case kItemNumber: {
            // By LISP's reader: a token that is no number is a text, as a
            // symbol is.
            const platform::LispNumber n =
                platform::ReadLispNumber(std::wstring_view(reader.item.GetString(), reader.item.GetLength()));
            if (n.kind == platform::LispNumber::kReal) {
                out.Add(KV::NewRbReal(n.real));
            } else if (n.kind == platform::LispNumber::kInteger) {
                if (n.integer >= SHRT_MIN && n.integer <= SHRT_MAX) {
                    out.Add(KV::NewRbShort(n.integer));
                } else {
                    resbuf* rb = acutNewRb(RTLONG);
                    rb->resval.rlong = n.integer;
                    out.Add(rb);
                }
            } else {
                out.Add(KV::NewRbText(reader.item));
            }
            break;
        }
        default:
            break;
        }
    }
    depth = reader.depth;
    if (reader.depth != 0) return false;
    RbChain list = out.Take();
    // A text that is one list gives that list's elements.
    if (list && list->restype == RTLB) {
        resbuf* last = KV::tailOfResbufChain(list.get());
        int level = 0;
        bool whole = true;
        for (resbuf* rb = list.get(); rb; rb = rb->rbnext) {
            if (rb->restype == RTLB) ++level;
            if (rb->restype == RTLE) --level;
            if (level == 0 && rb != last) whole = false;
        }
        if (whole && last->restype == RTLE) {
            RbChain opening = std::move(list);
            list.reset(opening->rbnext);
            opening->rbnext = nullptr;
            resbuf* prev = nullptr;
            for (resbuf* rb = list.get(); rb && rb != last; rb = rb->rbnext)
                prev = rb;
            if (prev) {
                prev->rbnext = nullptr;
                RbChain closing(last);
            } else {
                list.reset(); // "()" is the empty list
            }
        }
    }
    listOut = list.release();
    return true;
}

} // namespace KV
