// The listing of the whole collection: a fixed-width table of the CDs with
// their songs, an empty line, and a table of the DVDs with their actors.
// Every cell is padded with blanks on the right to its column's width and is
// never cut, so a long value pushes the rest of its line to the right. Each
// record's songs or actors are listed from a copy. Nothing is changed.
//
// On a terminal, texts are written in their shown form (text/shown_text.h)
// and padded by the columns that form takes there, and after Ctrl-C the
// listing stops at the end of a line by throwing Interrupted.

#ifndef MEDIA_COLLECTION_REPORT_LISTING_H_
#define MEDIA_COLLECTION_REPORT_LISTING_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

void printAll(const LinkedList<CD*>& cds, const LinkedList<DVD*>& dvds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_REPORT_LISTING_H_
