// mkdocx: builds a .docx package from the document XML kept as text in the
// repository: mkdocx OUTPUT.docx DOCUMENT.xml. The package holds the
// document as its main part, its content types and its relationship; it is
// written through a temporary file and a rename.
#include "office/package.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkdocx OUTPUT.docx DOCUMENT.xml\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "mkdocx: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (document.find("<w:body") == std::string::npos) {
        std::cerr << "mkdocx: " << argv[2] << " holds no document body\n";
        return 1;
    }
    platform::office::Package package;
    package.Set("[Content_Types].xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/word/document.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                "</Types>");
    package.Set("_rels/.rels",
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"word/document.xml\"/></Relationships>");
    package.Set("word/document.xml", std::move(document));
    std::wstring error;
    if (!package.Save(argv[1], &error)) {
        std::wcerr << L"mkdocx: " << error << L"\n";
        return 1;
    }
    return 0;
}
