// HintCAD's and the institute's ground files, the institute's .zdx reader
// and EICAD's three files, converted into the suite's ground files. They run
// on the wizard's worker: every message and question goes through the
// manager to the frame.
#include "workbench/conversions/groundfiles.h"

#include "workbench/wizard/dtmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "commonkit/textviewer.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hdxchange.h"
#include "roadstore/roadtol.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "mfc/collections.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kEicadName = L"Eicad";
constexpr int kHdxIndex = 0;
constexpr int kDmxIndex = 1;
constexpr int kSqxIndex = 2;
constexpr int kEicadEntries = 3;
constexpr int kFullProgress = 100;

CString AfterFolder(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

CString ProjectFolder() {
    CString folder;
    DL::GetCurPrjDir(folder);
    return folder;
}

// The first word of a line, tabs and carriage returns taken as blanks.
CString FirstWord(const CString& line) {
    const std::vector<CString> words = KV::RowWords(line);
    return words.empty() ? CString() : words[0];
}

bool EntryExists(const CDTManager& manager, int index) {
    return index < manager.GetFileCount() && KV::IsExist(manager.GetFile(index));
}

void Tell(CDTManager& manager, const wchar_t* text) {
    manager.AskUser(text, kCaption, MB_OK);
}

// A source file that gave nothing to convert: said with the file's name, and
// nothing is written (an older file of the road stays as it was).
bool NothingIn(CDTManager& manager, const wchar_t* kind, const CString& path, const wchar_t* what) {
    CString text;
    text.Format(L"%s文件\"%s\"中没有可转换的%s，没有生成文件!", kind, path.GetString(), what);
    Tell(manager, text);
    return false;
}

// A file of the road that could not be written: said, and the conversion
// fails.
bool NotWritten(CDTManager& manager, const CString& path) {
    CString text;
    text.Format(L"文件\"%s\"不能写入，数据转换没有完成!", path.GetString());
    Tell(manager, text);
    return false;
}

// Writes one of the road's files, a file already there replaced only when
// the user says so (No keeps it and the conversion goes on); false, said,
// when it could not be written.
bool Write(CDTManager& manager, const CString& path, const std::function<bool(const CString&)>& write) {
    return manager.WriteOutFile(path, write) != CDTManager::Written::kFailed || NotWritten(manager, path);
}

// The wizard's broken-chain file when it uses one, else the chains of the
// road whose stake code is the road name.
CBrokenChain ChainsOf(const CDTManager& manager) {
    CBrokenChain chain;
    if (manager.IsUseBrokenChainFile())
        chain.ReadBCFile(manager.GetBrokenChainFile());
    else
        chain.SetStakeCode(manager.GetRoadName());
    return chain;
}

// Writes the faults to the log and offers it: the question (naming the
// kind of file, ".zdx") through the frame, the viewer on the user-interface
// thread after a Yes.
void OfferLog(CDTManager& manager, const CString& log, const CStringArray& errors,
              const wchar_t* kind = L".zdx") {
    if (!DL::WriteStringArrayToTextFile(log, errors, false)) {
        manager.AskUser(L"写错误文件日志错误!", KV::GetMsgBoxCaption(), MB_OK);
        return;
    }
    manager.AskUser(CString(L"该") + kind + L"文件格式有错误的地方，要查看错误日志文件" + log + L"吗？",
                    KV::GetMsgBoxCaption(),
                    MB_YESNO | MB_DEFBUTTON1, [log](int answer) {
                        if (answer == IDYES) KV::OpenInTextViewer(log);
                    });
}

// A number of a ground file (.zdx, .dmx, .sqx): a plain number.
bool IsGroundNumber(const CString& text) {
    double value = 0;
    return KV::ReadPlainNumber(text, value);
}

// One side line of an EICAD .hdx (tabs, and a carriage return inside the
// line, taken as blanks): pairs of distance and height, each from the point
// before (the first from the centre), as absolute points; none for an empty
// side. False, with the line's faults, when a word is no number, a distance
// has no height or the points run past what a number holds: the side then
// gives no point. Its words are not counted by the plain row rule
// (commonkit/rowfile.h): a side is any number of pairs, and a distance
// without its height is named by that distance, as the .hdx log has named
// it.
bool ReadSide(const CString& line, double centre, Bghn::PingJuArray& side, CString& fault) {
    CString text = line;
    text.Replace(L'\t', L' ');
    text.Replace(L'\r', L' ');
    CStringArray words;
    int at = 0;
    for (CString word = text.Tokenize(L" ", at); at >= 0; word = text.Tokenize(L" ", at))
        words.Add(word);
    fault.Empty();
    Bghn::PingJuArray points;
    double offset = 0.0, elevation = centre;
    for (INT_PTR i = 0; i < words.GetSize(); i += 2) {
        const CString& distance = words[i];
        if (i + 1 == words.GetSize()) {
            fault += L"  距离 " + distance + L" 后面没有高差";
            break;
        }
        const CString& height = words[i + 1];
        double distanceValue = 0, heightValue = 0;
        const bool distanceRead = KV::ReadPlainNumber(distance, distanceValue),
                   heightRead = KV::ReadPlainNumber(height, heightValue);
        if (!distanceRead) fault += L"  距离 " + distance + L" 表示有问题";
        if (!heightRead) fault += L"  高差 " + height + L" 表示有问题";
        if (!distanceRead || !heightRead) continue;
        offset += distanceValue;
        elevation += heightValue;
        if (!std::isfinite(offset) || !std::isfinite(elevation)) {
            fault += L"  距离 " + distance + L" 高差 " + height + L" 超出数值范围";
            break;
        }
        points.Add(Bghn::PingJu_GaoChen(offset, elevation));
    }
    if (!fault.IsEmpty()) return false;
    side.Append(points);
    return true;
}

// An EICAD stake through the chains: a number (not beyond the stakes a
// road has) or a stake text the chains read. False for anything else.
bool ReadEicadStake(const CString& text, const CBrokenChain& chain, double& stake) {
    if (IsGroundNumber(text)) {
        if (chain.IsPastRoad(text, false)) return false;
        stake = chain.GetRealStake(text, false);
        return true;
    }
    return chain.GetRealStake(text, stake, false);
}

// The rows of a ground file (.zdx, .dmx, .sqx) by the plain row rule: a
// stake through `stake`, then the numbers named by `labels`, the last
// `optional` of them left out where a line has none; a line of fewer than
// two words has no stake or elevation.
KV::RowLayout GroundRows(const KV::RowWordReader& stake, std::initializer_list<const wchar_t*> labels,
                         std::size_t optional) {
    KV::RowLayout layout;
    layout.words.push_back({L"桩号", stake});
    for (const wchar_t* label : labels) layout.words.push_back({label, {}});
    layout.least = layout.words.size() - optional;
    layout.tooFew = L"没有桩号或高程";
    return layout;
}

KV::RowWordReader EicadStakes(const CBrokenChain& chain) {
    return [&chain](const CString& word, double& stake) { return ReadEicadStake(word, chain, stake); };
}

// One line of an EICAD .dmx (tabs, and a carriage return inside the line,
// taken as blanks): a stake and an elevation. False, with the line's fault
// worded as the .zdx reader words it, when it is not; the point's stake is
// set whenever its stake reads (`stakeRead`).
bool ReadDmxLine(const CString& line, const CBrokenChain& chain, ZDM::CBgzData& point, CString& fault,
                 bool& stakeRead) {
    const std::vector<CString> words = KV::RowWords(line);
    double stake = 0.0;
    stakeRead = !words.empty() && ReadEicadStake(words[0], chain, stake);
    point.stake = stake;
    KV::RowRead row;
    if (!KV::ReadRow(line, GroundRows(EicadStakes(chain), {L"高程"}, 0), row)) {
        fault = row.fault;
        return false;
    }
    fault.Empty();
    point = ZDM::CBgzData(row.values[0], row.values[1]);
    return true;
}

// Adds the sections left out for one reason to what a conversion names
// ("桩号 <stakes><why>", "，" between the reasons); nothing without stakes.
void ListLeftOut(CString& leftOut, const CString& stakes, const wchar_t* why) {
    if (stakes.IsEmpty()) return;
    if (!leftOut.IsEmpty()) leftOut += L"，";
    leftOut += L"桩号 " + stakes + why;
}

// One line of an EICAD .sqx (tabs, and a carriage return inside the line,
// taken as blanks): a stake, an elevation and a radius, the radius 0 when
// the line has none. False, with the line's faults worded as the .dmx
// reader words them, when it is not.
bool ReadSqxLine(const CString& line, const CBrokenChain& chain, ZDM::CBgsData& point, CString& fault) {
    KV::RowRead row;
    if (!KV::ReadRow(line, GroundRows(EicadStakes(chain), {L"高程", L"半径"}, 1), row)) {
        fault = row.fault;
        return false;
    }
    fault.Empty();
    point = ZDM::CBgsData(row.values[0], row.values[1], row.values.size() > 2 ? row.values[2] : 0.0);
    return true;
}

// What an EICAD .hdx gave: its sections, the stakes of those left out by
// why, and its faulty side lines as the log lists them.
struct HdxReading {
    Bghn::HDMDataArray sections;
    CString badStakes, badSides, refusedCentre, offLine, unfinished;
    CStringArray errors;
};

void NameStake(CString& list, const CString& stake) {
    if (!list.IsEmpty()) list += L"、";
    list += stake;
}

// Reads the .hdx section by section: a stake line, then its left and its
// right line, an empty side line an empty side; empty lines where a stake
// line is due are passed over. A section whose stake line is no stake,
// whose side lines are not pairs of numbers, whose own ground point the
// .dmx gave on a refused line (`refused`), that the ground line does not
// reach or that the file ends inside is left out and named; every faulty
// side line is listed by its line number.
void ReadHdx(const CString& path, const CBrokenChain& chain, const ZDM::CZdmZrgFile& ground,
             const CArray<double, double>& refused, HdxReading& out) {
    CStringArray lines;
    KV::ReadTextFileToStringArray2(path, lines, false, nullptr, nullptr);
    const INT_PTR count = lines.GetSize();
    for (INT_PTR i = 0;; i += 3) {
        while (i < count && lines[i].IsEmpty())
            ++i;
        if (i >= count) break;
        const CString& stakeText = lines[i];
        if (i + 2 >= count) {
            NameStake(out.unfinished, stakeText);
            break;
        }
        // The side lines are checked whatever the stake, so that the log
        // lists every faulty one.
        double stake = 0.0, centre = 0.0;
        const bool stakeRead = ReadEicadStake(stakeText, chain, stake);
        const bool onLine = stakeRead && ground.Reaches(stake) && ground.ZdmCalZrElev(stake, centre);
        Bghn::OneHDMData section;
        bool sidesRead = true;
        for (INT_PTR k = 1; k <= 2; ++k) {
            CString fault;
            if (ReadSide(lines[i + k], centre, k == 1 ? section.LeftArr : section.RightArr, fault)) continue;
            out.errors.Add(KV::RowFaultText(CString(), static_cast<int>(i + k + 1), fault));
            sidesRead = false;
        }
        if (!stakeRead) {
            NameStake(out.badStakes, stakeText);
            continue;
        }
        if (!sidesRead) {
            NameStake(out.badSides, stakeText);
            continue;
        }
        if (workbench::AmongStakes(refused, stake)) {
            NameStake(out.refusedCentre, stakeText);
            continue;
        }
        if (!onLine) {
            NameStake(out.offLine, stakeText);
            continue;
        }
        section.Zh = stake;
        section.MidElev1 = centre;
        section.bHasMidElev = true;
        // A point at the centre (a first distance of 0) is the side's centre
        // elevation; an empty side is kept as the road library keeps one.
        section.TakeCentrePoints(true);
        if (section.LeftArr.GetSize() == 0) section.LeftArr.Add(Bghn::PingJu_GaoChen(0, 0));
        if (section.RightArr.GetSize() == 0) section.RightArr.Add(Bghn::PingJu_GaoChen(0, 0));
        out.sections.Add(section);
    }
}

} // namespace

namespace workbench {

CString RoadNameOfFile(const CString& path) {
    const CString name = AfterFolder(path);
    const int dot = name.ReverseFind(L'.');
    return dot >= 0 ? name.Left(dot) : name;
}

CString RoadNameOfEicad(const CString& path) {
    const int dot = path.ReverseFind(L'.');
    return dot >= 0 ? AfterFolder(path.Left(dot)) : CString(kEicadName);
}

CString ZdxErrorLog() {
    return ProjectFolder() + L"\\zdxErr.log";
}

CString DmxErrorLog() {
    return ProjectFolder() + L"\\dmxErr.log";
}

CString HdxErrorLog() {
    return ProjectFolder() + L"\\hdxErr.log";
}

CString SqxErrorLog() {
    return ProjectFolder() + L"\\sqxErr.log";
}

CArray<double, double> RefusedStakes(const CArray<double, double>& refused, const ZDM::CBgzDataArray& points) {
    CArray<double, double> stakes;
    for (INT_PTR i = 0; i < refused.GetSize(); ++i) {
        bool kept = false;
        for (INT_PTR k = 0; k < points.GetSize() && !kept; ++k)
            kept = std::fabs(points[k].stake - refused[i]) <= road::kSameStake;
        if (!kept) stakes.Add(refused[i]);
    }
    return stakes;
}

bool AmongStakes(const CArray<double, double>& stakes, double stake) {
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        if (std::fabs(stakes[i] - stake) <= road::kSameStake) return true;
    return false;
}

} // namespace workbench

