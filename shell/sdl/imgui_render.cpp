/*
 * Replays a finished ImGui frame through SDL's geometry calls: each draw command sets its clip
 * rectangle, then draws its indexed triangles with its own texture. Vertices are read in place
 * from ImGui's buffers, and clipping is switched off at the end so that later drawing is not cut.
 */
#include "shell/sdl/imgui_render.h"

#include <imgui.h>

#include <cstddef>

namespace tarv::shell {

void RenderImGuiDrawData(SDL_Renderer* renderer, const ImDrawData* data) {
  if (!data || !data->Valid) return;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const ImDrawVert* vertices = list->VtxBuffer.Data;
    const ImDrawIdx* indices = list->IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      ImVec4 clip = cmd.ClipRect;
      // ImGui gives two corners, SDL wants a size: (10, 20, 110, 50) becomes 100 by 30 at (10,
      // 20).
      SDL_Rect rect{static_cast<int>(clip.x), static_cast<int>(clip.y),
                    static_cast<int>(clip.z - clip.x), static_cast<int>(clip.w - clip.y)};
      if (rect.w <= 0 || rect.h <= 0) continue;
      SDL_RenderSetClipRect(renderer, &rect);
      const ImDrawVert* first = vertices + cmd.VtxOffset;
      // Indices count from VtxOffset, so only the vertices after it remain: 70000 with offset
      // 65000 leaves 5000.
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
