// The road library's LISP table and its thin wrappers: each reads its
// arguments, calls the library and answers its value (nil on failure).
#include "roadlisp.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/titleframes.h"
#include "roadcore/frame/valuestore.h"
#include "roadcore/model/bcinput.h"
#include "roadcore/update/dynupdate.h"

#include "commonkit/folders.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/curves.h"
#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"
#include "win/msgbox.h"

namespace {

using modulekit::IsNumber;
using modulekit::IsText;
using modulekit::NumberOf;

constexpr int kLispDefaultScale = 1000;

using modulekit::kQuiet;

// The first argument as a text, or null.
const wchar_t* TextArg() {
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* text = in.String(kQuiet);
    return in ? text : nullptr;
}

int RetText(const CString& text) {
    acedRetStr(text);
    return RTNORM;
}

// A function of a part of the road library not in this build: it says so
// and answers nil.
int NotAvailable() {
    acedRetNil();
    acutPrintf(L"\n%s: 道路模型未载入, 此功能不可用.", roadlisp::kTable.CurrentName());
    return RTNORM;
}

int MakeLayerFn() {
    acedRetNil();
    if (const wchar_t* name = TextArg(); name != nullptr && DL::MakeLayer(name, true)) acedRetT();
    return RTNORM;
}

int CurPrjDirFn() {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) {
        if (!KV::GetWorkDir(folder, true)) folder.Empty();
        folder.TrimRight(L'\\');
    }
    return RetText(folder);
}

int CurPrjNameFn() {
    acedRetNil();
    CString name;
    if (DL::GetCurPrjName(name)) acedRetStr(name);
    return RTNORM;
}

template <bool (*Get)(double&)> int RealSetting() {
    acedRetNil();
    double value = 0;
    if (Get(value)) acedRetReal(value);
    return RTNORM;
}

template <bool (*Get)(int&)> int IntSetting() {
    acedRetNil();
    int value = 0;
    if (Get(value)) acedRetInt(value);
    return RTNORM;
}

template <bool (*Get)(int&)> int IntSettingOrZero() {
    int value = 0;
    if (!Get(value)) value = 0;
    acedRetInt(value);
    return RTNORM;
}

int UserSettingsDirFn() {
    return RetText(g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->UserSettingsDir() : L"");
}

int DrawingFactorFn() {
    int scale = kLispDefaultScale;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kLispDefaultScale;
    acedRetReal(1000.0 / scale);
    return RTNORM;
}

int SysDirFn() {
    CString dir;
    dir.Format(L"%s\\Sys", g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->Location() : L"");
    return RetText(dir);
}

// The layer standard's row of the first argument; false when none.
bool StandardRow(CString& linetype, int& colour, double& weight) {
    const wchar_t* name = TextArg();
    return name != nullptr && DL::FindLayer(name, linetype, colour, weight) == 1;
}

int LayerColourFn() {
    acedRetNil();
    CString linetype;
    int colour = 0;
    double weight = 0;
    if (StandardRow(linetype, colour, weight)) acedRetInt(colour);
    return RTNORM;
}

int LayerLinetypeFn() {
    acedRetNil();
    CString linetype;
    int colour = 0;
    double weight = 0;
    if (StandardRow(linetype, colour, weight)) acedRetStr(linetype);
    return RTNORM;
}

int LayerWeightFn() {
    acedRetNil();
    CString linetype;
    int colour = 0;
    double weight = 0;
    if (StandardRow(linetype, colour, weight)) acedRetReal(weight);
    return RTNORM;
}

HWND FrameWindow() {
    CMDIFrameWnd* frame = acedGetAcadFrame();
    return frame != nullptr ? frame->GetSafeHwnd() : nullptr;
}

int MsgOkFn() {
    acedRetNil();
    if (const wchar_t* text = TextArg()) KV::MsgOk(FrameWindow(), text);
    return RTNORM;
}

int GetPrjValFn() {
    acedRetNil();
    CString value;
    if (const wchar_t* key = TextArg(); key != nullptr && DL::GetPrjVal(key, value)) acedRetStr(value);
    return RTNORM;
}

int SetPrjValFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* key = in.String(kQuiet);
    const wchar_t* value = in.String(kQuiet);
    if (in && DL::SetPrjVal(key, value)) acedRetT();
    return RTNORM;
}

int MsgBoxFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* text = in.String(kQuiet);
    const wchar_t* caption = in.String(kQuiet);
    const int style = in.Int(kQuiet);
    if (!in) return RTNORM;
    acedRetInt(MessageBox(FrameWindow(), text, caption, static_cast<UINT>(style)));
    return RTNORM;
}

int TransCoordFn() {
    acedRetNil();
    modulekit::LispArgs args(acedGetArgs());
    const AcGePoint3d point = args.Point(kQuiet);
    if (!args) return RTNORM;
    const int mode = args.More() ? args.Int(kQuiet) : 0; // another kind: 0
    const double in[3] = {point.x, point.y, point.z};
    double out[3] = {0, 0, 0};
    DL::TransCoord(in, out, mode);
    acedRetPoint(out);
    return RTNORM;
}

int NorthFn() {
    acedRetReal(DL::GetNorthDirection());
    return RTNORM;
}

int IsNumFn() {
    acedRetNil();
    if (const wchar_t* text = TextArg(); text != nullptr && KV::IsNum(text)) acedRetT();
    return RTNORM;
}

int SeparateFn() {
    acedRetNil();
    const wchar_t* text = TextArg();
    if (text == nullptr) return RTNORM;
    CStringArray words;
    KVOLD::DisSpaceString(text, words);
    modulekit::RbList list;
    for (int i = 0; i < words.GetSize(); ++i)
        list.Add(acutBuildList(RTSTR, words[i].GetString(), 0));
    if (!list.Empty()) modulekit::RetList(list.Take());
    return RTNORM;
}

template <int Key> int PointSort() {
    acedRetNil();
    CArray<AcGePoint3d, const AcGePoint3d&> points;
    const modulekit::LispArgs in(acedGetArgs());
    for (const resbuf* rb = in.Rest(); rb != nullptr; rb = rb->rbnext) // the items, lists opened
        if (rb->restype == RT3DPOINT)
            points.Add(AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
    KV::SortCArrayAcGePoint3d(Key, points);
    modulekit::RbList list;
    for (int i = 0; i < points.GetSize(); ++i)
        list.Add(acutBuildList(RT3DPOINT, &points[i].x, 0));
    if (!list.Empty()) modulekit::RetList(list.Take());
    return RTNORM;
}

int DesignLineFn() {
    acedRetNil();
    int position = 0, onDivider = 0;
    if (!DL::GetDesignLinePos(position, onDivider)) return RTNORM;
    modulekit::RetList(modulekit::RbChain(acutBuildList(RTSHORT, position, RTSHORT, onDivider, 0)));
    return RTNORM;
}

int TitleSettingFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* sheet = in.String(modulekit::ArgMessage{L"\n 参数错误! (DL_GetTitleframesSetting 图幅)"}); // "" when missing
    const CString row = DlTitleframes::GetTitleframesSetting(sheet);
    if (!row.IsEmpty()) acedRetStr(row);
    return RTNORM;
}

int DefaultTitleFn() {
    CString name;
    int width = 0, height = 0, orientation = 0;
    DlTitleframes::GetDefaultTitleframes(name, width, height, &orientation);
    modulekit::RetList(modulekit::RbChain(
        acutBuildList(RTSTR, name.GetString(), RTSHORT, width, RTSHORT, height, RTSHORT, orientation, 0)));
    return RTNORM;
}

int SetUserTypeFn() {
    acedRetVoid();
    modulekit::LispArgs in(acedGetArgs());
    const int type = in.Int(modulekit::ArgMessage{L"\nDl_SetUserType 参数类型错误!Dl_SetUserType (int)"});
    if (!in) return RTNORM;
    DL::SetUserType(type);
    return RTNORM;
}

int GetUserTypeFn() {
    acedRetInt(DL::GetUserType());
    return RTNORM;
}

int NorthArrowFn() {
    return RetText(DL::GetZhiBeiZhenPath());
}

int TrimRight0Fn() {
    const wchar_t* text = TextArg();
    return RetText(text != nullptr ? roadlisp::TrimRightZeros(text) : CString());
}

