/*
 * Drives the Word automation model end to end and checks both the texts it reports and the
 * WordprocessingML it saves. The fixture gives a test its own directory and names it in
 * SUITE_DRIVE_D, so a document saved as D:\out\t.docx is found on disk as out/t.docx under that
 * root. Templates are put together as packages in memory, stored there, opened through the
 * application object and edited through ranges, bookmarks, cells and selections. Results are read
 * back through the model or from the main part of the saved package. Copy, Cut and Paste carry
 * content between documents of one application, so the order of selecting, copying and pasting
 * matters.
 */
#include "office/package.h"
#include "office/word.h"

#include "base/codepage.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::office::Args;
using platform::office::Package;

namespace {

// Leaves the end marks in place, so the expected strings spell them out: a paragraph's text ends
// in \r, a cell's in \r\a.
std::wstring Str(const _variant_t& v) {
    return _bstr_t(v).str();
}

// Owns the directory and the application a test works with. The two string members are outputs of
// the helpers: they hold what the latest LoadBody or Try left there.
class WordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, the test name keeps
        // the tests of one program apart.
        root = fs::temp_directory_path() / ("office_wd_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early under the same process id may have left files here; removing a
        // directory that does not exist is no error. The out directory is made up front because
        // the tests save into it.
        fs::remove_all(root);
        fs::create_directories(root / "out");
        // Set before the application exists, so the drive is in place for whatever it opens or
        // saves.
        setenv("SUITE_DRIVE_D", root.c_str(), 1);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an
        // application that was not created.
        ASSERT_EQ(app.CreateInstance(L"Word.Application"), S_OK);
    }
    void TearDown() override {
        // The application reference goes before the directory does. The documents held in a test's
        // local variables are already released, since the body has returned by now.
        app = nullptr;
        fs::remove_all(root);
        unsetenv("SUITE_DRIVE_D");
    }
    // Turns the part of a D: path after the drive into the real file: "out/t.docx" for
    // D:\out\t.docx. It must be relative, because joining an absolute path would replace the root.
    fs::path Native(const std::string& rel) const { return root / rel; }
    // The main part of a saved document, parsed.
    void LoadBody(const std::string& rel, TiXmlDocument& doc) {
        // Reads the file without the model, so a mistake shared by the model's reader and writer
        // cannot hide. The ASSERT macros need a function returning void, hence the result through
        // a parameter.
        Package pkg;
        std::wstring err;
        ASSERT_TRUE(pkg.Load(Native(rel).string(), &err)) << platform::WideToUtf8(err);
        ASSERT_NE(pkg.Find("word/document.xml"), nullptr);
        // The encoding is stated because the tests compare the parsed texts with UTF-8 literals,
        // Chinese ones among them.
        doc.Parse(pkg.Find("word/document.xml")->c_str(), nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(doc.Error());
        // Copied out because the package is a local variable and its parts go with it.
        contentTypes = *pkg.Find("[Content_Types].xml");
    }
    // Calls a member by name and hands back the HRESULT as a value to compare, with the message in
    // lastError. The flags choose between calling a method and reading a property, as in
    // IDispatch.
    HRESULT Try(IDispatch* o, const wchar_t* name, WORD flags, const Args& args = {}) {
        VARIANT r;
        // Initialised before the call and cleared after it, so the clearing is valid when the call
        // fails without a result and releases an object when it succeeds.
        VariantInit(&r);
        HRESULT hr = dynamic_cast<platform::office::AutomationObject*>(o)->InvokeByName(name, flags, args, &r,
                                                                                        &lastError);
        VariantClear(&r);
        return hr;
    }

    fs::path root;
    Word::_ApplicationPtr app;
    // The [Content_Types].xml part of the package LoadBody read last; it tells a document from a
    // template.
    std::string contentTypes;
    std::wstring lastError;
};

// Joins the w:t texts below an element, depth first and so in document order, with nothing between
// them: runs "a" and "b" give "ab", and paragraph ends leave no trace. The element passed in is
// not itself looked at. GetText returns null for an empty w:t, which is why it is tested before
// the append.
std::string Texts(const TiXmlElement* e) {
    std::string out;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (std::string(c->Value()) == "w:t" && c->GetText()) out += c->GetText();
        out += Texts(c);
    }
    return out;
}

