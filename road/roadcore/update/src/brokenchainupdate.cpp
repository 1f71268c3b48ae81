// A road's files renumbered after its broken chains changed: the list the
// user confirmed is filtered, kept as one restore point, converted file by
// file with each type's own reader (old chains) and writer (new chains), and
// the drawings, frame titles and tables are refreshed on request.
#include "roadcore/update/dynupdate.h"
#include "roadcore/update/framelabels.h"
#include "roadcore/update/stakerenumber.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/sectiondata/rfdfile.h"

#include "commonkit/fileutil.h"
#include "roadstore/brokenchain.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hthnfile.h"
#include "roadstore/wtjfile.h"
#include "roadstore/zddata.h"
#include "roadstore/zdmjfile.h"

#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"
#include "win/msgbox.h"

#include <vector>

namespace {

constexpr const wchar_t* kRestorePointName = L"修改断链定义";

bool Exists(const CString& path) {
    return !path.IsEmpty() && KV::IsExist(path);
}

// Types whose stakes are not renumbered here: their owners rebuild them.
bool Skipped(int type) {
    switch (type) {
    case CProjManager::eSpd:
    case CProjManager::eDtq:
    case CProjManager::eDtqLM:
    case CProjManager::eHdr:
    case CProjManager::eEwk:
    case CProjManager::eBdm:
        return true;
    default:
        return false;
    }
}

// The readers' own test: the last four characters, any case.
bool IsWorkbook(const CString& path) {
    const CString tail = path.Right(4).MakeLower();
    return tail == L".xls" || tail == L"xlsx";
}

enum class Outcome { kDone, kLeftAlone, kReadFailed, kWriteFailed };

// Reads with `read` and, when that worked, writes with `write`.
template <class Read, class Write> Outcome ReadThenWrite(Read read, Write write) {
    if (!read()) return Outcome::kReadFailed;
    return write() ? Outcome::kDone : Outcome::kWriteFailed;
}

// The lines of a ground line, grade or reference point file refused by its
// reader, one after the other after ": ".
CString RefusedLines(const std::vector<ZDM::CBgzRefusal>& refused) {
    CString text;
    for (const ZDM::CBgzRefusal& r : refused)
        text += (text.IsEmpty() ? L": " : L"; ") + r.Text();
    return text;
}

// `why` gets what kept a file from being read, beyond the reader's false.
Outcome Convert(int type, const CString& path, CBrokenChain* from, CBrokenChain* to, CString& why) {
    switch (type) {
    case CProjManager::eBgz: {
        // A line the reader leaves out would be lost by the writing: the
        // file stays as it is, and the lines are named.
        ZDM::CZdmZrgFile file;
        std::vector<ZDM::CBgzRefusal> refused;
        return ReadThenWrite(
            [&] {
                const bool read = file.Read(path, from, refused);
                why = RefusedLines(refused);
                return read && refused.empty();
            },
            [&] { return file.Save(path, to); });
    }
    case CProjManager::eBgs:
    case CProjManager::eZbg:
    case CProjManager::eYbg: {
        // A file its reader refuses is neither read nor written: it stays as
        // it is, and the lines are named.
        ZDM::CZdmSjgFile file;
        std::vector<ZDM::CBgzRefusal> refused;
        return ReadThenWrite(
            [&] {
                const bool read = file.Read(path, from, refused);
                why = RefusedLines(refused);
                return read;
            },
            [&] { return file.Save(path, to); });
    }
    case CProjManager::eRfd: {
        // A point its reader leaves out would be lost by the writing: the
        // file stays as it is, and the lines are named.
        ZDM::CRfdDataArray points;
        std::vector<ZDM::CBgzRefusal> refused;
        return ReadThenWrite(
            [&] {
                const bool read = ZDM::ZdmGetRfd(path, points, from, refused);
                why = RefusedLines(refused);
                return read && refused.empty();
            },
            [&] { return ZDM::ZdmSaveRfd(path, points, to); });
    }
    case CProjManager::eZdData: {
        ZDM::CXMLReadDZGZ data;
        return ReadThenWrite([&] { return data.ReadFile(path, from); },
                             [&] { return data.WriteFile(path, to); });
    }
    case CProjManager::eHdm: {
        HDM::CHdmDataFile file;
        return ReadThenWrite([&] { return file.ReadSesFile(path, from); },
                             [&] { return file.WriteSesFile(path, to); });
    }
    case CProjManager::eBghn: {
        Bghn::HDMDataArray sections;
        return ReadThenWrite([&] { return sections.InitFromBghnFile(path, from); },
                             [&] { return sections.SaveDataToFile(sections.GetElevMode(), path, to); });
    }
    case CProjManager::eCg: {
        CString header;
        CgJk::RoadSuperArray curves;
        return ReadThenWrite([&] { return CgJk::ReadSupFile(path, header, curves, from); },
                             [&] { return CgJk::WriteSupFile(path, header, curves, to); });
    }
    case CProjManager::eJk: {
        CString header;
        CgJk::RoadWidenArray curves;
        return ReadThenWrite([&] { return CgJk::ReadWidenFile(path, header, curves, from); },
                             [&] { return CgJk::WriteWidenFile(path, header, curves, to); });
    }
    case CProjManager::eHthn: {
        // The older "hth" form carries no stakes of this kind.
        if (path.Right(5).MakeLower() != L".hthn") return Outcome::kLeftAlone;
        HDM::CHthnDataArray records;
        CString error;
        return ReadThenWrite([&] { return HDM::ReadHthnFile(path, records, from, error); },
                             [&] { return HDM::WriteHthnFile(path, records, to); });
    }
    case CProjManager::eWtj: {
        HDM::StakeStepArray records;
        return ReadThenWrite([&] { return HDM::ReadWtjFile(path, records, from); },
                             [&] { return HDM::WriteWtjFile(path, records, to); });
    }
    case CProjManager::eZdmj: {
        HDM::CZdmjStakeArray records;
        double version = 0;
        return ReadThenWrite([&] { return HDM::ReadZdmjData(path, records, version, from); },
                             [&] { return HDM::WriteZdmjData(path, records, to); });
    }
    default:
        // The intersection points and anything else are only in the
        // restore point.
        return Outcome::kLeftAlone;
    }
}

void ShowError(const wchar_t* text) {
    CWnd* frame = acedGetAcadFrame();
    ::MessageBox(frame ? frame->GetSafeHwnd() : nullptr, text, L"Tarvel提示", MB_OK | MB_ICONERROR);
}

} // namespace

