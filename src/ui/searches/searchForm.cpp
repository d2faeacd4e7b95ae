#include "ui/searches/searchForm.h"
#include "core/editFieldClass.h"
#include "platform/CheckBox.h"
#include "platform/GroupBox.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace
{

template <class T>
T *place(Window *window, GroupBox *box, const QString &name, int left, int top, int width, int height,
         int tabIndex = -1)
{
    T *control = window->add<T>(name, box);
    control->setTextSize(12);
    control->setBounds(left, top, width, height);
    control->TabIndex = tabIndex;
    return control;
}

StaticText *label(Window *window, GroupBox *box, const QString &name, int left, int top, int width,
                  const QString &text)
{
    auto *control = place<StaticText>(window, box, name, left, top, width, 20);
    control->setText(text);
    return control;
}

} // namespace

void searchForm::create(Window *window, const design &d)
{
    GroupBox1 = window->add<GroupBox>("GroupBox1");
    GroupBox1->setTextSize(12);
    GroupBox1->setBounds(13, 13, 330, d.groupHeight);
    GroupBox1->setCaption(d.caption);
    StaticText1 = label(window, GroupBox1, "StaticText1", 20, d.keywordsLabelTop, 100, "Keywords:");
    keyWordField = place<editFieldClass>(window, GroupBox1, "keyWordField", 117, 40, 208, 22, 0);
    StaticText2 = label(window, GroupBox1, "StaticText2", 20, 74, 100, "Price:");
    beginPriceField = place<editFieldClass>(window, GroupBox1, d.beginPriceName, 117, 73, 77, 21, 1);
    StaticText3 = label(window, GroupBox1, "StaticText3", 214, 74, 13, "to");
    endPriceField = place<editFieldClass>(window, GroupBox1, "endPriceField", 251, 73, 74, 22, 2);
    StaticText5 = label(window, GroupBox1, "StaticText5", 20, 107, 100, "Category:");
    categoryField = place<editFieldClass>(window, GroupBox1, "categoryField", 117, 106, 208, 22, 3);
    trackerCheckBox = place<CheckBox>(window, GroupBox1, "trackerCheckBox", 20, 137, d.trackerWidth, 25, 4);
    trackerCheckBox->setCaption("Automatically Add To Tracker");
    button = place<PushButton>(window, GroupBox1, d.buttonName, d.buttonLeft, 137, d.buttonWidth,
                               d.buttonHeight, 5);
    button->setCaption(d.buttonCaption);
}

QString searchForm::storedKeywords() const
{
    return ReplaceAll(keyWordField->Text(), " ", "+");
}

QString searchForm::trackerFlag() const
{
    return trackerCheckBox->Value() ? "Y" : "N";
}
