// LISP functions: tolerances, system variables, undo, strings and lists, help.
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/cadvar.h"
#include "drafting/editorreactor.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "drafting/settings.h"

#include "commonkit/strtools.h"

#include "mfc/collections.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace drafting::shell {

namespace {

// A whole number written as such, any other with the host's decimal form.
CString Coordinate(double v) {
    CString s;
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        s.Format(L"%lld", static_cast<long long>(v));
        return s;
    }
    wchar_t buffer[64] = L"";
    acdbRToS(v, 2, 7, buffer, 64);
    return buffer;
}

} // namespace

// --- tolerances ---------------------------------------------------------------

int lsp_kv_getpointeq() {
    acedRetReal(KV::GetPointEQ());
    return RTNORM;
}
int lsp_kv_getvectoreq() {
    acedRetReal(KV::GetVectorEQ());
    return RTNORM;
}
int lsp_kv_getdoubleeq() {
    acedRetReal(KV::GetDoubleEQ());
    return RTNORM;
}

namespace {
bool OneReal(const resbuf* args, double& v) {
    if (args == nullptr || args->restype != RTREAL) return false;
    v = args->resval.rreal;
    return true;
}
} // namespace

int lsp_kv_setpointeq() {
    double v;
    if (!OneReal(acedGetArgs(), v)) {
        PrintLines({L"\n KV_SetPointEQ 参数错", L"\n 功能：设置点比较精度", L"\n 用法：KV_SetPointEQ 0.001"});
        return RTNORM;
    }
    KV::SetPointEQ(v);
    return RTNORM;
}

int lsp_kv_setvectoreq() {
    double v;
    if (!OneReal(acedGetArgs(), v)) {
        PrintLines({L"\n KV_SetVectorEQ 参数错", L"\n 功能：设置向量比较精度(用全局点比较精度生成)",
                    L"\n 用法：KV_SetVectorEQ 0.001"});
        return RTNORM;
    }
    KV::SetVectorEQ(v);
    return RTNORM;
}

int lsp_kv_setdoubleeq() {
    double v;
    if (!OneReal(acedGetArgs(), v)) {
        PrintLines(
            {L"\n KV_SetDoubleEQ 参数错", L"\n 功能：设置实数比较精度", L"\n 用法：KV_SetDoubleEQ 0.001"});
        return RTNORM;
    }
    KV::SetDoubleEQ(v);
    return RTNORM;
}

int lsp_kv_ispointeq() {
    const resbuf* a = acedGetArgs();
    const resbuf* b = a ? a->rbnext : nullptr;
    auto isPoint = [](const resbuf* rb) {
        return rb && (rb->restype == RT3DPOINT || rb->restype == RTPOINT);
    };
    if (!isPoint(a) || !isPoint(b)) {
        PrintLines({L"\n KV_IsPointEQ 参数错", L"\n 功能：判断两个三维点是否相等",
                    L"\n 用法：KV_IsPointEQ 点1 点2 "});
        return RTNORM;
    }
    auto pt = [](const resbuf* rb) {
        return AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1],
                           rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
    };
    if (KV::IsPointEQ(pt(a), pt(b), -1))
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

