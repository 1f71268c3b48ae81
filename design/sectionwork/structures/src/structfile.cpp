// The structure drawing data file read and written through markupio.
#include "sectionwork/structures/structfile.h"

#include "sectionwork/calc/sectionutil.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "xml/markupio.h"

#include <cwchar>

namespace {

// Reads and writes a library of named records as XML, with four record kinds told apart by their
// `type` attribute: DM, BP, LMSTRUCT and JPQX. Load fills a scratch library through ReadStructFile
// and takes it over only when the whole file was read. Save checks the record names, which become
// element names, before WriteStructFile writes the four lists in turn. Row values are read by
// attribute position, apart from those of the slopes element, so reading and writing must keep the
// same order. Read and write faults travel as exceptions up to Load and Save, which turn them into
// false.
constexpr const wchar_t* kStructRoot = L"横断结构图";
constexpr const wchar_t* kStructLeftBoard = L"左侧断面";
constexpr const wchar_t* kStructRightBoard = L"右侧断面";
constexpr const wchar_t* kStructSlopes = L"边坡类型";
constexpr const wchar_t* kStructReadFailed = L"读取文件失败，请检查文件格式是否正确!";
// The attributes of a board, in the order the file carries them.
constexpr const wchar_t* kStructBoardAttributes[] = {L"序号", L"板块名称", L"宽度",     L"横坡度",
                                                      L"坡型", L"厚度",     L"高差",     L"路拱形式",
                                                      L"左侧边石", L"右侧边石", L"结构类型"};

// Numbers are filed with four decimals.
CString StructNumber(double value) {
    return KV::FloatToStr(value, 4);
}

// Row elements are numbered from 0. The reader takes such rows in file order and does not look at
// this name.
CString StructRowName(int row) {
    CString text;
    text.Format(L"序号%d", row);
    return text;
}

// An attribute that is no number (the row rule; an absent or empty one is
// 0): the file is refused.
struct StructNumberFault {
    // The name of the element at fault and the word as it stands in the file, both for the message
    // in Load.
    CString element;
    CString word;
};

// `at` is the attribute's position from 0. A word of blanks counts as empty and gives 0; the
// trimmed copy serves only that test, and ReadPlainNumber gets the word as filed.
double StructReal(const XmlReader& reader, int at) {
    const CString word = reader.GetAttributeAt(at);
    double value = 0;
    if (!CString(word).Trim().IsEmpty() && !KV::ReadPlainNumber(word, value))
        throw StructNumberFault{reader.Name(), word};
    return value;
}

// The same rule as StructReal for the whole-number fields, which are a board's number and its two
// kerb codes.
int StructWhole(const XmlReader& reader, int at) {
    const CString word = reader.GetAttributeAt(at);
    int value = 0;
    if (!CString(word).Trim().IsEmpty() && !KV::ReadWholeInt(word, value))
        throw StructNumberFault{reader.Name(), word};
    return value;
}

// Calls row(reader) for each element start inside the record named `name`
// until the record's end.
template <class Row> void ReadStructRecord(XmlReader& reader, const CString& name, Row&& row) {
    // The reader stands on the record's start element on entry, so the first Read moves inside it.
    // The end is found by name alone with case ignored, so an element inside the record must not
    // bear the record's name.
    while (reader.Read()) {
        if (reader.NodeType() == XmlNodeType_EndElement && reader.Name().CompareNoCase(name) == 0) return;
        if (reader.NodeType() == XmlNodeType_Element) row(reader);
    }
}

CHDMBKData ReadStructBoard(const XmlReader& reader) {
    CHDMBKData board;
    // The flag is not filed as such. WriteStructBoards numbers the boards of each side from 0, so
    // the first board of a side reads as true and the others as false. An absent number counts as
    // 0 and gives true.
    board.m_bFirst = StructWhole(reader, 0) == 0;
    board.m_strName = reader.GetAttributeAt(1);
    board.m_dWidth = StructReal(reader, 2);
    board.m_dCrossSlope = StructReal(reader, 3);
    board.m_strSlopeType = reader.GetAttributeAt(4);
    board.m_dThickness = StructReal(reader, 5);
    board.m_dHeightDiff = StructReal(reader, 6);
    board.m_strCrownType = reader.GetAttributeAt(7);
    // Kerbs are kept as type texts in memory and as whole-number codes in the file; KerbTypeToCode
    // is the way back when writing.
    board.m_strLeftKerb = KerbCodeToType(StructWhole(reader, 8));
    board.m_strRightKerb = KerbCodeToType(StructWhole(reader, 9));
    board.m_strStructType = reader.GetAttributeAt(10);
    return board;
}

void ReadStructFile(const CString& path, CHdmStructFile& library) {
    XmlReader reader(path.GetString());
    while (reader.Read()) {
        // The root is an element too, but it is written with `ver` and without `type`, so it
        // matches no branch and the loop goes on to the records inside it. An element of an
        // unknown type is passed over in the same way.
        if (reader.NodeType() != XmlNodeType_Element) continue;
        const CString type = reader.GetAttribute(L"type");
        // Kept as a copy, because ReadStructRecord still compares it after the reader has moved on
        // to other elements.
        const CString name = reader.Name();
        if (type.CompareNoCase(L"DM") == 0) {
            CHDMView view;
            view.m_strName = name;
            // Boards and slopes may come in any order, and other elements are ignored. Within one
            // side the boards keep the order of the file, which is also how they are numbered when
            // saved.
            ReadStructRecord(reader, name, [&](const XmlReader& row) {
                const CString rowName = row.Name();
                if (rowName.CompareNoCase(kStructSlopes) == 0) {
                    view.m_strLeftBP = row.GetAttribute(L"Left");
                    view.m_strRightBP = row.GetAttribute(L"Right");
                } else if (rowName.CompareNoCase(kStructLeftBoard) == 0) {
                    // The board needs a variable of its own: the array's argument type is a plain
                    // reference, which does not bind to a temporary.
                    CHDMBKData board = ReadStructBoard(row);
                    view.m_arrLeftBK.Add(board);
                } else if (rowName.CompareNoCase(kStructRightBoard) == 0) {
                    CHDMBKData board = ReadStructBoard(row);
                    view.m_arrRightBK.Add(board);
                }
            });
            library.m_arrHdmView.Add(view);
        } else if (type.CompareNoCase(L"BP") == 0) {
            CBPView view;
            view.name = name;
            ReadStructRecord(reader, name, [&](const XmlReader& row) {
                // Positions 0 to 3 are ratio, height, width and label, in the order in which
                // WriteStructFile writes them.
                BPData data;
                data.ratio = StructReal(row, 0);
                data.height = StructReal(row, 1);
                data.width = StructReal(row, 2);
                data.label = row.GetAttributeAt(3);
                view.rows.Add(data);
            });
            library.m_arrBPView.Add(view);
        } else if (type.CompareNoCase(L"LMSTRUCT") == 0) {
            CLMStructView view;
            view.m_strName = name;
            ReadStructRecord(reader, name, [&](const XmlReader& row) {
                // Position 0 is the thickness and position 1 the text. Rows are added in file
                // order.
                LMStructData data;
                data.dThickness = StructReal(row, 0);
                data.strText = row.GetAttributeAt(1);
                view.AddData(data);
            });
            library.m_arrLMStruct.Add(view);
        } else if (type.CompareNoCase(L"JPQX") == 0) {
            CJPQXView view;
            view.m_strName = name;
            ReadStructRecord(reader, name, [&](const XmlReader& row) {
                // Positions 0 to 2 are the sieve size, the lower and the upper pass value;
                // swapping two of them here or in the writer would exchange the values without an
                // error.
                JPData data;
                data.dSieveSize = StructReal(row, 0);
                data.dLowerPass = StructReal(row, 1);
                data.dUpperPass = StructReal(row, 2);
                view.AddData(data);
            });
            library.m_arrJPQX.Add(view);
        }
    }
    reader.Close();
}

void WriteStructBoards(XmlWriter& writer, const wchar_t* element, const CArray<CHDMBKData, CHDMBKData&>& boards) {
    for (int i = 0; i < boards.GetSize(); ++i) {
        const CHDMBKData& board = boards[i];
        // The values pair by index with kStructBoardAttributes, and the 11 in the loop below is
        // the length of both. A new attribute has to be added to both arrays, to that count and to
        // the positions in ReadStructBoard. At the end it leaves the positions of existing files
        // valid.
        const CString values[] = {FormatInt(i),
                                  board.m_strName,
                                  StructNumber(board.m_dWidth),
                                  StructNumber(board.m_dCrossSlope),
                                  board.m_strSlopeType,
                                  StructNumber(board.m_dThickness),
                                  StructNumber(board.m_dHeightDiff),
                                  board.m_strCrownType,
                                  FormatInt(KerbTypeToCode(board.m_strLeftKerb)),
                                  FormatInt(KerbTypeToCode(board.m_strRightKerb)),
                                  board.m_strStructType};
        writer.WriteStartElement(element);
        for (int k = 0; k < 11; ++k)
            writer.WriteAttribute(kStructBoardAttributes[k], values[k].GetString());
        writer.WriteEndElement();
    }
}

// A record: its element, its type, one element a row and its end.
template <class Rows, class Attributes>
void WriteStructRecord(XmlWriter& writer, const CString& name, const wchar_t* type, const Rows& rows,
                       Attributes&& attributes) {
    writer.WriteStartElement(name.GetString());
    writer.WriteAttribute(L"type", type);
    for (int i = 0; i < rows.GetSize(); ++i) {
        writer.WriteStartElement(StructRowName(i).GetString());
        // Called while the row's start tag is still open, so the callback can add attributes to
        // it.
        attributes(rows[i]);
        writer.WriteEndElement();
    }
    // The end gets a tag of its own even without rows, because ReadStructRecord reads on until it
    // meets the record's end element. Without it the records that follow would be taken for rows
    // of this one.
    writer.WriteFullEndElement();
}

void WriteStructFile(const CString& path, const CHdmStructFile& library) {
    XmlWriter writer(path.GetString());
    writer.SetIndent(1);
    writer.SetIndentation(4);
    // A record without rows keeps its start and end tag.
    writer.SetFullEndTags(true);
    writer.WriteStartDocument();
    writer.WriteStartElement(kStructRoot);
    writer.WriteAttribute(L"ver", L"1");
    // These records are written by hand because they hold two board lists and a slopes element,
    // where WriteStructRecord handles a single list of rows.
    for (int i = 0; i < library.m_arrHdmView.GetSize(); ++i) {
        const CHDMView& view = library.m_arrHdmView[i];
        writer.WriteStartElement(view.m_strName.GetString());
        writer.WriteAttribute(L"type", L"DM");
        WriteStructBoards(writer, kStructLeftBoard, view.m_arrLeftBK);
        WriteStructBoards(writer, kStructRightBoard, view.m_arrRightBK);
        writer.WriteStartElement(kStructSlopes);
        writer.WriteAttribute(L"Left", view.m_strLeftBP.GetString());
        writer.WriteAttribute(L"Right", view.m_strRightBP.GetString());
        writer.WriteEndElement();
        writer.WriteFullEndElement();
    }
    for (int i = 0; i < library.m_arrBPView.GetSize(); ++i) {
        const CBPView& view = library.m_arrBPView[i];
        WriteStructRecord(writer, view.name, L"BP", view.rows, [&](const BPData& row) {
            writer.WriteAttribute(L"坡度", StructNumber(row.ratio).GetString());
            writer.WriteAttribute(L"高度", StructNumber(row.height).GetString());
            writer.WriteAttribute(L"宽度", StructNumber(row.width).GetString());
            writer.WriteAttribute(L"标注坡度", row.label.GetString());
        });
    }
    for (int i = 0; i < library.m_arrLMStruct.GetSize(); ++i) {
        const CLMStructView& view = library.m_arrLMStruct[i];
        WriteStructRecord(writer, view.m_strName, L"LMSTRUCT", view.m_arrData, [&](const LMStructData& row) {
            writer.WriteAttribute(L"厚度", StructNumber(row.dThickness).GetString());
            // The same attribute name as the label of the BP rows. Reading goes by position, so
            // the name does not matter there.
            writer.WriteAttribute(L"标注坡度", row.strText.GetString());
        });
    }
    for (int i = 0; i < library.m_arrJPQX.GetSize(); ++i) {
        const CJPQXView& view = library.m_arrJPQX[i];
        WriteStructRecord(writer, view.m_strName, L"JPQX", view.m_arrData, [&](const JPData& row) {
            writer.WriteAttribute(L"筛孔尺寸", StructNumber(row.dSieveSize).GetString());
            writer.WriteAttribute(L"下限通过百分率", StructNumber(row.dLowerPass).GetString());
            writer.WriteAttribute(L"上限通过百分率", StructNumber(row.dUpperPass).GetString());
        });
    }
    writer.WriteEndElement();
    writer.WriteEndDocument();
    writer.Close();
}

// The first record whose name matches without regard to case is copied to `out`; without a match
// `out` stays as it was. `nameOf` is passed in because the record types do not all call their name
// member the same.
template <class List, class Record, class NameOf>
bool FindStructRecord(const List& list, const CString& name, Record& out, NameOf&& nameOf) {
    for (int i = 0; i < list.GetSize(); ++i) {
        if (nameOf(list[i]).CompareNoCase(name) != 0) continue;
        out = list[i];
        return true;
    }
    return false;
}

} // namespace

