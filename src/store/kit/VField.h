#pragma once
// One field of the current row of a table or a cursor, read and set as text.
// A set value is held until the row is updated or added, or until the row moves.
#include <QString>
#include <QVariant>

class VTable;

class VField
{
  public:
    VField(const QString &name, int maxLength);
    virtual ~VField() = default;
    VField(const VField &) = delete;
    VField &operator=(const VField &) = delete;

    QString Name() const { return name; }
    // Kept for the record only: a longer text is stored whole.
    int MaxLength() const { return maxLength; }

    QString GetString() const;
    void SetString(const QString &text);
    QVariant Value() const { return GetString(); }
    void Value(const QVariant &value) { SetString(value.toString()); }

  private:
    friend class VTable;
    friend class VCursor;
    void load(const QString &text);

    QString name;
    int maxLength;
    QString value;
    bool changed = false;
    // The table whose current row this field shows; reads refresh that row when it went stale.
    VTable *table = nullptr;
};
