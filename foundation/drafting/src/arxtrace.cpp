#include "drafting/arxtrace.h"

#include "drafting/rbutil.h"

#include "commonkit/debugtrace.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "mfc/cstring.h"
#include "win/msgbox.h"

namespace {

constexpr int kBufferSize = 40960;

CString Fit(const wchar_t* text) {
    CString s(text ? text : L"");
    if (s.GetLength() > kBufferSize - 1) s.Truncate(kBufferSize - 1);
    return s;
}

void ShowBox(const CString& text) {
    MessageBox(nullptr, text, L"Tarvel调试信息", MB_OK);
}

} // namespace

void DebugARXPrintfText(const wchar_t* text) {
    bool toExe = GetDSCommandLineToEXE();
    bool toCad = GetDSCommandLineToCAD();
    if (!toExe) return;
    CString s = Fit(text);
    DebugPrintfArgs(L"%s", s.GetString());
    if (toCad) acutPrintf(L"%s", s);
}

void DebugARXMsgBoxText(const wchar_t* text) {
    CString s = Fit(text);
    ShowBox(s);
    if (GetDSDialogToEXE()) DebugPrintfArgs(L"%s", s.GetString());
    if (GetDSDialogToCAD()) acutPrintf(L"%s", s);
}

void DebugARXMacroPrintfText(const wchar_t* text) {
    CString s = Fit(text);
    if (GetDSMacroToEXE()) DebugPrintfArgs(L"%s", s.GetString());
    if (GetDSMacroToCAD()) acutPrintf(L"%s", s);
    ShowBox(s);
}

void DebugARXPrintf(int value) {
    DebugARXPrintf(L"\n 调试信息.整数：[%d] ", value);
}
void DebugARXPrintf(double value) {
    DebugARXPrintf(L"\n 调试信息.实数：[%f]", value);
}
void DebugARXPrintf(const resbuf* chain) {
    DebugARXPrintfText(KV::RbToStrEx(chain));
}
void DebugARXPrintf(const double p[3]) {
    DebugARXPrintf(L"\n 调试信息.点：[%f,%f,%f]", p[0], p[1], p[2]);
}
void DebugARXPrintf(AcGePoint3d p) {
    DebugARXPrintf(L"\n 调试信息.三维点：[%f,%f,%f]", p.x, p.y, p.z);
}
void DebugARXPrintf(AcGePoint2d p) {
    DebugARXPrintf(L"\n 调试信息.二维点：[%f,%f]", p.x, p.y);
}
void DebugARXPrintf(const AcGePoint2dArray& points) {
    DebugARXPrintfText(KV::PtArrayToStr(points));
}
void DebugARXPrintf(const AcGePoint3dArray& points) {
    DebugARXPrintfText(KV::PtArrayToStr(points));
}
void DebugARXPrintfName(const ads_name name) {
    DebugARXPrintf(L"\n 调试信息.实体名：[%x]", name[0]);
}

void DebugARXMsgBox(int value) {
    DebugARXMsgBox(L"整数：%d", value);
}
void DebugARXMsgBox(double value) {
    DebugARXMsgBox(L"实数：%f", value);
}
void DebugARXMsgBox(const resbuf* chain) {
    DebugARXMsgBoxText(KV::RbToStr(chain));
}
void DebugARXMsgBox(const double p[3]) {
    DebugARXMsgBox(L"点：%f,%f,%f", p[0], p[1], p[2]);
}
void DebugARXMsgBox(AcGePoint3d p) {
    DebugARXMsgBox(L"三维点： %f,%f,%f", p.x, p.y, p.z);
}
void DebugARXMsgBox(AcGePoint2d p) {
    DebugARXMsgBox(L"二维点：%f,%f", p.x, p.y);
}
void DebugARXMsgBox(const AcGePoint2dArray& points) {
    DebugARXMsgBoxText(KV::PtArrayToStr(points));
}
void DebugARXMsgBox(const AcGePoint3dArray& points) {
    DebugARXMsgBoxText(KV::PtArrayToStr(points));
}
void DebugARXMsgBoxName(const ads_name name) {
    DebugARXMsgBox(L"实体名：%x", name[0]);
}
