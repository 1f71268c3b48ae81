/*
 * Splits a row at blanks after turning its tabs into blanks, and reads fields either with a
 * success flag or, through the same readers, as a plain value that stays at its initial 0 when the
 * read fails.
 */
#include "importtext.h"

#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"

namespace HhQx::importtext {

int SplitFields(const CString& row, CStringArray& fields) {
    CString text = row;
    text.Replace(L'\t', L' ');
    return corelib::SplitText(text, L' ', fields);
}

bool FieldNumber(const CString& field, double& value) {
    return KV::ReadPlainNumber(field, value);
}

double LeadingNumber(const CString& field) {
    double value = 0;
    FieldNumber(field, value);
    return value;
}

} // namespace HhQx::importtext

namespace HhQx::importtext {

bool FieldInt(const CString& field, int& value) {
    return KV::ReadWholeInt(field, value);
}

int LeadingInt(const CString& field) {
    int value = 0;
    FieldInt(field, value);
    return value;
}

} // namespace HhQx::importtext
