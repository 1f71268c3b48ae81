// The header column's layout, the template drawing, the block refresh and
// the dialog's "预览" with its edit in the drawing.
#include "gradeworks/bandeditor/bandtemplate.h"

#include "gradeworks/bandeditor/zdbtdlg.h"
#include "gradeworks/elevations/bandsettings.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "makerlibs/corelib.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <memory>

namespace {

// Computes the band table's header column once as plain lines and texts, and then either writes it
// to a template drawing or draws it into the current one as a sample. LayOutBandColumn does the
// geometry without touching a database; WriteBandTemplate and DrawBandColumn turn its result into
// entities. RefreshTemplateBlock brings the written template into a drawing that already has the
// block. OnPreview draws the sample on its own layer, and for an edit in the drawing it leaves the
// rows and the base point in the pending settings.
constexpr const wchar_t* kBandColumnGutter = L"锯齿形街沟";
constexpr const wchar_t* kBandColumnLevel = L"标高";
constexpr const wchar_t* kBandColumnGrade = L"坡度与范围";
constexpr const wchar_t* kBandTemplateBlock = L"kvvrzdbt";
constexpr const wchar_t* kBandSampleLayerName = L"zdbt_tmp";
constexpr double kBandTemplateWidthFactor = 0.7;

// The x of a text of alignment `align` in the span [left, right].
double BandColumnTextX(int align, double left, double right) {
    // For a span from 0 to 40, left gives 0, right gives 40, and any other value gives the centre,
    // 20. The two functions below map `align` in the same way, so a text's anchor point and its
    // justification agree.
    if (align == 1) return left;
    if (align == 2) return right;
    return (left + right) / 2;
}

AcDb::TextHorzMode BandColumnHorizontal(int align) {
    if (align == 1) return AcDb::kTextLeft;
    if (align == 2) return AcDb::kTextRight;
    return AcDb::kTextCenter;
}

DL::Justify BandColumnJustify(int align) {
    if (align == 1) return DL::kMidLeft;
    if (align == 2) return DL::kMidRight;
    return DL::kMidCenter;
}

// The template's text style: the current drawing's copied, else "NewName"
// in 仿宋_GB2312.
AcDbTextStyleTableRecord* BandTemplateStyle() {
    // The record belongs to no database yet; the caller must add it to a table or delete it.
    auto* style = new AcDbTextStyleTableRecord;
    AcDbTextStyleTableRecord* current = nullptr;
    const AcDbObjectId id = DL::GetTextStyleID();
    if (!id.isNull() && acdbOpenObject(current, id, AcDb::kForRead) == Acad::eOk && current != nullptr) {
        const wchar_t* name = nullptr;
        current->getName(name);
        style->setName(name);
        style->setXScale(current->xScale());
        style->setTextSize(current->textSize());
        style->setObliquingAngle(current->obliquingAngle());
        style->setFileName(current->fileName());
        style->setBigFontFileName(current->bigFontFileName());
        wchar_t* typeface = nullptr;
        bool bold = false, italic = false;
        int charset = 0, pitch = 0;
        if (current->font(typeface, bold, italic, charset, pitch) == Acad::eOk && typeface != nullptr) {
            // The font is set after the file names, and only when the current style reports a
            // typeface; a style based on a font file keeps just the names copied above.
            style->setFont(typeface, bold, italic, charset, pitch);
            acutDelString(typeface);
        }
        current->close();
        return style;
    }
    style->setName(L"NewName");
    style->setXScale(1);
    style->setFont(L"仿宋_GB2312", false, false, 134, 2);
    return style;
}

} // namespace

