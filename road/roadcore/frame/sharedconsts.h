// The names that the suite's modules must spell alike: structure types and
// profile layers, design-criteria table names, installation sub-folders, data
// file extensions, drawing record keys, road grades and curve parameter
// titles. Every file that includes this header gets its own copy of each
// constant; modules agree on the text, never on the object.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

// --- structure type names (the number is ZDM::FormationData's type) -------
const CString g_strFmBridge = L"桥梁";                 // 1
const CString g_strFmSepOver = L"分离式立交(上跨)";    // 2
const CString g_strFmSepUnder = L"分离式立交(下穿)";   // 3
const CString g_strFmInterOver = L"互通式立交(上跨)";  // 4
const CString g_strFmInterUnder = L"互通式立交(下穿)"; // 5
const CString g_strFmBoxCulvert = L"箱涵";             // 10
const CString g_strFmPipeCulvert = L"圆管涵";          // 11
const CString g_strFmSlabCulvert = L"盖板涵";          // 12
const CString g_strFmArchCulvert = L"拱涵";            // 13
const CString g_strFmBoxPassage = L"箱型通道";         // 14

// --- layers of the profile sheet -------------------------------------------
const CString g_strZdmLayerDesign = L"纵断_设计线";
const CString g_strZdmLayerGround = L"纵断_地面线";
const CString g_strZdmLayerGrid = L"纵断_高程网格";
const CString g_strZdmLayerHead = L"纵断_表头";
const CString g_strZdmLayerBandLine = L"纵断_分栏线";
const CString g_strZdmLayerBandText = L"纵断_分栏文字";
const CString g_strZdmLayerGradePt = L"纵断_变坡点";
const CString g_strZdmLayerCross = L"纵断_交叉口";
const CString g_strZdmLayerPlan = L"纵断_平面线形";
const CString g_strZdmLayerDim = L"纵断_标注";
const CString g_strZdmLayerTangent = L"纵断_切线";
const CString g_strZdmLayerGutter = L"纵断_街沟";

// --- table names of the design-criteria database --------------------------
// The first sixteen carry one blank on each side, so that a query is built by
// plain concatenation ("select Speed_Code from" + g_strTblSpeed + "where ...").
const CString g_strTblArea = L" Area ";
const CString g_strTblRoadType = L" Road_Type ";
const CString g_strTblRoad = L" Road ";
const CString g_strTblSpeed = L" Speed ";
const CString g_strTblRoadMaxSuper = L" Road_Max_Super ";
const CString g_strTblCityMaxSuper = L" City_Max_Super ";
const CString g_strTblRoadMinRad = L" Road_Min_Rad ";
const CString g_strTblRoadWiden = L" Road_Widen ";
const CString g_strTblCityWiden = L" City_Widen ";
const CString g_strTblRoadSuper = L" Road_Super ";
const CString g_strTblRoadHhqxMinLen = L" Road_HHQX_MinLen ";
const CString g_strTblRoadPqxMinLen = L" Road_PQX_MinLen ";
const CString g_strTblRoadPqxSaMinLen = L" Road_PQX_SA_MinLen ";
const CString g_strTblRoadHtqxZhiBiao = L" Road_HTQX_ZhiBiao ";
const CString g_strTblFqxMinRad = L" FQX_MinRad ";
const CString g_strTblCityNoHHQXMinRad = L" City_NoHHQX_MinRad ";
const CString g_strTblRoadMaxVGrade = L"Road_MaxVGrade";
const CString g_strTblCityMaxVGrade = L"City_MaxVGrade";
const CString g_strTblRoadVgGyzhj = L"Road_VG_GYZHJ";
const CString g_strTblRoadMinVLen = L"Road_MinVLen";
const CString g_strTblRoadMaxVLen = L"Road_MaxVLen";
const CString g_strTblRoadMinVCurveLen = L"Road_MinVCurve_Len";
const CString g_strTblRoadVCurveMinRadT = L"Road_VCurve_MinRad_T";
const CString g_strTblRoadVCurveMinRadA = L"Road_VCurve_MinRad_A";
const CString g_strTblRoadVLenCode = L"Road_VLenCode";
const CString g_strTblPmEditorNormData = L"PM_Editor_NormData";
const CString g_strTblStopSightDistance = L"Stop_Sight_Distance";
const CString g_strTblRoadHxqxA = L"Road_HXQX_A";
const CString g_strTblRoadCircleMinLen = L"Road_Circle_MinLen";

// --- sub-folders of the installation folder --------------------------------
const CString g_strDirSys = L"Sys";
const CString g_strDirSup = L"Sup";
const CString g_strDirShx = L"Shx";
const CString g_strDirDwglib = L"Dwglib";
const CString g_strDirCommres = L"Commres";
const CString g_strDirDcl = L"Dcl";
const CString g_strDirImage = L"Image";
const CString g_strDirDat = L"Dat";
const CString g_strDirUsing = L"Using";
const CString g_strDirUser = L"User";
const CString g_strDirBlock = L"Block";
const CString g_strDirSb = L"Sb";
const CString g_strDirUb = L"Ub";

