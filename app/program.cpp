#include "app/program.h"

#include <iostream>

#include "app/main_menu.h"
#include "input/end_of_input.h"

int runProgram() {
  LinkedList<CD*> cds;
  LinkedList<DVD*> dvds;
  try {
    runMainMenu(cds, dvds);
  } catch (const EndOfInput&) {
    // Leave the terminal on a fresh line. The operation in progress had only
    // read answers, so nothing needs undoing.
    std::cout << std::endl;
  }
  destroyEntries(cds, dvds);
  return 0;  // dvds, then cds, release their nodes
}

void destroyEntries(LinkedList<CD*>& cds, LinkedList<DVD*>& dvds) {
  for (int i = 0; i < cds.count(); ++i) {
    delete cds.get(i);
  }
  for (int i = 0; i < dvds.count(); ++i) {
    delete dvds.get(i);
  }
}
