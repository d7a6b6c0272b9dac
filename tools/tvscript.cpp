// tvscript: packs the numbered script files of a title folder into the
// scrambled single file, and unpacks that file into one text file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "archive/extract.h"
#include "engine/script_source.h"
#include "shell/platform/resource_path.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: tvscript pack FOLDER FILE     numbered text files to FILE\n"
    "       tvscript unpack FILE FOLDER   FILE back to FOLDER/0.txt (without the\n"
    "                                     line feeds packing adds at the end)\n"
    "FILE is named tvscript.dat or tvscript.zat.\n";

int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "tvscript: %s\n", problem);
  std::fputs(kUsage, stderr);
  return 2;
}

// The key of a scrambled script file, chosen by its name.
bool KeyFor(const std::string& file, uint8_t& key) {
  std::string name = fs::path(file).filename().string();
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  if (name == "tvscript.dat")
    key = tarv::kScriptKeyDat;
  else if (name == "tvscript.zat")
    key = tarv::kScriptKeyZat;
  else
    return false;
  return true;
}

void Scramble(std::string& bytes, uint8_t key) {
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
}

bool Write(const std::string& path, const std::string& bytes) {
  return tarv::WriteWholeFile(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

int Pack(const std::string& folder, const std::string& given_file) {
  uint8_t key = 0;
  std::error_code absolute_ec;
  std::string file = fs::absolute(given_file, absolute_ec).string();
  if (!KeyFor(file, key)) return Usage("FILE must be named tvscript.dat or tvscript.zat");
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::fprintf(stderr, "tvscript: no folder %s\n", folder.c_str());
    return 1;
  }
  // The same join the engine makes of the numbered files, made inside the
  // folder as the engine does, so that the folder's own path is never read
  // as a script name.
  fs::path original = fs::current_path(ec);
  fs::current_path(folder, ec);
  if (ec) {
    std::fprintf(stderr, "tvscript: cannot enter %s\n", folder.c_str());
    return 1;
  }
  std::string text = tarv::JoinScriptFiles(std::string(), nullptr);
  fs::current_path(original, ec);
  if (text.find_first_not_of('\n') == std::string::npos) {
    std::fprintf(stderr, "tvscript: no numbered script files in %s\n", folder.c_str());
    return 1;
  }
  Scramble(text, key);
  if (!Write(file, text)) {
    std::fprintf(stderr, "tvscript: cannot write %s\n", file.c_str());
    return 1;
  }
  return 0;
}

int Unpack(const std::string& file, const std::string& folder) {
  uint8_t key = 0;
  if (!KeyFor(file, key)) return Usage("FILE must be named tvscript.dat or tvscript.zat");
  std::string text;
  if (!tarv::shell::ReadWholeFile(file, text)) {
    std::fprintf(stderr, "tvscript: cannot read %s\n", file.c_str());
    return 1;
  }
  Scramble(text, key);
  // Packing adds a line feed for every file number, taken or not: the
  // trailing ones are that padding, not the author's text.
  size_t end = text.find_last_not_of('\n');
  text.resize(end == std::string::npos ? 0 : end + 1);
  if (!text.empty()) text.push_back('\n');
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string target = (fs::path(folder) / "0.txt").string();
  if (!Write(target, text)) {
    std::fprintf(stderr, "tvscript: cannot write %s\n", target.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 4) return Usage(nullptr);
  std::string command = argv[1];
  if (command == "pack") return Pack(argv[2], argv[3]);
  if (command == "unpack") return Unpack(argv[2], argv[3]);
  return Usage("unknown command");
}
