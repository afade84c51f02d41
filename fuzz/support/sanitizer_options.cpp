// The sanitizers' defaults for every fuzz target, as the tests have them: leaks that system
// libraries keep for the life of the process (fontconfig's configuration, GLib's types) are
// suppressed by the tests' own list, so that a target ends with an error only for a finding of
// its own. The environment still overrides them.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" VEL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
