// tvapack: packs a folder into an archive, lists an archive, and unpacks it.
#include "tools/tvapack.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: tvapack create [--prefix N] ARCHIVE FOLDER\n"
    "       tvapack list [--prefix N] ARCHIVE\n"
    "       tvapack extract [--prefix N] ARCHIVE FOLDER\n"
    "N (0 to 3) is the number of variant-prefix bytes before the header.\n";

// Returns 2 for a wrong call, so that it differs from the 1 the archive subcommands return for
// failures. A null problem prints the usage text alone.
int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "tvapack: %s\n", problem);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(nullptr);
  std::string command = argv[1];
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  uint32_t prefix = 0;
  std::vector<std::string> operands;
  for (int i = 2; i < argc; ++i) {
    // The option may stand anywhere behind the command, also between the operands; if repeated,
    // the last one counts.
    if (std::strcmp(argv[i], "--prefix") == 0) {
      if (i + 1 >= argc) return Usage("--prefix needs a number");
      std::string n = argv[++i];
      // Exactly one digit is accepted, so "12" and "03" are refused and the subtraction below
      // gives 0 to 3.
      if (n.size() != 1 || n[0] < '0' || n[0] > '3') return Usage("--prefix takes 0 to 3");
      prefix = static_cast<uint32_t>(n[0] - '0');
    } else {
      operands.push_back(argv[i]);
    }
  }
  // The operand count is part of each match, so a known command with too few or too many operands
  // falls through to the usage error.
  if (command == "create" && operands.size() == 2) {
    return tarv::tools::CreateArchive(operands[0], operands[1], prefix);
  }
  if (command == "list" && operands.size() == 1) {
    return tarv::tools::ListArchive(operands[0], prefix);
  }
  if (command == "extract" && operands.size() == 2) {
    return tarv::tools::ExtractArchive(operands[0], operands[1], prefix);
  }
  return Usage("unknown command or wrong number of arguments");
}
