/*
 * Shows a picture centred in a QLabel that is handed to the Control base.
 */
#include "ImageWell.h"

#include "Picture.h"

#include <QLabel>

ImageWell::ImageWell() : Control(new QLabel), label(static_cast<QLabel *>(widget()))
{
    label->setAlignment(Qt::AlignCenter);
}

void ImageWell::setImage(const Picture &picture)
{
    label->setPixmap(picture.pixmap());
}
