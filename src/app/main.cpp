#include "app/program.h"

int main() { return media_collection::runProgram(); }
