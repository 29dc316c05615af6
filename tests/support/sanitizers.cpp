// Linked into every suite that is built with a sanitizer.

// The graphics driver keeps a few allocations in its globals. Were it unloaded before the leak check, those
// would be reported, and from an "unknown module" that no suppression can name.
extern "C" int dlclose(void*) { return 0; }

// The driver and the codecs are not instrumented, so the locks of their own threads cannot be seen.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name that the sanitizer's runtime looks for.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }
