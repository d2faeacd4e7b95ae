#pragma once
#include <QString>

// One hidden value of the sign-in form, read from the sign-in page: the element whose id is
// `name`, its value attribute within `pageWindow` characters, the value within
// `valueWindow`. A value whose closing quote lies outside its windows reads as empty.
QString readHiddenValue(const QString &page, const QString &name, int pageWindow, int valueWindow);
