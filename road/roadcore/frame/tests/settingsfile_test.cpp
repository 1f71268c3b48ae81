// kvvrcfg.ini: the system copy, the project copy made from it, and the
// global setting groups.
#include "frame_test.h"

#include "roadcore/frame/settingsfile.h"

#include "commonkit/inisetting.h"

#include "base/interaction.h"

namespace {

using suitetest::NativeExists;
using suitetest::ReadText;
using suitetest::WriteText;

constexpr const wchar_t* kSystemCopy = L"T:\\Road\\Sys\\kvvrcfg.ini";
constexpr const wchar_t* kProjectCopy = L"T:\\Prj\\kvvrcfg.ini";

class SettingsFileTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
    static CString Read(const wchar_t* file, const wchar_t* key, const wchar_t* section) {
        INISetting ini;
        ini.SetFilePath(file);
        return ini.GetSetting(key, L"<none>", section);
    }
    bool Transcribed(const std::wstring& text) const {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(SettingsFileTest, TheProjectCopyIsMadeOnceAndThenChangedAlone) {
    WriteText(kSystemCopy, L"[全局出图设置]\r\n绘图比例=500\r\n");
    EXPECT_EQ(DL::GetIniVal(L"绘图比例", L"1000", L"全局出图设置"), L"500");
    ASSERT_TRUE(NativeExists(kProjectCopy));
    ASSERT_TRUE(DL::SetIniVal(L"绘图比例", L"2000", L"全局出图设置"));
    EXPECT_EQ(Read(kProjectCopy, L"绘图比例", L"全局出图设置"), L"2000");
    EXPECT_EQ(Read(kSystemCopy, L"绘图比例", L"全局出图设置"), L"500");
    // The system copy changes later: the project keeps its own.
    ASSERT_TRUE(DL::SetDefIniVal(L"绘图比例", L"800", L"全局出图设置"));
    EXPECT_EQ(DL::GetDefIniVal(L"绘图比例", L"1", L"全局出图设置"), L"800");
    EXPECT_EQ(DL::GetIniVal(L"绘图比例", L"1000", L"全局出图设置"), L"2000");
    CString path;
    ASSERT_TRUE(DL::CheckKvvrcfgIni(path));
    EXPECT_EQ(path, kProjectCopy);
}

TEST_F(SettingsFileTest, TheCopyMadeUnderOneCaseIsFoundUnderTheOther) {
    WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[路宽范围]\r\n中线左侧=30\r\n");
    CString path;
    ASSERT_TRUE(DL::FindWorkFile(path, L"KvVrCfg.ini"));
    EXPECT_EQ(DL::GetIniVal(L"中线左侧", L"50.0", L"路宽范围"), L"30");
}

TEST_F(SettingsFileTest, WithoutAnyCopyTheUserIsToldAndDefaultsHold) {
    Script(L"ok");
    EXPECT_EQ(DL::GetIniVal(L"绘图比例", L"1000", L"全局出图设置"), L"1000");
    EXPECT_TRUE(Transcribed(L"查找系统文件失败，T:\\Road\\Sys\\KvVrCfg.ini文件不存在"));
    EXPECT_FALSE(NativeExists(kProjectCopy));
    // The system copy's own accessors trace and give "" even with a default.
    frametest::TraceLines trace;
    EXPECT_EQ(DL::GetDefIniVal(L"绘图比例", L"1000", L"全局出图设置"), L"");
    EXPECT_FALSE(DL::SetDefIniVal(L"绘图比例", L"1000", L"全局出图设置"));
    EXPECT_TRUE(trace.Has(L"GetDefIniVal() 出错"));
    CString path;
    EXPECT_FALSE(CalDrawPub::CheckQELIni(path));
    EXPECT_TRUE(trace.Has(L"unexpect file not exist:T:\\Road\\Sys\\标志标线.ini"));
    // No message box for the groups that read their defaults silently.
    int cold = -1;
    DL::GetColdArea(cold);
    EXPECT_EQ(cold, 0);
    DL::SetColdArea(1);
    EXPECT_FALSE(NativeExists(kProjectCopy)) << "a copy holding only the cold-area keys";
}

TEST_F(SettingsFileTest, DesignLineAndWideningTakeOnlyTheirValues) {
    struct Case {
        const wchar_t* stored;
        int position;
    } cases[] = {{L"3", 0}, {L" 2 ", 2}, {L"1", 1}, {L"-1", 0}, {L"", 0}};
    for (const Case& c : cases) {
        WriteText(kProjectCopy, std::wstring(L"[设计高程线位置]\r\n设计高程线=") + c.stored +
                                    L"\r\n在中分带顶=0\r\n[超高加宽]\r\n加宽类别=1\r\n加宽方式=" + c.stored +
                                    L"\r\n");
        int position = -1, onDivider = -1, widen = -1;
        ASSERT_TRUE(DL::GetDesignLinePos(position, onDivider));
        EXPECT_EQ(position, c.position) << c.stored;
        EXPECT_EQ(onDivider, 0);
        ASSERT_TRUE(DL::GetWidenType(widen));
        EXPECT_EQ(widen, c.position == 1 ? 1 : 0) << "the curve's key, not the class's: " << c.stored;
    }
}

TEST_F(SettingsFileTest, SectionDrawingSwitchesAndBoardSizes) {
    WriteText(kProjectCopy, L"[横断面绘制参数]\r\n标注道路边缘标高=1\r\n标注路基宽=yes\r\n标注用地宽=01\r\n"
                            L"标板块尺寸=5\r\n标注板块坡度=2\r\n填挖高包含结构层=0\r\n"
                            L"[横断面标注设置]\r\n填高=HT\r\n断面标注样式=2\r\n");
    int v[11];
    CString t[9];
    int style = -1;
    frametest::TraceLines trace;
    ASSERT_TRUE(DL::GetHdmDrawingSet(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], t[0],
                                     t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], false, style));
    const int expected[11] = {1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(v[i], expected[i]) << "item " << i + 1;
    EXPECT_TRUE(trace.Has(L"Unexpect set nTfDmDim:0"));
    EXPECT_EQ(t[0], L"Hs");
    EXPECT_EQ(t[1], L"HT");
    EXPECT_EQ(t[8], L"Wy");
    EXPECT_EQ(style, 2);

    // Written back to the system copy; a missing one is a broken installation.
    Script(L"ok");
    EXPECT_FALSE(DL::SetHdmDrawingSet(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, L"a", L"b", L"c", L"d", L"e", L"f",
                                      L"g", L"h", L"i", true, style));
    EXPECT_TRUE(Transcribed(L"软件安装破坏，找不到系统工程配置文件!"));
    WriteText(kSystemCopy, L"[其他]\r\n键=值\r\n");
    ASSERT_TRUE(DL::SetHdmDrawingSet(1, 0, 1, 0, 2, 0, 1, 0, 1, 0, 1, L"a", L"b", L"c", L"d", L"e", L"f",
                                     L"g", L"h", L"i", true, style));
    EXPECT_EQ(Read(kSystemCopy, L"标板块尺寸", L"横断面绘制参数"), L"2");
    EXPECT_EQ(Read(kSystemCopy, L"右用地宽", L"横断面标注设置"), L"i");
    EXPECT_EQ(Read(kSystemCopy, L"断面标注样式", L"横断面标注设置"), L"2");
    EXPECT_EQ(Read(kSystemCopy, L"键", L"其他"), L"值");
}

TEST_F(SettingsFileTest, ColdAndPlateauAreasKeepTheRestOfTheCopy) {
    WriteText(kSystemCopy, L"[项目地区]\r\n地区情况=2\r\n海拔=4500\r\n[全局出图设置]\r\n绘图比例=500\r\n");
    int cold = -1;
    DL::GetColdArea(cold);
    EXPECT_EQ(cold, 0);
    EXPECT_EQ(Read(kProjectCopy, L"地区情况", L"超高加宽"), L"2");

    ASSERT_TRUE(std::filesystem::remove(Native(kProjectCopy)));
    DL::SetColdArea(1);
    EXPECT_EQ(Read(kProjectCopy, L"地区情况", L"项目地区"), L"1");
    EXPECT_EQ(Read(kProjectCopy, L"地区情况", L"超高加宽"), L"1");
    EXPECT_EQ(Read(kProjectCopy, L"绘图比例", L"全局出图设置"), L"500") << "a full copy";
    DL::GetColdArea(cold);
    EXPECT_EQ(cold, 1);

    DL::SetGYArea(0, 1200.0);
    int plateau = -1;
    double altitude = 0;
    DL::GetGYArea(plateau, altitude);
    EXPECT_EQ(plateau, 0);
    EXPECT_EQ(altitude, 4500.0) << "a zero flag keeps the altitude";
    DL::SetGYArea(1, 1200.25);
    EXPECT_EQ(Read(kProjectCopy, L"海拔", L"项目地区"), L"1200.250");
    DL::GetGYArea(plateau, altitude);
    EXPECT_EQ(plateau, 1);
    EXPECT_EQ(altitude, 1200.25);
}

} // namespace
