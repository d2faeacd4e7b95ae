/*
 * Looks up headers and form fields by scanning in order of arrival, so the first of several equal
 * names wins; header names ignore letter case, form field names do not.
 */
#include "FakeRequest.h"

QByteArray FakeRequest::header(const QByteArray &name) const
{
    for (const auto &[headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

int FakeRequest::headerCount(const QByteArray &name) const
{
    int count = 0;
    for (const auto &entry : headers)
        count += entry.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

QString FakeRequest::formValue(const QString &name) const
{
    for (const auto &[field, value] : form) {
        if (field == name)
            return value;
    }
    return {};
}
