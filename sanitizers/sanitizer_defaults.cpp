// Default runtime options of the sanitizers, read by their runtimes at start-up.
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS in the environment come on top.

extern "C" {

const char* __asan_default_options();
const char* __ubsan_default_options();
const char* __lsan_default_options();

const char* __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1:"
           "strict_string_checks=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// The toolkit's libraries keep some memory until exit by design; the file
// names only those leaks, never one whose allocation the program makes.
const char* __lsan_default_options() { return "suppressions=" VELMORIN_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
}
