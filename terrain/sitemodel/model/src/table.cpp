// Schedule tables and their style: the table's frame and texts, its
// position with undo, grips and copies, relations and filing.
#include "sitemodel/base/filing.h"
#include "sitemodel/model/table.h"

#include "dbframe/civilvars.h"
#include "dbframe/objrefs.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbfiler.h"

#include <memory>

namespace {

// Marks a position entry in the undo data: SetPosition writes it and applyPartialUndo looks for
// it. A further kind of entry needs a number of its own.
constexpr Adesk::Int16 kUndoPosition = 1;
// The status of a copy under a matrix that is not a uniformly scaled
// orthogonal one.
constexpr Acad::ErrorStatus kCannotScaleNonUniformly = static_cast<Acad::ErrorStatus>(136);

} // namespace

// --- the table ----------------------------------------------------------------------------------

AcRxClass* CCivilDbScheduleTable::GetStyleClass() const {
    return CCivilDbScheduleTableStyle::desc();
}

AcGePoint3d CCivilDbScheduleTable::GetPosition() const {
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus CCivilDbScheduleTable::SetPosition(const AcGePoint3d& position) {
    // The first argument turns off the automatic undo, which would save the whole object; the few
    // lines below record just the old position. The second still marks the table as modified.
    assertWriteEnabled(false, true);
    // The comparison uses the library's default tolerance, so a shift below it changes nothing and
    // records nothing.
    if (position == m_position) return Acad::eOk;
    if (AcDbDwgFiler* undo = undoFiler()) {
        // The class has to come first: ObjectARX reads it back and passes it to applyPartialUndo,
        // which then reads the code and the point in this order.
        undo->writeAddress(CCivilDbScheduleTable::desc());
        undo->writeInt16(kUndoPosition);
        undo->writePoint3d(m_position);
    }
    m_position = position;
    return Acad::eOk;
}

CString CCivilDbScheduleTable::GetTitle() const {
    return CString();
}

// Gives the width found by the last Draw; it is not worked out here, so a change to the columns
// shows only after the table has been drawn again.
double CCivilDbScheduleTable::GetWidth() const {
    return m_width;
}

// Covers the data rows alone. The frame that Draw produces is two cells taller, for the title and
// the heading.
double CCivilDbScheduleTable::GetHeight() const {
    return GetRowCount() * kCellSize;
}

int CCivilDbScheduleTable::GetRowCount() const {
    return 1;
}

double CCivilDbScheduleTable::GetColumnWidth(int) const {
    return kCellSize;
}

CString CCivilDbScheduleTable::GetCellText(const CCivilColumnStyle*, int, int) const {
    return CString(L"Data");
}

AcGePoint3d CCivilDbScheduleTable::GetBasePoint() const {
    return GetPosition();
}

Acad::ErrorStatus CCivilDbScheduleTable::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    if (stream == nullptr) return Acad::eNullObjectPointer;
    CCivilDbScheduleTableStyle* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    // Closes the style on each way out from here on, including the early returns for missing
    // settings and for dragging.
    std::unique_ptr<CCivilDbScheduleTableStyle, void (*)(CCivilDbScheduleTableStyle*)> closer(
        style, [](CCivilDbScheduleTableStyle* o) { o->close(); });
    // The stream's database has priority; the table's own is used when the stream has none. It
    // decides whose drawing scale sizes the texts.
    AcDbDatabase* db = stream->GetDatabase() != nullptr ? stream->GetDatabase() : database();
    Tarvel::CCivilDbVarsDwgSetup* vars = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(vars, Tarvel::CCivilDbVarsDwgSetup::GetVarsId(db), AcDb::kForRead);
        es != Acad::eOk)
        return es;
    const double scale = vars->GetDrawingScale();
    vars->close();

    const int n = style->GetColumnCount();
    // Holds the column edges measured from the left side, one more than there are columns. Three
    // columns of width 10 give 0, 10, 20, 30, so W is 30. Without columns just the 0 remains and W
    // is 0.
    AcGeDoubleArray x;
    x.append(0.0);
    for (int j = 0; j < n; ++j)
        x.append(x.last() + GetColumnWidth(j));
    const double W = x.last();
    const int R = GetRowCount();
    // Kept for GetWidth, though Draw is const.
    m_width = W;
    m_dataHeight = R * kCellSize;
    const AcGePoint3d P = m_position;
    const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis;
    // Each line gets its own selection marker, counted from 1 in drawing order. A line added in
    // between shifts the numbers of all lines after it.
    int marker = 0;
    auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        stream->PushSelectionMarker(++marker);
        stream->Line(a, b);
        stream->PopSelectionMarker();
    };
    // The first four lines box the title row, one cell high, with P as its upper left corner. The
    // next loop draws the column edges through the heading row, from one to two cells below P.
    line(P, P + X * W);
    line(P, P - Y * kCellSize);
    line(P + X * W, P + X * W - Y * kCellSize);
    line(P - Y * kCellSize, P - Y * kCellSize + X * W);
    for (double xj : x)
        line(P + X * xj - Y * kCellSize, P + X * xj - Y * (2.0 * kCellSize));
    // One line more than there are rows: k = 0 is the line under the heading, k = R the bottom
    // edge. With one row they lie two and three cells below P.
    for (int k = 0; k <= R; ++k) {
        const AcGePoint3d left = P - Y * (2.0 * kCellSize + k * kCellSize);
        line(left, left + X * W);
    }
    for (double xj : x)
        line(P + X * xj - Y * (2.0 * kCellSize), P + X * xj - Y * (2.0 * kCellSize + R * kCellSize));
    // While the table is being dragged the frame is enough; the texts are left out.
    if (stream->IsDragging()) return Acad::eOk;

    auto text = [&](const CString& contents, const AcGePoint3d& at, int which, double height) {
        AcDbMText mtext;
        mtext.setContents(contents.GetString());
        mtext.setAttachment(AcDbMText::kMiddleCenter);
        mtext.setLocation(at);
        // The style's height is multiplied by the drawing scale and divided by 1000: a height of
        // 3.5 at a scale of 500 gives 1.75 drawing units.
        mtext.setTextHeight(height * scale / 1000.0);
        if (!style->GetTextStyleId(which).isNull()) mtext.setTextStyle(style->GetTextStyleId(which));
        stream->Entity(&mtext);
    };
    text(GetTitle(), P + X * (W / 2.0) - Y * (kCellSize / 2.0), 0, style->GetTitleTextHeight());
    for (int j = 0; j < n; ++j) {
        // The middle of the column: edges at 10 and 20 put the text at P.x + 15. x[j + 1] exists
        // for the last column too, thanks to the extra edge.
        const double cx = P.x + x[j] + (x[j + 1] - x[j]) / 2.0;
        text(style->GetColumn(j)->Header(), AcGePoint3d(cx, P.y - 1.5 * kCellSize, P.z), 1,
             style->GetHeadingTextHeight());
        for (int r = 0; r < R; ++r)
            text(GetCellText(style->GetColumn(j), r, j),
                 AcGePoint3d(cx, P.y - 2.0 * kCellSize - r * kCellSize - kCellSize / 2.0, P.z), 2,
                 style->GetDataTextHeight());
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbScheduleTable::applyPartialUndo(AcDbDwgFiler* filer, AcRxClass* cls) {
    // An entry written by another class belongs to the base class. The test has to come before any
    // read, because the base class expects the filer untouched.
    if (cls != CCivilDbScheduleTable::desc()) return CCivilDbEntity::applyPartialUndo(filer, cls);
    Adesk::Int16 code = 0;
    filer->readInt16(&code);
    if (code == kUndoPosition) {
        AcGePoint3d position;
        filer->readPoint3d(&position);
        // Going through SetPosition writes the position being replaced to the undo filer again,
        // and this is what makes redo possible.
        SetPosition(position);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbScheduleTable::getGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
    assertReadEnabled();
    points.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbScheduleTable::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d& offset) {
    // The position is the one grip getGripPoints adds, so the list of indices need not be looked
    // at.
    return SetPosition(m_position + offset);
}

Acad::ErrorStatus CCivilDbScheduleTable::transformBy(const AcGeMatrix3d& xform) {
    // Works on a copy, since AcGePoint3d::transformBy changes the point in place. Applied to
    // m_position itself, it would leave SetPosition comparing equal points, and no undo would be
    // recorded. Only the position is transformed: Draw keeps the table parallel to the x and y
    // axes whatever rotation or scale the matrix holds.
    return SetPosition(AcGePoint3d(m_position).transformBy(xform));
}

Acad::ErrorStatus CCivilDbScheduleTable::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const {
    // The test applies to copies only; transformBy accepts any matrix.
    if (!xform.isUniScaledOrtho()) return kCannotScaleNonUniformly;
    return CCivilDbEntity::getTransformedCopy(xform, copy);
}

Acad::ErrorStatus CCivilDbScheduleTable::CollectReferences(Tarvel::CObjReferenceMap& references) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = CCivilDbEntity::CollectReferences(references);
    // Only mode 0 also collects the drawing settings. Draw takes the drawing scale from that
    // object, so the table's look depends on it.
    if (references.GetMode() != 0) return es;
    const AcDbObjectId vars = Tarvel::CCivilDbVarsDwgSetup::GetVarsId(database());
    if (vars.isNull()) return es;
    return references.AddDisplayReference(vars);
}

Acad::ErrorStatus CCivilDbScheduleTable::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    // The position is the one field of the table itself that is filed; the width and the data
    // height are set again by Draw.
    filer->writePoint3d(m_position);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbScheduleTable::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    filer->readPoint3d(&m_position);
    return filer->filerStatus();
}

// --- the style ----------------------------------------------------------------------------------

CCivilDbScheduleTableStyle::~CCivilDbScheduleTableStyle() {
    ClearColumns();
}

void CCivilDbScheduleTableStyle::ClearColumns() {
    // The array holds plain pointers and the style owns the columns, so each has to be deleted
    // before the array is emptied. Pointers obtained from GetColumn are invalid afterwards.
    for (CCivilColumnStyle* column : m_columns)
        delete column;
    m_columns.setLogicalLength(0);
}

AcDbObjectId CCivilDbScheduleTableStyle::GetTextStyleId(int which) const {
    assertReadEnabled();
    // An index out of range gives a null id. Draw tests for a null id and then leaves the text's
    // own style as it is.
    return which >= 0 && which < kTextStyleCount ? m_textStyles[which] : AcDbObjectId();
}

Acad::ErrorStatus CCivilDbScheduleTableStyle::SetTextStyleId(int which, const AcDbObjectId& id) {
    // Tested before assertWriteEnabled, so a wrong index does not mark the style as modified.
    // SetComponent and AddColumn keep to the same order.
    if (which < 0 || which >= kTextStyleCount) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_textStyles[which] = id;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbScheduleTableStyle::SetFlag(int flag) {
    assertWriteEnabled();
    // Filed as a 16-bit number, so only values from -32768 to 32767 survive saving; 40000 would
    // come back as -25536.
    m_flag = flag;
    return Acad::eOk;
}

CString CCivilDbScheduleTableStyle::GetCaption() const {
    assertReadEnabled();
    return m_caption;
}

Acad::ErrorStatus CCivilDbScheduleTableStyle::SetCaption(const wchar_t* caption) {
    assertWriteEnabled();
    m_caption = caption != nullptr ? caption : L"";
    return Acad::eOk;
}

// INDEX is the place in m_heights, and the heights are filed in array order. Exchanging two
// numbers would therefore change the meaning of existing records.
#define SITEMODEL_TABLE_HEIGHT(NAME, INDEX)                                                                    \
    double CCivilDbScheduleTableStyle::Get##NAME() const {                                                  \
        assertReadEnabled();                                                                               \
        return m_heights[INDEX];                                                                           \
    }                                                                                                      \
    Acad::ErrorStatus CCivilDbScheduleTableStyle::Set##NAME(double height) {                               \
        assertWriteEnabled();                                                                              \
        m_heights[INDEX] = height;                                                                         \
        return Acad::eOk;                                                                                  \
    }
