// The tree's four 16 x 16 images on white: group closed, group open, male person, female person
// (in the order of TreeImage).
#pragma once

#include <QIcon>
#include <array>

namespace varokin::cardui {

const std::array<QIcon, 4>& TreeIcons();

} // namespace varokin::cardui
