/*
 * Each function keeps its own static picture, null at first, and lends it to cached(), which fills
 * it by file name. When the Resources folder is not found, the caller gets the null picture.
 */
#include "resourcePictures.h"

#include "platform/SpecialFolder.h"

namespace
{

Picture cached(Picture &cache, const QString &fileName)
{
    if (cache.isNull()) {
        const FolderItem resources = SpecialFolder::Resources();
        if (!resources.isNull()) {
            cache = Picture::Open(resources.Child(fileName));
        }
    }
    return cache;
}

} // namespace

Picture FileFolder()
{
    static Picture cache;
    return cached(cache, QStringLiteral("FileFolder.png"));
}

Picture corvanelogo1()
{
    static Picture cache;
    return cached(cache, QStringLiteral("corvanelogo1.jpg"));
}

Picture corvaneIcon()
{
    static Picture cache;
    return cached(cache, QStringLiteral("corvaneIcon.png"));
}
