#pragma once

#include <QIcon>

namespace telmiro {

// The pictures of the designer's four alignment buttons, drawn here so that no icon theme is needed.
enum class AlignPicture { Tops, Lefts, SpaceFirstPair, SpaceEvenly };
QIcon alignPicture(AlignPicture picture);

} // namespace telmiro
