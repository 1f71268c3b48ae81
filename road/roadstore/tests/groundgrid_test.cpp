/*
 * Tests the editing grid that HDMDataArray offers over its sections. A section takes three grid
 * rows, for the centre, the left side and the right side, and on a side the columns alternate
 * between offset and height. The stored pairs stay signed offsets and elevations; SetElevMode
 * changes how GetValue shows them and how the UpdataHdmData calls take typed text. Each test
 * starts from the same small section, so the expected numbers can be worked out from Grid.
 */
#include "roadstore/groundmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bghn::OneHDMData;
using Bghn::PingJu_GaoChen;

// One section at 1200, centre 105.3, left pairs (-5, 104.8) and (-8, 104.2),
// right pair (4, 104.25) (and the second centre when given).
Bghn::HDMDataArray Grid(double mid2 = 0) {
    Bghn::HDMDataArray arr;
    OneHDMData s;
    s.Zh = 1200;
    s.MidElev1 = 105.3;
    // A second centre of 0 stands for none, so the flag below follows from the value.
    s.MidElev2 = mid2;
    s.bHasMidElev = true;
    s.bHasMidElev2 = mid2 != 0;
    // The pairs are set directly, without a parser, and must follow the storage rule themselves:
    // negative offsets on the left, nearest first.
    s.LeftArr.Add(PingJu_GaoChen(-5, 104.8));
    s.LeftArr.Add(PingJu_GaoChen(-8, 104.2));
    s.RightArr.Add(PingJu_GaoChen(4, 104));
    arr.Add(s);
    return arr;
}

// Reads the first cells of one grid row as text. In a centre row the last argument of GetValue
// picks the item, whichever column is given, so the column number is passed there too; side rows
// get 0.
std::vector<std::wstring> Row(Bghn::HDMDataArray& arr, int row, int cells) {
    std::vector<std::wstring> out;
    for (int c = 0; c < cells; ++c)
        out.emplace_back(arr.GetValue(row, c, row % 3 == 0 ? c : 0).GetString());
    return out;
}

TEST(GroundGrid, CellTextsInTheThreeModes) {
    using Cells = std::vector<std::wstring>;
    // Left offsets are shown without their sign. Mode 1 shows 104.2 - 105.3 = -1.1 for the second
    // left point, and mode 2 shows its step from the first one, 8 - 5 = 3 and 104.2 - 104.8 =
    // -0.6. The cell after the last pair names the side, and the one after it holds 0.
    struct Case {
        Bghn::ElevMode mode;
        Cells left, right;
    } cases[] = {
        {Bghn::JueDuiGaoCheng,
         {L"5", L"104.8", L"8", L"104.2", L"左侧", L"0"},
         {L"4", L"104", L"右侧", L"0"}},
        {Bghn::XiangDuiMidZh, {L"5", L"-0.5", L"8", L"-1.1", L"左侧", L"0"}, {L"4", L"-1.3", L"右侧", L"0"}},
        {Bghn::XiangDuiQianDian,
         {L"5", L"-0.5", L"3", L"-0.6", L"左侧", L"0"},
         {L"4", L"-1.3", L"右侧", L"0"}},
    };
    for (const Case& c : cases) {
        Bghn::HDMDataArray arr = Grid();
        arr.SetElevMode(c.mode);
        EXPECT_EQ(Row(arr, 0, 4), (Cells{L"1200", L"105.3", L"0", L"1200"})) << c.mode;
        EXPECT_EQ(Row(arr, 1, 6), c.left) << c.mode;
        EXPECT_EQ(Row(arr, 2, 4), c.right) << c.mode;
    }
    Bghn::HDMDataArray arr = Grid(105.55);
    arr.SetElevMode(Bghn::XiangDuiMidZh);
    // Worked out as 104 - 105.55 = -1.55.
    EXPECT_EQ(arr.GetValue(2, 1, 0), L"-1.55"); // the right side on the second centre
    EXPECT_EQ(arr.GetValue(0, 0, 2), L"105.55");
    EXPECT_EQ(arr.GetValue(3, 0, 0), L"");
    // Rows outside the grid give a text and no failure: empty beyond the last section, Err for -1
    // and -2, and empty again for -3, whose remainder by 3 is 0 as in a centre row.
    EXPECT_EQ(arr.GetValue(-1, 0, 0), L"Err");
    EXPECT_EQ(arr.GetValue(-2, 0, 0), L"Err");
    EXPECT_EQ(arr.GetValue(-3, 0, 0), L"");
}

