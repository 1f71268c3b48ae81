// The template of the traffic-rate dialog (110) and the preview's junction
// picture (bitmap 112, 283 × 266 pixels): two grey roads crossing on black,
// drawn here so that the overlay's texts and lines fall on its arms.
#include "workbench/trafficrate/trafficrate.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The shared id of labels and group frames that no code has to find; controls that are read or
// changed have ids of their own.
constexpr UINT kStatic = 0xFFFF;
constexpr int kWidth = 283;
constexpr int kHeight = 266;
// The roads' bands in pixels: the east–west road's rows, the north–south
// road's columns.
constexpr int kRoadTop = 90;
// Both ends of a band belong to the road: rows 90 to 175 are 86 pixels, columns 95 to 185 are 91.
constexpr int kRoadBottom = 175;
constexpr int kRoadLeft = 95;
constexpr int kRoadRight = 185;
constexpr std::uint8_t kRoadGrey = 96;
constexpr std::uint8_t kMarkWhite = 200;

// Lowest byte first, as the bitmap format wants, whatever the host's order: 283 becomes 1B 01 00
// 00.
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}
void Put16(std::vector<BYTE>& out, std::uint16_t v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

// A 24-bit device-independent bitmap as a bitmap resource holds it (the
// information header, then the rows bottom up).
std::vector<BYTE> JunctionPicture() {
    // The fields written below must add up to this: nine of four bytes and two of two make 40.
    constexpr int kHeaderSize = 40;
    // Rows are padded to a multiple of four bytes: 283 pixels take 849 bytes, rounded up to 852.
    const int stride = (kWidth * 3 + 3) / 4 * 4;
    std::vector<BYTE> out;
    Put32(out, kHeaderSize);
    Put32(out, kWidth);
    // A positive height means rows stored bottom up, which the loop below has to match.
    Put32(out, kHeight);
    Put16(out, 1);
    Put16(out, 24);
    // Zero is uncompressed. With 24 bits a pixel and no colours counted below there is no palette,
    // so the pixels start right after the header.
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(stride * kHeight));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    // Integer halves: row 132 and column 140.
    const int middleRow = (kRoadTop + kRoadBottom) / 2, middleColumn = (kRoadLeft + kRoadRight) / 2;
    // row counts from the top of the picture, as the road constants do; only the writing order is
    // reversed.
    for (int row = kHeight - 1; row >= 0; --row) {
        for (int x = 0; x < kWidth; ++x) {
            const bool eastWest = row >= kRoadTop && row <= kRoadBottom;
            const bool northSouth = x >= kRoadLeft && x <= kRoadRight;
            // The centre lines stop at the crossing: column 140 is white at row 20, but at row
            // 132, where both roads meet, it is plain grey.
            const bool mark = (eastWest && row == middleRow && !northSouth) ||
                              (northSouth && x == middleColumn && !eastWest);
            const BYTE v = mark ? kMarkWhite : eastWest || northSouth ? kRoadGrey : 0;
            // Equal blue, green and red give a grey, so the format's channel order does not matter
            // here.
            out.insert(out.end(), {v, v, v});
        }
        for (int pad = kWidth * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    using Dlg = CTrafficRateDrawingDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"交通流量图",
                               .style = kModal,
                               .rect = {0, 0, 330, 200},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // Writes into d by reference, so every control must be added before d is moved into the table.
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style,
                    platform::DialogRect rect) {
        d.controls.push_back({id, cls, text, style, rect});
    };
    add(kStatic, L"Button", L"示意图", kGroup, {7, 7, 200, 186});
    add(Dlg::IDC_PICTURE, L"Static", L"", kChild | SS_ETCHEDFRAME | SS_NOTIFY, {12, 18, 190, 170});
    add(kStatic, L"Static", L"方向:", kChild, {214, 10, 24, 8});
    add(Dlg::IDC_DIRECTION, L"ComboBox", L"", kDropList, {240, 8, 80, 80});
    add(Dlg::IDC_GROUP, L"Button", L"东方", kGroup, {212, 24, 112, 100});
    const struct {
        UINT id;
        const wchar_t* label;
    } edits[] = {{Dlg::IDC_TOTAL_IN, L"总流入:"},    {Dlg::IDC_LEFT_OUT, L"左侧流出:"},
                 {Dlg::IDC_RIGHT_OUT, L"右侧流出:"}, {Dlg::IDC_LEFT_IN, L"左侧流入:"},
                 {Dlg::IDC_RIGHT_IN, L"右侧流入:"},  {Dlg::IDC_TOTAL_OUT, L"总流出:"}};
    // Six rows 14 units apart put the edits at 36 to 106; the last ends at 118, inside the group
    // frame that ends at 124. A seventh would cross it.
    short y = 36;
    for (const auto& e : edits) {
        // The total outflow can be read but not typed into, unlike the other five.
        add(kStatic, L"Static", e.label, kChild, {216, static_cast<short>(y + 2), 40, 8});
        add(e.id, L"Edit", L"", kEdit | (e.id == Dlg::IDC_TOTAL_OUT ? ES_READONLY : 0), {258, y, 60, 12});
        y = static_cast<short>(y + 14);
    }
    add(kStatic, L"Button", L"出图设置", kGroup, {212, 128, 112, 44});
    add(kStatic, L"Static", L"每千流量:", kChild, {216, 141, 40, 8});
    add(Dlg::IDC_PER_THOUSAND, L"Edit", L"", kEdit, {258, 139, 60, 12});
    add(kStatic, L"Static", L"中间半宽:", kChild, {216, 156, 40, 8});
    add(Dlg::IDC_HALF_WIDTH, L"Edit", L"", kEdit, {258, 154, 60, 12});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {214, 178, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {270, 178, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    table.binaries.push_back(
        {.type = RT_BITMAP, .name = CShowTrafficRatePicture::IDB_JUNCTION, .bytes = JunctionPicture()});
    return table;
}

// Constructed with the module's static objects, so the template and picture are registered before
// any dialog is opened.
const platform::ResourceRegistration kResources(Templates());

} // namespace
