// The calculate-and-draw dialog's grid items.
#include "sectionwork/caldraw/calcgrid.h"

#include "sectionwork/calc/sectionutil.h"

namespace {

// Builds the dialog's property grid from a CalcDrawGridValues and ties each file slot to its
// caption and project file type. FillCalcDrawGrid empties the grid and lays the rows out through
// CalcDrawItem, which gives a row with an expand button the class that sends
// kCalcDrawButtonPressed to the dialog. The dialog tells rows apart by their ids, so slot numbers,
// ids and the order of this table must move together; a leading star marks a required file.
constexpr CalcDrawSlotInfo kCalcDrawSlots[kSlotCount] = {
    {L"*自然标高文件", CProjManager::eBghn},   {L"*设计标高文件", CProjManager::eBgs},
    {L"*横断面文件", CProjManager::eHdm},      {L"*边坡参数文件", CProjManager::eSpd},
    {L"挡土墙定义文件", CProjManager::eDtq},    {L"挡土墙立面结果文件", CProjManager::eDtqLM},
    {L"超高文件", CProjManager::eCg},          {L"加宽文件", CProjManager::eJk},
    {L"换土厚度文件", CProjManager::eHthn},    {L"纵断综合文件", CProjManager::eZdData},
    {L"挖台阶文件", CProjManager::eWtj},       {L"左侧边沟文件", CProjManager::eZbg},
    {L"右侧边沟文件", CProjManager::eYbg},     {L"放坡结果文件", CProjManager::eHdr},
    {L"土方结果文件", CProjManager::eEwk},     {L"管线条件文件", CProjManager::eNotProjectFile},
};

constexpr UINT kCalcDrawFileFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;

// A file item: its "..." button is told to the dialog that owns the grid.
class CalcDrawFileItem : public CXTPPropertyGridItem {
public:
    CalcDrawFileItem(const wchar_t* caption, const CString& value) : CXTPPropertyGridItem(caption, value) {}

protected:
    // GetGrid gives the inner window; its parent is the grid control, and the parent of that is
    // the dialog. SendMessage returns only after the handler has run, and the handler still writes
    // to this item, so it must not refill the grid meanwhile.
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) override {
        CWnd* grid = GetGrid() != nullptr ? GetGrid()->GetParent() : nullptr;
        CWnd* owner = grid != nullptr ? grid->GetParent() : nullptr;
        if (owner != nullptr)
            owner->SendMessage(XTPWM_PROPERTYGRID_NOTIFY, kCalcDrawButtonPressed, reinterpret_cast<LPARAM>(this));
    }
};

CXTPPropertyGridItem* CalcDrawItem(CXTPPropertyGridItem* parent, UINT id, const wchar_t* caption,
                                   const CString& value, UINT flags, bool readOnly) {
    CXTPPropertyGridItem* item = parent->AddChildItem((flags & xtpGridItemHasExpandButton) != 0
                                                          ? new CalcDrawFileItem(caption, value)
                                                          : new CXTPPropertyGridItem(caption, value));
    item->SetID(id);
    item->SetFlags(flags);
    item->SetReadOnly(readOnly ? TRUE : FALSE);
    return item;
}

} // namespace

const CalcDrawSlotInfo& CalcDrawSlotOf(int slot) {
    // A slot outside the table gets the entry of kSlotGx, whose type is eNotProjectFile: -1 and
    // kSlotCount both end there.
    return kCalcDrawSlots[slot >= 0 && slot < kSlotCount ? slot : kSlotGx];
}

int CalcDrawSheetNumber(const CString& text) {
    CString rest = text;
    // Every leading A goes, so A3 and 3 both give 3; A10 leaves two characters and A5 a digit past
    // 4, and both give -1, as does empty text.
    rest.TrimLeft(L'A');
    if (rest.GetLength() != 1 || rest[0] < L'0' || rest[0] > L'4') return -1;
    return rest[0] - L'0';
}

