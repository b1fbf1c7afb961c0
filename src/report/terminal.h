// What the listing asks of standard output: whether it is a terminal, which
// is the only place where texts are rewritten for show, and in which encoding
// that terminal's characters come, which decides how a text is shown there
// and how many columns it takes.

#ifndef MEDIA_COLLECTION_REPORT_TERMINAL_H_
#define MEDIA_COLLECTION_REPORT_TERMINAL_H_

#include "report/shown_text.h"

namespace media_collection {

// Whether standard output is a terminal.
bool outputIsTerminal();

// The encoding of the process's character type (LC_CTYPE), which main() takes
// from the environment when standard output is a terminal. Kept at the C
// locale (a named locale that is not installed leaves it there), it is
// Encoding::kAscii; where the platform cannot tell, too. At a Windows
// console it is the console's code page: Encoding::kAscii for UTF-8 (each
// byte a column), Encoding::kConsoleCodePage for the others.
Encoding outputEncoding();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_REPORT_TERMINAL_H_
