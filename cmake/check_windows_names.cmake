# Fails when a source under SOURCE_DIR (folders FOLDERS, comma-separated) uses
# as a name of its own a word that the Windows headers define as a macro for
# their A/W pairs (LoadImage -> LoadImageA): built against them, such a method
# or function is silently renamed, and breaks where a file sees it without them.
# The old pointer keywords (far, near) are macros there too.
#
# cmake -DSOURCE_DIR=... -DFOLDERS=plugin,display -P check_windows_names.cmake
set(names
  AppendMenu CallWindowProc ChangeDisplaySettings CharLower CharNext CharPrev CharUpper CopyFile
  CreateDC CreateDialog CreateDirectory CreateEvent CreateFile CreateFileMapping CreateFont
  CreateFontIndirect CreateMutex CreateProcess CreateSemaphore CreateWindow CreateWindowEx
  DefWindowProc DeleteFile DialogBox DispatchMessage DrawText EnumDisplayDevices EnumDisplaySettings
  EnumFontFamilies EnumFonts ExtTextOut FindFirstFile FindNextFile FindResource FindWindow
  FormatMessage GetClassLong GetClassName GetCommandLine GetCurrentDirectory GetEnvironmentVariable
  GetFileAttributes GetFullPathName GetMessage GetModuleFileName GetModuleHandle GetObject
  GetTempFileName GetTempPath GetTextExtentPoint32 GetTextMetrics GetUserName GetVersionEx
  GetWindowLong GetWindowText GetWindowsDirectory InsertMenu LoadBitmap LoadCursor LoadIcon
  LoadImage LoadLibrary LoadMenu LoadString MessageBox ModifyMenu MoveFile MoveFileEx
  OutputDebugString PeekMessage PlaySound PostMessage PostThreadMessage RegisterClass
  RegisterClassEx RegisterWindowMessage RemoveDirectory SendMessage SetCurrentDirectory
  SetEnvironmentVariable SetFileAttributes SetWindowLong SetWindowText StartDoc SystemParametersInfo
  TextOut UnregisterClass far near)
list(JOIN names "|" alternatives)
string(REPLACE "," ";" folders "${FOLDERS}")
set(found)
foreach(folder ${folders})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(f ${files})
    file(STRINGS ${f} lines)
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      string(REGEX REPLACE "//.*" "" code "${line}")
      if(" ${code} " MATCHES "[^A-Za-z0-9_](${alternatives})[^A-Za-z0-9_]")
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
        list(APPEND found "${rel}:${n}: ${CMAKE_MATCH_1} is a Windows macro")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "${text}")
endif()