bool CDTManager::ReadZdxFile(HWND, const CString& path, ZDM::CZdmZrgFile& ground, const CBrokenChain& chain) {
    CStringArray lines;
    if (!DL::ReadTextFileToStringArray(path, lines, true) || lines.IsEmpty()) return false;
    CStringArray errors;
    CStringArray head;
    KV::SeparateString(lines[0], L' ', head, false);
    const CString count = head.GetSize() > 0 ? head[0] : CString();
    int declared = 0;
    if (!KV::ReadWholeInt(count, declared)) errors.Add(L"文件第一非空行表示的桩号数" + count + L"错误 ，应该为 >0 的整数");
    const INT_PTR stakeLines = lines.GetSize() - 1;
    if (stakeLines != declared) {
        CString text;
        text.Format(L"文件第一非空行表示的桩号数%s 与文件中记录的桩号数目%d 不一致", count.GetString(),
                    static_cast<int>(stakeLines));
        errors.Add(text);
    }
    // A plain stake (one beyond the stakes a road has would read as 0), a
    // first and a second elevation.
    const KV::RowLayout layout = GroundRows(
        [&chain](const CString& word, double& stake) {
            if (!IsGroundNumber(word) || chain.IsPastRoad(word, false)) return false;
            stake = chain.GetRealStake(word, false);
            return true;
        },
        {L"第一标高", L"第二标高"}, 1);
    for (INT_PTR n = 1; n < lines.GetSize(); ++n) {
        KV::RowRead row;
        CString faults;
        if (!KV::ReadRow(lines[n], layout, row)) {
            errors.Add(KV::RowFaultText(CString(), static_cast<int>(n + 1), row.fault));
            continue;
        }
        const double stake = row.values[0];
        if (!ZDM::StakeRisesPastLast(ground.groundPoints, stake, row.words[0], faults)) {
            errors.Add(KV::RowFaultText(CString(), static_cast<int>(n + 1), faults));
            continue;
        }
        if (row.values.size() == 3)
            ground.groundPoints.Add(ZDM::CBgzData(stake, row.values[1], row.values[2]));
        else
            ground.groundPoints.Add(ZDM::CBgzData(stake, row.values[1]));
    }
    if (errors.IsEmpty()) return true;
    OfferLog(*this, workbench::ZdxErrorLog(), errors);
    return false;
}

