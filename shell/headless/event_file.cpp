// The event-file parser.
#include <cerrno>
#include <cstdlib>

#include "shell/headless/events.h"
#include "shell/platform/encoding.h"
#include "shell/platform/resource_path.h"

namespace tarv::shell {
namespace {

// The error text in ParseLine spells this bound out, so the two must change together.
constexpr int32_t kMaxPosition = 32767;
constexpr size_t kMaxScreenshotName = 200;
// Also bounds the control ids of dialog events.
constexpr uint64_t kMaxMenuCommand = 65535;

// What a key event sends: `vk` goes into the KeyDown and KeyUp messages, `character` into a Char
// message after the press. Keys that FindKey builds itself have an empty `name`.
struct KeyName {
  const char* name;
  int vk;
  int character;  // 0: the key types no character
};

// Searched before the letters, digits and function keys, ignoring case. Escape and Backspace carry
// control characters, since the text field recognises Escape by its character and not by its key
// code.
constexpr KeyName kNamedKeys[] = {
    {"Return", vk::kReturn, '\r'},
    {"Escape", vk::kEscape, 0x1B},
    {"Space", vk::kSpace, ' '},
    {"Tab", vk::kTab, '\t'},
    {"Up", vk::kUp, 0},
    {"Down", vk::kDown, 0},
    {"Left", vk::kLeft, 0},
    {"Right", vk::kRight, 0},
    {"PageUp", vk::kPrior, 0},
    {"PageDown", vk::kNext, 0},
    {"Ctrl", vk::kControl, 0},
    {"Alt", vk::kMenu, 0},
    {"Shift", vk::kShift, 0},
    {"Insert", vk::kInsert, 0},
    {"Backspace", vk::kBack, 0x08},
    {"Delete", vk::kDelete, 0},
    {"Home", vk::kHome, 0},
    {"End", vk::kEnd, 0},
};

// Folds only ASCII letters, 'A' (65) becoming 'a' (97); other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// A key name: the named keys, F1..F12, one letter (typed as written) or one digit.
std::optional<KeyName> FindKey(std::string_view name) {
  for (const KeyName& k : kNamedKeys) {
    if (EqualsIgnoringCase(name, k.name)) return k;
  }
  // The key code of a letter is its upper-case ASCII code: "a" gives key 65 with character 97, "A"
  // gives 65 with 65. No Shift press is added. A lone "f" returns here as a letter and never
  // reaches the function-key test.
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return KeyName{"", c - 32, c};
    if (c >= 'A' && c <= 'Z') return KeyName{"", c, c};
    if (c >= '0' && c <= '9') return KeyName{"", c, c};
  }
  // Reading name[0] needs a non-empty name, which holds because SplitWords yields no empty words.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() >= 2 && name.size() <= 3) {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return std::nullopt;
      n = n * 10 + (name[i] - '0');
    }
    // "F12" gives n = 12 and so kF1 + 11; "F0", "F13" and "F01" are refused.
    if (n >= 1 && n <= 12 && name[1] != '0') return KeyName{"", vk::kF1 + n - 1, 0};
  }
  return std::nullopt;
}

// Reads plain decimal digits, with no sign, and writes `out` only on success. Leading zeros are
// accepted within the 20 characters.
bool ParseUnsigned(std::string_view word, uint64_t max, uint64_t& out) {
  if (word.empty() || word.size() > 20) return false;
  uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Tested after each digit, so the value is at most `max` before it is multiplied by ten. That
    // rules out overflow as long as `max` stays well below a tenth of the 64-bit range, as it does
    // for the callers here.
    if (value > max) return false;
  }
  out = value;
  return true;
}

// The words are views into `line`, so its text must outlive them. A run of blanks counts as one
// separator. A carriage return is not a separator, so the caller strips it first.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of the line leave `start` equal to `i`, and no empty word is added.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

Message PointerMessage(MessageKind kind, MouseButton button, int32_t x, int32_t y) {
  Message m;
  m.kind = kind;
  m.button = button;
  m.x = x;
  m.y = y;
  return m;
}

