/*
 * Finds a form value by counting characters from two text markers, without parsing the page as
 * HTML.
 */
#include "site/readHiddenValue.h"
#include "platform/Text.h"

QString readHiddenValue(const QString &page, const QString &name, int pageWindow, int valueWindow)
{
    const int marker = InStr(page, "id=\"" + name + "\"");
    const QString element = Mid(page, marker + 8, pageWindow);
    // Seven skips value= and the opening quote.
    const QString value = Mid(element, InStr(element, "value=") + 7, valueWindow);
    return Left(value, InStr(value, "\"") - 1);
}
