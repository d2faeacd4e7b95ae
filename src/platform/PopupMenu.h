#pragma once
// A popup menu of text rows. Adding or removing rows changes no selection and raises no
// Change; choosing a row, or setting ListIndex, does. A row longer than any window shows is
// shown in part (shownText.h) and read back whole.
#include "Control.h"

#include <QVariant>

class QComboBox;

class PopupMenu : public Control
{
    Q_OBJECT
  public:
    PopupMenu();

    void AddRow(const QString &text);
    void InsertRow(int row, const QString &text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    QString List(int row) const;
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);

    // The selected row, -1 when none.
    int ListIndex() const;
    void setListIndex(int row);
    // The selected row's text.
    QString Text() const;

    virtual void Event_Change();
    std::function<void()> onChange;

  private:
    template <class Edit> void quietly(Edit edit);

    QComboBox *box;
    bool quiet = false;
};
