// The image utilities that make BMP files from others in the working folder:
// alpha pictures from black and white pairs, cutting and joining sheets, and
// convgif, which puts any picture on the background.
#include <string>

#include "engine/command_registry.h"
#include "engine/values.h"
#include "graphics/effect_frame.h"
#include "graphics/graphics_command_families.h"
#include "graphics/picture_sheets.h"
#include "graphics/screen_surfaces.h"
#include "graphics/utility_pictures.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

std::string ReadName(EngineState& state) {
  std::string name;
  ReadStringExpression(state, name);
  return name;
}

// When the pair yields no picture, neither a file nor a folder is made. The folder has to come
// before the write, since the callers' names lie in "out".
void WriteAlphaPicture(const Surface& on_black, const Surface& on_white, bool trim,
                       const std::string& out_name) {
  const Surface picture = AlphaFromPair(on_black, on_white, trim);
  if (picture.Empty()) return;
  MakeFolderFor(out_name);
  (void)WriteUtilityBmp(picture, out_name);
}

// For the name "a" this reads a_b.bmp and a_w.bmp and writes out\a.bmp. The load results are not
// tested here: a failed load leaves its surface empty, and AlphaFromPair receives it like that.
void CommandBw2a(EngineState& state) {
  const std::string name = ReadName(state);
  Surface on_black, on_white;
  LoadUtilityPicture(state, name + "_b.bmp", on_black);
  LoadUtilityPicture(state, name + "_w.bmp", on_white);
  WriteAlphaPicture(on_black, on_white, true, "out\\" + name + ".bmp");
}

void CommandBw2a2(EngineState& state) {
  const std::string name = ReadName(state);
  Surface on_black;
  LoadUtilityPicture(state, name + "_b.bmp", on_black);
  Surface white;
  // A plain white picture of the same size takes the place of the second file.
  AllocateBlankSurface(white, on_black.width, on_black.height);
  FillSurface(white, 0xFFFFFF);
  WriteAlphaPicture(on_black, white, true, "out\\" + name + ".bmp");
}

// The name carries its own extension here, and the same name is looked up in the folders "b" and
// "w". Unlike the other two commands, it passes false for trim.
void CommandBw2a3(EngineState& state) {
  const std::string name = ReadName(state);
  Surface on_black, on_white;
  LoadUtilityPicture(state, "b\\" + name, on_black);
  LoadUtilityPicture(state, "w\\" + name, on_white);
  WriteAlphaPicture(on_black, on_white, false, "out\\" + name);
}

// Pieces are named "_" + the file name (with its extension) + the column
// and the row; 0 columns or rows write nothing.
void CommandBmpcut(EngineState& state) {
  const std::string name = ReadName(state);
  ExpectComma(state);
  const int32_t columns = EvaluateExpression(state);
  ExpectComma(state);
  const int32_t rows = EvaluateExpression(state);
  Surface sheet;
  // All three arguments are read before this point, so leaving early does not leave part of the
  // command unread.
  if (!LoadUtilityPicture(state, name, sheet)) return;
  const std::vector<Surface> pieces = CutSheet(sheet, columns, rows);
  for (size_t i = 0; i < pieces.size(); ++i) {
    // The pieces are taken column by column: with 2 rows, piece 3 is column 1, row 1, and for
    // "a.bmp" it is named _a.bmp11.bmp. The division runs only when there are pieces.
    const size_t column = i / static_cast<size_t>(rows), row = i % static_cast<size_t>(rows);
    (void)WriteUtilityBmp(pieces[i],
                          "_" + name + std::to_string(column) + std::to_string(row) + ".bmp");
  }
}

void CommandChainbmp(EngineState& state) {
  const std::string name = ReadName(state);
  Surface picture;
  if (!LoadUtilityPicture(state, name, picture)) return;
  Surface chained;
  // out.bmp is both the input and the result, so repeated calls make the sheet grow. If it is
  // absent or unreadable, the new picture alone starts it.
  if (!shell::ResourceExists("out.bmp") || !LoadUtilityPicture(state, "out.bmp", chained)) {
    (void)WriteUtilityBmp(picture, "out.bmp");
    return;
  }
  const Surface joined = JoinSideBySide(chained, picture);
  if (!joined.Empty()) (void)WriteUtilityBmp(joined, "out.bmp");
}

void CommandConvgif(EngineState& state) {
  const std::string name = ReadName(state);
  Surface picture;
  if (!LoadUtilityPicture(state, name, picture)) return;
  // The loader has already turned the picture into 24-bit pixels, so a paletted GIF needs no
  // special handling here.
  CopySurfaceArea(state.graphics.scene.backgroundSurface, picture,
                  shell::Rect{0, 0, picture.width, picture.height});
}

}  // namespace

std::span<const CommandBinding> UtilityCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"bmpcut", CommandBmpcut}, {"bw2a", CommandBw2a},         {"bw2a2", CommandBw2a2},
      {"bw2a3", CommandBw2a3},   {"chainbmp", CommandChainbmp}, {"convgif", CommandConvgif},
  };
  // The table is static, so the returned span stays valid after the call.
  return kCommands;
}

}  // namespace tarv
