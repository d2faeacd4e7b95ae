#pragma once
// A control that shows a picture.
#include "Control.h"

class Picture;
class QLabel;

class ImageWell : public Control
{
    Q_OBJECT
  public:
    ImageWell();

    void setImage(const Picture &picture);

  private:
    QLabel *label;
};
