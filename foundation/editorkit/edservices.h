// The host editor services: dbframe reaches the editor through an
// exchangeable services object (dbframe/services.h); this one forwards every
// request to the host. The module installs the one static instance at load
// and puts dbframe's built-in services back at unload.
//
// System variables: a reader answers 0 with the value, 3 (eInvalidInput)
// when the host does not answer normally, without a message; a writer
// answers 0, or shows "不能设置系统变量 \"%s\"." in the error box and answers 3.
// IsCommandActive is true exactly when CMDACTIVE is 1 (a plain command, no
// transparent command, script or dialog).
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/services.h"

namespace Tarvel {

class CAppEditorServicesAcad : public CAppEditorServices {
public:
    ACRX_DECLARE_MEMBERS(CAppEditorServicesAcad);

    Acad::ErrorStatus GetVarPoint2d(const wchar_t* name, AcGePoint2d& value) override;
    Acad::ErrorStatus GetVarPoint3d(const wchar_t* name, AcGePoint3d& value) override;
    Acad::ErrorStatus GetVarString(const wchar_t* name, CString& value) override;
    Acad::ErrorStatus GetVarReal(const wchar_t* name, double& value) override;
    Acad::ErrorStatus GetVarInt(const wchar_t* name, int& value) override;
    Acad::ErrorStatus SetVarPoint2d(const wchar_t* name, const AcGePoint2d& value) override;
    Acad::ErrorStatus SetVarPoint3d(const wchar_t* name, const AcGePoint3d& value) override;
    Acad::ErrorStatus SetVarString(const wchar_t* name, const wchar_t* value) override;
    Acad::ErrorStatus SetVarReal(const wchar_t* name, double value) override;
    Acad::ErrorStatus SetVarInt(const wchar_t* name, int value) override;
    bool WorldToPixel(int viewport, const AcGePoint3d& point, CPoint& pixel) override;
    CView* GetDrawingView() override;
    int GetWindowNumber(int x, int y) override;
    AcDbDatabase* GetCurrentDatabase() override;
    void StartProgress(const wchar_t* text, int minimum, int maximum) override;
    void SetProgress(int position) override;
    void EndProgress() override;
    bool IsCommandActive() override;
    Acad::ErrorStatus GetCommandNames(CString& names) override;
    const wchar_t* DistanceToString(double value, CString& out, int unitMode, int precision) override;
    const wchar_t* AngleToString(double value, CString& out, int unitMode, int precision) override;
    Acad::ErrorStatus WblockDatabase(AcDbDatabase* source, AcDbDatabase*& created,
                                     const AcDbObjectId& blockId) override;
};

// The module's one instance, made on the first call.
CAppEditorServicesAcad* getEditorServicesAcad();

} // namespace Tarvel

#pragma GCC visibility pop
