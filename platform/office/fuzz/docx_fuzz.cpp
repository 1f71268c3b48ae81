// Documents (.docx) through the word-processor automation: a document that
// opens saves to one that opens again; anything else is refused.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "office/word.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// A document our writer saves.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Without a seed folder there is nowhere to put a seed, so no scratch folder is made and no
    // application is started.
    if (fuzzseeds::Folder().empty()) return 0;
    static const fuzzscratch::Folder seeds("docx_seed");
    std::string dir = seeds.Path();
    ::setenv("SUITE_DRIVE_E", dir.c_str(), 1);
    try {
        Word::_ApplicationPtr app;
        if (app.CreateInstance(L"Word.Application") != S_OK) return 0;
        Word::_DocumentPtr doc = app->Documents->Add();
        doc->SaveAs(L"E:\\seed.docx");
        doc->Close(Word::wdDoNotSaveChanges);
    } catch (...) {
        return 0;
    }
    std::ifstream in(dir + "/seed.docx", std::ios::binary);
    fuzzseeds::Write("doc.docx",
                     std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One application serves all inputs. The lambda below runs on the first call alone and sets
    // the drive variable before it creates the instance, so D: already leads to the scratch folder
    // when a path is opened.
    static Word::_ApplicationPtr app;
    static const fuzzscratch::Folder scratch("docx_fuzz");
    static const std::string dir = [] {
        const std::string d = scratch.Path();
        ::setenv("SUITE_DRIVE_D", d.c_str(), 1);
        if (app.CreateInstance(L"Word.Application") != S_OK) std::abort();
        return d;
    }();
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // Open reads them; trunc drops the tail of a longer earlier input.
    std::ofstream(dir + "/in.docx", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    Word::_DocumentPtr doc;
    try {
        doc = app->Documents->Open(L"D:\\in.docx");
    } catch (...) {
        return 0; // refused
    }
    if (!doc) return 0;
    // From here on the input counts as accepted, so an exception is a finding to report and no
    // longer a refusal.
    try {
        doc->SaveAs(L"D:\\out.docx");
        doc->Close(Word::wdDoNotSaveChanges);
    } catch (...) {
        std::abort();
    }
    try {
        Word::_DocumentPtr again = app->Documents->Open(L"D:\\out.docx");
        if (!again) std::abort();
        again->Close(Word::wdDoNotSaveChanges);
    } catch (...) {
        std::abort();
    }
    return 0;
}
