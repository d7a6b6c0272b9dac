#include "shell/sdl/imgui_support.h"

#include <imgui.h>

#include <cstddef>

#include "shell/sdl/menu_bar_view.h"

namespace tarv::shell {

const ImGuiFace& JapaneseImGuiFace() {
  static const ImGuiFace face = [] {
    ImGuiFace f;
    if (!FindJapaneseMenuFont(f.file, f.index)) f.file.clear();
    return f;
  }();
  return face;
}

SDL_Texture* BuildImGuiFont(SDL_Renderer* renderer, SDL_Texture* texture, float pixels,
                            const std::string& text, std::vector<uint16_t>& ranges) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
  builder.AddText(text.c_str(), text.c_str() + text.size());
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  ranges.assign(built.begin(), built.end());
  ImFont* font = nullptr;
  const ImGuiFace& face = JapaneseImGuiFace();
  if (!face.file.empty()) {
    ImFontConfig config;
    config.FontNo = face.index;
    config.OversampleH = 2;
    font = io.Fonts->AddFontFromFileTTF(face.file.c_str(), pixels, &config, ranges.data());
  }
  if (!font) {
    ImFontConfig config;
    config.SizePixels = pixels;
    io.Fonts->AddFontDefault(&config);
  }
  unsigned char* rgba = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&rgba, &w, &h);
  if (texture) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (texture) {
    SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  io.Fonts->SetTexID(texture);
  io.Fonts->ClearTexData();
  return texture;
}

void RenderImGuiDrawData(SDL_Renderer* renderer, ImDrawData* data) {
  if (!data || !data->Valid) return;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const ImDrawVert* vertices = list->VtxBuffer.Data;
    const ImDrawIdx* indices = list->IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      ImVec4 clip = cmd.ClipRect;
      SDL_Rect rect{static_cast<int>(clip.x), static_cast<int>(clip.y),
                    static_cast<int>(clip.z - clip.x), static_cast<int>(clip.w - clip.y)};
      if (rect.w <= 0 || rect.h <= 0) continue;
      SDL_RenderSetClipRect(renderer, &rect);
      const ImDrawVert* first = vertices + cmd.VtxOffset;
      int count = list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset);
      const char* base = reinterpret_cast<const char*>(first);
      SDL_RenderGeometryRaw(
          renderer, static_cast<SDL_Texture*>(cmd.GetTexID()),
          reinterpret_cast<const float*>(base + offsetof(ImDrawVert, pos)), sizeof(ImDrawVert),
          reinterpret_cast<const SDL_Color*>(base + offsetof(ImDrawVert, col)), sizeof(ImDrawVert),
          reinterpret_cast<const float*>(base + offsetof(ImDrawVert, uv)), sizeof(ImDrawVert),
          count, indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace tarv::shell
