#pragma once
// Folders the platform knows: the user's Documents folder and the program's Resources folder
// ("Resources" in the parent of the folder that holds the executable).
#include "FolderItem.h"

class SpecialFolder
{
  public:
    static FolderItem Documents();
    static FolderItem Resources();
    // Tests place their pictures elsewhere; an empty item returns to the real folder.
    static void setResources(const FolderItem &folder);
};
