// The scarp definition dialog: its template, the two sketch bitmaps drawn
// here pixel by pixel, the way texts of each kind, the sketch painted over
// the picture, and the definition run after OK.
#include "cutfill/scarps/breaklinedlg.h"
#include "cutfill/scarps/breakline.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "win/resource.h"
#include "commonkit/inisetting.h"

#include <cstdint>
#include <cwchar>
#include <vector>

namespace {

using Dlg = CBreakLineDefineDlg;

constexpr int kSketchWidth = 90;
constexpr int kSketchHeight = 115;

void Put16(std::vector<BYTE>& out, unsigned v) {
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A schematic cross-section, 90 × 115 pixels of 24 bits: sky above, the
// ground below a profile whose top is at `topY` left of `fromX`, falls to
// `bottomY` at `toX` and stays there.
std::vector<BYTE> Sketch(int fromX, int toX, int topY, int bottomY) {
    // Bitmap rows are padded to a multiple of four bytes: 90 pixels take 270 bytes and a row 272.
    const int row = (kSketchWidth * 3 + 3) / 4 * 4;
    std::vector<BYTE> out;
    // A bitmap resource starts at the 40-byte info header, without the file header a .bmp file
    // has. The fields must follow in this order: size, width, height, planes, bits, compression,
    // image size.
    Put32(out, 40);
    Put32(out, kSketchWidth);
    Put32(out, kSketchHeight);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(row * kSketchHeight));
    // Resolution and palette counts, none of which a 24-bit image needs.
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    // A positive height in the header means that rows are stored upwards.
    for (int y = kSketchHeight - 1; y >= 0; --y) { // bottom row first
        int written = 0;
        for (int x = 0; x < kSketchWidth; ++x, written += 3) {
            // Between the two edges the surface is interpolated in whole pixels. With (25, 60, 18,
            // 96), column 42 gives 18 + 78 * 17 / 35 = 55. The division is reached only for fromX
            // < x < toX, so its divisor is at least 2. With edges 44 and 45 no column lies between
            // and the step is sheer.
            int surface = topY;
            if (x >= toX)
                surface = bottomY;
            else if (x > fromX)
                surface = topY + (bottomY - topY) * (x - fromX) / (toX - fromX);
            const bool ground = y >= surface;
            out.push_back(ground ? 0x40 : 0xF0); // blue
            out.push_back(ground ? 0x80 : 0xF0); // green
            out.push_back(ground ? 0xA0 : 0xF0); // red
        }
        for (; written < row; ++written)
            out.push_back(0);
    }
    return out;
}

// Builds the dialog and its pictures in memory. Control order matters: WS_GROUP on the first radio
// of each set starts a new group, and DDX_Radio counts buttons from there. The way buttons have no
// text here because ShowKind fills it in for the chosen kind.
platform::ResourceTable BreakLineResources() {
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"定义陡坎",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 230, 120},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kRadio;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Button", L"陡坎形式", kGroup, {7, 7, 100, 36});
    add(Dlg::IDC_VERTICAL, L"Button", L"垂直陡坎", kRadio | WS_GROUP, {13, 17, 80, 10});
    add(Dlg::IDC_SLOPE, L"Button", L"坡度陡坎", kRadio, {13, 29, 80, 10});
    add(0xFFFF, L"Button", L"定义方式", kGroup, {7, 47, 100, 48});
    add(Dlg::IDC_WAY_0, L"Button", L"", kRadio | WS_GROUP, {13, 57, 90, 10});
    add(Dlg::IDC_WAY_1, L"Button", L"", kRadio, {13, 69, 90, 10});
    add(Dlg::IDC_WAY_2, L"Button", L"", kRadio, {13, 81, 90, 10});
    add(0xFFFF, L"Button", L"示意图", kGroup, {114, 7, 108, 88});
    add(Dlg::IDC_SKETCH, L"Static", L"", kChild | SS_BITMAP, {120, 17, 60, 75});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {110, 100, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {170, 100, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    // Slope: the bank falls between two places apart; vertical: at once.
    table.binaries.push_back(
        {.type = RT_BITMAP, .name = Dlg::IDB_SLOPE_SKETCH, .bytes = Sketch(25, 60, 18, 96)});
    table.binaries.push_back(
        {.type = RT_BITMAP, .name = Dlg::IDB_VERTICAL_SKETCH, .bytes = Sketch(44, 45, 18, 96)});
    return table;
}

// Registered once at start-up. The constructor takes this module for the template by default, and
// ShowKind takes it for the bitmaps.
const platform::ResourceRegistration kBreakLineResources(BreakLineResources());

// The three way texts of each kind.
constexpr const wchar_t* kWayTexts[2][3] = {
    {L"坎顶高程 + 坎底高程", L"坎顶高程 + 陡坎高度", L"坎底高程 + 陡坎高度"},
    {L"坎顶高程 + 坎底高程", L"坎顶高程 + 陡坎坡度", L"坎底高程 + 陡坎坡度"},
};

// The sketch of each kind and way: two lines and two labels.
struct SketchLine {
    POINT from, to;
};
struct SketchLabel {
    POINT at;
    const wchar_t* text;
};
struct SketchRow {
    SketchLine lines[2];
    SketchLabel labels[2];
};
// Indexed by kind, then way, in pixels of the picture. The ends agree with the Sketch calls: the
// slope runs from (25, 18) to (60, 96) and the vertical face stands at x = 44. A change to one
// needs the same change to the other.
constexpr SketchRow kSketches[2][3] = {
    {
        {{{{4, 18}, {45, 18}}, {{44, 96}, {84, 96}}}, {{{48, 8}, L"坎顶"}, {{7, 85}, L"坎底"}}},
        {{{{4, 18}, {45, 18}}, {{44, 96}, {44, 18}}}, {{{48, 44}, L"坎高"}, {{48, 8}, L"坎顶"}}},
        {{{{44, 96}, {84, 96}}, {{44, 96}, {44, 18}}}, {{{48, 44}, L"坎高"}, {{7, 85}, L"坎底"}}},
    },
    {
        {{{{4, 18}, {25, 18}}, {{60, 96}, {84, 96}}}, {{{36, 8}, L"坎顶"}, {{7, 85}, L"坎底"}}},
        {{{{4, 18}, {25, 18}}, {{60, 96}, {25, 18}}}, {{{48, 44}, L"坡度"}, {{36, 8}, L"坎顶"}}},
        {{{{60, 96}, {84, 96}}, {{60, 96}, {25, 18}}}, {{{48, 44}, L"坡度"}, {{7, 85}, L"坎底"}}},
    },
};

// A value out of range becomes 0 and not the nearest limit: 5 with a limit of 2 gives 0. Stored
// settings pass through here because they later index the text and sketch tables.
int Clamp(int value, int most) {
    return value < 0 || value > most ? 0 : value;
}

} // namespace

IMPLEMENT_DYNAMIC(CBreakLineDefineDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CBreakLineDefineDlg, CAcUiDialog)
ON_WM_PAINT()
ON_BN_CLICKED(CBreakLineDefineDlg::IDC_VERTICAL, &CBreakLineDefineDlg::OnRadio)
ON_BN_CLICKED(CBreakLineDefineDlg::IDC_SLOPE, &CBreakLineDefineDlg::OnRadio)
ON_BN_CLICKED(CBreakLineDefineDlg::IDC_WAY_0, &CBreakLineDefineDlg::OnRadio)
ON_BN_CLICKED(CBreakLineDefineDlg::IDC_WAY_1, &CBreakLineDefineDlg::OnRadio)
ON_BN_CLICKED(CBreakLineDefineDlg::IDC_WAY_2, &CBreakLineDefineDlg::OnRadio)
END_MESSAGE_MAP()

CBreakLineDefineDlg::CBreakLineDefineDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kBreakLineResources.Module()) {
    SetDialogName(kDialogKey);
}