void FillCalcDrawGrid(CXTPPropertyGrid& grid, const CalcDrawGridValues& v) {
    // The old items are gone after this, so a pointer from FindItem does not outlive a refill.
    grid.ResetContent();
    CXTPPropertyGridItem* basics = grid.AddCategory(L"基本参数");
    CalcDrawItem(basics, kGridPrjDir, L"工程目录", v.prjDir, xtpGridItemHasEdit, true);
    CalcDrawItem(basics, kGridPrjName, L"当前工程名", v.prjName, xtpGridItemHasEdit, true);
    CalcDrawItem(basics, kGridStakeCode, L"主桩号", v.stakeCode, xtpGridItemHasEdit, true);
    CXTPPropertyGridItem* sheet =
        CalcDrawItem(basics, kGridSheet, L"标准图幅", L"A" + FormatInt(v.sheet), xtpGridItemHasComboButton, false);
    for (const wchar_t* name : {L"A0", L"A1", L"A2", L"A3", L"A4"}) sheet->GetConstraints()->AddConstraint(name);
    sheet->SetValue(L"A" + FormatInt(v.sheet));
    CalcDrawItem(sheet, kGridSheetLength, L"图幅长", FormatInt(v.sheetLength), xtpGridItemHasEdit, true);
    CalcDrawItem(sheet, kGridSheetWidth, L"图幅宽", FormatInt(v.sheetWidth), xtpGridItemHasEdit, true);
    sheet->Expand();
    basics->Expand();

    CXTPPropertyGridItem* inputs = grid.AddCategory(L"数据文件");
    for (int slot = kSlotBgh; slot <= kSlotYbg; ++slot) {
        CString value = v.files[slot];
        bool readOnly = false;
        if (slot == kSlotZbg || slot == kSlotYbg) {
            const bool input = slot == kSlotZbg ? v.zbgInput : v.ybgInput;
            // After a run that computed the left gutter, zbgInput is false and the path is set:
            // the row is shown blank, since the file is a result, yet is not read-only. Without a
            // path the row is read-only.
            if (v.rebuildAfterCalc && !input) value.Empty();
            readOnly = v.files[slot].IsEmpty();
        }
        CXTPPropertyGridItem* item = CalcDrawItem(inputs, CalcDrawInputId(slot), CalcDrawSlotOf(slot).caption,
                                                  value, kCalcDrawFileFlags, readOnly);
        // The required files are the slots up to kSlotSpd; adding 1 to the caption skips its star.
        if (slot == kSlotBgh)
            item->SetDescription(L"自然标高文件(必需文件)，如果选择的是纵断面自然标高数据文件，则路宽范围可以通过修改"
                                 L"配置文件(工程目录\\kvvrcfg.ini)中的左侧地形宽和右侧地形宽来确定");
        else if (slot <= kSlotSpd)
            item->SetDescription(CString(CalcDrawSlotOf(slot).caption + 1) + L"(必需文件)");
    }
    inputs->Expand();

    CXTPPropertyGridItem* results = grid.AddCategory(L"计算结果");
    // The ids are counted from kSlotHdr, so kSlotHdr, kSlotEwk and kSlotGx must stay consecutive
    // and in the order of their grid ids.
    for (int slot : {kSlotHdr, kSlotEwk, kSlotGx})
        CalcDrawItem(results, static_cast<UINT>(kGridSlopeResults) + static_cast<UINT>(slot - kSlotHdr), CalcDrawSlotOf(slot).caption, v.files[slot],
                     kCalcDrawFileFlags, false);
    // The gutter paths stand here a second time, as results; a set path makes the row read-only.
    CalcDrawItem(results, kGridLeftGutterOutput, CalcDrawSlotOf(kSlotZbg).caption, v.files[kSlotZbg],
                 kCalcDrawFileFlags, !v.files[kSlotZbg].IsEmpty());
    CalcDrawItem(results, kGridRightGutterOutput, CalcDrawSlotOf(kSlotYbg).caption, v.files[kSlotYbg],
                 kCalcDrawFileFlags, !v.files[kSlotYbg].IsEmpty());
    results->Expand();

    CXTPPropertyGridItem* range = grid.AddCategory(v.rangeCaption);
    CalcDrawItem(range, kGridDrawStart, L"绘制开始桩", v.drawStart, xtpGridItemHasEdit, false);
    CalcDrawItem(range, kGridDrawEnd, L"绘制结束桩", v.drawEnd, xtpGridItemHasEdit, false);
    range->Expand();
}
