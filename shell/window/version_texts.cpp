/*
 * Returns two fixed strings; TARV_VERSION must expand to a string literal.
 */
#include "shell/window/version_texts.h"

namespace tarv {

const char* ScriptLanguageVersion() {
  return "Tarvik Version 2.82";
}

const char* EngineCreditLine() {
  return "tarv " TARV_VERSION " - a visual novel engine for Linux";
}

}  // namespace tarv