TEST(GroundGrid, RowsAndColumns) {
    Bghn::HDMDataArray empty;
    // Starting at 9 shows that the call writes both zeros for an empty array.
    unsigned rows = 9, cols = 9;
    empty.GetTotalRow_TotalCol(rows, cols);
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(cols, 0u);
    EXPECT_EQ(empty.GetValue(0, 0, 0), L"");

    Bghn::HDMDataArray arr = Grid();
    arr.GetTotalRow_TotalCol(rows, cols);
    EXPECT_EQ(rows, 3u);
    // The width is that of the widest row: two left pairs make four columns, while the single
    // right pair makes two.
    EXPECT_EQ(cols, 4u);
    EXPECT_EQ(arr.GetTotalColAtRow(0), 4u);
    EXPECT_EQ(arr.GetTotalColAtRow(1), 4u);
    EXPECT_EQ(arr.GetTotalColAtRow(2), 2u);
    EXPECT_EQ(arr.GetTotalColAtRow(4), 0u); // beyond the last section
}

TEST(GroundGrid, TypedCellsInTheThreeModes) {
    struct Case {
        const char* name;
        Bghn::ElevMode mode;
        int row, col;
        const wchar_t* text;
        PingJu_GaoChen pair; // the edited pair afterwards
        // Side 1 is the left and 2 the right, and index is the pair's place on it. Column 3 is the
        // height of pair 1.
        int side, index;
    } cases[] = {
        {"mode 0 elevation", Bghn::JueDuiGaoCheng, 1, 3, L"103", {-8, 103}, 1, 1},
        {"mode 1 elevation", Bghn::XiangDuiMidZh, 1, 3, L"-1", {-8, 104.3}, 1, 1},
        {"mode 2 elevation", Bghn::XiangDuiQianDian, 1, 3, L"0.3", {-8, 105.1}, 1, 1},
        {"mode 2 first elevation", Bghn::XiangDuiQianDian, 2, 1, L"0.2", {4, 105.5}, 2, 0},
        {"mode 0 left offset keeps its side", Bghn::JueDuiGaoCheng, 1, 2, L"9", {-9, 104.2}, 1, 1},
        {"mode 2 left offset from the previous", Bghn::XiangDuiQianDian, 1, 2, L"4", {-9, 104.2}, 1, 1},
        {"mode 2 right offset", Bghn::XiangDuiQianDian, 2, 0, L"6", {6, 104}, 2, 0},
        {"a number that is none changes nothing", Bghn::JueDuiGaoCheng, 2, 1, L"abc", {4, 104}, 2, 0},
    };
    for (const Case& c : cases) {
        Bghn::HDMDataArray arr = Grid();
        arr.SetElevMode(c.mode);
        // Typed text is turned back into an elevation: -1 in mode 1 gives 105.3 - 1 = 104.3, and
        // 0.3 in mode 2 gives 104.8 + 0.3 = 105.1. The first point of a side steps from the
        // centre, 105.3 + 0.2 = 105.5. A left offset of 4 in mode 2 becomes 5 + 4 = 9 and is
        // stored as -9.
        arr.UpdataHdmData_LeftOrRight(c.row, c.col, c.text);
        const PingJu_GaoChen& p = (c.side == 1 ? arr[0].LeftArr : arr[0].RightArr)[c.index];
        EXPECT_DOUBLE_EQ(p.PingJu, c.pair.PingJu) << c.name;
        EXPECT_DOUBLE_EQ(p.GaoCheng, c.pair.GaoCheng) << c.name;
    }
    // Cells beyond the pairs, a section past the end and negative rows
    // change nothing.
    Bghn::HDMDataArray arr = Grid();
    for (auto [row, col] : {std::pair{1, 4}, {2, 2}, {4, 0}, {-2, 0}, {1, -1}})
        arr.UpdataHdmData_LeftOrRight(row, col, L"77");
    EXPECT_EQ(arr[0].LeftArr[1].GaoCheng, 104.2);
    // The sizes are checked as well, since typing into the cell after the last pair must not add a
    // pair.
    EXPECT_EQ(arr[0].LeftArr.GetSize(), 2);
    EXPECT_EQ(arr[0].RightArr.GetSize(), 1);
}