bool CDynUpdate::UpdateBrokenChain(CStringArray& files, AcArray<int>& types, bool refreshDrawings,
                                   CBrokenChain* oldChains, CBrokenChain* newChains) {
    if (files.GetSize() == 0 && !refreshDrawings) return true;
    if (oldChains == nullptr || newChains == nullptr) return false;
    m_started = true;

    // A path without its type (the arrays out of step) cannot be converted.
    const int paired = static_cast<int>(files.GetSize()) < types.length() ? static_cast<int>(files.GetSize())
                                                                          : types.length();
    files.SetSize(paired);
    types.setLogicalLength(paired);
    for (int i = paired - 1; i >= 0; --i) {
        if (!Skipped(types[i]) && Exists(files[i])) continue;
        files.RemoveAt(i);
        types.removeAt(i);
    }

    m_content.BackUpDwg = refreshDrawings ? TRUE : FALSE;
    AdjustValue(eDuanLian, m_stakeCode, m_content);

    bool ok = true;
    CStringArray failures;
    try {
        if (refreshDrawings) BackUpDwg();
        if (files.GetSize() > 0 || Exists(m_dwgBackup)) {
            AcArray<CFileUndoData> list(0, 8);
            for (INT_PTR i = 0; i < files.GetSize(); ++i) {
                CFileUndoData data(files[i]);
                if (data.m_bValid)
                    list.append(data);
                else
                    data.FreeData();
            }
            for (int i = 0; i < m_files.length(); ++i)
                list.append(m_files[i]);
            m_files.setLogicalLength(0);
            if (!CUndoManager::AddOneRecord(kRestorePointName, m_stakeCode, list, m_dwgBackup)) {
                ShowError(L"备份数据文件出错");
                return false;
            }
        }

        for (INT_PTR i = 0; i < files.GetSize(); ++i) {
            const int type = types[static_cast<int>(i)];
            const CString& path = files[i];
            const CString name = CProjManager::GetFileTypeStr(static_cast<CProjManager::EFileType>(type));
            SetTipMsg(L"重新设置" + name + L":\n" + path);
            Outcome outcome = Outcome::kLeftAlone;
            CString failure;
            if (type == CProjManager::eSl || type == CProjManager::eZdm || type == CProjManager::eCgt) {
                if (IsWorkbook(path)) {
                    // Only the text forms have line rules; a workbook is kept.
                    AddUpdateLog(1, L"未重设" + name + L"(Excel格式): " + path);
                    continue;
                }
                outcome = roadupdate::RenumberTextFile(path, static_cast<roadupdate::StakeTextFile>(type),
                                                       name, *oldChains, *newChains, failure)
                              ? Outcome::kDone
                              : Outcome::kReadFailed;
            } else {
                CString why;
                outcome = Convert(type, path, oldChains, newChains, why);
                if (outcome == Outcome::kReadFailed)
                    failure.Format(L"读取%s%s失败%s", name.GetString(), path.GetString(), why.GetString());
                else if (outcome == Outcome::kWriteFailed)
                    failure.Format(L"保存%s%s失败", name.GetString(), path.GetString());
            }
            if (outcome == Outcome::kDone) AddUpdateLog(0, L"重设" + name + L": " + path + L"成功");
            if (!failure.IsEmpty()) {
                failures.Add(failure);
                ok = false;
            }
        }

        if (refreshDrawings) {
            UpdateStakeDim();
            UpdateProfileView();
            UpdateTransectView();
            UpdateBorderStakeRange(oldChains, newChains);
            UpdateHorzCurveTable();
            UpdateInterCurveTable();
            UpdateStakeCoordTable();
            UpdateRoadWidenTable();
            UpdateVertCurveTable();
            UpdateEwkTable();
            UpdateSubgradeEWKTable();
            UpdateSubgradeDsgnTable();
            UpdateSlopeAreaTable();
            UpdateSlopeWorksTable();
            UpdateLandUseTable();
            UpdateBCStakeTable();
        }
        CloseWaitDlg();
        for (INT_PTR i = 0; i < failures.GetSize(); ++i)
            AddUpdateLog(2, failures[i]);
        ShowUpdateRecord();
    } catch (...) {
        CloseWaitDlg();
        ShowError(L"动态更新程序出错");
        return false;
    }
    return ok;
}

bool CDynUpdate::UpdateBorderStakeRange(CBrokenChain* oldChains, CBrokenChain* newChains) {
    return roadupdate::UpdateBorderStakeRange(
        m_stakeCode, oldChains, newChains,
        [](void* context) {
            auto* self = static_cast<CDynUpdate*>(context);
            self->SetTipMsg(L"联动更新:\n正在更新 图框桩号范围值");
            self->AddUpdateLog(0, L"重设图框桩号范围值");
        },
        this);
}