int lsp_kv_ispoint2deq() {
    const resbuf* a = acedGetArgs();
    const resbuf* b = a ? a->rbnext : nullptr;
    auto isPoint = [](const resbuf* rb) {
        return rb && (rb->restype == RT3DPOINT || rb->restype == RTPOINT);
    };
    if (!isPoint(a) || !isPoint(b)) {
        PrintLines({L"\n KV_IsPoint2dEQ 参数错", L"\n 功能：判断两个二维点是否相等,可把三维点当二维点处理",
                    L"\n 用法：KV_IsPoint2dEQ 点1 点2 "});
        return RTNORM;
    }
    if (KV::IsPoint2dEQ(a->resval.rpoint, b->resval.rpoint, -1))
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

int lsp_kv_isdoubleeq() {
    const resbuf* a = acedGetArgs();
    const resbuf* b = a ? a->rbnext : nullptr;
    if (!IsNumber(a) || !IsNumber(b)) {
        PrintLines({L"\n KV_IsDoubleEQ 参数错", L"\n 功能：判断两个实数是否相等",
                    L"\n 用法：KV_IsDoubleEQ 数字一 数字二", L"\n 注意：不用进行类型转换"});
        return RTNORM;
    }
    if (KV::IsDoubleEQ(NumberOf(a), NumberOf(b), -1))
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

int lsp_kv_iszero() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype != RTREAL) {
        PrintLines({L"\n KV_IsZero", L"\n 功能：判断一个实数是否为 0 ", L"\n 用法：KV_IsZero 实数",
                    L"\n 返回：T 是 0 ,nil 不是"});
        return RTNORM;
    }
    if (KV::ISZERO(a->resval.rreal))
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

// --- drafting settings --------------------------------------------------------

int lsp_kv_gettexthigh() {
    acedRetReal(KV::GetTextHigh());
    return RTNORM;
}

int lsp_kv_settexthigh() {
    const resbuf* a = acedGetArgs();
    if (!IsNumber(a)) {
        PrintLines({L"\n KV_SetTextHigh", L"\n 功能：设当字高", L"\n 用法： KV_SetTextHigh   整数或者实数",
                    L"\n 返回： 成功： T  ,失败： nil"});
        acedRetNil();
        return RTNORM;
    }
    if (KV::SetTextHigh(NumberOf(a)))
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

int lsp_kv_getbzxsw() {
    acedRetInt(KV::GetBZXSW());
    return RTNORM;
}

int lsp_kv_setbzxsw() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || (a->restype != RTSHORT && a->restype != RTLONG)) {
        PrintLines({L"\n KV_SetBZXSW", L"\n 功能：设标注小数位", L"\n 用法：KV_SetBZXSW 整数"});
        acedRetNil();
        return RTNORM;
    }
    if (KV::SetBZXSW(static_cast<int>(NumberOf(a))))
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

int lsp_kv_gettextwidthfactor() {
    acedRetReal(KV::GetTextWidthFactor());
    return RTNORM;
}

// --- system variables and undo -----------------------------------------------

int lsp_kv_sv() {
    KV::SaveCADVar();
    return RTNORM;
}
int lsp_kv_rv() {
    KV::RestoreCADVar();
    return RTNORM;
}
int lsp_kv_set0() {
    KV::Set0();
    return RTNORM;
}
int lsp_kv_set1() {
    KV::Set1();
    return RTNORM;
}
int lsp_kv_clearundo() {
    acedRetInt(KV::ClearUNDO());
    return RTNORM;
}
int lsp_kv_undom() {
    KV::UndoM();
    return RTNORM;
}
int lsp_kv_undob() {
    KV::UndoB();
    return RTNORM;
}

int lsp_kv_enableeditorreactor() {
    const resbuf* a = acedGetArgs();
    KVEditorReactor::SetEnabled(!(a && a->restype == RTNIL));
    return RTNORM;
}

int lsp_kv_clearinvalidgroup() {
    if (KV::ClearInvalidGroup(KV::GetCurDWGPtr()) != 0)
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

// --- strings ----------------------------------------------------------------------

int lsp_kv_fixlenstr() {
    const resbuf* args = acedGetArgs();
    const resbuf* text = args;
    const resbuf* width = text ? text->rbnext : nullptr;
    const resbuf* align = width ? width->rbnext : nullptr;
    bool ok = text && text->restype == RTSTR && width &&
              (width->restype == RTSHORT || width->restype == RTLONG) &&
              (align == nullptr || align->restype == RTNIL || align->restype == RTT);
    if (!ok) {
        if (args) acutPrintf(L"%s", L"\t参数错！\n");
        PrintLines({L"KV_FixLenStr\n",
                    L"功能： 把一个字符串变为定长字符串，如果字符串长度大于所给定的长度，则不进行任何变化\n",
                    L"用法： KV_FixLenStr 字符串 长度  Nil,左对齐(默认)|T,右对齐\n",
                    L"返回： 转化后的字符串"});
        return RTNORM;
    }
    CString result = KV::FixLenStr(text->resval.rstring, static_cast<int>(NumberOf(width)),
                                   align && align->restype == RTT);
    acedRetStr(result);
    return RTNORM;
}

int lsp_kv_getdate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    wchar_t buffer[129] = L"";
    std::wcsftime(buffer, 128, L"%H:%M  %m/%d/%Y", &local);
    acedRetStr(buffer);
    return RTNORM;
}

int lsp_kv_str2strlst() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype != RTSTR) {
        PrintLines({L"\nKV_Str2StrLst", L"\n 功能：把以\",\"号分隔的字符串分解字符串表",
                    L"\n 用法：KV_Str2StrLst 字符串", L"\n 返回：LSP表，每个元素均为字符串"});
        return RTNORM;
    }
    CStringArray fields;
    KVOLD::DisCommaString(a->resval.rstring, fields, false);
    RbList out;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        out.Add(KV::NewRbText(fields[i]));
    RetList(out.Take());
    return RTNORM;
}

