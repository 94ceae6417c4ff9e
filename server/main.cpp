// tombaro-catalogue: the catalogue server of scripts and wheel systems, and its administration.

#include <iostream>
#include <string>
#include <vector>

#include "admin.h"
#include "command_line.h"
#include "serve.h"

using namespace tombaro::server;

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help given as the first word is answered before parsing, whatever follows it.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    std::cout << kUsage;
    return 0;
  }
  std::string error;
  const auto line = parseCommandLine(args, error);
  if (!line) {
    std::cerr << "tombaro-catalogue: " << error << "\n" << kUsage;
    // Exit code 2 marks a bad command line, while help exits with 0.
    return 2;
  }
  const auto& database = line->serve.database;
  const auto& words = line->operands;
  if (line->command == "serve") return serve(line->serve, std::cout, std::cerr);
  if (line->command == "app-add") return addProgram(database, words[0], words[1], std::cout, std::cerr);
  if (line->command == "remove") return removeEntry(database, words[0], words[1], std::cout, std::cerr);
  // Every command other than serve, app-add and remove reaches resetOwner here.
  return resetOwner(database, words[0], std::cout, std::cerr);
}
