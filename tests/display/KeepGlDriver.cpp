// Sanitizer builds only: the display tests' libraries (Mesa's DRI driver, the audio
// backends OpenAL and ALSA load) are unloaded when their last user goes, and the leak
// report at exit can then neither name the library that allocated what it keeps for the
// life of the process nor see that it is still referenced. Keeping every library loaded
// (dlclose does nothing in this test program) leaves that memory reachable and named.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) { return 0; }
#endif
