// What the table kinds' row records share: a row is a fixed number of
// finished texts (kTexts), filed as that many strings; a list of rows as a
// count and the rows. Reading takes the rows one by one (never allocated
// from the stored count) and stops at the first failing read.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/styles/tablestyle.h"
#include "schedules/tableentity/tbldata.h"

#include "db/dbfiler.h"
#include "ge/acarray.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/exceptions.h"

#include <concepts>
#include <iterator>

namespace schedules::kinds {

template <class Row> using RowArray = CArray<Row, const Row&>;

// A number read from its text (no number reads as 0).
double NumberOf(const CString& text);

// The column's text, empty outside 0 .. kTexts - 1.
template <class Row> CString RowText(const Row& row, int column) {
    return column >= 0 && column < Row::kTexts ? row.m_text[column] : CString();
}

// A row may file more than its texts: Row::WriteTail / ReadTail after its
// texts (a flag, a number).
template <class Row>
concept FilesTail = requires(const Row& row, Row& out, AcDbDwgFiler* filer) {
    row.WriteTail(filer);
    { out.ReadTail(filer) } -> std::same_as<Acad::ErrorStatus>;
};

// The columns a row files, in order: Row::kFiled when the row names them,
// else all.
template <class Row> int FiledColumn(int k) {
    if constexpr (requires { Row::kFiled[0]; }) return Row::kFiled[k];
    else return k;
}
template <class Row> constexpr int FiledCount() {
    if constexpr (requires { Row::kFiled[0]; }) return static_cast<int>(std::size(Row::kFiled));
    else return Row::kTexts;
}

template <class Row> Acad::ErrorStatus WriteTextRows(AcDbDwgFiler* filer, const RowArray<Row>& rows) {
    filer->writeInt32(static_cast<Adesk::Int32>(rows.GetSize()));
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        for (int k = 0; k < FiledCount<Row>(); ++k)
            filer->writeString(static_cast<const wchar_t*>(rows[i].m_text[FiledColumn<Row>(k)]));
        if constexpr (FilesTail<Row>) rows[i].WriteTail(filer);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus ReadRowText(AcDbDwgFiler* filer, CString& text);

// Rows of `texts` filed strings each (the filed columns in order; columns
// not filed stay empty).
template <class Row>
Acad::ErrorStatus ReadTextRows(AcDbDwgFiler* filer, RowArray<Row>& rows, int texts = FiledCount<Row>()) {
    rows.RemoveAll();
    Adesk::Int32 count = 0;
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        Row row;
        for (int k = 0; k < texts; ++k) {
            CString text;
            if (Acad::ErrorStatus es = ReadRowText(filer, text); es != Acad::eOk) return es;
            if (k < FiledCount<Row>()) row.m_text[FiledColumn<Row>(k)] = text;
        }
        if constexpr (FilesTail<Row>) {
            if (Acad::ErrorStatus es = row.ReadTail(filer); es != Acad::eOk) return es;
        }
        rows.Add(row);
    }
    return filer->filerStatus();
}

// Replaces the rows with copies; the array itself is an invalid argument.
template <class Row> void ReplaceRows(RowArray<Row>& rows, const RowArray<Row>& source) {
    if (&rows == &source) AfxThrowInvalidArgException();
    rows.RemoveAll();
    rows.Append(source);
}

// Appends copies; the array itself is an invalid argument.
template <class Row> void AppendRows(const RowArray<Row>& rows, RowArray<Row>& target) {
    if (&rows == &target) AfxThrowInvalidArgException();
    target.Append(rows);
}

// The data object of a kind whose record is its rows: version
// (Derived::kCurrentVersion), count, the texts of each row. Derived names
// its host class (ACRX_DECLARE_MEMBERS) and may read older rows with fewer
// texts (StoredTexts).
template <class Derived, class Row> class CTextRowsData : public CTblDataObject {
public:
    CTextRowsData() = default;
    CTextRowsData(const CTextRowsData& other) : CTblDataObject() { m_rows.Append(other.m_rows); }
    CTextRowsData& operator=(const CTextRowsData& other) {
        if (this != &other) ReplaceRows(m_rows, other.m_rows);
        return *this;
    }

    void SetDataArr(const RowArray<Row>& rows) { ReplaceRows(m_rows, rows); }
    // Appends the rows.
    void GetDataArr(RowArray<Row>& rows) const { AppendRows(m_rows, rows); }
    // False for no source or one of another class.
    bool CopyData(const CTblDataObject* source) override {
        const Derived* record = Derived::cast(source);
        if (record == nullptr) return false;
        if (record != this) SetDataArr(record->m_rows);
        return true;
    }
    CTblDataObject* CreateNew() const override { return new Derived(static_cast<const Derived&>(*this)); }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        assertReadEnabled();
        if (Acad::ErrorStatus es = CTblDataObject::dwgOutFields(filer); es != Acad::eOk) return es;
        filer->writeUInt32(Derived::kCurrentVersion);
        return WriteTextRows(filer, m_rows);
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        assertWriteEnabled();
        if (Acad::ErrorStatus es = CTblDataObject::dwgInFields(filer); es != Acad::eOk) return es;
        Adesk::UInt32 version = 0;
        if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
        if (version > Derived::kCurrentVersion) return Acad::eMakeMeProxy;
        return ReadTextRows(filer, m_rows, StoredTexts(version));
    }

protected:
    virtual int StoredTexts(Adesk::UInt32) const { return FiledCount<Row>(); }
    RowArray<Row> m_rows;
};

