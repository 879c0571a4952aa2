// Runtime defaults of the sanitizer build, linked into each of its executables so that a test
// binary run by hand behaves as it does under CTest. Why each option is here: docs/testing.md.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
