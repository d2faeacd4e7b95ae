#pragma once
// The column widths of the main window's lists: the fixed texts that the loaders set and the
// widths that a resize scales to the window's width.
#include <QList>
#include <QString>

class mainWindowColumns
{
  public:
    // The window's design width, at which the scaled widths equal their base widths.
    static constexpr int referenceWidth = 1106;

    // The auction list's fixed widths of a column layout, as the Tracking view sets them.
    static QString auctionLayoutText(int columnFormat);
    // The auction list's base widths of a column layout, scaled by a resize.
    static QList<int> auctionLayoutBase(int columnFormat);

    static const QList<int> snipesBase;
    static const QList<int> bidGroupsBase;
    static const QList<int> searchesBase;
    static const QList<int> logBase;

    // Each width times windowWidth / referenceWidth, rounded to whole pixels, joined by ",";
    // a hidden column stays "0".
    static QString scaled(const QList<int> &base, int windowWidth);
};
