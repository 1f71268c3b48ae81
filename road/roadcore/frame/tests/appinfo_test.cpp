// The application information read from the product key.
#include "frame_test.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/regkey.h"

#include "base/winconst.h"

namespace {

class AppInfoTest : public frametest::RoadTest {};

TEST_F(AppInfoTest, FoldersAndReleasesComeFromTheKeyAndTheInstallation) {
    Install();
    SetProductValue(L"Release", L"9.0");
    SetProductValue(L"ServicePack", L"1");
    SetProductValue(L"InterchangeRelease", L"2.1");
    SetProductValue(L"InterchangeServicePack", L"");
    SetProductValue(L"JTRelease", L"3.0");
    SetProductValue(L"JTServicePack", L"2");
    SetProductValue(L"RuzidaRuruvarRelease", L"1.5");
    SetProductValue(L"InterchangeSetup", L"1");
    SetProductValue(L"ProductName", L"市政道路");
    StartAppInfo();
    const CVorlAppInfo& info = *g_pVorlAppInfo;
    EXPECT_EQ(CString(info.Release()), L"9.0(SP1)");
    EXPECT_EQ(CString(info.InterchangeRelease()), L"2.1"); // an empty service pack adds nothing
    EXPECT_EQ(CString(info.TrafficRelease()), L"3.0(SP2)");
    EXPECT_EQ(CString(info.RuzidaRuruvarRelease()), L"1.5");
    EXPECT_EQ(CString(info.VedUdedIzaduzoRelease()), L"");
    EXPECT_EQ(CString(info.Location()), L"T:\\Road");
    EXPECT_EQ(CString(info.SysSettingsDir()), L"T:\\Road\\User");
    EXPECT_EQ(CString(info.UserSettingsDir()), L"T:\\Home");
    EXPECT_EQ(CString(info.UserGalleryDir()), L"T:\\Home");
    EXPECT_EQ(CString(info.SysGalleryDir()), L"T:\\Road\\Dwglib");
    EXPECT_EQ(CString(info.SlideFileDir()), L"T:\\Road\\Commres\\Image");
    EXPECT_EQ(CString(info.BlockFileDir()), L"T:\\Road\\Commres\\Block");
    EXPECT_EQ(CString(info.DataFileDir()), L"");
    EXPECT_EQ(CString(info.ProductName()), L"市政道路");
    EXPECT_EQ(info.InterchangeSetup(), 1);
    EXPECT_EQ(info.TrafficSetup(), 0);
}

TEST_F(AppInfoTest, ReleaseWithAnEmptyServicePackAndAGalleryOfItsOwn) {
    Install();
    SetProductValue(L"Release", L"9.0");
    SetProductValue(L"ServicePack", L"");
    SetProductValue(L"UserGalleryDir", L"T:\\Gallery");
    SetProductValue(L"SysGalleryDir", L"T:\\Shared");
    StartAppInfo();
    EXPECT_EQ(CString(g_pVorlAppInfo->Release()), L"9.0");
    EXPECT_EQ(CString(g_pVorlAppInfo->UserGalleryDir()), L"T:\\Gallery");
    EXPECT_EQ(CString(g_pVorlAppInfo->SysGalleryDir()), L"T:\\Shared");
}

TEST_F(AppInfoTest, EditionsByProductId) {
    struct Case {
        int id;
        bool vorl90, vorl, qel;
    } cases[] = {{152, false, true, false}, {151, false, false, false}, {171, false, false, false},
                 {80, false, true, false},  {85, false, true, false},   {170, false, true, false},
                 {211, true, true, false},  {174, false, false, true},  {-1, false, false, false}};
    Install();
    for (const Case& c : cases) {
        SetProductValue(L"ProductId", std::to_wstring(c.id).c_str());
        CVorlAppInfo info;
        info.SetRegPath(KV::GetSoftRegItem());
        ASSERT_TRUE(info.ReadAppInfo());
        EXPECT_EQ(info.IsProductVORL90(), c.vorl90) << c.id;
        EXPECT_EQ(info.IsProductVORL(), c.vorl) << c.id;
        EXPECT_EQ(info.IsProductQEL(), c.qel) << c.id;
    }
}

TEST_F(AppInfoTest, SettersWriteTheKeyFirst) {
    Install();
    StartAppInfo();
    ASSERT_TRUE(g_pVorlAppInfo->SetTrafficSetup(1));
    EXPECT_EQ(g_pVorlAppInfo->TrafficSetup(), 1);
    CString stored;
    ASSERT_TRUE(KV::GetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"JTRebuildSetup", stored));
    EXPECT_EQ(stored, L"1");

    // A key that cannot be opened: the number stays.
    g_pVorlAppInfo->SetRegPath(L"SOFTWARE\\Tarvel\\NoSuchProduct\\1.0");
    EXPECT_FALSE(g_pVorlAppInfo->SetTrafficSetup(0));
    EXPECT_EQ(g_pVorlAppInfo->TrafficSetup(), 1);
}

TEST_F(AppInfoTest, WithoutAnInstallationNothingIsBuiltOnAnEmptyFolder) {
    CVorlAppInfo info;
    info.SetRegPath(KV::GetSoftRegItem());
    EXPECT_FALSE(info.ReadAppInfo());
    for (const wchar_t* text : {info.Location(), info.SysSettingsDir(), info.SysGalleryDir(),
                                info.SlideFileDir(), info.UserSettingsDir(), info.Release()})
        EXPECT_EQ(CString(text), L"");
    EXPECT_EQ(info.ProductId(), -1);
    EXPECT_EQ(DL::GetZhiBeiZhenPath(), L"");
}

TEST_F(AppInfoTest, ProjectFollowsTheCurrentOneAndTheNorthArrowIsKept) {
    Install();
    StartAppInfo();
    EXPECT_EQ(CString(g_pVorlAppInfo->CurPrjDir()), L"");
    OpenProject();
    EXPECT_EQ(CString(g_pVorlAppInfo->CurPrjDir()), L"T:\\Prj");
    EXPECT_EQ(CString(g_pVorlAppInfo->CurPrjName()), L"Prj");

    EXPECT_EQ(DL::GetZhiBeiZhenPath(), L"T:\\Road\\Dwglib\\指北针\\b09031.dwg");
    DL::SetZhiBeiZhenPath(L"T:\\Blocks\\north.dwg");
    EXPECT_EQ(DL::GetZhiBeiZhenPath(), L"T:\\Blocks\\north.dwg");
}

} // namespace