// Builds a document from nothing: a formatted title, a table with a merged heading, a page break
// and a landscape page. The first half checks the live model, the second the saved XML.
TEST_F(WordTest, TableAndPageBreakMakeTheExpectedDocument) {
    Word::_DocumentPtr doc = app->Documents->Add();
    Word::SelectionPtr sel = doc->ActiveWindow->Selection;
    // Set before typing, so that the run TypeText makes carries them. The size is in points here,
    // while w:sz counts half points: 16.0 is saved as "32".
    sel->Font->Bold = 1L;
    sel->Font->Size = 16.0;
    sel->TypeText(L"平曲线表");
    sel->TypeParagraph();
    // The table takes the place of the empty paragraph just typed; the block count further down
    // would be five if that paragraph stayed in front of it.
    Word::TablePtr table = doc->Tables->Add(sel->GetRange(), 3, 2);
    table->Cell(1, 1)->Range->Text = L"交点";
    table->Cell(1, 2)->Range->Text = L"JD1";
    table->Cell(2, 2)->Range->Text = L"K0+100";
    // Merging keeps both texts, as two paragraphs of the one cell: "交点\rJD1\r\a". Row 1 then has
    // one cell while rows 2 and 3 have two, so the table still counts two columns but is no longer
    // uniform.
    table->Cell(1, 1)->Merge(table->Cell(1, 2));
    EXPECT_EQ(static_cast<long>(table->Rows->Count), 3);
    EXPECT_EQ(static_cast<long>(table->Columns->Count), 2);
    EXPECT_EQ(table->GetUniform(), VARIANT_FALSE);
    EXPECT_EQ(Str(table->Cell(2, 2)->Range->GetText()), L"K0+100\r\a");
    EXPECT_EQ(Str(table->Cell(1, 1)->Range->GetText()), L"交点\rJD1\r\a");
    // Moves to the paragraph after the table; the break and the text that follow both land in that
    // paragraph.
    sel->EndKey(Word::wdStory);
    sel->InsertBreak(Word::wdPageBreak);
    sel->TypeText(L"第二页");
    doc->PageSetup->PutOrientation(Word::wdOrientLandscape);
    EXPECT_EQ(static_cast<long>(doc->Tables->Count), 1);
    doc->SaveAs(L"D:\\out\\t.docx");
    // Closing without saving must not undo the SaveAs before it: the file read below is the one
    // already written.
    doc->Close(Word::wdDoNotSaveChanges);
    EXPECT_EQ(app->Documents->GetCount(), 0);

    TiXmlDocument xml;
    LoadBody("out/t.docx", xml);
    const TiXmlElement* body = xml.RootElement()->FirstChildElement("w:body");
    ASSERT_NE(body, nullptr);
    std::vector<const TiXmlElement*> blocks;
    // These pointers refer into xml, which has to outlive the vector.
    for (const TiXmlElement* e = body->FirstChildElement(); e; e = e->NextSiblingElement())
        blocks.push_back(e);
    ASSERT_EQ(blocks.size(), 4u); // title, table, page-break paragraph, section
    EXPECT_STREQ(blocks[0]->Value(), "w:p");
    EXPECT_EQ(Texts(blocks[0]), "平曲线表");
    // The run properties hold the bold and the size set on the selection before the title was
    // typed.
    const TiXmlElement* rPr = blocks[0]->FirstChildElement("w:r")->FirstChildElement("w:rPr");
    ASSERT_NE(rPr, nullptr);
    EXPECT_NE(rPr->FirstChildElement("w:b"), nullptr);
    EXPECT_STREQ(rPr->FirstChildElement("w:sz")->Attribute("w:val"), "32");
    EXPECT_STREQ(blocks[1]->Value(), "w:tbl");
    int rows = 0;
    for (const TiXmlElement* tr = blocks[1]->FirstChildElement("w:tr"); tr;
         tr = tr->NextSiblingElement("w:tr"))
        ++rows;
    EXPECT_EQ(rows, 3);
    const TiXmlElement* firstCell = blocks[1]->FirstChildElement("w:tr")->FirstChildElement("w:tc");
    // The merge is saved as one cell spanning two grid columns, with no second w:tc in the row. A
    // covered cell left beside it would make the row three columns wide.
    EXPECT_STREQ(firstCell->FirstChildElement("w:tcPr")->FirstChildElement("w:gridSpan")->Attribute("w:val"),
                 "2");
    EXPECT_EQ(firstCell->NextSiblingElement("w:tc"), nullptr);
    EXPECT_STREQ(blocks[2]->Value(), "w:p");
    const TiXmlElement* br = blocks[2]->FirstChildElement("w:r")->FirstChildElement("w:br");
    ASSERT_NE(br, nullptr);
    EXPECT_STREQ(br->Attribute("w:type"), "page");
    EXPECT_EQ(Texts(blocks[2]), "第二页");
    // The section properties come last in the body, where the format requires them.
    EXPECT_STREQ(blocks[3]->Value(), "w:sectPr");
    EXPECT_STREQ(blocks[3]->FirstChildElement("w:pgSz")->Attribute("w:orient"), "landscape");
    EXPECT_NE(contentTypes.find("wordprocessingml.document.main+xml"), std::string::npos);
}

