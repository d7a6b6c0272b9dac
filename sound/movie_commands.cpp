// avi, mpegplay, mpegplay2, movie and swf: movies shown over the window
// picture, blocking until they end (or a click where allowed, a reset or
// quitting), or playing on while the script goes on (movie "async").
#include <cstdio>
#include <memory>
#include <string>

#include "archive/extract.h"
#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "graphics/scene_arguments.h"
#include "shell/platform/platform.h"
#include "shell/platform/resource_path.h"
#include "shell/window/pump.h"
#include "sound/movie.h"
#include "sound/movie_log.h"
#include "sound/movie_playback.h"
#include "sound/movie_sound.h"

namespace tarv {
namespace {

enum class MovieEnd { Finished, Click, Reset, Quit };

// The file to play: a loose file, else the archive entry copied out. False
// (under noloaderror) when there is none.
bool ResolveMovieFile(EngineState& state, const std::string& name, std::string& path) {
  if (shell::ResourceExists(name)) {
    if (std::optional<std::string> found = shell::ResolveResource(name)) {
      path = *found;
      return true;
    }
  }
  std::string temp;
  if (ExtractToTemp(state, name, temp)) {
    state.movie.tempCopy = temp;
    path = temp;
    return true;
  }
  if (state.graphics.noLoadError) return false;
  ScriptError(state, "ロードエラー", "ファイル%sを開けません。", name);
}

void DeleteTempCopy(EngineState& state) {
  if (state.movie.tempCopy.empty()) return;
  std::remove(state.movie.tempCopy.c_str());
  state.movie.tempCopy.clear();
}

shell::Rect WholeScreen(const EngineState& state) {
  return {0, 0, state.script.screenWidth, state.script.screenHeight};
}

// Opens the movie; when it cannot be shown the clip is skipped.
std::shared_ptr<MoviePlayback> OpenMovie(EngineState& state, const std::string& name,
                                         const std::string& path, const shell::Rect& area) {
  auto movie = std::make_shared<MoviePlayback>();
  if (movie->Open(path, area, MovieSoundAvailable(state))) return movie;
  LogMovieEvent(state, "skipped", name, "error");
  DeleteTempCopy(state);
  return nullptr;
}

// Plays until the movie ends (or, looping, never), a click ends it where
// allowed, or a reset or quit is asked for.
MovieEnd PlayBlocking(EngineState& state, MoviePlayback& movie, bool click, bool loop) {
  for (;;) {
    PumpOneSleepWhenIdle(state);
    if (click && state.window.leftClick) return MovieEnd::Click;
    if (state.script.quitRequested) return MovieEnd::Quit;
    if (state.script.resetRequested) return MovieEnd::Reset;
    if (movie.Step(state) && (!loop || !movie.Restart(state))) return MovieEnd::Finished;
    state.platform->Sleep(2);
  }
}

const char* StopReasonOf(MovieEnd end) {
  switch (end) {
    case MovieEnd::Click:
      return "click";
    case MovieEnd::Reset:
      return "reset";
    case MovieEnd::Quit:
      return "quit";
    case MovieEnd::Finished:
      break;
  }
  return "";
}

// The movie starts with its sound, whose route line records the start, or
// with a line of its own.
void BeginMovie(EngineState& state, MoviePlayback& movie, const std::string& name, bool loop) {
  std::shared_ptr<sound::AudioStream> sound =
      movie.HasSound() ? StartMovieSound(state, name) : nullptr;
  if (!sound) LogMovieEvent(state, "start", name);
  movie.SetSound(sound, loop);
  movie.Start(state);
}

// The movie leaves the screen: played to its end (no reason; a sound ends
// by itself once played out) or stopped for the reason.
void EndMovie(EngineState& state, MoviePlayback& movie, const std::string& name,
              std::string_view reason) {
  movie.Hide(state);
  if (movie.HasSoundStream()) {
    if (!reason.empty()) StopMovieSound(state, reason);
    return;
  }
  if (reason.empty()) {
    LogMovieEvent(state, "end", name);
  } else {
    LogMovieEvent(state, "stop", name, reason);
  }
}

// Shows the movie until it ends; false when it could not be shown.
bool PlayAndWait(EngineState& state, const std::string& name, const std::string& path,
                 const shell::Rect& area, bool click, bool loop, bool graph) {
  // One movie at a time: this one replaces an asynchronous one.
  ReleaseMovie(state, "command");
  std::shared_ptr<MoviePlayback> movie = OpenMovie(state, name, path, area);
  if (!movie) return false;
  MovieState& m = state.movie;
  m.playback = movie;
  m.shown = 1;
  m.graphActive = graph ? 1 : 0;
  BeginMovie(state, *movie, name, loop);
  MovieEnd end = PlayBlocking(state, *movie, click, loop);
  EndMovie(state, *movie, name, StopReasonOf(end));
  m.playback.reset();
  m.shown = 0;
  m.graphActive = 0;
  DeleteTempCopy(state);
  return true;
}

void CommandAvi(EngineState& state) {
  std::string name;
  ReadStringExpression(state, name);
  ExpectComma(state);
  const bool click = EvaluateExpression(state) != 0;
  std::string path;
  if (!ResolveMovieFile(state, name, path)) return;
  if (!PlayAndWait(state, name, path, WholeScreen(state), click, false, false)) {
    ScriptError(state, "AVI Error 1", "動画ファイル%sを再生できません。", name);
  }
}

// mpegplay and mpegplay2: plays the movie (nothing when noloaderror lets a
// missing file pass); 1 when it was shown, 0 when it could not be, -1 when
// there was nothing to play.
int32_t PlayMpeg(EngineState& state, const std::string& name, bool click) {
  std::string path;
  if (!ResolveMovieFile(state, name, path)) return -1;
  const bool shown = PlayAndWait(state, name, path, WholeScreen(state), click, false, true);
  state.window.leftClick = 0;
  return shown ? 1 : 0;
}

void CommandMpegplay(EngineState& state) {
  std::string name;
  ReadStringExpression(state, name);
  ExpectComma(state);
  const bool click = EvaluateExpression(state) != 0;
  (void)PlayMpeg(state, name, click);
}

void CommandMpegplay2(EngineState& state) {
  int32_t& result = ReadNumericTarget(state, "mpegplay2の第一引数は数字変数です。");
  ExpectComma(state);
  std::string name;
  ReadStringExpression(state, name);
  ExpectComma(state);
  const bool click = EvaluateExpression(state) != 0;
  const int32_t played = PlayMpeg(state, name, click);
  if (played >= 0) result = played;
}

struct MovieOptions {
  shell::Rect area;
  bool click = false, loop = false, async = false;
};

void ReadMovieOptions(EngineState& state, MovieOptions& options) {
  for (;;) {
    SkipBlanks(state);
    if (PeekByte(state) != ',') return;
    ExpectComma(state);
    Token word;
    ReadToken(state, word);
    if (word.View() == "pos" || word.View() == "position") {
      int32_t v[4];
      for (int32_t& n : v) {
        ExpectComma(state);
        n = EvaluateExpression(state);
      }
      options.area = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
    } else if (word.View() == "click") {
      options.click = true;
    } else if (word.View() == "loop") {
      options.loop = true;
    } else if (word.View() == "async") {
      options.async = true;
    } else {
      ScriptError(state, "エラー", "movie命令に与えるパラメータが間違っています。");
    }
  }
}

void StartAsyncMovie(EngineState& state, const std::string& name, const std::string& path,
                     const MovieOptions& options) {
  std::shared_ptr<MoviePlayback> movie = OpenMovie(state, name, path, options.area);
  if (!movie) return;
  MovieState& m = state.movie;
  m.playback = movie;
  m.name = name;
  m.shown = 1;
  m.graphActive = 1;
  m.async = 1;
  m.loop = options.loop ? 1 : 0;
  m.click = options.click ? 1 : 0;
  m.ended = 0;
  BeginMovie(state, *movie, name, options.loop);
}

void CommandMovie(EngineState& state) {
  SkipBlanks(state);
  const unsigned char first = PeekByte(state);
  if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) {
    Token word;
    ReadToken(state, word);
    if (word.View() != "stop") {
      ScriptError(state, "エラー", "movie命令への指定が間違っています。");
    }
    ReleaseMovie(state, "command");
    return;
  }
  std::string name;
  ReadStringExpression(state, name);
  MovieOptions options;
  options.area = WholeScreen(state);
  ReadMovieOptions(state, options);
  // One movie at a time: a new one replaces a playing asynchronous one.
  ReleaseMovie(state, "command");
  std::string path;
  if (ResolveMovieFile(state, name, path)) {
    if (options.async) {
      StartAsyncMovie(state, name, path, options);
    } else {
      (void)PlayAndWait(state, name, path, options.area, options.click, options.loop, true);
    }
  }
  state.window.leftClick = 0;
}

// Flash movies are not shown; whatever follows the command on its
// statement is passed over.
void CommandSwf(EngineState& state) {
  const std::string& text = state.script.buffer.text;
  int32_t& p = state.script.position;
  bool quoted = false;
  while (p < static_cast<int32_t>(text.size()) && text[p] != '\n' && text[p] != '\0') {
    if (text[p] == '"') quoted = !quoted;
    if (text[p] == ':' && !quoted) break;
    ++p;
  }
}

}  // namespace