CHdmStructFile::CHdmStructFile() {
    ClearAll();
}

CHdmStructFile::~CHdmStructFile() = default;

// Empties the four lists only; m_strFilePath keeps its value.
void CHdmStructFile::ClearAll() {
    m_arrHdmView.RemoveAll();
    m_arrBPView.RemoveAll();
    m_arrLMStruct.RemoveAll();
    m_arrJPQX.RemoveAll();
}

bool CHdmStructFile::Load(const CString& path) {
    // A missing file is the one failure without a message, so a caller that wants the user to know
    // must say so itself.
    if (!KV::IsExist(path)) return false;
    // The file is read into a scratch object, so a fault halfway through leaves this object's
    // records and path untouched.
    CHdmStructFile scratch;
    try {
        ReadStructFile(path, scratch);
    } catch (CException* e) {
        wchar_t reason[256] = {};
        e->GetErrorMessage(reason, 255);
        // MFC exceptions caught by pointer have to be released with Delete, and only after the
        // message has been taken from them.
        e->Delete();
        DebugPrintf(L"\n structure drawing file %s: %s", path.GetString(), reason);
        KV::ShowMessage(kStructReadFailed, L"");
        return false;
    } catch (const StructNumberFault& fault) {
        KV::ShowMessage(L"文件" + path + L"有错:" + KV::RowWordFault(fault.element, fault.word), L"!");
        return false;
    }
    // Set before the assignment, which carries the path over together with the lists.
    scratch.m_strFilePath = path;
    *this = scratch;
    return true;
}

