#include "app/program.h"

#include <iostream>

#include "app/main_menu.h"
#include "input/end_of_input.h"
#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

int runProgram() {
  LinkedList<CD*> cds;
  LinkedList<DVD*> dvds;
  try {
    runMainMenu(cds, dvds);
  } catch (const EndOfInput&) {
    // Leave the terminal on a fresh line; the operation in progress had read
    // its answers only, so nothing needs undoing.
    std::cout << std::endl;
  }
  // The lists never own their entries: every CD, then every DVD, is destroyed
  // here in list order before the lists release their nodes (dvds first).
  for (int i = 0; i < cds.count(); ++i) {
    delete cds.get(i);
  }
  for (int i = 0; i < dvds.count(); ++i) {
    delete dvds.get(i);
  }
  return 0;
}