// Presses and releases use `key`; Char messages pass 0 for it and put the character in `code`.
Message KeyMessage(MessageKind kind, int key, int code = 0) {
  Message m;
  m.kind = kind;
  m.key = key;
  m.code = code;
  return m;
}

// dialog ID VALUE | dialog ID | dialog close
bool ParseDialogEvent(const std::vector<std::string_view>& w, ScriptedEvent& event,
                      std::string& reason) {
  size_t args = w.size() - 1;
  Message m;
  m.kind = MessageKind::Dialog;
  uint64_t id = 0;
  if (args == 1 && w[1] == "close") {
    m.code = kDialogCloseBox;
  } else if ((args == 1 || args == 2) && ParseUnsigned(w[1], kMaxMenuCommand, id)) {
    m.code = static_cast<int32_t>(id);
    if (args == 2) {
      std::string_view v = w[2];
      bool negative = !v.empty() && v[0] == '-';
      uint64_t magnitude = 0;
      // The magnitude may reach 2147483648 because "-2147483648" is a valid value; without the
      // minus the second test refuses it.
      if (!ParseUnsigned(negative ? v.substr(1) : v, 0x80000000ull, magnitude) ||
          (!negative && magnitude > 0x7FFFFFFFull)) {
        reason = "\"" + std::string(v) + "\" is not a 32-bit number";
        return false;
      }
      // Negated in 64 bits, since 2147483648 fits a 32-bit integer only once the sign is applied.
      m.x = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                          : static_cast<int64_t>(magnitude));
      // Marks that a value was given, which tells "dialog 1006 0" from "dialog 1006".
      m.delta = 1;
    }
  } else {
    reason = "expected \"dialog ID [VALUE]\" or \"dialog close\"";
    return false;
  }
  event.messages.push_back(m);
  return true;
}

// text "STRING": the string's Shift-JIS bytes as typed characters. `rest`
// is the line after the verb; a comment may follow the closing quote.
bool ParseTextEvent(std::string_view rest, ScriptedEvent& event, std::string& reason) {
  size_t i = 0;
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  if (i >= rest.size() || rest[i] != '"') {
    reason = "expected \"text \\\"STRING\\\"\"";
    return false;
  }
  std::string utf8;
  bool closed = false;
  for (++i; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '"') {
      closed = true;
      ++i;
      break;
    }
    if (c == '\\') {
      if (i + 1 >= rest.size() || (rest[i + 1] != '"' && rest[i + 1] != '\\')) {
        reason = "in a text only \\\" and \\\\ are escapes";
        return false;
      }
      // Steps onto the escaped character and takes it as it is, so an escaped quote does not close
      // the string: "a\"b" yields a"b.
      c = rest[++i];
    }
    utf8.push_back(c);
  }
  std::string_view after = closed ? rest.substr(i) : std::string_view();
  // The carriage return is skipped here because text events are parsed before ParseEventScript
  // strips line endings.
  while (!after.empty() && (after[0] == ' ' || after[0] == '\t' || after[0] == '\r')) {
    after.remove_prefix(1);
  }
  if (!closed || !(after.empty() || after[0] == '#')) {
    reason =
        closed ? "nothing may follow the text's closing quote" : "the text has no closing quote";
    return false;
  }
  std::string sjis;
  if (!Utf8ToCp932(utf8, sjis)) {
    reason = "the text has a character with no Shift-JIS form";
    return false;
  }
  // One message for each byte, so a double-byte character arrives as two. The unsigned cast keeps
  // high bytes positive: 0x82 becomes 130, not -126.
  for (char c : sjis)
    event.messages.push_back(KeyMessage(MessageKind::Char, 0, static_cast<unsigned char>(c)));
  return true;
}