// --- data file extensions (without the dot) --------------------------------
const CString g_strExtBgh = L"bgh"; // cross-section natural ground (archive)
const CString g_strExtBgz = L"bgz"; // profile natural ground elevations
const CString g_strExtSes = L"ses"; // standard earthwork sections (older extension)
const CString g_strExtSpd = L"spd"; // slope parameters
const CString g_strExtBgs = L"bgs"; // profile design elevations
const CString g_strExtHdr = L"hdr"; // cross-section slope results
const CString g_strExtKcd = L"kcd"; // old stake-code list
const CString g_strExtEwk = L"ewk"; // earthwork results
const CString g_strExtRfd = L"rfd"; // grade reference points

// --- drawing records, stored values, layers and extended data --------------
const CString g_strDataDict = L"KV_VR_DATA_DICT"; // the drawing's settings records
const CString g_strArxCommand = L"KVVR_ARX_COMMAND";
const CString g_strCoordXY = L"KVVR_COORD_XY"; // drawing/survey coordinate relation
const CString g_strPdXY = L"KV_PDXY";          // opens the relation's data
const CString g_strPpXY = L"KV_PPXY";
const CString g_strPrjPrec = L"SP_PRJ_PREC";
const CString g_strStkcdFile = L"kv_stkcd.kcd"; // old stake-code list in the project folder
const CString g_strRtStrError = L"KV_RTSTR_ERROR";
const CString g_strEnvScale = L"ENV_SCALE";
const CString g_strEnvTextSize = L"ENV_TEXTSIZE";
const CString g_strEnvTextWidth = L"ENV_TEXTWIDTH";
const CString g_strDimDotKeep = L"DIM_DOT_KEEP";
const CString g_strDimTextLine = L"DIM_TEXT_LINE";
const CString g_strTextStyleName = L"KVVRTEXT";
const CString g_strPlnSidewayMode = L"PLN_SIDEWAY_MODE";
const CString g_strPlnStakeSys = L"PLN_STAKE_SYS";
const CString g_strPlnStkDimLoc = L"PLN_STK_DIMLOC";
const CString g_strPlnLinerLen = L"PLN_LINER_LEN";
const CString g_strPlnLinerWid = L"PLN_LINER_WID";
const CString g_strPlnStkInterv = L"PLN_STK_INTERV";
const CString g_strPlnStkAdd0 = L"PLN_STK_ADD0";
const CString g_strPlnStkTrim0 = L"PLN_STK_TRIM0";
const CString g_strPlnStkSimDim = L"PLN_STK_SIMDIM";
const CString g_strPlnStkPrefix = L"PLN_STK_PREFIX";
const CString g_strPlnStkSet = L"PLN_STK_SET";
const CString g_strPlnStkDimM = L"PLN_STKDIM_M";
const CString g_strEnvTkcs = L"ENV_VR_TKCS"; // last title-frame choice (named value store)
const CString g_strSlpComName = L"SLPCOMNAME";
const CString g_strSlpMaxLh = L"SLP_MAX_LH";
const CString g_strSlpFreeTSlp = L"SLP_FREE_TSLP";
const CString g_strSlpFreeWSlp = L"SLP_FREE_WSLP";
const CString g_strLayerFormation = L"PP-DL-GLQ";    // structures drawn on the plan
const CString g_strXdFormation = L"FormationData";   // a drawn structure's record
const CString g_strHdmGroupPrefix = L"HDMGroupEnt_"; // + the group's name
const CString g_strExtractPointMark = L"HDM_ExtractPointMark";
const CString g_strExtractEntMark = L"HDM_ExtractEntMark";

// --- road grades (the number is RoadPub's road grade) ----------------------
const CString g_strGradeExpressway = L"快速路";     // 6
const CString g_strGradeMain = L"主干路";           // 0
const CString g_strGradeSecondary = L"次干路";      // 7
const CString g_strGradeBranch = L"支路";           // 8
const CString g_strGradeCityRamp = L"城市立交匝道"; // 9
const CString g_strGradeFreeway = L"高速公路";      // 1
const CString g_strGradeClass1 = L"一级公路";       // 2
const CString g_strGradeClass2 = L"二级公路";       // 3
const CString g_strGradeClass3 = L"三级公路";       // 4
const CString g_strGradeClass4 = L"四级公路";       // 5
const CString g_strGradeRoadRamp = L"公路立交匝道"; // 10
const CString g_strGradeCityRoad = L"城市道路";     // 0 when read; never produced

// --- titles of the horizontal curve parameters, in table order -------------
const CString g_strQxNo = L"序号";
const CString g_strQxJdStake = L"交点桩号";
const CString g_strQxX = L"X坐标";
const CString g_strQxY = L"Y坐标";
const CString g_strQxAngle = L"转角";
const CString g_strQxE = L"外距E";
const CString g_strQxTotalLen = L"曲线总长";
const CString g_strQxT1 = L"T1";
const CString g_strQxT2 = L"T2";
const CString g_strQxA1 = L"参数A1";
const CString g_strQxA2 = L"参数A2";
const CString g_strQxA3 = L"参数A3";
const CString g_strQxLs1 = L"Ls1";
const CString g_strQxLs2 = L"Ls2";
const CString g_strQxLs3 = L"Ls3";
const CString g_strQxR = L"半径R";
const CString g_strQxR1 = L"半径R1";
const CString g_strQxR2 = L"半径R2";
const CString g_strQxD = L"校正值D";
const CString g_strQxP1 = L"P1";
const CString g_strQxP2 = L"P2";
const CString g_strQxQ1 = L"Q1";
const CString g_strQxQ2 = L"Q2";
const CString g_strQxE1 = L"外距E1";
const CString g_strQxE2 = L"外距E2";

#pragma GCC visibility pop
