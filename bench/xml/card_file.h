// Card files in the layout the card writer produces, generated for the benchmark.
#pragma once

#include <string>

namespace bench {

// A version 2.0 card text with cards cards spread evenly over groups groups, every card with all
// eighteen fields (ASCII and Chinese values).
std::string MakeCardFile(int cards, int groups);

} // namespace bench
