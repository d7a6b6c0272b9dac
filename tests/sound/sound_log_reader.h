// Script-level sound tests: runs a title with --sound-log and reads the log
// back as lines of tab-separated fields.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/title_runner.h"

namespace tarv::testing {

struct SoundEvent {
  long ms = -1;
  std::string route, channel, event;
  std::vector<std::string> fields;  // "key=value"

  // Returns the text after "key=" in the first match. An absent key gives "", the same as an empty
  // value. The "=" is part of the comparison, so the key "to" does not match a field such as
  // "total=5".
  std::string Field(const std::string& key) const {
    for (const std::string& f : fields) {
      if (f.compare(0, key.size() + 1, key + "=") == 0) return f.substr(key.size() + 1);
    }
    return "";
  }
};

// A file that cannot be opened gives an empty list and no error, so a missing log looks like a run
// without sounds.
inline std::vector<SoundEvent> ReadSoundLog(const std::string& path) {
  std::vector<SoundEvent> events;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> parts;
    std::stringstream ss(line);
    std::string part;
    while (std::getline(ss, part, '\t')) parts.push_back(part);
    // The first four columns are read by index below, so shorter lines are passed over; what
    // follows them becomes the key=value fields.
    if (parts.size() < 4) continue;
    SoundEvent e;
    e.ms = std::stol(parts[0]);
    e.route = parts[1];
    e.channel = parts[2];
    e.event = parts[3];
    e.fields.assign(parts.begin() + 4, parts.end());
    events.push_back(e);
  }
  return events;
}

struct SoundRun {
  RunResult result;
  std::vector<SoundEvent> events;

  // The events of a route (and channel, when given) and kind, in order.
  std::vector<SoundEvent> Find(const std::string& route, const std::string& event,
                               const std::string& channel = "") const {
    std::vector<SoundEvent> found;
    for (const SoundEvent& e : events) {
      if (e.route == route && e.event == event && (channel.empty() || e.channel == channel)) {
        found.push_back(e);
      }
    }
    return found;
  }
  std::string Text() const {
    std::string out;
    for (const SoundEvent& e : events) {
      out += std::to_string(e.ms) + " " + e.route + " " + e.channel + " " + e.event;
      for (const std::string& f : e.fields) out += " " + f;
      out += "\n";
    }
    return out;
  }
};

// The log lies in the title's own folder, and a second run of the same title uses the same path.
// It is read after the run has returned. An empty events string selects the plain Run.
inline SoundRun RunWithSoundLog(const TestTitle& title, const std::string& events = "",
                                std::vector<std::string> extra = {}) {
  std::string log = title.Folder() + "/.sound.log";
  extra.push_back("--sound-log");
  extra.push_back(log);
  SoundRun run;
  run.result = events.empty() ? title.Run(extra) : title.RunWithEvents(events, extra);
  run.events = ReadSoundLog(log);
  return run;
}

}  // namespace tarv::testing