bool CDTManager::ConvertHintCad() {
    if (!EntryExists(*this, 0)) {
        Tell(*this, L"纬地横断自然标高(*.hdm)文件不存在，请重新选择!");
        return false;
    }
    if (!EntryExists(*this, 1)) {
        Tell(*this, L"纬地纵断自然标高(*.dmx)文件不存在，请重新选择!");
        return false;
    }
    // An empty chain without a file: the stakes stay as written.
    CBrokenChain chain;
    if (IsUseBrokenChainFile()) chain.ReadBCFile(GetBrokenChainFile());
    // A section that is not a stake and pairs of numbers, or whose own
    // stake's ground point was left out, is left out and named, the others
    // converted; ground lines with a word that is no number and ground
    // points whose stakes repeat or go back are left out and listed in the
    // .dmx log, which is offered.
    Bghn::HDMDataArray sections;
    HDM::HdmDmxFaults faults;
    HDM::InitFromHdm_DmxFile(GetFile(0), GetFile(1), sections, static_cast<Bghn::ElevMode>(GetElevMode()),
                             &chain, faults);
    if (!faults.ground.IsEmpty()) OfferLog(*this, workbench::DmxErrorLog(), faults.ground, L".dmx");
    CString leftOut;
    ListLeftOut(leftOut, faults.badStakes, L" 表示有问题");
    ListLeftOut(leftOut, faults.badSides, L" 的地面线有错误");
    ListLeftOut(leftOut, faults.refusedCentre, L" 的中桩地面点在纵断自然标高(*.dmx)中有错误");
    ListLeftOut(leftOut, faults.offLine, L" 不在纵断自然标高(*.dmx)的范围内");
    if (!leftOut.IsEmpty())
        Tell(*this, L"纬地横断自然标高(*.hdm)文件\"" + GetFile(0) + L"\"中" + leftOut + L"，这些横断面没有转换!");
    if (sections.GetSize() == 0) return NothingIn(*this, L"纬地横断自然标高(*.hdm)", GetFile(0), L"横断面");
    SetRoadName(workbench::RoadNameOfFile(GetFile(0)));
    const CString bghn = OutFilePath(L"bghn");
    if (!Write(*this, bghn, [&](const CString& path) {
            return sections.SaveDataToFile(Bghn::JueDuiGaoCheng, path, &chain);
        }))
        return false;
    SetProgress(kFullProgress);
    SetFinished(true);
    return true;
}

