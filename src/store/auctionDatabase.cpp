/*
 * Creates the table objects through the VDatabase base and keeps a reference to each, so that
 * callers reach a table by its own type. addPreferencesRow() relies on the constructor having set
 * mPreferences.
 */
#include "store/auctionDatabase.h"

auctionDatabase::auctionDatabase(int unused) : VDatabase(1)
{
    Q_UNUSED(unused)
    mAuctions = CreateTable<tblAuctions>();
    mPreferences = CreateTable<tblPreferences>();
    mSearches = CreateTable<tblSearches>();
    mSearchItems = CreateTable<tblSearchItems>();
    mCompletedSnipes = CreateTable<tblCompletedSnipes>();
    mBidGroups = CreateTable<tblBidGroups>();
    mPendingSnipes = CreateTable<tblPendingSnipes>();
    mDownloadedAuctions = CreateTable<tblDownloadedAuctions>();
    mUsers = CreateTable<tblUsers>();
    mFolders = CreateTable<tblFolders>();
    mFolderIDs = CreateTable<tblFolderIDs>();
    mFolderContents = CreateTable<tblFolderContents>();
    mMyEbay = CreateTable<tblmyEbay>();
    mBidGroupItems = CreateTable<tblBidGroupItems>();
    mLogInformation = CreateTable<tblLogInformation>();
    mSnipeLogData = CreateTable<tblSnipeLogData>();
    mSearchUrls = CreateTable<tblSearchUrls>();
}

bool auctionDatabase::addPreferencesRow()
{
    // Blanked before the version is set, so that the row carries no values left from earlier use.
    mPreferences->SetBlank(2);
    mPreferences->encryptionVersion->SetString("1");
    // A zero from AddRecord becomes false, which tells the caller that no row was added.
    return mPreferences->AddRecord() != 0;
}
