// The component library: its built-ins, the custom component store read at
// the start and written or deleted at the end.
#include "sectionwork/slopestyles/slopelibrary.h"

#include "slopestoretest.h"

#include "base/interaction.h"

namespace {

// Runs the library against a real store file in the user settings folder. Each test starts from a
// known state of that file, builds a library, lets InitSlopeModules read it, and after WriteStore
// judges the result by the file itself or by a fresh library. Custom components follow the 15
// built-ins, so indexes from 15 up are theirs.
class SlopeLibraryTest : public slopestoretest::SlopeStoreTest {
protected:
    void SetUp() override {
        SlopeStoreTest::SetUp();
        // The path lies in the user settings folder, which the base SetUp establishes, so it can
        // only be asked for afterwards.
        m_store = CustomSlopeStorePath().GetString();
    }
    bool StoreExists() const { return FileThere(m_store); }
    std::string StoreBytes() const { return FileBytes(m_store); }
    // Puts raw text into the file, broken XML included; the library's method of the same name
    // saves its components instead.
    void WriteStore(const std::wstring& text) const { WriteText(m_store, text); }
    static std::vector<std::wstring> Names(const CSlopeModuleLibrary& library) {
        std::vector<std::wstring> names;
        for (const SlopeModulePtr& m : library.Modules())
            names.push_back(m->GetName().GetString());
        return names;
    }
    // The order counts: a name's place here is its index in Modules(), such as 1 for 矩形边沟 and 14
    // for 截水沟.
    static const std::vector<std::wstring>& BuiltIns() {
        static const std::vector<std::wstring> names = {
            L"路肩",     L"矩形边沟", L"梯形边沟", L"定高放坡", L"护坡道",   L"自由放坡", L"向上直坡", L"向下直坡",
            L"向上放坡", L"向下放坡", L"定距放坡", L"挡土墙",   L"河堤边坡", L"分级放坡", L"截水沟"};
        return names;
    }
    std::wstring m_store;
};

TEST_F(SlopeLibraryTest, FirstStartHasTheBuiltInsAndLeavesNoStore) {
    EXPECT_EQ(m_store, std::wstring(g_pVorlAppInfo->UserSettingsDir()) + L"\\CustomSlpStore.xml");
    CSlopeModuleLibrary library;
    library.InitSlopeModules();
    EXPECT_EQ(Names(library), BuiltIns());
    EXPECT_FALSE(library.RemoveCustomSlope(3)) << "built-ins stay";
    // With no custom component to save, writing must not create a store file.
    library.WriteStore();
    EXPECT_FALSE(StoreExists());
}

TEST_F(SlopeLibraryTest, CustomComponentsComeBackInOrderAndGoWithTheStore) {
    // The second element is called Other on purpose: it is read as a component just like Slope.
    WriteStore(L"<CustomSlope><Slope Name=\"山脚\" IsFree=\"1\"><CustomSlp IsArc=\"0\" Dist=\"2\" Height=\"-1\"/>"
               L"</Slope><Other Name=\"坡顶\" IsFree=\"0\"/></CustomSlope>");
    {
        CSlopeModuleLibrary library;
        library.InitSlopeModules();
        std::vector<std::wstring> expected = BuiltIns();
        expected.push_back(L"山脚");
        expected.push_back(L"坡顶");
        EXPECT_EQ(Names(library), expected);
        EXPECT_EQ(static_cast<const CCustomSlope&>(*library.Modules()[15]).Segments.size(), 1u);
        EXPECT_FALSE(library.Modules()[16]->IsFree());
        auto* added = new CCustomSlope;
        added->SetName(L"新组件");
        library.AddCustomSlope(added);
        // The custom components are now 山脚 at 15, 坡顶 at 16 and 新组件 at 17; removing 16 moves 新组件
        // down to 16, where the next library finds it.
        EXPECT_TRUE(library.RemoveCustomSlope(16));
        library.WriteStore();
    }
    {
        CSlopeModuleLibrary library;
        library.InitSlopeModules();
        ASSERT_EQ(library.Modules().size(), 17u);
        EXPECT_EQ(library.Modules()[15]->GetName(), L"山脚");
        EXPECT_EQ(library.Modules()[16]->GetName(), L"新组件");
        // Every custom component deleted: the store goes at the end.
        EXPECT_TRUE(library.RemoveCustomSlope(16));
        // The higher index went first, so 15 still means 山脚. After this call only the built-ins 0
        // to 14 are left, which is why the same index then fails.
        EXPECT_TRUE(library.RemoveCustomSlope(15));
        EXPECT_FALSE(library.RemoveCustomSlope(15));
        library.WriteStore();
    }
    EXPECT_FALSE(StoreExists());
}

TEST_F(SlopeLibraryTest, DamagedStoreIsReplacedOnlyAfterAYes) {
    // The text breaks off inside the third element, so two whole components can be read: 15 + 2 =
    // 17.
    const std::wstring damaged =
        L"<CustomSlope><Slope Name=\"一\" IsFree=\"1\"/><Slope Name=\"二\" IsFree=\"1\"/><Slope Name=\"三\" Is";
    WriteStore(damaged);
    const std::string before = StoreBytes();
    // The yes comes last because it rewrites the file; the two answers before it must leave the
    // damage in place for the next round.
    for (const wchar_t* answer : {L"", L"no", L"yes"}) {
        SCOPED_TRACE(std::string(platform::WideToUtf8(answer)));
        CSlopeModuleLibrary library;
        library.InitSlopeModules();
        EXPECT_TRUE(library.StoreReadFailed());
        ASSERT_EQ(library.Modules().size(), 17u) << "what was read before the damage";
        Script(answer);
        library.WriteStore();
        if (*answer == L'y') {
            EXPECT_NE(StoreBytes(), before);
            CSlopeModuleLibrary again;
            again.InitSlopeModules();
            EXPECT_FALSE(again.StoreReadFailed());
            EXPECT_EQ(again.Modules().size(), 17u);
        } else {
            EXPECT_EQ(StoreBytes(), before) << "left as it was";
        }
    }
}

} // namespace
