// The layer commands as the console host runs them on a small drawing: the
// messages verbatim, then the saved drawing's layer flags, current layer and
// entities' layers.
#include "scriptfixture.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hktest {
namespace {

class LayerCommandsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        for (const wchar_t* layer : {L"A", L"B", L"C", L"E"})
            Layer(layer);
        Layer(L"D", true, true, true);
        Layer(L"L", false, false, true);
        a = Line(L"A", kX, kY, kX + 10, kY);
        b = Line(L"B", kX, kY + 5, kX + 10, kY + 5);
        z = Line(L"0", kX, kY + 10, kX + 10, kY + 10);
        e = Line(L"E", kX, kY + 15, kX + 10, kY + 15);
        l = Line(L"L", kX, kY + 20, kX + 10, kY + 20);
    }

    struct Case {
        const char* what;
        std::wstring script;
        std::vector<std::wstring> printed;                     // each in the command line
        std::vector<std::pair<const wchar_t*, const wchar_t*>> flags; // layer, its flags
        const wchar_t* current;                                // the current layer afterwards
        std::vector<std::pair<std::wstring, const wchar_t*>> on;       // entity, its layer
        std::vector<std::wstring> absent = {};                 // texts the command line lacks
    };

    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const Result result = Run(c.script);
            EXPECT_EQ(result.run.status, 0) << c.what;
            for (const auto& failure : result.run.failures)
                ADD_FAILURE() << c.what << ": " << platform::WideToUtf8(failure);
            ASSERT_NE(result.saved, nullptr) << c.what;
            const std::string shown = "\n" + platform::WideToUtf8(result.printed);
            for (const std::wstring& text : c.printed)
                EXPECT_NE(result.printed.find(text), std::wstring::npos)
                    << c.what << ": " << platform::WideToUtf8(text) << shown;
            for (const std::wstring& text : c.absent)
                EXPECT_EQ(result.printed.find(text), std::wstring::npos)
                    << c.what << ": " << platform::WideToUtf8(text) << shown;
            for (const auto& [layer, flags] : c.flags)
                EXPECT_EQ(Flags(result.saved.get(), layer), flags) << c.what << ": " << platform::WideToUtf8(layer);
            EXPECT_EQ(CurrentLayer(result.saved.get()), c.current) << c.what;
            for (const auto& [handle, layer] : c.on)
                EXPECT_EQ(LayerOf(result.saved.get(), handle), layer) << c.what << ": " << platform::WideToUtf8(handle);
        }
    }

    std::wstring a, b, z, e, l;
};

constexpr const wchar_t* kCurrentC = L"(setvar \"clayer\" \"C\")\n";

TEST_F(LayerCommandsTest, PickedObjectsFreezeTurnOffLockAndUnlockTheirLayers) {
    Check({
        {"LAYFRZ on the current layer",
         L"LAYFRZ\nhandle " + z + L"\nhandle " + a + L"\n<esc>",
         {L"\n无法冻结图层 0。它是当前图层。", L"\n图层 A 已冻结"},
         {{L"0", L""}, {L"A", L"frozen"}, {L"B", L""}},
         L"0",
         {}},
        {"LAYOFF on the current layer, default No",
         L"LAYOFF\nhandle " + z + L"\n\nhandle " + a + L"\n<esc>",
         {L"图层 0 为当前图层。是否关闭它？", L"\n已关闭图层 A。"},
         {{L"0", L""}, {L"A", L"off"}},
         L"0",
         {},
         {L"\n已关闭图层 0。"}},
        {"LAYOFF on the current layer, Yes",
         L"LAYOFF\nhandle " + z + L"\nY\n<esc>",
         {L"\n已关闭图层 0。"},
         {{L"0", L"off"}},
         L"0",
         {}},
        {"LAYLCK twice, then LAYULK",
         L"LAYLCK\nhandle " + a + L"\nhandle " + a + L"\n<esc>\nLAYULK\nhandle " + e + L"\n<esc>",
         {L"\n图层 A 已锁定\n", L"\n已解锁图层 E。"},
         {{L"A", L"locked"}, {L"E", L""}},
         L"0",
         {}},
        {"LAYULK on a locked layer",
         L"LAYULK\nhandle " + l + L"\n<esc>",
         {L"\n已解锁图层 L。"},
         {{L"L", L""}},
         L"0",
         {}},
    });
}