double StakeValue(const resbuf* rb) {
    if (IsNumber(rb)) return NumberOf(rb);
    if (IsText(rb)) {
        double value = 0; // a stake given as text: a plain number, else 0
        KV::ReadPlainNumber(rb->resval.rstring, value);
        return value;
    }
    return 0;
}

int StakeDimFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const resbuf* stake = in.Any(kQuiet);
    const resbuf* second = in.Any(kQuiet);
    if (!in) return RTNORM;
    const double other = StakeValue(second);
    acedRetStr(DL::StakeToDimStr(StakeValue(stake), &other, CString(), CString()));
    return RTNORM;
}

int QxTypeFn() {
    modulekit::LispArgs in(acedGetArgs());
    in.Entity(kQuiet);
    if (!in) {
        acedRetInt(0);
        return RTNORM;
    }
    return NotAvailable();
}

int TextPointFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const resbuf* entity = in.Entity(kQuiet);
    if (!in) return RTNORM;
    AcDbObjectId id;
    AcDbText* text = nullptr;
    if (acdbGetObjectId(id, entity->resval.rlname) != Acad::eOk ||
        acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk)
        return RTNORM;
    const AcGePoint3d p = text->position();
    text->close();
    modulekit::RetList(modulekit::RbChain(acutBuildList(RTREAL, p.x, RTREAL, p.y, RTREAL, p.z, 0)));
    return RTNORM;
}

int RealStakeFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* code = in.String(modulekit::ArgMessage{L"DL_GetRealStake第一个参数应为桩号代号"});
    const wchar_t* stake = in.String(modulekit::ArgMessage{L"DL_GetRealStake第二个参数应为断链后的桩号"});
    if (!in) return RTNORM;
    CBrokenChain chain;
    chain.SetStakeCode(code);
    double station = 0;
    chain.GetRealStake(CString(stake), station, false);
    acedRetReal(station);
    return RTNORM;
}

int BCStakeFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* code = in.String(modulekit::ArgMessage{L"DL_GetBCStake第一个参数应为桩号代号"});
    const double station = in.Real(modulekit::ArgMessage{L"DL_GetBCStake第二个参数应为里程桩号"});
    if (!in) return RTNORM;
    CBrokenChain chain;
    chain.SetStakeCode(code);
    acedRetStr(DL::SetBCStakePrec(chain.GetBCStake(station, false), -1, false));
    return RTNORM;
}

int TextStyleFn() {
    CString style;
    if (!DL::GetTextStyle(style)) style.Empty();
    return RetText(style);
}

int DrawTextFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    const wchar_t* text = in.String(modulekit::ArgMessage{L"\nDL_DrawText第一个参数应为文字"});
    if (!in) return RTNORM;
    const CString owned(text); // the prompt below replaces the arguments
    ads_point at;
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(nullptr, L"请输入文字插入点", at) != RTNORM) return RTNORM;
    DL::Text(owned, AcGePoint3d(at[0], at[1], at[2]), DL::kBottomCenter);
    return RTNORM;
}

