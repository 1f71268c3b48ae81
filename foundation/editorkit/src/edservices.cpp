// The host editor services: each request forwarded to the host.
#include "editorkit/edservices.h"

#include "editorkit/edutil.h"

#include "dbframe/sysvars.h"

#include "db/adsdef.h"
#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedview.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "hostui/hostwnd.h"
#include "mfc/rect.h"

#include <array>

namespace Tarvel {

ACRX_NO_CONS_DEFINE_MEMBERS(CAppEditorServicesAcad, CAppEditorServices)

namespace {

// The conversions' text buffer: longer texts than the host's 256 characters.
constexpr size_t kNumberTextLength = 512;

Acad::ErrorStatus Result(int status) {
    return status == kSysVarOk ? Acad::eOk : Acad::eInvalidInput;
}

} // namespace

// The variables through the editor's readers and writers (editorkit/edutil.h).
Acad::ErrorStatus CAppEditorServicesAcad::GetVarPoint2d(const wchar_t* name, AcGePoint2d& value) {
    return Result(getSysVar(name, value));
}

Acad::ErrorStatus CAppEditorServicesAcad::GetVarPoint3d(const wchar_t* name, AcGePoint3d& value) {
    return Result(getSysVar(name, value));
}

Acad::ErrorStatus CAppEditorServicesAcad::GetVarString(const wchar_t* name, CString& value) {
    return Result(getSysVar(name, value));
}

Acad::ErrorStatus CAppEditorServicesAcad::GetVarReal(const wchar_t* name, double& value) {
    return Result(getSysVar(name, value));
}

Acad::ErrorStatus CAppEditorServicesAcad::GetVarInt(const wchar_t* name, int& value) {
    short number = 0;
    if (getSysVar(name, number) != kSysVarOk) return Acad::eInvalidInput;
    value = number;
    return Acad::eOk;
}

Acad::ErrorStatus CAppEditorServicesAcad::SetVarPoint2d(const wchar_t* name, const AcGePoint2d& value) {
    return Result(setSysVar(name, value));
}

Acad::ErrorStatus CAppEditorServicesAcad::SetVarPoint3d(const wchar_t* name, const AcGePoint3d& value) {
    return Result(setSysVar(name, value));
}

Acad::ErrorStatus CAppEditorServicesAcad::SetVarString(const wchar_t* name, const wchar_t* value) {
    return Result(setSysVar(name, value ? value : L""));
}

Acad::ErrorStatus CAppEditorServicesAcad::SetVarReal(const wchar_t* name, double value) {
    return Result(setSysVar(name, value));
}

Acad::ErrorStatus CAppEditorServicesAcad::SetVarInt(const wchar_t* name, int value) {
    return Result(setSysVar(name, static_cast<short>(value)));
}

bool CAppEditorServicesAcad::WorldToPixel(int viewport, const AcGePoint3d& point, CPoint& pixel) {
    const ads_point pt = {point.x, point.y, point.z};
    return acedCoordFromWorldToPixel(viewport, pt, pixel);
}

CView* CAppEditorServicesAcad::GetDrawingView() {
    return acedGetAcadDwgView();
}

int CAppEditorServicesAcad::GetWindowNumber(int x, int y) {
    return acedGetWinNum(x, y);
}

AcDbDatabase* CAppEditorServicesAcad::GetCurrentDatabase() {
    AcApDocument* doc = acDocManager->curDocument();
    return doc ? doc->database() : nullptr;
}

void CAppEditorServicesAcad::StartProgress(const wchar_t* text, int minimum, int maximum) {
    acedSetStatusBarProgressMeter(text ? text : L"", minimum, maximum);
}

void CAppEditorServicesAcad::SetProgress(int position) {
    acedSetStatusBarProgressMeterPos(position);
}

void CAppEditorServicesAcad::EndProgress() {
    acedRestoreStatusBar();
}

bool CAppEditorServicesAcad::IsCommandActive() {
    int value = 0;
    return GetVarInt(SYSVAR_CMDACTIVE, value) == Acad::eOk && value == 1;
}

Acad::ErrorStatus CAppEditorServicesAcad::GetCommandNames(CString& names) {
    GetVarString(SYSVAR_CMDNAMES, names);
    return Acad::eOk;
}

const wchar_t* CAppEditorServicesAcad::DistanceToString(double value, CString& out, int unitMode,
                                                        int precision) {
    std::array<wchar_t, kNumberTextLength> text{};
    if (acdbRToS(value, unitMode, precision, text.data(), text.size()) != RTNORM) text[0] = 0;
    out = text.data();
    return out.GetString();
}

const wchar_t* CAppEditorServicesAcad::AngleToString(double value, CString& out, int unitMode,
                                                     int precision) {
    std::array<wchar_t, kNumberTextLength> text{};
    if (acdbAngToS(value, unitMode, precision, text.data(), text.size()) != RTNORM) text[0] = 0;
    out = text.data();
    return out.GetString();
}

Acad::ErrorStatus CAppEditorServicesAcad::WblockDatabase(AcDbDatabase* source, AcDbDatabase*& created,
                                                         const AcDbObjectId& blockId) {
    if (!source) return Acad::eNullObjectPointer;
    return source->wblock(created, blockId);
}

CAppEditorServicesAcad* getEditorServicesAcad() {
    static CAppEditorServicesAcad services;
    return &services;
}

} // namespace Tarvel