int lsp_kv_lst2str() {
    const resbuf* args = acedGetArgs();
    if (args == nullptr) {
        acutPrintf(L"\nNot argument");
        return RTNORM;
    }
    CString text;
    int index = 0;
    for (const resbuf* rb = args; rb; rb = rb->rbnext, ++index) {
        bool value = true;
        switch (rb->restype) {
        case RTREAL:
            text.AppendFormat(L"%.7f", rb->resval.rreal);
            break;
        case RTSHORT:
            text.AppendFormat(L"%d", rb->resval.rint);
            break;
        case RTLONG:
            text.AppendFormat(L"%ld", rb->resval.rlong);
            break;
        case RTSTR:
            text.AppendFormat(L"\"%s\"", rb->resval.rstring ? rb->resval.rstring : L"");
            break;
        case RTNIL:
            text += L"nil";
            break;
        case RTT:
            text += L"T";
            break;
        case RTPOINT:
            text += L"(" + Coordinate(rb->resval.rpoint[0]) + L" " + Coordinate(rb->resval.rpoint[1]) + L")";
            break;
        case RT3DPOINT:
            text += L"(" + Coordinate(rb->resval.rpoint[0]) + L" " + Coordinate(rb->resval.rpoint[1]) + L" " +
                    Coordinate(rb->resval.rpoint[2]) + L")";
            break;
        case RTLB:
            text += L"(";
            value = false;
            break;
        case RTLE:
            text += L")";
            break;
        case RTDOTE:
            text += L")";
            value = false;
            break;
        default:
            value = false;
            break;
        }
        if (value && rb->rbnext && rb->rbnext->rbnext && rb->rbnext->rbnext->restype == RTDOTE) text += L" .";
        if (rb->restype != RTLB && index != 0 && rb->rbnext && rb->rbnext->restype != RTLE &&
            rb->rbnext->restype != RTDOTE)
            text += L" ";
    }
    acedRetStr(text);
    return RTNORM;
}

int lsp_kv_str2lst() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype != RTSTR || a->rbnext != nullptr) {
        acutPrintf(L"\nArgument error");
        return RTNORM;
    }
    resbuf* read = nullptr;
    int depth = 0;
    if (!KV::TextToList(a->resval.rstring, read, depth)) {
        acutPrintf(L"__%d--not a list", depth);
        return RTNORM;
    }
    RetList(RbChain(read));
    return RTNORM;
}

// --- sorting ----------------------------------------------------------------------

namespace {
// Texts sort by their 16-bit code units (plain binary order): characters
// beyond the basic plane count as their surrogate pairs.
std::u16string ToUtf16Units(const std::wstring& text) {
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t c : text) {
        auto v = static_cast<std::uint32_t>(c);
        if (v > 0xFFFF) {
            v -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(v));
        }
    }
    return units;
}
} // namespace

int lsp_kv_atomsort() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype == RTNIL) {
        acedRetNil();
        return RTNORM;
    }
    RbList out;
    if (a->restype == RTPOINT || a->restype == RT3DPOINT) {
        int n = a->restype == RTPOINT ? 2 : 3;
        std::vector<double> v(a->resval.rpoint, a->resval.rpoint + n);
        bool whole =
            std::all_of(v.begin(), v.end(), [](double x) { return KV::IsDoubleEQ(x, std::round(x), 0.001); });
        std::sort(v.begin(), v.end());
        for (double x : v)
            out.Add(whole ? KV::NewRbShort(static_cast<int>(std::round(x))) : KV::NewRbReal(x));
        RetList(out.Take());
        return RTNORM;
    }
    if (a->restype != RTLB || a->rbnext == nullptr) {
        acutPrintf(L"\nError:jdbpx(int/real/string,...)");
        acedRetNil();
        return RTNORM;
    }
    const resbuf* first = a->rbnext;
    int kind = first->restype == RTLONG ? RTSHORT : first->restype;
    if (kind != RTREAL && kind != RTSHORT && kind != RTSTR) {
        acutPrintf(L"\nError:jdbpx(int/real/string,...)");
        acedRetNil();
        return RTNORM;
    }
    std::vector<double> numbers;
    std::vector<std::wstring> texts;
    for (const resbuf* rb = first; rb && rb->restype != RTLE; rb = rb->rbnext) {
        bool ok = kind == RTSTR ? rb->restype == RTSTR : IsNumber(rb);
        if (!ok) {
            acutPrintf(L"\nError:jdbpx(int/real/string,...元素类型不能混!)");
            acedRetNil();
            return RTNORM;
        }
        if (kind == RTSTR)
            texts.emplace_back(std::wstring(rb->resval.rstring ? rb->resval.rstring : L"").substr(0, 31));
        else if (kind == RTSHORT)
            numbers.push_back(std::trunc(NumberOf(rb)));
        else
            numbers.push_back(NumberOf(rb));
    }
    std::sort(numbers.begin(), numbers.end());
    std::sort(texts.begin(), texts.end(),
              [](const std::wstring& x, const std::wstring& y) { return ToUtf16Units(x) < ToUtf16Units(y); });
    for (double x : numbers)
        out.Add(kind == RTSHORT ? KV::NewRbShort(static_cast<int>(x)) : KV::NewRbReal(x));
    for (const std::wstring& t : texts)
        out.Add(KV::NewRbText(t.c_str()));
    RetList(out.Take());
    return RTNORM;
}