SITEMODEL_TABLE_HEIGHT(TitleTextHeight, 0)
SITEMODEL_TABLE_HEIGHT(HeadingTextHeight, 1)
SITEMODEL_TABLE_HEIGHT(DataTextHeight, 2)
#undef SITEMODEL_TABLE_HEIGHT

const Tarvel::CDisplayComponent& CCivilDbScheduleTableStyle::GetComponent(int index) const {
    assertReadEnabled();
    // The result is a reference and cannot be null, so an index out of range gives the first
    // component.
    return m_components[index >= 0 && index < kComponentCount ? index : 0];
}

Acad::ErrorStatus CCivilDbScheduleTableStyle::SetComponent(int index, const Tarvel::CDisplayComponent& component) {
    if (index < 0 || index >= kComponentCount) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_components[index] = component;
    return Acad::eOk;
}

int CCivilDbScheduleTableStyle::GetColumnCount() const {
    assertReadEnabled();
    return m_columns.length();
}

const CCivilColumnStyle* CCivilDbScheduleTableStyle::GetColumn(int index) const {
    assertReadEnabled();
    // The style keeps ownership of the column. An index out of range gives nullptr, which callers
    // have to expect; Draw stays below GetColumnCount.
    return index >= 0 && index < m_columns.length() ? m_columns[index] : nullptr;
}