bool CDTManager::ConvertInstitute() {
    if (GetFileCount() < 2 || !EntryExists(*this, 0) || !EntryExists(*this, 1)) return false;
    Bghn::CChangeHdx hdx(ProjectFolder() + L"\\", GetFile(0));
    CStringArray faults;
    if (hdx.Convert(faults) && faults.GetSize() > 0)
        OfferLog(*this, hdx.m_workDir + L"hdxErr.log", faults, L".hdx");
    SetRoadName(workbench::RoadNameOfFile(GetFile(0)));
    const CString bghn = OutFilePath(L"bghn");
    const CString bgz = OutFilePath(L"bgz");
    const CBrokenChain none;
    CBrokenChain chain = ChainsOf(*this);
    ZDM::CZdmZrgFile ground;
    // A .zdx with faulty lines is converted from its good ones; one that
    // does not read, or gives no point, converts nothing.
    ReadZdxFile(nullptr, GetFile(1), ground, chain);
    if (hdx.m_result.GetSize() == 0) return NothingIn(*this, L"横断自然标高(*.hdx)", GetFile(0), L"横断面");
    if (ground.groundPoints.GetSize() == 0) return NothingIn(*this, L"纵断自然标高(*.zdx)", GetFile(1), L"桩号");
    if (!Write(*this, bghn, [&](const CString& path) {
            return hdx.m_result.SaveDataToFile(Bghn::JueDuiGaoCheng, path, &none);
        }))
        return false;
    if (!Write(*this, bgz, [&](const CString& path) { return ground.Save(path, &chain); })) return false;
    SetProgress(kFullProgress);
    SetFinished(true);
    return true;
}

