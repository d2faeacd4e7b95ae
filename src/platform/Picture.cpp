/*
 * Loads a picture from a file, giving a null one on failure.
 */
#include "Picture.h"

Picture Picture::Open(const FolderItem &file)
{
    QPixmap pixmap;
    if (!file.Exists() || !pixmap.load(file.NativePath()))
        return {};
    return Picture(pixmap);
}
