// Game controllers through SDL's game-controller API: each one plugged in is
// opened, and its buttons and triggers reach the engine as the mouse and
// keys of ControllerMapping (shell/platform/controller_mapping.h). An open
// message box takes A (yes/OK), B (no/cancel) and the d-pad instead.
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {
namespace {

// Buttons without a case, such as Start or the stick clicks, become Other and are still passed to
// the mapping, which decides about them.
ControllerButton ButtonOf(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_CONTROLLER_BUTTON_A:
      return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return ControllerButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return ControllerButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return ControllerButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return ControllerButton::DpadRight;
    default:
      return ControllerButton::Other;
  }
}

}  // namespace

// If the subsystem does not start, the program goes on without controllers. The handles are not
// kept, as SDL finds an open one again by its instance id.
void SdlPlatform::OpenControllers() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  }
}

// True means the event was a controller's, even when it gave no message; false leaves it to the
// caller.
bool SdlPlatform::TranslateControllerEvent(const SDL_Event& event) {
  std::vector<Message> messages;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but in the removal event it is an instance id; the two are
      // not interchangeable.
      SDL_GameControllerOpen(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* c = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
        SDL_GameControllerClose(c);
      }
      // The controllers share one mapping, so unplugging one releases what that mapping holds,
      // whichever controller pressed it.
      messages = controller_.ReleaseAll();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      messages = controller_.Button(ButtonOf(event.cbutton.button),
                                    event.type == SDL_CONTROLLERBUTTONDOWN, pointer_x_, pointer_y_);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Both triggers pass their raw axis value. Stick axes leave the list empty, yet the event
      // still counts as handled.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        messages = controller_.Trigger(ControllerTrigger::Left, event.caxis.value);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        messages = controller_.Trigger(ControllerTrigger::Right, event.caxis.value);
      }
      break;
    default:
      return false;
  }
  for (const Message& m : messages) Post(m);
  return true;
}

// Gives the key that a message box would get from the keyboard. Up doubles as left and down as
// right, so either pair moves the choice; SDLK_UNKNOWN means the button has no part in a box.
SDL_Keycode BoxKeyOfControllerButton(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_CONTROLLER_BUTTON_A:
      return SDLK_RETURN;
    case SDL_CONTROLLER_BUTTON_B:
      return SDLK_ESCAPE;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return SDLK_RIGHT;
    default:
      return SDLK_UNKNOWN;
  }
}

}  // namespace tarv::shell
