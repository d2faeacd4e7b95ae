#pragma once
// The program's one database: a table object for each of its seventeen tables, created in a
// new file in the order of the properties below.
#include "store/kit/VDatabase.h"
#include "store/tblAuctions.h"
#include "store/tblBidGroupItems.h"
#include "store/tblBidGroups.h"
#include "store/tblCompletedSnipes.h"
#include "store/tblDownloadedAuctions.h"
#include "store/tblFolderContents.h"
#include "store/tblFolderIDs.h"
#include "store/tblFolders.h"
#include "store/tblLogInformation.h"
#include "store/tblPendingSnipes.h"
#include "store/tblPreferences.h"
#include "store/tblSearchItems.h"
#include "store/tblSearchUrls.h"
#include "store/tblSearches.h"
#include "store/tblSnipeLogData.h"
#include "store/tblUsers.h"
#include "store/tblmyEbay.h"

class auctionDatabase : public VDatabase
{
  public:
    explicit auctionDatabase(int unused = 0);

    // The single preferences row of a new database: encryptionVersion "1", all else empty.
    bool addPreferencesRow();

    Ref<tblAuctions> mAuctions;
    Ref<tblPreferences> mPreferences;
    Ref<tblSearches> mSearches;
    Ref<tblSearchItems> mSearchItems;
    Ref<tblCompletedSnipes> mCompletedSnipes;
    Ref<tblBidGroups> mBidGroups;
    Ref<tblPendingSnipes> mPendingSnipes;
    Ref<tblDownloadedAuctions> mDownloadedAuctions;
    Ref<tblUsers> mUsers;
    Ref<tblFolders> mFolders;
    Ref<tblFolderIDs> mFolderIDs;
    Ref<tblFolderContents> mFolderContents;
    Ref<tblmyEbay> mMyEbay;
    Ref<tblBidGroupItems> mBidGroupItems;
    Ref<tblLogInformation> mLogInformation;
    Ref<tblSnipeLogData> mSnipeLogData;
    Ref<tblSearchUrls> mSearchUrls;
};