namespace gradeworks {

// `y` runs downward and stands at the bottom of the current row after the subtraction. For a
// gutter row 20 high and a column 40 wide with its top-left corner at (0, 0), the bottom is -20
// and the middle -10; the row splits at x 20, and the two half labels sit at y -15 and -5.
BandColumnLayout LayOutBandColumn(const AcGePoint3d& topLeft, const BandTableSet& table, const BandRows& bands) {
    BandColumnLayout layout;
    const double left = topLeft.x;
    const double width = table.m_dHeaderWidth;
    const double right = left + width;
    const double middleX = left + width / 2;
    const int align = table.m_nNameAlign;
    auto line = [&](double x1, double y1, double x2, double y2) {
        layout.lines.push_back({AcGePoint3d(x1, y1, topLeft.z), AcGePoint3d(x2, y2, topLeft.z)});
    };
    auto text = [&](const CString& words, double x, double y) {
        layout.texts.push_back({words, AcGePoint3d(x, y, topLeft.z), align});
    };
    line(left, topLeft.y, right, topLeft.y);
    double y = topLeft.y;
    for (const BLInfo& band : bands) {
        const double height = band.dHeight;
        y -= height;
        line(left, y, right, y);
        const double middle = y + height / 2;
        // The test goes by the band's kind, not its name, so a renamed gutter row is still split.
        if (band.strKindName != kBandColumnGutter) {
            text(band.strName, BandColumnTextX(align, left, right), middle);
            continue;
        }
        line(middleX, y, middleX, y + height);
        line(middleX, middle, right, middle);
        text(band.strName, BandColumnTextX(align, left, middleX), middle);
        text(kBandColumnLevel, BandColumnTextX(align, middleX, right), y + height / 4);
        text(kBandColumnGrade, BandColumnTextX(align, middleX, right), y + 3 * height / 4);
    }
    // The borders wait for the loop, since `y` reaches the column's bottom only then. Without
    // bands they have no length and `bottom` equals the top.
    line(left, topLeft.y, left, y);
    line(right, topLeft.y, right, y);
    layout.bottom = y;
    return layout;
}

CString UserBandTemplatePath() {
    CString path;
    // Without the application info the path stays empty, which WriteBandTemplate refuses.
    if (g_pVorlAppInfo != nullptr) path.Format(L"%s\\%s.dwg", g_pVorlAppInfo->UserSettingsDir(), kBandTemplateBlock);
    return path;
}

bool WriteBandTemplate(const BandTableSet& table, const BandRows& bands, const CString& path) {
    if (path.IsEmpty()) return false;
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbObjectId styleId;
    AcDbTextStyleTable* styles = nullptr;
    if (db->getTextStyleTable(styles, AcDb::kForWrite) != Acad::eOk) return false;
    AcDbTextStyleTableRecord* style = BandTemplateStyle();
    const wchar_t* styleName = nullptr;
    style->getName(styleName);
    AcDbObjectId existing;
    // Style names are unique in the table, and a new database brings its own "Standard". When the
    // name is taken, the texts use the record already there and the copy is deleted.
    if (styles->getAt(styleName, existing) == Acad::eOk) {
        styleId = existing;
        delete style;
    } else if (styles->add(styleId, style) == Acad::eOk) {
        style->close();
    } else {
        // `styleId` stays null here, and the texts below then keep the database's default style.
        delete style;
    }
    styles->close();
    AcDbBlockTable* blocks = nullptr;
    if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return false;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus opened = blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    blocks->close();
    if (opened != Acad::eOk) return false;
    // The top-right corner, the base point, at the origin.
    const BandColumnLayout layout = LayOutBandColumn(AcGePoint3d(-table.m_dHeaderWidth, 0, 0), table, bands);
    for (const BandColumnLine& piece : layout.lines) {
        auto* entity = new AcDbLine(piece.start, piece.end);
        // After a successful append the database owns the entity, so it is closed; after a failed
        // one it is still ours and must be deleted.
        if (space->appendAcDbEntity(entity) == Acad::eOk)
            entity->close();
        else
            delete entity;
    }
    for (const BandColumnText& piece : layout.texts) {
        auto* entity = new AcDbText;
        entity->setTextString(piece.text);
        entity->setHeight(table.m_dNameHeight);
        entity->setWidthFactor(kBandTemplateWidthFactor);
        entity->setHorizontalMode(BandColumnHorizontal(piece.align));
        entity->setVerticalMode(AcDb::kTextVertMid);
        entity->setPosition(piece.point);
        // With a vertical mode other than the baseline, a text is placed by its alignment point,
        // so this call decides where it stands. It follows the two mode calls, because a
        // left-aligned baseline text has no use for that point.
        entity->setAlignmentPoint(piece.point);
        if (!styleId.isNull()) entity->setTextStyle(styleId);
        if (space->appendAcDbEntity(entity) == Acad::eOk)
            entity->close();
        else
            delete entity;
    }
    // Closed before the save, as model space is open for write until then.
    space->close();
    return db->saveAs(path) == Acad::eOk;
}

bool RefreshTemplateBlock() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return false;
    AcDbBlockTable* blocks = nullptr;
    if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectId blockId;
    const bool has = blocks->getAt(kBandTemplateBlock, blockId) == Acad::eOk;
    blocks->close();
    if (!has) return false;
    AcDbObjectIdArray references;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) == Acad::eOk && block != nullptr) {
        // The ids are collected before the block is redefined and used again after it to reach
        // each reference.
        block->getBlockReferenceIds(references);
        block->close();
    }
    const CString path = UserBandTemplatePath();
    // The result says that the block exists, not that it was redefined, so leaving early here
    // still returns true.
    if (references.isEmpty() || !corelib::FileExists(path)) return true;
    AcDbObjectId redefined;
    if (BlockPub::InsertBlockRecord(path, nullptr, redefined, db) != Acad::eOk) return true;
    for (int i = 0; i < references.length(); ++i) {
        AcDbEntity* reference = nullptr;
        if (acdbOpenObject(reference, references[i], AcDb::kForWrite) != Acad::eOk || reference == nullptr) continue;
        // A reference only points to its definition and does not notice the change itself; marking
        // it makes it redraw. This needs it open for write, and one that cannot be opened is
        // passed over.
        reference->recordGraphicsModified();
        reference->close();
    }
    return true;
}

