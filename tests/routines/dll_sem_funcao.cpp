// A state-registration library that lacks the check function.
extern "C" __attribute__((visibility("default"))) int OutraFuncao(const char*, const char*) {
    return 0;
}