// Parses one event line (comment removed, not blank). `pending_delay` holds
// the waits read since the previous event.
bool ParseLine(const std::vector<std::string_view>& w, uint64_t& pending_delay,
               std::vector<ScriptedEvent>& out, std::string& reason) {
  std::string_view verb = w[0];
  size_t args = w.size() - 1;
  ScriptedEvent event;
  // Sets `reason` itself on failure, so callers just return false. The argument count must be
  // checked first, as w[at] is not bounds-checked.
  auto position = [&](size_t at, int32_t& value) {
    uint64_t v = 0;
    if (!ParseUnsigned(w[at], kMaxPosition, v)) {
      reason = "\"" + std::string(w[at]) + "\" is not a position (0 to 32767)";
      return false;
    }
    value = static_cast<int32_t>(v);
    return true;
  };
  // Each branch calls this before it relies on its arguments, and the early return keeps w[1] and
  // w[2] from being read when they do not exist.
  auto arity = [&](bool ok, const char* usage) {
    if (!ok) reason = std::string("expected \"") + usage + "\"";
    return ok;
  };

  if (verb == "wait") {
    uint64_t ms = 0;
    if (!arity(args == 1, "wait MS")) return false;
    if (!ParseUnsigned(w[1], 0xFFFFFFFFull, ms)) {
      reason = "\"" + std::string(w[1]) + "\" is not a number of milliseconds";
      return false;
    }
    // A wait makes no event of its own; it adds to the delay of the next one. "wait 100", "wait
    // 50" and "click" give one click with a delay of 150. The sum is 64-bit, so several long waits
    // do not wrap.
    pending_delay += ms;
    return true;
  }
  if (verb == "click" || verb == "rclick" || verb == "move") {
    bool is_move = verb == "move";
    // A button may be only pressed or only released: a last word down|up.
    bool down = true, up = true;
    // w[args] is the last word of the line. Dropping it from the count leaves only the
    // coordinates: "click 10 20 down" goes from 3 arguments to 2.
    if (!is_move && args > 0 && (w[args] == "down" || w[args] == "up")) {
      down = w[args] == "down";
      up = !down;
      --args;
    }
    if (is_move) {
      if (!arity(args == 2, "move X Y")) return false;
    } else if (!arity(args == 0 || args == 2,
                      verb == "click" ? "click [X Y] [down|up]" : "rclick [X Y] [down|up]")) {
      return false;
    }
    int32_t x = -1, y = -1;
    if (args == 2 && (!position(1, x) || !position(2, y))) return false;
    // A move without coordinates keeps the pointer where it is (x = -1).
    event.messages.push_back(PointerMessage(MessageKind::PointerMove, MouseButton::Left, x, y));
    if (!is_move) {
      MouseButton button = verb == "click" ? MouseButton::Left : MouseButton::Right;
      // The move queued above comes first, so the pointer is in place before the press. "click 10
      // 20" makes three messages: move, down, up.
      if (down) event.messages.push_back(PointerMessage(MessageKind::ButtonDown, button, x, y));
      if (up) event.messages.push_back(PointerMessage(MessageKind::ButtonUp, button, x, y));
    }
  } else if (verb == "wheel") {
    if (!arity(args == 1 && (w[1] == "up" || w[1] == "down"), "wheel up|down")) return false;
    Message m;
    m.kind = MessageKind::Wheel;
    // 120 is one notch of the wheel in the Windows convention, positive when turned up.
    m.delta = w[1] == "up" ? 120 : -120;
    event.messages.push_back(m);
  } else if (verb == "key") {
    if (!arity(args == 1 || (args == 2 && (w[2] == "down" || w[2] == "up")),
               "key NAME [down|up]")) {
      return false;
    }
    std::optional<KeyName> key = FindKey(w[1]);
    if (!key) {
      reason = "unknown key \"" + std::string(w[1]) + "\"";
      return false;
    }
    // With no third word the key is both pressed and released; w[2] is read only when it exists.
    bool down = args == 1 || w[2] == "down";
    bool up = args == 1 || w[2] == "up";
    if (down) {
      event.messages.push_back(KeyMessage(MessageKind::KeyDown, key->vk));
      // The character follows the press, so "key a up" sends a release and types nothing.
      if (key->character) {
        event.messages.push_back(KeyMessage(MessageKind::Char, 0, key->character));
      }
    }
    if (up) event.messages.push_back(KeyMessage(MessageKind::KeyUp, key->vk));
  } else if (verb == "idle") {
    if (!arity(args == 0, "idle")) return false;
    event.kind = ScriptedEvent::Kind::Idle;
  } else if (verb == "menu") {
    uint64_t command = 0;
    if (!arity(args == 1, "menu N")) return false;
    if (!ParseUnsigned(w[1], kMaxMenuCommand, command)) {
      reason = "\"" + std::string(w[1]) + "\" is not a menu command (0 to 65535)";
      return false;
    }
    Message m;
    m.kind = MessageKind::MenuCommand;
    m.code = static_cast<int32_t>(command);
    event.messages.push_back(m);
  } else if (verb == "screenshot" || verb == "windowshot") {
    if (!arity(args == 1, verb == "screenshot" ? "screenshot NAME" : "windowshot NAME")) {
      return false;
    }
    std::string_view name = w[1];
    bool ok = !name.empty() && name.size() <= kMaxScreenshotName;
    for (char c : name) {
      // Only ASCII letters, digits and two signs pass, so a name cannot hold a dot, a slash or
      // part of a multi-byte character.
      ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-');
    }
    if (!ok) {
      reason = "a screenshot name is letters, digits, \"_\" and \"-\"";
      return false;
    }
    event.kind =
        verb == "screenshot" ? ScriptedEvent::Kind::Screenshot : ScriptedEvent::Kind::WindowShot;
    event.name = std::string(name);
  } else if (verb == "answer") {
    if (!arity(args == 1 && (w[1] == "yes" || w[1] == "no"), "answer yes|no")) return false;
    event.kind = ScriptedEvent::Kind::Answer;
    event.yes = w[1] == "yes";
  } else if (verb == "dialog") {
    if (!ParseDialogEvent(w, event, reason)) return false;
  } else if (verb == "quit") {
    if (!arity(args == 0, "quit")) return false;
    event.kind = ScriptedEvent::Kind::Quit;
  } else {
    reason = "unknown event \"" + std::string(verb) + "\"";
    return false;
  }
  // Only an accepted event gets here, and it takes over the waits gathered so far. Resetting them
  // keeps a wait from being counted again for the next event.
  event.delayMs = pending_delay;
  pending_delay = 0;
  out.push_back(std::move(event));
  return true;
}

}  // namespace

