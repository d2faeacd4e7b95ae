#pragma once
// The entry form that the new and the modify search windows share: keywords, a price range,
// a category and the tracker box in one group box, with the window's one button.
#include <QString>

class CheckBox;
class GroupBox;
class PushButton;
class StaticText;
class Window;
class editFieldClass;

struct searchForm {
    GroupBox *GroupBox1 = nullptr;
    StaticText *StaticText1 = nullptr;
    editFieldClass *keyWordField = nullptr;
    StaticText *StaticText2 = nullptr;
    editFieldClass *beginPriceField = nullptr;
    StaticText *StaticText3 = nullptr;
    editFieldClass *endPriceField = nullptr;
    StaticText *StaticText5 = nullptr;
    editFieldClass *categoryField = nullptr;
    CheckBox *trackerCheckBox = nullptr;
    PushButton *button = nullptr;

    // Where the two windows' layouts differ.
    struct design {
        QString caption;
        int groupHeight;
        int keywordsLabelTop;
        QString beginPriceName;
        int trackerWidth;
        QString buttonName;
        QString buttonCaption;
        int buttonLeft, buttonWidth, buttonHeight;
    };
    void create(Window *window, const design &d);

    // The stored form of keywords: "+" for every blank.
    QString storedKeywords() const;
    QString trackerFlag() const;
};
