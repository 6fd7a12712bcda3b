#include "support/testapplication.h"

namespace fdx::test {

FusiondeskApplication& application() {
    static int argc = 1;
    static char name[] = "fdx_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new FusiondeskApplication(argc, argv);
    return *app;
}

} // namespace fdx::test