CBreakLineDefineDlg::~CBreakLineDefineDlg() = default;

HINSTANCE CBreakLineDefineDlg::Resources() {
    return kBreakLineResources.Module();
}

// The definition runs after the dialog has closed, so its picks and prompts have the drawing to
// themselves. The choice is saved after OK whether or not the definition was completed; Cancel
// saves nothing.
INT_PTR CBreakLineDefineDlg::DoModal() {
    const INT_PTR result = CAcUiDialog::DoModal();
    if (result == IDOK) {
        RunDefinition();
        SetDialogData(L"m_nBreakLineType", std::to_wstring(m_nBreakLineType).c_str());
        SetDialogData(L"m_nDefineWay", std::to_wstring(m_nDefineWay).c_str());
    }
    return result;
}

void CBreakLineDefineDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    // Each member receives the zero-based position within its radio group, which is the index the
    // tables and RunDefinition expect.
    DDX_Radio(dx, IDC_VERTICAL, m_nBreakLineType);
    DDX_Radio(dx, IDC_WAY_0, m_nDefineWay);
}

BOOL CBreakLineDefineDlg::OnInitDialog() {
    CString text;
    // Both members must be set before the base class call, which transfers them to the radio
    // buttons. A missing setting selects the first button.
    m_nBreakLineType = GetDialogData(L"m_nBreakLineType", text)
                           ? Clamp(KV::SettingInteger(text, 0, GetDialogKey() + L"\\m_nBreakLineType"), 1)
                           : 0;
    m_nDefineWay = GetDialogData(L"m_nDefineWay", text)
                       ? Clamp(KV::SettingInteger(text, 0, GetDialogKey() + L"\\m_nDefineWay"), 2)
                       : 0;
    CAcUiDialog::OnInitDialog();
    ShowKind();
    return TRUE;
}

