/*
 * Prepares ImGui contexts and turns a font face into an atlas texture. The font builders work on
 * whichever context is current, so the caller selects it first. Building from text works out the
 * glyph ranges, then passes them to the range version, which loads the face and uploads the
 * pixels.
 */
#include "shell/sdl/imgui_support.h"

#include <imgui.h>

#include "shell/sdl/menu_bar_view.h"

namespace tarv::shell {

const ImGuiFace& JapaneseImGuiFace() {
  // The lookup runs on the first call only, and a failure is remembered too, as an empty file
  // name.
  static const ImGuiFace face = [] {
    ImGuiFace f;
    if (!FindJapaneseMenuFont(f.file, f.index)) f.file.clear();
    return f;
  }();
  return face;
}

ImGuiContext* CreateLayerContext(int flags) {
  ImGuiContext* context = ImGui::CreateContext();
  // CreateContext does not switch away from a context that is already current. The new one stays
  // current on return, so a caller that needs the previous one must restore it.
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  io.ConfigFlags |= flags;
  return context;
}

SDL_Texture* BuildImGuiFont(SDL_Renderer* renderer, SDL_Texture* texture, float pixels,
                            const std::string& text, std::vector<uint16_t>& ranges) {
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
  builder.AddText(text.c_str(), text.c_str() + text.size());
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  // The copy includes the closing zero that ends the list for ImGui.
  ranges.assign(built.begin(), built.end());
  return BuildImGuiFontForRanges(renderer, texture, pixels, ranges, 2);
}

SDL_Texture* BuildImGuiFontForRanges(SDL_Renderer* renderer, SDL_Texture* texture, float pixels,
                                     const std::vector<uint16_t>& ranges, int oversample) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  ImFont* font = nullptr;
  const ImGuiFace& face = JapaneseImGuiFace();
  if (!face.file.empty()) {
    ImFontConfig config;
    config.FontNo = face.index;
    config.OversampleH = oversample;
    font = io.Fonts->AddFontFromFileTTF(face.file.c_str(), pixels, &config,
                                        reinterpret_cast<const ImWchar*>(ranges.data()));
  }
  // Reached when no face was found or adding it gave null; the ranges are not used then.
  if (!font) {
    ImFontConfig config;
    config.SizePixels = pixels;
    io.Fonts->AddFontDefault(&config);
  }
  unsigned char* rgba = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&rgba, &w, &h);
  // The old texture is gone from here on, so the caller must keep the returned pointer instead,
  // which is null if creation fails.
  if (texture) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (texture) {
    SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  // Draw commands carry this ID, which the renderer casts back to a texture.
  io.Fonts->SetTexID(texture);
  io.Fonts->ClearTexData();
  return texture;
}

}  // namespace tarv::shell
