/*
 * Holds a down flag and a toggle flag for each of 256 virtual keys, and translates between Qt key
 * codes and virtual keys. NoteKeyState writes the flags and GetKeyState packs them into one value,
 * so the answer tells what was last reported, not what the keyboard is doing now. Both
 * translations handle letters, digits and function keys by offset and leave the rest to one shared
 * table.
 */
#include "platform/framework/key_state.h"

#include <Qt>
#include <array>

#include "platform/framework/messages.h"
#include "platform/framework/wnd_impl.h"

namespace {
struct KeyRecord {
  bool down = false;
  bool toggled = false;
};
std::array<KeyRecord, 256>& Keys() {
  static std::array<KeyRecord, 256> keys;
  return keys;
}

struct KeyPair {
  int qt;
  UINT vk;
};
// Searched from the top in both directions, so the first row wins where two Qt keys share a
// virtual key: VK_TAB gives Key_Tab, not Key_Backtab, and VK_RETURN gives Key_Return, not
// Key_Enter. Keep the preferred row first.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},    {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},     {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},   {Qt::Key_Alt, VK_MENU},        {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},  {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},         {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},     {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},        {Qt::Key_Minus, 0xBD},
    {Qt::Key_Comma, 0xBC},           {Qt::Key_Period, 0xBE},        {Qt::Key_Slash, 0xBF},
    {Qt::Key_Semicolon, 0xBB},       {Qt::Key_Colon, 0xBA},         {Qt::Key_At, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},     {Qt::Key_Backslash, 0xDC},     {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_AsciiCircum, 0xDE},     {Qt::Key_Underscore, 0xE2},
};
}  // namespace

SHORT GetKeyState(int nVirtKey) {
  if (nVirtKey < 0 || nVirtKey > 255) return 0;
  const KeyRecord& k = Keys()[static_cast<size_t>(nVirtKey)];
  // From a fresh state, the first press gives 0x8001, negative as a SHORT; its release leaves 1,
  // and a second press and release leave 0.
  return static_cast<SHORT>((k.down ? 0x8000 : 0) | (k.toggled ? 1 : 0));
}

void vel::NoteKeyState(UINT vk, bool down) {
  if (vk > 255) return;
  KeyRecord& k = Keys()[vk];
  // Only a change from up to down flips the toggle, so repeated down reports of a held key do not.
  // The test must come before the flag is overwritten.
  if (down && !k.down) k.toggled = !k.toggled;
  k.down = down;
}

UINT vel::VirtualKeyFromQt(int qtKey, bool keypad) {
  // The number pad's keys have virtual keys of their own, which accelerators such as Ctrl and the
  // pad's minus name.
  if (keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_NUMPAD0 + static_cast<UINT>(qtKey - Qt::Key_0);
    switch (qtKey) {
      case Qt::Key_Minus:
        return VK_SUBTRACT;
      case Qt::Key_Plus:
        return VK_ADD;
      case Qt::Key_Asterisk:
        return VK_MULTIPLY;
      case Qt::Key_Slash:
        return VK_DIVIDE;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return VK_DECIMAL;
      // Other pad keys, such as Enter, go on to the general lookup below.
      default:
        break;
    }
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<UINT>('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<UINT>('0' + (qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
  for (const KeyPair& k : kKeys)
    if (k.qt == qtKey) return k.vk;
  return 0;
}

// VK_MULTIPLY and VK_ADD count as pad keys here, though the table also gives them for the asterisk
// and plus of the main keyboard.
bool vel::IsKeypadVirtualKey(UINT vk) {
  return (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) || vk == VK_MULTIPLY || vk == VK_ADD ||
         vk == VK_SUBTRACT || vk == VK_DECIMAL || vk == VK_DIVIDE;
}

// The pad is lost on the way back: VK_NUMPAD5 and '5' both give Key_5, and IsKeypadVirtualKey
// tells them apart.
int vel::QtKeyFromVirtualKey(UINT vk) {
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
  if (vk == VK_SUBTRACT) return Qt::Key_Minus;
  if (vk == VK_DIVIDE) return Qt::Key_Slash;
  if (vk == VK_DECIMAL) return Qt::Key_Period;
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + static_cast<int>(vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + static_cast<int>(vk - '0');
  if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  for (const KeyPair& k : kKeys)
    if (k.vk == vk) return k.qt;
  return Qt::Key_unknown;
}
