#include "store/tblFolders.h"

#include "store/kit/VCursor.h"

tblFolders::tblFolders() : VTable("folders")
{
    folderID = AddField(new VString("ID", 5, 0, ""));
    folderName = AddField(new VString("folderName", 60, 0, ""));
}

QString tblFolders::newFolderID() const
{
    // Numbers below 11 and repeated numbers are passed over, so the number found is always free.
    const Ref<VCursor> numbers = Select("select distinct cast(ID as integer) as number from folders"
                                        " where cast(ID as integer) >= 11 order by number");
    if (!numbers)
        return QString();
    qint64 candidate = 11;
    for (bool row = numbers->FirstRecord();
         row && numbers->Field("number")->GetString().toLongLong() == candidate; row = numbers->NextRecord())
        ++candidate;
    return QString::number(candidate);
}
