# Cross-builds 64-bit Windows programs with Debian's MinGW-w64 (posix
# threads), linked statically so that they need only Windows' own DLLs.
# VELMORIN_WX_PREFIX (a CMake or environment variable) is where a wxWidgets
# for Windows is installed (tools/build-wx-msw.sh); VELMORIN_SQLITE_PREFIX,
# where SQLite for Windows is (tools/build-sqlite-msw.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

if(NOT VELMORIN_WX_PREFIX)
  set(VELMORIN_WX_PREFIX "$ENV{VELMORIN_WX_PREFIX}")
endif()
if(NOT VELMORIN_SQLITE_PREFIX)
  set(VELMORIN_SQLITE_PREFIX "$ENV{VELMORIN_SQLITE_PREFIX}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELMORIN_WX_PREFIX VELMORIN_SQLITE_PREFIX)

# The toolkit's and SQLite's libraries are found only under these roots.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${VELMORIN_WX_PREFIX} ${VELMORIN_SQLITE_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(VELMORIN_WX_PREFIX)
  set(wxWidgets_CONFIG_EXECUTABLE ${VELMORIN_WX_PREFIX}/bin/wx-config CACHE FILEPATH "")
endif()

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
