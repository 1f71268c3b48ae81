// Result-buffer chains: building, walking, searching and copying them, the
// value type of each group code, entity data by group code, the text forms
// used by trace output, and the in-place list edits of entity data.
//
// A chain handed to a caller is the caller's to release with acutRelRb.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <cstdint>

namespace KV {

// --- chains ---------------------------------------------------------------
// One new node: a text (an empty one for null), a short, a real.
resbuf* NewRbText(const wchar_t* text);
resbuf* NewRbShort(int value);
resbuf* NewRbReal(double value);
// Links `tail` after the last node of `head` (or makes it the head).
resbuf* AppendRb(resbuf*& head, resbuf* tail);
int GetRbLength(const resbuf* rb);
resbuf* GetRbXDXF(resbuf* rb, int code);
bool GetRbXDXF(resbuf* rb, int code, resbuf*& out);
// 0-based position of the first node of that type, or -5001.
short GetRbXDXFIndex(resbuf* rb, short code);
resbuf* GetRbNth(resbuf* rb, short n);
resbuf* tailOfResbufChain(resbuf* rb);
void copyAdsPt(double dst[3], const double src[3]);
void copyEname(std::int32_t dst[2], const std::int32_t src[2]);
// Copies: list begin/end, dotted-pair end, nil, T and angle nodes are kept;
// a node of a type without a value kind is left out (null for a node).
resbuf* duplicateResbufNode(const resbuf* rb);
resbuf* duplicateResbufChain(const resbuf* rb);
resbuf* duplicateResbufChain(const resbuf* first, const resbuf* last);
resbuf* ptArrayToResbuf(const AcGePoint3dArray& points);
// The value type of a group code (RTREAL, RTSTR, ...); RTNONE when none.
int GetDXFCodeDataType(int code);
// Area of the polygon through the nodes' points.
double JSPTBArea(const resbuf* rb);

// --- entity data ----------------------------------------------------------
// The entity's data list, or with `app` not empty its extended data of that
// application pattern as well. The caller releases it.
resbuf* EntGetRb(const ads_name ent, const wchar_t* app = L"");
bool EntGetData(const ads_name ent, short code, CString& out, const wchar_t* app = L"");
bool EntGetData(const ads_name ent, short code, int& out, const wchar_t* app = L"");
bool EntGetData(const ads_name ent, short code, long& out, const wchar_t* app = L"");
bool EntGetData(const ads_name ent, short code, double& out, const wchar_t* app = L"");
bool EntGetData(const ads_name ent, short code, double (&out)[3], const wchar_t* app = L"");

// --- text forms -----------------------------------------------------------
const wchar_t* bytesToHexStr(const char* bytes, int length, CString& out);
void dxfToStr(const resbuf* rb, CString& codeText, CString& valueText);
void printResbufChain(const resbuf* rb);
// Module-wide buffer, valid until the next call.
const wchar_t* RbToStr(const resbuf* rb);
CString RbToStrEx(const resbuf* rb);
const wchar_t* PtArrayToStr(const AcGePoint2dArray& points);
const wchar_t* PtArrayToStr(const AcGePoint3dArray& points);

// --- list editing ---------------------------------------------------------
int InsertRbAfterN(resbuf*& head, resbuf* items, short n);
int ReplaceRbAfterN(resbuf* head, resbuf* items, short n);
int ReplaceRbAfterXDXF(resbuf* head, resbuf* items, short code);
bool ModifyRbIntNode(resbuf*& head, resbuf* keyed);
bool EntHaveAppName(const ads_name ent, const wchar_t* pattern);
bool GetEntAppName(const ads_name ent, CString& app);
// The work of the LISP function kv_kzsjxz: 1 done, 0 failed.
int KZSJXZ(const resbuf* args);
// The work of the LISP function kv_str2lst: the items of a LISP text as a
// result-buffer list (strings, symbols as strings, nil, short or long
// integers, reals, nested lists); a text that is one list gives that list's
// elements. False, and no list, when its parentheses do not pair (`depth`
// is how many stay open). The caller releases the list.
bool TextToList(const wchar_t* text, resbuf*& list, int& depth);

} // namespace KV

#pragma GCC visibility pop