int lsp_kv_sortpte() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr) {
        acutPrintf(L"\nError:pt_e_px 没输入参数.");
        acedRetNil();
        return RTNORM;
    }
    struct Pair {
        double number;
        ads_name name;
    };
    std::vector<Pair> pairs;
    for (const resbuf* rb = a; rb; rb = rb->rbnext) {
        if (!IsNumber(rb)) continue;
        Pair p{NumberOf(rb), {0, 0}};
        if (rb->rbnext && rb->rbnext->restype == RTENAME) {
            ads_name_set(rb->rbnext->resval.rlname, p.name);
            rb = rb->rbnext;
        } else if (rb->rbnext) {
            rb = rb->rbnext; // the element after a number is its partner, whatever it is
        }
        pairs.push_back(p);
    }
    if (pairs.empty()) {
        acedRetNil();
        return RTNORM;
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& x, const Pair& y) { return x.number < y.number; });
    RbList out;
    for (const Pair& p : pairs) {
        out.Add(acutNewRb(RTLB));
        out.Add(KV::NewRbReal(p.number));
        resbuf* name = acutNewRb(RTENAME);
        ads_name_set(p.name, name->resval.rlname);
        out.Add(name);
        out.Add(acutNewRb(RTLE));
    }
    RetList(out.Take());
    return RTNORM;
}

int lsp_kv_waiting() {
    static const wchar_t* const frames[] = {L"\b-", L"\b\\", L"\b|", L"\b/"};
    static int frame = 0;
    frame = (frame + 1) % 4;
    acutPrintf(L"%s", frames[frame]);
    return RTNORM;
}

