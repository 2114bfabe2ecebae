// What the card search knows about one Chinese character: its pinyin readings (ICU's Han→Latin
// transliterator, the common and the surname reading) and its simplified form (OpenCC t2s).
// Answers are looked up once per character and kept for the rest of the run; every function is
// safe to call from any thread.
#pragma once

#include <string>
#include <vector>

namespace varokin::cards {

// What one character contributes to name matching.
struct HanChar {
    // Lower-case toneless pinyin readings, no duplicates, common reading first: 曾 -> {"ceng",
    // "zeng"}; ü is given both as "u" and as "v" (吕 -> {"lu", "lv"}). Empty for a character
    // that is not Han.
    std::vector<std::string> readings;
    // The character in simplified script as UTF-8 (itself when it has no other form).
    std::string simplified;
};

// The readings and simplified form of cp. The reference stays valid for the rest of the run.
const HanChar& LookUpHanChar(char32_t cp);

// True for the code points LookUpHanChar gives readings for (ICU's Han script).
bool IsHanChar(char32_t cp);

// Builds the transliterators and loads the conversion dictionaries now (about 0.3 s), so that
// the first search typed in pinyin does not pay for them; may run on a worker thread.
void LoadHanTables();

} // namespace varokin::cards