TEST_F(LayerCommandsTest, TheOthersCommandsChangeEveryLayerButTheSelectedOnes) {
    const std::wstring selectAB = L"handle " + a + L"\nhandle " + b + L"\n\n";
    Check({
        {"LAYFRZOTH: A current first",
         kCurrentC + std::wstring(L"LAYFRZOTH\n") + selectAB,
         {L"\n已冻结 4 个图层。\n图层 A 为当前图层"},
         {{L"A", L""}, {L"B", L""}, {L"C", L"frozen"}, {L"0", L"frozen"}, {L"E", L"frozen"}, {L"L", L"frozen locked"}},
         L"A",
         {}},
        {"LAYOFFOTH: C off, then A current",
         kCurrentC + std::wstring(L"LAYOFFOTH\n") + selectAB,
         {L"\n已关闭 4 个图层。\n图层 A 为当前图层"},
         {{L"A", L""}, {L"B", L""}, {L"C", L"off"}, {L"0", L"off"}, {L"E", L"off"}, {L"D", L"off frozen locked"}},
         L"A",
         {}},
        {"LAYLCKOTH: the current layer on the count's line",
         kCurrentC + std::wstring(L"LAYLCKOTH\n") + selectAB,
         {L"\n已锁定 3 个图层。图层 A 为当前图层"},
         {{L"A", L""}, {L"B", L""}, {L"C", L"locked"}, {L"0", L"locked"}, {L"E", L"locked"}},
         L"A",
         {}},
        {"LAYFRZOTH with the current layer selected",
         L"LAYFRZOTH\nhandle " + z + L"\n\n",
         {L"\n已冻结 5 个图层。"},
         {{L"0", L""}, {L"A", L"frozen"}, {L"C", L"frozen"}},
         L"0",
         {},
         {L"为当前图层"}},
    });
}

TEST_F(LayerCommandsTest, TheAllLayerCommandsReportAlsoWhenNothingChanged) {
    Check({
        {"D back on, thawed, unlocked",
         L"LAYON\nLAYTHW\nLAYULKALL",
         {L"\n所有图层均已打开。", L"\n所有图层均已解冻。", L"\n所有图层均已解锁。"},
         {{L"D", L""}, {L"L", L""}},
         L"0",
         {}},
        {"again, with nothing left to change",
         L"LAYON\nLAYTHW\nLAYULKALL\nLAYON\nLAYTHW\nLAYULKALL",
         {L"\n所有图层均已打开。", L"\n所有图层均已解冻。", L"\n所有图层均已解锁。"},
         {{L"D", L""}},
         L"0",
         {}},
    });
}

TEST_F(LayerCommandsTest, ObjectsGoToTheCurrentOrAnotherLayerUnlessTheirLayerIsLocked) {
    const std::wstring selectAB = L"handle " + a + L"\nhandle " + b + L"\n\n";
    Check({
        {"LAYMCUR", L"LAYMCUR\nhandle " + b, {L"\n当前图层为 B。"}, {}, L"B", {}},
        {"LAYCUR, one already on the current layer",
         L"LAYCUR\nhandle " + a + L"\nhandle " + b + L"\nhandle " + z + L"\n\n",
         {L"\n已将 2 个对象更改到图层 0。"},
         {},
         L"0",
         {{a, L"0"}, {b, L"0"}, {z, L"0"}}},
        {"LAYCUR, one on a locked layer",
         L"LAYCUR\nhandle " + a + L"\nhandle " + l + L"\nhandle " + z + L"\n\n",
         {L"\n已将 1 个对象更改到图层 0。"},
         {},
         L"0",
         {{a, L"0"}, {l, L"L"}}},
        {"MoveToLayer by a name of no layer",
         L"MoveToLayer\n" + selectAB + L"N\nNOPE",
         {L"\n输入的图层名称有误。"},
         {},
         L"0",
         {{a, L"A"}, {b, L"B"}}},
        {"MoveToLayer by name", L"MoveToLayer\n" + selectAB + L"Name\nE", {}, {}, L"0", {{a, L"E"}, {b, L"E"}}},
        {"MoveToLayer by an object", L"MoveToLayer\n" + selectAB + L"handle " + e, {}, {}, L"0",
         {{a, L"E"}, {b, L"E"}}},
        {"MoveToLayer leaves a locked layer's object",
         L"MoveToLayer\nhandle " + a + L"\nhandle " + l + L"\n\nhandle " + e,
         {},
         {},
         L"0",
         {{a, L"E"}, {l, L"L"}}},
        {"MoveToLayer, Enter at the target",
         L"MoveToLayer\n" + selectAB + L"\n",
         {L"选择目标图层上的对象或 [名称(N)] <名称>: "},
         {},
         L"0",
         {{a, L"A"}, {b, L"B"}}},
    });
}

} // namespace
} // namespace hktest
