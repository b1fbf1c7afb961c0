/*
 * Calls startConsole before the run, whose result becomes the exit status.
 */
#include "app/program.h"
#include "platform/console.h"

int main() {
  media_collection::startConsole();
  return media_collection::runProgram();
}
