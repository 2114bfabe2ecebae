#include "cli/cards/cards_tool.h"

#include <iostream>
#include <new>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return varokin::cards::RunCardsTool(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        // A card file too large for the memory at hand is bad input, not a crash.
        std::cerr << "varokin-cards: not enough memory for this input\n";
        return 2;
    }
}
