// A shared library that is no work-day library: it exports neither entry point.
extern "C" int something_else() {
    return 42;
}