// Everything goes on whatever layer is current, so OnPreview makes the sample layer current first.
void DrawBandColumn(const BandColumnLayout& layout, double textHeight) {
    AcDbObjectId id;
    for (const BandColumnLine& piece : layout.lines)
        KV::CreateLine(piece.start, piece.end, id);
    for (const BandColumnText& piece : layout.texts)
        DL::Text(piece.text, piece.point, textHeight, BandColumnJustify(piece.align), 0);
}

} // namespace gradeworks

namespace {

// Every entity on the sample layer erased.
void EraseBandSample() {
    // Group code 8 is the layer name, so whatever lies on that layer is erased, whoever drew it.
    modulekit::RbChain filter(acutBuildList(8, kBandSampleLayerName, 0));
    ads_name sample;
    // An empty search gives no selection set, so there is nothing to free on this way out.
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), sample) != RTNORM) return;
    Adesk::Int32 count = 0;
    if (acedSSLength(sample, &count) == RTNORM && count > 0)
        acedCommand(RTSTR, L"erase", RTPICKS, sample, RTSTR, L"", RTNONE);
    acedSSFree(sample);
}

} // namespace

// The input is checked before the drawing is touched: bad rows or a table that cannot be formatted
// end the preview with the dialog still open.
void CZdbtDlg::OnPreview() {
    UpdateData(TRUE);
    const gradeworks::BandTableSet table = Settings();
    gradeworks::BandRows bands;
    if (!Rows(bands)) return;
    CString error;
    CStringArray lines;
    if (!gradeworks::FormatBandTable(table, bands, lines, error)) {
        MessageBox(error, L"", MB_OK | MB_ICONWARNING);
        return;
    }
    gradeworks::BandSettingsEdit& edit = gradeworks::PendingBandSettings();
    // The pending lines are replaced even if no point is picked afterwards; `editing` is set only
    // by the answer "T".
    edit.lines.RemoveAll();
    edit.lines.Append(lines);
    layerInfo layer(kBandSampleLayerName, true);
    layer.SetIsOff(false);
    // A frozen layer cannot be made current, and entities on a locked one cannot be erased, so
    // both states are cleared first.
    layer.SetIsFrozen(false);
    layer.SetIsLocked(false);
    layer.SetCurLayer();
    EraseBandSample();
    // Hands input from the dialog to the drawing editor. Each way out below has to end this with
    // CompleteEditorCommand or CancelEditorCommand.
    BeginEditorCommand();
    ads_point picked = {0, 0, 0};
    if (acedGetPoint(nullptr, L"\n 请点取基点：", picked) != RTNORM) {
        CompleteEditorCommand();
        return;
    }
    const AcGePoint3d base(picked[0], picked[1], 0);
    const gradeworks::BandColumnLayout layout = gradeworks::LayOutBandColumn(base, table, bands);
    gradeworks::DrawBandColumn(layout, table.m_dNameHeight);
    ads_point topLeft = {base.x, base.y, 0};
    ads_point bottomRight = {base.x + table.m_dHeaderWidth, layout.bottom, 0};
    acedCommand(RTSTR, L"ZOOM", RTSTR, L"w", RT3DPOINT, topLeft, RT3DPOINT, bottomRight, RTNONE);
    acedInitGet(0, L"T");
    wchar_t answer[512] = {0};
    const int status = acedGetKword(L"\n图中直接修改 T / <回车返回>", answer);
    if (status == RTNORM && CString(answer) == L"T") {
        edit.editing = true;
        // The base point is the column's top-right corner, the same corner WriteBandTemplate puts
        // at the origin. With (100, 50) picked and a header 40 wide it is (140, 50).
        edit.basePoint.set(base.x + table.m_dHeaderWidth, base.y, 0);
        acutPrintf(L"\n修改后请在命令状态下键入 (bye) 存盘! 请勿整体移动!");
        // Back from the drawing, the dialog closes as cancelled.
        CancelEditorCommand();
        EndDialog(IDCANCEL);
        return;
    }
    // Enter, Escape and anything else but "T" end here: the sample is removed and the dialog comes
    // back.
    EraseBandSample();
    CompleteEditorCommand();
}
