// The pictures of the skin, one function per file group; each writes into the res folder.
#pragma once

#include <filesystem>

namespace skin {

// res/back.bmp: the calculator body with display, caption strips and button wells.
void DrawCalculatorBack(const std::filesystem::path& res);
// res/1.bmp .. res/17.bmp and res/13o.bmp: the grid button faces.
void DrawButtonFaces(const std::filesystem::path& res);
// res/varokin.png: the program icon.
void DrawProgramIcon(const std::filesystem::path& res);
// res/ba.bmp and res/b1.bmp .. res/b7.bmp: the card manager and its button kinds.
void DrawCardManager(const std::filesystem::path& res);
// res/clew.bmp: the first-run tip picture.
void DrawTipPicture(const std::filesystem::path& res);

} // namespace skin
