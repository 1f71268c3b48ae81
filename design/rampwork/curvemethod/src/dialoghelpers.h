// What the curve-method dialogs share in their own code: their templates'
// controls, the boxes under the
// dialogs' caption, the working circles and lines written back, a drawn
// curve's pieces erased, the value edits read and written, Enter in a value
// edit, the view adjusted by the user, the sketch picture and the windows a
// dialog closes with it.
#pragma once
#pragma GCC visibility push(default)

#include "rampwork/curvemethod/dialogtips.h"

#include "roadcore/curves/curvedata.h"

#include "hostui/acui.h"

#include "base/resources.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

class CShowCurveDataDlg;

namespace rampwork::curvemethod {

// A control of a dialog's template, a child window of the dialog.
void AddControl(platform::DialogTemplate& dialog, UINT id, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                short x, short y, short cx, short cy);

// The spiral direction options: "缓和段走向" at (x, y + 1), "顺时针" and
// "逆时针" beside it.
void AddDirectionOptions(platform::DialogTemplate& dialog, UINT clockwise, UINT counter, short x, short y);
// A button of the dialogs' foot row.
struct FootButton {
    UINT id;
    const wchar_t* text;
};
// The foot row at y: the buttons given from the left edge every `step`
// units (60 wide), then "确定" and the cancel button with its text at the
// right edge (55 wide).
void AddFootButtons(platform::DialogTemplate& dialog, short y, short step, std::initializer_list<FootButton> left,
                    const wchar_t* cancelText);

// The caption of the dialogs' boxes.
inline constexpr const wchar_t* kCurveDialogCaption = L"Tarvel提示";

// An information box over the host's frame.
void InfoBox(const CString& text);
// An error box: the format's %d takes the host's status.
void ErrorBox(const wchar_t* format, Acad::ErrorStatus es);

// The working circle's (or arc's) radius and centre, each only when given;
// the status of opening it (anything else is left as it is).
Acad::ErrorStatus WriteCircle(AcDbObjectId id, const double* radius, const AcGePoint3d* centre);
Acad::ErrorStatus WriteCircle(AcDbObjectId id, double radius, const AcGePoint3d& centre);
// The working line's ends; the status of opening it.
Acad::ErrorStatus WriteLine(AcDbObjectId id, const AcGePoint3d& start, const AcGePoint3d& end);

// Every drawn piece of the curve erased (the record keeps its ids).
void EraseCurvePieces(const HhQx::CQxData& curve);

// A value edit's number (0 for no number) and the number written into it
// with five decimals, as the dialogs show their values.
double EditValue(const CWnd& dialog, int id);
void SetEditValue(CWnd& dialog, int id, double value);

// Enter never closes a curve dialog: in one of its value edits it runs the
// edit's own handler (as when the edit loses the focus). True when the
// message was Enter and is done with.
bool EnterRunsValueEdit(CWnd& dialog, const MSG* msg, std::span<const UINT> valueEdits);

// "调整视区": the dialog steps aside while the user adjusts the view, the
// arrows are drawn again (`redraw`) and the dialog comes back.
void AdjustViewAside(CAcUiDialog& dialog, const std::function<void()>& redraw);
// "查看示意图": the sketch picture of the combination (CSketchMapDlg's code).
void ShowSketchPicture(int pictureCode);
// The help window and the curve data window closed with the dialog.
void CloseCurveWindows(CurveDialogHelp& help, std::unique_ptr<CShowCurveDataDlg>& dataWindow);

// The row of a table whose `button` is the one given; null when none is.
template <class Row, std::size_t N> const Row* RowOfButton(const Row (&rows)[N], UINT button) {
    for (const Row& row : rows)
        if (row.button == button) return &row;
    return nullptr;
}

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