int lsp_kv_help() {
    static const wchar_t* const names[] = {L"KV_AtomSort",
                                           L"KV_BreakTextBKLine",
                                           L"KV_ChangeTextHeight",
                                           L"KV_ClearUNDO",
                                           L"KV_DelIniItem",
                                           L"KV_DivideArc",
                                           L"KV_EntIsType",
                                           L"KV_EntMakeARC",
                                           L"KV_EntMakeCircle",
                                           L"KV_EntMakeLine",
                                           L"KV_EntMakeNUT",
                                           L"KV_EntMakePLine",
                                           L"KV_EntMakePoint",
                                           L"KV_EntMakeText",
                                           L"KV_FixLenStr",
                                           L"KV_GCINIFilePath",
                                           L"KV_GetARCVertex",
                                           L"KV_GetBZXSW",
                                           L"KV_GetCKDDW",
                                           L"KV_GetDate",
                                           L"KV_GetDoubleEQ",
                                           L"KV_GetEntLastSS",
                                           L"KV_GetGCINIItem",
                                           L"KV_GetZULPart",
                                           L"KV_GetInstallDir",
                                           L"KV_GetLocalDir",
                                           L"KV_GetPLVertex",
                                           L"KV_GetPMPt",
                                           L"KV_GetPickBoxWidth",
                                           L"KV_GetPointEQ",
                                           L"KV_GetSSRect",
                                           L"KV_GetScreenLBRT",
                                           L"KV_GetSoftPath",
                                           L"KV_GetSoftUserPath",
                                           L"KV_GetSysINIItem",
                                           L"KV_GetTextHigh",
                                           L"KV_GetTextRect",
                                           L"KV_GetTextWidthFactor",
                                           L"KV_GetUserINIItem",
                                           L"KV_GetVectorEQ",
                                           L"KV_GetWorkDir",
                                           L"KV_HELP",
                                           L"KV_IsDoubleEQ",
                                           L"KV_IsPoint2dEQ",
                                           L"KV_IsPointEQ",
                                           L"KV_IsPtInRgn",
                                           L"KV_IsPtInView",
                                           L"KV_IsZero",
                                           L"KV_KZSJXZ",
                                           L"KV_LinePLineInt",
                                           L"KV_LinePMInt",
                                           L"KV_Lst2Str",
                                           L"KV_MCS2WCS",
                                           L"KV_MeasureSPLine",
                                           L"KV_ModiLine",
                                           L"KV_PTBArea",
                                           L"KV_PtPMDist",
                                           L"KV_QQ10xx",
                                           L"KV_RV",
                                           L"KV_ReadIni",
                                           L"KV_SSRedraw",
                                           L"KV_SV",
                                           L"KV_SelSingleEnt",
                                           L"KV_Set0",
                                           L"KV_Set1",
                                           L"KV_SetBZXSW",
                                           L"KV_SetDoubleEQ",
                                           L"KV_SetEntColorIndex",
                                           L"KV_SetGCINI",
                                           L"KV_SetGCINIItem",
                                           L"KV_SetGCIniPath",
                                           L"KV_SetPointEQ",
                                           L"KV_SetSysINI",
                                           L"KV_SetSysINIItem",
                                           L"KV_SetTextHigh",
                                           L"KV_SetUserINI",
                                           L"KV_SetUserINIItem",
                                           L"KV_SetVectorEQ",
                                           L"KV_SoftInfo",
                                           L"KV_SortPtE",
                                           L"KV_Str2Lst",
                                           L"KV_SysINIFilePath",
                                           L"KV_UndoB",
                                           L"KV_UndoM",
                                           L"KV_UserINIFilePath",
                                           L"KV_Waiting",
                                           L"KV_WriteIni",
                                           L"KV_delfile",
                                           L"KV_js_f_max",
                                           L"KV_mkins",
                                           L"KV_mktop",
                                           L"KV_GetLAMarkPoint",
                                           L"KV_GetTextWidthHigh",
                                           L"GET1PT",
                                           L"GETLAY",
                                           L"GETMID",
                                           L"GET_DD",
                                           L"MK3DM",
                                           L"ZM2PT",
                                           L"Z_P",
                                           L"appft",
                                           L"beep",
                                           L"del_ln",
                                           L"getlbg",
                                           L"if_lay",
                                           L"if_lx",
                                           L"linecd",
                                           L"mkins",
                                           L"mklinx",
                                           L"pan2v",
                                           L"pt_d_px",
                                           L"pxft",
                                           L"set3d",
                                           L"sm",
                                           L"KV_CreateAlignedDim",
                                           L"KV_CreateMAlignedDim",
                                           L"KV_CreateMBAlignedDim",
                                           L"KV_CreateRotatedDim",
                                           L"KV_CreateMRotatedDim",
                                           L"KV_CreateMBRotatedDim",
                                           L"KV_SetEntDimStyle",
                                           L"KV_SetEntDimText",
                                           L"KV_SetDimEntTxtStyle",
                                           L"KV_SetDimEntTxtHigh",
                                           L"KV_ManyDimEntToOne",
                                           L"KV_OneDimEntToMany"};
    PrintLines({L"\n drafting LSP 函数列表", L"\n  命令:", L"\n\t\tZZ         ", L"\n\t\tKV_BPOLY   ",
                L"\n\t\tKVPKvHtmlHelp", L"\n  函数："});
    for (const wchar_t* name : names) {
        CString line(name);
        bool bare = line == L"KV_GetLAMarkPoint" || line == L"KV_GetTextWidthHigh";
        if (!bare) line += L"();";
        while (line.GetLength() < 32)
            line += L' ';
        acutPrintf(L"\n          %s", line);
    }
    PrintLines({L"\n", L"\n  ========== 完了 ==========", L"\n "});
    return RTNORM;
}

int lsp_kv_kzsjxz() {
    if (KV::KZSJXZ(acedGetArgs()) == 1)
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

} // namespace drafting::shell
