// The old stake-code list "kv_stkcd.kcd" of a project folder: one 40-byte
// record a road, its stake code (8 bytes) and road name (32 bytes) in the
// ANSI code page, each ended by a zero byte inside its field; no header, no
// count. Projects now keep their roads in the stake-code database; the
// project module reads this file once when it makes that database.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"

namespace DL {

using KvStakeArray = CArray<KvStake, KvStake&>;

// Appends the file's records in file order; false when it cannot be opened.
// A field without a zero byte is read to its end (as far as the record's
// text holds it); a trailing partial record is ignored.
bool ReadStake(const wchar_t* path, KvStakeArray& records);
// Writes the records as the whole file, through a temporary file renamed
// over the old one (a failed write keeps the old file); false when it
// cannot be written. Texts longer than 7 (code) or 31 (name) bytes are cut
// at a character boundary; the rest of a field is zeros.
bool WriteStake(const wchar_t* path, const KvStakeArray& records);

} // namespace DL

#pragma GCC visibility pop