constexpr modulekit::LispFunction kRows[] = {
    {L"dl_makelayer", MakeLayerFn},                                  // 1
    {L"dl_getcurprjdir", CurPrjDirFn},                               // 2
    {L"dl_getcurprjname", CurPrjNameFn},                             // 3
    {L"dl_gettextheight", RealSetting<DL::GetTextHeight>},           // 4
    {L"dl_getdimprec", IntSetting<DL::GetDimPrec>},                  // 5
    {L"dl_getdrawingscale", IntSetting<DL::GetDrawingScale>},        // 6
    {L"dl_getusersettingsdir", UserSettingsDirFn},                   // 7
    {L"dl_gettextwidthfactor", RealSetting<DL::GetTextWidthFactor>}, // 8
    {L"dl_getdrawingfactor", DrawingFactorFn},                       // 9
    {L"dl_getsysdir", SysDirFn},                                     // 10
    {L"dl_getlayercolor", LayerColourFn},                            // 11
    {L"dl_getlayerlinetype", LayerLinetypeFn},                       // 12
    {L"dl_getlayerlinewidth", LayerWeightFn},                        // 13
    {L"dl_arxload", roadlisp::ArxLoad},                              // 14
    {L"dl_arxunload", roadlisp::ArxUnload},                          // 15
    {L"dl_msgok", MsgOkFn},                                          // 16
    {L"dl_getprjval", GetPrjValFn},                                  // 17
    {L"dl_setprjval", SetPrjValFn},                                  // 18
    {L"dl_msgbox", MsgBoxFn},                                        // 19
    {L"kv_transcoord", TransCoordFn},                                // 20
    {L"kv_getnorthdirection", NorthFn},                              // 21
    {L"mkpat", roadlisp::MakePattern},                               // 22
    {L"p_bgdy", roadlisp::SetElevations},                            // 23
    {L"p_ptbg", roadlisp::PointElevation},                           // 24
    {L"dl_getmainstake", roadlisp::GetMainStake},                    // 25
    {L"dl_getmainroad", roadlisp::GetMainRoad},                      // 26
    {L"kv_isnum", IsNumFn},                                          // 27
    {L"kv_trim0", roadlisp::TrimZeros},                              // 28
    {L"kv_separatestring", SeparateFn},                              // 29
    {L"kv_realsort", roadlisp::RealSort},                            // 30
    {L"kv_ptbxsort", PointSort<0>},                                  // 31
    {L"kv_ptbysort", PointSort<1>},                                  // 32
    {L"kv_ptbzsort", PointSort<2>},                                  // 33
    {L"kv_ptname", roadlisp::PointName},                             // 34
    {L"dl_getdesignlinepos", DesignLineFn},                          // 35
    {L"dl_getwidentype", IntSetting<DL::GetWidenType>},              // 36
    {L"getptbg_triangle", roadlisp::TinElevation},                   // 37
    {L"dl_inittriangle", roadlisp::InitTin},                         // 38
    {L"dl_destory_triangle", roadlisp::DestroyTin},                  // 39
    {L"dl_gettitleframessetting", TitleSettingFn},                   // 40
    {L"dl_getdefaulttitleframes", DefaultTitleFn},                   // 41
    {L"dl_drawtk", roadlisp::DrawSheet},                             // 42
    {L"pt_d_px", roadlisp::DistanceSort},                            // 43
    {L"dl_delzhdim", roadlisp::DelStakeLabels},                      // 44
    {L"dl_zh_get_pde", roadlisp::ZhGetPde},                          // 45
    {L"dl_init_zh_get_pde", roadlisp::InitZhGetPde},                 // 46
    {L"dl_definestake", roadlisp::DefineStake},                      // 47
    {L"dl_undefinestake", roadlisp::UnDefineStake},                  // 48
    {L"dl_setmainstake", roadlisp::SetMainStake},                    // 49
    {L"dl_dimstake", roadlisp::DimStake},                            // 50
    {L"dl_clearstakecode", roadlisp::ClearStakeCode},                // 51
    {L"dl_setusertype", SetUserTypeFn},                              // 52
    {L"dl_getusertype", GetUserTypeFn},                              // 53
    {L"dl_getzhibeizhenpath", NorthArrowFn},                         // 54
    {L"dl_trimright0", TrimRight0Fn},                                // 55
    {L"dl_staketodimstr", StakeDimFn},                               // 56
    {L"dl_getqxtype", QxTypeFn},                                     // 57
    {L"dl_gettextpoint", TextPointFn},                               // 58
    {L"dl_inputbc", roadlisp::InputBrokenChain},                     // 59
    {L"dl_getangform", IntSettingOrZero<DL::GetAngForm>},            // 60
    {L"dl_getangprec", IntSettingOrZero<DL::GetAngPrec>},            // 61
    {L"dl_check_attribute", roadlisp::CheckAttribute},               // 62
    {L"DL_GetRealStake", RealStakeFn},                               // 63
    {L"DL_GetBCStake", BCStakeFn},                                   // 64
    {L"DL_GetTextStyle", TextStyleFn},                               // 65
    {L"DL_SetZElev", roadlisp::SetCurveElevation},                   // 66
    {L"DL_DrawText", DrawTextFn},                                    // 67
    {L"DL_OpenBCFile", roadlisp::OpenBrokenChainFile},               // 68
    {L"DL_DynUpdate", CDynUpdate::LispRunPending},                   // 69
};

} // namespace

namespace roadlisp {

const modulekit::LispTable kTable(L"roadcore", kRows);

CString TrimRightZeros(CString text) {
    return TrimZeroText(text, 1);
}

} // namespace roadlisp