void PollAsyncMovie(EngineState& state) {
  MovieState& m = state.movie;
  if (!m.playback || !m.async || m.ended) return;
  if (!m.playback->Step(state)) return;
  if (m.loop && m.playback->Restart(state)) return;
  // A movie that has played to its end keeps its last frame until stopped.
  m.ended = 1;
  if (!m.playback->HasSoundStream()) LogMovieEvent(state, "end", m.name);
}

MoviePausedForSwitch::MoviePausedForSwitch(EngineState& state) : state_(state) {
  MovieState& m = state.movie;
  if (!m.playback || !m.graphActive) return;
  m.playback->Pause(state);
  paused_ = true;
}

MoviePausedForSwitch::~MoviePausedForSwitch() {
  MovieState& m = state_.movie;
  if (paused_ && m.playback) m.playback->Resume(state_);
}

void ReleaseMovie(EngineState& state, const char* reason) {
  MovieState& m = state.movie;
  // A blocking movie ends in its own command.
  if (!m.playback || !m.async) return;
  if (m.ended) {
    m.playback->Hide(state);
  } else {
    EndMovie(state, *m.playback, m.name, reason);
  }
  m.playback.reset();
  m.shown = 0;
  m.graphActive = 0;
  m.async = 0;
  m.loop = 0;
  m.click = 0;
  m.ended = 0;
  DeleteTempCopy(state);
}

std::span<const CommandBinding> MovieCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"avi", CommandAvi},           {"movie", CommandMovie},
      {"mpegplay", CommandMpegplay}, {"mpegplay2", CommandMpegplay2},
      {"swf", CommandSwf},
  };
  return kCommands;
}

}  // namespace tarv
