#include <cstdio>

#include "app/options.h"

int main(int argc, char** argv) {
    const auto parsed = app::ParseCommandLine(argc, argv, "glyphweave", "0.1.0");
    if (!parsed.options) {
        std::fputs((parsed.message + "\n").c_str(), parsed.exitCode ? stderr : stdout);
        return parsed.exitCode;
    }
    return 0;
}