bool CDTManager::ConvertEicad() {
    if (!EntryExists(*this, kHdxIndex)) {
        Tell(*this, L"Eicad横断自然标高(*.hdx)文件不存在，请重新选择!");
        return false;
    }
    if (!EntryExists(*this, kDmxIndex)) {
        Tell(*this, L"Eicad纵断自然标高(*.dmx)文件不存在，请重新选择!");
        return false;
    }
    SetRoadName(workbench::RoadNameOfEicad(GetFile(kHdxIndex)));
    const CString bgz = OutFilePath(L"bgz");
    const CString bghn = OutFilePath(L"bghn");
    const CString bgs = OutFilePath(L"bgs");
    CBrokenChain chain = ChainsOf(*this);

    // Every file is read before any is written: a source that gives nothing
    // writes nothing over the road's older files. A .dmx line that is not a
    // stake and an elevation gives no point: it is listed in the log by its
    // place in the file (empty lines counted), the log is offered, and the
    // good lines are converted.
    CStringArray lines;
    ZDM::CZdmZrgFile ground;
    KV::ReadTextFileToStringArray2(GetFile(kDmxIndex), lines, false, nullptr, nullptr);
    CStringArray errors;
    CArray<double, double> refused;
    for (INT_PTR n = 0; n < lines.GetSize(); ++n) {
        if (lines[n].IsEmpty()) continue;
        ZDM::CBgzData point;
        CString fault;
        bool stakeRead = false;
        if (ReadDmxLine(lines[n], chain, point, fault, stakeRead) &&
            ZDM::StakeRisesPastLast(ground.groundPoints, point.stake, FirstWord(lines[n]), fault)) {
            ground.groundPoints.Add(point);
            continue;
        }
        if (stakeRead) refused.Add(point.stake);
        errors.Add(KV::RowFaultText(CString(), static_cast<int>(n + 1), fault));
    }
    if (!errors.IsEmpty()) OfferLog(*this, workbench::DmxErrorLog(), errors, L".dmx");
    if (ground.groundPoints.GetSize() == 0)
        return NothingIn(*this, L"Eicad纵断自然标高(*.dmx)", GetFile(kDmxIndex), L"地面点");

    // A section the .hdx does not give whole, whose own ground point was
    // refused, or that the ground line does not reach, is left out and
    // named; the others are converted. Its faulty side lines are listed in
    // the log, which is offered.
    HdxReading hdx;
    ReadHdx(GetFile(kHdxIndex), chain, ground, workbench::RefusedStakes(refused, ground.groundPoints), hdx);
    if (!hdx.errors.IsEmpty()) OfferLog(*this, workbench::HdxErrorLog(), hdx.errors, L".hdx");
    CString leftOut;
    ListLeftOut(leftOut, hdx.badStakes, L" 表示有问题");
    ListLeftOut(leftOut, hdx.badSides, L" 的地面线有错误");
    ListLeftOut(leftOut, hdx.refusedCentre, L" 的中桩地面点在纵断自然标高(*.dmx)中有错误");
    ListLeftOut(leftOut, hdx.offLine, L" 不在纵断自然标高(*.dmx)的范围内");
    ListLeftOut(leftOut, hdx.unfinished, L" 的横断面不完整");
    if (!leftOut.IsEmpty())
        Tell(*this,
             L"Eicad横断自然标高(*.hdx)文件\"" + GetFile(kHdxIndex) + L"\"中" + leftOut + L"，这些横断面没有转换!");
    const Bghn::HDMDataArray& sections = hdx.sections;
    if (sections.GetSize() == 0)
        return NothingIn(*this, L"Eicad横断自然标高(*.hdx)", GetFile(kHdxIndex), L"横断面");

    const bool withGrades = GetFileCount() == kEicadEntries && EntryExists(*this, kSqxIndex);
    ZDM::CZdmSjgFile grades;
    if (withGrades) {
        // A line that is not a stake, an elevation and a radius (or no
        // radius: 0) gives no grade point: it is listed in the log, which is
        // offered, and the good lines are converted.
        lines.RemoveAll();
        KV::ReadTextFileToStringArray2(GetFile(kSqxIndex), lines, false, nullptr, nullptr);
        CStringArray gradeErrors;
        for (INT_PTR n = 0; n < lines.GetSize(); ++n) {
            if (lines[n].IsEmpty()) continue;
            ZDM::CBgsData point;
            CString fault;
            if (ReadSqxLine(lines[n], chain, point, fault)) {
                grades.gradePoints.Add(point);
                continue;
            }
            gradeErrors.Add(KV::RowFaultText(CString(), static_cast<int>(n + 1), fault));
        }
        if (!gradeErrors.IsEmpty()) OfferLog(*this, workbench::SqxErrorLog(), gradeErrors, L".sqx");
        if (grades.gradePoints.GetSize() == 0)
            return NothingIn(*this, L"Eicad竖曲线(*.sqx)", GetFile(kSqxIndex), L"变坡点");
    }

    if (!Write(*this, bgz, [&](const CString& path) { return ground.Save(path, &chain); })) return false;
    if (!Write(*this, bghn, [&](const CString& path) {
            return sections.SaveDataToFile(Bghn::JueDuiGaoCheng, path, &chain);
        }))
        return false;
    if (withGrades && !Write(*this, bgs, [&](const CString& path) { return grades.Save(path, &chain); }))
        return false;
    SetProgress(kFullProgress);
    SetFinished(true);
    return true;
}