// A .dotx package around a body.
Package TemplatePackage(const std::string& body) {
    // The smallest package that serves as a template. The body is inserted as it stands, so the
    // caller supplies well-formed XML with the w prefix and escapes the text, for example &lt; for
    // a less-than sign.
    Package pkg;
    // The main part is declared as a template; saving as .docx has to turn this into the document
    // type, which a later test checks.
    pkg.Set(
        "[Content_Types].xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
        "Extension=\"xml\" "
        "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/>"
        "</Types>");
    pkg.Set(
        "_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>");
    pkg.Set("word/styles.xml",
            "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>");
    pkg.Set("word/document.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                body + "</w:body></w:document>");
    return pkg;
}

// A page template with bookmarks, as the table writers use them.
void MakeTemplate(const fs::path& file) {
    // NewPage runs from the first paragraph to the last and encloses the other two. NewPageData
    // starts in the empty paragraph before the table and ends at the head of the one after it, so
    // starts and ends in different paragraphs must be paired by id. The first cell holds an empty
    // run that is bold with size 18, which is 9 points: format without text, for a writer to fill.
    // The last paragraph reads 第<#Page>页 共<#NumPages>页 once unescaped.
    Package pkg = TemplatePackage(
        "<w:p><w:bookmarkStart w:id=\"0\" w:name=\"NewPage\"/><w:r><w:t>逐桩坐标表</w:t></w:r></w:p>"
        "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"NewPageData\"/></w:p>"
        "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>"
        "<w:tr><w:tc><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/><w:sz w:val=\"18\"/>"
        "</w:rPr><w:t></w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc></w:tr>"
        "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>"
        "<w:p><w:bookmarkEnd w:id=\"1\"/><w:bookmarkStart w:id=\"2\" w:name=\"NewPageInfo\"/><w:r><w:t>第"
        "&lt;#Page&gt;页 共&lt;#NumPages&gt;页</w:t></w:r><w:bookmarkEnd w:id=\"2\"/><w:bookmarkEnd "
        "w:id=\"0\"/></w:p>"
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
    // Laid out as editors write it: white space between the elements.
    std::string doc = *pkg.Find("word/document.xml");
    // The white space goes in behind the tag, and the search then moves on by the tag's length, so
    // the same tag is not found twice: a "</w:p>" at 100 gets its line break at 106, and the
    // search resumes at 106. The closing bracket in the pattern keeps "</w:pPr>" from matching.
    for (const char* tag : {"</w:p>", "</w:tr>", "</w:tbl>"})
        for (std::size_t at = 0; (at = doc.find(tag, at)) != std::string::npos; at += std::strlen(tag))
            doc.insert(at + std::strlen(tag), "\n  ");
    pkg.Set("word/document.xml", doc);
    std::wstring err;
    ASSERT_TRUE(pkg.Save(file.string(), &err));
}

// Follows one template through its use: rename a bookmark, fill in the page numbers, write two
// cells, save, and open the result again.
TEST_F(WordTest, TemplateBookmarksAndCellsKeepTheirFormat) {
    MakeTemplate(Native("zzzbb.dotx"));
    Word::_DocumentPtr doc = app->Documents->Add(L"D:\\zzzbb.dotx");
    Word::BookmarksPtr marks = doc->Bookmarks;
    EXPECT_EQ(marks->GetCount(), 3);
    EXPECT_EQ(marks->Exists(L"NewPage"), VARIANT_TRUE);
    EXPECT_EQ(marks->Exists(L"newpagedata"), VARIANT_TRUE); // names ignore case
    EXPECT_EQ(marks->Exists(L"Page1"), VARIANT_FALSE);

    // Rename by copy and delete, as a placed page does.
    marks->Item(L"NewPageInfo")->Copy(L"Page1Info");
    // Deletes the name and leaves the text: the copy made just before still covers the whole line,
    // as the next reads show. Copying after the delete would find no bookmark.
    marks->Item(L"NewPageInfo")->Delete();
    EXPECT_EQ(marks->Exists(L"NewPageInfo"), VARIANT_FALSE);
    Word::RangePtr info = marks->Item(L"Page1Info")->Range;
    std::wstring text = Str(info->GetText());
    EXPECT_EQ(text, L"第<#Page>页 共<#NumPages>页\r");
    // Each marker is replaced until it is no longer found. The loop ends because the replacements,
    // "1" and "2", do not contain a marker.
    for (auto [from, to] : {std::pair{L"<#Page>", L"1"}, {L"<#NumPages>", L"2"}})
        for (std::size_t p; (p = text.find(from)) != std::wstring::npos;)
            text.replace(p, std::wcslen(from), to);
    // The text written still ends in the \r that was read. It stands for the paragraph's own mark,
    // so the line must read back with one \r, and the bookmark must still cover the new text.
    info->Text = _bstr_t(text.c_str());
    EXPECT_EQ(Str(marks->Item(L"Page1Info")->Range->GetText()), L"第1页 共2页\r");

    // The data table: the written text takes the template cell's format.
    Word::TablePtr table = doc->Tables->Item(1);
    // Both rows have two cells, so the white space the template was laid out with has not been
    // taken for cells or rows.
    EXPECT_EQ(table->GetUniform(), VARIANT_TRUE);
    table->Cell(1, 1)->Range->Text = L"K0+000";
    // True is -1 in Word's long-valued Bold. Like the 9.0 below, half of the 18 in w:sz, it comes
    // from the cell's empty run.
    EXPECT_EQ(table->Cell(1, 1)->Range->Font->GetBold(), -1);
    EXPECT_DOUBLE_EQ(table->Cell(1, 1)->Range->Font->GetSize(), 9.0);
    // This cell's paragraph has no run at all, so the text needs a new one.
    table->Cell(2, 2)->Range->Text = L"3512.250";
    doc->SaveAs(L"D:\\out\\filled.docx");
    doc->Close(Word::wdDoNotSaveChanges);

    TiXmlDocument xml;
    LoadBody("out/filled.docx", xml);
    // The document came from a template but is saved as .docx: its main part must carry the
    // document type and no longer the template's.
    EXPECT_NE(contentTypes.find("wordprocessingml.document.main+xml"), std::string::npos);
    EXPECT_EQ(contentTypes.find("template.main+xml"), std::string::npos);
    const TiXmlElement* tbl = xml.RootElement()->FirstChildElement("w:body")->FirstChildElement("w:tbl");
    ASSERT_NE(tbl, nullptr);
    const TiXmlElement* p =
        tbl->FirstChildElement("w:tr")->FirstChildElement("w:tc")->FirstChildElement("w:p");
    // Writing the range's text replaces the content of the paragraph but keeps its own properties,
    // here the centring.
    EXPECT_STREQ(p->FirstChildElement("w:pPr")->FirstChildElement("w:jc")->Attribute("w:val"), "center");
    const TiXmlElement* r = p->FirstChildElement("w:r");
    EXPECT_NE(r->FirstChildElement("w:rPr")->FirstChildElement("w:b"), nullptr);
    EXPECT_EQ(Texts(p), "K0+000");

    // Open the saved document and read the cells back.
    doc = app->Documents->Open(L"D:\\out\\filled.docx");
    // The first document was closed, so these values come from the file. The bookmark is found
    // under the name the copy gave it.
    EXPECT_EQ(Str(doc->Tables->Item(1)->Cell(2, 2)->Range->GetText()), L"3512.250\r\a");
    EXPECT_EQ(doc->Bookmarks->Exists(L"Page1Info"), VARIANT_TRUE);
}

// A run of blanks between two differently formatted words, as the word
// processor writes it, is part of the text: read back, and kept through an
// edit and a save.
TEST_F(WordTest, BlankRunsBetweenWordsSurviveReadingAndSaving) {
    // The blank is a run of its own with its own format, and the second paragraph starts with a
    // run of two blanks. A reader that condenses white space would lose both and give "Roaddesign"
    // and "kerb".
    Package pkg = TemplatePackage(
        "<w:p><w:r><w:t>Road</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\"> </w:t></w:r>"
        "<w:r><w:rPr><w:i/></w:rPr><w:t>design</w:t></w:r></w:p>"
        "<w:p><w:r><w:t xml:space=\"preserve\">  </w:t></w:r><w:r><w:t>kerb</w:t></w:r></w:p>");
    std::wstring err;
    ASSERT_TRUE(pkg.Save(Native("blanks.docx").string(), &err)) << platform::WideToUtf8(err);

    Word::_DocumentPtr doc = app->Documents->Open(L"D:\\blanks.docx");
    EXPECT_EQ(Str(doc->Content->GetText()), L"Road design\r  kerb\r");
    Word::SelectionPtr sel = doc->ActiveWindow->Selection;
    // An edit before saving, so that the body has to survive a change as well as a plain load.
    sel->EndKey(Word::wdStory);
    sel->TypeText(L"line");
    doc->SaveAs(L"D:\\out\\blanks.docx");
    doc->Close(Word::wdDoNotSaveChanges);

    Package saved;
    ASSERT_TRUE(saved.Load(Native("out/blanks.docx").string(), &err)) << platform::WideToUtf8(err);
    // Searched as raw text, since parsing it again could itself alter the blanks. Both the blanks
    // and the xml:space attribute that protects them must be there.
    const std::string& body = *saved.Find("word/document.xml");
    EXPECT_NE(body.find("<w:t xml:space=\"preserve\"> </w:t>"), std::string::npos) << body;
    EXPECT_NE(body.find("<w:t xml:space=\"preserve\">  </w:t>"), std::string::npos) << body;
    doc = app->Documents->Open(L"D:\\out\\blanks.docx");
    // Compares up to the end of "kerb": 12 characters for "Road design\r" and 6 for the two blanks
    // and the word make 18. The typed "line" comes after that.
    EXPECT_EQ(Str(doc->Content->GetText()).substr(0, 18), L"Road design\r  kerb");
}

// Checks that a refused call reports a definite code and a message, so a caller can tell that
// nothing was done.
TEST_F(WordTest, CallsTheModelCannotHonourFail) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(L"Word.Application", &clsid), S_OK);
    IUnknown* running = nullptr;
    // The fixture's application exists, yet it is not registered as a running one, so a caller
    // looking for it is told there is none.
    EXPECT_EQ(GetActiveObject(clsid, nullptr, &running), MK_E_UNAVAILABLE);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the model opens it.
    std::ofstream(Native("old.dot"), std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

    Word::DocumentsPtr docs = app->Documents;
    Word::_DocumentPtr doc = docs->Add();
    Word::SelectionPtr sel = doc->ActiveWindow->Selection;
    Word::TablePtr table = doc->Tables->Add(sel->GetRange(), 2, 2);
    Word::BookmarksPtr marks = doc->Bookmarks;
    struct Case {
        const char* what;
        // Borrowed from the smart pointers above, which outlive the loop.
        IDispatch* target;
        const wchar_t* member;
        WORD flags;
        // In the order the member is called with: {9, 1} is row 9, column 1, of a table with two
        // rows.
        Args args;
        // The code tells the kinds of failure apart: OFFICE_E_CALLFAILED for a call that fails on
        // its data or state, such as a file that does not exist; E_NOTIMPL for a known member used
        // in a way the model does not support; DISP_E_BADINDEX for a bookmark name not in the
        // collection; DISP_E_MEMBERNOTFOUND for a name the object does not have.
        HRESULT expect;
    } table_[] = {
        // clang-format off
        {"binary template", docs, L"Add", DISPATCH_METHOD, {_variant_t(L"D:\\old.dot")}, OFFICE_E_CALLFAILED},
        {"missing template", docs, L"Add", DISPATCH_METHOD, {_variant_t(L"D:\\none.dotx")}, OFFICE_E_CALLFAILED},
        {"paste an empty clipboard", sel, L"Paste", DISPATCH_METHOD, {}, OFFICE_E_CALLFAILED},
        {"copy with nothing selected", sel, L"Copy", DISPATCH_METHOD, {}, OFFICE_E_CALLFAILED},
        {"selection cells", sel, L"Cells", DISPATCH_PROPERTYGET, {}, E_NOTIMPL},
        {"section break", sel, L"InsertBreak", DISPATCH_METHOD, {_variant_t(2L)}, E_NOTIMPL},
        {"move by line", sel, L"EndKey", DISPATCH_METHOD, {_variant_t(5L)}, E_NOTIMPL},
        {"character range", doc, L"Range", DISPATCH_METHOD, {_variant_t(0L), _variant_t(3L)}, E_NOTIMPL},
        {"missing bookmark", marks, L"Item", DISPATCH_PROPERTYGET, {_variant_t(L"none")}, DISP_E_BADINDEX},
        {"cell out of table", table, L"Cell", DISPATCH_METHOD, {_variant_t(9L), _variant_t(1L)}, OFFICE_E_CALLFAILED},
        {"unknown member", doc, L"Frobnicate", DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND},
        {"save as .doc", doc, L"SaveAs", DISPATCH_METHOD, {_variant_t(L"D:\\a.doc"), _variant_t(0L)}, E_NOTIMPL},
        // clang-format on
    };
    // Clearing the message after each case keeps one case from passing on the text the case before
    // it left.
    for (auto& c : table_) {
        EXPECT_EQ(Try(c.target, c.member, c.flags, c.args), c.expect) << c.what;
        EXPECT_FALSE(lastError.empty()) << c.what;
        lastError.clear();
    }
    // A removed table and a closed document.
    Word::CellPtr cell = table->Cell(1, 1);
    // The cell pointer still keeps its object alive, but the table it belongs to is gone; a call
    // on it must fail instead of answering from old data. The selection of the closed document is
    // held to the same rule.
    table->Delete();
    EXPECT_EQ(Try(cell, L"RowIndex", DISPATCH_PROPERTYGET), E_FAIL);
    doc->Close(Word::wdDoNotSaveChanges);
    EXPECT_EQ(Try(sel, L"TypeText", DISPATCH_METHOD, {_variant_t(L"x")}), E_FAIL);
    // The refused SaveAs must not leave a file behind.
    EXPECT_FALSE(fs::exists(Native("a.doc")));
}

// The page procedure of the table writers: pages copied from the template's
// bookmarks, data tables filled in a scratch document and pasted back.
TEST_F(WordTest, PagesBuiltFromTemplateBookmarks) {
    MakeTemplate(Native("zzzbb.dotx"));
    Word::DocumentsPtr docs = app->Documents;
    // Three documents share the work: tmpl is the source the pages are copied from, out collects
    // them, and scratch is where a table is filled before it goes back.
    Word::_DocumentPtr tmpl = docs->Add(L"D:\\zzzbb.dotx");
    Word::_DocumentPtr out = docs->Add(L"D:\\zzzbb.dotx");
    Word::_DocumentPtr scratch = docs->Add();
    // Empties the content Add brought from the template, so that the tables counted at the end are
    // those the loop pasted.
    out->Range()->Delete();
    Word::SelectionPtr outSel = out->ActiveWindow->Selection;
    Word::SelectionPtr tmplSel = tmpl->ActiveWindow->Selection;
    Word::SelectionPtr scratchSel = scratch->ActiveWindow->Selection;
    const wchar_t* rows[] = {L"K0+000", L"K0+020", L"K0+040"};
    int placed = 0, pages = 0;
    // Runs until the three rows are placed. The template's table has two rows, so page 1 takes
    // K0+000 and K0+020 and page 2 takes K0+040, which gives two pages.
    for (int i = 0; placed < 3; ++i) {
        pages = i + 1;
        std::wstring n = std::to_wstring(pages);
        tmpl->Bookmarks->Item(L"NewPage")->Range->Select();
        tmplSel->Copy();
        outSel->EndKey(Word::wdStory);
        // The first page needs no break before it, so two pages have one break, as the saved file
        // must show.
        if (i > 0) outSel->InsertBreak(Word::wdPageBreak);
        outSel->TypeParagraph();
        outSel->Paste();
        Word::BookmarksPtr marks = out->Bookmarks;
        // The paste brings the template's bookmark names along. They are dropped or renamed by
        // page, to Page1Data and Page1Info for example, so the next paste can bring the same names
        // again.
        marks->Item(L"NewPage")->Delete();
        marks->Item(L"NewPageData")->Copy((L"Page" + n + L"Data").c_str());
        marks->Item(L"NewPageData")->Delete();
        marks->Item(L"NewPageInfo")->Copy((L"Page" + n + L"Info").c_str());
        marks->Item(L"NewPageInfo")->Delete();
        // Takes the page's data region, the table with the paragraph before it, to the scratch
        // document.
        marks->Item((L"Page" + n + L"Data").c_str())->Range->Select();
        outSel->Copy();
        scratchSel->EndKey(Word::wdStory);
        scratchSel->TypeParagraph();
        scratchSel->Paste();
        // Index 1 holds in each round because the Cut below takes the table out of the scratch
        // document again.
        Word::TablePtr t = scratch->Tables->Item(1);
        long r = t->Rows->Count;
        // Stops at the end of the table or of the data, whichever comes first; on page 2 the
        // second row stays empty.
        for (long k = 0; k < r && placed < 3; ++k)
            t->Cell(k + 1, 1)->Range->Text = rows[placed++];
        t->Select();
        scratchSel->Cut();
        // Selecting comes first because it needs the name. Deleting the bookmark then leaves the
        // selection standing, and the paste puts the filled table in place of the empty one. Were
        // it added beside it, out would end with four tables.
        marks->Item((L"Page" + n + L"Data").c_str())->Select();
        marks->Item((L"Page" + n + L"Data").c_str())->Delete();
        outSel->Paste();
    }
    tmpl->Close(Word::wdDoNotSaveChanges);
    scratch->Close(Word::wdDoNotSaveChanges);
    // Done after the loop because the total is known only then; page 1 reads "第1页 共2页".
    for (int p = 1; p <= pages; ++p) {
        Word::RangePtr info = out->Bookmarks->Item((L"Page" + std::to_wstring(p) + L"Info").c_str())->Range;
        std::wstring text = Str(info->GetText());
        for (auto [from, to] : {std::pair{std::wstring(L"<#Page>"), std::to_wstring(p)},
                                {std::wstring(L"<#NumPages>"), std::to_wstring(pages)}})
            for (std::size_t at; (at = text.find(from)) != std::wstring::npos;)
                text.replace(at, from.size(), to);
        info->Text = _bstr_t(text.c_str());
    }
    outSel->HomeKey(Word::wdStory);
    EXPECT_EQ(pages, 2);
    ASSERT_EQ(out->Tables->GetCount(), 2);
    EXPECT_EQ(Str(out->Tables->Item(1)->Cell(2, 1)->Range->GetText()), L"K0+020\r\a");
    EXPECT_EQ(Str(out->Tables->Item(2)->Cell(1, 1)->Range->GetText()), L"K0+040\r\a");
    EXPECT_EQ(Str(out->Bookmarks->Item(L"Page2Info")->Range->GetText()), L"第2页 共2页\r");
    out->SaveAs(L"D:\\out\\pages.docx");

    // Two page templates, a page break between them, no template bookmarks.
    TiXmlDocument xml;
    LoadBody("out/pages.docx", xml);
    const TiXmlElement* body = xml.RootElement()->FirstChildElement("w:body");
    // Describes the body as one letter per block: T for a table, S for the section, B for a
    // paragraph with a page break, p for another paragraph. "pTpBpTpS", say, would meet the checks
    // below.
    std::string seq;
    for (const TiXmlElement* e = body->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string tag = e->Value();
        // The break may stand in a later run, so the paragraph's runs are all looked at. A w:br
        // without a type is an ordinary line break, hence the test for a missing attribute.
        bool brk = false;
        for (const TiXmlElement* r = e->FirstChildElement("w:r"); r; r = r->NextSiblingElement("w:r"))
            if (const TiXmlElement* b = r->FirstChildElement("w:br"))
                brk |= b->Attribute("w:type") && std::string(b->Attribute("w:type")) == "page";
        seq += tag == "w:tbl" ? "T" : tag == "w:sectPr" ? "S" : brk ? "B" : "p";
    }
    EXPECT_EQ(std::count(seq.begin(), seq.end(), 'T'), 2) << seq;
    EXPECT_EQ(std::count(seq.begin(), seq.end(), 'B'), 1) << seq;
    // With two tables and one break, these two lines say that the break lies between the tables.
    EXPECT_LT(seq.find('T'), seq.find('B')) << seq;
    EXPECT_LT(seq.find('B'), seq.rfind('T')) << seq;
    EXPECT_EQ(out->Bookmarks->Exists(L"NewPage"), VARIANT_FALSE);
}

// Equal neighbours of a bookmarked column merged from the bottom up, through
// the selection's cells.
TEST_F(WordTest, BookmarkedColumnCellsMerge) {
    // The mark goes inside the paragraph, before the run, which is how a bookmark comes to start
    // or end within a cell.
    auto cell = [](const char* text, const char* mark = "") {
        return std::string("<w:tc><w:p>") + mark + "<w:r><w:t>" + text + "</w:t></w:r></w:p></w:tc>";
    };
    std::string body = "<w:tbl><w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/><w:gridCol "
                       "w:w=\"1000\"/></w:tblGrid><w:tr>" +
                       cell("A1", "<w:bookmarkStart w:id=\"5\" w:name=\"T1Column\"/>") + cell("a1") +
                       cell("x") + "</w:tr><w:tr>" + cell("p") + cell("q") + cell("y") + "</w:tr><w:tr>" +
                       cell("z", "<w:bookmarkEnd w:id=\"5\"/>") + cell("Z") + cell("w") +
                       "</w:tr></w:tbl><w:p/>";
    // The rows are A1 a1 x, then p q y, then z Z w. The bookmark starts in A1 and ends in z.
    Package pkg = TemplatePackage(body);
    std::wstring err;
    ASSERT_TRUE(pkg.Save(Native("t1.dotx").string(), &err));
    Word::_DocumentPtr doc = app->Documents->Add(L"D:\\t1.dotx");
    Word::SelectionPtr sel = doc->ActiveWindow->Selection;
    doc->Bookmarks->Item(L"T1Column")->Select();
    // The selection must outlast the name it was made from, since the cells are read from it next.
    doc->Bookmarks->Item(L"T1Column")->Delete();
    _variant_t cells = sel->Invoke(L"Cells", DISPATCH_PROPERTYGET);
    long k = static_cast<long>(platform::office::Invoke(cells.pdispVal, L"Count", DISPATCH_PROPERTYGET));
    // The selection is the column A1, p, z. Taken in reading order from start to end it would be
    // seven cells: A1 a1 x p q y z.
    ASSERT_EQ(k, 3);
    Word::TablePtr t = sel->GetTables()->Item(1);
    Word::CellPtr last = platform::office::ObjectAs<Word::Cell>(
        platform::office::Invoke(cells.pdispVal, L"Item", DISPATCH_PROPERTYGET, {_variant_t(k)}));
    // The last selected cell gives the row to start from and the column to compare with its right
    // neighbour.
    long r = last->GetRowIndex(), c = last->GetColumnIndex();
    EXPECT_EQ(r, 3);
    EXPECT_EQ(c, 1);
    // Row 3 has z and Z and merges, row 2 has p and q and stays, row 1 has A1 and a1 and merges:
    // names that differ in case alone count as the same.
    for (long i = 0; i < k; ++i, --r) {
        Word::CellPtr a = t->Cell(r, c), b = t->Cell(r, c + 1);
        std::wstring ta = Str(a->Range->GetText()), tb = Str(b->Range->GetText());
        if (platform::office::SameName(ta, tb)) {
            // Emptied first because a merge keeps both texts; otherwise the cell would read
            // "A1\ra1\r\a".
            b->Range->Text = L"";
            a->Merge(b);
        }
    }
    EXPECT_EQ(Str(t->Cell(1, 1)->Range->GetText()), L"A1\r\a");
    EXPECT_EQ(Str(t->Cell(1, 2)->Range->GetText()), L"x\r\a"); // the merged row has two cells
    EXPECT_EQ(Str(t->Cell(2, 3)->Range->GetText()), L"y\r\a"); // different texts stay apart
    EXPECT_EQ(Str(t->Cell(3, 2)->Range->GetText()), L"w\r\a");
    EXPECT_EQ(t->GetUniform(), VARIANT_FALSE);
}

// A bookmark over a rectangle of one table's cells (a column bookmark
// naming its grid columns, past a cell that spans two): selected through its
// range, copied as a table of those cells, filled elsewhere and pasted back
// into them, the cells keeping their format and the cells around them their
// text; a pasted table larger than the cells gives them its top left, one
// smaller leaves the rest; the bookmark's copy covers the same cells.
TEST_F(WordTest, ACellRectangleCopiesAsATableAndTakesOnePastedOverIt) {
    // Gives the cell's run size 14, so the last check can tell whether text pasted in from
    // elsewhere took the cell's format.
    auto cell = [](const std::string& text, const std::string& mark = "", const std::string& props = "") {
        return "<w:tc><w:tcPr>" + props + "</w:tcPr><w:p>" + mark + "<w:r><w:rPr><w:sz w:val=\"14\"/></w:rPr><w:t>" +
               text + "</w:t></w:r></w:p></w:tc>";
    };
    // Four grid columns; row 1's first cell spans columns 0 and 1.
    std::string body = "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1100\"/>"
                       "<w:gridCol w:w=\"1200\"/><w:gridCol w:w=\"1300\"/></w:tblGrid>"
                       "<w:tr>" + cell("h", "", "<w:gridSpan w:val=\"2\"/>") +
                       cell("a", "<w:bookmarkStart w:id=\"7\" w:name=\"Area\" w:colFirst=\"2\" w:colLast=\"3\"/>") +
                       cell("b") + "</w:tr><w:tr>" + cell("p") + cell("q") + cell("c") +
                       cell("d", "<w:bookmarkEnd w:id=\"7\"/>") + "</w:tr></w:tbl><w:p/>";
    // The bookmark names grid columns 2 and 3, counted from 0. In row 1 the cell h covers columns
    // 0 and 1, so they are that row's second and third cells, a and b; in row 2 they are the third
    // and fourth, c and d. Hence Cell(1, 2) and Cell(2, 3) below are both in the rectangle's first
    // column.
    std::wstring err;
    ASSERT_TRUE(TemplatePackage(body).Save(Native("area.dotx").string(), &err));
    Word::_DocumentPtr doc = app->Documents->Add(L"D:\\area.dotx");
    Word::_DocumentPtr scratch = app->Documents->Add();
    // Made before the original is deleted; the later pastes reach the same cells through it.
    Word::BookmarkPtr copy = doc->Bookmarks->Item(L"Area")->Copy(L"Again");
    doc->Bookmarks->Item(L"Area")->Range->Select();
    doc->ActiveWindow->Selection->Copy();
    Word::SelectionPtr sel = scratch->ActiveWindow->Selection;
    sel->Paste();
    ASSERT_EQ(scratch->Tables->Count, 1);
    Word::TablePtr t = scratch->Tables->Item(1);
    EXPECT_EQ(t->Rows->Count, 2);
    EXPECT_EQ(t->Columns->Count, 2);
    EXPECT_EQ(Str(t->Cell(1, 1)->Range->GetText()), L"a\r\a");
    EXPECT_EQ(Str(t->Cell(2, 2)->Range->GetText()), L"d\r\a");
    EXPECT_EQ(scratch->Bookmarks->GetCount(), 0) << "the document's bookmarks stay in it";
    // Only two opposite corners are changed, so the paste back must show new text in them and old
    // text in the other cells.
    t->Cell(1, 1)->Range->Text = L"A";
    t->Cell(2, 2)->Range->Text = L"D";
    t->Select();
    sel->Cut();
    doc->Bookmarks->Item(L"Area")->Select();
    doc->Bookmarks->Item(L"Area")->Delete();
    doc->ActiveWindow->Selection->Paste();
    Word::TablePtr out = doc->Tables->Item(1);
    // h and q lie just outside the rectangle and must keep their texts; b went out and came back
    // unchanged.
    EXPECT_EQ(Str(out->Cell(1, 1)->Range->GetText()), L"h\r\a");
    EXPECT_EQ(Str(out->Cell(1, 2)->Range->GetText()), L"A\r\a");
    EXPECT_EQ(Str(out->Cell(1, 3)->Range->GetText()), L"b\r\a");
    EXPECT_EQ(Str(out->Cell(2, 2)->Range->GetText()), L"q\r\a");
    EXPECT_EQ(Str(out->Cell(2, 4)->Range->GetText()), L"D\r\a");
    // A table of three rows and columns: its top left.
    Word::TablePtr big = scratch->Tables->Add(sel->GetRange(), 3, 3);
    // The text gives the position, row then column: 10 * 2 + 1 is "21". Of the 3 by 3 table the 2
    // by 2 rectangle takes 11, 12, 21 and 22; the third row and column are dropped.
    for (long r = 1; r <= 3; ++r)
        for (long c = 1; c <= 3; ++c) big->Cell(r, c)->Range->Text = std::to_wstring(10 * r + c).c_str();
    big->Select();
    sel->Cut();
    ASSERT_NE(copy, nullptr);
    doc->Bookmarks->Item(L"Again")->Select();
    doc->ActiveWindow->Selection->Paste();
    EXPECT_EQ(Str(out->Cell(1, 2)->Range->GetText()), L"11\r\a");
    EXPECT_EQ(Str(out->Cell(1, 3)->Range->GetText()), L"12\r\a");
    EXPECT_EQ(Str(out->Cell(2, 3)->Range->GetText()), L"21\r\a");
    EXPECT_EQ(Str(out->Cell(2, 4)->Range->GetText()), L"22\r\a");
    // One row of one cell: the rest stays.
    Word::TablePtr small = scratch->Tables->Add(sel->GetRange(), 1, 1);
    // One cell pasted over four changes the top left one; 22 from the paste before stays in the
    // opposite corner.
    small->Cell(1, 1)->Range->Text = L"x";
    small->Select();
    sel->Cut();
    doc->Bookmarks->Item(L"Again")->Select();
    doc->ActiveWindow->Selection->Paste();
    EXPECT_EQ(Str(out->Cell(1, 2)->Range->GetText()), L"x\r\a");
    EXPECT_EQ(Str(out->Cell(2, 4)->Range->GetText()), L"22\r\a");
    // The whole table selected after its cells copies whole.
    doc->Bookmarks->Item(L"Again")->Select();
    // The table selection must replace the cell selection made just before. The p read below lies
    // outside the rectangle, so it arrives only if the whole table was copied.
    out->Select();
    doc->ActiveWindow->Selection->Copy();
    sel->Paste();
    ASSERT_EQ(scratch->Tables->Count, 1);
    EXPECT_EQ(Str(scratch->Tables->Item(1)->Cell(2, 1)->Range->GetText()), L"p\r\a");
    doc->SaveAs(L"D:\\out\\area.docx");
    Package saved;
    ASSERT_TRUE(saved.Load(Native("out/area.docx").string(), &err));
    ASSERT_NE(saved.Find("word/document.xml"), nullptr);
    const std::string& xml = *saved.Find("word/document.xml");
    // Each cell keeps its own run format.
    EXPECT_NE(xml.find("<w:rPr><w:sz w:val=\"14\" /></w:rPr><w:t xml:space=\"preserve\">x</w:t>"), std::string::npos) << xml;
}

// A bookmark within one cell: its range's text written is the cell's text,
// the cells beside it and the bookmark stay (a heading a writer names).
TEST_F(WordTest, ABookmarkWithinACellTakesTheCellsText) {
    // The marks go on either side of the run, so a bookmark can begin and end within the one cell.
    const auto cell = [](const std::string& text, const std::string& before = "", const std::string& after = "") {
        return "<w:tc><w:p>" + before + "<w:r><w:t>" + text + "</w:t></w:r>" + after + "</w:p></w:tc>";
    };
    const std::string body = "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/></w:tblGrid>"
                             "<w:tr>" + cell("桩号") +
                             cell("材料1", "<w:bookmarkStart w:id=\"3\" w:name=\"Name\"/>", "<w:bookmarkEnd w:id=\"3\"/>") +
                             "</w:tr></w:tbl><w:p><w:r><w:t>after</w:t></w:r></w:p>";
    std::wstring err;
    ASSERT_TRUE(TemplatePackage(body).Save(Native("name.dotx").string(), &err));
    Word::_DocumentPtr doc = app->Documents->Add(L"D:\\name.dotx");
    // The line feed becomes a line break within the paragraph, read back as \v, so the cell
    // remains one paragraph. The cell's own end mark stays although the written text has none.
    doc->Bookmarks->Item(L"Name")->Range->Text = L"草皮\n(m2)";
    Word::TablePtr table = doc->Tables->Item(1);
    EXPECT_EQ(Str(table->Cell(1, 1)->Range->GetText()), L"桩号\r\a");
    EXPECT_EQ(Str(table->Cell(1, 2)->Range->GetText()), L"草皮\v(m2)\r\a");
    EXPECT_EQ(doc->Tables->Count, 1);
    // "after" and its \r are six characters, so finding the word at size minus 6 means it is still
    // the last paragraph.
    EXPECT_EQ(Str(doc->Content->GetText()).find(L"after"), Str(doc->Content->GetText()).size() - 6)
        << "the paragraph after the table stays";
    EXPECT_NE(doc->Bookmarks->Exists(L"Name"), VARIANT_FALSE);
}

// LibreOffice, when installed, converts the document to PDF.
TEST_F(WordTest, LibreOfficeConvertsTheDocument) {
    // command -v exits with a nonzero status when soffice is not on the search path.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) SUITE_ORACLE_MISSING("LibreOffice (soffice)");
    Word::_DocumentPtr doc = app->Documents->Add();
    Word::SelectionPtr sel = doc->ActiveWindow->Selection;
    sel->TypeText(L"表");
    Word::TablePtr table = doc->Tables->Add(sel->GetRange(), 2, 2);
    table->Cell(1, 1)->Range->Text = L"1";
    sel->EndKey(Word::wdStory);
    sel->InsertBreak(Word::wdPageBreak);
    sel->TypeText(L"2");
    doc->SaveAs(L"D:\\out\\lo.docx");
    // The converter writes its PDF into the current directory, hence the cd. HOME points into the
    // test's directory, so the settings it creates there are removed with it and the user's own
    // are left alone.
    std::string cmd = "cd " + Native("out").string() + " && HOME=" + root.string() +
                      " soffice --headless --convert-to pdf lo.docx >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Checked besides the exit status, so that success reported without a file does not pass.
    EXPECT_TRUE(fs::exists(Native("out/lo.pdf")));
}

} // namespace

