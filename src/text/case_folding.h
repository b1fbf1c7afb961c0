// Letters compared whatever their case: the simple case folding of the
// Unicode Character Database, one character to one, from the program's own
// table (text/case_folding.inc, by tools/generate_case_folding.py), so that
// it is the same in every locale and on every system.

#ifndef MEDIA_COLLECTION_TEXT_CASE_FOLDING_H_
#define MEDIA_COLLECTION_TEXT_CASE_FOLDING_H_

namespace media_collection {

// The character that character folds to ('a' for 'A', U+03C3 for U+03A3
// and U+03C2); itself where it has no folding, as every character but the
// letters of a script with case.
char32_t foldCase(char32_t character);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TEXT_CASE_FOLDING_H_