bool CHdmStructFile::IsRecordName(const CString& name) {
    if (name.IsEmpty()) return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        // Every character above 0x7F counts as a letter, which lets Chinese names through. So
        // "路面1" passes, while "1路面" fails on its first character and "A B" on the blank.
        const bool letter = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c > 0x7F;
        const bool more = (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
        if (!letter && (i == 0 || !more)) return false;
    }
    return true;
}

bool CHdmStructFile::Save(const CString& path) const {
    // All four lists are checked before the writer is created, so one bad name leaves an existing
    // file at `path` as it was.
    bool named = true;
    for (int i = 0; i < m_arrHdmView.GetSize(); ++i)
        named = named && IsRecordName(m_arrHdmView[i].m_strName);
    for (int i = 0; i < m_arrBPView.GetSize(); ++i)
        named = named && IsRecordName(m_arrBPView[i].name);
    for (int i = 0; i < m_arrLMStruct.GetSize(); ++i)
        named = named && IsRecordName(m_arrLMStruct[i].m_strName);
    for (int i = 0; i < m_arrJPQX.GetSize(); ++i)
        named = named && IsRecordName(m_arrJPQX[i].m_strName);
    if (!named) {
        DebugPrintf(L"\n structure drawing file %s not written: a record name is no element name", path.GetString());
        return false;
    }
    try {
        WriteStructFile(path, *this);
    } catch (CException* e) {
        wchar_t reason[256] = {};
        e->GetErrorMessage(reason, 255);
        e->Delete();
        // Only a trace is written, as with a refused name above; telling the user is left to the
        // caller.
        DebugPrintf(L"\n structure drawing file %s not written: %s", path.GetString(), reason);
        return false;
    }
    return true;
}

