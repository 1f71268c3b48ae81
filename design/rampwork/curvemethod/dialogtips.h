// What the curve-method dialogs share besides their computations: the
// balloon tooltips of the refresh button, the lock boxes and the type
// options, and the help pages behind the labels of the value edits.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/htmlview.h"

#include "ui/controls.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace rampwork::curvemethod {

// The texts the dialogs' tooltips share.
inline constexpr const wchar_t* kRefreshTip = L"重新生成图面上的曲线。数据修改后即可按照新数据在图面上绘制曲线。";
inline constexpr const wchar_t* kLockFirstTip = L"动态拖动时锁定第一段缓和曲线参数不变。\n(直接输入参数时不起作用)";
inline constexpr const wchar_t* kLockSecondTip = L"动态拖动时锁定第二段缓和曲线参数不变。\n(直接输入参数时不起作用)";
inline constexpr const wchar_t* kCFirstTip =
    L"当两圆相离时控制第一段曲线的类型。\n当两圆相含时，第一段曲线固定为卵形曲线，该选项不起作用";
inline constexpr const wchar_t* kSFirstTip =
    L"当两圆相离时控制第一段曲线的类型。\n当两圆相含时，第一段曲线固定为卵形曲线，该选项不起作用；\n当两圆相交时，"
    L"第一段曲线固定为C形曲线，该选项不起作用。";
inline constexpr const wchar_t* kCSecondTip =
    L"当两圆相离时控制第二段曲线的类型。\n当两圆相含时，第二段曲线固定为卵形曲线，该选项不起作用";
inline constexpr const wchar_t* kSSecondTip =
    L"当两圆相离时控制第二段曲线的类型。\n当两圆相含时，第二段曲线固定为卵形曲线，该选项不起作用；\n当两圆相交时，"
    L"第二段曲线固定为C形曲线，该选项不起作用。";

// The balloon tooltips of a dialog: initial delay 400 ms, shown 16960 ms,
// 300 pixels wide, each control with its text.
class CurveDialogTips {
public:
    void Create(CWnd* dialog, std::initializer_list<std::pair<int, const wchar_t*>> tips);
    // The text of the control's tip ("" when it has none).
    CString TextOf(CWnd* dialog, int id) const;
    void Relay(MSG* msg);
    void Activate(bool on);

private:
    CToolTipCtrl m_tips;
    bool m_made = false;
};

// The help page of a label: "A.HTM" for a spiral parameter or a ratio,
// "LS.HTML" for a spiral length, "R.HTML" for a radius (from the label's
// text); the page shown in the dialog's help window. False for a control
// that is no such label.
class CurveDialogHelp {
public:
    ~CurveDialogHelp();
    bool ShowFor(CWnd* dialog, int id);
    // That page in the dialog's help window.
    void Show(CWnd* dialog, const wchar_t* page);
    // The page the window shows last ("" before any).
    const CString& LastPage() const { return m_page; }
    void Destroy();

private:
    std::unique_ptr<CHtmlViewDlg> m_window;
    CString m_page;
};

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
