#pragma once
// The database kit as a whole: started once with the size of its page cache, shut down once
// at quit, which closes every database still open (their changes are already stored).
#include "platform/ref.h"

#include <QtGlobal>

class VConnection;

class Valentina
{
  public:
    static void Init(qint64 cacheBytes);
    static void ShutDown();
    static inline int DebugLevel = 0;

    static qint64 CacheBytes();
    // Every connection a database opens, so that ShutDown reaches it.
    static void adopt(const Ref<VConnection> &connection);
};