// Copy replaces the whole list with copies of the elements, so the caller keeps its own array.
// Names are not checked here or in the three setters below, only in Save.
void CHdmStructFile::SetHdmViews(const CArray<CHDMView, CHDMView&>& views) {
    m_arrHdmView.Copy(views);
}
void CHdmStructFile::SetBPViews(const CArray<CBPView, const CBPView&>& views) {
    m_arrBPView.Copy(views);
}
void CHdmStructFile::SetLMStructs(const CArray<CLMStructView, CLMStructView&>& structs) {
    m_arrLMStruct.Copy(structs);
}
void CHdmStructFile::SetJPQXs(const CArray<CJPQXView, CJPQXView&>& curves) {
    m_arrJPQX.Copy(curves);
}

// `out` receives a copy, so changes to it do not reach the library until the record is put back
// into its list. The three lookups below work the same way.
bool CHdmStructFile::FindHdmView(const CString& name, CHDMView& out) const {
    return FindStructRecord(m_arrHdmView, name, out, [](const CHDMView& r) { return r.m_strName; });
}
bool CHdmStructFile::FindBPView(const CString& name, CBPView& out) const {
    return FindStructRecord(m_arrBPView, name, out, [](const CBPView& r) { return r.name; });
}
bool CHdmStructFile::FindLMStruct(const CString& name, CLMStructView& out) const {
    return FindStructRecord(m_arrLMStruct, name, out, [](const CLMStructView& r) { return r.m_strName; });
}
bool CHdmStructFile::FindJPQX(const CString& name, CJPQXView& out) const {
    return FindStructRecord(m_arrJPQX, name, out, [](const CJPQXView& r) { return r.m_strName; });
}