void CBreakLineDefineDlg::OnRadio() {
    // Brings the members up to date with the click; without it ShowKind would show the previous
    // choice.
    UpdateData(TRUE);
    ShowKind();
}

// Brings way texts, picture and sketch into line with the members. It runs at opening and after
// each radio click, so both members must be valid indices by then.
void CBreakLineDefineDlg::ShowKind() {
    for (int i = 0; i < 3; ++i)
        if (CWnd* way = GetDlgItem(IDC_WAY_0 + i)) way->SetWindowText(kWayTexts[m_nBreakLineType][i]);
    if (auto* picture = static_cast<CStatic*>(GetDlgItem(IDC_SKETCH))) {
        const UINT id = m_nBreakLineType == 0 ? IDB_VERTICAL_SKETCH : IDB_SLOPE_SKETCH;
        CBitmap& bitmap = m_bitmaps[m_nBreakLineType];
        // Each kind's bitmap is loaded at its first showing and kept in the dialog, because the
        // static control merely borrows the handle.
        if (bitmap.GetSafeHandle() == nullptr) {
            // LoadBitmap searches the current resource module, so that is switched for the one
            // call and put back at once for the rest of the program.
            const HINSTANCE previous = AfxGetResourceHandle();
            AfxSetResourceHandle(kBreakLineResources.Module());
            bitmap.LoadBitmap(id);
            AfxSetResourceHandle(previous);
        }
        picture->SetBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    }
    // Comes after the picture is set, since the lines and labels belong on top of it.
    DrawSketch();
}

void CBreakLineDefineDlg::OnPaint() {
    // Constructing the paint context validates the window. Without it Windows would go on sending
    // WM_PAINT, even though the drawing below uses another context.
    CPaintDC dc(this);
    DrawSketch();
}

// Paints on the picture control's own context, so the coordinates of kSketches count from the
// corner of the picture and not of the dialog.
void CBreakLineDefineDlg::DrawSketch() {
    CWnd* picture = GetDlgItem(IDC_SKETCH);
    if (picture == nullptr) return;
    CClientDC dc(picture);
    CPen pen;
    pen.CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
    CPen* old = dc.SelectObject(&pen);
    const SketchRow& sketch = kSketches[m_nBreakLineType][m_nDefineWay];
    for (const SketchLine& line : sketch.lines) {
        dc.MoveTo(line.from.x, line.from.y);
        dc.LineTo(line.to.x, line.to.y);
    }
    dc.SetBkMode(TRANSPARENT);
    for (const SketchLabel& label : sketch.labels)
        dc.TextOut(label.at.x, label.at.y, CString(label.text));
    // The pen is destroyed before the context, being declared after it, so it must be deselected
    // first.
    dc.SelectObject(old);
}

void CBreakLineDefineDlg::RunDefinition() {
    cutfill::CBreakLineBuilder builder;
    // Folds kind and way into one number: slope with way 1 is 1 * 3 + 1 = 4. The builder's result
    // is not used, as a cancelled definition needs no further action here.
    switch (m_nBreakLineType * 3 + m_nDefineWay) {
    case 0:
        builder.DefineVerticalByElevations();
        break;
    case 1:
        builder.DefineVerticalByHeight(true);
        break;
    case 2:
        builder.DefineVerticalByHeight(false);
        break;
    case 3:
        builder.DefineSlopeByLines();
        break;
    case 4:
        builder.DefineSlopeByGrade(true);
        break;
    case 5:
        builder.DefineSlopeByGrade(false);
        break;
    default:
        break;
    }
}