// Reads the script line by line and stops at the first line it refuses. `out` then still holds the
// events before that line, so it is complete only when the result is true.
bool ParseEventScript(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error) {
  out.clear();
  uint64_t pending_delay = 0;
  int line_number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline: the remaining text becomes empty and the loop ends after
    // it.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    // A text event's string may hold "#": it is read before comments go.
    std::vector<std::string_view> head = SplitWords(line.substr(0, line.find('"')));
    // `head` holds only the words before the first quote, so a "#" inside the string is not seen
    // here. A commented-out text line starts with a "#" word and takes the ordinary path below.
    if (!head.empty() && head[0] == "text") {
      ScriptedEvent event;
      std::string reason;
      // Only blanks can stand before the verb, so the first match is the verb itself, and four
      // characters on starts its argument.
      size_t verb = line.find("text");
      // Extra words before the quote, as in text abc "x", are refused without calling the parser;
      // `reason` is then empty and the usage text takes its place.
      if (head.size() != 1 || !ParseTextEvent(line.substr(verb + 4), event, reason)) {
        error = "line " + std::to_string(line_number) + ": " +
                (reason.empty() ? "expected \"text \\\"STRING\\\"\"" : reason);
        return false;
      }
      event.delayMs = pending_delay;
      pending_delay = 0;
      event.line = line_number;
      out.push_back(std::move(event));
      continue;
    }
    size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    // Done after the comment is cut; on a line with a comment the carriage return has already gone
    // with it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) continue;
    std::string reason;
    size_t before = out.size();
    if (!ParseLine(words, pending_delay, out, reason)) {
      error = "line " + std::to_string(line_number) + ": " + reason;
      return false;
    }
    // ParseLine adds one event or, for a wait, none. Without the size test a wait would overwrite
    // the line number of the event before it.
    if (out.size() > before) out.back().line = line_number;
  }
  return true;
}

bool LoadEventFile(const std::string& path, std::vector<ScriptedEvent>& out, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    error = "cannot read the event file " + path;
    return false;
  }
  if (!ParseEventScript(text, out, error)) {
    // The parser's message already names the line, so the result reads path, line number, reason.
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace tarv::shell
