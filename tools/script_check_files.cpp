/*
 * Finds the file names a command's arguments spell out, without running the script. The command is
 * matched against a fixed table of argument positions; its argument text is split once, and a
 * listed piece that is a single string literal goes on to the picture or the sound rules, which
 * append to one output list. Arguments built at run time, from variables or joined strings, are
 * passed over in silence. Voice shortcuts carry the file in the command name itself and are worked
 * out separately, from spelling alone.
 */
#include "tools/script_check_files.h"

#include "graphics/image_tag.h"
#include "tools/script_statements.h"

namespace tarv::check {
namespace {

enum class ArgumentKind { Picture, Sound, Music, Movie };

struct FileArgument {
  const char* command;
  size_t index;
  ArgumentKind kind;
};

// A command with two file arguments has a row for each, as loopbgm has, so the lookup must not
// stop at its first match. Names must be lower case, because they are compared byte for byte;
// indexes count from 0.
constexpr FileArgument kFileArguments[] = {
    {"abssetcursor", 1, ArgumentKind::Picture},
    {"avi", 0, ArgumentKind::Movie},
    {"bg", 0, ArgumentKind::Picture},
    {"bgm", 0, ArgumentKind::Sound},
    {"bgmonce", 0, ArgumentKind::Sound},
    {"bgmsave", 0, ArgumentKind::Sound},
    {"btndef", 0, ArgumentKind::Picture},
    {"dwave", 1, ArgumentKind::Sound},
    {"dwaveload", 1, ArgumentKind::Sound},
    {"dwaveloop", 1, ArgumentKind::Sound},
    {"ld", 1, ArgumentKind::Picture},
    {"loopbgm", 0, ArgumentKind::Sound},
    {"loopbgm", 1, ArgumentKind::Sound},
    {"lsp", 1, ArgumentKind::Picture},
    {"lsp2", 1, ArgumentKind::Picture},
    {"lsph", 1, ArgumentKind::Picture},
    {"lsph2", 1, ArgumentKind::Picture},
    {"movie", 0, ArgumentKind::Movie},
    {"mp3", 0, ArgumentKind::Sound},
    {"mp3loop", 0, ArgumentKind::Sound},
    {"mp3save", 0, ArgumentKind::Sound},
    {"mpegplay", 0, ArgumentKind::Movie},
    {"mpegplay2", 1, ArgumentKind::Movie},
    {"play", 0, ArgumentKind::Music},
    {"playonce", 0, ArgumentKind::Music},
    {"setcursor", 1, ArgumentKind::Picture},
    {"wave", 0, ArgumentKind::Sound},
    {"waveloop", 0, ArgumentKind::Sound},
};

void AddPictureFiles(const std::string& tag_text, size_t index, std::vector<NamedFile>& out) {
  // Colours and the background words are no files.
  if (tag_text.empty() || tag_text[0] == '#') return;
  ImageTag tag;
  // A tag that does not parse yields no names and no message here.
  if (ParseImageTag(tag_text, tag) != TagParseResult::Ok) return;
  if (tag.layerSprite || tag.isText) return;
  if (!tag.fileName.empty()) out.push_back({tag.fileName, index});
  // The mask is a second file of the same argument, so both names carry the same index.
  if (tag.hasMask && !tag.maskName.empty()) out.push_back({tag.maskName, index});
}

void AddSoundFile(std::string name, ArgumentKind kind, size_t index, std::vector<NamedFile>& out) {
  // "" stops the channel; "*3" is a CD track; "(12)file" starts 12 s in.
  if (name.empty()) return;
  if (kind == ArgumentKind::Music && name[0] == '*') return;
  // For "(12)file" the bracket closes at 3, so four bytes go and "file" stays. An unclosed
  // bracket, or nothing behind it, names no file.
  if (kind == ArgumentKind::Sound && name[0] == '(') {
    size_t close = name.find(')');
    if (close == std::string::npos) return;
    name.erase(0, close + 1);
    if (name.empty()) return;
  }
  out.push_back({std::move(name), index});
}

}  // namespace

std::vector<NamedFile> FilesNamedBy(std::string_view command, std::string_view args) {
  std::vector<NamedFile> out;
  std::vector<std::string_view> pieces;
  bool split = false;
  for (const FileArgument& f : kFileArguments) {
    if (command != f.command) continue;
    if (!split) {
      pieces = SplitArguments(args);
      split = true;
    }
    std::string literal;
    // A script may give fewer arguments than the table expects, so the index is checked before the
    // piece is read.
    if (f.index >= pieces.size() || !LiteralString(pieces[f.index], literal)) continue;
    if (f.kind == ArgumentKind::Picture) {
      AddPictureFiles(literal, f.index, out);
    } else {
      AddSoundFile(std::move(literal), f.kind, f.index, out);
    }
  }
  return out;
}

std::string VoiceFileOf(std::string_view name) {
  // The length test keeps a bare "dv" from giving a file without a name; "dvtitle" gives
  // "voice\title.wav".
  if (name.size() > 2 && name.substr(0, 2) == "dv") {
    return "voice\\" + std::string(name.substr(2)) + ".wav";
  }
  if (name.size() > 2 && name.substr(0, 2) == "mv") {
    return "voice\\" + std::string(name.substr(2)) + ".mp3";
  }
  // Every name of two or more bytes that begins with "v" matches, even if it is also a command, so
  // the caller has to tell the two apart.
  if (name.size() > 1 && name[0] == 'v') return "voice\\" + std::string(name.substr(1)) + ".wav";
  return {};
}

}  // namespace tarv::check
