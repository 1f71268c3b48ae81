/*
 * Builds template controls, reports messages, writes working entities and handles the input steps
 * that curve dialogs have in common. The functions keep no state between calls: the dialog passes
 * in its template, window, ids or curve record. Entities are opened, changed and closed within one
 * call, so none stays open when control returns to the dialog. Calls that let the user work in the
 * editor or in another dialog pair each begin or push with its end or pop.
 */
#include "dialoghelpers.h"

#include "rampwork/curvemethod/sketchmap.h"

#include "roadcore/frame/numlists.h"
#include "roadcore/standards/curvedatadlg.h"
#include "drafting/entcreate.h"

#include "hostui/hostwnd.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

namespace rampwork::curvemethod {

namespace {

// The decimals the value edits show.
constexpr int kShownDecimals = 5;

} // namespace

// Adds the child style itself, so callers pass only the styles particular to the control.
void AddControl(platform::DialogTemplate& dialog, UINT id, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                short x, short y, short cx, short cy) {
    dialog.controls.push_back({id, windowClass, text, platform::dialogstyle::kChild | style, {x, y, cx, cy}});
}

void AddDirectionOptions(platform::DialogTemplate& dialog, UINT clockwise, UINT counter, short x, short y) {
    AddControl(dialog, static_cast<UINT>(-1), L"Static", L"缓和段走向", SS_LEFT, x, static_cast<short>(y + 1), 45, 8);
    // WS_GROUP starts the pair's own radio group. Without it these buttons could join the radio
    // group before them and clear its choice.
    AddControl(dialog, clockwise, L"Button", L"顺时针", BS_AUTORADIOBUTTON | WS_GROUP, static_cast<short>(x + 48), y, 45,
               10);
    AddControl(dialog, counter, L"Button", L"逆时针", BS_AUTORADIOBUTTON, static_cast<short>(x + 98), y, 45, 10);
}

// The right-hand buttons are placed from the dialog's width, so rect must be set before this call.
// With width 400 and step 65, three left buttons start at 7, 72 and 137, OK at 270 and cancel at
// 335.
void AddFootButtons(platform::DialogTemplate& dialog, short y, short step, std::initializer_list<FootButton> left,
                    const wchar_t* cancelText) {
    short x = 7;
    for (const FootButton& button : left) {
        AddControl(dialog, button.id, L"Button", button.text, BS_PUSHBUTTON | WS_TABSTOP, x, y, 60, 14);
        x = static_cast<short>(x + step);
    }
    const short width = dialog.rect.cx;
    AddControl(dialog, IDOK, L"Button", L"确定", BS_PUSHBUTTON | WS_TABSTOP, static_cast<short>(width - 130), y, 55, 14);
    AddControl(dialog, IDCANCEL, L"Button", cancelText, BS_PUSHBUTTON | WS_TABSTOP, static_cast<short>(width - 65), y, 55,
               14);
}

void InfoBox(const CString& text) {
    ::MessageBox(adsw_acadMainWnd(), text.GetString(), kCurveDialogCaption, MB_ICONINFORMATION);
}

// The format must hold exactly one %d, as the status is the only argument passed.
void ErrorBox(const wchar_t* format, Acad::ErrorStatus es) {
    CString text;
    text.Format(format, static_cast<int>(es));
    ::MessageBox(adsw_acadMainWnd(), text.GetString(), kCurveDialogCaption, MB_ICONERROR);
}

// Handles arcs as well as circles, since either can be the working element. A null pointer leaves
// that property alone. An entity of another kind is closed unchanged and still gives eOk, so the
// status speaks only of the opening.
Acad::ErrorStatus WriteCircle(AcDbObjectId id, const double* radius, const AcGePoint3d* centre) {
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (auto* circle = AcDbCircle::cast(entity)) {
        if (radius) circle->setRadius(*radius);
        if (centre) circle->setCenter(*centre);
    } else if (auto* arc = AcDbArc::cast(entity)) {
        if (radius) arc->setRadius(*radius);
        if (centre) arc->setCenter(*centre);
    }
    // An entity left open for write would make later attempts to open it fail.
    entity->close();
    return Acad::eOk;
}

Acad::ErrorStatus WriteCircle(AcDbObjectId id, double radius, const AcGePoint3d& centre) {
    return WriteCircle(id, &radius, &centre);
}

// Opening through an AcDbLine pointer also checks the class: an entity of another kind comes back
// as an error status and is not touched.
Acad::ErrorStatus WriteLine(AcDbObjectId id, const AcGePoint3d& start, const AcGePoint3d& end) {
    AcDbLine* line = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(line, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    line->setStartPoint(start);
    line->setEndPoint(end);
    line->close();
    return Acad::eOk;
}

// Skips pieces that were never drawn, whose id is null.
void EraseCurvePieces(const HhQx::CQxData& curve) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (!curve.m_qxdyArr[i].entId.isNull()) KV::Erase(curve.m_qxdyArr[i].entId);
}

// An edit's number by the typed rule; 0 while it holds none.
double EditValue(const CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    // Starts at 0 so that text without a number has a defined result.
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

void SetEditValue(CWnd& dialog, int id, double value) {
    dialog.SetDlgItemText(id, DL::ConvertDoubleToString(value, kShownDecimals));
}

// Returns true for Enter wherever the focus is, which keeps it from reaching the default button.
// Other messages return false and go on as usual.
bool EnterRunsValueEdit(CWnd& dialog, const MSG* msg, std::span<const UINT> valueEdits) {
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN) return false;
    CWnd* focus = dialog.GetFocus();
    // Without a focused window the id is 0, so the list must not contain 0; a match therefore also
    // means that focus is not null.
    const int id = focus != nullptr ? focus->GetDlgCtrlID() : 0;
    for (UINT edit : valueEdits)
        if (static_cast<int>(edit) == id) {
            // Sent, not posted, so the edit's handler has finished before this returns. The focus
            // itself stays in the edit.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(focus->m_hWnd));
            break;
        }
    return true;
}

// The point prompt serves only to wait: its result and the point are not used, so any way of
// ending it brings the dialog back.
void AdjustViewAside(CAcUiDialog& dialog, const std::function<void()>& redraw) {
    dialog.BeginEditorCommand();
    ads_point point;
    acedInitGet(0, nullptr);
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", point);
    redraw();
    dialog.CompleteEditorCommand();
}

void ShowSketchPicture(int pictureCode) {
    // The module's resources are on top of the stack while the picture dialog runs, and the pop
    // must follow to give the host its own back.
    acDocManager->pushResourceHandle(platform::ThisModule());
    CSketchMapDlg sketch(nullptr, platform::ThisModule());
    sketch.SetPictureCode(pictureCode);
    sketch.DoModal();
    acDocManager->popResourceHandle();
}

// The window is destroyed while its C++ object still exists, then the object is released. A null
// pointer or a window already closed is passed over.
void CloseCurveWindows(CurveDialogHelp& help, std::unique_ptr<CShowCurveDataDlg>& dataWindow) {
    help.Destroy();
    if (dataWindow && dataWindow->GetSafeHwnd() != nullptr) dataWindow->DestroyWindow();
    dataWindow.reset();
}

} // namespace rampwork::curvemethod
