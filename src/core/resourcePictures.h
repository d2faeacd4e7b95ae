#pragma once
// The program's pictures, loaded from the Resources folder on first use and kept once loaded;
// a picture that does not load is tried again at the next call.
#include "platform/Picture.h"

Picture FileFolder();
Picture corvanelogo1();
Picture corvaneIcon();
