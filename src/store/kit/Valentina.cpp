/*
 * Keeps the cache size and a list of weak pointers in file-level state, so the list never keeps a
 * connection alive by itself.
 */
#include "store/kit/Valentina.h"

#include "store/kit/VConnection.h"

#include <vector>

namespace
{
qint64 cacheSize = 0;
std::vector<std::weak_ptr<VConnection>> connections;
} // namespace

void Valentina::Init(qint64 cacheBytes)
{
    cacheSize = cacheBytes;
}

void Valentina::ShutDown()
{
    for (const auto &weak : connections) {
        if (const Ref<VConnection> connection = weak.lock())
            connection->close();
    }
    connections.clear();
}

qint64 Valentina::CacheBytes()
{
    return cacheSize;
}

void Valentina::adopt(const Ref<VConnection> &connection)
{
    // Dropping entries whose connection is gone stops the list from growing with every database
    // opened and closed.
    std::erase_if(connections, [](const std::weak_ptr<VConnection> &weak) { return weak.expired(); });
    connections.push_back(connection);
}