TEST(GroundGrid, TypedCentreElevations) {
    struct Case {
        const char* name;
        Bghn::ElevMode mode;
        double mid2;
        double left, right;
    } cases[] = {
        {"mode 1 carries both sides", Bghn::XiangDuiMidZh, 0, 105.8, 105},
        {"mode 1 with a second centre carries the left", Bghn::XiangDuiMidZh, 106, 105.8, 104},
        {"mode 2 moves the centre alone", Bghn::XiangDuiQianDian, 0, 104.8, 104},
        {"mode 0 moves the centre alone", Bghn::JueDuiGaoCheng, 0, 104.8, 104},
    };
    for (const Case& c : cases) {
        Bghn::HDMDataArray arr = Grid(c.mid2);
        arr.SetElevMode(c.mode);
        // Raises the centre by 1. In mode 1 the points keep their height above it, so the left
        // goes from 104.8 to 105.8. The right moves to 105 only without a second centre; otherwise
        // it hangs on that one and stays at 104.
        arr.UpdataHdmData_Zh(0, 1, L"106.3");
        EXPECT_EQ(arr[0].MidElev1, 106.3) << c.name;
        EXPECT_DOUBLE_EQ(arr[0].LeftArr[0].GaoCheng, c.left) << c.name;
        EXPECT_DOUBLE_EQ(arr[0].RightArr[0].GaoCheng, c.right) << c.name;
    }
    Bghn::HDMDataArray arr = Grid(106);
    arr.SetElevMode(Bghn::XiangDuiMidZh);
    // The second centre rises by 0.5 and takes the right side along, 104 to 104.5.
    arr.UpdataHdmData_Zh(0, 2, L"106.5");
    EXPECT_TRUE(arr[0].bHasMidElev2);
    EXPECT_DOUBLE_EQ(arr[0].RightArr[0].GaoCheng, 104.5);
    // Typing 0 removes the second centre, and the right point keeps its elevation. Typing a number
    // later brings the flag back.
    arr.UpdataHdmData_Zh(0, 2, L"0");
    EXPECT_FALSE(arr[0].bHasMidElev2);
    EXPECT_DOUBLE_EQ(arr[0].RightArr[0].GaoCheng, 104.5);
    arr.UpdataHdmData_Zh(0, 2, L"106.1");
    EXPECT_TRUE(arr[0].bHasMidElev2);
    arr.UpdataHdmData_Zh(0, 0, L"1250");
    EXPECT_EQ(arr[0].Zh, 1250);
    arr.UpdataHdmData_Zh(-1, 0, L"1");
    arr.UpdataHdmData_Zh(1, 0, L"1");
    // Column 3 of the centre row shows the stake again, but typing there changes nothing.
    arr.UpdataHdmData_Zh(0, 3, L"1");
    EXPECT_EQ(arr[0].Zh, 1250);
    EXPECT_EQ(arr[0].MidElev1, 105.3);
}

} // namespace