// A pasted bookmark whose id the document already uses pairs with its own
// end, not with the end of the bookmark that had the id first.
TEST_F(WordTest, PastedBookmarksKeepTheirOwnRangeWhenTheirIdIsTaken) {
    // Both templates use id 5 on purpose, so the paste meets an id that is already taken.
    std::wstring err;
    ASSERT_TRUE(TemplatePackage("<w:p><w:bookmarkStart w:id=\"5\" w:name=\"One\"/><w:r><w:t>one</w:t></w:r>"
                                "<w:bookmarkEnd w:id=\"5\"/></w:p>")
                    .Save(Native("one.dotx").string(), &err));
    ASSERT_TRUE(TemplatePackage("<w:p><w:bookmarkStart w:id=\"5\" w:name=\"Two\"/><w:r><w:t>two</w:t></w:r>"
                                "<w:bookmarkEnd w:id=\"5\"/></w:p>")
                    .Save(Native("two.dotx").string(), &err));
    Word::_DocumentPtr one = app->Documents->Add(L"D:\\one.dotx");
    Word::_DocumentPtr two = app->Documents->Add(L"D:\\two.dotx");
    // Copying the bookmark's range takes the bookmark along: the target finds the name Two after
    // the paste.
    two->Bookmarks->Item(L"Two")->Range->Select();
    two->ActiveWindow->Selection->Copy();
    Word::SelectionPtr sel = one->ActiveWindow->Selection;
    sel->EndKey(Word::wdStory);
    sel->TypeParagraph();
    sel->Paste();
    // Were Two's marks paired with the wrong end, one of the two ranges would come out empty or
    // reach across both paragraphs.
    EXPECT_EQ(Str(one->Bookmarks->Item(L"One")->Range->GetText()), L"one\r");
    EXPECT_EQ(Str(one->Bookmarks->Item(L"Two")->Range->GetText()), L"two\r");
    // Removing Two must take its own start and end; taking the end of One instead would change the
    // text read next.
    one->Bookmarks->Item(L"Two")->Delete();
    EXPECT_EQ(Str(one->Bookmarks->Item(L"One")->Range->GetText()), L"one\r");
    two->Close(Word::wdDoNotSaveChanges);
    one->Close(Word::wdDoNotSaveChanges);
}
