#include "cli/cards/cards_tool.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return varokin::cards::RunCardsTool(args, std::cout, std::cerr);
}