Acad::ErrorStatus CCivilDbScheduleTableStyle::AddColumn(double width, const wchar_t* header, const wchar_t* data) {
    if (m_columns.length() >= kMaxColumns) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The style owns the new column from here on; ClearColumns deletes it.
    m_columns.append(new CCivilColumnStyle(width, header, data));
    return Acad::eOk;
}

void CCivilDbScheduleTableStyle::SetDefaults(AcDbDatabase* db) {
    Tarvel::CCivilDbStyle::SetDefaults(db);
    // Without a database there is no current text style to take over, and the ids stay as they
    // are.
    if (db != nullptr)
        for (AcDbObjectId& id : m_textStyles)
            id = db->textstyle();
    // Only the first component is reset here.
    m_components[0] = Tarvel::CDisplayComponent();
    if (db != nullptr) m_components[0].SetDefaults(db);
}

Acad::ErrorStatus CCivilDbScheduleTableStyle::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    // The number of columns comes first so that the reader knows how many to expect. Results of
    // the single writes are not looked at; the filer status at the end stands for all of them.
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_columns.length()));
    for (const CCivilColumnStyle* column : m_columns)
        column->DwgOutFields(filer);
    filer->writeString(m_caption.GetString());
    for (double h : m_heights)
        filer->writeDouble(h);
    for (const AcDbObjectId& id : m_textStyles)
        filer->writeHardPointerId(AcDbHardPointerId(id));
    filer->writeInt16(static_cast<Adesk::Int16>(m_flag));
    for (const Tarvel::CDisplayComponent& component : m_components)
        component.DwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbScheduleTableStyle::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Records below version 2 hold columns without a version of their own and end after the text
    // styles.
    const bool versioned = version >= 2;
    if (versioned) ClearColumns();
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, count, 8)) return Acad::eInvalidInput;
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        // The smart pointer frees the column if reading it fails; release() hands it to the array.
        auto column = std::make_unique<CCivilColumnStyle>();
        const Acad::ErrorStatus es = versioned ? column->DwgInFields(filer) : column->DwgInFieldsNoVersion(filer);
        if (es != Acad::eOk) return es;
        // Columns beyond kMaxColumns are still read, then dropped. Skipping the read would leave
        // the filer in the middle of the column data, and the caption would be read from the wrong
        // place.
        if (m_columns.length() < kMaxColumns) m_columns.append(column.release());
    }
    wchar_t* caption = nullptr;
    // readString allocates the text, so it has to be freed with acutDelString once m_caption has
    // its copy.
    filer->readString(&caption);
    m_caption = caption != nullptr ? caption : L"";
    acutDelString(caption);
    for (double& h : m_heights)
        filer->readDouble(&h);
    for (AcDbObjectId& id : m_textStyles) {
        AcDbHardPointerId read;
        if (Acad::ErrorStatus es = filer->readHardPointerId(&read); es != Acad::eOk) return es;
        id = read;
    }
    // An older record ends here; reading on would run into data that is not the style's. The flag
    // and the components keep their present values.
    if (!versioned) return filer->filerStatus();
    Adesk::Int16 flag = 0;
    if (Acad::ErrorStatus es = filer->readInt16(&flag); es != Acad::eOk) return es;
    m_flag = flag;
    for (Tarvel::CDisplayComponent& component : m_components)
        if (Acad::ErrorStatus es = component.DwgInFields(filer); es != Acad::eOk) return es;
    return filer->filerStatus();
}
