// How late single-shot timers fire after their due moment: one timer alone, one armed seconds
// ahead with nothing else to wake the program meanwhile (as a final bid's timer waits), and
// 100 timers armed for the same moment (as 100 snipes ending together would be).
#include "benchStats.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Arms `count` timers to fall due together `leadMs` from now (each within the millisecond that
// its whole-millisecond period allows), runs the loop until all have fired and adds each one's
// lateness after its own due moment to `stats`.
void run(int count, int leadMs, BenchStats &stats)
{
    QEventLoop loop;
    std::vector<std::unique_ptr<Timer>> timers;
    int pending = count;
    const double together = nowMs() + leadMs;
    for (int i = 0; i < count; ++i) {
        auto timer = std::make_unique<Timer>();
        timer->setMode(1);
        const double armed = nowMs();
        const qint64 period = qint64(std::ceil(together - armed));
        const double due = armed + double(period);
        timer->onAction = [&stats, &pending, &loop, due] {
            stats.add(nowMs() - due);
            if (--pending == 0)
                loop.quit();
        };
        timer->setPeriod(period);
        timers.push_back(std::move(timer));
    }
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    BenchStats alone;
    for (int i = 0; i < 20; ++i)
        run(1, 50 + i, alone);
    alone.print(QStringLiteral("timer lateness, 1 alone (20 runs)"), QStringLiteral("ms"));

    BenchStats ahead;
    for (int i = 0; i < 5; ++i)
        run(1, 3000 + i * 7, ahead);
    ahead.print(QStringLiteral("timer lateness, 1 alone armed 3 s ahead (5 runs)"), QStringLiteral("ms"));

    BenchStats together;
    for (int i = 0; i < 5; ++i)
        run(100, 200, together);
    together.print(QStringLiteral("timer lateness, 100 at the same moment (5 runs)"), QStringLiteral("ms"));
    return 0;
}
