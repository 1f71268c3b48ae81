// BlockRename, Block2Slide and the two mirror commands.
#include "housekeeping/blocks/blocks.h"

#include "dbframe/resbuflist.h"
#include "dbframe/sysvars.h"
#include "editorkit/blockslide.h"
#include "editorkit/edutil.h"
#include "editorkit/promptfuncs.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "editorkit/sysvarstack.h"
#include "makerlibs/corelib.h"
#include "makerlibs/slidelibrary.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "ui/commdlg.h"
#include "win/files.h"
#include "win/msgbox.h"

#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace housekeeping {
namespace {

using Tarvel::CAcUiPrBase;

// (0 . "INSERT")
void BlockReferenceFilter(Tarvel::CResbufList& filter) {
    filter.attach(acutBuildList(RTDXF0, L"INSERT", RTNONE));
}

bool PickReference(const wchar_t* prompt, const Tarvel::CResbufList& filter, AcDbObjectId& id) {
    AcGePoint3d at;
    return Tarvel::selectEntity(prompt, filter.data(), id, at) == CAcUiPrBase::kNormal;
}

// The definition a reference shows: the dynamic block's own one for a
// reference of a dynamic block.
bool DefinitionOf(const AcDbObjectId& referenceId, AcDbObjectId& definition) {
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, referenceId, AcDb::kForRead) != Acad::eOk) return false;
    definition = reference->blockTableRecord();
    const AcDbDynBlockReference dynamic(reference);
    if (dynamic.isDynamicBlock()) definition = dynamic.dynamicBlockTableRecord();
    reference->close();
    return true;
}

bool BlockExists(const wchar_t* name) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
    const bool has = table->has(name);
    table->close();
    return has;
}

// Asks for the new name until one can be given; false when the user ends
// the command. The definition is open for read and stays so.
bool RenameDefinition(AcDbBlockTableRecord* definition, const CString& oldName) {
    for (;;) {
        acutPrintf(L"\n图块名称: %s", oldName.GetString());
        Tarvel::CAcUiPrStringDef ask(L"\n输入图块的新名称", oldName, false);
        if (ask.go() != CAcUiPrBase::kNormal) return false;
        CString newName = ask.value();
        if (newName.IsEmpty()) newName = oldName;
        if (BlockExists(newName)) {
            acutPrintf(L"\n当前图中已经存在名称为\"%s\"的图块。", newName.GetString());
            continue;
        }
        if (definition->upgradeOpen() != Acad::eOk) return true;
        const Acad::ErrorStatus es = definition->setName(newName);
        definition->downgradeOpen();
        if (es == Acad::eInvalidSymbolTableName) {
            acutPrintf(L"\n图块名称\"%s\"无效。", newName.GetString());
            continue;
        }
        if (es == Acad::eOk)
            acutPrintf(L"\n图块\"%s\"已经改名为\"%s\"。", oldName.GetString(), newName.GetString());
        return true;
    }
}

void MirrorReferences(const wchar_t* prompt, bool horizontal) {
    Tarvel::CResbufList filter;
    BlockReferenceFilter(filter);
    AcDbObjectId id;
    while (PickReference(prompt, filter, id)) {
        // One that does not open for write (on a locked layer, say) ends the command.
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForWrite) != Acad::eOk) return;
        AcGeScale3d scale = reference->scaleFactors();
        if (horizontal)
            scale.sx = -scale.sx;
        else
            scale.sy = -scale.sy;
        reference->setScaleFactors(scale);
        reference->close();
    }
}

// The file name without its folder and extension.
CString FileTitleOf(const CString& path) {
    CString name = path;
    const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
    if (slash >= 0) name = name.Mid(slash + 1);
    const int dot = name.ReverseFind(L'.');
    if (dot > 0) name = name.Left(dot);
    return name;
}

// The folder and file name the save dialog proposes: a saved drawing's own
// folder and title, else the current folder and the drawing's title.
void DefaultLibraryPath(CString& folder, CString& fileName) {
    AcApDocument* doc = acDocManager->curDocument();
    short titled = 0;
    Tarvel::getSysVar(Tarvel::SYSVAR_DWGTITLED, titled);
    const CString drawing = doc != nullptr && doc->fileName() != nullptr ? doc->fileName() : L"";
    CString title;
    if (titled == 1 && !drawing.IsEmpty()) {
        const int slash = std::max(drawing.ReverseFind(L'\\'), drawing.ReverseFind(L'/'));
        folder = drawing.Left(slash + 1);
        title = FileTitleOf(drawing);
    } else {
        wchar_t current[MAX_PATH + 1] = {0};
        GetCurrentDirectory(MAX_PATH, current);
        folder = current;
        title = FileTitleOf(doc != nullptr && doc->docTitle() != nullptr ? doc->docTitle() : L"");
    }
    fileName = title + L".slb";
}

