#pragma once
// The font of every text in the windows. The window designs give each caption, message and
// column a width in pixels that was drawn for an interface font with Helvetica's letter widths
// at 12 pixels; DejaVu Sans, the usual sans-serif on Linux, is about a tenth wider and cuts
// texts at those widths. So the windows use the first installed face with Helvetica's widths
// (Liberation Sans, installed with the program), and DejaVu Sans only where none is there.
#include <QFont>
#include <QString>

namespace InterfaceFont
{
// The size of a text whose design gives none.
constexpr int standardPixelSize = 12;
// The face's family as chosen in this run.
QString family();
// The face at that size in pixels (0: the standard size).
QFont font(int pixelSize = 0);
} // namespace InterfaceFont
