// coilgen: the coil generator on the command line.
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/coilgen/Coilgen.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return coil::RunCoilgen(args, std::cout, std::cerr);
}
