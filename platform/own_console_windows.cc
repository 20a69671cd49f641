#include <string>

#include "platform/own_console.h"
#include "platform/windows_api.h"

namespace platform {

namespace {

// The program's name as the operator types it: `path` without its folder and
// without .exe.
std::wstring program_name(const wchar_t* path) {
  std::wstring name(path);
  const std::size_t folder_end = name.find_last_of(L"\\/:");
  if (folder_end != std::wstring::npos) name.erase(0, folder_end + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos && _wcsicmp(name.c_str() + dot, L".exe") == 0) name.erase(dot);
  return name;
}

}  // namespace

bool double_clicked(int argc) {
  if (argc != 1) return false;
  STARTUPINFOW start{};
  GetStartupInfoW(&start);
  if ((start.dwFlags & STARTF_USESHOWWINDOW) != 0 && start.wShowWindow == SW_HIDE) return false;
  DWORD processes[2];
  DWORD mode = 0;
  return GetConsoleProcessList(processes, 2) == 1 &&
         GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
         GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

void hold_console(const wchar_t* path) {
  const std::wstring name = program_name(path);
  const std::wstring hint = L"\r\nTo run " + name +
                            L", double-click \"Open a console here.cmd\" in this folder and\r\n"
                            L"type " +
                            name + L" with its file names. Press a key to close this window.\r\n";
  const HANDLE console_out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE console_in = GetStdHandle(STD_INPUT_HANDLE);
  DWORD written = 0;
  WriteConsoleW(console_out, hint.data(), static_cast<DWORD>(hint.size()), &written, nullptr);
  // Only a key pressed from now on: not one that started the program.
  FlushConsoleInputBuffer(console_in);
  INPUT_RECORD record{};
  DWORD read = 0;
  while (ReadConsoleInputW(console_in, &record, 1, &read) && read == 1) {
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

}  // namespace platform
