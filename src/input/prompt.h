// The two routines through which every answer is read from standard input.
// Each writes its prompt (flushed, with no line end), reads one whole line and
// asks again after an error line until the answer is acceptable, so callers
// always get a usable value. A last line without a line end still counts as
// an answer.
//
// A prompt is only written, never kept, so it is passed as a view: a prompt
// longer than the short-string buffer costs no allocation on every call.
//
// Where the program edits the answer itself at a terminal, an offer
// (editor/offer.h) gives the text that the answer starts from and what Tab
// completes it to; everywhere else the offer is not looked at.
//
// Both throw EndOfInput once standard input has ended, and Interrupted when
// Ctrl-C is pressed at a terminal while they wait (see platform/console.h).
// After fg at a terminal, each writes its prompt again on a line of its own.
// Before each read they throw ConsoleFailure if standard output has failed; a
// read that fails throws ConsoleFailure, even after part of a line, and a line
// too long for memory std::bad_alloc.

#ifndef MEDIA_COLLECTION_INPUT_PROMPT_H_
#define MEDIA_COLLECTION_INPUT_PROMPT_H_

#include <string>
#include <string_view>

#include "editor/offer.h"

namespace media_collection {

// Returns the number that the answer starts with: optional blanks, an optional
// sign and decimal digits, within the signed 32-bit range. Whatever follows
// the digits is ignored.
int readInt(std::string_view prompt);
int readInt(std::string_view prompt, const Offer& offer);

// Returns the first answer that is not empty, exactly as typed.
std::string readLine(std::string_view prompt);
std::string readLine(std::string_view prompt, const Offer& offer);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_PROMPT_H_
