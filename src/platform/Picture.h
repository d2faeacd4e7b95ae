#pragma once
// A picture; a default Picture is "none".
#include "FolderItem.h"

#include <QPixmap>

class Picture
{
  public:
    Picture() = default;
    explicit Picture(const QPixmap &pixmap) : image(pixmap) {}

    // None when the file is missing or holds no picture.
    static Picture Open(const FolderItem &file);

    bool isNull() const { return image.isNull(); }
    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    QPixmap pixmap() const { return image; }

  private:
    QPixmap image;
};
