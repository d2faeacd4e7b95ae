#include "ui/main/mainWindowColumns.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace
{
// Layouts 1 to 10. The fixed texts keep their own spacing and differ from the scaled bases in a
// few widths (the title is 10 narrower, for one). The remaining time of layouts 4 and 5 is 150
// wide, room for its widest form ("59 Minutes 59 Seconds" after its blanks, 145 pixels in the
// interface font), taken from the title.
const std::array<const char *, 10> layoutTexts = {
    "100, 340, 140,0, 120, 0,0,150,0,0",  "100, 340, 140,0, 120, 0,0,0,150,0",
    "0, 300, 140,0, 120, 0,0,145,145,0",  "100, 325, 140,150, 135, 0,0,0,0,0",
    "100, 330, 0, 150, 120, 0,0,150,0,0", "0, 320, 140,0, 120, 120,0,150,0,0",
    "0, 320, 140,0, 120, 0,120,150,0,0",  "100, 340, 140,0, 135, 135,0,0,0,0",
    "100, 340, 140,0, 135, 0,135,0,0,0",  "0, 340, 140,0, 130,120,120,0,0,0",
};

const std::array<QList<int>, 10> layoutBases = {
    QList<int>{100, 350, 140, 0, 120, 0, 0, 150, 0, 0}, QList<int>{100, 350, 140, 0, 120, 0, 0, 0, 150, 0},
    QList<int>{0, 310, 140, 0, 120, 0, 0, 145, 140, 0}, QList<int>{100, 335, 140, 150, 130, 0, 0, 0, 0, 0},
    QList<int>{100, 340, 0, 150, 120, 0, 0, 150, 0, 0}, QList<int>{0, 330, 140, 0, 120, 120, 0, 150, 0, 0},
    QList<int>{0, 330, 140, 0, 120, 0, 120, 150, 0, 0}, QList<int>{100, 350, 140, 0, 135, 135, 0, 0, 0, 0},
    QList<int>{100, 350, 140, 0, 135, 0, 135, 0, 0, 0}, QList<int>{0, 350, 140, 0, 130, 120, 120, 0, 0, 0},
};

// Any layout number outside 1 to 10 is layout 1.
size_t layoutIndex(int columnFormat)
{
    return columnFormat >= 1 && columnFormat <= 10 ? size_t(columnFormat - 1) : 0;
}
} // namespace

const QList<int> mainWindowColumns::snipesBase = {100, 300, 100, 100, 100, 150, 200, 0, 0};
const QList<int> mainWindowColumns::bidGroupsBase = {0, 220, 130, 145, 0};
const QList<int> mainWindowColumns::searchesBase = {430, 250, 225, 125, 0};
// The time is 260 wide: its widest form ("Wednesday, September 24, 2025 10:58:58 AM") needs 255.
const QList<int> mainWindowColumns::logBase = {150, 260, 500};

QString mainWindowColumns::auctionLayoutText(int columnFormat)
{
    return QString::fromLatin1(layoutTexts[layoutIndex(columnFormat)]);
}

QList<int> mainWindowColumns::auctionLayoutBase(int columnFormat)
{
    return layoutBases[layoutIndex(columnFormat)];
}

QString mainWindowColumns::scaled(const QList<int> &base, int windowWidth)
{
    const double factor = double(windowWidth) / referenceWidth;
    QStringList widths;
    for (const int width : base)
        widths << QString::number(width == 0 ? 0 : std::llround(width * factor));
    return widths.join(QLatin1Char(','));
}