// A folder of the temporary folder that only this user may enter, made
// with a unique name and removed with what it holds at the end.
class PrivateFolder {
public:
    PrivateFolder() {
        wchar_t temp[MAX_PATH + 1] = {0};
        GetTempPath(MAX_PATH, temp);
        std::string pattern = platform::MapPath(temp);
        if (pattern.empty() || pattern.back() != '/') pattern += '/';
        pattern += "kvslides-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back(0);
        if (mkdtemp(name.data()) != nullptr) {
            m_native = name.data();
            m_path = CString(platform::UnmapPath(m_native).c_str()) + L"\\";
        }
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!m_native.empty()) std::filesystem::remove_all(m_native, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool ok() const { return !m_native.empty(); }
    const wchar_t* path() const { return m_path.GetString(); }

private:
    std::string m_native;
    CString m_path; // Windows form, ending in a backslash
};

// "A,\nB,C,\n": each name and a comma, a line break after the 1st, 3rd ...
CString TooLongList(const std::vector<CString>& names) {
    CString text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += names[i] + L",";
        if (i % 2 == 0) text += L"\n";
    }
    return text;
}

} // namespace

void Block2Slide() {
    CString folder, fileName;
    DefaultLibraryPath(folder, fileName);
    // The dialog asks before it takes a library that exists.
    CFileDialog dialog(FALSE, L"slb", fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"幻灯库 (*.slb)|*.slb||");
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    const bool exists = corelib::FileExists(path);

    Tarvel::CResbufList filter;
    BlockReferenceFilter(filter);
    Tarvel::CAcSelSet selection;
    if (selection.userSelect(L"选择图块:", nullptr, filter.data()) != Tarvel::CAcSelSet::kSelected) return;
    AcDbObjectIdArray ids;
    selection.asArray(ids);

    corelib::CSlideLibrary library;
    Tarvel::CAcSysVarStack variables;
    variables.push(Tarvel::SYSVAR_CMDECHO, static_cast<short>(0));
    // A file that is not a slide library is not ours to write over.
    if (exists && !library.Load(path)) {
        acutPrintf(L"\n文件\"%s\"不是幻灯库，没有改动。", path.GetString());
        return;
    }
    PrivateFolder slides;
    if (!slides.ok()) {
        acutPrintf(L"\n无法建立临时文件夹。");
        return;
    }

    std::vector<CString> tooLong;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectId definitionId;
        AcDbBlockTableRecord* definition = nullptr;
        if (!DefinitionOf(ids[i], definitionId) ||
            acdbOpenObject(definition, definitionId, AcDb::kForRead) != Acad::eOk)
            continue;
        const wchar_t* blockName = nullptr;
        definition->getName(blockName);
        const CString name = blockName != nullptr ? blockName : L"";
        definition->close();
        if (platform::WideToAnsi(name.GetString()).size() > corelib::CSlideLibrary::kMaxSlideNameBytes) {
            tooLong.push_back(name);
            continue;
        }
        // The file has a name of its own; the block's name is only the entry's.
        CString slideFile;
        slideFile.Format(L"slide%d", i + 1);
        std::vector<unsigned char> image;
        if (!Tarvel::makeBlockSlide(ids[i], image, slideFile, true, slides.path())) continue;
        if (const int old = library.Find(name)) library.Remove(old);
        if (!library.AddSlide(name, image))
            acutPrintf(L"\n图块\"%s\"的幻灯片无法加入幻灯库。", name.GetString());
    }
    if (!library.Save(path)) acutPrintf(L"\n幻灯库\"%s\"保存失败。", path.GetString());
    if (!tooLong.empty()) {
        CString message;
        message.Format(L"下列图块名称太长，无法加入幻灯库中：\n\n%s", TooLongList(tooLong).GetString());
        AfxMessageBox(message, MB_OK);
    }
}

void BlockRename() {
    Tarvel::CResbufList filter;
    BlockReferenceFilter(filter);
    AcDbObjectId id;
    while (PickReference(L"选择要改名的图块", filter, id)) {
        AcDbObjectId definitionId;
        AcDbBlockTableRecord* definition = nullptr;
        if (!DefinitionOf(id, definitionId) ||
            acdbOpenObject(definition, definitionId, AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"\n打开图块错误。");
            continue;
        }
        const wchar_t* name = nullptr;
        definition->getName(name);
        const CString oldName = name != nullptr ? name : L"";
        const bool goOn = RenameDefinition(definition, oldName);
        definition->close();
        if (!goOn) return;
    }
}

void BlkHorzMirrorRotate() {
    MirrorReferences(L"选择要水平镜像旋转的图块", true);
}

void BlkVertMirrorRotate() {
    MirrorReferences(L"选择要垂直镜像旋转的图块", false);
}

} // namespace housekeeping
