// Texts are kept exactly as typed, control characters included. Written to a
// terminal as they are, those would be obeyed: an ESC [ A moves the cursor, a
// CR sends it back over the row, and an escape sequence from someone else's
// script could set the window title. So the listing shows them instead, as
// cat -v and the terminal's own echo do, when standard output is a terminal;
// elsewhere it writes every byte as it is.

#ifndef MEDIA_COLLECTION_REPORT_SHOWN_TEXT_H_
#define MEDIA_COLLECTION_REPORT_SHOWN_TEXT_H_

#include <string>
#include <string_view>

namespace media_collection {

// Whether standard output is a terminal.
bool outputIsTerminal();

// text with each control byte in a visible form: 0x00 to 0x1F in caret
// notation ("^@" to "^_": ESC is "^[", CR "^M"), DEL as "^?", and a C1
// control in its UTF-8 form (C2 80 to C2 9F, which some terminals obey as
// ESC [) as "M-^@" to "M-^_". Every other byte is kept, so UTF-8 text is.
std::string shownOnTerminal(std::string_view text);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_REPORT_SHOWN_TEXT_H_
