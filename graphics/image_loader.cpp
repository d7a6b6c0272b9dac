/*
 * Turns a tag string into a filled surface: the tag is parsed, its attributes go onto the surface,
 * and then text is rendered or a file is loaded, masked and filtered. LoadImage wraps LoadImageTag
 * with the jpegmode retry, and the mask step calls LoadImage again, so a mask name gets the same
 * parsing and retry. The tag kept in the surface decides whether a later request loads anything.
 */
#include "graphics/image_loader.h"

#include <string>

#include "engine/script_error.h"
#include "graphics/image_filters.h"
#include "graphics/image_tag.h"
#include "graphics/picture_files.h"
#include "graphics/text_sprite.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

void ApplyTagAttributes(EngineState& state, const ImageTag& tag, Surface& surface) {
  // A mode of -1 leaves the default that LoadImageTag put in the surface just before.
  if (tag.mode >= 0) surface.mode = tag.mode;
  surface.keyRed = tag.keyRed;
  surface.keyGreen = tag.keyGreen;
  surface.keyBlue = tag.keyBlue;
  surface.keyIndex = tag.keyIndex;
  if (tag.hasCells) {
    surface.cellCount = tag.cellCount;
    surface.cellDuration = tag.cellDuration;
    surface.cellDurations = tag.cellDurations;
    surface.animationMode = tag.animationMode;
    surface.animationClock = state.platform->Now();
  }
}

void MakeTextPicture(EngineState& state, const ImageTag& tag, Surface& surface) {
  surface.isText = 1;
  surface.mode = kModeAlpha;
  TextSpriteRequest request;
  request.colours = tag.textColours;
  request.text =
      tag.textFromVariable ? state.values.strVars[static_cast<size_t>(tag.textVariable)] : tag.text;
  request.explicitSize = tag.textHasSize;
  request.glyphWidth = tag.textWidth;
  request.glyphHeight = tag.textHeight;
  request.advance = tag.textWidth + tag.textSpacing;
  request.renderType = tag.textRenderType;
  Surface picture;
  TextSpriteRenderer(state, picture, request);
  if (!picture.Empty()) AdoptPixels(surface, std::move(picture));
  // Each colour is one cell of the strip, so three colours give cells 0 to 2. These values replace
  // whatever ApplyTagAttributes set.
  surface.cellCount = static_cast<int32_t>(tag.textColours.size());
  surface.cell = 0;
  surface.cellDuration = kCellNeverAdvances;
  surface.cellDurations.clear();
  surface.animationMode = kAnimateByCommand;
  surface.animationClock = state.platform->Now();
}

void RunPostLoadSteps(EngineState& state, const ImageTag& tag, Surface& surface) {
  if (surface.Empty()) return;
  if (tag.hasMask) {
    if (surface.cellCount > 1) {
      ScriptError(state, "エラー",
                  "画像指定タグ:mファイル名のときは複数セル画像はサポートしていません。");
    }
    Surface mask;
    LoadImage(state, mask, tag.maskName);
    // Merging comes before the depth test below because it turns a palette picture into a 24-bit
    // one, which the filters need.
    MergeMask(surface, mask);
  }
  if ((tag.brightnessFilter || tag.colourFilter) && surface.bitsPerPixel != 24) {
    // The filters work on colours, not on palette indices.
    ScriptError(state, "エラー", "フルカラー画像以外ではフィルタはかけられません");
  }
  if (tag.brightnessFilter) {
    ApplyColourFactors(surface, tag.brightness, tag.brightness, tag.brightness);
  }
  if (tag.colourFilter) {
    ApplyColourFactors(surface, tag.blueFactor, tag.greenFactor, tag.redFactor);
  }
}

}  // namespace

// Each of the three positions is tested alone and in lower case: "a.bmp" becomes "a.jpg", "a.tmp"
// becomes "a.tpg", and "a.png" or "a.BMP" stays as it is.
std::string JpegModeRetryTag(std::string_view tag) {
  std::string retry(tag);
  const size_t dot = retry.rfind('.');
  if (dot == std::string::npos) return retry;
  const char from[3] = {'b', 'm', 'p'};
  const char to[3] = {'j', 'p', 'g'};
  for (size_t i = 0; i < 3 && dot + 1 + i < retry.size(); ++i) {
    if (retry[dot + 1 + i] == from[i]) retry[dot + 1 + i] = to[i];
  }
  return retry;
}

void LoadImageTag(EngineState& state, Surface& surface, std::string_view tag) {
  if (!surface.tag.empty() && surface.tag == tag) {
    surface.cell = 0;
    return;
  }
  ResetSurface(surface);
  // Stored before the load, so a tag whose load left no pixels is remembered too, and asking for
  // it again only sets the cell to 0.
  surface.tag = std::string(tag);
  surface.mode = state.graphics.defaultTransMode;

  ImageTag parsed;
  switch (ParseImageTag(tag, parsed)) {
    case TagParseResult::Ok:
      break;
    case TagParseResult::Malformed:
      ScriptError(state, "タグエラー", "タグの指定がおかしいです。");
    case TagParseResult::TextWithoutColour:
      ScriptError(state, "エラー", "画像タグ:sの次は色指定#rrggbbです。");
  }
  if (parsed.layerSprite) {
    surface.mode = kModeLeftUp;
    MakeBlankPicture(surface, 1, 1);
    return;
  }
  ApplyTagAttributes(state, parsed, surface);
  if (parsed.isText) {
    MakeTextPicture(state, parsed, surface);
    return;
  }

  TemporaryPicture temporary;
  if (!LoadNamedPicture(state, surface, parsed.fileName, temporary)) return;
  RunPostLoadSteps(state, parsed, surface);
  // With jpegmode on, an empty surface is no error yet: LoadImage tries the other extension and
  // reports if that fails as well.
  if (surface.Empty() && !state.graphics.jpegMode) ScriptError(state, "エラー", "ロード失敗!");
}

bool LoadImage(EngineState& state, Surface& surface, std::string_view tag) {
  LoadImageTag(state, surface, tag);
  if (state.graphics.jpegMode && surface.Empty()) {
    const std::string retry = JpegModeRetryTag(tag);
    LoadImageTag(state, surface, retry);
    if (surface.Empty()) ReportScriptError(state, shell::Sjis("ロードエラー(JPEGMODE)"), retry);
  }
  return !surface.Empty();
}

}  // namespace tarv
