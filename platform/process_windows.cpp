/*
 * Gets the process number and arguments from the Windows API, the latter turned into UTF-8, and
 * sets the stream modes through the C runtime.
 */
#include "process.h"

#include "windows_text.h"
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>

namespace platform {

std::uint64_t ProcessNumber() { return ::GetCurrentProcessId(); }

std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program's name; if the split failed, the list stays empty.
    for (int i = 1; words != nullptr && i < count; ++i)
        arguments.push_back(windows::Utf8(words[i], static_cast<int>(wcslen(words[i]))));
    ::LocalFree(words);
    return arguments;
}

void UntranslatedStandardStreams() {
    // Flushed first, so that text already buffered goes out under the old mode.
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A console shows the UTF-8 that names and reasons are printed in.
    ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace platform