// The data object of a kind that keeps its stake list beside its rows: the
// rows' record, then the stake count and the stakes.
template <class Derived, class Row> class CTextRowsStakesData : public CTextRowsData<Derived, Row> {
    using Rows = CTextRowsData<Derived, Row>;

public:
    void SetStkArr(const AcGeDoubleArray& stakes) {
        if (&stakes != &m_stakes) m_stakes = stakes;
    }
    // Appends the stakes.
    void GetStkArr(AcGeDoubleArray& stakes) const { stakes.append(m_stakes); }
    // Rows and stakes of another record of this class; false otherwise.
    bool CopyData(const CTblDataObject* source) override {
        if (!Rows::CopyData(source)) return false;
        SetStkArr(static_cast<const CTextRowsStakesData*>(Derived::cast(source))->m_stakes);
        return true;
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        if (Acad::ErrorStatus es = Rows::dwgOutFields(filer); es != Acad::eOk) return es;
        filer->writeInt32(m_stakes.length());
        for (int i = 0; i < m_stakes.length(); ++i) filer->writeDouble(m_stakes[i]);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        if (Acad::ErrorStatus es = Rows::dwgInFields(filer); es != Acad::eOk) return es;
        m_stakes.setLogicalLength(0);
        Adesk::Int32 count = 0;
        if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
        for (Adesk::Int32 i = 0; i < count; ++i) {
            double stake = 0.0;
            if (Acad::ErrorStatus es = filer->readDouble(&stake); es != Acad::eOk) return es;
            m_stakes.append(stake);
        }
        return filer->filerStatus();
    }

private:
    AcGeDoubleArray m_stakes;
};

// The default style of a kind: copies (from any style) take the source's
// settings and header tree with SetBaseData and keep the kind's type; the
// kind's default constructor builds its title and columns.
template <TableType Kind> class CKindStyle : public CTableStyle {
public:
    CKindStyle() { m_tableType = Kind; }
    CKindStyle(const CKindStyle& other) : CKindStyle() { SetBaseData(&other); }
    explicit CKindStyle(const CTableStyle& other) : CKindStyle() { SetBaseData(&other); }
    CKindStyle& operator=(const CKindStyle& other) {
        if (this != &other) SetBaseData(&other);
        return *this;
    }
    void ForOne(const CTableStyle* other) { SetBaseData(other); }
};

} // namespace schedules::kinds

#pragma GCC visibility pop
