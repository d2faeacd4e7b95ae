/*
 * Declares the Qt Test class for the text and number helpers; slots without a _data partner, such
 * as trimming and wholeNumbers, run just once.
 */
#pragma once
#include <QObject>

class TextTest : public QObject
{
    Q_OBJECT
  private slots:
    void positions_data();
    void positions();
    void cuts_data();
    void cuts();
    void shownParts_data();
    void shownParts();
    void replacing_data();
    void replacing();
    void comparing_data();
    void comparing();
    void trimming();
    void fields_data();
    void fields();
    void val_data();
    void val();
    void wholeNumbers();
    void str_data();
    void str();
    void format_data();
    void format();
};
