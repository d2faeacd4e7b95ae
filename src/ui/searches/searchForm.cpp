/*
 * Places the form's controls on a window handed in and reads two of them back as stored text.
 * create has to run once before storedKeywords or trackerFlag, because both go through pointers
 * that stay null until it sets them.
 */
#include "ui/searches/searchForm.h"
#include "core/editFieldClass.h"
#include "core/windowDesign.h"
#include "platform/CheckBox.h"
#include "platform/GroupBox.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/Window.h"

using namespace windowDesign;

// Each rectangle reads left, top, width, height; the controls that take input carry a fifth
// number, counting up from 0 at the keywords to 5 at the button. GroupBox1 is made first, since
// each later control is handed it.
void searchForm::create(Window *window, const design &d)
{
    GroupBox1 = captioned<GroupBox>(window, "GroupBox1", {13, 13, 330, d.groupHeight}, d.caption);
    StaticText1 = label(window, "StaticText1", {20, d.keywordsLabelTop, 100, 20}, "Keywords:", 12, GroupBox1);
    keyWordField = place<editFieldClass>(window, "keyWordField", {117, 40, 208, 22, 0}, 12, GroupBox1);
    StaticText2 = label(window, "StaticText2", {20, 74, 100, 20}, "Price:", 12, GroupBox1);
    beginPriceField = place<editFieldClass>(window, d.beginPriceName, {117, 73, 77, 21, 1}, 12, GroupBox1);
    StaticText3 = label(window, "StaticText3", {214, 74, 13, 20}, "to", 12, GroupBox1);
    endPriceField = place<editFieldClass>(window, "endPriceField", {251, 73, 74, 22, 2}, 12, GroupBox1);
    StaticText5 = label(window, "StaticText5", {20, 107, 100, 20}, "Category:", 12, GroupBox1);
    categoryField = place<editFieldClass>(window, "categoryField", {117, 106, 208, 22, 3}, 12, GroupBox1);
    trackerCheckBox = captioned<CheckBox>(window, "trackerCheckBox", {20, 137, d.trackerWidth, 25, 4},
                                          "Automatically Add To Tracker", 12, GroupBox1);
    button =
        captioned<PushButton>(window, d.buttonName, {d.buttonLeft, 137, d.buttonWidth, d.buttonHeight, 5},
                              d.buttonCaption, 12, GroupBox1);
}

QString searchForm::storedKeywords() const
{
    // "red car" is stored as "red+car". A "+" typed by the user stays as it is and from then on
    // reads as a blank.
    return ReplaceAll(keyWordField->Text(), " ", "+");
}

QString searchForm::trackerFlag() const
{
    return trackerCheckBox->Value() ? "Y" : "N";
}
