// varokin-quote: the pricing engine from the command line (see --help).
#include "cli/quote/quote_tool.h"

#include <iostream>
#include <new>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return varokin::quotecli::RunQuoteTool(args, std::cin, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        // An input too large for the memory at hand is bad input, not a crash.
        std::cerr << "varokin-quote: not enough memory for this input\n";
        return varokin::quotecli::kExitBadInput;
    }
}
