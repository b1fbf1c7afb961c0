// One whole run of the program on standard input and output: it owns the
// collection, runs the main menu and, however the run ends, destroys every CD
// and DVD still listed. Returns the exit status: 0 when the user leaves the
// main menu or standard input ends; 1 after a failed write or read, exhausted
// memory or an internal error, each reported in one line on std::cerr.
//
// It reads std::cin and writes std::cout and std::cerr, so a test or a fuzzer
// can run it in-process with their buffers redirected.

#ifndef MEDIA_COLLECTION_APP_PROGRAM_H_
#define MEDIA_COLLECTION_APP_PROGRAM_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

int runProgram();

// The teardown at exit: destroys every listed CD, then every listed DVD, each
// in list order. The lists are left holding stale pointers, to be released
// without being read.
void destroyEntries(LinkedList<CD*>& cds, LinkedList<DVD*>& dvds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_APP_PROGRAM_H_
