// varokin-quote: the pricing engine from the command line (see --help).
#include "cli/quote/quote_tool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return varokin::quotecli::RunQuoteTool(args, std::cin, std::cout, std::cerr);
}
